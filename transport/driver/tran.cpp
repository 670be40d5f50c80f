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

namespace {

// The transport consumption series of the forecast block and their history.
struct HistorySeries {
    const ArrayView<float, 2>& to;
    const ArrayView<float, 2>& from;
    const char* name;
};
const HistorySeries history_series[] = {
    {sys::qmgtr, sys::qhmgtr, "qmgtr consumption copied from qhmgtr"},
    {sys::qdstr, sys::qhdstr, "qdstr consumption copied from qhdstr"},
    {sys::qrstr, sys::qhrstr, "qrstr consumption copied from qhrstr"},
    {sys::qlgtr, sys::qhlgtr, "qlgtr consumption copied from qhlgtr"},
    {sys::qjftr, sys::qhjftr, "qjftr consumption copied from qhjftr"},
    {sys::qsptr, sys::qhsptr, "qsptr consumption copied from qhsptr"},
    {sys::qoptr, sys::qhoptr, "qoptr consumption copied from qhoptr"},
    {sys::qngtr, sys::qhngtr, "qngtr consumption copied from qhngtr"},
    {sys::qcltr, sys::qhcltr, "qcltr consumption copied from qhcltr"},
    {sys::qeltr, sys::qheltr, "qeltr consumption copied from qheltr"},
    {sys::qettr, sys::qhettr, "qettr consumption copied from qhettr"},
    {sys::qobtr, sys::qhobtr, "qobtr consumption copied from qhobtr"},
    {sys::qhytr, sys::qhhytr, "qhytr consumption copied from qhhytr"},
};

// The last year of the history copy: the history block ends at 2030.
int last_history_copy_year() { return sysvar.lhyr < sys::plhyr ? sysvar.lhyr : sys::plhyr; }

}  // namespace

void history_copy() {
    const int last = last_history_copy_year();
    for (int r = 1; r <= 16; ++r)
        for (int y = 2005; y <= last; ++y)
            for (const HistorySeries& h : history_series) h.to(r, y) = h.from(r, y);
}

std::int32_t check_history_copy() {
    const int last = last_history_copy_year();
    std::int32_t n = 0;
    for (int r = 1; r <= 16; ++r)
        for (int y = 2005; y <= last; ++y) {
            // The result step writes the years 2010 to lmyr over the copy.
            if (y >= 2010 && y <= sysvar.lmyr) continue;
            for (const HistorySeries& h : history_series)
                if (invalid_value(h.to(r, y), true, h.name, 0, sys::rlaba.str(r), static_cast<std::int16_t>(y))) ++n;
        }
    return n;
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
    // A bad history stops the run before any model or report writes anything.
    if (check_history_copy() > 0) stop_on_invalid_values();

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
