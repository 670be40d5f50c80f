// The model run driver.
#include "transport/driver/tran.h"

#include <string>

#include "system/blocks.h"
#include "system/cntl.h"
#include "system/numeric.h"
#include "transport/air/tranair.h"
#include "transport/common/freightvars.h"
#include "transport/common/gdps.h"
#include "transport/common/runstate.h"
#include "transport/common/truck_switch.h"
#include "transport/inputs/tinput.h"
#include "transport/common/winputs.h"
#include "transport/freight/freightmdl.h"
#include "transport/marine/intlmarinemdl.h"
#include "transport/passenger/passmdl.h"
#include "transport/report/pass_fr_report.h"

namespace quor::trn {

namespace {

// The last year of the price passes: the model's last year, within the forecast block.
int last_price_year() { return sysvar.lmyr < sys::plfyr ? sysvar.lmyr : sys::plfyr; }

// The deflator ratio from 2015 to 2012 dollars of a region.
float deflator(int r) { return sys::macgdpd(r, 2012) / sys::macgdpd(r, 2015); }

// The two forms of a price: the deflator on price and adder, or on the adder alone.
float on_both(float p, float a, float d) { return (p + a) * d; }
float on_adder(float p, float a, float d) { return p + a * d; }

}  // namespace

void price_pass_first() {
    using namespace sys;
    for (int y = 2005; y <= last_price_year(); ++y)
        for (int r = 1; r <= 16; ++r) {
            gdp_p(r, y) = gdp_ppp(r, y) / pop(r, y) * (macgdpd(r, 2015) / macgdpd(r, 2015));
            opr(r, y) = pmgtr(r, y) + amgtr(r, y);
            const float d = deflator(r);
            opr2(1, r, y) = on_both(pmgtr(r, y), amgtr(r, y), d);
            opr2(2, r, y) = on_both(pdstr(r, y), adstr(r, y), d);
            opr2(3, r, y) = on_adder(pjftr(r, y), ajftr(r, y), d);
            opr2(4, r, y) = on_both(prstr(r, y), arstr(r, y), d);
            opr2(5, r, y) = on_adder(plgtr(r, y), algtr(r, y), d);
            opr2(6, r, y) = on_both(pcltr(r, y), acltr(r, y), d);
            opr2(7, r, y) = on_both(peltr(r, y), aeltr(r, y), d);
            opr2(8, r, y) = on_adder(pcngtr(r, y), acngtr(r, y), d);
            opr2(9, r, y) = on_both(pettr(r, y), aettr(r, y), d);
            opr2(10, r, y) = on_both(phytr(r, y), ahytr(r, y), d);
        }
}

void price_pass_second() {
    using namespace sys;
    // The workbook adders are by light-duty technology: 1 gasoline, 2 diesel,
    // 3 natural gas, 4 LPG, 6 battery electric.
    for (int y = 2005; y <= last_price_year(); ++y)
        for (int r = 1; r <= 16; ++r) {
            const float d = deflator(r);
            opr2(1, r, y) = on_both(pmgtr(r, y), amgtr(r, y), d) + fp_adder(1, r);
            opr2(2, r, y) = on_both(pdstr(r, y), adstr(r, y), d) + fp_adder(2, r);
            opr2(5, r, y) = on_adder(plgtr(r, y), algtr(r, y), d) + fp_adder(4, r);
            opr2(7, r, y) = on_both(peltr(r, y), aeltr(r, y), d) + fp_adder(6, r);
            opr2(8, r, y) = on_adder(pcngtr(r, y), acngtr(r, y), d) + fp_adder(3, r);
        }
}

void history_copy() {
    using namespace sys;
    // The history block ends at 2030.
    const int last = sysvar.lhyr < plhyr ? sysvar.lhyr : plhyr;
    for (int r = 1; r <= 16; ++r)
        for (int y = 2005; y <= last; ++y) {
            qmgtr(r, y) = qhmgtr(r, y);
            qdstr(r, y) = qhdstr(r, y);
            qrstr(r, y) = qhrstr(r, y);
            qlgtr(r, y) = qhlgtr(r, y);
            qjftr(r, y) = qhjftr(r, y);
            qsptr(r, y) = qhsptr(r, y);
            qoptr(r, y) = qhoptr(r, y);
            qngtr(r, y) = qhngtr(r, y);
            qcltr(r, y) = qhcltr(r, y);
            qeltr(r, y) = qheltr(r, y);
            qettr(r, y) = qhettr(r, y);
            qobtr(r, y) = qhobtr(r, y);
            qhytr(r, y) = qhhytr(r, y);
        }
}

const TranSteps& model_steps() {
    static const TranSteps steps{&tinput, &tranair, &passmdl, &freightmdl, &newtruckmdl, &intlmarinemdl, &pass_fr_report};
    return steps;
}

void tran() { tran(model_steps()); }

void tran(const TranSteps& steps) {
    fp_adder.zero();
    price_pass_first();
    steps.tinput();
    price_pass_second();
    history_copy();

    // The air model comes first: its report records precede all others, and
    // every model's results must be in place before the report checks them.
    const std::string air_file(keylist("TranAir").trimmed());
    steps.tranair(air_file);
    steps.passmdl();
    steps.freightmdl();
    if (truck_model_on()) steps.newtruckmdl();
    steps.intlmarinemdl();
    steps.pass_fr_report();
}

}  // namespace quor::trn
