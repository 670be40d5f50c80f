/*
 * Projects the fuel burned by international shipping for sixteen regions, from Y (the last marine
 * history year) to the last model year, and hands it to freight mode 6 by fuel. intlmarinemdl
 * drives the steps in a fixed order: energy drivers, crude and coal trade matrices, ton-miles,
 * efficiency and consumption, then fuel shares. The steps pass results on through the shared model
 * arrays and through one Work object that lives for a single call. Years up to Y come from history
 * tables, while later years are mostly chained from the year before, so the year loops have to run
 * forward. Array indices are 1-based region numbers and calendar years.
 */
#include "transport/marine/intlmarinemdl.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include "system/blocks.h"
#include "system/farray.h"
#include "system/io.h"
#include "system/numeric.h"
#include "transport/common/freightvars.h"
#include "transport/common/marinevars.h"
#include "transport/common/runstate.h"

namespace quor::trn {

// One-shot switch: when true, the next Work construction throws std::bad_alloc and clears the
// flag, so the call after that allocates normally.
bool marine_fail_next_allocation = false;

namespace {

// Oil supply regions whose crude production a region takes (0 ends a list);
// SKO takes none, and supply region 18 feeds no region.
constexpr int kSupplyRegions[16][4] = {{21}, {6}, {15}, {10}, {12}, {4}, {0}, {17},
                                       {19, 20}, {7}, {11}, {16}, {13, 14}, {1, 2, 3}, {5}, {8, 9}};
// The ratios in crude_region divide by production, so this region, whose supply list is empty,
// gets a token production of 1 instead of 0.
constexpr int kSko = 7;

// Gross output sectors that drive general cargo.
constexpr int kCargoSectors[12] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 20, 21};

// The work tables of one call, sized from the last marine history year Y and
// the last model year; fresh (zero) at each call and released at its end.
struct Work {
    // crude_exp_rat is exports over production. crude_imp_growth is a year-on-year factor, taken
    // after world balancing.
    Array<float, 2> crude_prod_rat, crude_exp_rat, crude_imp_factor, crude_imp_growth;  // (16, Y:2050)
    // Year-Y imports over the year-Y import factor; it has no year index because the one ratio is
    // applied to the projected years too.
    Array<float, 1> crude_imp_rat;                                                         // (16)
    float crude_imp_adj = 0.0f;
    // Importer by exporter, without a year: crude_world overwrites it for each year before using
    // it.
    Array<float, 2> crude_exp_share;                                    // (16, 16)
    Array<float, 3> crude_matrix, crude_tonmiles;                       // (16, 16, Y:2050)
    Array<float, 3> coal_exp, coal_exp_growth, coal_imp_growth;         // (16, 2, Y:2050)
    Array<float, 2> coal_exp_growthtot, coal_imp_growthtot;             // (2, Y-1:2050)
    Array<float, 4> coal_exp_share, coal_matrix, coal_tonmiles;         // (16, 16, 2, Y:2050)
    Array<float, 2> summacgo;                                           // (16, 2001:2050)
    // Totals over only those regions whose exporters flag is 0 for the cargo code; the regions
    // flagged 1 are moved by the yearly change in this total.
    Array<float, 2> sumtonmiles;                                        // (7, 2001:2050)
    // Rows 1 to 6 hold factors, where 1 means no change, but row 7 holds a rate, where 0 means no
    // change. A 3 percent rise is 1.03 in row 1 and 0.03 in row 7.
    Array<float, 3> growem;                                             // (7, 16, 2001:2050)
    Array<float, 1> avgbwop;                                            // (1995:2050)
    // Fuel use pooled over regions 2 to 16; region 1 is kept out of it.
    Array<float, 1> temp_mconstot;                                      // (2010:lmyr)
    Array<float, 2> pdsng_avg, prsng_avg;                               // (16, Y:2050)

