// What the three stretches of the result step share: the residual-fuel split,
// the stock fuel economy of the light-duty vehicles and the stretches themselves.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "system/farray.h"

namespace quor::trn {

// Shares of residual fuel going to qrstr, qsptr and qoptr, by region (16).
extern Array<float, 1> shrrs;
extern Array<float, 1> shrsp;
extern Array<float, 1> shrop;

// Light-duty stock fuel economy over classes 1 and 2, by region (16) and year 2001:2050.
extern Array<float, 2> xeffavg_tot;

// fmode_tonmiles(r, y, 6): the international marine model's ton-miles over its six cargo entries.
void set_marine_tonmiles(int r, int y);
// The report's records of the marine model's results for one region and year:
// international marine travel, the marine-entry loop and the crude balance.
void marine_records(int r, int y);

// The crude balance's liquids consumption, million tons, as the marine records
// write it from the marine model's last history year on.
inline constexpr const char* liquids_title = "Liquids Consumption (million tons)";
float liquids_consumption(int r, int y);

// A consumption record by freight commodity group or marine commodity entry:
// its title (the group follows it), its fuel and its value for (fuel, group, region, year).
struct CmConsumption {
    std::string_view title;
    int fuel;
    float (*value)(int f, int cm, int r, int y);
};
// Freight rail and domestic marine by freight commodity group 1..9, in record order.
extern const CmConsumption commodity_consumption[8];
// International marine by marine commodity entry 1..6, in record order.
extern const CmConsumption intl_marine_consumption[3];

// The summary records of the air model's new-aircraft efficiency: the average
// of all types among the summary records, the four types after the grids.
struct Series;
void add_air_summary_series(std::vector<Series>& s);
void add_air_grid_series(std::vector<Series>& s);

// Totals by service and fuel and by system fuel slot, the travel and light-duty
// tables, and the check of every value that is written back. Returns the number
// of invalid values found (each told on the console).
std::int32_t report_totals();
// The transport results into fconblk, trmodeconblk, trtechblk and trmileconblk.
void report_writeback();
// The six sections of the report file.
void report_sections();

}  // namespace quor::trn
