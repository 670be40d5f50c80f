// The truck stock model of the regions whose truck switch is 1 (newtruckmdl,
// declared with the freight model) and its new-truck technology choice; the
// rules and work tables of its stages, for the tests of each stage.
#pragma once

#include <cstdint>

#include "system/farray.h"

namespace quor::trn {

// New-truck technology shares and fuel economy of region r and year y (2017 on).
void fueleconomytr(std::int32_t r, std::int16_t y);

namespace truck {

// First projection year of the truck stock model; its stock history ends a year before.
inline constexpr int first_proj_year = 2017;
inline constexpr int base_year = 2016;

// Survival curves of the eight parameter sets, rebuilt at every call:
// (parameter set 8, truck age 34, truck size class 3).
extern Array<float, 3> scurvetr;   // share of a cohort that survives to the age
extern Array<float, 3> sycurvetr;  // share of the trucks of the age before that survive one more year
// Ton-miles per truck of 2016, by region and truck size class.
extern Array<float, 2> fr_tonmipertrk;
// Ton-miles the surviving trucks carry, ton-miles demanded and the gap, by region, year and size class.
extern Array<float, 3> tonmisupply;
extern Array<float, 3> tonmidemand;
extern Array<float, 3> tonmideficit;

// The stages of one call, in their order (each for one switched region).
void initial_curves();
void tonnage_by_sector(int r);
void region_survival_curves(int r);
void clear_region(int r);
void history_stock(int r, int y);
void starting_values(int r);
void project_stock(int r, int y);
void travel_by_age(int r, int y);
void vintage_year(int r, int y);
void stock_efficiency(int r, int y);
void stock_shares_and_fuel(int r, int y);

// The year-on-year survival factor of age i (2-34) for shape b, scale t and
// location g: 1 up to the location, 1 for a scale that is not positive and for
// a result that is not a number, otherwise the ratio of the Weibull survival
// of ages i and i - 1.
float period_survival(int i, float b, float t, float g);

// New trucks of a size class: the scrapped trucks replaced less the surplus
// when the surviving trucks carry more than the demand (gap below zero), else
// the trucks that carry the gap. Never below 0.
float truck_sales(float deficit, float demand, float scrapped, float tonmipertrk);

// The bounded relation of the tonnage projection: c + a x^b in region 11,
// c + (a + b x) elsewhere, held below d, then above e.
double bounded_form(int r, double x, float a, float b, float c, float d, float e);

}  // namespace truck
}  // namespace quor::trn
