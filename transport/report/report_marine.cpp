// What the report takes from the international marine model's own results.
#include "transport/report/report_internal.h"

namespace quor::trn {

void set_marine_tonmiles(int, int) {}
void marine_records(int, int) {}

}  // namespace quor::trn
