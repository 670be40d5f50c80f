// The domains that loaded input values must lie in, and the stop that names a
// value outside its domain. The input loading and the air workbook reader give
// each of their ranges a domain column, and the driver its restart arrays; all
// of them are checked by the one walk below, once everything is loaded, so that
// a rule may depend on other inputs (a switch, a code column, the years run).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "system/farray.h"
#include "transport/common/runstate.h"

namespace quor::trn {

enum class Domain : std::uint8_t {
    unread,             // nothing reads the element: any value loads
    finite,             // any number
    not_negative,       // 0 or more: stocks, vintages, sales, counts
    positive,           // more than 0: something divides by it
    fraction,           // 0 to 1: shares, limits, survival rates, load factors given as fractions
    positive_fraction,  // more than 0 and at most 1: a fraction something divides by
    below_one,          // 0 to less than 1: a fraction whose complement something divides by
    above_minus_one,    // more than -1: a yearly rate whose 1 + rate something divides by
    whole,              // a 16-bit integer within lo to hi that holds the workbook's value
};

// The domain of one element. `why`, where given, says what needs it (what
// divides by it); `lo` and `hi` bound a whole number.
struct Rule {
    Domain domain = Domain::finite;
    const char* why = nullptr;
    int lo = -32768;
    int hi = 32767;
};

inline constexpr Rule unread{Domain::unread};
constexpr Rule integer(int lo, int hi, const char* why = nullptr) { return Rule{Domain::whole, why, lo, hi}; }

// The domain column of a table of inputs: one rule for every element, or a
// rule by element (i, j, k counting from 1 in each dimension), which may
// depend on other inputs and on the year settings.
using RuleAt = Rule (*)(int i, int j, int k);
struct Values {
    Rule rule{};
    RuleAt at = nullptr;
    constexpr Values(Domain d) : rule{d} {}  // NOLINT: a domain is a column value
    constexpr Values(Rule r) : rule(r) {}    // NOLINT
    constexpr Values(RuleAt f) : at(f) {}    // NOLINT
    Rule of(int i, int j, int k) const { return at ? at(i, j, k) : rule; }
};

// Rules by element for the tables: the rule where the run reads the element;
// the elements of the years From to the last model year (and at most To) of
// dimension D, whose index 1 is year Y0.
constexpr Rule read_if(bool read, const Rule& r) { return read ? r : unread; }
template <int D, int Y0, int From, Domain Dm, int To = 9999>
Rule years(int i, int j, int k) {
    const int y = Y0 + (D == 0 ? i : D == 1 ? j : k) - 1;
    return read_if(y >= From && y <= To && y <= sysvar.lmyr, Rule{Dm});
}

// Whether a real value lies in the domain (a `whole` domain asks only that it be finite).
// Inline: the loading checks every element it loaded.
inline bool in_domain(const Rule& rule, float v) {
    if (!std::isfinite(v)) return rule.domain == Domain::unread;
    switch (rule.domain) {
        case Domain::unread:
        case Domain::finite:
        case Domain::whole: return true;
        case Domain::not_negative: return v >= 0.0f;
        case Domain::positive: return v > 0.0f;
        case Domain::fraction: return v >= 0.0f && v <= 1.0f;
        case Domain::positive_fraction: return v > 0.0f && v <= 1.0f;
        case Domain::below_one: return v >= 0.0f && v < 1.0f;
        case Domain::above_minus_one: return v > -1.0f;
    }
    return false;
}
// What is wrong with a real value outside the domain: "is not a number",
// "is negative", "is outside 0 to 1", "is not positive: <why>", ...
std::string outside_domain(const Rule& rule, float v);

// Stops the run with an input error: "<file>: <where>: the value <v> <what is wrong>".
[[noreturn]] void domain_fault(std::string_view file, std::string_view where, float v, const Rule& rule);
// The same for a 16-bit element, named by the workbook's own value where
// the stored one differs from it: "the value 1e-30 in the workbook (stored as 0)
// is outside 1 to 11". A rule other than `whole` asks only that 16 bits hold
// the value.
bool in_domain(const Rule& rule, const std::int16_t& v);
[[noreturn]] void domain_fault(std::string_view file, std::string_view where, const std::int16_t& v,
                               const Rule& rule);

// " (i, j)": the indexes of an element of a shape (1-based), leaving out the
// dimensions of extent 1; empty for a single cell.
std::string element_indexes(const std::array<int, 3>& shape, int i, int j, int k);

// Walks the elements of `v` (first index fastest) and stops at the first one
// outside the domain that rule(i, j, k) gives it, i, j, k counting from 1 in
// each dimension; where(i, j, k) names the element in the message.
template <class T, class RuleOf, class Where>
void check_domains(std::string_view file, const ArrayView<T, 3>& v, RuleOf&& rule, Where&& where) {
    for (int k = 1; k <= v.extent(2); ++k)
        for (int j = 1; j <= v.extent(1); ++j)
            for (int i = 1; i <= v.extent(0); ++i) {
                const Rule r = rule(i, j, k);
                if (r.domain == Domain::unread) continue;
                const T& x = v(v.lo(0) + i - 1, v.lo(1) + j - 1, v.lo(2) + k - 1);
                if (!in_domain(r, x)) domain_fault(file, where(i, j, k), x, r);
            }
}

}  // namespace quor::trn
