// The result checks, the aggregation of all modes into fuel totals and the passenger and freight report.
#pragma once

#include <cstdint>
#include <string_view>

#include "transport/common/invalid_values.h"  // invalid_value, stop_on_invalid_values

namespace quor::trn {

void pass_fr_report();

}  // namespace quor::trn
