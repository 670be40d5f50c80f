// The yearly air report step: trace lines, the energy check, the efficiency
// series, the air slots of the all-mode tables and the two air system blocks.
#include <cmath>

#include "system/blocks.h"
#include "transport/air/airmodel.h"
#include "transport/common/freightvars.h"
#include "transport/common/passvars.h"
#include "transport/common/winputs.h"

namespace quor::trn::air {

// Fills the air slots of the all-mode tables for the current year: passenger mode 5, freight mode
// 7. They are indexed by calendar year, so n = 11 goes to 2000.
void hand_off() {
    const int n = tranairint2.n;
    const int y = n + 1989;
    for (int r = 1; r <= 16; ++r) {
        pmode_tonmiles(r, y, 5) = 0.0f;
        fmode_tonmiles(r, y, 7) = 0.0f;
        for (int f = 1; f <= 11; ++f) passcons(r, y, f, 5) = 0.0f;
        // Stops at fuel 10 because the total in slot 11 is overwritten for every region below.
        for (int f = 1; f <= 10; ++f) freightcons(r, y, f, 7) = 0.0f;
    }
    for (int r = 1; r <= 16; ++r) {
        float p = 0.0f, fr = 0.0f, qp = 0.0f, qf = 0.0f;
        for (int d = 1; d <= 2; ++d) {
            p += rpmt(r, d, n);
            fr += ftm(r, n, d);
            qp += qjetr_di(r, d, 1, n);
            qf += qjetr_di(r, d, 2, n);
        }
        pmode_tonmiles(r, y, 5) = p;
        fmode_tonmiles(r, y, 7) = fr;
        passcons(r, y, 3, 5) = qp;
        freightcons(r, y, 3, 7) = qf;
        freightcons(r, y, 11, 7) = qf;  // the total of the mode: jet fuel is its only fuel
    }
    for (int i = 1; i <= 16; ++i) {
        passcons(i, y, 11, 5) = passcons(i, y, 3, 5);
        const float q = passcons(i, y, 11, 5);
        // NaN compares false with any limit, so it needs its own test. Exactly 99999 prints
        // nothing, 100001 does, and a negative total passes silently.
        if (std::isnan(q) || q > 99999.0f)
            air_line(ListLine() << "check air" << std::int32_t{i} << std::int32_t{n} << passcons(i, y, 3, 5)
                                << (stkpa(9, n, 1) + stkpa(9, n, 2) + stkpa(9, n, 3)));
    }
}

// Copies the year into the system blocks. Miles are divided by 1000, so 2500 seat-miles become
// 2.5, but jet fuel goes over unscaled.
void air_blocks() {
    const int n = tranairint2.n;
    const int y = n + 1989;
    for (int k = 1; k <= 4; ++k) {
        sys::airefficiencynew(k, y) = traireffn(k, n);
        sys::airefficiencystock(k, y) = traireffs(k, n);
    }
    for (int r = 1; r <= 16; ++r) {
        sys::airpassengerrevenuemilesdomestic(r, y) = rpmt(r, 1, n) / 1000.0f;
        sys::airpassengerrevenuemilesinternational(r, y) = rpmt(r, 2, n) / 1000.0f;
        sys::airpassengerseatmilesdemanded(r, y) = smdemd(r, n) / 1000.0f;
        float f = 0.0f;
        for (int d = 1; d <= 2; ++d) f += ftm(r, n, d);
        sys::airfreightrevenuemiles(r, y) = f / 1000.0f;
        sys::airqjftrcommercial(r, y) = qjetr_nus(r, n);
    }
}

void tareport() {
    const int n = tranairint2.n;
    // Trace numbers per region: 265, 269, up to 325 for region 16.
    for (int r = 1; r <= 16; ++r) air_line(ListLine() << std::int32_t{265 + 4 * (r - 1)});
    if (n == 61) {
        air_line(ListLine() << "Energy check");
        for (int r = 1; r <= 16; ++r) {
            ListLine l;
            l << regcode(r);
            // Indices 21 to 61 are 2010 to 2050, giving 41 values per region.
            for (int i = 21; i <= 61; ++i) l << qjetr_nus(r, i);
            air_line(l);
        }
    }
    for (int t = 1; t <= 3; ++t) {
        traireffn(t, n) = asmpg_new_typ(t, n);
        traireffs(t, n) = asmpg_stk_typ(t, n);
    }
    // Slots 1 to 3 hold the aircraft types; slot 4 takes asmpgt, row 1 for new aircraft and row 2
    // for the stock.
    traireffn(4, n) = asmpgt(1, n);
    traireffs(4, n) = asmpgt(2, n);
    hand_off();
    // The system blocks start in 2001, so an earlier year would write into other cells.
    if (n + 1989 <= 2000) return;
    air_blocks();
    // Kept last because a NaN or infinite record ends the run with code 103.
    if (tranairint2.yrs == 2050) air_records();
}

}  // namespace quor::trn::air
