// The passenger sheets (Pass_LDV, Pass_2WBusRail) and the five vehicle sheets
// (Stock, Sales, Mileage, FuelEconomy, FuelEconomyNew) of the example workbook.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "examples/workbook_data.h"

namespace quor::examples::wb {

namespace {

constexpr int kRows = 359;  // rows of the vehicle tables
constexpr int kYears = kHistLast - kHistFirst + 1;
constexpr int kLhyr = 2021;  // last passenger history year
constexpr double kKmPerMile = 1.609344;

using Fn = std::function<double(int, int, int)>;

Range range(const std::string& name, int ix, int iy, int iz, Fn v, const std::string& note = "",
            Kind kind = Kind::Real) {
    return make_range(name, kind, ix, iy, iz, note, std::move(v));
}

Range scalar(const std::string& name, double v, const std::string& note, Kind kind = Kind::Real) {
    return range(name, 1, 1, 1, [v](int, int, int) { return v; }, note, kind);
}

// A row of 16 regional values.
Range by_region(const std::string& name, std::function<double(int)> v, const std::string& note,
                Kind kind = Kind::Real) {
    return range(name, 1, 16, 1, [v](int, int r, int) { return v(r); }, note + " (USA ... CSA)", kind);
}

// A column of 16 regional values, labelled.
Range region_column(const std::string& name, std::function<double(int)> v, const std::string& note) {
    Range g = range(name, 16, 1, 1, [v](int r, int, int) { return v(r); }, note);
    g.row_label = [](int i) { return std::string(regions[i - 1].code); };
    return g;
}

const char* const tech_codes[9] = {"", "GAS", "DSL", "CNG", "LPG", "OTH", "BEV", "FCV", "PHV"};

// Technology rows by region columns.
Range tech_by_region(const std::string& name, std::function<double(int, int)> v, const std::string& note,
                     Kind kind = Kind::Real) {
    Range g = range(name, 8, 16, 1, [v](int t, int r, int) { return v(t, r); }, note + " (technology by region)", kind);
    g.row_label = [](int i) { return std::string(tech_codes[i]); };
    return g;
}

// Regions as rows, `n` columns (years or points).
Range region_rows(const std::string& name, int n, std::function<double(int, int)> v, const std::string& note) {
    Range g = range(name, 16, n, 1, [v](int r, int c, int) { return v(r, c); }, note);
    g.row_label = [](int i) { return std::string(regions[i - 1].code); };
    return g;
}

// The five-year points 2000, 2005, ..., 2050.
int point_year(int c) { return 1995 + 5 * c; }

bool developing(int r) { return regions[r - 1].inc21 < 20.0; }

// Regions with a light-duty fuel-economy standard.
bool has_standard(int r) {
    switch (r) {
        case 1: case 2: case 3: case 4: case 5: case 7: case 10: case 11: return true;
        default: return false;
    }
}

// Vehicle-km of a service in a history year (million vehicle-km): service 1
// counts private cars only, as the travel totals do.
double service_vkt(const Fleet& f, int r, int service, int y) {
    const int type = service == 3 ? 3 : 1;
    double s = 0.0;
    for (const VehicleRow& v : f.rows)
        if (v.region == r && v.service == service && v.type == type)
            s += v.stock[y - kHistFirst] * v.km[y - kHistFirst];
    return s;
}

double lf_pass(int r, int y, int mode) {
    const RegionProfile& p = regions[r - 1];
    switch (mode) {
        case 1: return p.lf_ldv * lerp_years(y, 2000, 1.05, 2021, 1.0);
        case 2: return developing(r) ? 1.6 : 1.2;
        case 3: return p.lf_bus;
        default: return developing(r) ? 450.0 : 250.0;
    }
}

// Rail passenger-km per person (thousand), 2005-2050.
double rail_pkm(int r, int y) {
    constexpr double v19[kRegions] = {0.1825, 0.3805, 0.0454, 1.3997, 3.2737, 0.5771, 2.3626, 2.0174, 0.5454, 0.5316, 0.3407, 0.1502, 0.0479, 0.0306, 0.0829, 0.0543};
    constexpr double g[kRegions] = {0.005, 0.005, 0.010, 0.006, 0.0, 0.008, 0.010, -0.005,
                                    0.005, 0.050, 0.020, 0.015, 0.010, 0.010, 0.010, 0.010};
    return v19[r - 1] * std::exp(g[r - 1] * (y - 2019));
}

// Light-duty vehicles per person in a history year, as the model forms it.
double vpc_hist(const Drivers& d, const Fleet& f, int r, int y) {
    return (f.class_stock(r, 1, y) + f.class_stock(r, 2, y)) / d.pop(r, y);
}

// Passenger-km per person of modes 1-3 in a history year, as the model forms it.
double hist_pkm(const Drivers& d, const Fleet& f, int r, int mode, int y) {
    return lf_pass(r, y, mode) * service_vkt(f, r, mode, y) / d.pop(r, y) / 1000.0;
}

// The ownership curve (a Gompertz curve in income per person, approached by
// partial adjustment with weight Theta_1 while income rises) passes where the
// adjustment from the 2020 history gives the 2021 history and carries the
// history's growth on into 2022: the first projection year continues the trend
// instead of breaking from it.
constexpr double kTheta1 = 0.35;
struct Gompertz {
    double inner, slope;
};
Gompertz ownership_curve(const Drivers& d, const Fleet& f, int r) {
    auto vpc = [&](int y) {
        if (y > kLhyr) return ldv_per_person(r, y) / ldv_per_person(r, kLhyr) * vpc_hist(d, f, r, kLhyr);
        return vpc_hist(d, f, r, y);
    };
    const double sat = regions[r - 1].sat;
    const double g21 = vpc(kLhyr - 1) + (vpc(kLhyr) - vpc(kLhyr - 1)) / kTheta1;
    const double g22 = std::min(vpc(kLhyr) + (vpc(kLhyr + 1) - vpc(kLhyr)) / kTheta1, 0.98 * sat);
    const double u21 = std::log(g21 / sat), u22 = std::log(std::max(g22, g21 * 1.0001) / sat);
    const double inc21 = d.income(r, kLhyr), inc22 = d.income(r, kLhyr + 1);
    const double slope = std::log(u22 / u21) / (inc22 - inc21);
    return Gompertz{u21 * std::exp(-slope * inc21), slope};
}

double vkt_exp(int r) { return ldv_km_elasticity(r); }

// Log growth since 2021 of the LDV travel per person that the projected fleet
// delivers, 2022-2050: vehicles per person along the ownership curve (weight
// Theta_1 in years of rising income, Theta_2 otherwise) times the distance per
// vehicle, which falls with ownership at the elasticity VKTExp.
constexpr double kTheta2 = 0.15;
std::array<double, kLast - kLhyr> ldv_delivered_growth(const Drivers& d, const Fleet& f, int r) {
    const Gompertz c = ownership_curve(d, f, r);
    const double v21 = vpc_hist(d, f, r, kLhyr);
    std::array<double, kLast - kLhyr> g{};
    double v = v21;
    for (int y = kLhyr + 1; y <= kLast; ++y) {
        const double theta = d.income(r, y) > d.income(r, y - 1) ? kTheta1 : kTheta2;
        v = (1.0 - theta) * v + theta * regions[r - 1].sat * std::exp(c.inner * std::exp(c.slope * d.income(r, y)));
        g[y - kLhyr - 1] = (1.0 + vkt_exp(r)) * std::log(v / v21);
    }
    return g;
}

// The LDV travel equation: oil price fixed; the income term and the lags chosen
// so that travel per person follows, year by year, the travel the fleet
// delivers (the lags carry the history's growth into the first projection
// years, the income term sets where that growth settles). For given lags the
// equation's log path is linear in the income term, so two runs of it give
// every year's path; the income term (0 to 0.5) with the smallest largest gap
// over 2022-2050 is found by a ternary search, the largest gap being convex in
// it. The lags are the best of a few: a sum of 0.5 to 0.95, all on the first
// lag or a quarter on the second.
constexpr double kLdvOil = -0.02;
struct LdvTravel {
    double inc, lag1, lag2;
};
LdvTravel ldv_travel(const Drivers& d, const Fleet& f, int r) {
    const auto target = ldv_delivered_growth(d, f, r);
    const double p19 = std::log(hist_pkm(d, f, r, 1, kLhyr - 2)), p20 = std::log(hist_pkm(d, f, r, 1, kLhyr - 1));
    const double p21 = std::log(hist_pkm(d, f, r, 1, kLhyr));
    auto path = [&](double inc, double lag1, double lag2) {
        const double c1 =
            p21 - inc * std::log(d.income(r, kLhyr)) - kLdvOil * std::log(d.oil(kLhyr)) - lag1 * p20 - lag2 * p19;
        std::array<double, kLast - kLhyr> g{};
        double l2 = p20, l1 = p21;
        for (int y = kLhyr + 1; y <= kLast; ++y) {
            const double p = c1 + inc * std::log(d.income(r, y)) + kLdvOil * std::log(d.oil(y)) + lag1 * l1 + lag2 * l2;
            l2 = l1;
            l1 = p;
            g[y - kLhyr - 1] = p - p21;
        }
        return g;
    };
    LdvTravel best{0.0, 0.6, 0.2};
    double best_gap = 1e30;
    for (int k = 0; k < 20; ++k) {
        const double lags = 0.5 + 0.05 * (k % 10), lag2 = k < 10 ? 0.0 : 0.25 * lags, lag1 = lags - lag2;
        const auto g0 = path(0.0, lag1, lag2), g1 = path(1.0, lag1, lag2);
        auto worst = [&](double inc) {
            double w = 0.0;
            for (std::size_t j = 0; j < g0.size(); ++j)
                w = std::max(w, std::abs(g0[j] + inc * (g1[j] - g0[j]) - target[j]));
            return w;
        };
        double lo = 0.0, hi = 0.5;
        for (int step = 0; step < 100; ++step) {
            const double m1 = lo + (hi - lo) / 3.0, m2 = hi - (hi - lo) / 3.0;
            if (worst(m1) <= worst(m2))
                hi = m2;
            else
                lo = m1;
        }
        const double inc = 0.5 * (lo + hi);
        if (worst(inc) < best_gap) {
            best_gap = worst(inc);
            best = LdvTravel{inc, lag1, lag2};
        }
    }
    return best;
}

// Test-cycle fuel economy of new cars in the last history year (mpg).
double base_mpg(int r, int t) { return l100_to_mpg(ldv_new_l100(r, t, kLhyr)) / cdf(kLhyr); }

// Fuel of each technology for its price (plug-in hybrids pay gasoline).
constexpr int tech_fuel[9] = {0, 1, 2, 8, 5, 9, 7, 10, 1};

double disc_rate(int r) { return developing(r) ? 0.12 : 0.07; }
int payback(int r) { return developing(r) ? 3 : 5; }

// Miles per year over the capital recovery factor: the discounted miles the
// fuel economy pays back over.
double discounted_miles(int r, int t) {
    double i = disc_rate(r);
    int n = payback(r);
    if (t == GAS || t == DSL) {
        i *= 0.2;
        n += 4;
    }
    const double crf = i / (1.0 - std::pow(1.0 + i, -n));
    return regions[r - 1].ldvkm / kKmPerMile / crf;
}

double vehcost(int r, int t) {
    constexpr double mult[9] = {0, 1.0, 1.08, 1.10, 1.05, 1.02, 1.15, 1.80, 1.15};
    return (9000.0 + 560.0 * std::min(regions[r - 1].inc21, 42.0)) * mult[t];
}

double ccoef1(const Drivers& d, int r, int t) {
    const double m = 1.03 * base_mpg(r, t);
    return discounted_miles(r, t) * d.fuel_price(r, kLhyr, tech_fuel[t]) / (m * m);
}

double prisub(int r, int t) {
    constexpr double bev[kRegions] = {7500, 5000, 0, 5000, 3000, 0, 6000, 0, 0, 2500, 1000, 0, 0, 0, 0, 0};
    constexpr double fcv[kRegions] = {7500, 0, 0, 5000, 10000, 0, 15000, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (t == BEV) return bev[r - 1];
    if (t == PHV) return 0.5 * bev[r - 1];
    if (t == FCV) return fcv[r - 1];
    return 0.0;
}

// Commercial buyers get the private subsidies.
double comsub(int r, int t) { return prisub(r, t); }

double adder_ev(int y) { return anchors(y, {{1995, 30000}, {2010, 15000}, {2021, 8000}, {2035, 1500}, {2050, 0}}); }
double adder_phev(int y) { return anchors(y, {{1995, 15000}, {2010, 9000}, {2021, 5000}, {2035, 1500}, {2050, 500}}); }

double sta_rat(int t) {
    constexpr double v[9] = {0, 1500, 3000, 1000, 1200, 2000, 15, 400, 20};
    return v[t];
}

double tech_stock(const Fleet& f, int r, int t, int y) {
    double s = 0.0;
    for (int cls = 1; cls <= 2; ++cls)
        if (const VehicleRow* v = f.find(r, 1, cls, t)) s += v->stock[y - kHistFirst];
    return s;
}

// Refuelling stations in the last history year. Plug-in cars charge mostly at
// home, so their fuel is as available as gasoline from the start: their
// uptake follows their costs and the wearing of their constants, not a
// station count that grows from near nothing.
double numstats(const Fleet& f, int r, int t) {
    const double gas = tech_stock(f, r, GAS, kLhyr) * 1e6 / sta_rat(GAS);
    switch (t) {
        case GAS: return std::round(gas);
        case DSL: return std::round(std::max(tech_stock(f, r, DSL, kLhyr) * 1e6 / sta_rat(DSL), 0.5 * gas));
        case CNG: return std::round(std::max(tech_stock(f, r, CNG, kLhyr) * 1e6 / sta_rat(CNG), 20.0));
        case OTH: return r == 15 ? std::round(gas) : std::round(tech_stock(f, r, OTH, kLhyr) * 1e6 / sta_rat(OTH));
        case BEV: case PHV: return std::round(gas);
        default: return std::round(tech_stock(f, r, t, kLhyr) * 1e6 / sta_rat(t));
    }
}

constexpr double kPctChg = 0.025;  // largest yearly change of a new car's fuel economy

// New-car fuel economy (test, mpg) that the choice of the first projection year
// sees: a step better than the last history year's (plug-in hybrids never
// gain; natural gas and LPG take gasoline's step on top of their own), each
// class from its own history.
double first_choice_mpg(int r, int cls, int t) {
    double m = base_mpg(r, t) / (cls == 2 ? kComFe : 1.0);
    if (t == PHV) return m;
    m *= 1.0 + kPctChg;
    if (t == CNG || t == LPG) m *= 1.0 + kPctChg;
    return m;
}

// Fuel price of the first projection year's choice: the average of its year
// and the three before.
double first_choice_price(const Drivers& d, int r, int t) {
    double p = 0.0;
    for (int y = kLhyr - 2; y <= kLhyr + 1; ++y) p += d.fuel_price(r, y, tech_fuel[t]);
    return p / 4.0;
}

// Logit weights.
double coef_veh(int r) { return -0.00012 * std::sqrt(42.0 / regions[r - 1].inc21); }
double coef_ful(int) { return -0.15; }
constexpr double kCoefMma = 0.4, kCoefFa1 = 1.5, kCoefFa2 = 1.2;

// Technology constants that bring the choice near the last history year's sales
// shares, given the other utility terms of the first projection year.
double ldv_constant(const Drivers& d, const Fleet& f, int t, int r) {
    auto utility = [&](int k) {
        const double mpg = first_choice_mpg(r, 1, k);
        double cost = vehcost(r, k) - prisub(r, k) + ccoef1(d, r, k) * (mpg - base_mpg(r, k));
        if (k == BEV) cost += adder_ev(kLhyr + 1);
        if (k == PHV) cost += adder_phev(kLhyr + 1);
        const double p = first_choice_price(d, r, k);
        const double mma = k == GAS ? 1.0 : std::max(0.5 * (f.share(r, 1, k, 2014) + f.share(r, 1, k, 2015)), 1e-6);
        const double favail = std::min(numstats(f, r, k) / numstats(f, r, GAS), 1.0);
        return coef_veh(r) * cost + coef_ful(r) * 100.0 * p / mpg + kCoefMma * std::log(mma) +
               std::exp(favail * kCoefFa2) * kCoefFa1;
    };
    if (t == GAS) return 0.0;
    const double s1 = f.share(r, 1, GAS, kLhyr);
    const double st = std::max(f.share(r, 1, t, kLhyr), 1e-5);
    return std::clamp(std::log(st / s1) - (utility(t) - utility(GAS)), -25.0, 25.0);
}

double ldv_date(int r, int t) {
    switch (t) {
        case CNG: case LPG: return 1990;
        case OTH: return r == 15 ? 1980 : 2000;
        case BEV: case PHV: return 2010;
        case FCV: return 2015;
        default: return 1980;
    }
}

// Station-ratio curves (low, medium, high): most vehicles per station at a
// high share, slope and midpoint share in percent.
double max_rat(int t, int level) {
    constexpr double v[9] = {0, 1500, 3000, 1500, 1200, 2000, 30, 600, 35};
    return v[t] * (0.75 + 0.25 * (level - 1));
}
double slp_rat(int level) { return 0.08 + 0.02 * (level - 1); }

// Private stock share of a technology in the last history year.
double private_stock_share(const Fleet& f, int r, int t) {
    const VehicleRow* v = f.find(r, 1, 1, t);
    const double all = f.class_stock(r, 1, kLhyr);
    return v && all > 0.0 ? v->stock[kLhyr - kHistFirst] / all : 0.0;
}

// Midpoint of a station-ratio curve: the curve passes the last history year's
// vehicles per station at that year's stock share, so stations go on at their
// pace and grow sparser only as the technology spreads.
double lvl_rat(const Fleet& f, int t, int r, int level) {
    const double m = max_rat(t, level), ratio = sta_rat(t);
    if (m <= ratio) return 10.0 + 10.0 * (level - 1);
    return 100.0 * private_stock_share(f, r, t) + std::log(m / ratio - 1.0) / slp_rat(level);
}

Range covid(const std::string& name, bool transit) {
    return region_rows(name, 31, [transit](int r, int c) {
        const int y = 2019 + c;
        (void)r;
        return transit ? anchors(y, {{2020, 0.72}, {2021, 0.80}, {2022, 0.90}, {2023, 0.96}, {2024, 1.0}})
                       : anchors(y, {{2020, 0.88}, {2021, 0.95}, {2022, 0.98}, {2023, 1.0}});
    }, std::string(transit ? "bus and rail" : "LDV") + " travel multiplier, 2020-2050");
}

}  // namespace

// Commercial buyers see the private buyers' technology constants, so the
// commercial mix of 2021 is the one that those constants give with the
// commercial terms of the choice: their own fuel economy (vehicle cost and
// fuel cost per mile) and their own make/model availability, the average of
// their 2014 and 2015 shares, and their own subsidies. Fuel availability is
// the private one. Each technology's commercial weight is moved until the 2021 shares
// meet that choice; the availability follows the weights at 0.4 of their
// change, so the fixed point is found in a few dozen steps.
void commercial_weights(const Drivers& d, Fleet& f, int r) {
    std::array<double, 9> gap{};  // commercial minus private utility, without availability
    for (int t = GAS; t <= PHV; ++t) {
        const double p = first_choice_price(d, r, t);
        const double m1 = first_choice_mpg(r, 1, t), m2 = first_choice_mpg(r, 2, t);
        gap[t] = coef_veh(r) * (ccoef1(d, r, t) * (m2 - m1) - (comsub(r, t) - prisub(r, t))) +
                 coef_ful(r) * 100.0 * p * (1.0 / m2 - 1.0 / m1);
    }
    auto mma = [&f, r](int cls, int t) {
        return t == GAS ? 1.0 : std::max(0.5 * (f.share(r, cls, t, 2014) + f.share(r, cls, t, 2015)), 1e-6);
    };
    std::array<double, 9>& k = f.com_weight[r - 1];
    k.fill(1.0);
    for (int step = 0; step < 60; ++step) {
        std::array<double, 9> w{};
        double sum = 0.0;
        for (int t = GAS; t <= PHV; ++t) {
            const double s1 = f.share(r, 1, t, kLhyr);
            if (s1 <= 0.0) continue;
            w[t] = s1 * std::exp(gap[t] + kCoefMma * std::log(mma(2, t) / mma(1, t)));
            sum += w[t];
        }
        std::array<double, 9> next = k;
        for (int t = GAS; t <= PHV; ++t) {
            const double s2 = f.share(r, 2, t, kLhyr);
            if (w[t] > 0.0 && s2 > 0.0) next[t] = k[t] * (w[t] / sum) / s2;
        }
        for (int t = GAS; t <= PHV; ++t) k[t] = next[t] / next[GAS];
    }
}

// ---------------------------------------------------------------------------
// Fuel economy shapes
// ---------------------------------------------------------------------------

double tech_fe_ratio(int tech) {
    constexpr double f[9] = {0, 1.0, 0.82, 1.05, 1.10, 1.0, 0.28, 0.45, 0.55};
    return f[tech];
}

double ldv_new_l100(int r, int tech, int y) {
    const RegionProfile& p = regions[r - 1];
    return p.lnew21 * std::pow(1.0 + p.feimp, kLhyr - y) * tech_fe_ratio(tech);
}

double cdf(int y) { return anchors(y, {{1995, 0.85}, {2021, 0.80}, {2050, 0.80}}); }

// ---------------------------------------------------------------------------
// Pass_LDV
// ---------------------------------------------------------------------------

Sheet sheet_pass_ldv(const Drivers& d, const Fleet& f) {
    Sheet s{"Pass_LDV", {}, {}};
    auto& g = s.ranges;
    g.push_back(by_region("Darg_1", [](int r) { return regions[r - 1].sat; }, "ownership curve: first coefficient (saturation)"));
    g.push_back(by_region("Darg_2", [](int r) { return regions[r - 1].sat; }, "ownership curve: saturation, vehicles per person"));
    auto ownership = [&d, &f](int r) { return ownership_curve(d, f, r); };
    g.push_back(by_region("Darg_3", [ownership](int r) { return ownership(r).inner; },
                          "ownership curve: inner coefficient, continues the 2021 stock"));
    g.push_back(by_region("Darg_4", [ownership](int r) { return ownership(r).slope; },
                          "ownership curve: income coefficient, per thousand dollars"));
    g.push_back(scalar("Theta_1", kTheta1, "adjustment weight, income rising"));
    g.push_back(scalar("Theta_2", kTheta2, "adjustment weight, otherwise"));

    // Travel per person: rows bus, two/three-wheeler, LDV, rail; terms constant,
    // ln income, ln oil price, ln employment, first and second lag. The constant
    // makes the equation reproduce the last history year.
    struct Terms {
        double inc, oil, lag1, lag2;
    };
    auto terms = [&d, &f](int row, int r) -> Terms {
        switch (row) {
            case 1: return {0.05, 0.005, kBusLag, 0.0};
            case 2: return {developing(r) ? 0.02 : -0.02, 0.0, 0.70, 0.20};
            case 3: {
                const LdvTravel t = ldv_travel(d, f, r);
                return {t.inc, kLdvOil, t.lag1, t.lag2};
            }
            default: return {0.03, 0.01, 0.70, 0.20};
        }
    };
    auto pkm = [&d, &f](int row, int r, int y) {
        if (row == 4) return rail_pkm(r, y);
        const int mode = row == 1 ? 3 : row == 2 ? 2 : 1;
        return hist_pkm(d, f, r, mode, y);
    };
    Range pc = range("pkt_coefs", 4, 6, 16, [&d, terms, pkm](int row, int term, int r) {
        const Terms c = terms(row, r);
        switch (term) {
            case 1: return std::log(pkm(row, r, kLhyr)) - c.inc * std::log(d.income(r, kLhyr)) -
                           c.oil * std::log(d.oil(kLhyr)) - c.lag1 * std::log(pkm(row, r, kLhyr - 1)) -
                           c.lag2 * std::log(pkm(row, r, kLhyr - 2));
            case 2: return c.inc;
            case 3: return c.oil;
            case 4: return 0.0;
            case 5: return c.lag1;
            default: return c.lag2;
        }
    }, "travel per person: rows bus, 2/3-wheeler, LDV, rail; columns const, ln inc, ln oil, ln emp, lag 1, lag 2; block per region");
    pc.row_label = [](int i) {
        constexpr const char* m[4] = {"bus", "2/3-wheeler", "LDV", "rail"};
        return std::string(regions[(i - 1) / 4].code) + " " + m[(i - 1) % 4];
    };
    g.push_back(pc);

    g.push_back(range("TCoef", 11, 1, 1, [](int k, int, int) { return ldv_curve(k).t; }, "survival curves 1-11: scale"));
    g.push_back(range("BCoef", 11, 1, 1, [](int k, int, int) { return ldv_curve(k).b; }, "survival curves 1-11: shape"));
    for (const char* n : {"BF", "BM", "BL", "TF", "TM", "TL"}) {
        const char w = n[1];
        g.push_back(by_region(n, [w](int r) {
            return w == 'F' ? ldv_curve_first(r) : w == 'M' ? ldv_curve_mid(r) : ldv_curve_last(r);
        }, "survival curve number", Kind::Int));
    }
    g.push_back(scalar("Coef_ComB", commercial_curve().b, "commercial survival: shape"));
    g.push_back(scalar("Coef_ComT", commercial_curve().t, "commercial survival: scale"));
    g.push_back(by_region("surv_ann25", surv_ann25, "yearly survival at 25 years and older"));

    // Used imports (million a year): a regression on income per person that
    // meets the 2021 level; the history follows the same line.
    g.push_back(by_region("intercept_imp", [&d](int r) { return used_imports_intercept(d, r); }, "used imports: intercept"));
    g.push_back(by_region("beta_imp", [](int) { return kImpBeta; }, "used imports: income coefficient"));
    g.push_back(region_rows("qUsedImports", 25, [](int, int a) { return used_imports_age_share(a); },
                            "used imports: share by age 1-25"));
    g.push_back(region_rows("USED_IMPORTS", kLhyr - 1979, [&d](int r, int c) { return used_imports(d, r, 1979 + c); },
                            "used imports, million vehicles, 1980-2021"));

    Range vr = range("VKTRatio", 400, 6, 1, [](int i, int k, int) {
        const int age = 1 + (i - 1) % 25;
        return k == 2 ? 1.20 - 0.03 * (age - 1) : 1.15 - 0.025 * (age - 1);
    }, "travel by age relative to the average: 25 ages per region; columns private, commercial, spare");
    vr.row_label = [](int i) { return std::string(regions[(i - 1) / 25].code) + " age " + std::to_string(1 + (i - 1) % 25); };
    g.push_back(vr);

    // Fuel-economy standard, litres per 100 km (test cycle): the new gasoline car
    // of the year, tightening by 1.2 % a year after 2021 (0.6 % in Japan, whose
    // cars are already the most frugal); 0 where there is none.
    g.push_back(region_rows("Eff_Standard", 11, [](int r, int c) {
        if (!has_standard(r)) return 0.0;
        const int y = point_year(c);
        const double test = ldv_new_l100(r, GAS, std::min(y, kLhyr)) * cdf(std::min(y, kLhyr));
        return test * std::pow(r == 5 ? 0.994 : 0.988, std::max(0, y - kLhyr));
    }, "LDV standard, L/100 km, 2000-2050 by 5 years"));
    g.push_back(region_column("PHEVsplit", [](int r) { return r == 4 || r == 5 || r == 7 || r == 10 || r == 11 ? 0.40 : 0.45; },
                              "electric share of plug-in hybrid driving"));
    g.push_back(range("CDF", 1, 56, 1, [](int, int c, int) { return cdf(1994 + c); }, "on-road over test fuel economy, 1995-2050"));
    g.push_back(region_column("VKTCon", [](int) { return 0.0; }, "travel per vehicle: additive term"));
    g.push_back(region_column("VKTExp", vkt_exp, "travel per vehicle: elasticity with vehicles per person"));
    g.push_back(region_column("Com_Shr", [](int r) { return regions[r - 1].comshr; }, "commercial share of the LDV stock"));
    g.push_back(tech_by_region("Ccoef", [&d](int t, int r) { return ccoef1(d, r, t); }, "cost curve 1: $ per mpg"));
    g.push_back(tech_by_region("Ccoef_2", [&d](int t, int r) { return 2.0 * ccoef1(d, r, t); }, "cost curve 2: $ per mpg"));
    g.push_back(by_region("Pbackyrs", [](int r) { return payback(r); }, "payback years", Kind::Int));
    g.push_back(by_region("Discrte", [](int r) { return disc_rate(r); }, "discount rate"));
    g.push_back(tech_by_region("Vehcost", [](int t, int r) { return vehcost(r, t); }, "vehicle cost, 2015 $"));
    g.push_back(range("Adder_EV", 1, 56, 1, [](int, int c, int) { return adder_ev(1994 + c); }, "extra cost of battery-electric cars, 1995-2050"));
    g.push_back(range("Adder_PHEV", 1, 56, 1, [](int, int c, int) { return adder_phev(1994 + c); }, "extra cost of plug-in hybrids, 1995-2050"));
    g.push_back(by_region("Coef_veh", coef_veh, "logit weight of vehicle cost, per $"));
    g.push_back(by_region("Coef_ful", coef_ful, "logit weight of fuel cost, per cent a mile"));
    g.push_back(scalar("Coef_mma", kCoefMma, "logit weight of make/model availability"));
    g.push_back(scalar("Coef_FA1", kCoefFa1, "fuel availability: factor"));
    g.push_back(scalar("Coef_FA2", kCoefFa2, "fuel availability: exponent factor"));
    g.push_back(tech_by_region("MMA_at", [&f](int t, int r) {
        return t == GAS ? 1.0 : std::min(1.0, 10.0 * f.share(r, 1, t, kLhyr) + 0.05);
    }, "make/model availability"));
    g.push_back(tech_by_region("mpgbase", [](int t, int r) { return base_mpg(r, t); }, "cost curve 1: base mpg (test)"));
    g.push_back(tech_by_region("mpgbase_2", [](int t, int r) { return 1.25 * base_mpg(r, t); }, "cost curve 2: base mpg (test)"));
    g.push_back(scalar("Tol", 0.1, "tolerance of the average against the standard, mpg"));
    g.push_back(scalar("Limit", 25, "search steps toward the standard", Kind::Int));
    g.push_back(scalar("PctChg", kPctChg, "largest yearly change of new fuel economy"));
    g.push_back(scalar("Limit2", 2, "passes of the standard loop", Kind::Int));
    g.push_back(scalar("Tol_2", 0.05, "second tolerance"));
    g.push_back(by_region("VehAdj", [](int r) { return has_standard(r) ? 0.5 : 0.0; }, "fee or rebate scale toward the standard"));
    g.push_back(tech_by_region("Mpgmax", [](int t, int r) { return (t == BEV ? 1.5 : 2.0) * base_mpg(r, t); }, "highest new mpg (test)"));
    g.push_back(tech_by_region("STA_RAT", [](int t, int) { return sta_rat(t); }, "vehicles per station"));
    g.push_back(tech_by_region("FP_Adder", [](int, int) { return 0.0; }, "fuel-price adder"));
    g.push_back(tech_by_region("Numstats", [&f](int t, int r) { return numstats(f, r, t); }, "stations in 2021"));
    g.push_back(tech_by_region("Trig1", [](int, int) { return 0.10; }, "subsidy trigger 1: share of all sales"));
    g.push_back(tech_by_region("Trig2", [](int, int) { return 0.25; }, "subsidy trigger 2: share of all sales"));
    g.push_back(tech_by_region("Stepamt", [](int t, int r) { return prisub(r, t) > 0.0 ? 0.25 : 0.0; }, "subsidy step"));
    g.push_back(tech_by_region("PriSub6", [](int t, int r) { return prisub(r, t); }, "purchase subsidy, private, $"));
    g.push_back(tech_by_region("ComSub6", [](int t, int r) { return comsub(r, t); }, "purchase subsidy, commercial, $"));
    g.push_back(tech_by_region("Switch_Rat", [](int t, int) {
        return t == CNG || t == BEV || t == FCV || t == PHV ? 2.0 : 0.0;
    }, "station-ratio curve: 0 fixed ratio, 1 low, 2 medium, 3 high"));
    const char* lvl[3] = {"L", "M", "H"};
    for (int k = 0; k < 3; ++k)
        g.push_back(tech_by_region(std::string("Max_Rat_") + lvl[k], [k](int t, int) { return max_rat(t, k + 1); },
                                   "station-ratio curve: most vehicles per station"));
    for (int k = 0; k < 3; ++k)
        g.push_back(tech_by_region(std::string("SLP_Rat_") + lvl[k], [k](int, int) { return slp_rat(k + 1); },
                                   "station-ratio curve: slope"));
    for (int k = 0; k < 3; ++k)
        g.push_back(tech_by_region(std::string("LVL_Rat_") + lvl[k], [&f, k](int t, int r) { return lvl_rat(f, t, r, k + 1); },
                                   "station-ratio curve: midpoint share, percent"));
    g.push_back(tech_by_region("LDV_Date", [](int t, int r) { return ldv_date(r, t); }, "first year on sale", Kind::Int));
    // The multipliers wear a negative constant (a technology held back) down
    // over the years; a positive one is kept. The 2021 constant is set so that
    // the first projection year's, one multiplier later, meets the 2021 shares.
    auto atv_coef = [&d, &f](int t, int r) {
        if (ldv_constant(d, f, t, r) >= 0.0) return 1.0;
        if (t == BEV) return has_standard(r) ? 0.96 : 0.97;
        return t == PHV ? 0.985 : t == FCV ? 0.99 : 1.0;
    };
    g.push_back(tech_by_region("LDV_Constant", [&d, &f, atv_coef](int t, int r) {
        return ldv_constant(d, f, t, r) / atv_coef(t, r);
    }, "choice constants of 2021"));
    g.push_back(tech_by_region("ATV_COEF", [atv_coef](int t, int r) { return t == BEV ? 1.0 : atv_coef(t, r); },
                               "yearly multiplier of the constants"));
    g.push_back(region_rows("ATV_COEF_BEV", 2050 - kLhyr, [atv_coef](int r, int) { return atv_coef(BEV, r); },
                            "yearly multiplier of the battery-electric constant, 2022-2050"));
    Range l3 = range("Limit3", 8, 1, 1, [](int t, int, int) { return t == GAS || t == DSL ? 0.05 : t == BEV ? 0.04 : 0.03; },
                     "largest yearly change of a sales share");
    l3.row_label = [](int i) { return std::string(tech_codes[i]); };
    g.push_back(l3);
    g.push_back(covid("covid_ldv", false));
    g.push_back(covid("covid_transit", true));
    return s;
}

// ---------------------------------------------------------------------------
// Pass_2WBusRail
// ---------------------------------------------------------------------------

Sheet sheet_pass_2wbusrail(const Drivers& d, const Fleet& f) {
    (void)d;
    (void)f;
    Sheet s{"Pass_2WBusRail", {}, {}};
    auto& g = s.ranges;
    Range lf = range("LF_PASS", 16, kLhyr - 1999, 4, [](int r, int c, int mode) { return lf_pass(r, 1999 + c, mode); },
                     "passengers per vehicle, 2000-2021; blocks LDV, 2/3-wheeler, bus, rail");
    lf.row_label = [](int i) {
        constexpr const char* m[4] = {"LDV", "2/3-wheeler", "bus", "rail"};
        return std::string(regions[(i - 1) % 16].code) + " " + m[(i - 1) / 16];
    };
    g.push_back(lf);
    g.push_back(region_rows("qallocate", 11, [](int r, int) { return developing(r) ? 0.25 : 0.15; },
                            "cap on bus travel taking unmet LDV travel, 2000-2050 by 5 years"));
    g.push_back(region_rows("pkt_hist_rail", kLhyr - 2004, [](int r, int c) { return rail_pkm(r, 2004 + c); },
                            "rail passenger-km per person (thousand), 2005-2021"));
    g.push_back(region_rows("Switch", 37, [](int, int) { return 0.0; }, "bus fuel-share switch, 2014-2050"));
    constexpr double rail_ds[kRegions] = {0.85, 0.95, 0.90, 0.20, 0.05, 0.60, 0.20, 0.25,
                                          0.50, 0.50, 0.50, 0.60, 0.80, 0.85, 0.60, 0.80};
    g.push_back(region_rows("Share_RL_P", 11, [rail_ds](int r, int c) {
        const double s0 = rail_ds[r - 1];
        const double s50 = (r == 10 || r == 11) ? 0.1 : 0.5 * s0;
        return lerp_years(point_year(c), 2000, s0, 2050, s50);
    }, "diesel share of rail passenger-km, 2000-2050 by 5 years"));
    auto rates = [](bool bus) {
        return [bus](int, int, int t) { return t == BEV ? -0.005 : bus ? -0.006 : -0.007; };
    };
    Range w2 = range("eff_23whl", 16, 32, 8, rates(false), "2/3-wheelers: yearly change of fuel use per km, 2019-2050; block per technology");
    Range bus = range("eff_bus", 16, 32, 8, rates(true), "buses: yearly change of fuel use per km, 2019-2050; block per technology");
    for (Range* q : {&w2, &bus})
        q->row_label = [](int i) { return std::string(regions[(i - 1) % 16].code) + " " + tech_codes[1 + (i - 1) / 16]; };
    g.push_back(w2);
    g.push_back(bus);
    g.push_back(region_rows("eff_passrailDS", 11, [](int, int c) { return 0.60 * std::pow(0.992, point_year(c) - 2000); },
                            "diesel rail, thousand Btu per passenger-km, 2000-2050 by 5 years"));
    g.push_back(region_rows("eff_passrailEL", 11, [](int, int c) { return 0.25 * std::pow(0.990, point_year(c) - 2000); },
                            "electric rail, thousand Btu per passenger-km, 2000-2050 by 5 years"));

    // Bus and freight fuel diffusion: rows 1-4 of the bus tables (row 2
    // electricity, row 3 natural gas), rows 1-5 of the freight tables.
    auto rows_by_region = [](const std::string& name, int rows, int levels, Fn v, const std::string& note,
                             Kind kind = Kind::Real) {
        Range q = range(name, rows, 16, levels, std::move(v), note + " (row by region)", kind);
        q.row_label = [rows](int i) { return "row " + std::to_string(1 + (i - 1) % rows) + " level " + std::to_string(1 + (i - 1) / rows); };
        return q;
    };
    g.push_back(rows_by_region("InitMaxP", 4, 3, [](int row, int r, int lvl) {
        if (row == 2) return std::min(0.95, (r == 10 ? 0.4 : 0.3) + 0.2 * (lvl - 1));
        if (row == 3) return 0.15 + 0.10 * (lvl - 1);
        return 0.10 + 0.10 * (lvl - 1);
    }, "bus: largest fuel share by policy level 1-3"));
    g.push_back(rows_by_region("InitMaxF", 5, 3, [](int, int, int lvl) { return 0.05 * lvl + (lvl == 3 ? 0.05 : 0.0); },
                               "freight: ceiling share of natural gas by policy level 1-3"));
    g.push_back(rows_by_region("PolP", 4, 1, [](int, int, int) { return 2; }, "bus: policy level", Kind::Int));
    g.push_back(rows_by_region("PYearP", 4, 1, [](int, int, int) { return 2030; }, "bus: year of the fixed policy level", Kind::Int));
    g.push_back(rows_by_region("fiftyptP", 4, 1, [](int row, int, int) { return row == 2 ? 1.5 : 1.0; }, "bus: price ratio at half the potential"));
    g.push_back(rows_by_region("lamdaP", 4, 1, [](int, int, int) { return -3.0; }, "bus: steepness of the potential"));
    g.push_back(rows_by_region("MinpP", 4, 1, [](int, int, int) { return 0.002; }, "bus: floor of the innovation rate"));
    g.push_back(rows_by_region("PmultP", 4, 1, [](int, int, int) { return 0.03; }, "bus: multiplier of the last share"));
    g.push_back(rows_by_region("PolF", 5, 1, [](int, int, int) { return 1; }, "freight: policy level", Kind::Int));
    g.push_back(rows_by_region("PYearF", 5, 1, [](int, int, int) { return 2035; }, "freight: policy year", Kind::Int));
    g.push_back(rows_by_region("fiftyptF", 5, 1, [](int, int, int) { return 0.9; }, "freight: price ratio at half the ceiling"));
    g.push_back(rows_by_region("lamdaF", 5, 1, [](int, int, int) { return -3.0; }, "freight: price exponent"));
    g.push_back(rows_by_region("MinpF", 5, 1, [](int, int, int) { return 0.001; }, "freight: floor of the imitation term"));
    g.push_back(rows_by_region("PmultF", 5, 1, [](int, int, int) { return 0.02; }, "freight: multiplier of the base share"));
    g.push_back(rows_by_region("Fa_coef", 5, 1, [](int, int, int) { return -3.0; }, "freight: fuel-availability coefficient"));
    return s;
}

// ---------------------------------------------------------------------------
// The vehicle tables
// ---------------------------------------------------------------------------

Sheet sheet_vehicles(const Fleet& f, const std::string& sheet) {
    struct Table {
        const char* sheet;
        const char* range;
        const char* what;
        std::array<double, 42> VehicleRow::*values;
    };
    static const Table tables[] = {
        {"Stock", "STOCK", "stock, million vehicles", &VehicleRow::stock},
        {"Sales", "SALES", "sales, thousand vehicles", &VehicleRow::sales},
        {"Mileage", "MILEAGE", "km per vehicle and year", &VehicleRow::km},
        {"FuelEconomy", "FUELECON", "stock, litres (gasoline equivalent) per 100 km", &VehicleRow::fe},
        {"FuelEconomyNew", "FUELECON_NEW", "new vehicles, litres (gasoline equivalent) per 100 km", &VehicleRow::fe_new},
    };
    const Table* tb = nullptr;
    for (const Table& t : tables)
        if (sheet == t.sheet) tb = &t;
    if (tb == nullptr) throw std::invalid_argument("no vehicle table named " + sheet);
    if (static_cast<int>(f.rows.size()) > kRows) throw std::logic_error("the fleet has more rows than the vehicle tables");

    // Rows 3-361; column 1 the segment, 2-5 the codes, 6-47 the years 1980-2021.
    constexpr int top = 3, codes = 2, first = 6;
    Sheet s{tb->sheet, {}, {}};
    const auto* rows = &f.rows;
    auto row = [rows](int i) -> const VehicleRow* {
        return i <= static_cast<int>(rows->size()) ? &(*rows)[i - 1] : nullptr;
    };
    Range data = range(tb->range, kRows, kYears, 1, [row, tb](int i, int j, int) {
        const VehicleRow* v = row(i);
        return v ? (v->*(tb->values))[j - 1] : 0.0;
    });
    data.row0 = top;
    data.col0 = first;
    s.ranges.push_back(data);

    s.extra.push_back(Cell{1, 1, true, 0, std::string("Vehicle table: ") + tb->what});
    constexpr const char* heads[5] = {"segment", "region", "service", "type", "technology"};
    for (int k = 0; k < 5; ++k) s.extra.push_back(Cell{top - 1, 1 + k, true, 0, heads[k]});
    for (int j = 1; j <= kYears; ++j) s.extra.push_back(Cell{top - 1, first + j - 1, false, double(kHistFirst + j - 1), {}});
    for (int i = 1; i <= kRows; ++i) {
        const VehicleRow* v = row(i);
        s.extra.push_back(Cell{top + i - 1, 1, true, 0, v ? v->label : std::string("(spare)")});
    }
    auto code = [row](int which) {
        return [row, which](int, int i, int) -> double {
            const VehicleRow* v = row(i);
            if (!v) return 0;
            return which == 0 ? v->region : which == 1 ? v->service : which == 2 ? v->type : v->tech;
        };
    };
    constexpr const char* code_names[4] = {"RT", "ST", "LT", "TT"};
    for (int k = 0; k < 4; ++k) {
        if (std::string(tb->range) == "STOCK") {
            Range c = range(code_names[k], 1, kRows, 1, code(k), "", Kind::Int);
            c.as_column = true;
            c.row0 = top;
            c.col0 = codes + k;
            s.ranges.push_back(c);
        } else {
            for (int i = 1; i <= kRows; ++i) s.extra.push_back(Cell{top + i - 1, codes + k, false, code(k)(1, i, 1), {}});
        }
    }
    return s;
}

}  // namespace quor::examples::wb