    // Most tables run to 2050 whatever lmyr is, so the last model year must not be later than
    // 2050.
    Work(int y0, int lmyr) {
        if (marine_fail_next_allocation) {
            marine_fail_next_allocation = false;
            throw std::bad_alloc();
        }
        const Dim years(y0, 2050);
        for (auto* a : {&crude_prod_rat, &crude_exp_rat, &crude_imp_factor, &crude_imp_growth, &pdsng_avg, &prsng_avg})
            a->resize({Dim(16), years});
        crude_imp_rat.resize({Dim(16)});
        crude_exp_share.resize({Dim(16), Dim(16)});
        crude_matrix.resize({Dim(16), Dim(16), years});
        crude_tonmiles.resize({Dim(16), Dim(16), years});
        for (auto* a : {&coal_exp, &coal_exp_growth, &coal_imp_growth}) a->resize({Dim(16), Dim(2), years});
        coal_exp_growthtot.resize({Dim(2), Dim(y0 - 1, 2050)});
        coal_imp_growthtot.resize({Dim(2), Dim(y0 - 1, 2050)});
        for (auto* a : {&coal_exp_share, &coal_matrix, &coal_tonmiles}) a->resize({Dim(16), Dim(16), Dim(2), years});
        summacgo.resize({Dim(16), Dim(2001, 2050)});
        sumtonmiles.resize({Dim(7), Dim(2001, 2050)});
        growem.resize({Dim(7), Dim(16), Dim(2001, 2050)});
        avgbwop.resize({Dim(1995, 2050)});
        temp_mconstot.resize({Dim(2010, lmyr)});
    }
};

// A yearly growth factor new / old of a driver, held at 1 unless both years are positive.
float growth_factor(float now, float before) {
    // Written as negated comparisons so that a NaN in either year also returns 1. Going from 100
    // to 103 returns 1.03.
    if (!(now > 0.0f) || !(before > 0.0f)) return 1.0f;
    return 1.0f + (now - before) / before;
}

// ---------------------------------------------------------------------------
// Activity drivers and liquids.

void drivers() {
    using namespace sys;
    // The years start at 2001, not at Y, because tonmile_projection also reads the year before Y.
    // The division by 1000 cancels out in the growth factors and shows only in the stored and
    // logged levels.
    for (int r = 1; r <= 16; ++r)
        for (int y = 2001; y <= sysvar.lmyr; ++y) {
            qlgas(r, y) = (qlgcm(r, y) + qlgrs(r, y) + qlgin(r, y) + qlgtr(r, y)) / 1000.0f;
            qclas(r, y) = (qclcm(r, y) + qclrs(r, y) + qclin(r, y) + qcltr(r, y) + qclpg(r, y) + qcldh(r, y)) / 1000.0f;
            qngas(r, y) = (qngcm(r, y) + qngrs(r, y) + qngin(r, y) + qngtr(r, y) + qngpg(r, y) + qngdh(r, y)) / 1000.0f;
            qppas(r, y) = (qdscm(r, y) + qdsrs(r, y) + qdsin(r, y) + qdstr(r, y) + qdspg(r, y) + qdsdh(r, y) +
                           qmgcm(r, y) + qmgin(r, y) + qmgtr(r, y) +
                           qrscm(r, y) + qrsin(r, y) + qrstr(r, y) + qrspg(r, y) + qrsdh(r, y) +
                           qksrs(r, y) + qkscm(r, y) + qksin(r, y) +
                           qpcin(r, y) + qjftr(r, y) + qspin(r, y) + qsptr(r, y) + qopin(r, y) + qoptr(r, y)) /
                          1000.0f;
        }
}

// ---------------------------------------------------------------------------
// Crude oil trade.

void crude_records(std::string_view what, int r, int y, const Work& w) {
    // The callers write these records before they reset the import to 0, so the log shows the
    // value that was rejected.
    abnorm_line(ListLine() << what << " crude import value in region " << r << " in " << y << ": " << crude_imp(r, y));
    abnorm_line(ListLine() << "crude_imp_rat, crude_imp_factor");
    abnorm_line(ListLine() << w.crude_imp_rat(r) << w.crude_imp_factor(r, y));
}

// Fills production, exports and unbalanced imports for one region. It reads qppas_tons for the
// region, which must be set first, and takes the export ratio from the year before. The results
// become final only after crude_world has scaled the imports, which needs the sixteen regions
// done.
void crude_region(int r, Work& w) {
    const int y0 = sysvar.lhyr_intlmarine;
    for (int y = y0; y <= sysvar.lmyr; ++y) {
        // Production, tons a year.
        if (r == kSko) {
            crude_prod(r, y) = 1.0f;
        } else {
            float p = 0.0f;
            // Rows are padded with zeros, so a list such as {19, 20} ends at its third entry, and
            // the row of SKO ends at once.
            for (int s : kSupplyRegions[r - 1]) {
                if (s == 0) break;
                for (int k = 1; k <= 6; ++k) p += sys::svregionalproduction(k, s, y);
            }
            // A summed production of 1 becomes 365,000,000 / 5.72, about 63.8 million tons.
            // intlmarinemdl converts consumption with the same 365 and 5.72, but from an input a
            // thousand times finer, so the two can be subtracted and divided.
            crude_prod(r, y) = p * 365.0f * 1.0e6f / 5.72f;
        }
        // A negative projected production is no production: with no exports,
        // and a ratio that keeps the next year's export ratio defined.
        if (y > y0 && crude_prod(r, y) < 0.0f) crude_prod(r, y) = 0.0f;

        if (y == y0) {
            // The history matrix is indexed importer first, exporter second, so fixing the second
            // index and summing the first gives this region's exports.
            float e = 0.0f;
            for (int i = 1; i <= 16; ++i) e += crude_matrix_h(i, r);
            crude_exp(r, y) = e;
            if (crude_prod(r, y) <= 0.0f) {
                console(ListLine() << "Crude production is <= zero in region " << r << " in year " << y);
                // The replacement has to come before the export ratio below, which divides by this
                // value.
                crude_prod(r, y) = 1.0f;
            }
            w.crude_exp_rat(r, y) = crude_exp(r, y) / crude_prod(r, y);
        }

        // Production over liquids consumption; a zero consumption leaves it 0.
        const float q = qppas_tons(r, y);
        if (q != 0.0f) {
            // Zero production is treated as 1 here so that the ratio stays nonzero. Exports are
            // still 0 this year because they are multiplied by the real production, and the next
            // year can scale from this ratio if production returns.
            if (crude_prod(r, y) == 0.0f)
                w.crude_prod_rat(r, y) = 1.0f / q;
            else if (crude_prod(r, y) > 0.0f)
                w.crude_prod_rat(r, y) = crude_prod(r, y) / q;
        }

        if (y > y0) {
            // The export share moves with the production ratio; a ratio left 0
            // by a zero consumption holds the share.
            const float before = w.crude_prod_rat(r, y - 1), now = w.crude_prod_rat(r, y);
            // If production over consumption goes from 0.5 to 0.6, an export ratio of 0.4 becomes
            // 0.6 * (0.4 / 0.5) = 0.48, and exports are then 48 percent of production.
            if (before != 0.0f && now != 0.0f)
                w.crude_exp_rat(r, y) = now * (w.crude_exp_rat(r, y - 1) / before);
            else
                w.crude_exp_rat(r, y) = w.crude_exp_rat(r, y - 1);
            crude_exp(r, y) = crude_prod(r, y) * w.crude_exp_rat(r, y);
        }

        w.crude_imp_factor(r, y) = qppas_tons(r, y) - crude_prod(r, y) - crude_exp(r, y);

        // Year Y fixes the link between factor and imports: history imports of 80 with a factor of
        // 100 give a ratio of 0.8, so a later factor of 110 gives imports of 88. A factor that
        // changes sign gives a negative import, which is caught below.
        if (y == y0) {
            float m = 0.0f;
            for (int e = 1; e <= 16; ++e) m += crude_matrix_h(r, e);
            crude_imp(r, y) = m;
            if (w.crude_imp_factor(r, y) != 0.0f) w.crude_imp_rat(r) = crude_imp(r, y) / w.crude_imp_factor(r, y);
        } else {
            // A zero year-Y import factor gives no growth path: imports stay at their year-Y level.
            if (w.crude_imp_factor(r, y0) != 0.0f)
                crude_imp(r, y) = w.crude_imp_factor(r, y) * w.crude_imp_rat(r);
            else
                crude_imp(r, y) = crude_imp(r, y0);
            // Negative infinity falls in this branch and positive infinity in the next. NaN fails
            // both ordered comparisons, so it needs the isnan test.
            if (crude_imp(r, y) < 0.0f) {
                crude_records("negative", r, y, w);
                crude_imp(r, y) = 0.0f;
            } else if (crude_imp(r, y) > std::numeric_limits<float>::max() || std::isnan(crude_imp(r, y))) {
                crude_records("bad", r, y, w);
                // Left as it is, it would spread through the world balance to every region.
                console(ListLine() << "WARNING: bad crude import value in region " << r << " in " << y
                                   << " set to 0");
                crude_imp(r, y) = 0.0f;
            }
        }
    }
}

// Balances world imports to world exports, then spreads each exporter's crude over the importers.
// The history matrix sets the pattern: a cell that is 0 stays 0, since later years only multiply
// it.
void crude_world(Work& w) {
    const int y0 = sysvar.lhyr_intlmarine;
    for (int y = y0 + 1; y <= sysvar.lmyr; ++y) {
        float imp = 0.0f, exp = 0.0f;
        for (int r = 1; r <= 16; ++r) imp += crude_imp(r, y);
        for (int r = 1; r <= 16; ++r) exp += crude_exp(r, y);
        // Without world imports or exports there is nothing to scale to.
        w.crude_imp_adj = (imp != 0.0f && exp != 0.0f) ? imp / exp : 1.0f;
        for (int r = 1; r <= 16; ++r) {
            // Imports of 1100 against exports of 1000 give an adjustment of 1.1, and dividing by
            // it brings the world sum to 1000. Years must ascend, because the growth below
            // compares with the previous year's imports after their own scaling (for the first
            // projected year, with history).
            crude_imp(r, y) = crude_imp(r, y) / w.crude_imp_adj;
            w.crude_imp_growth(r, y) = crude_imp(r, y - 1) == 0.0f ? 1.0f : crude_imp(r, y) / crude_imp(r, y - 1);
        }
    }

    for (int e = 1; e <= 16; ++e)
        for (int i = 1; i <= 16; ++i) w.crude_matrix(i, e, y0) = crude_matrix_h(i, e);
    // Each year takes two steps: rows grow with the importer's imports, then columns are rescaled
    // to the exporter's exports. The column totals therefore hold at the end, while the row totals
    // match crude_imp only approximately.
    for (int y = y0 + 1; y <= sysvar.lmyr; ++y) {
        for (int e = 1; e <= 16; ++e)
            for (int i = 1; i <= 16; ++i) w.crude_matrix(i, e, y) = w.crude_matrix(i, e, y - 1) * w.crude_imp_growth(i, y);
        for (int e = 1; e <= 16; ++e) {
            float col = 0.0f;
            for (int k = 1; k <= 16; ++k) col += w.crude_matrix(k, e, y);
            // With cells of 30 and 10 in a column the shares are 0.75 and 0.25, so exports of 50
            // are split into 37.5 and 12.5. A column that sums to 0 gets zero shares, and no cell
            // receives that exporter's crude.
            for (int i = 1; i <= 16; ++i) w.crude_exp_share(i, e) = col == 0.0f ? 0.0f : w.crude_matrix(i, e, y) / col;
        }
        for (int e = 1; e <= 16; ++e)
            for (int i = 1; i <= 16; ++i) w.crude_matrix(i, e, y) = w.crude_exp_share(i, e) * crude_exp(e, y);
    }
}

// ---------------------------------------------------------------------------
// Coal trade.

// Growth of a sixteen-region total from one year to the next; 1 when the earlier total is 0.
float world_growth(const ArrayView<float, 3>& series, int t, int y) {
    // Uses level sums, so large regions weigh more than small ones. The year before is read as
    // well, so the series must hold data for Y - 1 when the loop starts at Y.
    float now = 0.0f, before = 0.0f;
    for (int r = 1; r <= 16; ++r) now += series(t, r, y);
    for (int r = 1; r <= 16; ++r) before += series(t, r, y - 1);
    return before == 0.0f ? 1.0f : now / before;
}

// Projects the two coal types separately, in the same way as crude: importer growth on the rows,
// then rescaling of the columns to projected exports. The sys series supply growth only; the
// tonnages start from the history matrices and are chained from there.
void coal_trade(Work& w) {
    using sys::coal_exports_subtype;
    using sys::coal_imports_subtype;
    const int y0 = sysvar.lhyr_intlmarine;
    // The empty first entry lets the coal type, 1 or 2, index the array directly.
    const ArrayView<float, 2> hist[3] = {{}, coalt_matrix_h.view(), coalm_matrix_h.view()};
    for (int y = y0; y <= sysvar.lmyr; ++y) {
        for (int t = 1; t <= 2; ++t) {
            w.coal_exp_growthtot(t, y) = world_growth(coal_exports_subtype, t, y);
            w.coal_imp_growthtot(t, y) = world_growth(coal_imports_subtype, t, y);
        }
        if (y == y0) {
            for (int t = 1; t <= 2; ++t)
                for (int e = 1; e <= 16; ++e) {
                    float col = 0.0f;
                    for (int i = 1; i <= 16; ++i) col += hist[t](i, e);
                    w.coal_exp(e, t, y) = col;
                    for (int i = 1; i <= 16; ++i) w.coal_matrix(i, e, t, y) = hist[t](i, e);
                }
            // Year Y only supplies the base level and pattern; the steps below read y - 1 and so
            // start one year later.
            continue;
        }

        for (int r = 1; r <= 16; ++r)
            for (int t = 1; t <= 2; ++t) {
                const float m0 = coal_imports_subtype(t, r, y - 1), m1 = coal_imports_subtype(t, r, y);
                // A zero in either year would give a growth of 0 or a division by zero, and a
                // growth of 0 would wipe out the row for good. The world rate for the type is used
                // instead.
                w.coal_imp_growth(r, t, y) = (m0 == 0.0f || m1 == 0.0f) ? w.coal_imp_growthtot(t, y) : m1 / m0;
            }
        for (int t = 1; t <= 2; ++t)
            for (int e = 1; e <= 16; ++e)
                for (int i = 1; i <= 16; ++i)
                    w.coal_matrix(i, e, t, y) = w.coal_imp_growth(i, t, y) * w.coal_matrix(i, e, t, y - 1);
        for (int r = 1; r <= 16; ++r)
            for (int t = 1; t <= 2; ++t) {
                const float x0 = coal_exports_subtype(t, r, y - 1), x1 = coal_exports_subtype(t, r, y);
                // Unlike imports, exports also have a ceiling: from the second projected year on,
                // a jump of more than half, such as 10 to 16, is replaced by world growth. In the
                // first projected year the ratio of 1.6 is kept.
                if (x0 == 0.0f || x1 == 0.0f)
                    w.coal_exp_growth(r, t, y) = w.coal_exp_growthtot(t, y);
                else if (x1 / x0 > 1.5f && y > y0 + 1)
                    w.coal_exp_growth(r, t, y) = w.coal_exp_growthtot(t, y);
                else
                    w.coal_exp_growth(r, t, y) = x1 / x0;
                if (abnorm_on())
                    abnorm_line(ListLine() << "coal_exp_check" << "," << y << "," << r << "," << t << ","
                                           << w.coal_exp_growth(r, t, y) << "," << x1 << "," << x0);
            }
        // The export levels must be ready before the matrix is rescaled below, because the shares
        // are multiplied by them.
        for (int t = 1; t <= 2; ++t)
            for (int r = 1; r <= 16; ++r) w.coal_exp(r, t, y) = w.coal_exp_growth(r, t, y) * w.coal_exp(r, t, y - 1);
        for (int t = 1; t <= 2; ++t)
            for (int e = 1; e <= 16; ++e) {
                float s = 0.0f;
                for (int k = 1; k <= 16; ++k) s += w.coal_matrix(k, e, t, y);
                for (int i = 1; i <= 16; ++i)
                    w.coal_exp_share(i, e, t, y) = s == 0.0f ? 0.0f : w.coal_matrix(i, e, t, y) / s;
            }
        for (int i = 1; i <= 16; ++i)
            for (int e = 1; e <= 16; ++e)
                for (int t = 1; t <= 2; ++t) {
                    // Overwrites the row-grown cells with balanced ones, which are the starting
                    // point for the next year.
                    w.coal_matrix(i, e, t, y) = w.coal_exp_share(i, e, t, y) * w.coal_exp(e, t, y);
                    if (abnorm_on())
                        abnorm_line(ListLine() << "coal_exp_check2" << "," << y << "," << i << "," << e << "," << t
                                               << "," << w.coal_matrix(i, e, t, y) << "," << w.coal_exp(e, t, y) << ","
                                               << w.coal_exp_share(i, e, t, y));
                }
    }
}

// ---------------------------------------------------------------------------
// Ton-miles.

void tonmile_projection(Work& w) {
    // Projects ton-miles in three passes whose order matters: regions flagged 0 grow with their
    // own drivers and build the world sums, regions flagged 1 then follow the change in those
    // sums, and finally codes 2 and 4 are replaced by tonnage times distance from the trade
    // matrices.
    const int y0 = sysvar.lhyr_intlmarine, last = sysvar.lmyr;
    constexpr float alpha = 0.1818182f;  // 2/11
    // Indexed by cargo code. Entry 1 stays empty because general cargo grows with sector output,
    // and codes 2 and 3 share the liquids driver.
    const ArrayView<float, 2> driver[7] = {{}, {}, qppas.view(), qppas.view(), qclas.view(), qlgas.view(), qngas.view()};

    for (int r = 1; r <= 16; ++r) {
        // Smoothed world oil price and its growth rate (the same in every region).
        w.avgbwop(2005) = sys::wptpprc(2005);
        // A previous average of 50 and a price of 61 give 50 * 9/11 + 61 * 2/11 = 52, so the price
        // growth stored below is 0.04. Row 7 is left at 0 before 2015, which fuel_use reads as no
        // price change.
        for (int y = 2006; y <= last; ++y) w.avgbwop(y) = (1.0f - alpha) * w.avgbwop(y - 1) + alpha * sys::wptpprc(y);
        for (int y = 2015; y <= last; ++y) w.growem(7, r, y) = (w.avgbwop(y) - w.avgbwop(y - 1)) / w.avgbwop(y - 1);

        for (int y = y0; y <= last; ++y) {
            float s = 0.0f;
            for (int sec : kCargoSectors) s += sys::macgo_ppp(r, y, sec);
            w.summacgo(r, y) = s;
            // The sector sum of the year before Y is not formed: no growth in Y.
            w.growem(1, r, y) = y == y0 ? 1.0f : growth_factor(w.summacgo(r, y), w.summacgo(r, y - 1));
            for (int k = 2; k <= 6; ++k) w.growem(k, r, y) = growth_factor(driver[k](r, y), driver[k](r, y - 1));
        }

        for (int y = y0; y <= last; ++y) {
            for (int c = 1; c <= 6; ++c) {
                // Flagged regions are left for the second pass, since they need the sums over the
                // sixteen regions.
                if (exporters(c, r) != 0) continue;
                if (y > y0) {
                    const float v = w.growem(c, r, y) * tonmiles(c, r, y - 1);
                    tonmiles(c, r, y) = v < 0.0f ? 0.0f : v;
                }
                // Year Y is added in too, although its ton-miles are history, because the second
                // pass takes the difference between the first projected year and Y.
                w.sumtonmiles(c, y) += tonmiles(c, r, y);
                if (abnorm_on())
                    abnorm_line(ListLine() << "intlmar_noncoalcrude1" << "," << r << "," << y << ","
                                           << w.sumtonmiles(c, y) << "," << w.growem(c, r, y) << ","
                                           << tonmiles(c, r, y - 1));
            }
            if (abnorm_on())
                abnorm_line(ListLine() << "intlmar_noncoalcrude2" << "," << r << "," << y << "," << qppas(r, y) << ","
                                       << qclas(r, y) << "," << qlgas(r, y) << "," << qngas(r, y));
        }
    }

    for (int r = 1; r <= 16; ++r)
        for (int y = y0 + 1; y <= last; ++y)
            for (int c = 1; c <= 6; ++c) {
                if (exporters(c, r) != 1) continue;
                // If the world sum rises from 1000 to 1050 and the share is 0.2, this region gains
                // 10. A falling sum takes ton-miles away, down to a floor of 0, and a NaN also
                // becomes 0 because it fails the test below.
                const float v = tonmiles(c, r, y - 1) + share_marine(c, r) * (w.sumtonmiles(c, y) - w.sumtonmiles(c, y - 1));
                tonmiles(c, r, y) = v >= 0.0f ? v : 0.0f;
            }

    for (int y = y0 + 1; y <= last; ++y) {
        for (int e = 1; e <= 16; ++e)
            for (int i = 1; i <= 16; ++i) {
                // Cell by cell, tons times distance for the same importer and exporter pair.
                w.crude_tonmiles(i, e, y) = crude_mat_miles(i, e) * w.crude_matrix(i, e, y);
                w.coal_tonmiles(i, e, 1, y) = coalt_mat_miles(i, e) * w.coal_matrix(i, e, 1, y);
                w.coal_tonmiles(i, e, 2, y) = coalm_mat_miles(i, e) * w.coal_matrix(i, e, 2, y);
            }
        // Sums over importers for a fixed exporter, so crude and coal ton-miles are credited to
        // the exporting region. This replaces what the earlier passes left in codes 2 and 4 after
        // Y; year Y keeps its history value.
        for (int r = 1; r <= 16; ++r) {
            float crude = 0.0f, coal = 0.0f;
            for (int i = 1; i <= 16; ++i) crude += w.crude_tonmiles(i, r, y);
            for (int t = 1; t <= 2; ++t)
                for (int i = 1; i <= 16; ++i) coal += w.coal_tonmiles(i, r, t, y);
            tonmiles(2, r, y) = crude;
            tonmiles(4, r, y) = coal;
        }
    }
}

// ---------------------------------------------------------------------------
// Efficiency, fuel use and bunkering.

void fuel_use(Work& w) {
    // Turns ton-miles into fuel use, so it must follow tonmile_projection. It also sets fuel
    // shares from the tables, which fuel_shares later replaces for regions 2 to 16 after Y.
    const int y0 = sysvar.lhyr_intlmarine, last = sysvar.lmyr;
    for (int r = 1; r <= 16; ++r) {
        for (int c = 1; c <= 6; ++c)
            for (int y = y0 + 1; y <= last; ++y) {
                // Row 1 of ptm_eff belongs to the first year after Y. The values are the same for
                // each region, because the price growth in row 7 does not vary by region.
                const int k = y - y0;
                const float g = w.growem(7, r, y);
                if (g < 0.0f) {
                    eff_m(y, c) = ptm_eff(k, c);
                } else {
                    // A steep price rise must not turn energy use negative.
                    float f = 1.0f - felas * g;
                    // With an elasticity of 0.5 and price growth of 0.04 the factor is 0.98. It
                    // would pass below 0 once growth exceeded 2. A falling price takes the branch
                    // above and leaves the table value unadjusted.
                    if (f < 0.0f) f = 0.0f;
                    eff_m(y, c) = ptm_eff(k, c) * f;
                }
            }
        for (int y = 1995; y <= last; ++y) {
            // The share tables count their years from 1995 as row 1.
            const int k = y - 1994;
            share_m(4, r, y) = fuelshare_rs(k, r);
            share_m(8, r, y) = fuelshare_lng(k, r);
            // Fuel 2 takes what fuels 4 and 8 leave: shares of 0.6 and 0.1 give it 0.3. If those
            // two exceed 1 together, it is held at 0.
            const float ds = 1.0f - share_m(4, r, y) - share_m(8, r, y);
            share_m(2, r, y) = ds > 0.0f ? ds : 0.0f;
            float m = 0.0f, tm = 0.0f;
            for (int c = 1; c <= 6; ++c) {
                // The division by 1000 is undone in the average efficiency below, so eff_m(y, 7)
                // is in the same units as the per-cargo values, weighted by ton-miles.
                mcons(c, r, y) = eff_m(y, c) * tonmiles(c, r, y) / 1000.0f;
                m += mcons(c, r, y);
                tm += tonmiles(c, r, y);
            }
            mcons(7, r, y) = m;
            tonmiles(7, r, y) = tm;
            // A region without ton-miles has no average.
            eff_m(y, 7) = tm == 0.0f ? 0.0f : 1000.0f * mcons(7, r, y) / tonmiles(7, r, y);
        }
    }

    for (int y = 2010; y <= last; ++y) {
        float tot = 0.0f;
        // Region 1 bunkers what its own cargoes burn. Regions 2 to 16 are pooled and shared out by
        // share_b, so a pool of 500 with a share of 0.1 gives 50 whatever that region's own
        // ton-miles are. The pool is fully handed out only if those shares sum to 1.
        for (int r = 2; r <= 16; ++r)
            for (int c = 1; c <= 6; ++c) tot += mcons(c, r, y);
        w.temp_mconstot(y) = tot;
        float own = 0.0f;
        for (int c = 1; c <= 6; ++c) own += mcons(c, 1, y);
        mconst(1, y) = own;
        for (int r = 2; r <= 16; ++r) mconst(r, y) = share_b(y, r) * w.temp_mconstot(y);
        if (abnorm_on())
            for (int r = 1; r <= 16; ++r)
                abnorm_line(ListLine() << "bunkering_check" << r << y << w.temp_mconstot(y) << share_b(y, r)
                                       << mconst(r, y));
    }
}

// ---------------------------------------------------------------------------
// Fuel shares and the hand-off to freight mode 6.

void zero_price_warning(std::string_view name, float p, int r, int y) {
    if (p != 0.0f) return;
    console(ListLine() << "WARNING: Value of " << name << " equals 0 in " << sys::rlaba.str(r) << " in " << y
                       << ". International marine fuel shares will be wonky.");
}

// Splits each region's bunker fuel over ten fuels, with index 11 as their total. Up to Y the table
// shares apply. After Y, regions 2 to 16 get shares from relative prices, while region 1 reads its
// table shares at a year that moves with the price counter.
void fuel_shares(Work& w) {
    using sys::pdstr;
    using sys::plngtr;
    using sys::prstr;
    const int y0 = sysvar.lhyr_intlmarine, last = sysvar.lmyr;
    std::int32_t yindex_share_m = 0;
    for (int r = 1; r <= 16; ++r) {
        // The counters start afresh for each region and carry over its years, so the years must
        // run forward.
        std::int32_t lng_shift = 0, lng_degrade = 0;
        for (int y = 2010; y <= last; ++y) {
            if (y <= y0) {
                float tot = 0.0f;
                for (int f = 1; f <= 10; ++f) {
                    freightcons(r, y, f, 6) = share_m(f, r, y) * mconst(r, y);
                    tot += freightcons(r, y, f, 6);
                }
                freightcons(r, y, 11, 6) = tot;
            } else {
                zero_price_warning("pdstr", pdstr(r, y), r, y);
                zero_price_warning("prstr", prstr(r, y), r, y);
                zero_price_warning("plngtr", plngtr(r, y), r, y);
                // Every ratio of the shares divides by the LNG price of each of the three
                // years: without one the shares stay as they were.
                const bool no_lng_price = plngtr(r, y - 2) == 0.0f || plngtr(r, y - 1) == 0.0f || plngtr(r, y) == 0.0f;

                float e_ds = 0.0f, e_rs = 0.0f, u_total = 1.0f;
                if (!no_lng_price) {
                    // Averaging three yearly ratios, rather than dividing average prices, damps
                    // the response to a single year's price. The loop thus reads prices from two
                    // years before.
                    w.pdsng_avg(r, y) = (pdstr(r, y - 2) / plngtr(r, y - 2) + pdstr(r, y - 1) / plngtr(r, y - 1) +
                                         pdstr(r, y) / plngtr(r, y)) / 3.0f;
                    w.prsng_avg(r, y) = (prstr(r, y - 2) / plngtr(r, y - 2) + prstr(r, y - 1) / plngtr(r, y - 1) +
                                         prstr(r, y) / plngtr(r, y)) / 3.0f;
                    // The trend term is 0 in 2020, negative before it and ten times beta_time in
                    // 2030, and it is the same for both fuels.
                    const float trend = beta_time(r) * static_cast<float>(y - 2020);
                    const float u_ds = alpha_fuelshare_ds(r) + beta_fuelshare_ds(r) * w.pdsng_avg(r, y) + trend;
                    const float u_rs = alpha_fuelshare_rs(r) + beta_fuelshare_rs(r) * w.prsng_avg(r, y) + trend;
                    e_ds = std::exp(u_ds);
                    e_rs = std::exp(u_rs);
                    // LNG is the reference choice with utility 0, hence the 1. With both other
                    // utilities at 0, each fuel gets one third.
                    u_total = 1.0f + e_ds + e_rs;
                    // A float exponential overflows above about 88.7. Utilities of 100 and 90
                    // would give infinity over infinity, while after subtracting 100 the terms are
                    // 1 and about 0.000045, and the shares come out finite.
                    if (std::isinf(u_total)) {
                        // The same shares with the largest utility taken out of every term.
                        const float top = fmax_nan(0.0f, u_ds, u_rs);
                        e_ds = std::exp(u_ds - top);
                        e_rs = std::exp(u_rs - top);
                        u_total = std::exp(-top) + e_ds + e_rs;
                    }
                }

                // The counter needs only its own two divisors: this year's LNG price and
                // the larger of the two years before.
                const float lng_before = fmax_nan(plngtr(r, y - 2), plngtr(r, y - 1));
                if (plngtr(r, y) != 0.0f && lng_before != 0.0f) {
                    const float now = (0.6f * pdstr(r, y) + 0.4f * prstr(r, y)) / plngtr(r, y);
                    // Pairs the lower oil prices with the higher LNG price of the two years
                    // before, which sets a low bar. Prices of 12 and 7 with LNG at 8 give 1.25
                    // now; earlier lows of 10 and 5 with LNG at 10 give a limit of 0.8, so the
                    // counter advances.
                    const float limit = (0.6f * fmin_nan(pdstr(r, y - 2), pdstr(r, y - 1)) +
                                         0.4f * fmin_nan(prstr(r, y - 2), prstr(r, y - 1))) /
                                        lng_before;
                    if (now > limit || y <= 2019) {
                        ++lng_shift;
                    } else if (lng_degrade <= 2) {
                        ++lng_degrade;
                        ++lng_shift;
                    } else {
                        lng_degrade = 0;
                        --lng_shift;
                    }
                }
                // The shift rises by at most 1 a year, so the index stays between Y + 1 and the
                // current year and never reads ahead. Three advances from Y give Y + 3.
                yindex_share_m = y0 + lng_shift > y0 + 1 ? y0 + lng_shift : y0 + 1;

                freightcons(r, y, 11, 6) = 0.0f;
                if (r >= 2) {
                    // The order of the fuels matters: 2 and 4 must be set before 8 takes the
                    // remainder, and the three must be final before fuel 10 triggers the scaling
                    // and the consumption of the ten fuels.
                    for (int f = 1; f <= 10; ++f) {
                        if (abnorm_on())
                            abnorm_line(ListLine() << "intl_fuellogit_on" << ", " << y << ", " << r << ", " << f);
                        if (f == 2) share_m(2, r, y) = no_lng_price ? share_m(2, r, y - 1) : e_ds / u_total;
                        if (f == 4) share_m(4, r, y) = no_lng_price ? share_m(4, r, y - 1) : e_rs / u_total;
                        if (f == 8) {
                            if (no_lng_price) {
                                // Carrying the three shares forward together keeps their sum as it
                                // was in the year before.
                                share_m(8, r, y) = share_m(8, r, y - 1);
                            } else {
                                const float lng = 1.0f - share_m(2, r, y) - share_m(4, r, y);
                                share_m(8, r, y) = lng > 0.0f ? lng : 0.0f;
                            }
                        }
                        if (f == 10) {
                            float lsum = 0.0f;
                            for (int x = 1; x <= 10; ++x) lsum += share_m(x, r, y);
                            for (int x = 1; x <= 10; ++x) {
                                // Rescales only when the sum is off by more than 0.001, for
                                // example after fuel 8 was held at 0. A sum of 0 cannot be scaled
                                // and is left alone.
                                if (lsum != 0.0f && std::fabs(lsum - 1.0f) > 0.001f) share_m(x, r, y) = share_m(x, r, y) / lsum;
                                freightcons(r, y, x, 6) = share_m(x, r, y) * mconst(r, y);
                                freightcons(r, y, 11, 6) += freightcons(r, y, x, 6);
                            }
                        }
                    }
                } else {
                    for (int f = 1; f <= 10; ++f) {
                        // Region 1 does not use the computed price shares. Its table shares are
                        // read at the shifted year, so LNG setbacks delay its path instead of
                        // changing it.
                        freightcons(1, y, f, 6) = share_m(f, 1, yindex_share_m) * mconst(1, y);
                        freightcons(1, y, 11, 6) += freightcons(1, y, f, 6);
                    }
                }
            }
            if (abnorm_on())
                abnorm_line(ListLine() << "freightcons" << "," << r << "," << y << "," << freightcons(r, y, 11, 6) << ","
                                       << pdstr(r, y) << "," << share_m(2, r, y) << "," << prstr(r, y) << ","
                                       << share_m(4, r, y) << "," << plngtr(r, y) << "," << share_m(8, r, y) << ","
                                       << yindex_share_m);
        }
    }
    console(ListLine() << "Completed INTLMARINEMDL");
}

}  // namespace

