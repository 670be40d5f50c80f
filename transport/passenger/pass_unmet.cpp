// Light-duty travel the stock cannot deliver: recorded as unmet, partly moved
// to buses and rail, then the COVID multipliers of 2020 on.
#include "system/numeric.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/passenger/passmdl_steps.h"
#include "transport/passenger/passtables.h"

namespace quor::trn {

namespace {

Array<float, 2> unmet_to_bus{static_storage<unmet_to_bus, Dim(16), Dim(1980, 2050)>};  // passenger-km moved to buses

}  // namespace

void pass_unmet(int r, int y) {
    float d = 0.0f;
    for (int m = 1; m <= 8; ++m) d = d + vkt_ldv(r, y, 1, m);

    if (y >= sysvar.lhyr_pass) {
        unmet(r, y, 3) = vkt(1, r, y) - d;
        if (vkt(1, r, y) > 0.0f) unmetpct(r, y, 3) = unmet(r, y, 3) / vkt(1, r, y);
        pkt_byserv(1, r, y) = d * lf_pass(r, y, 1);
    }

    if (unmet(r, y, 3) > 0.0f && y > sysvar.lhyr_pass) {
        const float u = unmet(r, y, 3), l1 = lf_pass(r, y, 1);
        const float b = pkt_byserv(3, r, y), rail = pkt_byserv(4, r, y);
        // A mode without passenger-km in the year takes nothing: its share and
        // load factor ratio have no meaning.
        unmet_to_bus(r, y) = 0.0f;
        if (b > 0.0f) {
            unmet_to_bus(r, y) = fmin_nan(u * (b / (b + rail)) * l1, allocate_unmet(r, y) * b);
            const float n = (unmet_to_bus(r, y) / b + 1.0f) * lf_pass(r, y, 3);
            const float ceiling = 1.1f * lf_pass(r, sysvar.lhyr_pass, 3);
            if (n <= ceiling) {
                lf_pass(r, y, 3) = n;
            } else {
                // Buses full: the shifted travel rides at the ceiling load factor,
                // so bus passenger-km grow by exactly what was shifted.
                lf_pass(r, y, 3) = ceiling;
                vkt(3, r, y) = (b + unmet_to_bus(r, y)) / ceiling;
            }
            pkt_byserv(3, r, y) = lf_pass(r, y, 3) * vkt(3, r, y);
        }
        if (rail > 0.0f) {
            const float b2 = pkt_byserv(3, r, y);
            const float to_rail =
                fmax_nan(0.0f, fmin_nan(u * (rail / (b2 + rail)) * l1, allocate_unmet(r, y) * rail) - unmet_to_bus(r, y));
            pkt_byserv(4, r, y) = rail + to_rail;
        }
    }

    if (y >= 2020) {
        vkt(1, r, y) = covid_ldv(r, y) * vkt(1, r, y);
        for (int m = 1; m <= 8; ++m)
            for (int c = 1; c <= 3; ++c) vkt_ldv(r, y, c, m) = vkt_ldv(r, y, c, m) * covid_ldv(r, y);
        if (y >= sysvar.lhyr_bus + 1) pkt_byserv(3, r, y) = fmin_nan(1.0f, 1.08f * covid_transit(r, y)) * pkt_byserv(3, r, y);
        if (lf_pass(r, y, 3) > 0.0f) vkt(3, r, y) = pkt_byserv(3, r, y) / lf_pass(r, y, 3);
        pkt_byserv(4, r, y) = covid_transit(r, y) * pkt_byserv(4, r, y);
    }
}

}  // namespace quor::trn
