// Region profiles, the drivers, the smooth shapes, the survival curves and the
// vehicle fleet history of the example workbook.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "examples/workbook_data.h"
#include "system/blocks.h"
#include "system/restart.h"

namespace quor::examples::wb {

// USA, CAN, MXC, EUR, JPN, ANZ, SKO, RUS, URA, CHI, IND, OAS, MID, AFR, BRZ, CSA
const std::array<RegionProfile, kRegions> regions = {{
    // code  pop21  popg    inc21 incg   ldvpc21 ldvpc80 comshr ldvkm  sat   lnew21 feimp  w2pc  w2km  buspc   buskm  lf_ldv lf_bus truck_tm rail_tm dw_tm gas$
    {"USA", 332.0, 0.0070, 42.0, 0.015, 0.80, 0.62, 0.10, 20285, 0.95, 9.0, 0.012, 0.026, 4058, 0.0024, 22314, 1.55, 12, 2000, 1600, 450, 3.0},
    {"CAN", 38.2, 0.0090, 36.0, 0.013, 0.66, 0.50, 0.12, 19845, 0.85, 9.2, 0.011, 0.020, 3007, 0.0020, 29879, 1.60, 14, 160, 260, 20, 3.5},
    {"MXC", 128.0, 0.0110, 12.0, 0.012, 0.30, 0.08, 0.15, 15228, 0.60, 8.0, 0.008, 0.050, 5984, 0.0030, 35042, 1.80, 30, 180, 55, 10, 2.8},
    {"EUR", 525.0, 0.0020, 30.0, 0.013, 0.55, 0.34, 0.10, 13571, 0.70, 6.5, 0.013, 0.070, 3415, 0.0017, 40317, 1.50, 20, 1350, 280, 90, 6.0},
    {"JPN", 125.5, -0.0030, 31.0, 0.007, 0.62, 0.35, 0.12, 10462, 0.70, 6.0, 0.015, 0.080, 2505, 0.0018, 28213, 1.30, 18, 150, 13, 105, 5.0},
    {"ANZ", 30.8, 0.0120, 34.0, 0.014, 0.75, 0.48, 0.12, 14514, 0.85, 8.5, 0.010, 0.025, 2950, 0.0030, 29215, 1.60, 16, 150, 340, 20, 4.5},
    {"SKO", 51.7, 0.0020, 27.0, 0.028, 0.48, 0.01, 0.12, 14138, 0.60, 7.0, 0.012, 0.040, 3851, 0.0015, 67961, 1.40, 22, 100, 5, 25, 5.0},
    {"RUS", 144.0, -0.0020, 16.0, 0.015, 0.33, 0.09, 0.10, 9799, 0.55, 9.0, 0.008, 0.010, 3165, 0.0030, 37423, 1.60, 25, 170, 1700, 45, 2.5},
    {"URA", 215.0, 0.0040, 11.0, 0.025, 0.18, 0.05, 0.12, 7346, 0.45, 9.5, 0.007, 0.030, 3579, 0.0030, 21191, 1.70, 30, 250, 550, 15, 2.5},
    {"CHI", 1412.0, 0.0020, 12.0, 0.060, 0.19, 0.001, 0.10, 9581, 0.34, 7.2, 0.010, 0.180, 2928, 0.0005, 65828, 1.60, 40, 4000, 2000, 3000, 3.8},
    {"IND", 1393.0, 0.0100, 5.5, 0.050, 0.035, 0.004, 0.15, 9771, 0.4, 7.0, 0.006, 0.170, 4360, 0.0015, 21268, 2.00, 45, 1300, 450, 30, 4.3},
    {"OAS", 1100.0, 0.0110, 8.5, 0.035, 0.08, 0.02, 0.15, 12027, 0.40, 7.5, 0.007, 0.220, 4166, 0.0015, 24072, 2.00, 35, 900, 60, 150, 3.3},
    {"MID", 250.0, 0.0170, 14.0, 0.015, 0.2, 0.06, 0.12, 22068, 0.45, 9.5, 0.005, 0.030, 4950, 0.0020, 43288, 1.80, 25, 450, 40, 10, 1.5},
    {"AFR", 1370.0, 0.0240, 4.5, 0.015, 0.035, 0.02, 0.20, 16849, 0.25, 8.5, 0.004, 0.025, 6576, 0.0010, 39228, 2.00, 30, 500, 80, 5, 3.6},
    {"BRZ", 214.0, 0.0070, 11.0, 0.010, 0.21, 0.08, 0.15, 14482, 0.45, 8.0, 0.007, 0.110, 4834, 0.0020, 63477, 1.70, 35, 500, 250, 60, 4.5},
    {"CSA", 280.0, 0.0100, 10.0, 0.015, 0.15, 0.060, 0.15, 14267, 0.40, 8.5, 0.006, 0.060, 5283, 0.0030, 36705, 1.80, 30, 350, 30, 15, 3.8},
}};

namespace {

// Technology mix of the light-duty stock in 2021 and of the two/three-wheelers
// and buses, by region.
struct TechMix {
    double dsl, cng, lpg, oth, bev, phv, fcv;  // private LDV stock shares, 2021
    double w2_bev;                             // electric share of two/three-wheelers, 2021
    double bus_cng, bus_bev, bus_gas;          // bus stock shares, 2021
};
constexpr TechMix mix[kRegions] = {
    {0.010, 0.002, 0.003, 0.030, 0.0060, 0.0035, 0.00004, 0.005, 0.12, 0.006, 0.05},  // USA
    {0.020, 0.002, 0.003, 0.000, 0.0040, 0.0025, 0.0, 0.005, 0.05, 0.006, 0.05},       // CAN
    {0.020, 0.003, 0.010, 0.000, 0.0004, 0.0002, 0.0, 0.004, 0.02, 0.002, 0.04},       // MXC
    {0.400, 0.005, 0.015, 0.002, 0.0120, 0.0090, 0.00001, 0.020, 0.06, 0.020, 0.0},    // EUR
    {0.050, 0.002, 0.010, 0.000, 0.0030, 0.0030, 0.0001, 0.006, 0.02, 0.008, 0.0},     // JPN
    {0.150, 0.002, 0.010, 0.000, 0.0020, 0.0010, 0.0, 0.004, 0.04, 0.004, 0.0},        // ANZ
    {0.250, 0.003, 0.080, 0.000, 0.0080, 0.0020, 0.0003, 0.010, 0.30, 0.030, 0.0},     // SKO
    {0.050, 0.020, 0.020, 0.000, 0.0002, 0.0001, 0.0, 0.002, 0.08, 0.003, 0.0},        // RUS
    {0.080, 0.030, 0.020, 0.000, 0.0003, 0.0001, 0.0, 0.003, 0.06, 0.002, 0.0},        // URA
    {0.020, 0.010, 0.003, 0.000, 0.0200, 0.0050, 0.0, 0.300, 0.15, 0.350, 0.0},        // CHI
    {0.300, 0.030, 0.010, 0.000, 0.0005, 0.0001, 0.0, 0.020, 0.10, 0.003, 0.0},        // IND
    {0.150, 0.020, 0.010, 0.000, 0.0005, 0.0002, 0.0, 0.010, 0.04, 0.003, 0.0},        // OAS
    {0.050, 0.020, 0.005, 0.000, 0.0002, 0.0001, 0.0, 0.003, 0.03, 0.002, 0.0},        // MID
    {0.200, 0.003, 0.005, 0.000, 0.0001, 0.0001, 0.0, 0.003, 0.01, 0.002, 0.0},        // AFR
    {0.050, 0.010, 0.002, 0.550, 0.0005, 0.0003, 0.0, 0.004, 0.01, 0.004, 0.0},        // BRZ
    {0.080, 0.050, 0.010, 0.000, 0.0003, 0.0001, 0.0, 0.003, 0.03, 0.004, 0.0},        // CSA
};

double lerp(double x, double a, double b) { return a + (b - a) * x; }

double logit(double x) { return std::log(x / (1.0 - x)); }

}  // namespace

// Vehicles per person of the light-duty fleet: a straight line for mature
// fleets; where ownership grew from a low base, a logistic path towards the
// saturation level, so that growth slows as ownership rises (China's fleet
// grows by some 9 % in 2021, not by the 13 % of a constant rate).
double ldv_per_person(int r, int y) {
    const RegionProfile& p = regions[r - 1];
    const double x = (y - 1980) / 41.0;
    if (p.ldvpc21 > 4.0 * p.ldvpc80) {
        const double lo = logit(p.ldvpc80 / p.sat), hi = logit(p.ldvpc21 / p.sat);
        return p.sat / (1.0 + std::exp(-(lo + (hi - lo) * x)));
    }
    return lerp(x, p.ldvpc80, p.ldvpc21);
}

double ldv_km_elasticity(int r) { return regions[r - 1].inc21 < 20.0 ? -0.25 : -0.15; }

double bus_covid(int y) {
    constexpr double k2020 = 0.72;  // bus and rail travel of 2020 against the trend
    if (y == 2020) return k2020;
    return y == 2021 ? std::pow(k2020, kBusLag) : 1.0;
}

namespace {

// Share of a new technology that grew from `start` to its 2021 level.
double ramp(int y, int start, double v21, double rate) {
    if (v21 <= 0.0 || y < start) return 0.0;
    return v21 * std::exp(rate * (std::min(y, 2021) - 2021));
}

// Private LDV stock shares by technology.
double private_share(int r, int tech, int y) {
    const TechMix& m = mix[r - 1];
    const double dsl = m.dsl * anchors(y, {{1980, 0.3}, {2015, 1.05}, {2021, 1.0}});
    const double cng = m.cng * lerp_years(y, 1995, 0.0, 2021, 1.0);
    const double lpg = m.lpg * anchors(y, {{1980, 0.5}, {1990, 1.0}});
    double oth = m.oth * lerp_years(y, 2000, 0.0, 2021, 1.0);
    if (r == 15) oth = anchors(y, {{1980, 0.05}, {1985, 0.30}, {1995, 0.10}, {2003, 0.05}, {2021, m.oth}});
    const double bev = ramp(y, 2011, m.bev, 0.40);
    const double phv = ramp(y, 2011, m.phv, 0.40);
    const double fcv = ramp(y, 2015, m.fcv, 0.30);
    switch (tech) {
        case DSL: return dsl;
        case CNG: return cng;
        case LPG: return lpg;
        case OTH: return oth;
        case BEV: return bev;
        case PHV: return phv;
        case FCV: return fcv;
        default: return 1.0 - dsl - cng - lpg - oth - bev - phv - fcv;
    }
}

// The commercial light-duty vehicles of the truck regions are the light trucks of
// the truck stock model, which knows gasoline, diesel, natural gas and electric
// trucks only: there they hold no other technology.
bool commercial_tech(int r, int tech) {
    return !Fleet::truck_region(r) || tech == GAS || tech == DSL || tech == CNG || tech == BEV;
}

// Commercial LDV stock shares: the private mix of the year, each technology
// weighted by the region's commercial weight (the fleet's), so that commercial
// buyers choose with the private buyers' technology constants.
double commercial_share(const Fleet& f, int r, int tech, int y) {
    if (!commercial_tech(r, tech)) return 0.0;
    const std::array<double, 9>& k = f.com_weight[r - 1];
    double sum = 0.0;
    for (int t = GAS; t <= PHV; ++t)
        if (commercial_tech(r, t)) sum += k[t] * private_share(r, t, y);
    return sum > 0.0 ? k[tech] * private_share(r, tech, y) / sum : 0.0;
}

double w2_share(int r, int tech, int y) {
    const double bev = ramp(y, 2005, mix[r - 1].w2_bev, 0.25);
    return tech == BEV ? bev : tech == GAS ? 1.0 - bev : 0.0;
}

double bus_share(int r, int tech, int y) {
    const TechMix& m = mix[r - 1];
    const double cng = m.bus_cng * lerp_years(y, 1992, 0.0, 2021, 1.0);
    const double bev = ramp(y, 2010, m.bus_bev, 0.35);
    const double gas = m.bus_gas;
    switch (tech) {
        case CNG: return cng;
        case BEV: return bev;
        case GAS: return gas;
        case DSL: return 1.0 - cng - bev - gas;
        default: return 0.0;
    }
}

// Sales shares lead the stock shares: this year's sales look like the stock
// a few years on (growth of the new technologies held at its 2021 pace).
template <class F>
double lead_share(F share, int r, int tech, int y, std::initializer_list<int> techs) {
    auto ahead = [&](int t) {
        const double s = share(r, t, y);
        if (t == GAS || t == DSL || s <= 0.0) return s;
        const double s2 = share(r, t, std::min(y, 2020) + 1);
        const double s1 = share(r, t, std::min(y, 2020));
        const double g = s1 > 0.0 ? std::clamp(s2 / s1, 1.0, 1.6) : 1.0;
        return s * g * g * g;
    };
    double sum = 0.0;
    for (int t : techs) sum += ahead(t);
    return ahead(tech) / sum;
}

constexpr std::initializer_list<int> kPrivateTechs = {GAS, DSL, CNG, LPG, OTH, BEV, FCV, PHV};

// Distance of a technology relative to gasoline (private cars): the same for
// every technology, as recent fleets show for electric cars. The model keeps
// each technology's distance as the mix changes, so a gap between them would
// turn a shift of the mix into travel the fleet no longer delivers.
double km_ratio(int) { return 1.0; }

bool has_private(int r, int tech) { return r == 4 || private_share(r, tech, 2021) > 0.0; }

}  // namespace

// ---------------------------------------------------------------------------
// Drivers
// ---------------------------------------------------------------------------

double Drivers::pop(int r, int y) const {
    // Before the history block: back from 1980 at the profile's growth.
    if (y < 1980) return pop(r, 1980) * std::exp(regions[r - 1].popg * (y - 1980));
    if (from_restart) {
        const double v = y <= 2000 ? sys::hpop(r, y) : sys::pop(r, y);
        if (v > 0.0) return v;
    }
    const RegionProfile& p = regions[r - 1];
    return p.pop21 * std::exp(p.popg * (y - 2021));
}

double Drivers::income(int r, int y) const {
    if (y < 1980) return income(r, 1980) * std::exp(regions[r - 1].incg * (y - 1980));
    if (from_restart) {
        const double d = y <= 2000 ? sys::hdisinc_ppp(r, y) : sys::disinc_ppp(r, y);
        const double n = y <= 2000 ? sys::hpop(r, y) : sys::pop(r, y);
        if (d > 0.0 && n > 0.0) return d / n;
    }
    const RegionProfile& p = regions[r - 1];
    return p.inc21 * std::exp(p.incg * (y - 2021));
}

double Drivers::go(int r, int y, int ind) const {
    // Before the history block: back from 1980 at the pace of 1980-1981.
    if (y < 1980) return go(r, 1980, ind) * std::pow(go(r, 1981, ind) / go(r, 1980, ind), y - 1980);
    if (from_restart) {
        const double v = y <= 2000 ? sys::hmacgo_ppp(r, y, ind) : sys::macgo_ppp(r, y, ind);
        if (v > 0.0) return v;
    }
    // About 3 % of GDP per industry, GDP taken as income over 0.68.
    return 0.03 * pop(r, y) * income(r, y) / 0.68;
}

double Drivers::oil(int y) const {
    if (from_restart && y >= 2001) {
        const double v = sys::wptpprc(y);
        if (v > 0.0) return v;
    }
    return 63.0 * std::exp(0.012 * (y - 2015));
}

double Drivers::fuel_price(int r, int y, int fuel) const {
    // Per million Btu times 5.253 / 42 is per gallon of gasoline equivalent.
    constexpr double per_gallon = 5.253 / 42.0;
    if (from_restart && y >= 2001) {
        const ArrayView<float, 2>* prices[10] = {&sys::pmgtr, &sys::pdstr, &sys::pjftr, &sys::prstr, &sys::plgtr,
                                                 &sys::pcltr, &sys::peltr, &sys::pcngtr, &sys::pettr, &sys::phytr};
        const double v = (*prices[fuel - 1])(r, y);
        if (v > 0.0) return v * per_gallon;
    }
    // Relative to gasoline, per gasoline-equivalent gallon.
    constexpr double rel[10] = {1.0, 0.93, 0.64, 0.43, 1.05, 0.14, 1.52, 0.67, 1.14, 1.9};
    return regions[r - 1].gas_price * rel[fuel - 1];
}

Drivers load_drivers(const std::string& dir) {
    Drivers d;
    if (!(sys::hpop(1, 2015) > 0.0f)) {
        const std::string path = dir + "/restart.rlx";
        if (std::filesystem::exists(path)) readrestart(path);
    }
    d.from_restart = sys::hpop(1, 2015) > 0.0f;
    return d;
}

// ---------------------------------------------------------------------------
// Shapes
// ---------------------------------------------------------------------------

double lerp_years(int y, int y0, double v0, int y1, double v1) {
    if (y <= y0) return v0;
    if (y >= y1) return v1;
    return v0 + (v1 - v0) * (y - y0) / (y1 - y0);
}

double anchors(int y, std::initializer_list<std::pair<int, double>> pts) {
    const auto* p = pts.begin();
    if (y <= p->first) return p->second;
    for (const auto* q = p + 1; q != pts.end(); ++p, ++q)
        if (y <= q->first) return lerp_years(y, p->first, p->second, q->first, q->second);
    return (pts.end() - 1)->second;
}

// ---------------------------------------------------------------------------
// Survival
// ---------------------------------------------------------------------------

double Survival::cumul(int age) const {
    if (age <= 0) return 1.0;
    return std::exp(-std::pow((age + b) / t, b));
}

// Curve 1 is the shortest-lived fleet, 11 the longest: about 8 % of a cohort
// reach 25 years on curve 1, about half on curve 11.
Survival ldv_curve(int curve) { return {2.2 + 0.1 * (curve - 1), 18.0 + 1.4 * (curve - 1)}; }
Survival commercial_curve() { return {2.7, 26.0}; }

namespace {
// Mature markets scrap earlier; where cars are scarce they are kept for long.
constexpr int curve_first[kRegions] = {5, 5, 10, 8, 5, 6, 3, 11, 11, 8, 11, 10, 10, 11, 11, 11};
constexpr int curve_mid[kRegions] = {6, 6, 11, 9, 6, 7, 4, 11, 11, 9, 11, 11, 10, 11, 11, 11};
constexpr int curve_last[kRegions] = {7, 7, 9, 9, 6, 7, 5, 9, 10, 9, 10, 10, 9, 11, 9, 10};
}  // namespace

int ldv_curve_first(int r) { return curve_first[r - 1]; }
int ldv_curve_mid(int r) { return curve_mid[r - 1]; }
int ldv_curve_last(int r) { return curve_last[r - 1]; }

Survival ldv_curve_in(int r, int y) {
    const Survival f = ldv_curve(ldv_curve_first(r)), m = ldv_curve(ldv_curve_mid(r)), l = ldv_curve(ldv_curve_last(r));
    auto blend = [](const Survival& a, const Survival& b, double x) { return Survival{a.b + (b.b - a.b) * x, a.t + (b.t - a.t) * x}; };
    if (y <= 2010) return f;
    if (y <= 2020) return blend(f, m, (y - 2010) / 10.0);
    return blend(m, l, (std::min(y, 2050) - 2020) / 30.0);
}

double surv_ann25(int r) { return regions[r - 1].inc21 < 20.0 ? 0.88 : 0.78; }

// ---------------------------------------------------------------------------
// Used imports
// ---------------------------------------------------------------------------

namespace {
// Used imports of 2021, million.
constexpr double imp21[kRegions] = {0.002, 0.010, 0.700, 0.150, 0.001, 0.030, 0.002, 0.100,
                                    0.500, 0.002, 0.002, 0.600, 0.600, 1.700, 0.002, 0.600};
}  // namespace

double used_imports_intercept(const Drivers& d, int r) {
    return std::log(1000.0 * imp21[r - 1]) - kImpBeta * std::log(1000.0 * d.income(r, kHistLast));
}

double used_imports(const Drivers& d, int r, int y) {
    return std::exp(used_imports_intercept(d, r) + kImpBeta * std::log(1000.0 * d.income(r, y))) / 1000.0;
}

double used_imports_age_share(int age) {
    double sum = 0.0;
    for (int i = 1; i <= 25; ++i) sum += i * i * std::exp(-i / 3.0);
    return age * age * std::exp(-age / 3.0) / sum;
}

// ---------------------------------------------------------------------------
// Freight and the fleet
// ---------------------------------------------------------------------------

double Fleet::share(int r, int cls, int tech, int y) const {
    if (cls == 1) return lead_share(private_share, r, tech, y, kPrivateTechs);
    auto com = [this](int rr, int t, int yy) { return commercial_share(*this, rr, t, yy); };
    return lead_share(com, r, tech, y, kPrivateTechs);
}

double Fleet::class_stock(int r, int cls, int y) const {
    double s = 0.0;
    for (const VehicleRow& v : rows)
        if (v.region == r && v.service == 1 && v.type == cls) s += v.stock[y - kHistFirst];
    return s;
}

double Fleet::class_sales(int r, int cls, int y) const {
    double s = 0.0;
    for (const VehicleRow& v : rows)
        if (v.region == r && v.service == 1 && v.type == cls) s += v.sales[y - kHistFirst] / 1000.0;
    return s;
}

const VehicleRow* Fleet::find(int r, int service, int type, int tech) const {
    for (const VehicleRow& v : rows)
        if (v.region == r && v.service == service && v.type == type && v.tech == tech) return &v;
    return nullptr;
}

namespace {

const char* const tech_names[9] = {"", "gasoline", "diesel", "natural gas", "LPG", "other", "electric", "fuel cell", "plug-in hybrid"};

// Sales from the change of stock and the scrapping of the stock a year before.
double class_sales_of(double stock_prev, double stock, double scrap) {
    return std::max(stock - stock_prev, 0.0) + scrap * stock_prev;
}

// Light-duty sales of a class (million, 1980-2021) from the turnover of its stock
// by age, as the model turns it over in its projection: each age survives with
// the one-year survival of the year, used imports (private cars only) join at
// their age, and the sales make up the rest of the stock, never less than a
// quarter of the year before. The ages start in 1970 from constant sales.
std::array<double, 42> turnover_sales(const Drivers& d, int r, int cls, const std::function<double(int)>& total) {
    auto curve = [r, cls](int y) { return cls == 1 ? ldv_curve_in(r, y) : commercial_curve(); };
    auto one_year = [&curve](int i, int y) {
        const Survival s = curve(y);
        return i == 1 ? s.cumul(1) : s.cumul(i) / s.cumul(i - 1);
    };
    std::array<double, 26> age{};  // age[1..25]
    constexpr int start = 1970;
    double weight = 0.0;
    for (int i = 1; i <= 25; ++i) weight += curve(start).cumul(i - 1);
    for (int i = 1; i <= 25; ++i) age[i] = total(start) * curve(start).cumul(i - 1) / weight;
    double sales = age[1];
    std::array<double, 42> out{};
    for (int y = start + 1; y <= kHistLast; ++y) {
        std::array<double, 26> next{};
        double survivors = 0.0;
        for (int i = 2; i <= 25; ++i) {
            next[i] = one_year(i - 1, y) * age[i - 1];
            if (cls == 1 && y >= kHistFirst) next[i] += used_imports(d, r, y) * used_imports_age_share(i);
            if (i == 25) next[25] += surv_ann25(r) * age[25];
            survivors += next[i];
        }
        sales = std::max(total(y) - survivors, 0.25 * sales);
        next[1] = sales;
        age = next;
        if (y >= kHistFirst) out[y - kHistFirst] = sales;
    }
    return out;
}

}  // namespace

Fleet build_fleet(const Drivers& d) {
    Fleet f;
    for (int r = 1; r <= kRegions; ++r) {
        const RegionProfile& p = regions[r - 1];
        const std::string code = p.code;
        auto ldv_total = [&](int y) { return d.pop(r, y) * ldv_per_person(r, y); };
        auto add = [&](int service, int type, int tech, const std::string& what, auto stock, auto sales, auto km,
                       auto l100) {
            VehicleRow v;
            v.region = r;
            v.service = service;
            v.type = type;
            v.tech = tech;
            v.label = code + " " + what + " " + tech_names[tech];
            for (int y = kHistFirst; y <= kHistLast; ++y) {
                const int j = y - kHistFirst;
                v.stock[j] = stock(y);
                if (v.stock[j] <= 0.0) continue;
                v.sales[j] = sales(y);
                v.km[j] = km(y);
                v.fe[j] = l100(y - 6);  // the stock lags the new vehicles by some six years
                v.fe_new[j] = v.sales[j] > 0.0 ? l100(y) : 0.0;
            }
            f.rows.push_back(v);
        };
        // Commercial light-duty vehicles are a share of the fleet; in the truck
        // regions, where they are the truck stock model's light trucks, their
        // history follows the truck ton-miles instead, so that the ton-miles per
        // light truck hold as the truck model assumes (at most half the fleet,
        // in the early years of a fleet that grew fast).
        auto com_total = [&](int y) {
            if (!Fleet::truck_region(r)) return ldv_total(y) * p.comshr;
            return std::min(ldv_total(kHistLast) * p.comshr * truck_tonmiles(d, r, y) / truck_tonmiles(d, r, kHistLast),
                            0.5 * ldv_total(y));
        };
        auto private_total = [&](int y) { return ldv_total(y) - com_total(y); };
        const std::array<double, 42> private_sales = turnover_sales(d, r, 1, private_total);
        const std::array<double, 42> commercial_sales = turnover_sales(d, r, 2, com_total);
        // Distance per car: the 2021 figure, longer where fewer people had cars
        // (the elasticity of the projection), at most 40 % longer.
        auto car_km = [&](int y) {
            return p.ldvkm * std::min(std::pow(ldv_per_person(r, y) / ldv_per_person(r, kHistLast), ldv_km_elasticity(r)), 1.4);
        };

        // Private cars (class 1).
        for (int t : kPrivateTechs) {
            if (!has_private(r, t)) continue;
            auto stock = [&, t](int y) {
                return private_total(y) * private_share(r, t, y);
            };
            auto sales = [&, t](int y) {
                return 1000.0 * private_sales[y - kHistFirst] * lead_share(private_share, r, t, y, kPrivateTechs);
            };
            auto km = [&, t](int y) { return car_km(y) * km_ratio(t); };
            auto l100 = [&, t](int y) { return ldv_new_l100(r, t, y); };
            add(1, 1, t, "private car", stock, sales, km, l100);
        }
        // Commercial light-duty vehicles (class 2; the light trucks of the truck model):
        // the technologies of the private cars.
        commercial_weights(d, f, r);
        for (int t : kPrivateTechs) {
            if (!has_private(r, t) || !commercial_tech(r, t)) continue;
            auto stock = [&, t](int y) { return com_total(y) * commercial_share(f, r, t, y); };
            auto sales = [&, t](int y) { return 1000.0 * commercial_sales[y - kHistFirst] * f.share(r, 2, t, y); };
            auto km = [&, t](int y) { return 1.2 * car_km(y) * km_ratio(t); };
            auto l100 = [&, t](int y) { return kComFe * ldv_new_l100(r, t, y); };
            add(1, 2, t, "commercial LDV", stock, sales, km, l100);
        }
        // Two- and three-wheelers.
        const bool developing = p.inc21 < 20.0;
        for (int t : {GAS, BEV}) {
            auto total = [&](int y) {
                return d.pop(r, y) * p.w2pc * lerp_years(y, 1980, developing ? 0.25 : 0.8, 2021, 1.0);
            };
            auto stock = [&, t](int y) { return total(y) * w2_share(r, t, y); };
            auto sales = [&, t](int y) {
                return 1000.0 * class_sales_of(total(y - 1), total(y), 0.12) * w2_share(r, t, std::min(y + 2, 2021));
            };
            auto km = [&, t](int) { return p.w2km * (t == BEV ? 0.8 : 1.0); };
            auto l100 = [&, t](int y) { return (t == BEV ? 0.7 : 2.6) * std::pow(1.005, 2021 - y); };
            add(2, 1, t, "two/three-wheeler", stock, sales, km, l100);
        }
        // Buses.
        for (int t : {GAS, DSL, CNG, BEV}) {
            if (bus_share(r, t, 2021) <= 0.0) continue;
            auto total = [&](int y) { return d.pop(r, y) * p.buspc * lerp_years(y, 1980, 0.8, 2021, 1.0); };
            auto stock = [&, t](int y) { return total(y) * bus_share(r, t, y); };
            auto sales = [&, t](int y) {
                return 1000.0 * class_sales_of(total(y - 1), total(y), 0.07) * bus_share(r, t, std::min(y + 2, 2021));
            };
            auto km = [&, t](int y) { return p.buskm * (t == BEV ? 0.85 : 1.0) * bus_covid(y); };
            auto l100 = [&, t](int y) {
                constexpr double base[9] = {0, 30.0, 33.0, 38.0, 0, 0, 12.0, 0, 0};
                return base[t] * std::pow(1.003, 2021 - y);
            };
            add(3, 3, t, "bus", stock, sales, km, l100);
        }
        // Heavy (service 6) and medium (service 7) trucks where the truck stock model can run.
        if (Fleet::truck_region(r)) {
            struct TruckTech {
                int service, tech;
                double share21, start, l100, km;
            };
            constexpr TruckTech trucks[] = {
                {6, GAS, 0.010, 1980, 42.0, 70000}, {6, DSL, 0.965, 1980, 35.0, 95000},
                {6, CNG, 0.024, 1995, 40.0, 80000}, {6, BEV, 0.001, 2014, 12.0, 60000},
                {7, GAS, 0.250, 1980, 25.0, 30000}, {7, DSL, 0.730, 1980, 20.0, 40000},
                {7, CNG, 0.015, 1995, 23.0, 35000}, {7, BEV, 0.005, 2015, 7.0, 30000},
            };
            for (const TruckTech& tt : trucks) {
                const bool heavy = tt.service == 6;
                // Trucks carry their share of the ton-miles at a typical load and yearly distance.
                auto total = [&, heavy](int y) {
                    return truck_tonmiles(d, r, y) * (heavy ? 0.7 : 0.2) / (heavy ? 12.0 * 60000.0 : 5.0 * 25000.0) * 1000.0;
                };
                auto sh = [&, tt](int y) {
                    if (y < tt.start) return 0.0;
                    if (tt.tech == DSL) return tt.share21;
                    return tt.share21 * lerp_years(y, static_cast<int>(tt.start), 0.2, 2021, 1.0);
                };
                auto stock = [&, total, sh](int y) { return total(y) * sh(y); };
                auto sales = [&, total, sh](int y) { return 1000.0 * class_sales_of(total(y - 1), total(y), 0.07) * sh(y); };
                auto km = [tt](int) { return tt.km; };
                auto l100 = [tt](int y) { return tt.l100 * std::pow(1.006, std::clamp(2021 - y, 0, 41)); };
                add(tt.service, 3, tt.tech, heavy ? "heavy truck" : "medium truck", stock, sales, km, l100);
            }
        }
    }
    return f;
}

}  // namespace quor::examples::wb
