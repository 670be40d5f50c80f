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
#include "transport/common/value_domain.h"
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

// ---------------------------------------------------------------------------
// The restart arrays the models read: prices and their adders, the deflator,
// GDP, income, population, employment and the oil price, each over the years
// and regions something reads, with the domain it must lie in.
// ---------------------------------------------------------------------------

namespace {

struct RestartInput {
    const char* name;
    const ArrayView<float, 2>* by_region;  // (region, year), or
    const ArrayView<float, 1>* by_year;    // (year)
    int first, last;                       // the years read; last 0: the last model year
    Rule rule;
    int region = 0;  // one region only, or 0: all sixteen
};

constexpr Rule finite{Domain::finite};
constexpr Rule price{Domain::not_negative};  // an adder may be negative, a price not
constexpr Rule divisor{Domain::positive, "the model divides by it"};
constexpr Rule logged{Domain::positive, "the model takes its logarithm"};

const RestartInput restart_inputs[] = {
    // The prices the end-use prices are built from, and their adders; diesel,
    // electricity and natural gas from 2005 (the bus fuel shares average three
    // years from 2006), the others from 2010; the air model's USA jet fuel from 2001.
    {"pmgtr", &sys::pmgtr, nullptr, 2010, 0, price},
    {"amgtr", &sys::amgtr, nullptr, 2010, 0, finite},
    {"pdstr", &sys::pdstr, nullptr, 2005, 0, price},
    {"adstr", &sys::adstr, nullptr, 2005, 0, finite},
    {"pjftr", &sys::pjftr, nullptr, 2010, 0, price},
    {"pjftr", &sys::pjftr, nullptr, 2001, 2009, price, 1},
    {"ajftr", &sys::ajftr, nullptr, 2010, 0, finite},
    {"prstr", &sys::prstr, nullptr, 2010, 0, price},
    {"arstr", &sys::arstr, nullptr, 2010, 0, finite},
    {"plgtr", &sys::plgtr, nullptr, 2010, 0, price},
    {"algtr", &sys::algtr, nullptr, 2010, 0, finite},
    {"pcltr", &sys::pcltr, nullptr, 2010, 0, price},
    {"acltr", &sys::acltr, nullptr, 2010, 0, finite},
    {"peltr", &sys::peltr, nullptr, 2005, 0, price},
    {"aeltr", &sys::aeltr, nullptr, 2005, 0, finite},
    {"pcngtr", &sys::pcngtr, nullptr, 2005, 0, price},
    {"acngtr", &sys::acngtr, nullptr, 2005, 0, finite},
    {"pettr", &sys::pettr, nullptr, 2010, 0, price},
    {"aettr", &sys::aettr, nullptr, 2010, 0, finite},
    {"phytr", &sys::phytr, nullptr, 2010, 0, price},
    {"ahytr", &sys::ahytr, nullptr, 2010, 0, finite},
    {"plngtr", &sys::plngtr, nullptr, 2020, 0, price},  // the marine fuel shares
    // The deflator ratio of 2012 to 2015 multiplies the prices.
    {"macgdpd", &sys::macgdpd, nullptr, 2015, 2015, Rule{Domain::positive, "the deflator ratio divides by it"}},
    {"macgdpd", &sys::macgdpd, nullptr, 2012, 2012, Rule{Domain::positive, "a price index is positive"}},
    {"gdp_ppp", &sys::gdp_ppp, nullptr, 2001, 0, Rule{Domain::positive, "its growth divides by it"}},
    {"hgdp_ppp", &sys::hgdp_ppp, nullptr, 1980, 2009, finite},
    {"disinc_ppp", &sys::disinc_ppp, nullptr, 2010, 2019, finite},
    {"disinc_ppp", &sys::disinc_ppp, nullptr, 2020, 0, logged},
    {"hdisinc_ppp", &sys::hdisinc_ppp, nullptr, 1980, 2009, finite},
    {"pop", &sys::pop, nullptr, 2001, 0, divisor},
    {"hpop", &sys::hpop, nullptr, 1980, 2009, divisor},
    {"employment", &sys::employment, nullptr, 2010, 2020, finite},
    {"employment", &sys::employment, nullptr, 2021, 0, logged},
    {"wptpprc", nullptr, &sys::wptpprc, 2005, 0, logged},
};

}  // namespace

void check_restart_inputs(std::string_view file) {
    for (const RestartInput& in : restart_inputs) {
        const int last = in.last != 0 ? in.last : last_price_year();
        for (int y = in.first; y <= last; ++y) {
            if (in.by_year) {
                const float v = (*in.by_year)(y);
                if (!in_domain(in.rule, v))
                    domain_fault(file, std::string(in.name) + " for year " + std::to_string(y), v, in.rule);
                continue;
            }
            for (int r = in.region ? in.region : 1; r <= (in.region ? in.region : 16); ++r) {
                const float v = (*in.by_region)(r, y);
                if (!in_domain(in.rule, v))
                    domain_fault(file,
                                 std::string(in.name) + " for region " + std::string(sys::rlaba.str(r)) + ", year " +
                                     std::to_string(y),
                                 v, in.rule);
            }
        }
    }
}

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
    // The restart file's drivers before anything is built from them.
    check_restart_inputs(keylist("RestFile").trimmed());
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
