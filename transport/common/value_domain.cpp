/*
 * Judges loaded values against their rules and words the input error that stops the run. A 16-bit
 * element is judged by both its stored integer and the workbook's number, since storing can hide a
 * bad input. The wording functions expect a value that already failed in_domain and do not test it
 * again.
 */
#include "transport/common/value_domain.h"

#include <cmath>

#include "rangereader/zentwk1.h"
#include "system/errors.h"
#include "transport/common/index_check.h"

namespace quor::trn {

namespace {

// The stored value of a 16-bit element, or the workbook's where the two differ.
float workbook_value(const std::int16_t& v) {
    float w;
    // The lookup goes by the element's address, so callers must pass the loaded element itself,
    // not a copy.
    return workbook_value_of(&v, w) ? w : static_cast<float>(v);
}

std::string because(const Rule& rule, const char* plain) {
    return std::string(": ") + (rule.why ? rule.why : plain);
}

}  // namespace

bool in_domain(const Rule& rule, const std::int16_t& v) {
    if (rule.domain == Domain::unread) return true;
    // 16 bits must hold what the workbook gave: a value they cannot hold was
    // stored as another one.
    const float r = std::round(workbook_value(v));
    // The negated test makes NaN fail too; 40000 stops here although its stored -25536 would fit.
    if (!(r >= -32768.0f && r <= 32767.0f)) return false;
    // The bounds apply to the stored integer: 1e-30 passes the width check, but its stored 0 fails
    // 1 to 11.
    return rule.domain != Domain::whole || (v >= rule.lo && v <= rule.hi);
}

std::string outside_domain(const Rule& rule, float v) {
    // NaN is tested first because the switch would give it a wrong reason, such as being negative.
    if (v != v) return "is not a number";
    if (std::isinf(v)) return "is infinite";
    switch (rule.domain) {
        case Domain::not_negative: return "is negative";
        case Domain::positive: return "is not positive" + because(rule, "the model divides by it");
        case Domain::fraction: return "is outside 0 to 1";
        case Domain::positive_fraction:
            return v == 0.0f ? "is not positive" + because(rule, "the model divides by it") : "is outside 0 to 1";
        case Domain::below_one:
            return v == 1.0f ? "is not below 1" + because(rule, "the model divides by 1 less the value")
                             : "is outside 0 to 1";
        case Domain::above_minus_one: return "is not above -1" + because(rule, "the model divides by 1 plus the value");
        default: return "is outside its domain";
    }
}

void domain_fault(std::string_view file, std::string_view where, float v, const Rule& rule) {
    input_error(file, std::string(where) + ": the value " + shown_value(v) + " " + outside_domain(rule, v));
}

void domain_fault(std::string_view file, std::string_view where, const std::int16_t& v, const Rule& rule) {
    const bool whole_rule = rule.domain == Domain::whole;
    // A rule other than whole can fail only on width, so the message quotes the 16-bit limits.
    const int lo = whole_rule ? rule.lo : -32768, hi = whole_rule ? rule.hi : 32767;
    std::string m = std::string(where) + ": the value " + workbook_shown(v) + " is outside " + std::to_string(lo) +
                    " to " + std::to_string(hi);
    if (rule.why) m += std::string(": ") + rule.why;
    input_error(file, m);
}

std::string element_indexes(const std::array<int, 3>& shape, int i, int j, int k) {
    const int at[3] = {i, j, k};
    std::string s;
    for (int d = 0; d < 3; ++d) {
        // With shape {1, 16, 1}, indexes 1, 5, 1 give " (5)".
        if (shape[static_cast<std::size_t>(d)] == 1) continue;
        s += s.empty() ? " (" : ", ";
        s += std::to_string(at[d]);
    }
    return s.empty() ? s : s + ")";
}

}  // namespace quor::trn
