// The model run driver.
#include "transport/driver/tran.h"

#include <cstdint>
#include <initializer_list>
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
#include "transport/freight/freight_stages.h"
#include "transport/freight/freightmdl.h"
#include "transport/freight/newtruckmdl.h"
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
// The restart arrays the models and the report read, each over the years,
// regions and sectors something reads, with the domain it must lie in.
// ---------------------------------------------------------------------------

namespace {

// The last year of the history copy: the history block ends at 2030.
int last_history_copy_year() { return sysvar.lhyr < sys::plhyr ? sysvar.lhyr : sys::plhyr; }
// Whether the driver copies a year of transport consumption from the history block.
bool copied(int y) { return y >= 2005 && y <= last_history_copy_year(); }

// A restart array with a third index besides the region and the year.
struct Indexed {
    ArrayView<float, 3> values;
    bool index_first;               // (index, region, year); otherwise (region, year, index)
    const char* index;              // what the third index counts
    const char* regions = nullptr;  // a region index other than the sixteen regions, named by its number
};
const Indexed gross_output{sys::macgo_ppp, false, "sector"};
const Indexed crude_production{sys::svregionalproduction, true, "commodity", "oil supply region"};
const Indexed coal_exports{sys::coal_exports_subtype, true, "coal type"};
const Indexed coal_imports{sys::coal_imports_subtype, true, "coal type"};

struct RestartInput {
    const char* name;
    const ArrayView<float, 2>* by_region;  // (region, year), or
    const ArrayView<float, 1>* by_year;    // (year), or neither: `by_index`
    int first, last;                       // the years read; last 0: the last model year
    // One rule, or the rule of element (region, year, index; the index 0
    // without one), `unread` where nothing reads it.
    Values rule;
    const Indexed* by_index = nullptr;  // (region, year) and a third index
    // Which elements are read follows the loaded workbook: checked once it is loaded.
    bool after_loading = false;
};

constexpr Rule finite{Domain::finite};
constexpr Rule price{Domain::not_negative};     // an adder may be negative, a price not
constexpr Rule quantity{Domain::not_negative};  // gross output, consumption, production, trade
constexpr Rule divisor{Domain::positive, "the model divides by it"};
constexpr Rule logged{Domain::positive, "the model takes its logarithm"};

// The freight and marine models' last history year, fixed by the run: the
// marine drivers and the crude and coal trade grow from it to the next year.
constexpr int sectors_history = 2021;

Rule usa_only(int r, int, int) { return read_if(r == 1, price); }

// Sectors of the gross output, as a set.
constexpr std::uint64_t sectors(std::initializer_list<int> s) {
    std::uint64_t m = 0;
    for (int k : s) m |= std::uint64_t{1} << k;
    return m;
}
constexpr bool has(std::uint64_t set, int s) { return (set >> s & 1u) != 0; }
// The nine commodity groups of the freight model, the general cargo of the
// marine model, and the fifteen freight sectors of the truck stock model.
constexpr std::uint64_t freight_sectors = sectors({1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 20, 21});
constexpr std::uint64_t cargo_sectors = sectors({1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 20, 21});
constexpr std::uint64_t truck_sectors = sectors({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 18, 19, 20, 21});

// The freight model grows its groups from 2021 and compares 2022 with 2019;
// the scenario case replaces ANZ's refinery output of 2021 and 2022. The
// marine model sums its sectors from 2021.
Rule output_read(int r, int y, int s) {
    const bool replaced = r == 6 && s == 4 && (y == 2021 || y == 2022) && freight::refinery_case();
    const bool by_freight = has(freight_sectors, s) && (y == 2019 || y >= sectors_history) && !replaced;
    const bool by_marine = has(cargo_sectors, s) && y >= sectors_history;
    return read_if(by_freight || by_marine, quantity);
}
Rule truck_output_read(int r, int, int s) {
    return read_if(truck_region(r) && has(truck_sectors, s), quantity);
}

// Oil supply region 18 feeds no region; a negative production counts as none.
Rule supply_region_read(int s, int, int) { return read_if(s != 18, finite); }

// The transport consumption the marine drivers sum, from 2021: a year the
// driver copies comes from the history block, the others from the forecast block.
Rule marine_fuel(int, int y, int) {
    return read_if(y >= sectors_history && y <= sysvar.lmyr && !copied(y), quantity);
}
Rule marine_fuel_copied(int, int y, int) {
    return read_if(y >= sectors_history && y <= sysvar.lmyr && copied(y), quantity);
}
// Residual fuel is also split by its three parts of the last history year; a
// sum that is not positive puts it all into qrstr, whatever the parts are.
Rule residual(const Rule& marine, int r, int y, bool from_history) {
    if (marine.domain != Domain::unread || y != sysvar.lhyr || copied(y) != from_history) return marine;
    const float s = from_history ? (sys::qhrstr(r, y) + sys::qhsptr(r, y)) + sys::qhoptr(r, y)
                                 : (sys::qrstr(r, y) + sys::qsptr(r, y)) + sys::qoptr(r, y);
    return s > 0.0f ? quantity : finite;
}
Rule residual_fuel(int r, int y, int k) { return residual(marine_fuel(r, y, k), r, y, false); }
Rule residual_fuel_copied(int r, int y, int k) { return residual(marine_fuel_copied(r, y, k), r, y, true); }

const RestartInput restart_inputs[] = {
    // The prices the end-use prices are built from, and their adders; diesel,
    // electricity and natural gas from 2005 (the bus fuel shares average three
    // years from 2006), the others from 2010; the air model's USA jet fuel from 2001.
    {"pmgtr", &sys::pmgtr, nullptr, 2010, 0, price},
    {"amgtr", &sys::amgtr, nullptr, 2010, 0, finite},
    {"pdstr", &sys::pdstr, nullptr, 2005, 0, price},
    {"adstr", &sys::adstr, nullptr, 2005, 0, finite},
    {"pjftr", &sys::pjftr, nullptr, 2010, 0, price},
    {"pjftr", &sys::pjftr, nullptr, 2001, 2009, usa_only},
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

    // Gross output: the freight model's commodity groups and the marine
    // model's general cargo, and the truck stock model's freight sectors of
    // the regions that run it, from its first projection year.
    {"macgo_ppp", nullptr, nullptr, 2019, 0, output_read, &gross_output},
    {"macgo_ppp", nullptr, nullptr, truck::first_proj_year, 0, truck_output_read, &gross_output, true},
    // The marine model's crude production, coal trade and liquids consumption.
    {"svregionalproduction", nullptr, nullptr, sectors_history, 0, supply_region_read, &crude_production},
    {"coal_exports_subtype", nullptr, nullptr, sectors_history, 0, quantity, &coal_exports},
    {"coal_imports_subtype", nullptr, nullptr, sectors_history, 0, quantity, &coal_imports},
    {"totliqkbpd", &sys::totliqkbpd, nullptr, sectors_history, 0, quantity},
    // The consumption of every sector that the marine drivers sum.
    {"qlgcm", &sys::qlgcm, nullptr, sectors_history, 0, quantity},
    {"qlgrs", &sys::qlgrs, nullptr, sectors_history, 0, quantity},
    {"qlgin", &sys::qlgin, nullptr, sectors_history, 0, quantity},
    {"qclcm", &sys::qclcm, nullptr, sectors_history, 0, quantity},
    {"qclrs", &sys::qclrs, nullptr, sectors_history, 0, quantity},
    {"qclin", &sys::qclin, nullptr, sectors_history, 0, quantity},
    {"qclpg", &sys::qclpg, nullptr, sectors_history, 0, quantity},
    {"qcldh", &sys::qcldh, nullptr, sectors_history, 0, quantity},
    {"qngcm", &sys::qngcm, nullptr, sectors_history, 0, quantity},
    {"qngrs", &sys::qngrs, nullptr, sectors_history, 0, quantity},
    {"qngin", &sys::qngin, nullptr, sectors_history, 0, quantity},
    {"qngpg", &sys::qngpg, nullptr, sectors_history, 0, quantity},
    {"qngdh", &sys::qngdh, nullptr, sectors_history, 0, quantity},
    {"qdscm", &sys::qdscm, nullptr, sectors_history, 0, quantity},
    {"qdsrs", &sys::qdsrs, nullptr, sectors_history, 0, quantity},
    {"qdsin", &sys::qdsin, nullptr, sectors_history, 0, quantity},
    {"qdspg", &sys::qdspg, nullptr, sectors_history, 0, quantity},
    {"qdsdh", &sys::qdsdh, nullptr, sectors_history, 0, quantity},
    {"qmgcm", &sys::qmgcm, nullptr, sectors_history, 0, quantity},
    {"qmgin", &sys::qmgin, nullptr, sectors_history, 0, quantity},
    {"qrscm", &sys::qrscm, nullptr, sectors_history, 0, quantity},
    {"qrsin", &sys::qrsin, nullptr, sectors_history, 0, quantity},
    {"qrspg", &sys::qrspg, nullptr, sectors_history, 0, quantity},
    {"qrsdh", &sys::qrsdh, nullptr, sectors_history, 0, quantity},
    {"qksrs", &sys::qksrs, nullptr, sectors_history, 0, quantity},
    {"qkscm", &sys::qkscm, nullptr, sectors_history, 0, quantity},
    {"qksin", &sys::qksin, nullptr, sectors_history, 0, quantity},
    {"qpcin", &sys::qpcin, nullptr, sectors_history, 0, quantity},
    {"qspin", &sys::qspin, nullptr, sectors_history, 0, quantity},
    {"qopin", &sys::qopin, nullptr, sectors_history, 0, quantity},
    // Transport's own, as the driver leaves them; the residual fuels also in
    // the last history year, which the report splits by.
    {"qmgtr", &sys::qmgtr, nullptr, 2001, 0, marine_fuel},
    {"qhmgtr", &sys::qhmgtr, nullptr, 2005, sys::plhyr, marine_fuel_copied},
    {"qdstr", &sys::qdstr, nullptr, 2001, 0, marine_fuel},
    {"qhdstr", &sys::qhdstr, nullptr, 2005, sys::plhyr, marine_fuel_copied},
    {"qlgtr", &sys::qlgtr, nullptr, 2001, 0, marine_fuel},
    {"qhlgtr", &sys::qhlgtr, nullptr, 2005, sys::plhyr, marine_fuel_copied},
    {"qjftr", &sys::qjftr, nullptr, 2001, 0, marine_fuel},
    {"qhjftr", &sys::qhjftr, nullptr, 2005, sys::plhyr, marine_fuel_copied},
    {"qngtr", &sys::qngtr, nullptr, 2001, 0, marine_fuel},
    {"qhngtr", &sys::qhngtr, nullptr, 2005, sys::plhyr, marine_fuel_copied},
    {"qcltr", &sys::qcltr, nullptr, 2001, 0, marine_fuel},
    {"qhcltr", &sys::qhcltr, nullptr, 2005, sys::plhyr, marine_fuel_copied},
    {"qrstr", &sys::qrstr, nullptr, 2001, 0, residual_fuel},
    {"qhrstr", &sys::qhrstr, nullptr, 2005, sys::plhyr, residual_fuel_copied},
    {"qsptr", &sys::qsptr, nullptr, 2001, 0, residual_fuel},
    {"qhsptr", &sys::qhsptr, nullptr, 2005, sys::plhyr, residual_fuel_copied},
    {"qoptr", &sys::qoptr, nullptr, 2001, 0, residual_fuel},
    {"qhoptr", &sys::qhoptr, nullptr, 2005, sys::plhyr, residual_fuel_copied},
    // The pipeline gas that the report adds to transport's natural gas.
    {"qngpptr", &sys::qngpptr, nullptr, 2010, 0, quantity},
};

// "pmgtr for region EUR, year 2030", "macgo_ppp for region USA, year 2030, sector 4",
// "svregionalproduction for oil supply region 9, year 2030, commodity 3".
std::string element_name(const RestartInput& in, int r, int y, int k) {
    std::string s = std::string(in.name) + " for ";
    if (in.by_year) return s + "year " + std::to_string(y);
    if (in.by_index && in.by_index->regions)
        s += std::string(in.by_index->regions) + " " + std::to_string(r);
    else
        s += "region " + std::string(sys::rlaba.str(r));
    s += ", year " + std::to_string(y);
    if (in.by_index) s += ", " + std::string(in.by_index->index) + " " + std::to_string(k);
    return s;
}

void check_element(std::string_view file, const RestartInput& in, float v, int r, int y, int k) {
    const Rule rule = in.rule.of(r, y, k);
    if (rule.domain == Domain::unread || in_domain(rule, v)) return;
    domain_fault(file, element_name(in, r, y, k), v, rule);
}

}  // namespace

