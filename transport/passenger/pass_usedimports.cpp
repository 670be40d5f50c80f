// Used vehicle imports by age: history from the workbook; from the last history
// year a regression on income per person shifted to meet the history, with 2022
// bridged by the midpoint of 2019 and 2021; then the imports still in the stock.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "system/blocks.h"
#include "transport/common/lines.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/passenger/passmdl_sections.h"
#include "transport/passenger/passtables.h"

namespace quor::trn {

using namespace std::literals;

namespace {

// The regression total of year y.
float regression(int r, int y) {
    // Income per person acts with the constant elasticity beta_imp: doubling it multiplies the
    // result by 2 to the power beta_imp. The logarithm needs income and population above zero.
    return std::exp(intercept_imp(r) + beta_imp(r) * std::log(1000.0f * sys::disinc_ppp(r, y) / sys::pop(r, y))) /
           1000.0f;
}

// The year's total over the ages.
float total(int r, int y) {
    // Covers class 1 only, the one class this file fills with imports.
    const auto imp = line<2>(ldv_usedimports, r, y, 1, 1);
    float s = 0.0f;
    for (int i = 1; i <= 25; ++i) s += imp(i);
    return s;
}

}  // namespace

// Needs survann of the region from pass_survival, and must finish before pass_stockage, which
// reads both tables filled here.
void pass_usedimports(int r) {
    const int lhyr_pass = sysvar.lhyr_pass, lmyr = sysvar.lmyr;

    // Clears this region alone, so the results of other regions stay. Classes 2 and 3 get no
    // imports afterwards and remain 0.
    ldv_usedimports.window({Dim(r, r), Dim(1980, 2050), Dim(25), Dim(3)}).fill(0.0f);
    float shift = 0.0f;

    // One age distribution serves all years. The ages add up to the year's total only if these
    // shares sum to 1.
    const auto dist = line<1>(usedimports_agedist, r, 1);
    for (int y = 1980; y <= lmyr; ++y) {
        const auto y16 = static_cast<std::int16_t>(y);
        const auto imp = line<2>(ldv_usedimports, r, y, 1, 1);
        const bool rec = abnorm_on();
        if (y < lhyr_pass) {
            const float h = husedimports(r, y);
            for (int i = 1; i <= 25; ++i) {
                imp(i) = h * dist(i);
                if (rec) abnorm_record("Used_imp_check"sv, y16, r, i, imp(i), dist(i), h);
            }
        } else if (y == lhyr_pass) {
            const float m = regression(r, y);
            // The gap is carried as an amount, not a ratio: with a history of 12 and a regression
            // of 10 the shift is 2, so a later regression of 10.5 gives 12.5.
            shift = husedimports(r, y) - m;
            for (int i = 1; i <= 25; ++i) {
                imp(i) = dist(i) * (m + shift);
                if (rec)
                    abnorm_record("Used_imp_check"sv, y16, r, i, imp(i), dist(i), husedimports(r, y), intercept_imp(r),
                                  beta_imp(r), shift);
            }
        } else if (y == 2022) {
            // Reached only when lhyr_pass is before 2022. Both totals are already there because
            // years run upwards; 20 in 2019 and 10 in 2021 give 15.
            const float s2021 = total(r, 2021), s2019 = total(r, 2019);
            for (int i = 1; i <= 25; ++i) {
                imp(i) = dist(i) * (s2021 + 0.5f * (s2019 - s2021));
                if (rec) abnorm_record("Used_imp_check"sv, y16, r, i, imp(i), dist(i), intercept_imp(r), beta_imp(r), shift);
            }
            // Later years continue from the bridged level, not from the last history year. This
            // must follow the age loop, because total reads the ages just written.
            shift = total(r, 2022) - regression(r, 2022);
        } else {
            const float m = regression(r, y);
            for (int i = 1; i <= 25; ++i) {
                imp(i) = dist(i) * (m + shift);
                if (rec) abnorm_record("Used_imp_check"sv, y16, r, i, imp(i), dist(i), intercept_imp(r), beta_imp(r), shift);
            }
        }
        if (rec) abnorm_record("Used_imp_tot_check"sv, y16, r, 26, total(r, y));
    }

    // Imports of age 1 never enter the survivors: age 2 takes the survivors of
    // age 1 of the year before, which stay 0.
    ldv_usedimports_surv.window({Dim(r, r), Dim(1980, 2050), Dim(25), Dim(1, 1)}).fill(0.0f);
    const float surv25 = surv_ann25(r);
    // Builds the running stock of imports year by year. pass_stockage reads it only at lhyr_pass;
    // for later years it adds the yearly imports itself.
    for (int y = 1980; y <= lmyr; ++y) {
        const auto y16 = static_cast<std::int16_t>(y);
        const bool rec = abnorm_on();
        const auto sv = line<1>(survann, r, 1, y, 1);
        ArrayView<float, 1> now[3], before[3], imp[3];
        for (int c = 1; c <= 2; ++c) {
            now[c] = line<2>(ldv_usedimports_surv, r, y, 1, c);
            imp[c] = line<2>(ldv_usedimports, r, y, 1, c);
            // There is no year before 1980, so the view stays unset then and the 1980 branch below
            // must not touch it.
            if (y > 1980) before[c] = line<2>(ldv_usedimports_surv, r, y - 1, 1, c);
        }
        for (int i = 2; i <= 25; ++i) {
            for (int c = 1; c <= 2; ++c) {
                if (y == 1980) {
                    now[c](i) = imp[c](i) + now[c](i);
                } else {
                    // With 10 survivors of age 4 a year ago, a survival of 0.9 and 2 new imports,
                    // age 5 holds 11.
                    now[c](i) = sv(i - 1) * before[c](i - 1) + imp[c](i);
                    // Age 25 is an open group: besides those arriving from age 24 it keeps the
                    // survivors of its own members.
                    if (i == 25) now[c](25) += before[c](25) * surv25;
                }
            }
            if (rec) abnorm_record("cumul_survimports1"sv, y16, r, i, now[1](i));
        }
        if (rec) {
            float s = 0.0f;
            for (int i = 1; i <= 25; ++i) s += now[1](i);
            abnorm_record("cumul_survimports2"sv, y16, r, 26, s);
        }
    }
}

}  // namespace quor::trn
