// Workbook values that the model uses as array indexes (curve numbers, region
// codes, policy levels) are checked where they are used, so that a bad value
// stops the run with a message instead of reaching outside an array.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "system/text.h"

namespace quor::trn {

// Name of the input workbook (value of "TranFile"); kept after the workbook is
// closed so that later checks can name it.
extern FixedText<150> inname;

// Returns `value` when it lies in lo..hi; otherwise stops the run with an input
// error that names the input workbook, the range, the element and the value:
//   <workbook>: RT element (12): the value 17 is outside 1 to 16
int workbook_index(std::string_view range, int element, int value, int lo, int hi);
// The same for an element of a two-dimensional range.
int workbook_index(std::string_view range, int element1, int element2, int value, int lo, int hi);
// The same for a 16-bit element loaded from the workbook: where the workbook's
// value is not the stored one (99999, NaN, 1e-30), the message shows it beside
// the stored one: "the value 99999 in the workbook (stored as -31073)".
int workbook_index(std::string_view range, int element, const std::int16_t& value, int lo, int hi);
int workbook_index(std::string_view range, int element1, int element2, const std::int16_t& value, int lo, int hi);

// A loaded value as the messages show it: the shortest form that reads back
// ("inf", "-inf" for the infinities), or NaN.
std::string shown_value(float v);
// A 16-bit element loaded from the workbook as the workbook holds it: "1e+30 in
// the workbook (stored as 0)" where the stored value is another, else the value.
std::string workbook_shown(const std::int16_t& value);
}  // namespace quor::trn
