// Travel per vehicle: history from the vehicle tables; projected private
// distance follows vehicles per person with a constant elasticity, commercial
// distance stays at its last history value.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/passenger/passmdl_sections.h"
#include "transport/passenger/passtables.h"

namespace quor::trn {

using namespace std::literals;

namespace {
// A power of vehicles per person that carries no ratio: 0, or infinite. One that
// is not a number is not among them, so it reaches the result check.
bool void_power(float p) { return !std::isnan(p) && !(p > 0.0f && std::isfinite(p)); }
}  // namespace

void pass_vktpervehicle(int r) {
    const int lhyr_pass = sysvar.lhyr_pass, lmyr = sysvar.lmyr;
    for (int y = 1980; y <= lmyr; ++y) {
        for (int vt = 1; vt <= 2; ++vt) {
            if (y <= lhyr_pass) {
                for (int m2 = 1; m2 <= 8; ++m2) {
                    new_aadtpv(r, y, vt, m2) = hmileage(r, y, 1, vt, m2);
                    if (new_aadtpv(r, y, vt, m2) <= 0.0f) new_aadtpv(r, y, vt, m2) = new_aadtpv(r, y, vt, 1);
                    vkt_ldv(r, y, vt, m2) = hstock(r, y, 1, vt, m2) * new_aadtpv(r, y, vt, m2) / 1000.0f;
                }
            } else if (vt == 1) {
                const float now = std::pow(1000.0f * vstockpercap(r, y, 1), vktexp(r));
                const float base = std::pow(1000.0f * vstockpercap(r, lhyr_pass, 1), vktexp(r));
                // Without ownership (in the base year or this one) a power is 0 or,
                // with a negative elasticity, infinite, and the ratio has no
                // meaning: the distance stays at the year before's. A value that
                // is not a number goes on to the result check.
                const bool held = void_power(now) || void_power(base);
                for (int k = 1; k <= 8; ++k) {
                    if (held)
                        new_aadtpv(r, y, 1, k) = new_aadtpv(r, y - 1, 1, k);
                    else
                        new_aadtpv(r, y, 1, k) = new_aadtpv(r, lhyr_pass, 1, k) * now / base + vktcon(r);
                }
            } else {
                for (int k = 1; k <= 8; ++k) new_aadtpv(r, y, 2, k) = new_aadtpv(r, lhyr_pass, 2, k);
            }
        }
        for (int m2 = 1; m2 <= 8; ++m2)
            if (abnorm_on())
                abnorm_record("check_vktperHHveh"sv, static_cast<std::int16_t>(y), r, static_cast<std::int16_t>(m2),
                            new_aadtpv(r, y, 1, m2), vktexp(r), vstockpercap(r, y, 1));
    }
}

}  // namespace quor::trn
