// What the report takes from the air model's own results: the seat-miles per
// gallon of new aircraft, one value a year for the whole world.
#include "transport/air/airblocks.h"
#include "transport/report/report_internal.h"
#include "transport/report/report_series.h"

namespace quor::trn {

namespace {
float v_traireffn(int, int y, int row, int) { return air::traireffn(row, y - 1989); }
}  // namespace

void add_air_summary_series(std::vector<Series>& s) { s.push_back({"Air - Seat miles per gallon", RptFmt::main, v_traireffn, 4}); }

void add_air_grid_series(std::vector<Series>& s) {
    s.push_back({"Eff New - Narrow body aircraft", RptFmt::main, v_traireffn, 1});
    s.push_back({"Eff New - Wide body aircraft", RptFmt::main, v_traireffn, 2});
    s.push_back({"Eff New - Regional Jets", RptFmt::main, v_traireffn, 3});
    s.push_back({"Eff New - Average", RptFmt::main, v_traireffn, 4});
}

}  // namespace quor::trn
