// The result checks, the aggregation of all modes into fuel totals and the passenger and freight report.
#pragma once

#include <cstdint>
#include <string_view>

#include "transport/common/invalid_values.h"  // stop_on_invalid_values

namespace quor::trn {

void pass_fr_report();

// One console line for a value that goes into the system blocks or the report
// and is not a number or infinite, or, where it is consumption, negative:
//   " <name>[ k] is negative in <region> in <year> ."
// k is left out when 0 and the region when blank. False when the value is sound.
bool invalid_value(float v, bool consumption, std::string_view name, std::int16_t k, std::string_view region,
                   std::int16_t y);

}  // namespace quor::trn
