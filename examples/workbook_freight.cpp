// The freight and marine sheets of the example input workbook: truck, rail and
// domestic waterborne history, the truck stock model's inputs (survival sets,
// standards, tonnage by sector, costs) and the international shipping trade.
//
// Freight activity starts from the region profile's ton-miles of 2021, and
// their history follows the restart data's gross output of the goods carried,
// as the freight model's projection does; tonnage by sector follows the
// sectors' output, so tons per unit of output hold and the tons-based truck
// ton-miles of the truck stock model go on at the history's pace. Marine trade
// is built from a small list of exporters and importers, balanced into
// matrices; the 2021 ton-miles of crude oil and coal are those of the
// matrices, and the history of every cargo type moves with the driver the
// marine model projects it by, so the projection starts where the history
// ends and at its pace.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "examples/workbook_data.h"
#include "system/blocks.h"

namespace quor::examples::wb {

namespace {

constexpr int kFrFirst = 1995;           // first row of the freight year tables
constexpr int kFrHist = 2021 - 1994;     // 27 history rows, 1995-2021
constexpr int kFrYears = 2050 - 1994;    // 56 rows, 1995-2050
constexpr int kTonsLast = 2016;          // last year of the tonnage history
constexpr int kTonsYears = kTonsLast - 1994;  // 22 columns, 1995-2016

const char* const kCols16 = "columns: regions USA CAN MXC EUR JPN ANZ SKO RUS URA CHI IND OAS MID AFR BRZ CSA";

std::string code(int r) { return regions[r - 1].code; }
std::string year_label(int row) { return std::to_string(kFrFirst + row - 1); }

Range make(const std::string& name, Kind kind, int ix, int iy, int iz, const std::string& note,
           std::function<double(int, int, int)> value, std::function<std::string(int)> label = {}) {
    return make_range(name, kind, ix, iy, iz, note, std::move(value), std::move(label));
}

// A single number.
Range scalar(const std::string& name, const std::string& note, double v) {
    return make(name, Kind::Real, 1, 1, 1, note, [v](int, int, int) { return v; });
}

// One value per region, as a row of 16.
Range per_region(const std::string& name, Kind kind, const std::string& note, std::function<double(int)> v) {
    return make(name, kind, 1, 16, 1, note + "; " + kCols16, [v](int, int l, int) { return v(l); });
}

// ---------------------------------------------------------------------------
// Freight profile of a region: what sets the magnitudes of the freight inputs.
struct FreightProfile {
    double heavy, medium;  // shares of truck ton-miles in 2021 (light is the rest)
    double haul;           // haul length relative to the USA
    double load_h;         // heavy-truck load relative to the USA
    double load_m;         // medium- and light-truck load relative to the USA
    double mpg;            // truck fuel economy relative to the USA
    double rail_el;        // electric share of rail ton-miles in 2021
    double rail_ng;        // natural-gas share of rail ton-miles
    double dm_rs;          // residual-fuel share of domestic waterborne ton-miles
    double dm_ng;          // natural-gas share of domestic waterborne ton-miles
    double truck_ng;       // natural-gas share of heavy-truck ton-miles in 2021
    double light_mg;       // gasoline share of light-truck ton-miles in 2021
    double eff_rail;       // rail energy intensity 2021, Btu per ton-mile
    double eff_dm;         // domestic waterborne energy intensity 2021, Btu per ton-mile
    double cost;           // truck price level relative to the USA
    double disc;           // truck buyers' discount rate
    double miles;          // annual truck distance relative to the USA
    double standard;       // truck fuel-use standard relative to the USA's (0: none)
    int surv_first, surv_mid, surv_last;  // truck survival parameter sets
};

// Electric rail moves in CHI and IND: their rail natural-gas share stays 0 so
// that electricity can never leave diesel a negative share.
constexpr std::array<FreightProfile, kRegions> fr = {{
    //  heavy medium haul  loadH loadM mpg   rEL   rNG   dmRS  dmNG  tNG   lMG   effR effDM cost disc  miles std  surv
    {0.78, 0.17, 1.00, 0.926, 1.461, 1.00, 0.00, 0.010, 0.30, 0.000, 0.020, 0.80, 281, 333, 1.00, 0.08, 1.00, 1.00, 3, 4, 5},  // USA
    {0.77, 0.18, 1.00, 0.845, 1.304, 0.98, 0.00, 0.010, 0.35, 0.000, 0.020, 0.70, 327, 750, 1.05, 0.08, 1.00, 1.00, 3, 4, 5},  // CAN
    {0.70, 0.23, 0.70, 0.793, 1.444, 0.90, 0.00, 0.000, 0.45, 0.000, 0.010, 0.60, 455, 400, 0.85, 0.12, 0.90, 0.00, 5, 5, 6},  // MXC
    {0.80, 0.15, 0.55, 0.906, 1.233, 1.05, 0.55, 0.000, 0.25, 0.010, 0.020, 0.35, 357, 667, 1.10, 0.07, 0.85, 0.95, 3, 4, 5},  // EUR
    {0.72, 0.20, 0.35, 0.583, 0.799, 1.05, 0.60, 0.000, 0.35, 0.000, 0.010, 0.55, 308, 762, 1.05, 0.06, 0.70, 0.92, 2, 2, 3},  // JPN
    {0.80, 0.15, 1.00, 0.743, 0.965, 0.98, 0.05, 0.000, 0.40, 0.000, 0.010, 0.60, 324, 750, 1.05, 0.08, 1.00, 0.00, 4, 4, 5},  // ANZ
    {0.70, 0.22, 0.35, 0.777, 0.860, 1.00, 0.40, 0.000, 0.40, 0.000, 0.020, 0.45, 1000, 1200, 1.00, 0.07, 0.80, 0.97, 3, 3, 4},  // SKO
    {0.72, 0.22, 0.80, 0.772, 0.934, 0.90, 0.60, 0.010, 0.45, 0.000, 0.020, 0.50, 265, 667, 0.80, 0.12, 0.85, 0.00, 5, 5, 6},  // RUS
    {0.70, 0.23, 0.75, 1.695, 2.128, 0.88, 0.40, 0.000, 0.50, 0.000, 0.030, 0.50, 236, 467, 0.80, 0.13, 0.85, 0.00, 5, 6, 6},  // URA
    {0.74, 0.20, 0.60, 2.661, 4.000, 0.95, 0.55, 0.000, 0.40, 0.010, 0.040, 0.40, 125, 200, 0.80, 0.09, 0.95, 1.05, 4, 5, 6},  // CHI
    {0.68, 0.24, 0.65, 2.791, 4.806, 0.90, 0.50, 0.000, 0.50, 0.000, 0.030, 0.35, 222, 667, 0.70, 0.12, 0.90, 0.00, 5, 6, 6},  // IND
    {0.66, 0.26, 0.55, 1.404, 2.352, 0.90, 0.05, 0.000, 0.55, 0.000, 0.020, 0.45, 400, 1000, 0.80, 0.11, 0.85, 0.00, 5, 5, 6},  // OAS
    {0.72, 0.21, 0.75, 1.175, 1.503, 0.88, 0.00, 0.000, 0.50, 0.000, 0.020, 0.55, 425, 1000, 0.85, 0.10, 0.90, 0.00, 4, 5, 5},  // MID
    {0.64, 0.28, 0.75, 1.066, 1.640, 0.85, 0.10, 0.000, 0.55, 0.000, 0.010, 0.50, 500, 600, 0.80, 0.14, 0.85, 0.00, 6, 6, 7},  // AFR
    {0.74, 0.20, 0.80, 1.284, 1.951, 0.92, 0.05, 0.000, 0.45, 0.000, 0.020, 0.45, 160, 500, 0.90, 0.12, 0.95, 0.00, 5, 5, 6},  // BRZ
    {0.68, 0.25, 0.70, 1.151, 1.752, 0.88, 0.05, 0.000, 0.50, 0.000, 0.020, 0.50, 433, 1333, 0.85, 0.13, 0.90, 0.00, 5, 6, 6},  // CSA
}};

const FreightProfile& prof(int r) { return fr[r - 1]; }

// Commodity groups' shares of each mode's ton-miles (1 truck, 2 rail, 3
// domestic waterborne; the same in every region), and the macro industries
// whose gross output each group's ton-miles follow in the freight model.
constexpr double kModeShare[3][9] = {{0.14, 0.10, 0.12, 0.08, 0.07, 0.10, 0.17, 0.12, 0.10},
                                     {0.10, 0.06, 0.08, 0.25, 0.10, 0.06, 0.15, 0.12, 0.08},
                                     {0.08, 0.05, 0.10, 0.20, 0.25, 0.05, 0.12, 0.08, 0.07}};
double group_output(const Drivers& d, int r, int cm, int y) {
    switch (cm) {
        case 1: return d.go(r, y, 9) + d.go(r, y, 3);
        case 2: return d.go(r, y, 5);
        case 3: return d.go(r, y, 1);
        case 4: return d.go(r, y, 2);
        case 5: return d.go(r, y, 4);
        case 6: return d.go(r, y, 7);
        case 7: return d.go(r, y, 20) + d.go(r, y, 8) + d.go(r, y, 21);
        case 8: return d.go(r, y, 10);
        default: return d.go(r, y, 11);
    }
}

// Ton-miles history of a mode: the 2021 level moved with the gross output of
// the commodity groups, each weighted by its share of the mode, so the freight
// model's first projection year (each group grown by its own output) goes on
// at the pace of the history.
double mode_tonmiles(const Drivers& d, int r, int mode, double v21, int y) {
    double g = 0.0;
    for (int cm = 1; cm <= 9; ++cm) g += kModeShare[mode - 1][cm - 1] * group_output(d, r, cm, y) / group_output(d, r, cm, 2021);
    double sum = 0.0;
    for (double w : kModeShare[mode - 1]) sum += w;
    return v21 * g / sum;
}

double rail_tonmiles(const Drivers& d, int r, int y) { return mode_tonmiles(d, r, 2, regions[r - 1].rail_tm, y); }
double dw_tonmiles(const Drivers& d, int r, int y) { return mode_tonmiles(d, r, 3, regions[r - 1].dw_tm, y); }

// Shares of truck ton-miles by size class (1 light, 2 medium, 3 heavy): the
// heavy share has risen a little over time, light and medium keep their ratio.
double size_share(int r, int cls, int y) {
    const FreightProfile& p = prof(r);
    const double heavy = p.heavy - 0.0015 * (2021 - y);
    const double rest = 1.0 - heavy;
    const double medium = rest * p.medium / (1.0 - p.heavy);
    if (cls == 3) return heavy;
    if (cls == 2) return medium;
    return rest - medium;
}

// Tons carried per truck by size class, averaged over the miles the trucks
// run loaded and empty.
double load_factor(int r, int cls, int y) {
    static constexpr double base[4] = {0, 0.8, 2.5, 7.5};
    return base[cls] * (cls == 3 ? prof(r).load_h : prof(r).load_m) * (1.0 + 0.002 * (y - 2021));
}

// Truck fuel economy, miles per gallon, by size class and fuel (2 diesel,
// 1 gasoline, 5 LPG, 8 natural gas, gallons of gasoline equivalent).
double truck_mpg(int r, int cls, int fuel, int y) {
    double dsl;
    if (cls == 3)
        dsl = anchors(y, {{1995, 5.4}, {2021, 6.6}, {2050, 8.6}});
    else if (cls == 2)
        dsl = anchors(y, {{1995, 8.0}, {2021, 9.4}, {2050, 12.0}});
    else
        dsl = anchors(y, {{1995, 17.0}, {2021, 20.5}, {2050, 28.0}});
    double rel = 1.0;
    if (fuel == 1) rel = cls == 3 ? 0.80 : (cls == 2 ? 0.82 : 0.85);
    if (fuel == 5) rel = cls == 3 ? 0.72 : (cls == 2 ? 0.75 : 0.78);
    if (fuel == 8) rel = 0.85;
    return dsl * rel * prof(r).mpg;
}

// Fuel shares of truck ton-miles by size class: natural gas and LPG small,
// gasoline mostly in light trucks and falling, diesel the rest.
struct TruckFuels {
    double ds, mg, lg, ng;
};
TruckFuels truck_fuels(int r, int cls, int y) {
    const FreightProfile& p = prof(r);
    const double t = (y - 1995) / 26.0;  // 0 in 1995, 1 in 2021
    TruckFuels f{};
    const double ng_full = cls == 3 ? p.truck_ng : (cls == 2 ? 0.8 * p.truck_ng : 0.5 * p.truck_ng);
    f.ng = ng_full * (0.3 + 0.7 * t);
    f.lg = cls == 3 ? 0.005 : (cls == 2 ? 0.02 : 0.03);
    const double mg21 = cls == 3 ? 0.02 : (cls == 2 ? 0.18 : p.light_mg);
    f.mg = mg21 * (1.15 - 0.15 * t);
    if (f.mg > 0.9) f.mg = 0.9;
    f.ds = 1.0 - f.mg - f.lg - f.ng;
    return f;
}

struct ModeFuels {
    double ds, b, ng;  // diesel; electricity (rail) or residual fuel (waterborne); natural gas
};
ModeFuels rail_fuels(int r, int y) {
    const FreightProfile& p = prof(r);
    const double t = (y - 1995) / 26.0;
    const double el = p.rail_el * (0.6 + 0.4 * t);
    return {1.0 - el - p.rail_ng, el, p.rail_ng};
}
ModeFuels dm_fuels(int r, int y) {
    const FreightProfile& p = prof(r);
    const double rs = p.dm_rs + 0.004 * (2021 - y);
    return {1.0 - rs - p.dm_ng, rs, p.dm_ng};
}

// Income per person in dollars, the driver of the heavy-truck share curve
// (GDP per person, from disposable income at its share of GDP in the restart data).
double gdp_per_person(const Drivers& d, int r, int y) { return 1000.0 * d.income(r, y) / 0.68; }

// ---------------------------------------------------------------------------
// Freight sectors of the tonnage tables and the macro industry each maps to.
constexpr int kSectorIndustry[16] = {0, 10, 18, 17, 19, 1, 4, 3, 9, 7, 5, 6, 2, 20, 21, 8};

struct SectorProfile {
    double weight;  // relative truck tons in 2016
    double haul;    // average truck haul, miles (USA)
    double truck;   // truck share of the sector's tons in 2016
    double rail, water, pipe, air;  // split of the other tons
};
constexpr std::array<SectorProfile, 15> sectors = {{
    {1.2, 120, 0.75, 0.55, 0.25, 0.19, 0.01},
    {0.8, 180, 0.70, 0.55, 0.25, 0.19, 0.01},
    {1.0, 150, 0.80, 0.55, 0.25, 0.19, 0.01},
    {0.6, 250, 0.65, 0.55, 0.25, 0.19, 0.01},
    {1.5, 90, 0.55, 0.50, 0.20, 0.30, 0.00},
    {0.9, 200, 0.60, 0.25, 0.15, 0.60, 0.00},
    {0.7, 160, 0.72, 0.55, 0.25, 0.19, 0.01},
    {1.1, 110, 0.85, 0.55, 0.25, 0.19, 0.01},
    {0.8, 220, 0.68, 0.55, 0.25, 0.19, 0.01},
    {1.3, 140, 0.62, 0.55, 0.25, 0.19, 0.01},
    {0.6, 300, 0.78, 0.60, 0.20, 0.10, 0.10},
    {1.0, 100, 0.50, 0.60, 0.30, 0.10, 0.00},
    {0.9, 180, 0.74, 0.55, 0.25, 0.19, 0.01},
    {0.7, 260, 0.80, 0.60, 0.20, 0.10, 0.10},
    {0.5, 130, 0.66, 0.55, 0.25, 0.19, 0.01},
}};

double sector_go(const Drivers& d, int r, int y, int s) { return d.go(r, y, kSectorIndustry[s]); }
// Haul and truck share of each sector stay as they are, so the tons per unit
// of output carry the ton-miles' growth alone.
double sector_haul(int r, int s, int) { return sectors[s - 1].haul * prof(r).haul; }
double sector_truck_share(int s, int) { return sectors[s - 1].truck; }

// Truck tons (million) by sector: each sector's tons follow its gross output,
// and the year's level is set so that tons times haul give the truck ton-miles.
struct Tonnage {
    std::array<std::array<std::array<double, kTonsYears + 1>, 16>, kRegions + 1> truck{};  // [r][s][year column]
    std::array<std::array<double, 16>, kRegions + 1> go16{};                               // [r][s] gross output 2016
};
std::shared_ptr<const Tonnage> build_tonnage(const Drivers& d) {
    auto t = std::make_shared<Tonnage>();
    for (int r = 1; r <= kRegions; ++r) {
        for (int s = 1; s <= 15; ++s) {
            t->go16[r][s] = sector_go(d, r, kTonsLast, s);
        }
        for (int j = 1; j <= kTonsYears; ++j) {
            const int y = 1994 + j;
            double raw[16] = {}, sum = 0;
            for (int s = 1; s <= 15; ++s) {
                raw[s] = sectors[s - 1].weight * sector_go(d, r, y, s) / t->go16[r][s];
                sum += raw[s] * sector_haul(r, s, y);
            }
            const double level = 1000.0 * truck_tonmiles(d, r, y) / sum;  // million ton-miles over miles
            for (int s = 1; s <= 15; ++s) t->truck[r][s][j] = level * raw[s];
        }
    }
    return t;
}

// All-mode tons of a sector and each mode's part (1 truck, 2 rail, 3 water, 4 pipeline, 5 air).
double tons_all(const Tonnage& t, int r, int s, int y) { return t.truck[r][s][y - 1994] / sector_truck_share(s, y); }
double tons_mode(const Tonnage& t, int r, int s, int y, int mode) {
    const double truck = t.truck[r][s][y - 1994];
    if (mode == 1) return truck;
    const double other = tons_all(t, r, s, y) - truck;
    const SectorProfile& p = sectors[s - 1];
    const double split = mode == 2 ? p.rail : mode == 3 ? p.water : mode == 4 ? p.pipe : p.air;
    return other * split;
}

// ---------------------------------------------------------------------------
// International shipping: representative ports, trade lists and route lengths.
struct Port {
    double lat, lon;
};
constexpr Port ports[kRegions] = {
    {29.7, -95.0}, {44.6, -63.6}, {19.2, -96.1}, {51.9, 4.5},   {35.4, 139.6}, {-33.9, 151.2},
    {35.5, 129.4}, {44.7, 37.8},  {41.6, 41.6},  {29.9, 121.6}, {19.0, 72.8},  {1.3, 103.8},
    {26.6, 50.2},  {6.4, 3.4},    {-24.0, -46.3}, {10.6, -67.0}};

// Sea route between two regions in miles: the great-circle distance between
// their ports lengthened for coasts and canals.
double route_miles(int i, int e) {
    constexpr double kPi = 3.14159265358979323846;
    const double la1 = ports[i - 1].lat * kPi / 180, la2 = ports[e - 1].lat * kPi / 180;
    const double dlon = (ports[e - 1].lon - ports[i - 1].lon) * kPi / 180;
    const double c = std::sin(la1) * std::sin(la2) + std::cos(la1) * std::cos(la2) * std::cos(dlon);
    const double arc = std::acos(std::fmax(-1.0, std::fmin(1.0, c)));
    return 300.0 + 1.25 * 3959.0 * arc;
}
// Distances enter the model in billions of miles, so that tons times distance
// are billions of ton-miles like the history.
double route_input(int i, int e) { return i == e ? 0.0 : route_miles(i, e) * 1e-9; }

// Trade of 2021 by region, million tons: exports and imports, and the pairs that
// trade more than their sizes alone suggest.
struct TradeList {
    std::array<double, kRegions> exports, imports;
    std::vector<std::array<int, 3>> ties;  // importer, exporter, weight x 10
};
const TradeList crude_list{
    {140, 180, 55, 60, 0, 10, 0, 230, 90, 0, 0, 40, 850, 290, 60, 80},
    {300, 25, 5, 450, 120, 15, 130, 0, 5, 510, 210, 230, 10, 15, 10, 20},
    {{1, 2, 50}, {1, 3, 30}, {1, 16, 20}, {4, 8, 25}, {4, 14, 15}, {4, 9, 20}, {10, 8, 15}, {10, 13, 20},
     {11, 13, 20}, {5, 13, 25}, {7, 13, 25}, {12, 13, 20}, {10, 14, 15}, {11, 14, 15}, {10, 15, 20}, {10, 16, 15},
     {4, 1, 15}, {12, 6, 20}, {10, 6, 15}}};
const TradeList thermal_list{
    {40, 5, 0, 3, 0, 200, 0, 150, 20, 3, 0, 430, 0, 70, 0, 60},
    {5, 4, 8, 80, 110, 0, 100, 5, 10, 230, 180, 140, 15, 5, 10, 5},
    {{10, 12, 25}, {11, 12, 20}, {5, 6, 25}, {7, 6, 20}, {4, 8, 20}, {10, 8, 15}, {4, 16, 20}, {4, 14, 15},
     {11, 14, 20}, {4, 1, 15}}};
const TradeList met_list{
    {45, 30, 0, 0, 0, 170, 0, 40, 5, 0, 0, 0, 0, 0, 0, 0},
    {2, 1, 3, 40, 50, 0, 30, 0, 2, 60, 70, 20, 5, 2, 12, 3},
    {{10, 6, 20}, {11, 6, 20}, {5, 6, 25}, {4, 1, 20}, {15, 1, 20}, {5, 2, 15}, {10, 8, 15}}};

// A trade matrix in tons a year, importer by exporter: the product of the two
// sizes and the ties, balanced so that rows and columns give the lists (no
// region trades with itself).
using Matrix = std::array<std::array<double, kRegions + 1>, kRegions + 1>;
Matrix trade_matrix(const TradeList& t) {
    Matrix m{};
    for (int i = 1; i <= kRegions; ++i)
        for (int e = 1; e <= kRegions; ++e) {
            if (i == e) continue;
            double w = 1.0;
            for (const auto& tie : t.ties)
                if (tie[0] == i && tie[1] == e) w = tie[2] / 10.0;
            m[i][e] = t.imports[i - 1] * t.exports[e - 1] * w;
        }
    double tot_exp = 0, tot_imp = 0;
    for (int r = 1; r <= kRegions; ++r) {
        tot_exp += t.exports[r - 1];
        tot_imp += t.imports[r - 1];
    }
    for (int pass = 0; pass < 50; ++pass) {
        for (int i = 1; i <= kRegions; ++i) {  // rows to the imports, scaled to the world exports
            double row = 0;
            for (int e = 1; e <= kRegions; ++e) row += m[i][e];
            const double want = t.imports[i - 1] * tot_exp / tot_imp;
            if (row > 0)
                for (int e = 1; e <= kRegions; ++e) m[i][e] *= want / row;
        }
        for (int e = 1; e <= kRegions; ++e) {  // columns to the exports
            double col = 0;
            for (int i = 1; i <= kRegions; ++i) col += m[i][e];
            if (col > 0)
                for (int i = 1; i <= kRegions; ++i) m[i][e] *= t.exports[e - 1] / col;
        }
    }
    for (auto& row : m)
        for (double& v : row) v *= 1e6;  // million tons to tons
    return m;
}

// Ton-miles (billion) that an exporter's shipments of one matrix make in 2021.
double matrix_tonmiles(const Matrix& m, int e) {
    double tm = 0;
    for (int i = 1; i <= kRegions; ++i) tm += m[i][e] * route_input(i, e);
    return tm;
}

const Matrix& crude_matrix() {
    static const Matrix m = trade_matrix(crude_list);
    return m;
}
const Matrix& thermal_matrix() {
    static const Matrix m = trade_matrix(thermal_list);
    return m;
}
const Matrix& met_matrix() {
    static const Matrix m = trade_matrix(met_list);
    return m;
}

// World ton-miles of 2021 (billion) and each region's share, for the cargo
// types not formed from the matrices: 1 general cargo, 3 products, 5 LPG, 6 LNG.
constexpr double kGeneralShare[kRegions] = {0.09, 0.03, 0.03, 0.20, 0.06, 0.02, 0.05, 0.03,
                                             0.02, 0.20, 0.04, 0.10, 0.04, 0.04, 0.03, 0.02};
constexpr double kProductShare[kRegions] = {0.14, 0.02, 0.01, 0.12, 0.02, 0.01, 0.05, 0.12,
                                             0.02, 0.05, 0.07, 0.12, 0.16, 0.03, 0.02, 0.04};
constexpr double kLpgShare[kRegions] = {0.35, 0.02, 0.01, 0.04, 0.01, 0.02, 0.01, 0.03,
                                         0.01, 0.02, 0.01, 0.03, 0.35, 0.05, 0.01, 0.03};
constexpr double kLngShare[kRegions] = {0.15, 0.01, 0.01, 0.03, 0.01, 0.22, 0.01, 0.08,
                                         0.01, 0.01, 0.01, 0.12, 0.25, 0.06, 0.01, 0.01};
constexpr double kWorld[7] = {0, 40000, 0, 3500, 0, 500, 1600};

// The driver of a cargo type's ton-miles of region r, as the marine model
// forms it from the restart data (years 2001 on): gross output of twelve
// sectors for general cargo; the exports that crude production and liquids
// consumption give (they grow with the square of production over
// consumption); consumption of petroleum products, LPG and natural gas of all
// sectors; coal exports by coal type, weighted by the region's 2021 coal trade.
double marine_driver(const Drivers& d, int r, int cargo, int y) {
    using namespace sys;
    switch (cargo) {
        case 1: {
            double go = 0.0;
            for (int s : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 20, 21}) go += d.go(r, y, s);
            return go;
        }
        case 2: {
            // Oil supply regions of each region (0 ends a list); SKO has no production.
            constexpr int supply[16][3] = {{21}, {6}, {15}, {10}, {12}, {4}, {0}, {17},
                                           {19, 20}, {7}, {11}, {16}, {13, 14}, {1, 2, 3}, {5}, {8, 9}};
            double prod = r == 7 ? 1.0 : 0.0;
            for (int s : supply[r - 1])
                for (int k = 1; k <= 6 && s > 0; ++k) prod += svregionalproduction(k, s, y);
            return prod * prod / totliqkbpd(r, y);
        }
        case 3:
            return qdscm(r, y) + qdsrs(r, y) + qdsin(r, y) + qdstr(r, y) + qdspg(r, y) + qdsdh(r, y) + qmgcm(r, y) +
                   qmgin(r, y) + qmgtr(r, y) + qrscm(r, y) + qrsin(r, y) + qrstr(r, y) + qrspg(r, y) + qrsdh(r, y) +
                   qksrs(r, y) + qkscm(r, y) + qksin(r, y) + qpcin(r, y) + qjftr(r, y) + qspin(r, y) + qsptr(r, y) +
                   qopin(r, y) + qoptr(r, y);
        case 4: {
            double w = 0.0;
            for (int t = 1; t <= 2; ++t) {
                const double x21 = coal_exports_subtype(t, r, 2021);
                if (x21 > 0.0)
                    w += matrix_tonmiles(t == 1 ? thermal_matrix() : met_matrix(), r) * coal_exports_subtype(t, r, y) / x21;
            }
            return w;
        }
        case 5: return qlgcm(r, y) + qlgrs(r, y) + qlgin(r, y) + qlgtr(r, y);
        default: return qngcm(r, y) + qngrs(r, y) + qngin(r, y) + qngtr(r, y) + qngpg(r, y) + qngdh(r, y);
    }
}

// History ton-miles: the 2021 level moved with the cargo's driver, so the
// projection's first year goes on at the pace of the years before (before
// 2001, the first year of the drivers, at their 2001-2002 pace).
double hist_tonmiles(const Drivers& d, int r, int cargo, int y) {
    double v21;
    switch (cargo) {
        case 1: v21 = kWorld[1] * kGeneralShare[r - 1]; break;
        case 2: v21 = matrix_tonmiles(crude_matrix(), r); break;
        case 3: v21 = kWorld[3] * kProductShare[r - 1]; break;
        case 4: v21 = matrix_tonmiles(thermal_matrix(), r) + matrix_tonmiles(met_matrix(), r); break;
        case 5: v21 = kWorld[5] * kLpgShare[r - 1]; break;
        default: v21 = kWorld[6] * kLngShare[r - 1]; break;
    }
    const double base = marine_driver(d, r, cargo, 2021);
    if (v21 <= 0.0 || !(base > 0.0)) return v21;
    if (y >= 2001) return v21 * marine_driver(d, r, cargo, y) / base;
    const double d01 = marine_driver(d, r, cargo, 2001), d02 = marine_driver(d, r, cargo, 2002);
    return v21 * d01 / base * std::pow(d02 / d01, y - 2001);
}

// Share-driven regions: their shipping follows a share of the yearly change of
// the other regions' total (cargo, region, share).
constexpr std::array<std::array<double, 3>, 7> kShareDriven = {{
    {3, 13, 0.25}, {3, 8, 0.15}, {5, 13, 0.40}, {5, 1, 0.35}, {6, 13, 0.30}, {6, 6, 0.20}, {6, 1, 0.25}}};
double share_driven(int cargo, int r) {
    for (const auto& s : kShareDriven)
        if (static_cast<int>(s[0]) == cargo && static_cast<int>(s[1]) == r) return s[2];
    return 0.0;
}

// Energy use per ton-mile of shipping (Btu) in 2021 by cargo type: container
// ships and the other general cargo use most, crude tankers and bulk
// carriers least; with some 62 trillion ton-miles, 8,300 trillion Btu of
// bunker fuel in 2021. It falls by 0.7 % a year, before 2021 and after.
constexpr double kShipEff[7] = {0, 155, 60, 110, 65, 160, 170};
constexpr double kShipEffGain = 0.007;

// The projected path of energy use per ton-mile, divided by the model's
// lowering for a rising oil price (the growth of the smoothed oil price of
// the restart data times the elasticity), so that the intensity the model
// uses goes on at the history's pace.
constexpr double kFelas = 0.5;
double oil_lowering(int y) {
    constexpr float alpha = 2.0f / 11.0f;
    float avg = sys::wptpprc(2005), prev = avg;
    for (int k = 2006; k <= std::min(y, 2050); ++k) {
        prev = avg;
        avg = (1.0f - alpha) * avg + alpha * sys::wptpprc(k);
    }
    const double g = (avg - prev) / prev;
    return g < 0.0 ? 1.0 : 1.0 - kFelas * g;
}

// Bunkering shares of regions 2 to 16 (the USA bunkers its own ships' fuel):
// the marine bunker sales of 2021 by region, trillion Btu. Singapore makes
// other Asia the largest, then the ports of Europe, China, Fujairah in the
// Middle East and Korea.
constexpr double kBunker[kRegions] = {0, 45, 28, 1950, 150, 36, 400, 120, 80, 750, 50, 2500, 700, 265, 105, 240};
double bunker_share(int r, int y) {
    auto raw = [y](int k) {
        if (k == 1) return 0.0;
        double v = kBunker[k - 1];
        if (k == 10) v *= 1.0 + 0.02 * (y - 2021);  // China's ports gain
        if (k == 4) v *= 1.0 - 0.005 * (y - 2021);
        return v;
    };
    double sum = 0;
    for (int k = 2; k <= kRegions; ++k) sum += raw(k);
    return raw(r) / sum;
}

// The marine fuel-share logit, calibrated to the path shares of 2022 at the
// price ratios of the example restart data (distillate and residual fuel over LNG).
constexpr double kDsOverLng = 1.72, kRsOverLng = 0.79;
constexpr double kBetaDs = -0.8, kBetaRs = -1.2, kBetaTime = -0.04;

double rs_path(int r, int y) {
    return anchors(y, {{1995, 0.85}, {2015, 0.80}, {2021, 0.74}, {2035, 0.62}, {2050, 0.50}}) - 0.004 * (r % 4);
}
double lng_path(int r, int y) {
    return anchors(y, {{1995, 0.0}, {2010, 0.005}, {2015, 0.01}, {2021, 0.03}, {2035, 0.10}, {2050, 0.18}}) *
           (1.0 + 0.05 * (r % 3));
}

// ---------------------------------------------------------------------------
// Trucks: survival parameter sets and the fuel-use standards.
//
// Sets 1-5 are ageing curves. Sets 6, 7 and 8 belong to the truck regions USA,
// EUR and CHI: a constant yearly scrapping rate h from the second year of age on
// (shape 1, location 0, scale -1 / ln(1 - h)), chosen by size class so that the
// truck model's first projection year scraps what the fleet history replaced:
// its new trucks of 2017 continue the history's sales trend at the ton-miles'
// own growth. A constant rate scraps the same share whatever the ages of the
// stock, so the years after keep that pace.
int truck_set(int r) {
    if (!Fleet::truck_region(r)) return 0;
    int n = 5;
    for (int k = 1; k <= r; ++k) n += Fleet::truck_region(k) ? 1 : 0;
    return n;
}

// The truck history of one size class of a region: sales (million) and stock by year.
struct TruckClassHistory {
    std::array<double, kHistLast - kHistFirst + 1> sales{}, stock{};
};
TruckClassHistory truck_class_history(const Fleet& f, int r, int cls) {
    TruckClassHistory h;
    for (const VehicleRow& v : f.rows) {
        if (v.region != r) continue;
        const bool in = cls == 1 ? v.service == 1 && v.type == 2 : v.type == 3 && v.service == (cls == 2 ? 7 : 6);
        if (!in) continue;
        for (std::size_t j = 0; j < h.sales.size(); ++j) {
            h.sales[j] += v.sales[j] / 1000.0;
            h.stock[j] += v.stock[j];
        }
    }
    return h;
}

// The scrapping rate that makes the truck model's 2017 sales of a size class
// continue its history (sales of 2016 grown by their last yearly change), with
// the 2016 stock by age that the model builds from the sales by vintage.
double truck_scrap_rate(const Fleet& f, int r, int cls) {
    const TruckClassHistory h = truck_class_history(f, r, cls);
    auto sales = [&h](int y) { return h.sales[y - kHistFirst]; };
    const double stock16 = h.stock[2016 - kHistFirst];
    const double want = sales(2016) * sales(2016) / sales(2015);
    const double growth = h.stock[2017 - kHistFirst] / stock16 - 1.0;
    const double target = (want - stock16 * growth) / stock16;  // trucks scrapped over the 2016 stock
    // Share of the 2016 stock scrapped in 2017 at the rate x: ages 2-33 at x, age 34 at 0.1.
    auto scrapped = [&](double x) {
        const double q = 1.0 - x;
        double all = 0.0, gone = 0.0;
        for (int i = 1; i <= 34; ++i) {
            const double w = sales(2017 - i) * (i <= 2 ? 1.0 : q);
            all += w;
            if (i >= 2) gone += w * (i == 34 ? 0.1 : x);
        }
        return gone / all;
    };
    double lo = 0.0, hi = 0.5;
    for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (lo + hi);
        (scrapped(mid) < target ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

double surv_scale(const Fleet& f, int set, int cls) {
    for (int r = 1; r <= kRegions; ++r)
        if (truck_set(r) == set) return -1.0 / std::log(1.0 - truck_scrap_rate(f, r, cls));
    return (15.0 + 2.0 * set) * (cls == 1 ? 0.9 : cls == 2 ? 1.0 : 1.05);
}
double surv_shape(int set, int) { return set >= 6 ? 1.0 : 2.0 + 0.2 * set; }
double surv_location(int set, int) { return set >= 6 ? 0.0 : 0.25 + 0.25 * set; }

// New-truck fuel use of 2016 (L/100 km on the road) by size class and fuel
// (1 gasoline, 2 diesel) where a region has no truck rows of its own.
double generic_truck_l100(int cls, int fuel) {
    static constexpr double gas[4] = {0, 13.5, 30.0, 45.0};
    static constexpr double dsl[4] = {0, 11.0, 24.0, 36.0};
    return fuel == 1 ? gas[cls] : dsl[cls];
}

// The vehicle-table segments of a truck size class (light: services 1 and 2 of type 2).
double fleet_truck_l100(const Fleet& f, int r, int cls, int tech) {
    constexpr int col2016 = 2016 - kHistFirst;
    const VehicleRow* row = nullptr;
    if (cls == 3) row = f.find(r, 6, 3, tech);
    if (cls == 2) row = f.find(r, 7, 3, tech);
    if (cls == 1) {
        row = f.find(r, 2, 2, tech);
        if (!row || row->fe_new[col2016] <= 0) row = f.find(r, 1, 2, tech);
    }
    return row && row->fe_new[col2016] > 0 ? row->fe_new[col2016] : 0.0;
}

double truck_standard(const Fleet& f, int r, int cls, int fuel, int y) {
    const double strict = prof(r).standard;
    if (strict <= 0) return 0.0;
    double base = fleet_truck_l100(f, r, cls, fuel == 1 ? GAS : DSL);
    if (base <= 0) base = generic_truck_l100(cls, fuel) * strict;
    // Starts a little above the new trucks of 2016 and tightens.
    return 1.03 * base * anchors(y, {{2017, 1.0}, {2021, 0.97}, {2027, 0.88}, {2035, 0.82}, {2050, 0.75}});
}

// Capital cost of a new truck (2015 dollars): body and chassis (IC) and the
// powertrain with its fuel system (IF), by size class and technology.
double truck_ic(int cls) {
    static constexpr double ic[4] = {0, 32000, 60000, 110000};
    return ic[cls];
}
double truck_if(int cls, char tech, int y) {
    static constexpr double mg[4] = {0, 4000, 8000, 15000};
    static constexpr double dl[4] = {0, 9000, 14000, 25000};
    static constexpr double ng[4] = {0, 14000, 30000, 55000};
    static constexpr double el[4] = {0, 40000, 120000, 300000};
    switch (tech) {
        case 'M': return mg[cls] * (1.0 + 0.003 * (y - 2021));
        case 'D': return dl[cls] * (1.0 + 0.004 * (y - 2021));
        case 'N': return ng[cls] * anchors(y, {{1995, 1.3}, {2021, 1.0}, {2050, 0.7}});
        default: return el[cls] * anchors(y, {{1995, 2.0}, {2015, 1.6}, {2021, 1.0}, {2030, 0.55}, {2050, 0.35}});
    }
}

// Label of block rows: "<block> <row>".
std::function<std::string(int)> block_labels(int rows_per_block, std::function<std::string(int)> block,
                                             std::function<std::string(int)> row) {
    return [=](int i) { return block((i - 1) / rows_per_block + 1) + " " + row((i - 1) % rows_per_block + 1); };
}
std::string cls_name(int c) { return c == 1 ? "light" : c == 2 ? "medium" : "heavy"; }

}  // namespace

double truck_tonmiles(const Drivers& d, int r, int y) { return mode_tonmiles(d, r, 1, regions[r - 1].truck_tm, y); }

// ===========================================================================
Sheet sheet_fr_trkrlwtr(const Drivers& d) {
    Sheet sh;
    sh.name = "FR_TrkRlWtr";
    auto& rg = sh.ranges;
    auto hist_table = [&](const std::string& name, const std::string& note, std::function<double(int, int)> v) {
        rg.push_back(make(name, Kind::Real, kFrHist, 16, 1, note + "; rows: years 1995-2021; " + kCols16,
                          [v](int k, int l, int) { return v(l, 1994 + k); }, year_label));
    };
    hist_table("qT_TonMiles", "truck ton-miles, billion", [&d](int r, int y) { return truck_tonmiles(d, r, y); });
    hist_table("qR_TonMiles", "rail ton-miles, billion", [&d](int r, int y) { return rail_tonmiles(d, r, y); });
    hist_table("qDM_TonMiles", "domestic waterborne ton-miles, billion", [&d](int r, int y) { return dw_tonmiles(d, r, y); });

    const char* mnames[3] = {"MShare_T", "MShare_R", "MShare_DM"};
    const char* mmodes[3] = {"truck", "rail", "domestic waterborne"};
    for (int m = 0; m < 3; ++m)
        rg.push_back(make(mnames[m], Kind::Real, 9, 16, 1,
                          std::string("share of ") + mmodes[m] + " ton-miles by commodity group; rows: groups 1-9; " + kCols16,
                          [m](int k, int, int) { return kModeShare[m][k - 1]; },
                          [](int i) { return "group " + std::to_string(i); }));
    for (const char* n : {"MSwitch_T", "MSwitch_R", "MSwitch_DM"})
        rg.push_back(make(n, Kind::Real, 9, 16, 1, "mode switch by commodity group (none); rows: groups 1-9; " + std::string(kCols16),
                          [](int, int, int) { return 0.0; }, [](int i) { return "group " + std::to_string(i); }));

    hist_table("qShare_T_H", "heavy trucks' share of truck ton-miles", [](int r, int y) { return size_share(r, 3, y); });
    hist_table("qShare_T_M", "medium trucks' share of truck ton-miles", [](int r, int y) { return size_share(r, 2, y); });
    hist_table("qShare_T_L", "light trucks' share of truck ton-miles", [](int r, int y) { return size_share(r, 1, y); });

    // Heavy-truck share curve: exponent of income per person, constant through 2021's share.
    constexpr double kHeavyExp = 0.06;
    rg.push_back(per_region("Coef_A", Kind::Real, "exponent of the heavy-truck share curve", [](int) { return kHeavyExp; }));
    std::array<double, kRegions + 1> heavy_b{};
    for (int r = 1; r <= kRegions; ++r)
        heavy_b[r] = std::log(size_share(r, 3, 2021)) - kHeavyExp * std::log(gdp_per_person(d, r, 2021));
    rg.push_back(per_region("Coef_B", Kind::Real, "constant of the heavy-truck share curve",
                            [heavy_b](int r) { return heavy_b[r]; }));
    // Natural-gas (rail in CHI and IND: electricity) share growth, to 2029 and from 2030.
    auto coef = [&](const std::string& name, const std::string& what, double v, double v_elec) {
        rg.push_back(per_region(name, Kind::Real, what, [v, v_elec](int r) { return (r == 10 || r == 11) ? v_elec : v; }));
    };
    coef("Coef_R_A", "rail natural-gas share growth to 2029 (CHI, IND: electricity)", 0.25, 0.6);
    coef("Coef_R_B", "rail natural-gas share growth from 2030 (CHI, IND: electricity)", 0.35, 0.8);
    coef("Coef_DM_A", "domestic waterborne natural-gas share growth to 2029", 0.3, 0.3);
    coef("Coef_DM_B", "domestic waterborne natural-gas share growth from 2030", 0.4, 0.4);
    coef("Coef_TH_A", "heavy-truck natural-gas share growth to 2029", 0.4, 0.4);
    coef("Coef_TH_B", "heavy-truck natural-gas share growth from 2030", 0.5, 0.5);
    coef("Coef_TM_A", "medium-truck natural-gas share growth to 2029", 0.3, 0.3);
    coef("Coef_TM_B", "medium-truck natural-gas share growth from 2030", 0.4, 0.4);
    coef("Coef_TL_A", "light-truck natural-gas share growth to 2029", 0.2, 0.2);
    coef("Coef_TL_B", "light-truck natural-gas share growth from 2030", 0.3, 0.3);

    rg.push_back(make("qShare_R_F", Kind::Real, kFrHist, 48, 1,
                      "rail fuel shares; rows: years 1995-2021; columns: per region DS EL NG",
                      [](int k, int l, int) {
                          const ModeFuels f = rail_fuels((l - 1) / 3 + 1, 1994 + k);
                          const int fu = (l - 1) % 3;
                          return fu == 0 ? f.ds : fu == 1 ? f.b : f.ng;
                      },
                      year_label));
    rg.push_back(make("qShare_DM_F", Kind::Real, kFrHist, 48, 1,
                      "domestic waterborne fuel shares; rows: years 1995-2021; columns: per region DS RS NG",
                      [](int k, int l, int) {
                          const ModeFuels f = dm_fuels((l - 1) / 3 + 1, 1994 + k);
                          const int fu = (l - 1) % 3;
                          return fu == 0 ? f.ds : fu == 1 ? f.b : f.ng;
                      },
                      year_label));
    const char* tf_names[4] = {"", "qShare_TL_F", "qShare_TM_F", "qShare_TH_F"};
    for (int c : {3, 2, 1})
        rg.push_back(make(tf_names[c], Kind::Real, kFrHist, 64, 1,
                          cls_name(c) + "-truck fuel shares; rows: years 1995-2021; columns: per region DS MG LG NG",
                          [c](int k, int l, int) {
                              const TruckFuels f = truck_fuels((l - 1) / 4 + 1, c, 1994 + k);
                              const int fu = (l - 1) % 4;
                              return fu == 0 ? f.ds : fu == 1 ? f.mg : fu == 2 ? f.lg : f.ng;
                          },
                          year_label));
    hist_table("LoadFactor_HT", "heavy-truck load, tons per truck", [](int r, int y) { return load_factor(r, 3, y); });
    hist_table("LoadFactor_MT", "medium-truck load, tons per truck", [](int r, int y) { return load_factor(r, 2, y); });
    hist_table("LoadFactor_LT", "light-truck load, tons per truck", [](int r, int y) { return load_factor(r, 1, y); });

    const char* cls_code[4] = {"", "l", "m", "h"};
    for (int c : {3, 2, 1})
        for (const auto& [suffix, fuel] : {std::pair{"d", 2}, std::pair{"mg", 1}, std::pair{"lpg", 5}, std::pair{"cng", 8}}) {
            const std::string name = std::string("mpg_") + cls_code[c] + "_" + suffix;
            const int cc = c, ff = fuel;
            rg.push_back(make(name, Kind::Real, kFrYears, 16, 1,
                              cls_name(c) + "-truck fuel economy, miles per gallon (gasoline equivalent); rows: years 1995-2050; " +
                                  kCols16,
                              [cc, ff](int k, int l, int) { return truck_mpg(l, cc, ff, 1994 + k); }, year_label));
        }
    rg.push_back(scalar("FPElasA_H", "heavy-truck efficiency response to fuel price, 2021-2023", 0.15));
    rg.push_back(scalar("FPElasB_H", "heavy-truck efficiency response to fuel price, from 2024", 0.25));
    rg.push_back(scalar("FPElasA_M", "medium-truck efficiency response to fuel price, 2021-2023", 0.12));
    rg.push_back(scalar("FPElasB_M", "medium-truck efficiency response to fuel price, from 2024", 0.20));
    rg.push_back(scalar("FPElasA_L", "light-truck efficiency response to fuel price, 2021-2023", 0.10));
    rg.push_back(scalar("FPElasB_L", "light-truck efficiency response to fuel price, from 2024", 0.15));
    rg.push_back(make("EFF_DM", Kind::Real, kFrYears, 16, 1,
                      "domestic waterborne energy intensity, Btu per ton-mile; rows: years 1995-2050; " + std::string(kCols16),
                      [](int k, int l, int) { return prof(l).eff_dm * std::exp(-0.005 * (1994 + k - 2021)); }, year_label));
    rg.push_back(make("EFF_R", Kind::Real, kFrYears, 16, 1,
                      "rail energy intensity, Btu per ton-mile; rows: years 1995-2050; " + std::string(kCols16),
                      [](int k, int l, int) { return prof(l).eff_rail * std::exp(-0.006 * (1994 + k - 2021)); }, year_label));
    return sh;
}

// ===========================================================================
Sheet sheet_fr_marine(const Drivers& d) {
    Sheet sh;
    sh.name = "FR_Marine";
    auto& rg = sh.ranges;
    const char* cargo[7] = {"", "general cargo", "crude oil", "products", "coal", "LPG", "LNG"};
    rg.push_back(make("HTonMiles", Kind::Real, kFrHist, 16, 6,
                      "international shipping ton-miles, billion; row blocks: cargo types 1-6, years 1995-2021; " +
                          std::string(kCols16),
                      [&d](int k, int l, int j) { return hist_tonmiles(d, l, j, 1994 + k); },
                      block_labels(kFrHist, [cargo](int j) { return std::string(cargo[j]); }, year_label)));
    auto matrix = [&](const std::string& name, const std::string& note, std::function<double(int, int)> v) {
        rg.push_back(make(name, Kind::Real, 16, 16, 1, note + "; rows: importers, columns: exporters USA-CSA",
                          [v](int k, int l, int) { return v(k, l); }, code));
    };
    matrix("Crude_Matrix_H", "crude oil trade 2021, tons a year", [](int i, int e) { return crude_matrix()[i][e]; });
    matrix("Crude_Mat_Miles", "crude oil routes, billion miles", route_input);
    matrix("CoalT_Matrix_H", "thermal coal trade 2021, tons a year", [](int i, int e) { return thermal_matrix()[i][e]; });
    matrix("CoalM_Matrix_H", "metallurgical coal trade 2021, tons a year", [](int i, int e) { return met_matrix()[i][e]; });
    matrix("CoalT_Mat_Miles", "thermal coal routes, billion miles", route_input);
    matrix("CoalM_Mat_Miles", "metallurgical coal routes, billion miles", route_input);
    rg.push_back(make("Htm_Eff", Kind::Real, kFrHist, 6, 1,
                      "shipping energy use, Btu per ton-mile; rows: years 1995-2021; columns: cargo types 1-6",
                      [](int k, int l, int) { return kShipEff[l] * std::exp(-kShipEffGain * (1994 + k - 2021)); }, year_label));
    rg.push_back(make("Ptm_Eff", Kind::Real, 37, 6, 1,
                      "projected shipping energy use, Btu per ton-mile; rows: years 2022-2058; columns: cargo types 1-6",
                      [](int k, int l, int) { return kShipEff[l] * std::exp(-kShipEffGain * k) / oil_lowering(2021 + k); },
                      [](int i) { return std::to_string(2021 + i); }));
    rg.push_back(make("FuelShare_RS", Kind::Real, kFrYears, 16, 1,
                      "residual fuel share of bunker fuel; rows: years 1995-2050; " + std::string(kCols16),
                      [](int k, int l, int) { return rs_path(l, 1994 + k); }, year_label));
    rg.push_back(make("FuelShare_LNG", Kind::Real, kFrYears, 16, 1,
                      "LNG share of bunker fuel; rows: years 1995-2050; " + std::string(kCols16),
                      [](int k, int l, int) { return lng_path(l, 1994 + k); }, year_label));
    // Utilities of distillate and residual fuel against LNG, fitted to the 2022 path shares.
    auto u22 = [](int r, bool ds) {
        const double rs = rs_path(r, 2022), lng = lng_path(r, 2022);
        return std::log((ds ? 1.0 - rs - lng : rs) / lng);
    };
    auto column = [&](const std::string& name, const std::string& note, std::function<double(int)> v) {
        Range g = make(name, Kind::Real, 16, 1, 1, note + "; rows: regions USA-CSA", [v](int k, int, int) { return v(k); }, code);
        rg.push_back(g);
    };
    column("alpha_DS", "constant of the distillate utility", [u22](int r) {
        return u22(r, true) - kBetaDs * kDsOverLng - kBetaTime * (2022 - 2020);
    });
    column("beta_DS", "distillate utility per distillate/LNG price ratio", [](int) { return kBetaDs; });
    column("alpha_RS", "constant of the residual fuel utility", [u22](int r) {
        return u22(r, false) - kBetaRs * kRsOverLng - kBetaTime * (2022 - 2020);
    });
    column("beta_RS", "residual fuel utility per residual/LNG price ratio", [](int) { return kBetaRs; });
    column("beta_time", "utility change per year after 2020 (towards LNG)", [](int) { return kBetaTime; });
    rg.push_back(make("Share_bunkering", Kind::Real, kFrYears, 16, 1,
                      "share of the bunker fuel of regions CAN-CSA sold in each; rows: years 1995-2050; " + std::string(kCols16),
                      [](int k, int l, int) { return bunker_share(l, 1994 + k); }, year_label));
    rg.push_back(scalar("Felas", "elasticity of shipping energy use to the oil price growth", kFelas));
    rg.push_back(make("Exporters", Kind::Int, 6, 16, 1,
                      "1: the region's shipping follows a share of the others' change; rows: cargo types 1-6; " +
                          std::string(kCols16),
                      [](int k, int l, int) { return share_driven(k, l) > 0 ? 1.0 : 0.0; },
                      [cargo](int i) { return std::string(cargo[i]); }));
    rg.push_back(make("Share_Marine", Kind::Real, 6, 16, 1,
                      "share of the others' yearly change; rows: cargo types 1-6; " + std::string(kCols16),
                      [](int k, int l, int) { return share_driven(k, l); }, [cargo](int i) { return std::string(cargo[i]); }));
    return sh;
}

// ===========================================================================
Sheet sheet_fr_trucknew(const Fleet& f, bool trucks) {
    Sheet sh;
    sh.name = "FR_TruckNew";
    auto& rg = sh.ranges;
    rg.push_back(per_region("SwitchTR", Kind::Int, "1 runs the truck stock model",
                            [trucks](int r) { return trucks && Fleet::truck_region(r) ? 1.0 : 0.0; }));
    auto sets = [&](const std::string& name, const std::string& note, std::function<double(int, int)> v) {
        rg.push_back(make(name, Kind::Real, 8, 3, 1, note + "; rows: parameter sets 1-8; columns: light, medium, heavy",
                          [v](int k, int l, int) { return v(k, l); }, [](int i) { return "set " + std::to_string(i); }));
    };
    std::array<std::array<double, 4>, 9> scale{};
    for (int set = 1; set <= 8; ++set)
        for (int c = 1; c <= 3; ++c) scale[set][c] = surv_scale(f, set, c);
    sets("TCoefTR", "truck survival scale, years", [scale](int set, int c) { return scale[set][c]; });
    sets("BCoefTR", "truck survival shape", surv_shape);
    sets("GCoefTR", "truck survival location, years", surv_location);
    const char* sel[9] = {"BFTR", "BMTR", "BLTR", "TFTR", "TMTR", "TLTR", "GFTR", "GMTR", "GLTR"};
    for (int i = 0; i < 9; ++i) {
        const int stage = i % 3;  // first, middle, last
        rg.push_back(per_region(sel[i], Kind::Int, "truck survival parameter set", [stage](int r) {
            if (truck_set(r) > 0) return static_cast<double>(truck_set(r));
            const FreightProfile& p = prof(r);
            return static_cast<double>(std::min(5, stage == 0 ? p.surv_first : stage == 1 ? p.surv_mid : p.surv_last));
        }));
    }
    rg.push_back(make("VKTRatTR", Kind::Real, 34, 3, 16,
                      "relative yearly miles of a truck by age; row blocks: regions USA-CSA, ages 1-34; columns: light, medium, heavy",
                      [](int k, int l, int j) {
                          const double tau = (l == 3 ? 8.0 : l == 2 ? 10.0 : 12.0) * (j <= 7 ? 1.0 : 1.2);
                          const double floor = l == 3 ? 0.25 : l == 2 ? 0.30 : 0.35;
                          return floor + (1.0 - floor) * std::exp(-(k - 1) / tau);
                      },
                      block_labels(34, code, [](int a) { return "age " + std::to_string(a); })));
    for (const auto& [name, fuel] : {std::pair{"Eff_Standard_MG", 1}, std::pair{"Eff_Standard_DL", 2}}) {
        // [region][class][year column]
        auto table = std::make_shared<std::array<std::array<std::array<double, 35>, 4>, kRegions + 1>>();
        for (int r = 1; r <= kRegions; ++r)
            for (int c = 1; c <= 3; ++c)
                for (int l = 1; l <= 34; ++l) (*table)[r][c][l] = truck_standard(f, r, c, fuel, 2016 + l);
        rg.push_back(make(name, Kind::Real, 3, 34, 16,
                          std::string(fuel == 1 ? "gasoline" : "diesel") +
                              " new-truck fuel use standard, litres per 100 km (0: none); row blocks: regions USA-CSA, "
                              "classes light, medium, heavy; columns: years 2017-2050",
                          [table](int k, int l, int j) { return (*table)[j][k][l]; }, block_labels(3, code, cls_name)));
    }
    return sh;
}

// ===========================================================================
Sheet sheet_fr_trucktons(const Drivers& d) {
    Sheet sh;
    sh.name = "FR_TruckTons";
    auto& rg = sh.ranges;
    const auto tn = build_tonnage(d);
    auto sector_label = block_labels(15, code, [](int s) { return "sector " + std::to_string(s); });
    const char* tons_names[5] = {"FR_Tons_TR", "FR_Tons_RL", "FR_Tons_DW", "FR_Tons_PP", "FR_Tons_AR"};
    const char* tons_modes[5] = {"truck", "rail", "domestic waterborne", "pipeline", "air"};
    for (int m = 1; m <= 5; ++m)
        rg.push_back(make(tons_names[m - 1], Kind::Real, 15, kTonsYears, 16,
                          std::string(tons_modes[m - 1]) +
                              " tons, million; row blocks: regions USA-CSA, sectors 1-15; columns: years 1995-2016",
                          [tn, m](int k, int l, int j) { return tons_mode(*tn, j, k, 1994 + l, m); }, sector_label));

    // Projection coefficients through each sector's 2016 values: a straight line
    // in the driver (a power in IND), bounded by d above and e below. The tons
    // of the history follow the sectors' gross output, so tons per unit of
    // output hold at their 2016 value and the truck ton-miles follow the
    // output on both sides of the last history year, as the freight model's do.
    struct Base {
        double go, tpdo, vos, share, haul;
    };
    auto base = [tn](int r, int s) {
        Base b;
        b.go = tn->go16[r][s];
        const double all = tons_all(*tn, r, s, kTonsLast);
        b.tpdo = all / b.go / 1000.0;
        b.vos = b.go / all * 1000.0;
        b.share = sector_truck_share(s, kTonsLast);
        b.haul = sector_haul(r, s, kTonsLast);
        return b;
    };
    // Coefficient letter: 'a' constant or power factor, 'b' slope or power, 'c', 'd' upper, 'e' lower.
    auto tpdo = [base](int r, int s, char which) {
        const Base b = base(r, s);
        if (which == 'c') return 0.0;
        if (which == 'd') return 2.0 * b.tpdo;
        if (which == 'e') return 0.3 * b.tpdo;
        if (r == 11) return which == 'b' ? -0.1 : b.tpdo * std::pow(b.go, 0.1);
        return which == 'a' ? b.tpdo : 0.0;
    };
    auto share = [base](int r, int s, char which) {
        const Base b = base(r, s);
        if (which == 'c') return 0.0;
        if (which == 'd') return 0.97;
        if (which == 'e') return 0.3;
        if (r == 11) return which == 'b' ? 0.1 : b.share / std::pow(b.vos, 0.1);
        return which == 'a' ? 0.9 * b.share : 0.1 * b.share / b.vos;
    };
    auto haul = [base](int r, int s, char which) {
        const Base b = base(r, s);
        if (which == 'c') return 0.0;
        if (which == 'd') return 2.0 * b.haul;
        if (which == 'e') return 0.5 * b.haul;
        if (r == 11) return which == 'b' ? 0.1 : b.haul / std::pow(b.vos, 0.1);
        return which == 'a' ? 0.9 * b.haul : 0.1 * b.haul / b.vos;
    };
    auto coef = [&](const std::string& name, const std::string& note, std::function<double(int, int)> v) {
        rg.push_back(make(name, Kind::Real, 15, 1, 16, note + "; row blocks: regions USA-CSA, sectors 1-15",
                          [v](int k, int, int j) { return v(j, k); }, sector_label));
    };
    const char* letters = "ABCDE";
    for (int i = 0; i < 5; ++i) {
        const char w = static_cast<char>('a' + i);
        coef(std::string("FR_Coef") + letters[i] + "_TPDO", std::string("tons per unit of gross output, coefficient ") + w,
             [tpdo, w](int r, int s) { return tpdo(r, s, w); });
    }
    const char* share_names[5] = {"FR_CoefA_TR_shr", "FR_CoefB_TR_shr", "FR_CoefC_TR_shr", "FR_Coefd_TR_Shr", "TempvarE"};
    for (int i = 0; i < 5; ++i) {
        const char w = static_cast<char>('a' + i);
        coef(share_names[i], std::string("truck share of tons, coefficient ") + w,
             [share, w](int r, int s) { return share(r, s, w); });
    }
    rg.push_back(make("FR_AV_DIST", Kind::Real, 15, kTonsYears, 16,
                      "average truck haul, miles; row blocks: regions USA-CSA, sectors 1-15; columns: years 1995-2016",
                      [](int k, int l, int j) { return sector_haul(j, k, 1994 + l); }, sector_label));
    for (int i = 0; i < 5; ++i) {
        const char w = static_cast<char>('a' + i);
        coef(std::string("FR_Coef") + letters[i] + "_TM", std::string("average truck haul, coefficient ") + w,
             [haul, w](int r, int s) { return haul(r, s, w); });
    }
    return sh;
}

namespace {

double truck_miles(int r, int c, int y) {
    static constexpr double miles[4] = {0, 15000, 22000, 60000};
    return miles[c] * prof(r).miles * (1.0 + 0.002 * (y - 2021));
}
double truck_disc(int r) { return prof(r).disc; }
double truck_life(int r) { return prof(r).disc > 0.1 ? 8.0 : 7.0; }
double truck_exponent(int r) { return r <= 7 ? -6.0 : -5.0; }

// The end-use price per gallon of gasoline equivalent that the technology
// choice sees (the restart data's price and adder in 2012 dollars).
double choice_price(const Drivers& d, int r, int y, int fuel) {
    if (!d.from_restart) return d.fuel_price(r, y, fuel);
    const double defl = static_cast<double>(sys::macgdpd(r, 2012)) / sys::macgdpd(r, 2015);
    switch (fuel) {
        case 1: return (sys::pmgtr(r, y) + sys::amgtr(r, y)) * defl * 5.253 / 42.0;
        case 2: return (sys::pdstr(r, y) + sys::adstr(r, y)) * defl * 5.253 / 42.0;
        case 7: return (sys::peltr(r, y) + sys::aeltr(r, y)) * defl * 5.253 / 42.0;
        default: return (sys::pcngtr(r, y) + sys::acngtr(r, y) * defl) * 5.253 / 42.0;
    }
}

// Miles per gallon of a fuel use in litres per 100 km.
double l100_to_mpg(double l100) { return l100 > 0.0 ? 100.0 / 1.609344 * 3.7854118 / l100 : 0.0; }

// The history row of a technology of a truck size class (light: the commercial light-duty vehicles).
const VehicleRow* truck_row(const Fleet& f, int r, int c, int tech) {
    return c == 1 ? f.find(r, 1, 2, tech) : f.find(r, c == 2 ? 7 : 6, 3, tech);
}

// Sales shares of 2016 of the four technologies of a size class and the cost
// shares that the technology choice of 2017 gives them, in the order gasoline,
// diesel, natural gas, electric.
struct ChoiceStart {
    std::array<double, 4> history{}, cost{};
};
ChoiceStart truck_choice_start(const Drivers& d, const Fleet& f, int r, int c) {
    constexpr int techs[4] = {GAS, DSL, CNG, BEV};
    constexpr int fuels[4] = {1, 2, 8, 7};
    constexpr char costs[4] = {'M', 'D', 'N', 'E'};
    constexpr int j16 = 2016 - kHistFirst, y = 2017;
    const double am = truck_disc(r) / (1.0 - std::pow(1.0 + truck_disc(r), -truck_life(r)));
    ChoiceStart out;
    double sales = 0.0, weights = 0.0;
    for (int k = 0; k < 4; ++k) {
        const VehicleRow* v = truck_row(f, r, c, techs[k]);
        out.history[k] = v ? v->sales[j16] : 0.0;
        sales += out.history[k];
        double mpg = v ? l100_to_mpg(v->fe_new[j16]) : 0.0;
        if (techs[k] != BEV) mpg = std::max(mpg, l100_to_mpg(truck_standard(f, r, c, techs[k] == DSL ? 2 : 1, y)));
        const double per_mile = mpg > 0.0 ? choice_price(d, r, y, fuels[k]) / mpg : 0.0;
        const double tac = per_mile * truck_miles(r, c, y) + am * (truck_ic(c) + truck_if(c, costs[k], y)) * prof(r).cost;
        out.cost[k] = std::pow(tac, truck_exponent(r));
        weights += out.cost[k];
    }
    for (int k = 0; k < 4; ++k) {
        out.history[k] = sales > 0.0 ? out.history[k] / sales : 0.0;
        out.cost[k] /= weights;
    }
    return out;
}

}  // namespace

// ===========================================================================
Sheet sheet_fr_truckecon(const Drivers& d, const Fleet& f) {
    Sheet sh;
    sh.name = "FR_TruckEcon";
    auto& rg = sh.ranges;
    rg.push_back(per_region("DR_TR", Kind::Real, "truck buyers' discount rate", truck_disc));
    rg.push_back(per_region("EL_TR", Kind::Real, "truck economic life, years", truck_life));
    rg.push_back(per_region("LA_TR", Kind::Real, "exponent of the truck cost weights", truck_exponent));
    auto cls_labels = block_labels(16, cls_name, code);
    auto yearly = [&](const std::string& name, const std::string& note, std::function<double(int, int, int)> v) {
        rg.push_back(make(name, Kind::Real, 16, kFrYears, 3,
                          note + "; row blocks: classes light, medium, heavy, regions USA-CSA; columns: years 1995-2050",
                          [v](int k, int l, int j) { return v(k, 1994 + l, j); }, cls_labels));
    };
    for (const char* suffix : {"MG", "DL", "EL", "NG"})
        yearly(std::string("IC_TR_") + suffix, std::string("truck body and chassis cost, 2015 dollars"),
               [](int r, int, int c) { return truck_ic(c) * prof(r).cost; });
    for (const auto& [suffix, tech] : {std::pair{"MG", 'M'}, std::pair{"DL", 'D'}, std::pair{"EL", 'E'}, std::pair{"NG", 'N'}}) {
        const char t = tech;
        yearly(std::string("IF_TR_") + suffix, std::string("truck powertrain and fuel system cost, 2015 dollars"),
               [t](int r, int y, int c) { return truck_if(c, t, y) * prof(r).cost; });
    }
    yearly("AD_TR", "miles a truck runs in a year", [](int r, int y, int c) { return truck_miles(r, c, y); });
    // Factors on the cost shares: in the truck regions those that make the
    // choice of 2017 give gasoline, natural gas and electric their sales shares
    // of 2016 (diesel takes the rest), so the first projection year goes on
    // from the history; elsewhere one value per size class.
    std::array<std::array<ChoiceStart, 4>, kRegions + 1> start{};
    for (int r = 1; r <= kRegions; ++r)
        if (Fleet::truck_region(r))
            for (int c = 1; c <= 3; ++c) start[r][c] = truck_choice_start(d, f, r, c);
    auto per_class = [&](const std::string& name, const std::string& note, std::array<double, 3> v, int k = -1) {
        rg.push_back(make(name, Kind::Real, 16, 1, 3, note + "; row blocks: classes light, medium, heavy, regions USA-CSA",
                          [v, k, start](int r, int, int j) {
                              if (k < 0 || !Fleet::truck_region(r)) return v[j - 1];
                              const ChoiceStart& s = start[r][j];
                              return s.history[k] / s.cost[k];
                          },
                          cls_labels));
    };
    per_class("MINMG_TR", "floor of the gasoline truck sales share", {0.05, 0.02, 0.0});
    per_class("MAXMG_TR", "factor on the gasoline truck share", {0.9, 0.6, 0.05}, 0);
    per_class("MINDL_TR", "floor of the diesel truck sales share", {0.05, 0.2, 0.5});
    per_class("MAXDL_TR", "factor on the diesel truck share", {1.0, 1.0, 1.0});
    per_class("MINEL_TR", "floor of the electric truck sales share", {0.002, 0.001, 0.0});
    per_class("MAXEL_TR", "factor on the electric truck share", {0.25, 0.15, 0.10}, 3);
    per_class("MINNG_TR", "floor of the natural-gas truck sales share", {0.0, 0.0, 0.0});
    per_class("MAXNG_TR", "factor on the natural-gas truck share", {0.10, 0.15, 0.20}, 2);
    rg.push_back(make("LimitTRShr", Kind::Real, 16, 1, 1, "largest yearly change of a truck technology's sales share; rows: regions USA-CSA",
                      [](int, int, int) { return 0.04; }, code));
    return sh;
}

}  // namespace quor::examples::wb
