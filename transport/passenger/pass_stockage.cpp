// LDV stock by age and sales: the last history year's stock is built from the
// sales history, the survival curves and the surviving used imports, scaled to
// the class stock; later years age it and sell what the target lacks, never
// less than a quarter of the year before.
#include <cstdint>
#include <string_view>

#include "system/numeric.h"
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
float stock_sum(int y, int vt) {
    float s = 0.0f;
    for (int i = 1; i <= 25; ++i) s += stock(i, y, vt);
    return s;
}
}  // namespace

void pass_stockage(int r) {
    const int lhyr_pass = sysvar.lhyr_pass, lmyr = sysvar.lmyr;

    for (int c = 1; c <= 3; ++c)
        for (int y = 1980; y <= 2050; ++y) vsales_b(r, y, c) = hldvsales_vt(r, y, c);
    survstock.zero();
    stock.zero();

    for (int vt = 1; vt <= 2; ++vt)
        for (int y = lhyr_pass; y <= lmyr; ++y) {
            const auto y16 = static_cast<std::int16_t>(y);
            if (y == lhyr_pass) {
                for (int i = 1; i <= 25; ++i) {
                    if (i == 1) {
                        stock(1, y, vt) = vsales_b(r, y, vt);
                    } else {
                        stock(i, y, vt) = survcumul(r, i - 1, y, vt) * vsales_b(r, y - i + 1, vt) +
                                          ldv_usedimports_surv(r, y, i, vt);
                        abnorm_record("stock_lhyrpass_init"sv, y16, r, vt, i, stock(i, y, vt), vsales_b(r, y - i + 1, vt),
                                    ldv_usedimports_surv(r, y, i, vt));
                    }
                    if (i == 25) {
                        // Cohorts sold before the oldest single age survive in the 25-and-older group.
                        for (int y2 = 1980; y2 <= lhyr_pass - 25; ++y2) {
                            stock(25, y, vt) += ipow(surv_ann25(r), lhyr_pass - 24 - y2) * vsales_b(r, y2, vt) *
                                                survcumul(r, 25, y, vt);
                            abnorm_record("25+stock_debug1"sv, y16, r, vt, i, stock(25, y, vt),
                                        ldv_usedimports(r, y2, 25, vt), vsales_b(r, y2, vt));
                        }
                    }
                    abnorm_record("stock_lhyrpass"sv, y16, r, vt, i, stock(i, y, vt), ldv_usedimports(r, y, i, vt),
                                vsales_b(r, y - i + 1, vt), survcumul(r, i > 1 ? i - 1 : 1, y, vt));
                }
                const float sum = stock_sum(y, vt);
                const float bench_stock = vstock_b(r, y, vt) / sum;
                abnorm_record("hist_stock_bench_check"sv, y16, r, vt, sum, vstock_b(r, y, vt), bench_stock);
                // An empty stock by age has nothing to scale: it stays as built.
                if (bench_stock > 0.0f && sum != 0.0f)
                    for (int i = 1; i <= 25; ++i) stock(i, y, vt) *= bench_stock;
            } else {
                for (int i = 2; i <= 25; ++i) {
                    stock(i, y, vt) = survann(r, i - 1, y, vt) * stock(i - 1, y - 1, vt) + ldv_usedimports(r, y, i, vt);
                    if (i == 25) stock(25, y, vt) += surv_ann25(r) * stock(25, y - 1, vt);
                    abnorm_record("salesproj_stockproj"sv, y16, r, vt, i, stock(i, y, vt), stock(i - 1, y - 1, vt),
                                survann(r, i - 1, y, vt), ldv_usedimports(r, y, i, vt));
                }
                float s = 0.0f;
                for (int i = 2; i <= 25; ++i) s += stock(i, y, vt);
                survstock(r, y, vt) = s;
                vsales_b(r, y, vt) = fmax_nan(vstock_b(r, y, vt) - survstock(r, y, vt), 0.25f * vsales_b(r, y - 1, vt));
                stock(1, y, vt) = vsales_b(r, y, vt);
            }
            abnorm_record("sales_projection_check"sv, y16, r, vt, vstock_b(r, y, vt), survstock(r, y, vt),
                        vsales_b(r, y, vt), stock_sum(y, vt));
        }

    for (int y = lhyr_pass + 1; y <= lmyr; ++y) vsales_b(r, y, 3) = vsales_b(r, y, 1) + vsales_b(r, y, 2);
}

}  // namespace quor::trn
