// The stop of the result checks, shared by every model that checks its own
// results before they are written, and the console line of a bad value.
#pragma once

#include <cstdint>
#include <string_view>

namespace quor::trn {

// A value that is a number and finite, and, where it is consumption, not
// negative (negative zero is sound). The checks go over every value written,
// so the test of a sound value is inline.
inline bool sound_value(float v, bool consumption) {
    constexpr float largest = 3.40282347e38f;
    return consumption ? v >= 0.0f && v <= largest : v >= -largest && v <= largest;
}

// What is wrong with a value, tested in this order: "NaN", "infinity",
// "negative" (consumption only; negative infinity included, negative zero
// not); nullptr when it is sound.
const char* fault_of(float v, bool consumption);
// One console line for a value to be written or reported that is not a number
// or infinite, or, where it is consumption, negative:
//   " <name>[ k] is negative in <region> in <year> ."
// k is left out when 0 and the region when blank. False, and no line, when the
// value is sound.
bool tell_invalid_value(float v, bool consumption, std::string_view name, std::int16_t k, std::string_view region,
                        std::int16_t y);
inline bool invalid_value(float v, bool consumption, std::string_view name, std::int16_t k, std::string_view region,
                          std::int16_t y) {
    return !sound_value(v, consumption) && tell_invalid_value(v, consumption, name, k, region, y);
}
// The closing line after the invalid values have been told, and the stop with 103.
[[noreturn]] void stop_on_invalid_values();

}  // namespace quor::trn
