// The example input workbook: where its values come from.
//
// Everything is derived from a few readable tables: a profile per region
// (workbook_regions.cpp), the macroeconomic drivers of the restart data, and
// simple shapes over time (smooth growth, straight lines between anchor years).
// The vehicle fleet history (stock, sales, travel, fuel economy by segment and
// year) is built once and feeds the five vehicle sheets and the calibration of
// the light-duty choice; the freight and marine sheets use the same drivers.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "examples/workbook_xml.h"

namespace quor::examples::wb {

inline constexpr int kRegions = 16;
inline constexpr int kHistFirst = 1980;  // first year of the vehicle tables
inline constexpr int kHistLast = 2021;   // last history year of every sheet
inline constexpr int kLast = 2050;

// Region profile: 2021 levels and trends that set the magnitudes of the inputs.
struct RegionProfile {
    const char* code;
    // Macroeconomic fallbacks, used only where the restart data holds no value.
    double pop21;     // population, million
    double popg;      // population growth per year
    double inc21;     // disposable income per person, thousand 2015 $ (PPP)
    double incg;      // its growth per year
    // Light-duty vehicles.
    double ldvpc21;   // vehicles per person in 2021
    double ldvpc80;   // vehicles per person in 1980
    double comshr;    // commercial share of the stock
    double ldvkm;     // km per private gasoline vehicle and year
    double sat;       // saturation of vehicles per person (ownership curve)
    double lnew21;    // new gasoline car, litres per 100 km on the road, 2021
    double feimp;     // yearly improvement of that figure before 2021
    // Two/three-wheelers and buses.
    double w2pc;      // two/three-wheelers per person in 2021
    double w2km;      // km per two/three-wheeler
    double buspc;     // buses per person
    double buskm;     // km per bus
    double lf_ldv;    // passengers per car
    double lf_bus;    // passengers per bus
    // Freight ton-miles of 2021, billion; the history follows the gross output of the goods carried.
    double truck_tm, rail_tm, dw_tm;
    double gas_price;  // assumed gasoline price, $ per gallon, for the cost curves
};
extern const std::array<RegionProfile, kRegions> regions;

// The macroeconomic drivers of the restart data (the system data blocks as the
// restart writer left them, or as read back from <dir>/restart.rlx); a value
// that the blocks do not hold falls back to the region profile.
struct Drivers {
    double pop(int r, int y) const;      // million, 1980-2050
    double income(int r, int y) const;   // disposable income per person, thousand $, 1980-2050
    double go(int r, int y, int ind) const;  // gross output, billion $, 1995-2050, industry 1-39
    double oil(int y) const;             // world oil price, $ per barrel, 2001-2050
    // End-use transport fuel price, $ per gallon of gasoline equivalent, fuel index 1-10, 2001-2050.
    double fuel_price(int r, int y, int fuel) const;
    bool from_restart = false;
};
Drivers load_drivers(const std::string& dir);

// Smooth shapes.
double lerp_years(int y, int y0, double v0, int y1, double v1);  // straight line, held outside
// Piecewise-linear through (year, value) anchors, held constant outside them.
double anchors(int y, std::initializer_list<std::pair<int, double>> pts);
// Conversion of litres per 100 km to miles per gallon (and back: the same formula).
inline double l100_to_mpg(double l) { return (1.0 / 1.609344) * 3.7854118 * 100.0 / l; }

// Light-duty survival curves (shared by the survival inputs and the fleet history).
struct Survival {
    double b, t;
    double cumul(int age) const;  // share of a cohort alive at this age, age 0 = 1
};
Survival ldv_curve(int curve);          // curves 1-11
Survival commercial_curve();
int ldv_curve_first(int r);             // the curve of 1980-2010 of region r
int ldv_curve_mid(int r);               // the curve reached in 2020
int ldv_curve_last(int r);              // the curve approached in 2050

// The private curve of year y as the model blends it: the first curve to 2010,
// towards the second over 2011-2020, towards the last over the thirty years after.
Survival ldv_curve_in(int r, int y);
// Yearly survival of the 25-and-older cars.
double surv_ann25(int r);
// Vehicles per person of the light-duty fleet (the history path, continued after 2021).
double ldv_per_person(int r, int y);
// Elasticity of the distance per car with respect to vehicles per person (the
// model's VKTExp); the history distances follow it too, so travel from the
// fleet and travel per person grow alike on both sides of 2021.
double ldv_km_elasticity(int r);

// Buses ran fewer kilometres in the pandemic: 72 % of the trend in 2020, like
// bus and rail travel, and in 2021 that gap shrunk by the lag coefficient of the
// bus travel equation, so that the equation (whose constant is set by the
// history of 2019 to 2021) recovers from there at the same pace towards the
// trend rather than settling off it.
inline constexpr double kBusLag = 0.5;
double bus_covid(int y);

// Used light-duty imports (million a year, 1980-2021): a regression on income per
// person, its intercept and income coefficient, and the share of each age 1-25.
double used_imports(const Drivers& d, int r, int y);
double used_imports_intercept(const Drivers& d, int r);
inline constexpr double kImpBeta = 0.8;
double used_imports_age_share(int age);

// Technologies of the light-duty index.
enum Tech { GAS = 1, DSL = 2, CNG = 3, LPG = 4, OTH = 5, BEV = 6, FCV = 7, PHV = 8 };

// One row of the vehicle tables: its codes and 42 yearly values 1980-2021.
struct VehicleRow {
    int region = 0, service = 0, type = 0, tech = 0;
    std::string label;
    std::array<double, 42> stock{};   // million vehicles
    std::array<double, 42> sales{};   // thousand vehicles
    std::array<double, 42> km{};      // km per vehicle
    std::array<double, 42> fe{};      // stock, litres (gasoline equivalent) per 100 km
    std::array<double, 42> fe_new{};  // new vehicles, same unit
};

// The fleet history and the figures the passenger and freight sheets calibrate to.
struct Fleet {
    std::vector<VehicleRow> rows;  // in table order
    // Light-duty sales shares of class 1 (private) or 2 (commercial) by technology, 1980-2021.
    double share(int r, int cls, int tech, int y) const;
    // Weight of each technology (1-8) in the commercial mix relative to the private one, by region.
    std::array<std::array<double, 9>, kRegions> com_weight = [] {
        std::array<std::array<double, 9>, kRegions> w{};
        for (auto& row : w) row.fill(1.0);
        return w;
    }();
    // Class stock and sales (million), history years.
    double class_stock(int r, int cls, int y) const;
    double class_sales(int r, int cls, int y) const;
    const VehicleRow* find(int r, int service, int type, int tech) const;
    // Regions with truck rows (the truck stock model can run there).
    static bool truck_region(int r) { return r == 1 || r == 4 || r == 10; }
};
Fleet build_fleet(const Drivers& d);
// Sets the commercial weights of region r (f.com_weight) so that the choice of
// the first projection year, with the technology constants of the private
// cars, gives the commercial 2021 sales shares.
void commercial_weights(const Drivers& d, Fleet& f, int r);

// Fuel use per km of a new commercial light-duty vehicle over a private car of the
// same technology. The search for the fuel-economy standard gives both classes
// one fuel economy per technology, never below the cost curve's base (the new
// private car of 2021); a thirstier commercial history would start below that
// base, where no candidate cost brackets the standard. Commercial vehicles use
// more fuel through their longer distances instead.
inline constexpr double kComFe = 1.0;
// New-car fuel economy (L/100 km on the road) of a technology relative to gasoline.
double tech_fe_ratio(int tech);
// New light-duty fuel consumption on the road (L/100 km) by region, technology, year.
double ldv_new_l100(int r, int tech, int y);
// Yearly factor from test to on-road fuel economy ("CDF"), 1995-2050.
double cdf(int y);

// Truck ton-miles history (billion), used by the freight sheets and the truck
// rows: the 2021 level moved with the gross output of the commodity groups,
// each weighted by its share of the truck ton-miles.
double truck_tonmiles(const Drivers& d, int r, int y);

// The sheets, in the loading order of the input loading.
Sheet sheet_pass_ldv(const Drivers& d, const Fleet& f);
Sheet sheet_pass_2wbusrail(const Drivers& d, const Fleet& f);
Sheet sheet_fr_trkrlwtr(const Drivers& d);
Sheet sheet_fr_marine(const Drivers& d);
Sheet sheet_vehicles(const Fleet& f, const std::string& sheet);  // Stock, Sales, ...
Sheet sheet_fr_trucknew(const Fleet& f, bool trucks);
Sheet sheet_fr_trucktons(const Drivers& d);
Sheet sheet_fr_truckecon(const Drivers& d, const Fleet& f);

}  // namespace quor::examples::wb
