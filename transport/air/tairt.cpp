// Air travel demand of one air year: jet fuel price, load factors, yields,
// passenger-miles, freight ton-miles, belly freight and the seat-miles demanded.
#include <cmath>

#include "system/blocks.h"
#include "system/numeric.h"
#include "transport/air/airmodel.h"
#include "transport/common/lines.h"

namespace quor::trn::air {

namespace {

// GDP per person of region r in air year k; the population of that year must be nonzero. The
// projection uses only the ratio of two successive years, so the units cancel out.
float gdp_pc(int r, int k) { return wld_gdp(r, k) / wld_pop(r, k); }

// Writes one row per year, region and market from index 6 to 61, that is 1995 to 2050 (index +
// 1989). It reads the stored results of all those years, so it is called only once 2050 has been
// computed.
void drivers_table_2050() {
    static const Format line("(a,\", \",I1,\", \",I4,\", \",5(F12.2,\", \"))");
    air_line(ListLine() << "reg di year WLD_POP WLD_GDP RPMT FTM FTM_ALIGNHIST");
    for (int i = 6; i <= 61; ++i)
        for (int r = 1; r <= 16; ++r)
            for (int d = 1; d <= 2; ++d)
                air_fmt(line, {regcode(r), std::int64_t{d}, std::int64_t{i + 1989}, wld_pop(r, i), wld_gdp(r, i),
                                      rpmt(r, d, i), ftm(r, i, d), ftm_alignhist(r, d)});
}

}  // namespace

// Computes one air year per call, with n as the array index and y as the calendar year. Years must
// run in ascending order: yields and per-person travel read n - 1, the COVID step reads index 30,
// and the freight projection reads the gap stored in 2021. Within a year, passenger-miles and
// freight come before belly freight, which needs both.
void tairt() {
    const int n = tranairint2.n;
    const int y = tranairint2.yrs;
    const AirScalars& s = airscal;
    const float pw = s.pass_weight;

    // 1. Jet fuel price of the USA; the 2001 price stands for 1995..2000.
    pjftr_us(n) = n > 11 ? sys::pjftr(1, y) : sys::pjftr(1, 2001);

    // 2. First air year: aviation gasoline history and the deliveries as age 1.
    if (ncntrl.curcalyr == tranairint4.first_read_year) {
        for (int i = tranairint4.iy; i <= airyears.last_hist_index; ++i) {
            // Row 11 holds the total, which rows 1 to 9 split by the shares of index 6 whatever
            // the year i.
            qagtr(11, i) = qagtr_us(1, i);
            for (int k = 1; k <= 9; ++k) qagtr(k, i) = qagtr(11, i) * sedshrjf(k, 6);
            for (int t = 1; t <= 3; ++t)
                for (int r = 1; r <= 16; ++r) stk_sup(r, t, 1, i) = stk_sup_new(r, i, t);
        }
    }

    // 3. Average load factors of region 1.
    lfdomavg(n) = 0.0f;
    lfintavg(n) = 0.0f;
    for (int t = 1; t <= 3; ++t) {
        // The load factor does not vary by type, so shares of 0.5, 0.3 and 0.2 with a load factor
        // of 0.8 give 0.8 again.
        lfdomavg(n) += load_factor(1, n, 1) * shr_rpm(1, n, t, 1);
        lfintavg(n) += load_factor(1, n, 2) * shr_rpm(1, n, t, 2);
    }

    // 4. Yields from 2022: partial adjustment with autocorrelated errors.
    if (y >= airyears.first_fcst_yr) {
        // Seeds the lag with the last historical yield; later years find in yld the value that the
        // previous call left there.
        if (y == 2022) yld(1, n - 1) = yield(1, n - 1);
        const float T = static_cast<float>(n + 11);
        const float T1 = static_cast<float>(n + 11 - 1);
        const float p = pjftr_us(n), p1 = pjftr_us(n - 1);
        // Equals the trend value of this year plus rho times last year's deviation from its own
        // trend, which is why price and time enter as differences with their lagged values.
        yld(1, n) = (1.0f - s.rhoyd) * s.alphayd + s.rhoyd * yld(1, n - 1) + s.betafueld * (p - s.rhoyd * p1) +
                    s.betatimed * (T - s.rhoyd * T1);
        yield(1, n) = yld(1, n);
        yield(2, n) = (1.0f - s.rhoyi) * s.alphayi + s.rhoyi * yield(2, n - 1) + s.betafueli * (p - s.rhoyi * p1) +
                      s.betatimei * (T - s.rhoyi * T1);
    }

    if (y < airyears.first_fcst_yr) {
        // 5. History passenger-miles: billions become millions.
        for (int d = 1; d <= 2; ++d)
            for (int r = 1; r <= 16; ++r) {
                rpmt(r, d, n) = 1000.0f * rpmt_hist(r, n, d);
                rpmt_pc(r, d, n) = rpmt(r, d, n) / wld_pop(r, n);
            }
        for (int t = 1; t <= 3; ++t)
            for (int d = 1; d <= 2; ++d)
                for (int r = 1; r <= 16; ++r) rpm(r, d, t, n) = rpmt(r, d, n) * shr_rpm(r, n, t, d);
    } else {
        // 6. Projection: per-person travel grows with GDP per person; a COVID
        // multiplier sets the year against 2019, and the reduced value is the
        // base of the next year's growth.
        for (int r = 1; r <= 16; ++r) {
            for (int d = 1; d <= 2; ++d) {
                // With flat GDP per person the power term is 1, and travel still changes by the
                // factor exp(intercept) each year.
                rpmt_pc(r, d, n) = rpmt_pc(r, d, n - 1) * std::exp(intercept_rpm(r, d)) *
                                   std::pow(gdp_pc(r, n) / gdp_pc(r, n - 1), beta1_rpm(r, d));
                rpmt(r, d, n) = rpmt_pc(r, d, n) * wld_pop(r, n);
                // Zero means no adjustment. A multiplier of 0.4 replaces the projected value with
                // 60% of index 30, the year 2019.
                if (covid_mult(r, n, d) != 0.0f) {
                    rpmt(r, d, n) = (1.0f - covid_mult(r, n, d)) * rpmt(r, d, 30);
                    rpmt_pc(r, d, n) = rpmt(r, d, n) / wld_pop(r, n);
                }
            }
            // Split by type only after the COVID step, so that the types share the reduced total.
            for (int t = 1; t <= 3; ++t)
                for (int d = 1; d <= 2; ++d) rpm(r, d, t, n) = rpmt(r, d, n) * shr_rpm(r, n, t, d);
        }
    }

    // 7. 2021: the gap between the freight equation and history.
    if (y == airyears.last_hist_yr) {
        // Positive where the equation lies above history. The array keeps its values between
        // calls, and every later projection year subtracts from it.
        ftm_alignhist.view().fill(0.0f);
        for (int d = 1; d <= 2; ++d)
            for (int r = 1; r <= 16; ++r)
                ftm_alignhist(r, d) =
                    std::exp(intercept_ftm(r, d)) * std::pow(wld_gdp(r, n), beta1_ftm(r, d)) - ftm(r, n, d);
    }

    // 8. Freight projection; the alignment decays by 0.85 a year.
    if (y >= airyears.first_fcst_yr) {
        // Index 32 is 2021, so a gap of 10 takes 8.5 off the equation in 2022 and 7.225 in 2023.
        const float decay = ipow(0.85f, n - 32);
        for (int d = 1; d <= 2; ++d)
            for (int r = 1; r <= 16; ++r)
                ftm(r, n, d) = std::exp(intercept_ftm(r, d)) * std::pow(wld_gdp(r, n), beta1_ftm(r, d)) -
                               ftm_alignhist(r, d) * decay;
    }

    // 9. The drivers of 2050.
    if (y == 2050) drivers_table_2050();

    // 10. Belly freight and the demand on passenger aircraft and freighters.
    const auto belly_pload = plane<0, 2>(pct_belly_pload, 1, n, 1), belly_frt = plane<0, 2>(pct_belly_frt, 1, n, 1);
    const bool history = y <= airyears.last_hist_yr;
    for (int r = 1; r <= 16; ++r) {
        // The region's (type, market) planes of the year; rpm and shr_ftm run (market, type).
        const auto rpm_r = plane<1, 2>(rpm, r, 1, 1, n), belly = plane<1, 2>(belly_rpm_eq, r, 1, 1, n);
        const auto dmd_r = plane<1, 2>(passac_rpm_dmd, r, 1, 1, n), cargo = plane<1, 2>(cargoac_ftm_dmd, r, 1, 1, n);
        const auto ftm_r = line<2>(ftm, r, n, 1);
        for (int t = 1; t <= 3; ++t)
            for (int d = 1; d <= 2; ++d) {
                const float F = ftm_r(1) + ftm_r(2);
                const float b = belly_pload(t, d);
                // Belly load that makes up share b of the whole payload: 900 passenger-miles with
                // b = 0.1 give 100, a tenth of 1000. b must stay below 1.
                const float B1 = rpm_r(d, t) * b / (1.0f - b);
                // The second limit comes from the freight on offer, taken over both markets; 2000
                // / pw turns ton-miles into passenger-mile equivalents, 10 per ton-mile at a
                // weight of 200.
                const float B2 = F * belly_frt(t, d) * 2000.0f / pw;
                belly(t, d) = fmin_nan(B1, B2);
                dmd_r(t, d) = rpm_r(d, t) + belly(t, d);
                if (history) {
                    const float G = pw * gptm(r, n, t, d) / 2000.0f;
                    const float L = load_factor(r, n, d);
                    const float m = pct_pass_mtow(t, n);
                    const float dmd = dmd_r(t, d);
                    // With no demand the belly share would be 0 / 0, so the other branch uses the
                    // same formula with that share set to zero. For L = 0.8, m = 0.5 and a belly
                    // share of 0.1, the result is 0.82 / 0.9 = 0.911 of 1 / G.
                    if (dmd > 0.0f)
                        rpmpg(r, t, d, n) =
                            1.0f / (G * (1.0f - m * (1.0f - L)) / (1.0f - (1.0f - belly(t, d) / dmd) * (1.0f - L)));
                    else
                        rpmpg(r, t, d, n) = 1.0f / (G * (1.0f - m * (1.0f - L)) / (1.0f - (1.0f - L)));
                    asmpg_avg_age(r, t, d, n) = 1.0f / G;
                }
            }
        const auto shr = plane<2, 3>(shr_ftm, r, n, 1, 1);
        for (int t = 1; t <= 3; ++t)
            for (int d = 1; d <= 2; ++d) {
                float S = 0.0f;
                for (int k = 1; k <= 3; ++k) S += belly(k, d);
                // Belly freight of all three types is converted back to ton-miles and taken off
                // this market's freight before the split, so this loop must follow the one that
                // fills belly. Where belly freight exceeds the market's freight, the demand is
                // held at zero.
                const float c = shr(t, d) * (ftm_r(d) - S * pw / 2000.0f);
                cargo(t, d) = c > 0.0f ? c : 0.0f;
            }
    }

    // 11. Seat-miles demanded (belly freight not included).
    for (int r = 1; r <= 16; ++r) {
        // The sums below accumulate through references straight into these arrays, so values left
        // from an earlier pass over the same year must be cleared first.
        smdemd(r, n) = 0.0f;
        smd_tot(r, n) = 0.0f;
        for (int t = 1; t <= 3; ++t) asmdemd(r, t, n) = 0.0f;
    }
    for (int t = 1; t <= 3; ++t)
        for (int d = 1; d <= 2; ++d) {
            const auto seat_miles = line<0>(asm_, 1, d, t, n), rpm_dt = line<0>(rpm, 1, d, t, n);
            const auto lf = line<0>(load_factor, 1, n, d);
            // Load factors must be nonzero; 80 passenger-miles at 0.8 require 100 seat-miles.
            for (int r = 1; r <= 16; ++r) seat_miles(r) = rpm_dt(r) / lf(r);
        }
    for (int r = 1; r <= 16; ++r) {
        const auto seat_miles = plane<1, 2>(asm_, r, 1, 1, n);
        float& total = smdemd(r, n);
        for (int t = 1; t <= 3; ++t)
            for (int d = 1; d <= 2; ++d) total += seat_miles(d, t);
        for (int t = 1; t <= 3; ++t) {
            float& by_type = asmdemd(r, t, n);
            for (int d = 1; d <= 2; ++d) by_type += seat_miles(d, t);
        }
        // Counts the whole freight of both markets, belly part included, as passenger-mile
        // equivalents. With a weight of 200, 200 ton-miles add 2000 to a total of 8000, and the
        // scaling gives 10.
        smd_tot(r, n) = 0.001f * ((ftm(r, n, 1) + ftm(r, n, 2)) * 2000.0f / pw + total);
    }
}

}  // namespace quor::trn::air
