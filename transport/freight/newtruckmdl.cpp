// The truck stock model: for each region whose truck switch is 1, freight
// tonnage and truck ton-miles by sector, survival curves by period, the stock
// history by vintage and technology benchmarked to the history stock, the
// projection of stock, sales and travel, the yearly technology choice, and the
// fuel economy and fuel use of the vintaged stock.
#include "transport/freight/newtruckmdl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "system/io.h"
#include "system/numeric.h"
#include "transport/common/cfacs.h"
#include "transport/common/freightvars.h"
#include "transport/common/index_check.h"
#include "transport/common/lines.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/freight/freight_stages.h"
#include "transport/freight/freightblocks.h"
#include "transport/freight/freightmdl.h"

namespace quor::trn {

using namespace std::literals;

namespace truck {

// Runs region by region: tonnage and ton-miles are worked out for the whole projection first, and
// a loop over the years from 1980 then turns them into trucks, travel and fuel. The stages pass
// nothing to one another but the region and year; results travel through shared tables, many with
// a region index. Years have to go upward, because a year's cohorts are those of the year before
// moved up one age. History years scale the cohorts to the recorded stock, and the base year
// yields the load per truck that later sizes new sales. Two stocks run side by side from then on,
// one by class and age that drives sales, and one by technology as well that drives fuel economy
// and fuel use.
Array<float, 3> scurvetr{static_storage<scurvetr, Dim(8), Dim(34), Dim(3)>};
Array<float, 3> sycurvetr{static_storage<sycurvetr, Dim(8), Dim(34), Dim(3)>};
Array<float, 2> fr_tonmipertrk{static_storage<fr_tonmipertrk, Dim(16), Dim(3)>};
Array<float, 3> tonmisupply{static_storage<tonmisupply, Dim(16), Dim(1980, 2050), Dim(3)>};
Array<float, 3> tonmidemand{static_storage<tonmidemand, Dim(16), Dim(1980, 2050), Dim(3)>};
Array<float, 3> tonmideficit{static_storage<tonmideficit, Dim(16), Dim(1980, 2050), Dim(3)>};

// Benchmark factors of the call; the records show the last one computed.
static float bench_stock = 0.0f;
static float benchvmt = 0.0f;

namespace {

// The modelled technologies, in the order the stages take them.
constexpr int modelled[4] = {1, 2, 3, 6};

using i16 = std::int16_t;
using i32 = std::int32_t;

// Years are narrowed to 16 bits for the records and for fueleconomytr; the model years lie far
// inside that range.
i16 yr(int y) { return static_cast<i16>(y); }


const Format& curves_format() {
    static const Format f("(A30,1x,3(I4,1x),6(F14.5,1x))");
    return f;
}
const Format& tons_format() {
    static const Format f("(A30,1x,3(I4,1x),9(F14.8,1x))");
    return f;
}
const Format& tons_total_format() {
    static const Format f("(A30,1x,2(I4,1x),9(F14.8,1x))");
    return f;
}
const Format& distance_format() {
    static const Format f("(A30,1x,3(I4,1x),9(F16.5,1x))");
    return f;
}

std::int64_t i64(int v) { return v; }

}  // namespace

// ---------------------------------------------------------------------------
// Survival curves of the parameter sets.

void initial_curves() {
    // Must run before region_survival_curves, which copies sycurvetr for the years up to 2010. The
    // parameter sets do not depend on the region, so one run serves all regions of the call.
    const Format& fmt = curves_format();
    const bool diag = abnorm_on();
    for (int k = 1; k <= 3; ++k)
        for (int p = 1; p <= 8; ++p)
            for (int a = 1; a <= 34; ++a) {
                const float b = bcoeftr(p, k), t = tcoeftr(p, k), g = gcoeftr(p, k);
                // Both factors start at 1, and stay there at age 1 and for ages not past the
                // location g.
                sycurvetr(p, a, k) = 1.0f;
                scurvetr(p, a, k) = 1.0f;
                if (a == 1) continue;
                const float age = static_cast<float>(a);
                // With g 2, t 10 and b 2, age 10 gives exp(-(8/10)^2) = 0.527. Age 9 gives
                // exp(-(7/10)^2) = 0.613, so the one-year factor stored in sycurvetr is 0.527 /
                // 0.613 = 0.861.
                if (age - g > 0.0f) scurvetr(p, a, k) = std::exp(-std::pow((age - g) / t, b));
                // The ratio needs the previous age to lie past g too. Otherwise its term would
                // raise zero or a negative number to the power b.
                if ((age - 1.0f) - g > 0.0f)
                    sycurvetr(p, a, k) =
                        std::exp(-std::pow((age - g) / t, b)) / std::exp(-std::pow(((age - 1.0f) - g) / t, b));
                // A power of a negative base, or 0 / 0 when both exponentials underflow at high
                // ages, is not a number. It is stored as 0, meaning no survivors.
                if (std::isnan(scurvetr(p, a, k))) scurvetr(p, a, k) = 0.0f;
                if (std::isnan(sycurvetr(p, a, k))) sycurvetr(p, a, k) = 0.0f;
                if (diag)
                    abnorm_text(fmt.render({"Initial_curves"sv, i64(p), i64(a), i64(k), scurvetr(p, a, k),
                                            sycurvetr(p, a, k), tcoeftr(p, k), bcoeftr(p, k), gcoeftr(p, k)}));
            }
}

// ---------------------------------------------------------------------------
// Freight tonnage and truck ton-miles by sector.

double bounded_form(int r, double x, float a, float b, float c, float d, float e) {
    // The coefficients are widened first, so the sum and the power are worked out in double. With
    // a 2, b 0.5, c 1 and x 9, region 11 gets 1 + 2 * 3 = 7 and the other regions get 1 + (2 +
    // 4.5) = 7.5.
    const double da = a, db = b, dc = c;
    const double f = r == 11 ? dc + da * std::pow(x, db) : dc + (da + db * x);
    // The floor e is applied last, so it wins if a workbook row has e above d. With d 6 and e 1, a
    // value of 7.5 becomes 6.
    return dmax_nan(dmin_nan(f, static_cast<double>(d)), static_cast<double>(e));
}

void tonnage_by_sector(int r) {
    // Works along a chain for each sector: output gives tons per output, then tons, then value per
    // ton, which sets both the truck share and the average distance. Sectors 1 to 15 are computed,
    // and index 16 holds their total. Results for the projection years must be complete before the
    // year loop, where project_stock and travel_by_age read the ton-miles.
    const int lmyr = sysvar.lmyr;
    const bool diag = abnorm_on();
    const Format& fmt = tons_format();
    // The year counter of the history list shown in the first record of a sector.
    const i16 list_year = yr(first_proj_year);

    for (int s = 1; s <= 15; ++s) {
        if (diag) {
            ListLine l;
            l << "check_fr_tpdo_hist "sv << r << list_year << s;
            for (int y = 2008; y <= base_year; ++y) l << fr_tpdo(s, y, r);
            abnorm_line(l);
        }
        const float ta = fr_coefa_tpdo(s, r), tb = fr_coefb_tpdo(s, r), tc = fr_coefc_tpdo(s, r),
                    td = fr_coefd_tpdo(s, r), te = fr_coefe_tpdo(s, r);
        const float sa = fr_coefa_tr_shr(s, r), sb = fr_coefb_tr_shr(s, r), sc = fr_coefc_tr_shr(s, r),
                    sd = fr_coefd_tr_shr(s, r), se = fr_coefe_tr_shr(s, r);
        for (int y = first_proj_year; y <= lmyr; ++y) {
            const double x = tmacgo_ppp(r, y, s);
            fr_tpdo(s, y, r) = bounded_form(r, x, ta, tb, tc, td, te);
            if (diag)
                abnorm_text(fmt.render({"fut_tpdo4 "sv, i64(r), i64(y), i64(s), fr_tpdo(s, y, r), x, tb, ta, tc, td, te}));
            // An output of 200 at 0.5 tons per unit gives 200 * 0.5 * 1000 = 100000 tons. The
            // value per ton is then 200 / 100000 * 1000 = 2, the reciprocal of the 0.5.
            fr_tons_all(s, y, r) = static_cast<float>(x * fr_tpdo(s, y, r) * 1000.0);
            // The test keeps a sector without tonnage from dividing by zero. In that case fr_vos
            // keeps the value it already held, and the truck share and the distance are computed
            // from that.
            if (fr_tons_all(s, y, r) > 0.0f) fr_vos(s, y, r) = x / static_cast<double>(fr_tons_all(s, y, r)) * 1000.0;
            fr_trshr(s, y, r) = bounded_form(r, fr_vos(s, y, r), sa, sb, sc, sd, se);
            fr_tons_tr(s, y, r) = static_cast<float>(static_cast<double>(fr_tons_all(s, y, r)) * fr_trshr(s, y, r));
            if (diag) {
                abnorm_text(fmt.render({"fut_TonspgrossOutput "sv, i64(r), i64(y), i64(s), fr_tpdo(s, y, r), x, tb, ta,
                                        tc, td, te, fr_tons_all(s, y, r), fr_vos(s, y, r)}));
                abnorm_text(fmt.render({"fut_TRshares "sv, i64(r), i64(y), i64(s), fr_trshr(s, y, r), fr_vos(s, y, r), sb,
                                        sa, sc, sd, se, fr_tons_all(s, y, r), fr_tons_tr(s, y, r)}));
            }
        }
    }

    // The sums cover 1 to 15 and are written to 16 afterwards, so an old total never enters the
    // new one.
    for (int y = first_proj_year; y <= lmyr; ++y) {
        float all = 0.0f, tr = 0.0f;
        for (int s = 1; s <= 15; ++s) all += fr_tons_all(s, y, r);
        for (int s = 1; s <= 15; ++s) tr += fr_tons_tr(s, y, r);
        fr_tons_all(16, y, r) = all;
        fr_tons_tr(16, y, r) = tr;
        if (diag)
            abnorm_text(tons_total_format().render(
                {"FR_across_sectors "sv, i64(r), i64(y), fr_tons_all(16, y, r), fr_tons_tr(16, y, r)}));
    }

    // The sector loop below adds onto this table, so without the reset a repeated call would pile
    // its ton-miles on those of the call before.
    for (int y = first_proj_year; y <= lmyr; ++y) fr_ton_miles(r, y) = 0.0f;

    for (int s = 1; s <= 15; ++s) {
        const float ma = fr_coefa_tm(s, r), mb = fr_coefb_tm(s, r), mc = fr_coefc_tm(s, r), md = fr_coefd_tm(s, r),
                    me = fr_coefe_tm(s, r);
        for (int y = first_proj_year; y <= lmyr; ++y) {
            fr_av_dist(s, y, r) = static_cast<float>(bounded_form(r, fr_vos(s, y, r), ma, mb, mc, md, me));
            // The sectors are the outer loop, so a year's ton-miles are complete only after sector
            // 15. The records written along the way show the running sum.
            fr_ton_miles(r, y) = fr_ton_miles(r, y) + fr_tons_tr(s, y, r) * fr_av_dist(s, y, r);
            if (diag)
                abnorm_text(distance_format().render({"fut_AvDist_TM "sv, i64(r), i64(y), i64(s), fr_av_dist(s, y, r),
                                                      fr_vos(s, y, r), mb, ma, mc, md, me, fr_tons_tr(s, y, r),
                                                      fr_ton_miles(r, y)}));
        }
    }

    for (int y = first_proj_year; y <= lmyr; ++y) {
        // The split of ton-miles over the three size classes is held at its base-year value.
        // Growth in freight therefore reaches the classes in fixed proportions.
        for (int k = 1; k <= 3; ++k) fr_tonmishr(r, y, k) = fr_tonmishr(r, base_year, k);
        if (abnorm_on())
            abnorm_record("check_frtonmishr"sv, r, yr(y), fr_tonmishr(r, base_year, 1), fr_tonmishr(r, base_year, 2),
                   fr_tonmishr(r, base_year, 3), fr_tonmishr(r, y, 1), fr_tonmishr(r, y, 2), fr_tonmishr(r, y, 3));
    }
}

// ---------------------------------------------------------------------------
// Survival curves of a region by period.

float period_survival(int i, float b, float t, float g) {
    // With age 12, b 2, t 20 and g 2 the terms are (10/20)^2 = 0.25 and (9/20)^2 = 0.2025, so the
    // factor is exp(-0.0475) = 0.954. When the previous age sits exactly at g and b is positive,
    // the divisor is exp(0) = 1 and the factor is the survival of the first year past the
    // location.
    const float age = static_cast<float>(i);
    // Written as a negated comparison so that a location that is not a number also ends here with
    // 1; the next test does the same for the scale.
    if (!(age > g)) return 1.0f;  // nothing is scrapped before the location age
    if (!(t > 0.0f)) return 1.0f;
    // Before the location the previous age has no survival term; a whole-number
    // shape would still give its power a value and a factor above 1.
    if ((age - 1.0f) - g < 0.0f) return 1.0f;
    const float f = std::exp(-std::pow((age - g) / t, b)) / std::exp(-std::pow(((age - 1.0f) - g) / t, b));
    return std::isnan(f) ? 1.0f : f;
}

void region_survival_curves(int r) {
    // This resets the table for all regions, not just r. The year loop of one region has to finish
    // before the curves of the next are built, and after the call only the last region's curves
    // remain.
    survcurvetr.fill(1.0f);
    const int lmyr = sysvar.lmyr;
    // Survival parameter sets of the region, named by the workbook.
    const int bf = workbook_index("BFTR", r, bftr(r), 1, 8), bm = workbook_index("BMTR", r, bmtr(r), 1, 8),
              bl = workbook_index("BLTR", r, bltr(r), 1, 8), tf = workbook_index("TFTR", r, tftr(r), 1, 8),
              tm = workbook_index("TMTR", r, tmtr(r), 1, 8), tl = workbook_index("TLTR", r, tltr(r), 1, 8),
              gf = workbook_index("GFTR", r, gftr(r), 1, 8), gm = workbook_index("GMTR", r, gmtr(r), 1, 8),
              gl = workbook_index("GLTR", r, gltr(r), 1, 8);

    for (int vt = 1; vt <= 3; ++vt) {
        float btmp = 0.0f, ttmp = 0.0f, gtmp = 0.0f;
        // The first period takes the ready-made one-year factors, the same curve for each of its
        // years.
        for (int y = 1980; y <= 2010; ++y)
            for (int i = 1; i <= 34; ++i) survcurvetr(r, i, y, vt) = sycurvetr(bf, i, vt);

        const float t_f = tcoeftr(tf, vt), t_m = tcoeftr(tm, vt), t_l = tcoeftr(tl, vt);
        const float b_f = bcoeftr(bf, vt), b_m = bcoeftr(bm, vt), b_l = bcoeftr(bl, vt);
        const float g_f = gcoeftr(gf, vt), g_m = gcoeftr(gm, vt), g_l = gcoeftr(gl, vt);

        // The parameters move in straight lines from year `from`, `span` years long.
        auto transition = [&](int y0, int y1, int from, float span, float b0, float b1, float t0, float t1, float g0,
                              float g1, std::string_view label) {
            for (int y = y0; y <= y1; ++y) {
                survcurvetr(r, 1, y, vt) = 1.0f;
                // The position within the transition: 2015 is 5 of 10 years past 2010, so each
                // parameter stands halfway between its first and middle value. 2020 gives n = 10
                // and lands exactly on the middle value.
                const float n = static_cast<float>(y - from);
                for (int i = 2; i <= 34; ++i) {
                    survcurvetr(r, i, y, vt) = 1.0f;
                    btmp = b0 + n * (b1 - b0) / span;
                    ttmp = t0 + n * (t1 - t0) / span;
                    gtmp = g0 + n * (g1 - g0) / span;
                    survcurvetr(r, i, y, vt) = period_survival(i, btmp, ttmp, gtmp);
                    if (abnorm_on()) abnorm_record(label, r, yr(y), i, vt, survcurvetr(r, i, y, vt), btmp, ttmp, gtmp);
                }
            }
        };
        transition(2011, 2020, 2010, 10.0f, b_f, b_m, t_f, t_m, g_f, g_m, "b42020_curves"sv);
        // Starts from the middle values reached in 2020, so the parameters do not jump between the
        // periods. The long-run values are reached only in 2050, 30 years on; an earlier lmyr
        // stops part of the way.
        transition(2021, lmyr, 2020, 30.0f, b_m, b_l, t_m, t_l, g_m, g_l, "af2020_curves"sv);
    }
}

// ---------------------------------------------------------------------------
// Truck stock history.

void clear_region(int r) {
    for (int m = 1; m <= 8; ++m)
        for (int vt = 1; vt <= 3; ++vt)
            for (int y = 1980; y <= 2050; ++y) sales_bytechtr(r, y, vt, m) = 0.0f;
    // Only the modelled technologies' stock is written below; the others stay
    // 0, and are cleared by writing only what is not 0 already, so that their
    // part of the table (half of it) is not brought into memory to be zeroed.
    for (int m = 1; m <= 8; ++m) {
        const bool written = std::find(std::begin(modelled), std::end(modelled), m) != std::end(modelled);
        for (int vt = 1; vt <= 3; ++vt)
            for (int y = 1980; y <= 2050; ++y) {
                const auto xs = line<0>(xstocktr, 1, r, y, vt, m);
                if (written)
                    for (int i = 1; i <= 34; ++i) xs(i) = 0.0f;
                else
                    clear_unless_zero(xs);
            }
    }
    for (int vt = 1; vt <= 3; ++vt)
        for (int y = 1980; y <= 2050; ++y) {
            // These zeros are relied on later: project_stock sums ages 1 to 34 of the stock and of
            // the scrapped trucks before it writes sales to age 1, so age 1 must still be 0 at
            // that point.
            const auto st = line<3>(survstocktr, r, y, vt, 1), scr = line<3>(scrappedtr, r, y, vt, 1),
                       vmt = line<3>(vmtagetr, r, y, vt, 1);
            for (int i = 1; i <= 34; ++i) {
                st(i) = 0.0f;
                scr(i) = 0.0f;
                vmt(i) = 0.0f;
            }
        }
    for (int vt = 1; vt <= 3; ++vt)
        for (int y = 1980; y <= 2050; ++y) {
            tonmideficit(r, y, vt) = 0.0f;
            tonmisupply(r, y, vt) = 0.0f;
        }
    // This table has no region index. Left uncleared, the fuel economy of the region before would
    // stay in it.
    xfefftr.zero();
}

void history_stock(int r, int y) {
    for (const int m2 : modelled) {
        const i16 m = static_cast<i16>(m2);
        for (int vt = 1; vt <= 3; ++vt) {
            // Each view runs along one index of its table and is addressed with the table's own
            // numbers: xs, fe and surv by age, sales and mpg by year. The value passed in that
            // index's place does not limit the view.
            const auto xs = line<0>(xstocktr, 1, r, y, vt, m2);
            const auto fe = line<0>(xfefftr, 1, y, vt, m2);
            const auto sales = line<1>(sales_bytechtr, r, y, vt, m2);
            const auto mpg = line<1>(mpgfinaltr, r, y, vt, m2);
            const auto surv = line<1>(survcurvetr, r, 1, y, vt);
            // Later years look this value up again as the sales of their older vintages, so the
            // history has to be filled upward from 1980.
            sales(y) = htrsales(r, y, vt) * pctsalestr(y, r, vt, m2);
            xs(1) = sales(y);
            for (int i = 1; i <= 34; ++i) {
                // A truck counts as age 1 in its year of sale: in 1990, age 3 belongs to the 1988
                // vintage.
                const int v = y - i + 1;
                // Vintages before the first history year have neither sales nor fuel economy.
                fe(i) = v >= 1980 ? mpg(v) : 0.0f;
                if (i > 1) xs(i) = v >= 1980 ? sales(v) * surv(i - 1) : 0.0f;
                if (abnorm_on()) abnorm_record("Vintaged_newmpg_stock"sv, r, yr(y), vt, m, i, fe(i), xs(i));
            }

            // The recorded stock of this technology, which the ages must add up to when the
            // benchmark is done.
            const float h = htrstock(r, y, vt) * pctstocktr(r, y, vt, m2);
            float s = 0.0f;
            for (int i = 1; i <= 34; ++i) s += xs(i);
            if (s == 0.0f && h > 0.0f) {
                // Trucks are on record but no sales explain them, so the whole stock is placed at
                // age 1 to give the scaling something to work on.
                xs(1) = h;
            } else if (h == 0.0f && s > 0.0f) {
                // Sales suggest trucks but none are on record, so the vintages are dropped.
                for (int i = 1; i <= 34; ++i) xs(i) = 0.0f;
            }
            s = 0.0f;
            for (int i = 1; i <= 34; ++i) s += xs(i);
            // False when both the record and the vintages are empty, which would otherwise give 0
            // / 0.
            const bool scale = s > 0.0f;
            if (scale) bench_stock = h / s;
            for (int i = 1; i <= 34; ++i) {
                if (abnorm_on()) abnorm_record("bench_stockb4 "sv, i, r, yr(y), vt, m, xs(i), bench_stock);
                // A recorded stock of 500 against vintages of 400 gives 1.25. Applied to each age,
                // it keeps the age structure and makes the sum 500. The sales table is not scaled,
                // so age 1 can differ from the year's sales.
                if (scale) xs(i) = bench_stock * xs(i);
                if (abnorm_on()) abnorm_record("bench_stockaf "sv, i, r, yr(y), vt, m, xs(i), bench_stock);
            }
            if (abnorm_on()) {
                float sum = 0.0f;
                for (int i = 1; i <= 34; ++i) sum += xs(i);
                abnorm_record("stock_history"sv, r, yr(y), vt, m, sales_bytechtr(r, y, vt, m2), pctsalestr(y, r, vt, m2),
                       htrsales(r, y, vt), sum);
            }
        }
    }
}

void starting_values(int r) {
    const int y = base_year;
    for (int vt = 1; vt <= 3; ++vt) {
        for (int i = 1; i <= 34; ++i) {
            float s = 0.0f;
            // Collapses the technologies into one stock per age. project_stock reads this as the
            // previous year's stock when it computes the first projection year.
            for (int m2 = 1; m2 <= 8; ++m2) s += xstocktr(i, r, y, vt, m2);
            survstocktr(r, y, vt, i) = s;
            if (abnorm_on())
                abnorm_record("check_initStock "sv, r, vt, i, i32{first_proj_year}, survstocktr(r, y, vt, i),
                       htrsales(r, first_proj_year, vt));
        }
        const float tm = fr_tonmishr(r, y, vt) * fr_ton_miles(r, y), stock = htrstock(r, y, vt);
        // Ton-miles of 3000 over 20 trucks give 150 per truck. project_stock uses this load
        // unchanged in all projection years, both to value the surviving stock and to turn a gap
        // into sales.
        const float per_truck = tm / stock;
        // Ton-miles or a stock that are not a number go on as they are, for the result check to name.
        if (std::isnan(tm) || std::isnan(stock) || (std::isfinite(per_truck) && per_truck > 0.0f)) {
            fr_tonmipertrk(r, vt) = per_truck;
        } else {
            // Without 2016 trucks (or ton-miles) there is no load per truck to project the
            // class with: it gets no new trucks instead of an infinite number.
            fr_tonmipertrk(r, vt) = 0.0f;
            // Goes to the console whether or not the diagnostic records are switched on.
            ListLine l;
            l << "newtruckmdl: no 2016 ton-miles per truck, no new trucks; region" << r << "size class" << vt
              << "stock" << htrstock(r, y, vt) << "ton-miles" << fr_tonmishr(r, y, vt) * fr_ton_miles(r, y);
            console(l);
        }
        if (abnorm_on())
            abnorm_record("check_tonmimatching "sv, r, vt, fr_tonmipertrk(r, vt), htrstock(r, y, vt), fr_lf(r, y, vt),
                   vmtfinal_tr(r, y, vt));
    }
}

// ---------------------------------------------------------------------------
// Stock projection, sales and travel.

float truck_sales(float deficit, float demand, float scrapped, float tonmipertrk) {
    // A gap that is not a number sells that many trucks, for the result check to name.
    if (std::isnan(deficit)) return deficit;
    // With a surplus of 20 on a demand of 100 and 10 trucks scrapped, 10 * (1 - 0.2) = 8 are sold.
    // A gap of 300 at 150 ton-miles per truck sells 2. Scrapped trucks are not added in the second
    // case, as the gap is measured against the survivors and already contains them.
    float sales = 0.0f;
    if (deficit < 0.0f) {
        // Replaced in the proportion one minus the surplus relative to the demand.
        if (demand > 0.0f) sales = scrapped * (1.0f - std::abs(deficit) / demand);
    } else if (tonmipertrk > 0.0f) {
        sales = deficit / tonmipertrk;
    }
    // A surplus above twice the demand would sell a negative number of trucks.
    return sales < 0.0f ? 0.0f : sales;
}

void project_stock(int r, int y) {
    // The yearly loop calls this stage for history years as well, where the stock comes from
    // history_stock instead.
    if (y < first_proj_year) return;
    for (int vt = 1; vt <= 3; ++vt) {
        const auto st = line<3>(survstocktr, r, y, vt, 1), st_p = line<3>(survstocktr, r, y - 1, vt, 1);
        const auto scr = line<3>(scrappedtr, r, y, vt, 1);
        const auto surv = line<1>(survcurvetr, r, 1, y, vt);
        for (int i = 2; i <= 34; ++i) {
            st(i) = st_p(i - 1) * surv(i - 1);
            scr(i) = st_p(i - 1) - st(i);
            // Age 34 is open-ended: besides the survivors of age 33 it keeps nine tenths of the
            // trucks already there. With 100 trucks at 33, a factor of 0.9 and 50 at 34, the stock
            // is 90 + 45 = 135 and 10 + 5 = 15 are scrapped.
            if (i == 34) {
                st(34) = st(34) + 0.9f * st_p(34);
                scr(34) = scr(34) + 0.1f * st_p(34);
            }
            if (abnorm_on()) abnorm_record("N_StockTR "sv, r, yr(y), vt, i, st(i), surv(i - 1), st_p(i - 1));
        }
        float stock = 0.0f;
        // Counts survivors only, since age 1 is still zero; the supply must be known before the
        // sales that fill the gap.
        for (int i = 1; i <= 34; ++i) stock += st(i);
        tonmisupply(r, y, vt) = stock * fr_tonmipertrk(r, vt);
        tonmidemand(r, y, vt) = fr_ton_miles(r, y) * fr_tonmishr(r, y, vt);
        tonmideficit(r, y, vt) = tonmidemand(r, y, vt) - tonmisupply(r, y, vt);
        if (abnorm_on())
            abnorm_record("N_checkTonGap "sv, r, yr(y), vt, tonmideficit(r, y, vt), fr_ton_miles(r, y), fr_tonmishr(r, y, vt),
                   tonmisupply(r, y, vt));

        float scrapped = 0.0f;
        for (int i = 1; i <= 34; ++i) scrapped += scr(i);
        const float demand = fr_ton_miles(r, y) * fr_tonmishr(r, y, vt);
        htrsales(r, y, vt) = truck_sales(tonmideficit(r, y, vt), demand, scrapped, fr_tonmipertrk(r, vt));
        if (abnorm_on())
            abnorm_record("N_VSalesTR_B "sv, r, yr(y), vt, htrsales(r, y, vt), tonmideficit(r, y, vt), fr_tonmipertrk(r, vt),
                   1.0f - std::abs(tonmideficit(r, y, vt)) / demand, scrapped);

        // The new trucks enter last, after the gap is settled, and become age 2 in the next year's
        // pass.
        survstocktr(r, y, vt, 1) = htrsales(r, y, vt);
        if (abnorm_on()) abnorm_record("N_StockTR1 "sv, r, yr(y), vt, htrsales(r, y, vt));
    }
}

void travel_by_age(int r, int y) {
    for (int vt = 1; vt <= 3; ++vt) {
        const auto st = line<3>(survstocktr, r, y, vt, 1), vmt = line<3>(vmtagetr, r, y, vt, 1);
        const auto ratio = line<0>(vktratiotr, 1, vt, r);
        float stock = 0.0f;
        if (y >= first_proj_year) {
            // Projected travel is the class's ton-miles divided by its load. History years keep
            // the travel the table already holds.
            vmtfinal_tr(r, y, vt) = fr_ton_miles(r, y) * fr_tonmishr(r, y, vt) / fr_lf(r, y, vt);
            // The stock by technology for this year is not built until vintage_year runs, so the
            // projection counts the stock by age. History years do the opposite, since survstocktr
            // is filled there for the base year alone.
            for (int i = 1; i <= 34; ++i) stock += st(i);
        } else {
            const auto xs = plane<0, 4>(xstocktr, 1, r, y, vt, 1);
            for (int m2 = 1; m2 <= 8; ++m2)
                for (int i = 1; i <= 34; ++i) stock += xs(i, m2);
        }
        // Only the ages' relative miles survive the benchmark below, so a class
        // without trucks keeps them instead of dividing by its empty stock.
        const float per_truck = stock > 0.0f ? vmtfinal_tr(r, y, vt) / stock : vmtfinal_tr(r, y, vt);
        float surv = 0.0f;
        if (abnorm_on())
            for (int i = 1; i <= 34; ++i) surv += st(i);
        const float per_surv = surv > 0.0f ? vmtfinal_tr(r, y, vt) / surv : 0.0f;
        for (int i = 1; i <= 34; ++i) {
            vmt(i) = per_truck * ratio(i);
            if (y >= first_proj_year && abnorm_on())
                abnorm_record("VMTFinal_TR "sv, r, yr(y), vt, vmtfinal_tr(r, y, vt), vmtfinal_tr(r, y - 1, vt), fr_lf(r, y, vt),
                              vmt(i));
            if (abnorm_on())
                abnorm_record("debug_vmtagetr "sv, r, yr(y), vt, i, vmtfinal_tr(r, y, vt), per_surv, ratio(i), vmt(i));
        }

        float sum = 0.0f;
        for (int i = 1; i <= 34; ++i) sum += vmt(i);
        // No travel at all leaves every age at zero; travel that is not a number stays so.
        benchvmt = sum == 0.0f ? 0.0f : vmtfinal_tr(r, y, vt) / sum;
        for (int i = 1; i <= 34; ++i) {
            if (abnorm_on()) {
                // Summed anew at each age, so the record mixes ages already scaled, below i, with
                // those from i on that are not.
                float now = 0.0f;
                for (int j = 1; j <= 34; ++j) now += vmt(j);
                abnorm_record("benchVMT_b4"sv, r, yr(y), vt, i, vmt(i), benchvmt, vmtfinal_tr(r, y, vt), now);
            }
            // Makes the ages add up to the class's travel. With a travel of 1000 and relative
            // miles of 3 and 1 at two ages and 0 at the others, they get 750 and 250, whatever
            // per_truck was.
            vmt(i) = benchvmt * vmt(i);
            if (abnorm_on()) abnorm_record("benchVMT_af"sv, r, yr(y), vt, i, vmt(i), benchvmt);
        }
    }
}

// ---------------------------------------------------------------------------
// Vintage efficiency and fuel use.

void vintage_year(int r, int y) {
    // Comes first because the technology shares and new-truck fuel economy read below are those of
    // year y. The class sales must also be there already, from project_stock.
    fueleconomytr(r, yr(y));
    for (const int m2 : modelled) {
        const i16 m = static_cast<i16>(m2);
        for (int vt = 1; vt <= 3; ++vt) {
            sales_bytechtr(r, y, vt, m2) = htrsales(r, y, vt) * pctsalestr(y, r, vt, m2);
            if (abnorm_on())
                abnorm_record("debug_sales"sv, r, yr(y), vt, m, pctsalestr(y, r, vt, m2), htrsales(r, y, vt));
            const auto xs = line<0>(xstocktr, 1, r, y, vt, m2), xs_p = line<0>(xstocktr, 1, r, y - 1, vt, m2);
            const auto fe = line<0>(xfefftr, 1, y, vt, m2), fe_p = line<0>(xfefftr, 1, y - 1, vt, m2);
            const auto surv_p = line<1>(survcurvetr, r, 1, y - 1, vt);
            for (int i = 1; i <= 34; ++i) {
                if (i == 1) {
                    xs(1) = sales_bytechtr(r, y, vt, m2);
                    fe(1) = mpgfinaltr(r, y, vt, m2);
                } else {
                    xs(i) = xs_p(i - 1) * surv_p(i - 1);
                    // The open last age keeps nine tenths of its trucks, as in project_stock.
                    if (i == 34) xs(34) = xs(34) + 0.9f * xs_p(34);
                    // Fuel economy moves up with its cohort, so a truck keeps the value of its
                    // year of sale. At age 34 the whole open group takes the value of the trucks
                    // just arriving from 33.
                    fe(i) = fe_p(i - 1);
                }
                if (abnorm_on()) abnorm_record("debug_xeffavg1 "sv, r, yr(y), vt, m, i, fe(i), xs(i));
            }
        }
    }
}

void stock_efficiency(int r, int y) {
    for (const int m2 : modelled) {
        const i16 m = static_cast<i16>(m2);
        for (int vt = 1; vt <= 3; ++vt) {
            float num = 0.0f, den = 0.0f;
            // Stays 0 when no age contributes, which stock_shares_and_fuel reads as no fuel use.
            xeffavgtr(r, y, vt, m2) = 0.0f;
            const auto xs = line<0>(xstocktr, 1, r, y, vt, m2);
            const auto vmt = line<3>(vmtagetr, r, y, vt, 1);
            const auto fe = line<0>(xfefftr, 1, y, vt, m2);
            for (int i = 1; i <= 34; ++i) {
                const float s = xs(i), v = vmt(i), e = fe(i);
                // A fuel economy, stock or travel that is not a number makes the average
                // and the fuel use not a number, for the result check to name.
                if (!(e <= 0.0f)) {
                    // Travel is summed above and travel divided by fuel economy below, giving a
                    // harmonic mean. Weights of 100 at 5 and 100 at 10 give 200 / (20 + 10) =
                    // 6.67, not 7.5.
                    num = num + v * s;
                    den = den + (v * s) / e;
                } else if (s > 0.0f && e == 0.0f) {
                    // Trucks whose year of sale has no new-truck fuel economy take that of
                    // the same age a year before, else that of the next younger age.
                    float sub = 0.0f;
                    if (y > 1980 && xfefftr(i, y - 1, vt, m2) > 0.0f)
                        sub = xfefftr(i, y - 1, vt, m2);
                    else if (i > 1 && fe(i - 1) > 0.0f)
                        sub = fe(i - 1);
                    // Without a substitute the trucks are left out of both sums, so they do not
                    // shift the average.
                    if (sub > 0.0f) {
                        num = num + v * s;
                        den = den + (v * s) / sub;
                    }
                }
                if (abnorm_on()) abnorm_record("debug_xeffavg2 "sv, r, yr(y), vt, m, i, fe(i), num, den, xs(i), vmt(i));
            }
            if (!(den <= 0.0f)) xeffavgtr(r, y, vt, m2) = num / den;
            if (abnorm_on()) {
                float sum = 0.0f;
                for (int i = 1; i <= 34; ++i) sum += xs(i);
                abnorm_record("stock_projection"sv, r, yr(y), vt, m, pctsalestr(y, r, vt, m2), sales_bytechtr(r, y, vt, m2),
                       htrsales(r, y, vt), sum, xeffavgtr(r, y, vt, m2), num, den);
            }
        }
    }
}

void stock_shares_and_fuel(int r, int y) {
    // Fuel use is added up below, and more than one technology may map to the same fuel, so each
    // year starts from zero.
    for (int vt = 1; vt <= 3; ++vt)
        for (int f = 1; f <= 11; ++f) fr_cons(r, y, f, vt) = 0.0f;
    for (int vt = 1; vt <= 3; ++vt) {
        const auto xs = plane<0, 4>(xstocktr, 1, r, y, vt, 1);
        float total = 0.0f;
        for (int t = 1; t <= 8; ++t)
            for (int i = 1; i <= 34; ++i) total += xs(i, t);
        for (const int m2 : modelled) {
            const i16 m = static_cast<i16>(m2);
            float a = 0.0f;
            for (int i = 1; i <= 34; ++i) a += xs(i, m2);
            // A class without trucks has no shares to divide out.
            pctstocktr(r, y, vt, m2) = total == 0.0f ? 0.0f : a / total;
            if (abnorm_on())
                abnorm_record("check_PctStockTR "sv, r, yr(y), vt, m, pctstocktr(r, y, vt, m2), a, total, xeffavgtr(r, y, vt, m2));
            // Skips a zero average, which would be a zero divisor below, but lets one that is not
            // a number through.
            if (!(xeffavgtr(r, y, vt, m2) <= 0.0f)) {
                // Index 11 collects the sum over fuels, so the map has to give a lower index or
                // the amount would be counted twice there.
                const int f = static_cast<int>(maptechf(m2));
                // Travel of 420, a share of 0.5, an average of 5 and a convgge of 1 give 210 / (42
                // * 5) = 1.
                const float g = (vmtfinal_tr(r, y, vt) * pctstocktr(r, y, vt, m2)) / ((42.0f * xeffavgtr(r, y, vt, m2)) / convgge);
                fr_cons(r, y, f, vt) = fr_cons(r, y, f, vt) + g;
                if (abnorm_on())
                    abnorm_record("check_FR_cons "sv, r, yr(y), vt, m, f, fr_cons(r, y, f, vt), vmtfinal_tr(r, y, vt),
                           pctstocktr(r, y, vt, m2), xeffavgtr(r, y, vt, m2), convgge);
                fr_cons(r, y, 11, vt) = fr_cons(r, y, 11, vt) + g;
            }
        }
    }
}

}  // namespace truck

void newtruckmdl() {
    using namespace truck;
    // The benchmark records show 0 until the call has computed a factor.
    bench_stock = 0.0f;
    benchvmt = 0.0f;
    initial_curves();
    for (int r = 1; r <= 16; ++r) {
        if (switchtr(r) != 1) continue;
        tonnage_by_sector(r);
        region_survival_curves(r);
        clear_region(r);
        const int lmyr = sysvar.lmyr;
        // The order within a year is fixed: sales come before the technology split, and travel by
        // age before the efficiency that weights by it. The work tables of this model end at 2050,
        // so lmyr must not go beyond.
        for (int y = 1980; y <= lmyr; ++y) {
            if (y <= base_year) history_stock(r, y);
            // Needs the base year's benchmarked stock, and must be done before the first
            // projection year asks for the load per truck.
            if (y == base_year) starting_values(r);
            project_stock(r, y);
            travel_by_age(r, y);
            if (y >= first_proj_year) vintage_year(r, y);
            stock_efficiency(r, y);
            stock_shares_and_fuel(r, y);
        }
    }
}

}  // namespace quor::trn
