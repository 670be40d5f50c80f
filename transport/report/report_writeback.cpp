// The transport results into the system blocks that the restart file carries:
// consumption by fuel (fconblk), by fuel and transport mode (trmodeconblk),
// light-duty quantities by technology (trtechblk) and travel by mode (trmileconblk).
#include "system/blocks.h"
#include "transport/common/freightvars.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/report/report_internal.h"

namespace quor::trn {

void report_writeback() {
    const int lmyr = sysvar.lmyr;

    for (int y = 2010; y <= lmyr; ++y) {
        for (int r = 1; r <= 16; ++r) {
            sys::qmgtr(r, y) = trnqtya(1, r, y);
            sys::qdstr(r, y) = trnqtya(2, r, y);
            sys::qrstr(r, y) = trnqtya(3, r, y);
            sys::qlgtr(r, y) = trnqtya(4, r, y);
            sys::qjftr(r, y) = trnqtya(5, r, y);
            sys::qsptr(r, y) = trnqtya(6, r, y);
            sys::qoptr(r, y) = trnqtya(7, r, y);
            sys::qngtr(r, y) = sys::qngpptr(r, y) + trnqtya(8, r, y);
            sys::qcltr(r, y) = trnqtya(9, r, y);
            sys::qeltr(r, y) = trnqtya(10, r, y);
            sys::qettr(r, y) = trnqtya(11, r, y);
            sys::qobtr(r, y) = trnqtya(12, r, y);
            sys::qhytr(r, y) = trnqtya(13, r, y);
        }
    }

    // The ten fuel members of trmodeconblk in the order of the fuel index.
    const ArrayView<float, 3> mode_member[10] = {sys::qmgtr_mode, sys::qdstr_mode, sys::qjftr_mode, sys::qrstr_mode,
                                                 sys::qlgtr_mode, sys::qcltr_mode, sys::qeltr_mode, sys::qngtr_mode,
                                                 sys::qrntr_mode, sys::qhytr_mode};
    for (int y = 2010; y <= lmyr; ++y) {
        for (int r = 1; r <= 16; ++r) {
            for (int m = 1; m <= 5; ++m)
                for (int f = 1; f <= 10; ++f) mode_member[f - 1](r, y, m) = passcons(r, y, f, m);
            for (int m = 1; m <= 6; ++m)
                for (int f = 1; f <= 10; ++f) mode_member[f - 1](r, y, m + 5) = freightcons(r, y, f, m);
            sys::qngtr_mode(r, y, 12) = sys::qngpptr(r, y);
            sys::qjftr_mode(r, y, 13) = freightcons(r, y, 3, 7);
        }
    }

    for (int y = 2010; y <= lmyr; ++y) {
        for (int r = 1; r <= 16; ++r) {
            for (int t = 1; t <= 8; ++t) {
                sys::ldvquantitynew(r, y, t) = ldvsales_t(r, y, t);
                sys::ldvquantitystock(r, y, t) = ldvstock_t(r, y, t);
                sys::ldvmpgnew(r, y, t) = mpgnew_t(r, y, t);
                sys::ldvmpgstock(r, y, t) = mpgstock_t(r, y, t);
                sys::ldvvmt(r, y, t) = ldvstock_t(r, y, t) * milesperveh(r, y, 1, t) / 1000.0f;
            }
        }
    }

    // Mode 13 carries air-freight ton-miles in billions, like the freight modes 6 to 11.
    for (int r = 1; r <= 16; ++r) {
        for (int y = 2010; y <= lmyr; ++y) {
            for (int m = 1; m <= 5; ++m) sys::trmile_mode(r, y, m) = pmode_tonmiles(r, y, m);
            for (int m = 1; m <= 6; ++m) sys::trmile_mode(r, y, m + 5) = fmode_tonmiles(r, y, m);
            sys::trmile_mode(r, y, 12) = 0.0f;
            sys::trmile_mode(r, y, 13) = fmode_tonmiles(r, y, 7) / 1000.0f;
        }
    }
}

}  // namespace quor::trn
