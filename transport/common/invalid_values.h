// The stop of the result checks, shared by every model that checks its own
// results before they are written, and the console line of a value that is
// not a number or infinite.
#pragma once

#include <cstdint>
#include <string_view>

namespace quor::trn {

// One console line for a value that is not a number or infinite:
//   " <name> is NaN in <region> in <year> ." (or "infinity")
// False, and no line, when the value is finite.
bool not_finite_value(float v, std::string_view name, std::string_view region, std::int16_t y);
// The closing line after the invalid values have been told, and the stop with 103.
[[noreturn]] void stop_on_invalid_values();

}  // namespace quor::trn
