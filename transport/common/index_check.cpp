/*
 * Passes a value through unchanged when it lies within inclusive bounds; otherwise the checks end
 * in one shared fault function that builds the message and never returns. The 16-bit overloads
 * take the element by reference, because its address is what looks up the value the workbook held.
 * The message starts with inname, so that must be set before a check can fail.
 */
#include "transport/common/index_check.h"

#include <charconv>
#include <cmath>
#include <string>

#include "rangereader/zentwk1.h"
#include "system/errors.h"

namespace quor::trn {

FixedText<150> inname;

namespace {

[[noreturn]] void index_fault(std::string_view range, const std::string& element, const std::string& value, int lo,
                              int hi) {
    input_error(inname.trimmed(), std::string(range) + " element (" + element + "): the value " + value +
                                      " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
}

}  // namespace

std::string shown_value(float v) {
    // Only NaN differs from itself.
    if (v != v) return "NaN";
    char b[32];
    // to_chars writes no terminating zero, so the string ends at the pointer it returns.
    return std::string(b, std::to_chars(b, b + sizeof b, v).ptr);
}

std::string workbook_shown(const std::int16_t& value) {
    float w;
    // Without a differing workbook value the stored one stands alone, as with 17; 99999, stored as
    // -31073, goes on below.
    if (!workbook_value_of(&value, w)) return std::to_string(value);
    const std::string t = std::isinf(w) ? (w < 0 ? "-Infinity" : "Infinity") : shown_value(w);
    return t + " in the workbook (stored as " + std::to_string(value) + ")";
}

int workbook_index(std::string_view range, int element, int value, int lo, int hi) {
    if (value < lo || value > hi) index_fault(range, std::to_string(element), std::to_string(value), lo, hi);
    return value;
}

int workbook_index(std::string_view range, int element1, int element2, int value, int lo, int hi) {
    if (value < lo || value > hi)
        index_fault(range, std::to_string(element1) + ", " + std::to_string(element2), std::to_string(value), lo, hi);
    return value;
}

// A 16-bit element selects this overload by exact match; copied into an int first, it would select
// the plain one and the message would show only the stored number.
int workbook_index(std::string_view range, int element, const std::int16_t& value, int lo, int hi) {
    if (value < lo || value > hi) index_fault(range, std::to_string(element), workbook_shown(value), lo, hi);
    return value;
}

int workbook_index(std::string_view range, int element1, int element2, const std::int16_t& value, int lo, int hi) {
    if (value < lo || value > hi)
        index_fault(range, std::to_string(element1) + ", " + std::to_string(element2), workbook_shown(value), lo, hi);
    return value;
}

}  // namespace quor::trn
