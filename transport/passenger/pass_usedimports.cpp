// Used vehicle imports by age: history from the workbook; from the last history
// year a regression on income per person shifted to meet the history, with 2022
// bridged by the midpoint of 2019 and 2021; then the imports still in the stock.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "system/blocks.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/passenger/passmdl_sections.h"
#include "transport/passenger/passtables.h"

namespace quor::trn {

using namespace std::literals;

namespace {

// The regression total of year y.
float regression(int r, int y) {
    return std::exp(intercept_imp(r) + beta_imp(r) * std::log(1000.0f * sys::disinc_ppp(r, y) / sys::pop(r, y))) /
           1000.0f;
}

// The year's total over the ages.
float total(int r, int y) {
    float s = 0.0f;
    for (int i = 1; i <= 25; ++i) s += ldv_usedimports(r, y, i, 1);
    return s;
}

}  // namespace

void pass_usedimports(int r) {
    const int lhyr_pass = sysvar.lhyr_pass, lmyr = sysvar.lmyr;

    ldv_usedimports.window({Dim(r, r), Dim(1980, 2050), Dim(25), Dim(3)}).fill(0.0f);
    float shift = 0.0f;

    for (int y = 1980; y <= lmyr; ++y) {
        const auto y16 = static_cast<std::int16_t>(y);
        if (y < lhyr_pass) {
            for (int i = 1; i <= 25; ++i) {
                ldv_usedimports(r, y, i, 1) = husedimports(r, y) * usedimports_agedist(r, i);
                abnorm_record("Used_imp_check"sv, y16, r, i, ldv_usedimports(r, y, i, 1), usedimports_agedist(r, i),
                            husedimports(r, y));
            }
        } else if (y == lhyr_pass) {
            const float m = regression(r, y);
            shift = husedimports(r, y) - m;
            for (int i = 1; i <= 25; ++i) {
                ldv_usedimports(r, y, i, 1) = usedimports_agedist(r, i) * (m + shift);
                abnorm_record("Used_imp_check"sv, y16, r, i, ldv_usedimports(r, y, i, 1), usedimports_agedist(r, i),
                            husedimports(r, y), intercept_imp(r), beta_imp(r), shift);
            }
        } else if (y == 2022) {
            const float s2021 = total(r, 2021), s2019 = total(r, 2019);
            for (int i = 1; i <= 25; ++i) {
                ldv_usedimports(r, 2022, i, 1) = usedimports_agedist(r, i) * (s2021 + 0.5f * (s2019 - s2021));
                abnorm_record("Used_imp_check"sv, y16, r, i, ldv_usedimports(r, y, i, 1), usedimports_agedist(r, i),
                            intercept_imp(r), beta_imp(r), shift);
            }
            shift = total(r, 2022) - regression(r, 2022);
        } else {
            const float m = regression(r, y);
            for (int i = 1; i <= 25; ++i) {
                ldv_usedimports(r, y, i, 1) = usedimports_agedist(r, i) * (m + shift);
                abnorm_record("Used_imp_check"sv, y16, r, i, ldv_usedimports(r, y, i, 1), usedimports_agedist(r, i),
                            intercept_imp(r), beta_imp(r), shift);
            }
        }
        abnorm_record("Used_imp_tot_check"sv, y16, r, 26, total(r, y));
    }

    // Imports of age 1 never enter the survivors: age 2 takes the survivors of
    // age 1 of the year before, which stay 0.
    ldv_usedimports_surv.window({Dim(r, r), Dim(1980, 2050), Dim(25), Dim(1, 1)}).fill(0.0f);
    for (int y = 1980; y <= lmyr; ++y) {
        const auto y16 = static_cast<std::int16_t>(y);
        for (int i = 2; i <= 25; ++i) {
            for (int c = 1; c <= 2; ++c) {
                if (y == 1980) {
                    ldv_usedimports_surv(r, 1980, i, c) = ldv_usedimports(r, 1980, i, c) + ldv_usedimports_surv(r, 1980, i, c);
                } else {
                    ldv_usedimports_surv(r, y, i, c) =
                        survann(r, i - 1, y, 1) * ldv_usedimports_surv(r, y - 1, i - 1, c) + ldv_usedimports(r, y, i, c);
                    if (i == 25) ldv_usedimports_surv(r, y, 25, c) += ldv_usedimports_surv(r, y - 1, 25, c) * surv_ann25(r);
                }
            }
            abnorm_record("cumul_survimports1"sv, y16, r, i, ldv_usedimports_surv(r, y, i, 1));
        }
        float s = 0.0f;
        for (int i = 1; i <= 25; ++i) s += ldv_usedimports_surv(r, y, i, 1);
        abnorm_record("cumul_survimports2"sv, y16, r, 26, s);
    }
}

}  // namespace quor::trn
