// The example air workbook trnair.xml: worksheet "trnair" with the air model's
// 54 ranges.
//
// Magnitudes: world revenue passenger-miles of 5.4 trillion in 2019, 175
// billion freight ton-miles in 2021, about 26,000 aircraft in 2021 (16,000
// narrow-body, 5,000 wide-body, 3,000 regional passenger aircraft and 2,000
// freighters). The traffic and efficiency are solved from the restart data's
// jet fuel history, as the air model turns them into jet fuel: each region's
// share of world traffic meets its 2019 jet fuel, one factor on the vintage
// efficiencies the world's (about 55 passenger-miles per gallon), and the
// region's recovery of 2020 and 2021 its jet fuel of those years; the COVID
// reductions of 2022 to 2024 differ by region and market. The 2021 fleet by
// age follows deliveries that grew 3.5 % a year and the survival rates of the
// workbook; a ninth of it is parked, the older vintages more often, and only
// aircraft up to 25 years old return. Capacity per aircraft dips with the
// pandemic and recovers with the traffic by 2025, so that the active fleet
// needed rises steadily into its trend: the young parked aircraft return in
// 2022, and from 2023 the purchases follow the growth and the retirements.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "examples/scenario.h"
#include "examples/workbook_data.h"
#include "system/blocks.h"

