// The report's series as tables: one row per record of a stretch, with its
// title (at its full length), its value format and how its value is taken.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "transport/common/report_record.h"

namespace quor::trn {

// The value of one record for region r and year y; a and b are the row's indexes
// (a fuel, mode, technology, class), passed as the row gives them.
using SeriesValue = float (*)(int r, int y, int a, int b);

struct Series {
    std::string title;
    RptFmt fmt;
    SeriesValue value;
    int a = 0;
    int b = 0;
};

using SeriesTable = std::vector<Series>;

// The fixed stretches, in file order.
const SeriesTable& passenger_series();    // main section, first
const SeriesTable& freight_series();      // main section, after the passenger series
const SeriesTable& totals_series();       // main section: fuel totals, pipeline gas, service totals
const SeriesTable& world_series();        // main section, region 16 only: region 17 values
const SeriesTable& utility_series();      // utility section
const SeriesTable& choice_series();       // choice section
const SeriesTable& ldv_history_series();  // light-duty history section
const SeriesTable& macro_history_series();     // macro section, 1980 to 2009
const SeriesTable& macro_projection_series();  // macro section, 2010 on
const SeriesTable& summary_series();      // summary section: the summary records and the grids
const SeriesTable& truck_series();        // summary section, runs with the truck stock model

// Every row of the table for region r and year y, with the region's own label.
void write_series(const SeriesTable& t, int r, int y);

// The row shows a consumption by fuel (1 to 10) and mode as the models keep it
// (passenger modes 1 to 5, freight modes 1 to 6), which the result check tests
// by service, fuel and mode before the report's own rows.
bool shows_mode_consumption(const Series& s);

}  // namespace quor::trn
