// LDV stock by age and sales: the last history year's stock is built from the
// sales history, the survival curves and the surviving used imports, scaled to
// the class stock; later years age it and sell what the target lacks, never
// less than a quarter of the year before.
#include <cstdint>
#include <string_view>

#include "system/numeric.h"
#include "transport/common/lines.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/passenger/passmdl_sections.h"
#include "transport/passenger/passtables.h"

namespace quor::trn {

using namespace std::literals;
using pass::stock;
using pass::survstock;

namespace {
// Adds up the 25 ages of year y and class vt. The stock array has no region index, so the sum
// belongs to whichever region pass_stockage is working on.
float stock_sum(int y, int vt) {
    const auto st = line<0>(stock, 1, y, vt);
    float s = 0.0f;
    for (int i = 1; i <= 25; ++i) s += st(i);
    return s;
}
}  // namespace

// Has to run after pass_survival and pass_usedimports for the same region: it reads the survival
// curves of the first and both import tables of the second.
void pass_stockage(int r) {
    const int lhyr_pass = sysvar.lhyr_pass, lmyr = sysvar.lmyr;

    // Past lhyr_pass these copies are only starting values: up to lmyr the projection overwrites
    // classes 1 and 2, and the last loop overwrites class 3.
    for (int c = 1; c <= 3; ++c)
        for (int y = 1980; y <= 2050; ++y) vsales_b(r, y, c) = hldvsales_vt(r, y, c);
    survstock.zero();
    // The regions share this array, so the stock of the region before must be cleared first.
    stock.zero();

    const bool rec = abnorm_on();
    const float surv25 = surv_ann25(r);
    for (int vt = 1; vt <= 2; ++vt)
        for (int y = lhyr_pass; y <= lmyr; ++y) {
            const auto y16 = static_cast<std::int16_t>(y);
            const auto st = line<0>(stock, 1, y, vt);
            // A view into vsales_b by calendar year: writing sales(y) below changes vsales_b
            // itself, and the next year's sales floor reads it back.
            const auto sales = line<1>(vsales_b, r, y, vt);
            const auto imp = line<2>(ldv_usedimports, r, y, 1, vt);
            if (y == lhyr_pass) {
                for (int i = 1; i <= 25; ++i) {
                    if (i == 1) {
                        st(1) = sales(y);
                    } else {
                        // Age 1 is the year's own sales, so age i was sold in y - i + 1 and has
                        // come through i - 1 years. Age 3 takes sales(y - 2) times the cumulative
                        // survival at 2, plus the imports surviving at age 3.
                        st(i) = survcumul(r, i - 1, y, vt) * sales(y - i + 1) + ldv_usedimports_surv(r, y, i, vt);
                        if (rec)
                            abnorm_record("stock_lhyrpass_init"sv, y16, r, vt, i, st(i), sales(y - i + 1),
                                          ldv_usedimports_surv(r, y, i, vt));
                    }
                    if (i == 25) {
                        // Cohorts sold before the oldest single age survive in the 25-and-older group.
                        for (int y2 = 1980; y2 <= lhyr_pass - 25; ++y2) {
                            // A sales year one step further back takes one more factor of surv25.
                            st(25) += ipow(surv25, lhyr_pass - 24 - y2) * sales(y2) * survcumul(r, 25, y, vt);
                            if (rec)
                                abnorm_record("25+stock_debug1"sv, y16, r, vt, i, st(25), ldv_usedimports(r, y2, 25, vt),
                                              sales(y2));
                        }
                    }
                    if (rec)
                        abnorm_record("stock_lhyrpass"sv, y16, r, vt, i, st(i), imp(i), sales(y - i + 1),
                                      survcumul(r, i > 1 ? i - 1 : 1, y, vt));
                }
                const float sum = stock_sum(y, vt);
                // With 80 vehicles built up and a class stock of 100 the factor is 1.25 for all
                // ages. The sales in vsales_b are not scaled with them.
                const float bench_stock = vstock_b(r, y, vt) / sum;
                if (rec) abnorm_record("hist_stock_bench_check"sv, y16, r, vt, sum, vstock_b(r, y, vt), bench_stock);
                // An empty stock by age has nothing to scale: it stays as built.
                if (bench_stock > 0.0f && sum != 0.0f)
                    for (int i = 1; i <= 25; ++i) st(i) *= bench_stock;
            } else {
                const auto st_p = line<0>(stock, 1, y - 1, vt);
                const auto surv = line<1>(survann, r, 1, y, vt);
                for (int i = 2; i <= 25; ++i) {
                    // With 100 vehicles of age 4 a year ago, a survival of 0.95 and 3 imports, age
                    // 5 holds 98. Years must run upwards, since each projected year is built from
                    // the finished stock of the year before.
                    st(i) = surv(i - 1) * st_p(i - 1) + imp(i);
                    if (i == 25) st(25) += surv25 * st_p(25);
                    if (rec)
                        abnorm_record("salesproj_stockproj"sv, y16, r, vt, i, st(i), st_p(i - 1), surv(i - 1), imp(i));
                }
                float s = 0.0f;
                for (int i = 2; i <= 25; ++i) s += st(i);
                survstock(r, y, vt) = s;
                // With a target of 1000, survivors of 950 and last year's sales of 120, sales are
                // 50, above the floor of 30. With survivors of 990 the gap is only 10, so the
                // floor of 30 holds and the stock ends at 1020, above the target.
                sales(y) = fmax_nan(vstock_b(r, y, vt) - survstock(r, y, vt), 0.25f * sales(y - 1));
                st(1) = sales(y);
            }
            if (rec)
                abnorm_record("sales_projection_check"sv, y16, r, vt, vstock_b(r, y, vt), survstock(r, y, vt),
                              vsales_b(r, y, vt), stock_sum(y, vt));
        }

    // Waits until both classes are projected. Up to lhyr_pass class 3 keeps its history value,
    // which need not equal the sum.
    for (int y = lhyr_pass + 1; y <= lmyr; ++y) vsales_b(r, y, 3) = vsales_b(r, y, 1) + vsales_b(r, y, 2);
}

}  // namespace quor::trn