namespace quor::examples {

namespace {

using namespace wb;

constexpr int kFirst = 1995;
constexpr int kYears = 56;      // 1995..2050
constexpr int kHistYears = 27;  // 1995..2021
constexpr int kAges = 48;

int yr(int col) { return kFirst + col - 1; }

// Domestic share of passenger-miles by region (USA ... CSA).
constexpr std::array<double, 16> dom_share = {0.68, 0.45, 0.45, 0.30, 0.40, 0.45, 0.20, 0.55,
                                              0.35, 0.70, 0.55, 0.35, 0.15, 0.30, 0.65, 0.35};
// Rich regions: a lower income elasticity of travel.
bool rich(int r) { return r == 1 || r == 2 || r == 4 || r == 5 || r == 6 || r == 7; }

// Type shares of passenger-miles (NB, WB, RJ) by market, of freighter ton-miles,
// belly payload shares and belly shares of all freight.
constexpr double shr_rpm_t[2][3] = {{0.80, 0.10, 0.10}, {0.32, 0.66, 0.02}};
constexpr double shr_ftm_t[2][3] = {{0.40, 0.55, 0.05}, {0.08, 0.90, 0.02}};
constexpr double belly_pload[2][3] = {{0.06, 0.18, 0.02}, {0.08, 0.25, 0.02}};
constexpr double belly_frt[2][3] = {{0.05, 0.05, 0.005}, {0.04, 0.33, 0.005}};
constexpr double pass_mtow[3] = {0.22, 0.18, 0.25};
// Seat-miles per gallon of a new aircraft in 2021 by market and type (a new
// narrow-body of 180 seats burns some 0.8 gallons per seat and hundred miles);
// older vintages burn 1.3 % more fuel per year of age. A single factor on all
// of them, found below, meets the restart data's world jet fuel of 2019.
constexpr double asmpg_new[2][3] = {{110.0, 88.0, 62.0}, {115.0, 94.0, 65.0}};
constexpr double kAgeBurn = 1.013;
constexpr double kPassWeight = 200.0;
// World fleet of 2021 (active plus parked) by type.
constexpr double pass_fleet[3] = {16000.0, 5000.0, 3000.0};
constexpr double cargo_fleet[3] = {550.0, 1350.0, 100.0};
// Capacity per aircraft and year in the workbook (calibrated by the model in 2021).
constexpr double asmac_base[3] = {190e6, 380e6, 70e6};
constexpr double ftmac_base[3] = {25e6, 120e6, 6e6};

// The pandemic by region, as airline traffic statistics show it: the
// international market's recovery against the domestic one in 2020 and 2021
// (the level of both follows the region's jet fuel in the restart history),
// and the reductions of passenger-miles against 2019 in 2022..2024, domestic
// and international. China closed again in 2022, Russia lost most of its
// international traffic with the sanctions, Japan and the rest of Asia opened
// late; everywhere traffic is back near its 2019 level by 2024.
struct Recovery {
    double intl20, intl21;  // international over domestic recovery, 2020 and 2021
    double cut[3][2];       // 2022..2024 by market
};
constexpr Recovery recovery[16] = {
    {0.45, 0.45, {{0.08, 0.25}, {0.01, 0.08}, {0.01, 0.02}}},  // USA
    {0.45, 0.35, {{0.15, 0.30}, {0.04, 0.10}, {0.01, 0.03}}},  // CAN
    {0.55, 0.60, {{0.02, 0.10}, {0.01, 0.03}, {0.01, 0.01}}},  // MXC
    {0.50, 0.50, {{0.15, 0.25}, {0.05, 0.08}, {0.01, 0.02}}},  // EUR
    {0.35, 0.12, {{0.25, 0.70}, {0.05, 0.35}, {0.02, 0.10}}},  // JPN
    {0.35, 0.12, {{0.20, 0.55}, {0.05, 0.20}, {0.02, 0.06}}},  // ANZ
    {0.35, 0.15, {{0.02, 0.60}, {0.01, 0.25}, {0.01, 0.06}}},  // SKO
    {0.45, 0.50, {{0.05, 0.60}, {0.02, 0.45}, {0.02, 0.30}}},  // RUS
    {0.50, 0.45, {{0.15, 0.30}, {0.03, 0.10}, {0.01, 0.03}}},  // URA
    {0.20, 0.05, {{0.55, 0.92}, {0.02, 0.55}, {0.01, 0.20}}},  // CHI
    {0.40, 0.35, {{0.12, 0.35}, {0.02, 0.10}, {0.01, 0.03}}},  // IND
    {0.35, 0.20, {{0.35, 0.55}, {0.12, 0.25}, {0.03, 0.08}}},  // OAS
    {0.50, 0.50, {{0.15, 0.25}, {0.03, 0.05}, {0.01, 0.02}}},  // MID
    {0.50, 0.45, {{0.25, 0.35}, {0.08, 0.12}, {0.02, 0.03}}},  // AFR
    {0.45, 0.40, {{0.12, 0.35}, {0.05, 0.15}, {0.01, 0.03}}},  // BRZ
    {0.50, 0.45, {{0.10, 0.25}, {0.03, 0.08}, {0.01, 0.02}}},  // CSA
};

struct AirData {
    std::array<double, 16> share{};      // region's share of world traffic
    double recovered[16][2][2]{};        // passenger-miles against 2019: region, 2020/2021, market
    double rpm_hist(int r, int y, int d) const {  // billions
        const double f = y <= 2019 ? std::pow(1.052, y - 2019) : recovered[r - 1][y - 2020][d - 1];
        const double ds = dom_share[r - 1];
        return 5400.0 * share[r - 1] * (d == 1 ? ds : 1.0 - ds) * f;
    }
    double ftm_hist(int r, int y, int d) const {  // millions
        const double f = y <= 2019 ? 0.94 * std::pow(1.035, y - 2019) : (y == 2020 ? 0.91 : 1.0);
        const double ds = 0.6 * dom_share[r - 1];
        return 175000.0 * share[r - 1] * (d == 1 ? ds : 1.0 - ds) * f;
    }
    // Reduction of passenger-miles against 2019, 2019..2030 (2020 and 2021 as
    // the history has them), times a case factor.
    double covid_cut(int r, int y, int d, double scale = 1.0) const {
        double c = 0.0;
        if (y == 2020 || y == 2021) c = 1.0 - recovered[r - 1][y - 2020][d - 1];
        if (y >= 2022 && y <= 2024) c = recovery[r - 1].cut[y - 2022][d - 1];
        return std::clamp(c * scale, 0.0, 0.95);
    }
};

double load_factor(int y, int d) {
    const double lf = anchors(y, {{1995, 0.68}, {2019, 0.82}, {2020, 0.60}, {2021, 0.68}, {2022, 0.78}, {2024, 0.82}, {2050, 0.84}});
    return lf + (d == 2 ? 0.01 : 0.0);
}
// Passenger-miles per person: the yearly constant and the elasticity to GDP
// per person of the model's projection.
double rpm_intercept(int r) { return rich(r) ? 0.005 : 0.010; }
double rpm_beta(int r, int d) { return (rich(r) ? 0.9 : 1.2) + (d == 2 ? 0.1 : 0.0); }

// Utilisation of passenger aircraft (seat-miles flown per aircraft) by region,
// type and year, 2021 = 0.60. Through the recovery (2022..2025) it rises with
// the seat-miles of the type that the COVID reductions and load factors give
// (domestic and international markets recover at their own pace, and the
// types fly them in their own mix), so that the active fleet needed grows
// steadily: by the region's own trend each year and by 8 % more over the four
// years, most of it early. From 2026 it creeps up by 0.3 % a year and the
// fleet follows demand.
struct Utilisation {
    double u[16][3][kYears + 1]{};
    Utilisation(const AirData& ad, const double* dom) {
        constexpr double recovered[4] = {0.45, 0.75, 0.92, 1.0};  // of the extra 8 %, 2022..2025
        for (int r = 1; r <= 16; ++r) {
            const double w[2] = {dom[r - 1], 1.0 - dom[r - 1]};
            // Passenger-miles growth of 2025, the first year after the reductions.
            double g = 0;
            for (int d = 1; d <= 2; ++d) {
                const double pc = (sys::gdp_ppp(r, 2025) / sys::pop(r, 2025)) / (sys::gdp_ppp(r, 2024) / sys::pop(r, 2024));
                g += w[d - 1] * (std::exp(rpm_intercept(r)) * std::pow(pc, rpm_beta(r, d)) * sys::pop(r, 2025) /
                                     sys::pop(r, 2024) - 1.0);
            }
            // Seat-miles against 2019: the passenger-miles of 2021, the
            // reductions in 2022..2024, 2025 grown from 2024.
            auto seat_miles = [&](int t, int y) {
                double s = 0;
                for (int d = 1; d <= 2; ++d) {
                    const double p = y <= 2024 ? 1.0 - ad.covid_cut(r, y, d) : (1.0 - ad.covid_cut(r, 2024, d)) * (1.0 + g);
                    s += w[d - 1] * shr_rpm_t[d - 1][t - 1] * p / load_factor(y, d);
                }
                return s;
            };
            const double trend = (1.0 + g) * load_factor(2024, 1) / load_factor(2025, 1) / 1.003;
            for (int t = 1; t <= 3; ++t)
                for (int l = 1; l <= kYears; ++l) {
                    const int y = yr(l);
                    double v;
                    if (y <= 2019)
                        v = 0.95 * std::pow(1.002, y - 2019);
                    else if (y <= 2021)
                        v = y == 2020 ? 0.55 : 0.60;
                    else {
                        const int yc = std::min(y, 2025);
                        const double fleet = std::pow(trend, yc - 2021) * (1.0 + 0.08 * recovered[yc - 2022]);
                        v = 0.60 * seat_miles(t, yc) / seat_miles(t, 2021) / fleet * std::pow(1.003, y - yc);
                    }
                    u[r - 1][t - 1][l] = v;
                }
        }
    }
};

// Survival into age a by type and service.
double survival(int t, int a, int s) {
    if (a == 1) return 1.0;
    const double tweak = t == 3 ? -0.005 : 0.0;
    if (s == 1) {
        if (a <= 15) return 0.995 + tweak;
        if (a <= 25) return 0.98 + tweak;
        if (a <= 35) return 0.93 + tweak;
        if (a < 48) return 0.85 + tweak;
        return 0.70;
    }
    if (a <= 25) return 0.995;
    if (a <= 35) return 0.96;
    if (a < 48) return 0.88;
    return 0.75;
}

// Relative number of aircraft of age a in 2021 before scaling, and the parked share.
double pass_age_weight(int t, int a) {
    double w = a == 1 ? 0.60 : (a == 2 ? 0.55 : std::pow(1.035, -(a - 1)));
    double cum = 1.0;
    for (int k = 2; k <= a; ++k) cum *= survival(t, k, 1);
    return w * cum;
}
// About an eighth of the 2021 fleet is parked, older aircraft more often:
// the parked average 23 years against 14 for the fleet.
double pass_parked_share(int a) { return a <= 10 ? 0.03 : a <= 18 ? 0.06 : a <= 25 ? 0.16 : 0.40; }
double cargo_age_weight(int a) {
    const double x = (a - 22) / 10.0;
    return std::exp(-x * x) + 0.15;
}
double cargo_parked_share(int a) { return a < 20 ? 0.05 : 0.12; }

struct Fleet2021 {
    // The four fleets by region, age and type: 0 active and 1 parked passenger
    // aircraft, 2 active and 3 parked freighters.
    double st[4][16][kAges + 1][3]{};
    double& pa(int r, int a, int t) { return st[0][r - 1][a][t - 1]; }
    double& pp(int r, int a, int t) { return st[1][r - 1][a][t - 1]; }
    double& ca(int r, int a, int t) { return st[2][r - 1][a][t - 1]; }
    double& cp(int r, int a, int t) { return st[3][r - 1][a][t - 1]; }
    double scale_p[16][3]{};    // aircraft per unit age weight (deliveries)
    double scale_c[16][3]{};
    double total(int k, int r, int t) const {
        double s = 0;
        for (int a = 1; a <= kAges; ++a) s += st[k][r - 1][a][t - 1];
        return s;
    }
};

// Efficiency of the vintages: the seat-miles per gallon of the table above times one factor.
struct Efficiency {
    double scale = 1.0;
    double asmpg(int t, int a, int d) const { return scale * asmpg_new[d - 1][t - 1] / std::pow(kAgeBurn, a - 1); }
    double gptm(int t, int a, int d) const { return 2000.0 / (kPassWeight * asmpg(t, a, d)); }
    // Gallons per ton-mile of the active fleet of 2021 (the harmonic mean of the
    // vintages over the active aircraft, the same age mix in every region), and
    // of a history year: 1.1 % a year more before 2021.
    double gptm21(int t, int d) const {
        double n = 0, g = 0;
        for (int a = 1; a <= kAges; ++a) {
            const double active = pass_age_weight(t, a) * (1.0 - pass_parked_share(a));
            n += active;
            g += active / asmpg(t, a, d);
        }
        return 2000.0 / (kPassWeight * (n / g));
    }
    double gptm_hist(int t, int d, int y) const { return gptm21(t, d) * std::pow(1.011, 2021 - y); }
};

// Jet fuel (trillion Btu) that the air model computes for region r in a
// history year from the workbook's traffic and efficiency: passenger aircraft
// carry the passenger-miles and as much belly freight as their holds take,
// freighters the rest of the freight, each at the gallons per ton-mile of
// the passenger aircraft of its type and market.
double history_jet(const AirData& ad, const Efficiency& e, int r, int y) {
    constexpr double kBtuPerGallon = 5.67 / 42.0;  // trillion Btu per million gallons
    double fuel = 0.0;
    const double freight = ad.ftm_hist(r, y, 1) + ad.ftm_hist(r, y, 2);
    for (int d = 1; d <= 2; ++d) {
        const double lf = load_factor(y, d);
        double belly_sum = 0.0, belly[3]{}, g[3]{};
        for (int t = 1; t <= 3; ++t) {
            const double rpm = 1000.0 * ad.rpm_hist(r, y, d) * shr_rpm_t[d - 1][t - 1];
            const double b = belly_pload[d - 1][t - 1];
            belly[t - 1] = std::min(rpm * b / (1.0 - b), freight * belly_frt[d - 1][t - 1] * 2000.0 / kPassWeight);
            belly_sum += belly[t - 1];
            const double demand = rpm + belly[t - 1];
            g[t - 1] = e.gptm_hist(t, d, y);
            const double per_seat_mile = kPassWeight * g[t - 1] / 2000.0;
            const double rpmpg = 1.0 / (per_seat_mile * (1.0 - pass_mtow[t - 1] * (1.0 - lf)) /
                                        (1.0 - (1.0 - belly[t - 1] / demand) * (1.0 - lf)));
            fuel += kBtuPerGallon * demand / rpmpg;
        }
        for (int t = 1; t <= 3; ++t) {
            const double cargo = std::max(0.0, shr_ftm_t[d - 1][t - 1] * (ad.ftm_hist(r, y, d) - belly_sum * kPassWeight / 2000.0));
            fuel += kBtuPerGallon * g[t - 1] * cargo;
        }
    }
    return fuel;
}

// The traffic and efficiency that give the restart data's jet fuel: each
// region's share of world traffic meets its 2019 jet fuel, the factor on the
// efficiencies the world's, and the recovery of 2020 and 2021 (the domestic
// one, the international one following it) the region's jet fuel of those
// years against 2019.
void calibrate(AirData& ad, Efficiency& e) {
    for (auto& reg : ad.recovered)
        for (auto& year : reg) year[0] = year[1] = 1.0;
    double world = 0.0;
    for (int r = 1; r <= 16; ++r) world += sys::qhjftr(r, 2019);
    for (int r = 1; r <= 16; ++r) ad.share[r - 1] = sys::qhjftr(r, 2019) / world;
    double sum = 0.0;
    for (int r = 1; r <= 16; ++r) {
        ad.share[r - 1] *= sys::qhjftr(r, 2019) / history_jet(ad, e, r, 2019);
        sum += ad.share[r - 1];
    }
    for (double& s : ad.share) s /= sum;
    double fuel = 0.0;
    for (int r = 1; r <= 16; ++r) fuel += history_jet(ad, e, r, 2019);
    e.scale = fuel / world;
    for (int r = 1; r <= 16; ++r) {
        const double j19 = history_jet(ad, e, r, 2019);
        for (int y = 2020; y <= 2021; ++y) {
            const double want = sys::qhjftr(r, y) / sys::qhjftr(r, 2019);
            const double intl = y == 2020 ? recovery[r - 1].intl20 : recovery[r - 1].intl21;
            double lo = 0.0, hi = 1.0;
            for (int k = 0; k < 60; ++k) {
                const double mid = 0.5 * (lo + hi);
                ad.recovered[r - 1][y - 2020][0] = mid;
                ad.recovered[r - 1][y - 2020][1] = intl * mid;
                (history_jet(ad, e, r, y) / j19 < want ? lo : hi) = mid;
            }
        }
    }
}

Fleet2021 build_fleet2021(const AirData& ad) {
    Fleet2021 f;
    // A region's share of each type: its 2021 seat-miles (passenger aircraft)
    // or freighter ton-miles of the type.
    double pw[16][3]{}, cw[16][3]{}, psum[3]{}, csum[3]{};
    for (int r = 1; r <= 16; ++r)
        for (int t = 1; t <= 3; ++t) {
            for (int d = 1; d <= 2; ++d) {
                pw[r - 1][t - 1] += ad.rpm_hist(r, 2021, d) * shr_rpm_t[d - 1][t - 1] / load_factor(2021, d);
                cw[r - 1][t - 1] += ad.ftm_hist(r, 2021, d) * shr_ftm_t[d - 1][t - 1];
            }
            psum[t - 1] += pw[r - 1][t - 1];
            csum[t - 1] += cw[r - 1][t - 1];
        }
    for (int t = 1; t <= 3; ++t) {
        double wp = 0, wc = 0;
        for (int a = 1; a <= kAges; ++a) {
            wp += pass_age_weight(t, a);
            wc += cargo_age_weight(a);
        }
        for (int r = 1; r <= 16; ++r) {
            const double np = pass_fleet[t - 1] * pw[r - 1][t - 1] / psum[t - 1];
            const double nc = cargo_fleet[t - 1] * cw[r - 1][t - 1] / csum[t - 1];
            f.scale_p[r - 1][t - 1] = np / wp;
            f.scale_c[r - 1][t - 1] = nc / wc;
            for (int a = 1; a <= kAges; ++a) {
                const double sp = np * pass_age_weight(t, a) / wp;
                const double sc = nc * cargo_age_weight(a) / wc;
                f.pp(r, a, t) = sp * pass_parked_share(a);
                f.pa(r, a, t) = sp - f.pp(r, a, t);
                f.cp(r, a, t) = sc * cargo_parked_share(a);
                f.ca(r, a, t) = sc - f.cp(r, a, t);
            }
        }
    }
    return f;
}

// History of a fleet total: the 2021 level moved with traffic (a softer slope).
double fleet_trend(int y) {
    if (y <= 2019) return std::pow(1.03, y - 2021);
    if (y <= 2021) return 1.0;
    return std::pow(1.03, y - 2021);
}

std::string code(int r) { return wb::regions[r - 1].code; }

// Row labels of the common shapes.
std::function<std::string(int)> label_region_block(const char* const* blocks) {
    return [blocks](int row) { return std::string(blocks[(row - 1) / 16]) + " " + code((row - 1) % 16 + 1); };
}

}  // namespace

void write_air_workbook(const std::string& dir, const Scenario&) {
    (void)load_drivers(dir);
    AirData ad;
    Efficiency e;
    calibrate(ad, e);
    const Fleet2021 f = build_fleet2021(ad);

    static const char* const markets[2] = {"dom", "int"};
    static const char* const types[3] = {"NB", "WB", "RJ"};
    static const char* const fleets[6] = {"NB pass", "WB pass", "RJ pass", "NB frt", "WB frt", "RJ frt"};
    auto by_market = label_region_block(markets);
    auto by_type = label_region_block(types);

    std::vector<Range> rg;
    auto add = [&rg](const std::string& name, Kind kind, int ix, int iy, int iz, const std::string& note,
                     std::function<double(int, int, int)> v, std::function<std::string(int)> lab = {}) {
        rg.push_back(make_range(name, kind, ix, iy, iz, note, std::move(v), std::move(lab)));
    };
    const std::string years = "columns 1995-2050";

    add("QAGTR_US", Kind::Real, 1, kYears, 1, "aviation gasoline, trillion Btu; " + years,
        [](int, int l, int) { return 27.0 * std::pow(0.99, yr(l) - 2021); });
    add("LOAD_FACTOR", Kind::Real, 16, kYears, 2, "load factor; rows dom, then int, by region; " + years,
        [](int, int l, int j) { return load_factor(yr(l), j); }, by_market);
    for (int d = 1; d <= 2; ++d)
        add(d == 1 ? "SHR_FTMD" : "SHR_FTMI", Kind::Real, 16, kYears, 3, "freighter share of ton-miles by type; " + years,
            [d](int, int, int j) { return shr_ftm_t[d - 1][j - 1]; }, by_type);
    for (int d = 1; d <= 2; ++d)
        add(d == 1 ? "SHR_RPMD" : "SHR_RPMI", Kind::Real, 16, kYears, 3, "passenger-mile share by type; " + years,
            [d](int, int, int j) { return shr_rpm_t[d - 1][j - 1]; }, by_type);
    add("RPMT_HIST", Kind::Real, 16, kHistYears, 2, "revenue passenger-miles, billions; columns 1995-2021",
        [ad](int k, int l, int j) { return ad.rpm_hist(k, yr(l), j); }, by_market);
    add("FTM_HIST", Kind::Real, 16, kHistYears, 2, "freight ton-miles, millions; columns 1995-2021",
        [ad](int k, int l, int j) { return ad.ftm_hist(k, yr(l), j); }, by_market);
    add("FTMAC", Kind::Real, 16, kYears, 3, "ton-miles per freighter and year; " + years,
        [](int, int l, int j) { return ftmac_base[j - 1] * std::pow(1.003, yr(l) - 2021); }, by_type);
    const Utilisation util(ad, dom_share.data());
    add("ASMAC", Kind::Real, 16, kYears, 3, "seat-miles per passenger aircraft and year; " + years,
        [&util](int k, int l, int j) { return asmac_base[j - 1] * util.u[k - 1][j - 1][l]; }, by_type);
    const std::pair<const char*, int> totals[4] = {{"STKPA", 0}, {"STKPP", 1}, {"STKCA", 2}, {"STKCP", 3}};
    for (const auto& [name, m] : totals)
        add(name, Kind::Real, 16, kYears, 3, "aircraft by type; " + years,
            [&f, m](int k, int l, int j) { return f.total(m, k, j) * fleet_trend(yr(l)); }, by_type);
    const std::pair<const char*, int> vints[4] = {{"STKPAVINT", 0}, {"STKCAVINT", 2}, {"STKPPVINT", 1}, {"STKCPVINT", 3}};
    for (const auto& [name, m] : vints)
        add(name, Kind::Real, 16, kAges, 3, "2021 aircraft by age; columns ages 1-48",
            [&f, m](int k, int l, int j) { return f.st[m][k - 1][l][j - 1]; }, by_type);
    add("SURVAC", Kind::Real, 3, kAges, 2, "survival into the age; rows NB WB RJ passenger, then freighters; columns ages 1-48",
        [](int k, int l, int j) { return survival(k, l, j); }, [](int row) { return std::string(fleets[row - 1]); });
    add("STK_SUP_NEW", Kind::Real, 16, kYears, 3, "aircraft delivered; " + years,
        [&f](int k, int l, int j) {
            const int a = 2022 - yr(l);
            const double w = a >= 1 && a <= kAges ? (a == 1 ? 0.60 : (a == 2 ? 0.55 : std::pow(1.035, -(a - 1))))
                                                  : std::pow(1.035, yr(l) - 2021);
            return (f.scale_p[k - 1][j - 1] + f.scale_c[k - 1][j - 1]) * w;
        },
        by_type);
    add("MIN_PRK_SHR", Kind::Real, 16, 3, 1, "share of passenger aircraft that stays parked; columns NB WB RJ",
        [](int, int, int) { return 0.03; }, [](int row) { return code(row); });
    add("YIELD", Kind::Real, 2, kYears, 1, "yield, dollars per passenger-mile; rows dom, int; " + years,
        [](int k, int l, int) {
            const int y = std::min(yr(l), 2021);
            return k == 1 ? lerp_years(y, 1995, 0.160, 2021, 0.135) : lerp_years(y, 1995, 0.110, 2021, 0.095);
        },
        [](int row) { return std::string(markets[row - 1]); });
    for (int d = 1; d <= 2; ++d)
        add(d == 1 ? "GPTMD_PASS_VINT" : "GPTMI_PASS_VINT", Kind::Real, 16, kAges, 3,
            "gallons per ton-mile of the 2021 fleet by age; columns ages 1-48",
            [d, e](int, int l, int j) { return e.gptm(j, l, d); }, by_type);
    for (int d = 1; d <= 2; ++d)
        add(d == 1 ? "GPTMD_PASS" : "GPTMI_PASS", Kind::Real, 16, kYears, 3, "gallons per ton-mile; " + years,
            [e, d](int, int l, int j) {
                const int y = yr(l);
                return y <= 2021 ? e.gptm_hist(j, d, y) : e.gptm21(j, d) * std::pow(0.99, y - 2021);
            },
            by_type);
    add("PCT_PASS_MTOW", Kind::Real, 3, kYears, 1, "passenger share of take-off weight; rows NB WB RJ; " + years,
        [](int k, int, int) { return pass_mtow[k - 1]; }, [](int row) { return std::string(types[row - 1]); });
    add("PCT_BELLY_PLOAD", Kind::Real, 3, kYears, 2, "belly freight share of payload; rows NB WB RJ dom, then int; " + years,
        [](int k, int, int j) { return belly_pload[j - 1][k - 1]; },
        [](int row) { return std::string(types[(row - 1) % 3]) + " " + markets[(row - 1) / 3]; });
    add("PCT_BELLY_FRT", Kind::Real, 3, kYears, 2, "belly share of all freight; rows NB WB RJ dom, then int; " + years,
        [](int k, int, int j) { return belly_frt[j - 1][k - 1]; },
        [](int row) { return std::string(types[(row - 1) % 3]) + " " + markets[(row - 1) / 3]; });
    add("AIR_MGMT_ADJ", Kind::Real, 16, kYears, 2, "air-traffic management factor on passenger fuel; " + years,
        [](int, int l, int) { return lerp_years(yr(l), 2021, 1.0, 2050, 0.96); }, by_market);
    add("STK_ALIGN_MULT", Kind::Real, 16, 7, 3, "fleet alignment of gallons per ton-mile; columns 2020-2026",
        [](int, int, int) { return 1.0; }, by_type);
    add("intercept_rpm", Kind::Real, 16, 2, 1, "passenger-miles per person, yearly constant; columns dom, int",
        [](int k, int, int) { return rpm_intercept(k); }, [](int row) { return code(row); });
    add("beta1_rpm", Kind::Real, 16, 2, 1, "passenger-miles per person, GDP-per-person elasticity; columns dom, int",
        [](int k, int l, int) { return rpm_beta(k, l); }, [](int row) { return code(row); });
    const std::pair<const char*, double> cases[3] = {{"COVIDMULT_REF", 1.0}, {"COVIDMULT_LOMAC", 1.2}, {"COVIDMULT_HIMAC", 0.8}};
    for (const auto& [name, m] : cases)
        add(name, Kind::Real, 16, 12, 2, "COVID reduction of passenger-miles against 2019; columns 2019-2030",
            [m, &ad](int k, int l, int j) { return ad.covid_cut(k, 2018 + l, j, m); }, by_market);
    // Freight: the equation lies 3 % above the 2021 history; the gap decays.
    add("intercept_ftm", Kind::Real, 16, 2, 1, "freight ton-miles, constant of the GDP equation; columns dom, int",
        [ad](int k, int l, int) {
            const double beta = rich(k) ? 1.0 : 1.1;
            return std::log(1.03 * ad.ftm_hist(k, 2021, l)) - beta * std::log(static_cast<double>(sys::gdp_ppp(k, 2021)));
        },
        [](int row) { return code(row); });
    add("beta1_ftm", Kind::Real, 16, 2, 1, "freight ton-miles, GDP elasticity; columns dom, int",
        [](int k, int, int) { return rich(k) ? 1.0 : 1.1; }, [](int row) { return code(row); });
    const std::pair<const char*, double> scalars[10] = {
        {"PASS_WEIGHT", kPassWeight}, {"FUEL_BURN_RED", 0.01}, {"ALPHAYD", 0.15},  {"RHOYD", 0.9},
        {"BETAFUELD", 0.002},          {"BETATIMED", -0.0005}, {"ALPHAYI", 0.10}, {"RHOYI", 0.9},
        {"BETAFUELI", 0.0015},         {"BETATIMEI", -0.0004}};
    for (const auto& [name, v] : scalars)
        add(name, Kind::Real, 1, 1, 1, name, [v](int, int, int) { return v; });
    const std::pair<const char*, int> limits[5] = {
        {"MINAGE_PRK_F", 20}, {"MINAGE_C_PPRK", 15}, {"MINAGE_C_PACT", 18}, {"MINAGE_PRK_P", 15}, {"MAXAGE_UNPRK_P", 25}};
    for (const auto& [name, v] : limits)
        add(name, Kind::Int, 1, 1, 1, name, [v](int, int, int) { return static_cast<double>(v); });
    add("MAX_UNPRK_SHR", Kind::Real, 1, 1, 1, "MAX_UNPRK_SHR", [](int, int, int) { return 0.25; });

    Sheet sh{"trnair", std::move(rg), {}};
    std::vector<Sheet> sheets;
    sheets.push_back(std::move(sh));
    write_spreadsheet(dir + "/trnair.xml", std::move(sheets));
}

}  // namespace quor::examples
