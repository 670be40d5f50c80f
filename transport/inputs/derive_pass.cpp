// Passenger derivations of the input loading: the workbook's column tables as
// series by year, the light-duty history by class, the travel totals and shares
// of the history years, and the projected bus fuel shares.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "system/blocks.h"
#include "system/io.h"
#include "system/numeric.h"
#include "transport/inputs/derivations.h"
#include "transport/inputs/derive_internal.h"
#include "transport/common/freightvars.h"
#include "transport/common/gdps.h"
#include "transport/common/index_check.h"
#include "transport/common/runstate.h"
#include "transport/inputs/tinput.h"
#include "transport/common/winputs.h"
#include "transport/common/passvars.h"

namespace quor::trn {

using namespace std::literals;

// Turns the column and row tables into series by year, then runs each region through its steps in
// turn. Within a region the five-year points must be stored before the gaps between them are
// filled. Years after the last model year keep what they held, apart from the point years
// themselves.
void derive_pass_inputs() {
    const int lhyr_pass = sysvar.lhyr_pass;
    const int lmyr = sysvar.lmyr;

    for (int c = 1; c <= 56; ++c) {
        // Column 1 is 1995 and column 56 is 2050.
        const int year = 1994 + c;
        cdf(year) = qcdf(c);
        adder_ev(year) = qadder_ev(c);
        adder_phev(year) = qadder_phev(c);
    }
    // Years before the first column take the 1995 value, so this has to follow the loop above.
    for (int year = 1970; year <= 1994; ++year) {
        cdf(year) = cdf(1995);
        adder_ev(year) = adder_ev(1995);
        adder_phev(year) = adder_phev(1995);
    }

    // Rows run through 25 ages per region: row 26 gives region 2, age 1, and row 400 gives region
    // 16, age 25.
    for (int i = 1; i <= 400; ++i)
        for (int k = 1; k <= 6; ++k) vktratio(1 + (i - 1) / 25, 1 + (i - 1) % 25, k) = qvktratio(i, k);

    // The series filled between the five-year points, in the order of their steps.
    const Array<float, 2>* const series[5] = {&share_rl_p, &eff_passrailds, &eff_passrailel, &eff_standard,
                                              &allocate_unmet};

    for (int r = 1; r <= 16; ++r) {
        for (int c = 1; c <= 11; ++c) {
            // Columns 1 to 11 are 2000 to 2050. All are stored even when the last model year is
            // earlier, because the line in a cut-off block still aims at the next point.
            const int year = 1995 + 5 * c;
            eff_standard(r, year) = qeff_standard(r, c);
            allocate_unmet(r, year) = qallocate(r, c);
            share_rl_p(r, year) = qshare_rl_p(r, c);
            eff_passrailds(r, year) = qeff_passrailds(r, c);
            eff_passrailel(r, year) = qeff_passrailel(r, c);
            if (abnorm_on())
                abnorm_record("rail_eff_check1"sv, r, c, year, eff_passrailds(r, year), qeff_passrailds(r, c),
                       eff_passrailel(r, year), qeff_passrailel(r, c), share_rl_p(r, year));
        }

        for (int y = 2000; y <= lhyr_pass; ++y) {
            // The year 2000 divides by the history population, later years by the other population
            // series.
            const float p = y == 2000 ? sys::hpop(r, 2000) : sys::pop(r, y);
            vstockpercap(r, y, 1) = hldvstock(r, y) / p * hldvstockp(r, y);
            vstockpercap(r, y, 2) = hldvstock(r, y) / p * (1.0f - hldvstockp(r, y));
            vstockpercap(r, y, 3) = vstockpercap(r, y, 2) + vstockpercap(r, y, 1);
        }

        // Straight lines towards the next five-year point; a last model year inside
        // a block fills that block up to the last model year.
        for (int y = 2000; y < lmyr; y += 5) {
            float step[5];
            for (int n = 0; n < 5; ++n) {
                const Array<float, 2>& x = *series[n];
                // A zero at the block start means no line: with 0 in 2010 and 5 in 2015, the years
                // 2011 to 2014 stay 0 and the series jumps in 2015.
                step[n] = x(r, y) == 0.0f ? 0.0f : (x(r, y + 5) - x(r, y)) / 5.0f;
            }
            // With a last model year of 2048, the block from 2045 gets last = 3 and fills 2046 to
            // 2048.
            const int last = lmyr - y < 4 ? lmyr - y : 4;
            for (int i = 1; i <= last; ++i) {
                for (int n = 0; n < 5; ++n) {
                    const Array<float, 2>& x = *series[n];
                    x(r, y + i) = x(r, y + i - 1) + step[n];
                }
                // The record shows the block's start year y, not y + i, so the records of one
                // block are identical.
                if (abnorm_on())
                    abnorm_record("rail_eff_check2"sv, r, y, eff_passrailds(r, y), eff_passrailel(r, y), share_rl_p(r, y));
            }
        }

        for (int y = 2000; y <= lhyr_pass; ++y) {
            vstock(r, y, 3) = hldvstock(r, y);
            vstock(r, y, 1) = hldvstockp(r, y) * hldvstock(r, y);
            vstock(r, y, 2) = (1.0f - hldvstockp(r, y)) * hldvstock(r, y);
        }

        // Load factors are held at the last history year; earlier years are left alone.
        for (int y = lhyr_pass; y <= lmyr; ++y)
            for (int k = 1; k <= 4; ++k) lf_pass(r, y, k) = lf_pass(r, lhyr_pass, k);

        for (int t = 1; t <= 8; ++t)
            for (int y = 2020; y <= lmyr; ++y) {
                prisub(y, t, r) = prisub6(t, r);
                comsub(y, t, r) = comsub6(t, r);
            }
    }
}

namespace {

// Working values of the bus fuel-share diffusion, kept for the diagnostic records.
Array<float, 2> diff_pd_pcng{static_storage<diff_pd_pcng, Dim(16), Dim(2006, 2050)>};
Array<float, 2> diff_pd_pelec{static_storage<diff_pd_pelec, Dim(16), Dim(2006, 2050)>};
Array<float, 2> gwgdp_p{static_storage<gwgdp_p, Dim(16), Dim(2001, 2050)>};
Array<float, 3> qval{static_storage<qval, Dim(4), Dim(16), Dim(2001, 2050)>};
Array<float, 3> mval{static_storage<mval, Dim(4), Dim(16), Dim(2001, 2050)>};
Array<float, 3> pval{static_storage<pval, Dim(4), Dim(16), Dim(2001, 2050)>};
// The first index here is the light-duty technology, while qval, mval and pval use the parameter
// row. Years start at 2014, so the last bus history year must not be before 2013.
Array<float, 3> gw_share_3{static_storage<gw_share_3, Dim(8), Dim(16), Dim(2014, 2050)>};

// Share of one technology in a travel total; a region without that mode has no shares.
float travel_share(float part, float total) { return total == 0.0f ? 0.0f : part / total; }

// The diffusion parameters of one bus technology.
struct BusDiffusion {
    int tech;         // light-duty technology index of the fuel
    int row;          // parameter row of the bus tables
    int fixed_level;  // policy level from the policy year on
    float fixed_q;    // imitation term added from the policy year on
    // With 0.97, a share of 0.99 can drop to 0.02 in one year; with 0.03, a share of 0.5 can drop
    // only to 0.47.
    float fall;       // largest fall of the share in a year
};

// One year's Bass step of a bus fuel share, before the shares are rescaled.
void bus_step(const BusDiffusion& b, int r, int y, float price_ratio) {
    const int lhyr_bus = sysvar.lhyr_bus;
    // This is last year's share after rescaling, so years must be stepped in ascending order.
    const float s = vktfuelshr_bus(r, y - 1, b.tech);
    const float g = gwgdp_p(r, y);
    float q, mmax;
    if (y < pyearp(b.row, r)) {
        // The level is read and checked against 1 to 3 only before the policy year; afterwards an
        // out-of-range entry does no harm because the fixed level replaces it.
        const int level = workbook_index("PolP", b.row, r, polp(b.row, r), 1, 3);
        const float l = static_cast<float>(level);
        // Growth of 0.1 at level 2 gives 0.05 + 0.04 = 0.09.
        q = g / 2.0f + l * l / 100.0f;
        mmax = initmaxp(b.row, r, level);
    } else {
        q = g / 2.0f + b.fixed_q;
        mmax = initmaxp(b.row, r, b.fixed_level);
    }
    const float lam = lamdap(b.row, r);
    const float dl = std::pow(price_ratio, lam);
    // Saturation is half of mmax when the price ratio equals fiftyptp: with both at 0.5, lam 2 and
    // mmax 0.5, m = 0.5 x 0.25 / (0.25 + 0.25) = 0.25.
    const float m = mmax * dl / (std::pow(fiftyptp(b.row, r), lam) + dl);
    // The innovation term rests on the last history year's share, which projection never changes,
    // so it is the same in every projected year.
    const float p = fmax_nan(pmultp(b.row, r) * vktfuelshr_bus(r, lhyr_bus, b.tech), minpp(b.row, r));
    // With m 0.25, s 0.1, q 0.09 and p 0.05 the increment is 0.15 x (0.1 x 0.36 + 0.05) = 0.0129.
    const float inc = (m - s) * (s * (q / m) + p);
    // Stored before the bounds apply, so it can differ from the change actually made.
    gw_share_3(b.tech, r, y) = inc;
    // An increment that is not a number gives way to the lower bound.
    float share = fmin_nan(s + 0.03f, fmax_nan(s + inc, s - b.fall));
    // A share outside [0, 1] (the lower bound has no floor) would survive the rescaling.
    share = fmin_nan(fmax_nan(share, 0.0f), 1.0f);
    vktfuelshr_bus(r, y, b.tech) = share;
    qval(b.row, r, y) = q;
    mval(b.row, r, y) = m;
    pval(b.row, r, y) = p;
    if (abnorm_on()) abnorm_record("bus_fuel_shr2"sv, y, r, b.tech, share, s, inc, p, q, m);
}

}  // namespace

// Splits the history stock and sales by class, builds travel totals and fuel shares from stock
// times mileage, then projects the bus shares year by year. The history loop must finish first for
// a region, since it seeds the shares that the projection starts from.
void derive_ldv_split() {
    const int lhyr_pass = sysvar.lhyr_pass;
    const int lhyr_bus = sysvar.lhyr_bus;
    const int lmyr = sysvar.lmyr;
    constexpr BusDiffusion natural_gas{3, 3, 1, 0.01f, 0.03f};
    constexpr BusDiffusion electric{6, 2, 3, 0.09f, 0.97f};

    // These arrays have static storage and keep their values between calls; clearing them stops an
    // earlier run from showing through where a value is not set.
    diff_pd_pcng.zero();
    diff_pd_pelec.zero();
    gwgdp_p.zero();
    qval.zero();
    mval.zero();
    pval.zero();
    gw_share_3.zero();

    for (int r = 1; r <= 16; ++r) {
        for (int y = 1980; y <= lhyr_pass; ++y) {
            hldvstock_vt(r, y, 3) = hldvstock(r, y);
            hldvstock_vt(r, y, 1) = hldvstockp(r, y) * hldvstock(r, y);
            hldvstock_vt(r, y, 2) = (1.0f - hldvstockp(r, y)) * hldvstock(r, y);
            hldvsales_vt(r, y, 3) = hldvsales(r, y);
            hldvsales_vt(r, y, 1) = hldvsalesp(r, y) * hldvsales(r, y);
            hldvsales_vt(r, y, 2) = (1.0f - hldvsalesp(r, y)) * hldvsales(r, y);

            for (int c = 1; c <= 2; ++c) {
                float sum = 0.0f;
                // Mileage per vehicle is weighted by stock: 1.8 million km over 150 vehicles gives
                // 12000.
                for (int t = 1; t <= 8; ++t) sum += hstock(r, y, 1, c, t) * hmileage(r, y, 1, c, t);
                hldvmileage_vt(r, y, c) = sum / hldvstock_vt(r, y, c);
            }
            if (abnorm_on()) abnorm_record("hldvmileage_write"sv, y, r, hldvmileage_vt(r, y, 1));

            // All twelve modes are emptied, though only the first three are summed here.
            for (int s = 1; s <= 12; ++s) totalpassvkt(r, s, y) = 0.0f;
            for (int s = 1; s <= 3; ++s) {
                // Buses are read from vehicle type 3, the other two modes from type 1, so
                // light-duty travel of class 2 is not in the total.
                const int v = s == 3 ? 3 : 1;
                for (int t = 1; t <= 8; ++t) {
                    totalpassvkt(r, s, y) += hstock(r, y, s, v, t) * hmileage(r, y, s, v, t);
                    if (abnorm_on())
                        abnorm_record("totalpassvkt_check"sv, y, r, static_cast<std::int16_t>(s), static_cast<std::int16_t>(t),
                               totalpassvkt(r, s, y), hmileage(r, y, s, 1, t), hstock(r, y, s, 1, t));
                }
                // Shares need the finished total, hence a second pass over the technologies.
                if (s == 2)
                    for (int t = 1; t <= 8; ++t) {
                        const float sh =
                            travel_share(hstock(r, y, 2, 1, t) * hmileage(r, y, 2, 1, t), totalpassvkt(r, 2, y));
                        vktfuelshr_23whl(r, y, t) = sh;
                        if (y == lhyr_pass)
                            for (int yy = lhyr_pass + 1; yy <= lmyr; ++yy) vktfuelshr_23whl(r, yy, t) = sh;
                    }
                if (s == 3)
                    for (int t = 1; t <= 8; ++t) {
                        const float sh =
                            travel_share(hstock(r, y, 3, 3, t) * hmileage(r, y, 3, 3, t), totalpassvkt(r, 3, y));
                        vktfuelshr_bus(r, y, t) = sh;
                        // The shares are carried to every projection year. Only technologies 3 and
                        // 6 are stepped later, so the others enter each year with these values,
                        // not with last year's rescaled ones.
                        if (y == lhyr_bus)
                            for (int yy = lhyr_bus; yy <= lmyr; ++yy) vktfuelshr_bus(r, yy, t) = sh;
                    }
            }
        }

        for (int y = 2006; y <= 2050; ++y) {
            // Three-year sums, current year included, smooth the price ratio; a fuel with no price
            // in the current year gets a ratio of 0.
            const float ds = (opr2(2, r, y - 1) + opr2(2, r, y)) + opr2(2, r, y - 2);
            diff_pd_pcng(r, y) =
                opr2(8, r, y) != 0.0f ? ((opr2(8, r, y - 1) + opr2(8, r, y)) + opr2(8, r, y - 2)) / ds : 0.0f;
            diff_pd_pelec(r, y) =
                opr2(7, r, y) != 0.0f ? ((opr2(7, r, y - 1) + opr2(7, r, y)) + opr2(7, r, y - 2)) / ds : 0.0f;
            // Growth stays 0 where the previous year has no GDP; 110 after 100 gives 0.1.
            if (gdp_p(r, y - 1) != 0.0f) gwgdp_p(r, y) = gdp_p(r, y) / gdp_p(r, y - 1) - 1.0f;
            if (abnorm_on())
                abnorm_record("bus_fuel_shr1"sv, y, r, diff_pd_pcng(r, y), diff_pd_pelec(r, y), gwgdp_p(r, y), gdp_p(r, y),
                       gdp_p(r, y - 1));
        }

        for (int y = lhyr_bus + 1; y <= lmyr; ++y) {
            bus_step(natural_gas, r, y, diff_pd_pcng(r, y));
            bus_step(electric, r, y, diff_pd_pelec(r, y));
            // Both steps come before the sum so that the eight shares add up to 1 again: with a
            // total of 1.0429, a diesel share of 0.3 becomes about 0.288.
            float tot = 0.0f;
            for (int t = 1; t <= 8; ++t) tot += vktfuelshr_bus(r, y, t);
            // A region without buses keeps shares of 0 rather than 0/0.
            if (tot != 0.0f)
                for (int t = 1; t <= 8; ++t) vktfuelshr_bus(r, y, t) /= tot;
        }
    }

    // Both consumption tables are emptied whole, so anything stored in them before this call is
    // lost.
    passcons.zero();
    freightcons.zero();
}

}  // namespace quor::trn