// Entry point; lhyr_intlmarine and lmyr must be set and the history tables loaded before the call.
void intlmarinemdl() {
    const int y0 = sysvar.lhyr_intlmarine;
    const int last = sysvar.lmyr;
    std::unique_ptr<Work> work;
    try {
        // The work tables are allocated before any shared array is cleared, so a failed allocation
        // leaves the previous results in place.
        work = std::make_unique<Work>(y0, last);
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("Memory allocation failed");
    }
    Work& w = *work;

    // fuel_use and fuel_shares assign only fuels 2, 4 and 8, so the zeros set here are what keep
    // the other fuels out of the sums.
    for (const auto* a : {&tonmiles, &mcons, &share_m}) a->zero();
    for (const auto* a : {&crude_prod, &crude_exp, &crude_imp, &qppas_tons}) a->zero();

    console(ListLine() << "Entered INTLMARINEMDL, declared variables");
    drivers();

    for (int r = 1; r <= 16; ++r) {
        // Consumption for the crude balance comes from totliqkbpd, not from qppas, which drivers
        // builds for growth factors only.
        for (int y = 2001; y <= 2050; ++y) qppas_tons(r, y) = 365.0f * sys::totliqkbpd(r, y) * 1000.0f / 5.72f;
        for (int c = 1; c <= 6; ++c)
            for (int y = 1995; y <= y0; ++y) tonmiles(c, r, y) = htonmiles(y, r, c);
        crude_region(r, w);
    }
    // From here on the steps need the sixteen regions complete, and each one reads what the step
    // before it left in the work tables or the shared arrays.
    crude_world(w);
    coal_trade(w);
    tonmile_projection(w);
    fuel_use(w);
    fuel_shares(w);
}

}  // namespace quor::trn
