// The steps of the air model, called in this order for every air year by the
// driver tranair: tairt (demand), taireff (fleet, efficiency, jet fuel),
// tareport (results and report). readair loads the air workbook once.
#pragma once

#include <string_view>

#include "transport/air/airblocks.h"

namespace quor::trn::air {

void readair(std::string_view tranair_input_file);
// Every loaded value the run reads against the domain of its range (shares
// and survival rates within 0 to 1, stocks not negative, a load factor,
// capacity, 2021 stock or fuel rate that a later step divides by positive, age
// limits within the fleet's ages, every value finite): stops with an input
// error naming the file, the range, the region, type, market, service, age
// and year of the element and the workbook's value.
void check_air_values(std::string_view file);

void tairt();
void taireff();
void tareport();

// Stretches of taireff, exposed for tests; each works on the current air year.
void history_fuel();         // 1995..2021, with the history efficiency averages
void history_table();        // 2022
void clear_fleet_slice();    // 2021 on
void init_fleet_2021();      // 2021: fleet from the workbook, capacity calibration and tables
void age_fleet();            // 2022 on: ageing, parked floor, freighters needed
void balance_freighters();   // 2022 on
void balance_passengers();   // 2022 on
void fleet_efficiency();     // 2021 on, with the type averages
void fleet_fuel();           // 2021 on

// Stretches of tareport.
void hand_off();       // the all-mode tables and the "check air" lines
void air_blocks();     // trairtechblk and trairregionblk, 2001 on
void air_records();    // the report records, 2050
int air_series_count();

}  // namespace quor::trn::air
