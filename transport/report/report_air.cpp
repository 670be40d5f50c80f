// What the report takes from the air model's own results.
#include "transport/report/report_internal.h"
#include "transport/report/report_series.h"

namespace quor::trn {

void add_air_summary_series(std::vector<Series>&) {}
void add_air_grid_series(std::vector<Series>&) {}

}  // namespace quor::trn
