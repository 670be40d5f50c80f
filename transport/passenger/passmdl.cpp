// The passenger model: one call per run computes, region by region, travel by
// mode, light-duty ownership, stock by age and sales, travel per vehicle, and
// then, year by year, the technology work up to the fuel consumption.
#include "transport/passenger/passmdl.h"

#include "system/io.h"
#include "transport/common/lines.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/passenger/passmdl_sections.h"
#include "transport/passenger/passmdl_steps.h"
#include "transport/passenger/passtables.h"

namespace quor::trn {

void pass_initstate() {
    favail.zero();
    trigamt1.zero();
    trigamt2.zero();
    altsta.zero();
    xstockt.zero();
    xfeff.zero();
    pkt_byserv.zero();
    vkt.zero();
    new_aadtpv.zero();
    vkt_ldv.zero();
    unmet.zero();
    unmetpct.zero();
    sales_bytech.zero();
    xeffavg.zero();
    vsales_b.zero();
    survann.fill(1.0f);
    survcumul.fill(1.0f);
    scurve.fill(1.0f);
    sycurve.fill(1.0f);
}

void passmdl() {
    pass_initstate();
    console(ListLine() << "Entered PASSMDL, declared variables");
    pass_curveshapes();

    const int lmyr = sysvar.lmyr;
    for (int r = 1; r <= 16; ++r) {
        pass_survival(r);
        pass_travel(r);
        pass_ownership(r);
        pass_usedimports(r);
        pass_stockage(r);
        pass_vktpervehicle(r);

        pass_salesinit(r);
        for (int y = 1980; y <= lmyr; ++y) {
            pass_salesshares(r, y);
            for (int vt = 1; vt <= 2; ++vt)
                for (int m2 = 1; m2 <= 8; ++m2) {
                    pass_vintagestock(r, y, vt, m2);
                    pass_stockeff(r, y, vt, m2);
                    pass_stations(r, y, vt, m2);
                }
            pass_avgage(r, y);
            pass_favailcopy(r, y);
            pass_unmet(r, y);
            if (y >= 2010) pass_fuelcons(r, y);
        }
    }

    console(ListLine() << "Completed PASSMDL");
}

}  // namespace quor::trn
