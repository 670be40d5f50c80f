// The free-form number reader against the C library's conversion of the same
// item: the same acceptance rules for integers and reals, and for every real
// the same correctly rounded float and double.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "system/io.h"

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

std::string_view item_of(std::string_view t) {
    std::size_t b = 0;
    while (b < t.size() && blank(t[b])) ++b;
    std::size_t e = b;
    while (e < t.size() && !blank(t[e]) && t[e] != ',' && t[e] != '/') ++e;
    return t.substr(b, e - b);
}

bool digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The item in the C library's form, or false when it is not a real of the
// accepted syntax: sign, digits with an optional point, optional E/D exponent;
// or NaN, Inf, Infinity.
bool c_form(std::string_view it, std::string& out) {
    std::size_t p = 0;
    if (p < it.size() && (it[p] == '+' || it[p] == '-')) ++p;
    std::string body;
    for (char c : it.substr(p)) body += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (body == "nan" || body == "inf" || body == "infinity") {
        out.assign(it);
        return true;
    }
    std::size_t nd = 0;
    std::size_t q = p;
    while (q < it.size() && it[q] >= '0' && it[q] <= '9') ++q, ++nd;
    if (q < it.size() && it[q] == '.') {
        ++q;
        while (q < it.size() && it[q] >= '0' && it[q] <= '9') ++q, ++nd;
    }
    if (nd == 0) return false;
    out.assign(it.substr(0, q));
    if (q < it.size()) {
        const char c = it[q];
        if (c != 'e' && c != 'E' && c != 'd' && c != 'D') return false;
        std::size_t r = q + 1;
        std::size_t s = r;
        if (s < it.size() && (it[s] == '+' || it[s] == '-')) ++s;
        if (!digits(it.substr(s))) return false;
        out += 'e';
        out.append(it.substr(r));
    }
    return true;
}

template <class T>
bool same(T a, T b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view it = item_of(text);

    std::int32_t i = 0;
    float f = 0;
    double d = 0;
    std::string bad;
    const bool ok_i = quor::read_int(text, i, &bad);
    if (!ok_i && bad != it) std::abort();
    const bool ok_f = quor::read_real(text, f);
    const bool ok_d = quor::read_double(text, d);

    std::string c;
    const bool want_real = c_form(it, c);
    if (ok_f != want_real || ok_d != want_real) std::abort();
    if (want_real) {
        if (!same(f, std::strtof(c.c_str(), nullptr))) std::abort();
        if (!same(d, std::strtod(c.c_str(), nullptr))) std::abort();
    }
    // An integer is a real too, and the same number.
    std::string_view s = it;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
    const bool int_form = digits(s);
    if (ok_i) {
        if (!int_form || !ok_d || d != static_cast<double>(i)) std::abort();
    } else if (int_form) {
        // Refused only when it does not fit 32 bits.
        const double v = std::strtod(std::string(it).c_str(), nullptr);
        if (v >= -2147483648.0 && v <= 2147483647.0) std::abort();
    }
    (void)quor::text_is_blank(text);
    return 0;
}