void check_restart_inputs(std::string_view file, RestartStage stage) {
    for (const RestartInput& in : restart_inputs) {
        if (in.after_loading != (stage == RestartStage::after_loading)) continue;
        const int last = in.last != 0 ? in.last : last_price_year();
        for (int y = in.first; y <= last; ++y) {
            if (in.by_year) {
                check_element(file, in, (*in.by_year)(y), 0, y, 0);
            } else if (in.by_region) {
                for (int r = 1; r <= 16; ++r) check_element(file, in, (*in.by_region)(r, y), r, y, 0);
            } else {
                const Indexed& x = *in.by_index;
                const ArrayView<float, 3>& v = x.values;
                const int rd = x.index_first ? 1 : 0, kd = x.index_first ? 0 : 2;
                for (int r = v.lo(rd); r <= v.hi(rd); ++r)
                    for (int k = v.lo(kd); k <= v.hi(kd); ++k)
                        check_element(file, in, x.index_first ? v(k, r, y) : v(r, y, k), r, y, k);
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
    const FixedText<150> restart = keylist("RestFile");
    check_restart_inputs(restart.trimmed(), RestartStage::before_loading);
    fp_adder.zero();
    price_pass_first();
    steps.tinput();
    // The regions that run the truck stock model are known once the workbook is loaded.
    check_restart_inputs(restart.trimmed(), RestartStage::after_loading);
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
