// Light-duty ownership: vehicles per person approach a Gompertz curve in income
// per person with partial adjustment; the projected stock is shifted by the gap
// between the history stock and the curve's stock in the last history year.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "system/blocks.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/passenger/passmdl_sections.h"
#include "transport/passenger/passtables.h"

namespace quor::trn {

using namespace std::literals;

namespace {
// GDP per person, for the diagnostic records only.
Array<float, 2> gdp_pc_2015ppp{static_storage<gdp_pc_2015ppp, Dim(16), Dim(1980, 2050)>};

float income(int r, int y) { return sys::disinc_ppp(r, y) / sys::pop(r, y); }
}  // namespace

// Years must run upwards, since each projected year starts from the one before. The first curve
// year reads vstockpercap of lhyr_pass - 1, which this loop does not set, so it must be filled
// beforehand.
void pass_ownership(int r) {
    const int lhyr_pass = sysvar.lhyr_pass, lmyr = sysvar.lmyr;
    for (int y = 1980; y <= lmyr; ++y) {
        const auto y16 = static_cast<std::int16_t>(y);
        if (y <= 2000) {
            gdp_pc_2015ppp(r, y) = sys::hgdp_ppp(r, y) / sys::hpop(r, y);
            if (abnorm_on())
                abnorm_record("gdp_pop_inc"sv, y16, r, sys::hgdp_ppp(r, y), gdp_pc_2015ppp(r, y), sys::hpop(r, y),
                            sys::hdisinc_ppp(r, y), sys::hemployment(r, y));
        } else {
            gdp_pc_2015ppp(r, y) = sys::gdp_ppp(r, y) / sys::pop(r, y);
            if (abnorm_on())
                abnorm_record("gdp_pop_inc"sv, y16, r, sys::gdp_ppp(r, y), gdp_pc_2015ppp(r, y), sys::pop(r, y),
                            sys::disinc_ppp(r, y), sys::employment(r, y), sys::wptpprc(y));
        }

        if (y <= lhyr_pass)
            for (int c = 1; c <= 3; ++c) vstock_b(r, y, c) = hldvstock_vt(r, y, c);

        // The last history year is included because the shift below needs the curve's stock in
        // that year.
        if (y >= lhyr_pass) {
            const float inc = income(r, y);
            // Income that is flat or falling takes theta_2.
            const float theta = inc > income(r, y - 1) ? theta_1 : theta_2;
            // Moves the share theta of the way from last year's level to the curve. With 0.5 last
            // year, a curve value of 0.7 and theta 0.1, the result is 0.45 + 0.07 = 0.52.
            vstockpercap(r, y, 3) = vstockpercap(r, y - 1, 3) * (1.0f - theta) +
                                    st_dmd_2(r) * theta * std::exp(st_dmd_3(r) * std::exp(st_dmd_4(r) * inc));
            vstockpercap(r, y, 1) = hldvstockp(r, y) * vstockpercap(r, y, 3);
            vstockpercap(r, y, 2) = (1.0f - hldvstockp(r, y)) * vstockpercap(r, y, 3);
            for (int c = 1; c <= 3; ++c) vstock(r, y, c) = sys::pop(r, y) * vstockpercap(r, y, c);
        }

        for (int c = 1; c <= 2; ++c) {
            // A fixed amount, not a ratio: history 110 against curve 100 gives 10, so a later
            // curve stock of 120 becomes 130. It is applied only after lhyr_pass, when the loop
            // has already set that year's vstock.
            const float difference = hldvstock_vt(r, lhyr_pass, c) - vstock(r, lhyr_pass, c);
            if (y > lhyr_pass) vstock_b(r, y, c) = difference + vstock(r, y, c);
            // The year test also keeps the y - 1 lookup of gdp_pc_2015ppp inside its range, which
            // starts in 1980.
            if (y > 2000 && abnorm_on())
                abnorm_record("stock_bench_check"sv, y16, r, c, vstock_b(r, y, c), vstock(r, y, c), difference,
                            hldvstock_vt(r, lhyr_pass, c), gdp_pc_2015ppp(r, y) / gdp_pc_2015ppp(r, y - 1),
                            sys::pop(r, y));
        }
        // Replaces the class 3 value copied from history, so the total equals the sum of its two
        // classes in every year and carries both shifts.
        vstock_b(r, y, 3) = vstock_b(r, y, 1) + vstock_b(r, y, 2);
    }
}

}  // namespace quor::trn
