#include "system/io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <limits>
#include <type_traits>
#include <utility>

#include "system/errors.h"

namespace quor {

namespace {

using u128 = unsigned __int128;

// Two decimal digits per step, written backwards.
constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of v ending at end; returns where they start.
template <class U>
inline char* digits_back_of(char* end, U v) {
    while (v >= 100) {
        const auto r = static_cast<std::size_t>(v % 100);
        v /= 100;
        end -= 2;
        std::memcpy(end, digit_pairs + 2 * r, 2);
    }
    if (v >= 10) {
        end -= 2;
        std::memcpy(end, digit_pairs + 2 * v, 2);
    } else {
        *--end = static_cast<char>('0' + v);
    }
    return end;
}

// In 32-bit arithmetic where the value allows (cheaper divisions).
inline char* digits_back(char* end, std::uint64_t v) {
    if (v <= 0xffffffffu) return digits_back_of(end, static_cast<std::uint32_t>(v));
    return digits_back_of(end, v);
}

// Nine digits of v < 10^9 at p, leading zeros included.
inline void nine_digits(char* p, std::uint32_t v) {
    const std::uint32_t hi = v / 100000000u;
    const std::uint32_t lo = v % 100000000u;
    const std::uint32_t a = lo / 10000u, b = lo % 10000u;
    p[0] = static_cast<char>('0' + hi);
    std::memcpy(p + 1, digit_pairs + 2 * (a / 100u), 2);
    std::memcpy(p + 3, digit_pairs + 2 * (a % 100u), 2);
    std::memcpy(p + 5, digit_pairs + 2 * (b / 100u), 2);
    std::memcpy(p + 7, digit_pairs + 2 * (b % 100u), 2);
}

// Exact powers of ten for scaling a float whose product stays exact in a double
// (24 bits times 5^12 fit in 53).
constexpr double pow10_exact[13] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

// y rounded to an integer under the default rounding mode (ties to even),
// for 0 <= y < 2^52: adding and taking away 2^52 leaves no fraction bits.
inline std::uint64_t round_small(double y) {
    constexpr double two52 = 4503599627370496.0;
    return static_cast<std::uint64_t>((y + two52) - two52);
}

// Exactly n digits of v (v < 10^n) ending at end, leading zeros included.
[[gnu::always_inline]] inline void fixed_digits_back(char* end, std::uint64_t v, int n) {
    for (; n >= 2; n -= 2) {
        const auto r = static_cast<std::size_t>(v % 100);
        v /= 100;
        end -= 2;
        std::memcpy(end, digit_pairs + 2 * r, 2);
    }
    if (n == 1) *--end = static_cast<char>('0' + v % 10);
}

// s right-aligned in w columns (in full when longer); returns the end.
inline char* pad_to(char* p, std::string_view s, std::size_t w) {
    if (s.size() < w) {
        std::memset(p, ' ', w - s.size());
        p += w - s.size();
    }
    std::memcpy(p, s.data(), s.size());
    return p + s.size();
}

// Decimal conversions: std::to_chars with a precision is exactly rounded, the
// same digits as printf gives, and much cheaper. A text too long for the
// stack buffer goes through a string of the right size.
template <class F>
void with_chars(std::size_t guess, F&& conv, std::string_view& t, std::string& spill, char* buf, std::size_t cap) {
    auto r = conv(buf, buf + cap);
    if (r.ec == std::errc()) {
        t = std::string_view(buf, static_cast<std::size_t>(r.ptr - buf));
        return;
    }
    spill.resize(guess);
    r = conv(spill.data(), spill.data() + spill.size());
    spill.resize(static_cast<std::size_t>(r.ptr - spill.data()));
    t = spill;
}

std::string_view fixed_text(double x, int dec, char* buf, std::size_t cap, std::string& spill) {
    std::string_view t;
    with_chars(
        static_cast<std::size_t>(dec) + 330, [&](char* b, char* e) { return std::to_chars(b, e, x, std::chars_format::fixed, dec); }, t, spill,
        buf, cap);
    return t;
}

// The list fields of float and double: fixed notation for 0 and for
// magnitudes in [0.1, 10^fixed_below) once rounded to `digits` significant
// digits (so 0.09999999999999999999 counts as 0.1), otherwise exponent
// notation with exp_digits exponent digits. Writes exactly total_w characters.
char* put_list(char* out, double x, int digits, int fixed_below, std::size_t fixed_w, std::size_t tail, std::size_t total_w,
               int exp_digits) {
    if (std::isnan(x)) return pad_to(out, "NaN", total_w);
    if (std::isinf(x)) return pad_to(out, x < 0 ? "-Infinity" : "Infinity", total_w);
    char e[48];
    const auto re = std::to_chars(e, e + sizeof e, x, std::chars_format::scientific, digits - 1);
    const std::string_view es(e, static_cast<std::size_t>(re.ptr - e));
    const std::size_t epos = es.find('e');
    int ex = 0;
    std::from_chars(es.data() + epos + (es[epos + 1] == '+' ? 2 : 1), es.data() + es.size(), ex);
    if (x == 0 || (ex >= -1 && ex < fixed_below)) {
        // The fixed form has the same significant digits as the exponent form
        // (rounding that carried into a new leading digit rounds the same at
        // the coarser position), so it is placed from them: "123456792.",
        // "0.100000001", "1.00000000".
        const bool neg = e[0] == '-';
        char dg[40];
        std::size_t nd = 0;
        for (std::size_t i = neg ? 1 : 0; i < epos; ++i)
            if (e[i] != '.') dg[nd++] = e[i];
        char f[48];
        std::size_t n = 0;
        if (neg) f[n++] = '-';
        if (ex < 0) {
            f[n++] = '0';
            f[n++] = '.';
            std::memcpy(f + n, dg, nd);
            n += nd;
        } else {
            const std::size_t ip = std::min(nd, static_cast<std::size_t>(ex) + 1);
            std::memcpy(f + n, dg, ip);
            n += ip;
            f[n++] = '.';
            std::memcpy(f + n, dg + ip, nd - ip);
            n += nd - ip;
        }
        out = pad_to(out, std::string_view(f, n), fixed_w);
        std::memset(out, ' ', tail);
        return out + tail;
    }
    // Mantissa as converted, exponent with its sign and a fixed number of digits.
    char s[48];
    std::memcpy(s, e, epos);
    std::size_t n = epos;
    s[n++] = 'E';
    s[n++] = ex < 0 ? '-' : '+';
    const int ax = ex < 0 ? -ex : ex;
    char xd[8];
    const auto rx = std::to_chars(xd, xd + sizeof xd, ax);
    const std::size_t nd = static_cast<std::size_t>(rx.ptr - xd);
    for (std::size_t k = nd; k < static_cast<std::size_t>(exp_digits); ++k) s[n++] = '0';
    std::memcpy(s + n, xd, nd);
    n += nd;
    return pad_to(out, std::string_view(s, n), total_w);
}

// Powers for the exact scaling of a float below.
constexpr int max_pow5 = 40;
constexpr int max_pow10 = 30;
constexpr auto pow5 = [] {
    std::array<u128, max_pow5 + 1> t{};
    t[0] = 1;
    for (int i = 1; i <= max_pow5; ++i) t[i] = t[i - 1] * 5;
    return t;
}();
constexpr auto pow10 = [] {
    std::array<u128, max_pow10 + 1> t{};
    t[0] = 1;
    for (int i = 1; i <= max_pow10; ++i) t[i] = t[i - 1] * 10;
    return t;
}();

// m * 2^e * 10^s rounded to an integer, ties to even, in exact integer
// arithmetic; false where the result or an intermediate would not fit (the
// caller then takes the general conversion).
bool scaled_round(std::uint32_t m, int e, int s, std::uint64_t& out) {
    u128 q;
    if (s >= 0) {
        if (s > max_pow5) return false;
        const u128 p = static_cast<u128>(m) * pow5[static_cast<std::size_t>(s)];  // below 2^117
        const int sh = e + s;
        if (sh >= 0) {
            if (sh > 40 || (p >> 64) != 0) return false;
            q = p << sh;
        } else {
            const int r = -sh;
            if (r > 127) return false;
            q = p >> r;
            const u128 rem = p - (q << r);
            const u128 half = static_cast<u128>(1) << (r - 1);
            if (rem > half || (rem == half && (q & 1) != 0)) ++q;
        }
    } else {
        const int t = -s;
        if (t > max_pow10 || e < 0 || e > 104) return false;
        const u128 big = static_cast<u128>(m) << e;  // below 2^128
        const u128 div = pow10[static_cast<std::size_t>(t)];
        q = big / div;
        const u128 rem = big - q * div;
        if (2 * rem > div || (2 * rem == div && (q & 1) != 0)) ++q;
    }
    if ((q >> 63) != 0) return false;
    out = static_cast<std::uint64_t>(q);
    return true;
}

// Powers of ten as doubles from 10^-46 to 10^39: hints for a float's decimal
// exponent (the nearest doubles of the negative ones are close enough).
constexpr int p10d_low = -46;
constexpr auto p10d = [] {
    std::array<double, 86> t{};
    double up = 1.0;
    for (int i = 0; i <= 39; ++i, up *= 10.0) t[static_cast<std::size_t>(i - p10d_low)] = up;
    double down = 1.0;
    for (int i = 1; i <= -p10d_low; ++i) {
        down *= 10.0;
        t[static_cast<std::size_t>(-i - p10d_low)] = 1.0 / down;
    }
    return t;
}();

// The float list field (16 columns, 9 significant digits) from the exactly
// rounded 9-digit decimal of the float, found in integers: the same text as
// the general conversion gives. False for magnitudes it does not cover.
bool put_list_real_exact(char*& out, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const bool neg = (bits >> 31) != 0;
    const std::uint32_t bexp = (bits >> 23) & 0xffu;
    std::uint32_t m = bits & 0x7fffffu;
    if (bexp == 0xffu) return false;  // NaN, infinity
    std::uint64_t n = 0;
    int k = 0;
    if (bexp != 0 || m != 0) {
        int e;
        if (bexp == 0) {
            e = -149;
        } else {
            m |= 0x800000u;
            e = static_cast<int>(bexp) - 150;
        }
        const double x = std::fabs(static_cast<double>(v));
        const int b = e + 31 - __builtin_clz(m);  // floor(log2 |v|)
        k = (b * 78913) >> 18;                    // floor(b log10 2), or one off
        if (x >= p10d[static_cast<std::size_t>(k + 1 - p10d_low)]) ++k;
        // |v| * 10^(8-k) rounded: in a double where that is exact (24 bits
        // times 5^s fit in 53 for s <= 12), else in 128-bit integers.
        for (int step = 0;; ++step) {
            if (step == 4) return false;
            const int s = 8 - k;
            if (s >= 0 && s <= 12)
                n = round_small(x * pow10_exact[s]);
            else if (!scaled_round(m, e, s, n))
                return false;
            if (n >= 1000000000u)
                ++k;
            else if (n < 100000000u)
                --k;
            else
                break;
        }
    }
    // The field composed in a blank-filled scratch of fixed size, copied whole.
    char dg[20];
    nine_digits(dg, static_cast<std::uint32_t>(n));
    char f[32];
    std::memset(f, ' ', sizeof f);
    if (k >= -1 && k < 9) {
        char* q = f + 12 - (10 + (k < 0 ? 1 : 0) + (neg ? 1 : 0));
        if (neg) *q++ = '-';
        if (k < 0) {
            q[0] = '0';
            q[1] = '.';
            std::memcpy(q + 2, dg, 9);
        } else {
            const auto ip = static_cast<std::size_t>(k) + 1;
            std::memcpy(q, dg, 9);
            std::memcpy(q + ip + 1, dg + ip, 8);  // the digits after the point, and some to spare
            q[ip] = '.';
            std::memset(f + 12, ' ', 4);
        }
    } else {
        char* q = f + 16 - (14 + (neg ? 1 : 0));
        if (neg) *q++ = '-';
        q[0] = dg[0];
        q[1] = '.';
        std::memcpy(q + 2, dg + 1, 8);
        q[10] = 'E';
        q[11] = k < 0 ? '-' : '+';
        std::memcpy(q + 12, digit_pairs + 2 * (k < 0 ? -k : k), 2);
    }
    std::memcpy(out, f, 16);
    out += 16;
    return true;
}

char* put_list_real(char* out, float v) {
    if (put_list_real_exact(out, v)) return out;
    return put_list(out, static_cast<double>(v), 9, 9, 12, 4, 16, 2);
}

char* put_list_double(char* out, double v) { return put_list(out, v, 17, 17, 20, 5, 25, 3); }

constexpr std::size_t list_real_w = 16;
constexpr std::size_t list_double_w = 25;

constexpr std::uint64_t pow10_u64[20] = {1u,
                                         10u,
                                         100u,
                                         1000u,
                                         10000u,
                                         100000u,
                                         1000000u,
                                         10000000u,
                                         100000000u,
                                         1000000000u,
                                         10000000000u,
                                         100000000000u,
                                         1000000000000u,
                                         10000000000000u,
                                         100000000000000u,
                                         1000000000000000u,
                                         10000000000000000u,
                                         100000000000000000u,
                                         1000000000000000000u,
                                         10000000000000000000u};

inline std::size_t digit_count(std::uint64_t v) {
    const auto t = static_cast<std::size_t>(((64 - __builtin_clzll(v | 1)) * 1233) >> 12);  // floor(log10) or one more
    return t + 1 - ((v | 1) < pow10_u64[t] ? 1 : 0);
}

// Blanks from p up to s. The fields are narrow: a few fixed-size stores
// beat a call (the last loop is kept from becoming one).
inline void blanks_before(char* p, char* s) {
    auto n = static_cast<std::size_t>(s - p);
    if (n > 32) {
        std::memset(p, ' ', n);
        return;
    }
    for (; n >= 8; n -= 8, p += 8) std::memcpy(p, "        ", 8);
    if (n >= 4) {
        std::memcpy(p, "    ", 4);
        p += 4;
        n -= 4;
    }
    for (; n > 0; --n) {
        *p++ = ' ';
        asm("" : "+r"(p));
    }
}

// The right-aligned integer, w asterisks when it does not fit; written
// backwards from the field's end.
char* put_int_field(char* p, std::int64_t v, std::size_t w) {
    const bool neg = v < 0;
    const std::uint64_t u = neg ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    const std::size_t nd = digit_count(u);
    if (nd + (neg ? 1 : 0) > w) {
        std::memset(p, '*', w);
        return p + w;
    }
    char* const e = p + w;
    char* s = digits_back(e, u);
    if (neg) *--s = '-';
    blanks_before(p, s);
    return e;
}

// A list field of an integer: W columns always hold it.
template <std::size_t W>
inline char* put_list_int(char* p, std::int64_t v) {
    std::memset(p, ' ', W);
    const bool neg = v < 0;
    const std::uint64_t u = neg ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    char* s = digits_back(p + W, u);
    if (neg) *--s = '-';
    return p + W;
}

// Appends an n-character field written by put to out.
template <class Put>
void append_field(std::string& out, std::size_t n, Put&& put) {
    const std::size_t old = out.size();
    out.resize(old + n);
    char* const end = put(out.data() + old);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

}  // namespace

// Fw.d of a value already scaled and rounded to q = |v| * 10^d: "ip.fff"
// (d == 0: "ip."), the zero before the point dropped when only that fits.
// D known at compile time makes every division a multiplication.
[[gnu::always_inline]] inline char* put_scaled_parts(char* p, std::uint64_t ip, std::uint64_t frac, int d, bool neg, std::size_t uw) {
    const auto ud = static_cast<std::size_t>(d);
    const std::size_t nd = digit_count(ip);
    std::size_t len = (neg ? 1 : 0) + nd + 1 + ud;
    const bool drop_zero = len > uw && d > 0 && ip == 0;
    if (drop_zero) --len;
    if (len > uw) {
        std::memset(p, '*', uw);
        return p + uw;
    }
    char* const e = p + uw;
    char* s = e;
    if (d > 0) {
        fixed_digits_back(s, frac, d);
        s -= d;
    }
    *--s = '.';
    if (!drop_zero) s = digits_back(s, ip);
    if (neg) *--s = '-';
    blanks_before(p, s);
    return e;
}

template <int D>
inline char* put_scaled(char* p, std::uint64_t q, bool neg, std::size_t uw) {
    constexpr std::uint64_t div = D == 0 ? 1 : D == 1 ? 10 : D == 2 ? 100 : 1000;
    if (q <= 0xffffffffu) {
        const auto q32 = static_cast<std::uint32_t>(q);
        return put_scaled_parts(p, q32 / div, q32 % div, D, neg, uw);
    }
    return put_scaled_parts(p, q / div, q % div, D, neg, uw);
}

inline char* put_scaled_any(char* p, std::uint64_t q, int d, bool neg, std::size_t uw) {
    return put_scaled_parts(p, q / pow10_u64[d], q % pow10_u64[d], d, neg, uw);
}

// Iw: right-aligned, w asterisks when it does not fit.
char* put_i(char* p, std::int64_t v, int w) {
    if (w <= 0) return p;
    if (v >= 0 && v < 10000 && w >= 4 && w <= 12) {
        // Region numbers, years and counts: four columns from two digit
        // pairs, the leading zeros blanked.
        char* const e = p + w;
        blanks_before(p, e - 4);
        const auto u = static_cast<std::uint32_t>(v);
        char* const f = e - 4;
        std::memcpy(f, digit_pairs + 2 * (u / 100), 2);
        std::memcpy(f + 2, digit_pairs + 2 * (u % 100), 2);
        const int lead = u >= 1000 ? 0 : u >= 100 ? 1 : u >= 10 ? 2 : 3;
        for (int i = 0; i < lead; ++i) f[i] = ' ';
        return e;
    }
    if (v >= 0 && v < 100 && w == 2) {
        // Commodity numbers.
        std::memcpy(p, digit_pairs + 2 * v, 2);
        if (v < 10) p[0] = ' ';
        return p + 2;
    }
    return put_int_field(p, v, static_cast<std::size_t>(w));
}

void put_i(std::string& out, std::int64_t v, int w) {
    if (w <= 0) return;
    append_field(out, static_cast<std::size_t>(w), [&](char* p) { return put_i(p, v, w); });
}

// Fw.d: exactly rounded, a negative value keeps its sign even when it rounds
// to zero, the zero before the point only when it fits.
char* put_f(char* p, double v, int w, int d) {
    if (w <= 0) return p;
    if (d < 0) d = 0;
    const std::size_t uw = static_cast<std::size_t>(w);
    auto special = [&](std::string_view t) {
        if (t.size() > uw) {
            std::memset(p, '*', uw);
            return p + uw;
        }
        return pad_to(p, t, uw);
    };
    if (std::isnan(v)) return special("NaN");
    if (std::isinf(v)) {
        if (v < 0) return special(w >= 9 ? "-Infinity" : "-Inf");
        return special(w >= 8 ? "Infinity" : "Inf");
    }
    const bool neg = std::signbit(v);
    const double av = std::fabs(v);
    // A float scaled by 10^d (d <= 12) is exact in a double (its 24 bits times
    // 5^d stay within 53), so rounding it to an integer under the default
    // rounding mode (ties to even) gives the digits the exact conversion gives.
    if (d <= 12 && static_cast<double>(static_cast<float>(v)) == v && av * pow10_exact[d] < 9.0e18) {
        const double y = av * pow10_exact[d];
        const std::uint64_t q = y < 4503599627370496.0 ? round_small(y) : static_cast<std::uint64_t>(std::llrint(y));
        switch (d) {
            case 0: return put_scaled<0>(p, q, neg, uw);
            case 1: return put_scaled<1>(p, q, neg, uw);
            case 2: return put_scaled<2>(p, q, neg, uw);
            case 3: return put_scaled<3>(p, q, neg, uw);
            default: return put_scaled_any(p, q, d, neg, uw);
        }
    }
    char buf[128];
    std::string spill;
    std::string_view digits = fixed_text(v, d, buf, sizeof buf, spill);
    if (!digits.empty() && digits[0] == '-') digits.remove_prefix(1);
    std::size_t len = (neg ? 1 : 0) + digits.size() + (d == 0 ? 1 : 0);
    if (len > uw && d > 0 && digits.substr(0, 2) == "0.") {
        digits.remove_prefix(1);
        --len;
    }
    if (len > uw) {
        std::memset(p, '*', uw);
        return p + uw;
    }
    std::memset(p, ' ', uw - len);
    p += uw - len;
    if (neg) *p++ = '-';
    std::memcpy(p, digits.data(), digits.size());
    p += digits.size();
    if (d == 0) *p++ = '.';
    return p;
}

template <int W, int D>
char* put_f(char* p, float v) {
    static_assert(W >= 1 && W <= 16 && D >= 0 && D <= 3);
    // The float scaled by 10^D is exact in a double; below 2^32 its rounding
    // and digits are those of put_f in 32-bit integers. Larger values, NaN and
    // infinity (which fail the compare), and a field that cannot hold the
    // digits (asterisks, or the zero before the point dropped) take put_f.
    const double y = std::fabs(static_cast<double>(v)) * pow10_exact[D];
    if (!(y < 4294967295.0)) return put_f(p, static_cast<double>(v), W, D);
    const auto q = static_cast<std::uint32_t>(round_small(y));
    constexpr std::uint32_t div = D == 0 ? 1 : D == 1 ? 10 : D == 2 ? 100 : 1000;
    const std::uint32_t ip = q / div;
    const bool neg = std::signbit(v);
    if ((neg ? 1 : 0) + digit_count(ip) + 1 + D > static_cast<std::size_t>(W)) return put_f(p, static_cast<double>(v), W, D);
    std::memcpy(p, "                ", W);
    char* const e = p + W;
    char* s = e;
    if constexpr (D > 0) {
        fixed_digits_back(s, q % div, D);
        s -= D;
    }
    *--s = '.';
    s = digits_back_of(s, ip);
    if (neg) *--s = '-';
    return e;
}
template char* put_f<12, 3>(char*, float);
template char* put_f<8, 3>(char*, float);
template char* put_f<8, 2>(char*, float);
template char* put_f<8, 1>(char*, float);
template char* put_f<8, 0>(char*, float);

void put_f(std::string& out, double v, int w, int d) {
    if (w <= 0) return;
    append_field(out, static_cast<std::size_t>(w), [&](char* p) { return put_f(p, v, w, d); });
}

// A: the text in full (w == 0); Aw: cut to its first w characters, or
// right-aligned in w columns.
char* put_a(char* p, std::string_view t, int w) {
    if (w > 0 && w <= 8) {
        // Short fields (region labels) byte by byte.
        const auto uw = static_cast<std::size_t>(w);
        const std::size_t n = std::min(uw, t.size());
        char* const e = p + uw;
        char* s = e - n;
        for (std::size_t i = 0; i < n; ++i) s[i] = t[i];
        blanks_before(p, s);
        return e;
    }
    if (w <= 0) {
        std::memcpy(p, t.data(), t.size());
        return p + t.size();
    }
    const auto uw = static_cast<std::size_t>(w);
    if (t.size() >= uw) {
        std::memcpy(p, t.data(), uw);
        return p + uw;
    }
    return pad_to(p, t, uw);
}

void put_a(std::string& out, std::string_view t, int w) {
    if (w <= 0)
        out += t;
    else
        append_field(out, static_cast<std::size_t>(w), [&](char* p) { return put_a(p, t, w); });
}

// ---------------------------------------------------------------------------
// Free-format lines
// ---------------------------------------------------------------------------

std::string list_real(float v) {
    std::string s;
    append_field(s, list_real_w, [&](char* p) { return put_list_real(p, v); });
    return s;
}
std::string list_double(double v) {
    std::string s;
    append_field(s, list_double_w, [&](char* p) { return put_list_double(p, v); });
    return s;
}

char* ListLine::room_slow(std::size_t k) {
    if (heap_.empty()) {
        heap_.resize(std::max(2 * inline_cap, n_ + k));
        std::memcpy(heap_.data(), buf_, n_);
    } else if (n_ + k > heap_.size()) {
        heap_.resize(std::max(2 * heap_.size(), n_ + k));
    }
    return heap_.data() + n_;
}

ListLine& ListLine::operator<<(std::string_view t) {
    sep(true);
    if (!t.empty()) std::memcpy(room(t.size()), t.data(), t.size());
    n_ += t.size();
    return *this;
}

ListLine& ListLine::operator<<(std::int32_t v) {
    sep(false);
    char* p = room(11);
    n_ += static_cast<std::size_t>(put_list_int<11>(p, v) - p);
    return *this;
}

ListLine& ListLine::operator<<(std::int16_t v) {
    sep(false);
    char* p = room(6);
    n_ += static_cast<std::size_t>(put_list_int<6>(p, v) - p);
    return *this;
}

ListLine& ListLine::operator<<(float v) {
    sep(false);
    char* p = room(list_real_w);
    n_ += static_cast<std::size_t>(put_list_real(p, v) - p);
    return *this;
}

ListLine& ListLine::operator<<(double v) {
    sep(false);
    char* p = room(list_double_w);
    n_ += static_cast<std::size_t>(put_list_double(p, v) - p);
    return *this;
}

ListLine& ListLine::operator<<(bool v) {
    sep(false);
    *room(1) = v ? 'T' : 'F';
    ++n_;
    return *this;
}
// ---------------------------------------------------------------------------
// Edit-descriptor formats
// ---------------------------------------------------------------------------

std::string fmt_i(std::int64_t v, int w) {
    std::string s;
    put_i(s, v, w);
    return s;
}

std::string fmt_f(double v, int w, int d) {
    std::string s;
    put_f(s, v, w, d);
    return s;
}

struct Format::Node {
    enum Kind : char { Lit, Skip, A, I, F };
    struct Desc {
        Kind kind;
        int w = 0;  // A: 0 for the text in full; Skip: the number of blanks
        int d = 0;
        std::string lit;
    };
    std::vector<Desc> flat;      // the format with every repeat count expanded
    std::size_t revert = 0;      // where format reversion starts in flat
    bool revert_has_data = false;
};

namespace {

class FormatParser {
public:
    FormatParser(std::string_view source, Format::Node& out) : s_(source), out_(out) {}

    void parse() {
        skip_blanks();
        expect('(');
        parse_list(true);
        expect(')');
        skip_blanks();
        if (p_ != s_.size()) fail("text after the closing parenthesis");
        out_.revert_has_data = false;
        for (std::size_t i = out_.revert; i < out_.flat.size(); ++i)
            if (is_data(out_.flat[i].kind)) out_.revert_has_data = true;
    }

    static bool is_data(Format::Node::Kind k) { return k == Format::Node::A || k == Format::Node::I || k == Format::Node::F; }

private:
    using Desc = Format::Node::Desc;

    [[noreturn]] void fail(const std::string& why) const {
        throw std::invalid_argument("format \"" + std::string(s_) + "\": " + why + " at column " + std::to_string(p_ + 1));
    }
    void skip_blanks() {
        while (p_ < s_.size() && s_[p_] == ' ') ++p_;
    }
    char peek() {
        skip_blanks();
        return p_ < s_.size() ? s_[p_] : '\0';
    }
    void expect(char c) {
        if (peek() != c) fail(std::string("'") + c + "' expected");
        ++p_;
    }
    bool digit() { return p_ < s_.size() && s_[p_] >= '0' && s_[p_] <= '9'; }
    int number() {
        skip_blanks();
        if (!digit()) fail("number expected");
        long v = 0;
        while (digit()) {
            v = v * 10 + (s_[p_++] - '0');
            if (v > 100000) fail("number too large");
        }
        return static_cast<int>(v);
    }

    // Items of a parenthesised list up to (not including) its ')'.
    void parse_list(bool top) {
        if (peek() == ')') return;
        for (;;) {
            parse_item(top);
            const char c = peek();
            if (c == ',') {
                ++p_;
                continue;
            }
            if (c == ')') return;
            // A literal may follow another descriptor without a comma.
            if (c == '\'' || c == '"') continue;
            fail("',' or ')' expected");
        }
    }

    void parse_item(bool top) {
        char c = peek();
        if (c == '\'' || c == '"') {
            out_.flat.push_back(Desc{Format::Node::Lit, 0, 0, literal(c)});
            return;
        }
        int rep = -1;
        if (digit()) rep = number();
        c = peek();
        if (c == '(') {
            ++p_;
            const std::size_t start = out_.flat.size();
            parse_list(false);
            expect(')');
            const std::vector<Desc> body(out_.flat.begin() + static_cast<std::ptrdiff_t>(start), out_.flat.end());
            for (int k = 1; k < (rep < 0 ? 1 : rep); ++k) out_.flat.insert(out_.flat.end(), body.begin(), body.end());
            if (rep == 0) out_.flat.resize(start);
            if (top) out_.revert = start;
            return;
        }
        ++p_;
        switch (c) {
            case 'x':
            case 'X':
                out_.flat.push_back(Desc{Format::Node::Skip, rep < 0 ? 1 : rep, 0, {}});
                return;
            case 'a':
            case 'A': {
                int w = 0;
                if (digit()) {
                    w = number();
                    if (w == 0) fail("A width must be positive");
                }
                repeat(Desc{Format::Node::A, w, 0, {}}, rep);
                return;
            }
            case 'i':
            case 'I': {
                const int w = number();
                if (w == 0) fail("I width must be positive");
                repeat(Desc{Format::Node::I, w, 0, {}}, rep);
                return;
            }
            case 'f':
            case 'F': {
                const int w = number();
                expect('.');
                const int d = number();
                if (w == 0) fail("F width must be positive");
                repeat(Desc{Format::Node::F, w, d, {}}, rep);
                return;
            }
            default:
                --p_;
                fail(std::string("unsupported edit descriptor '") + c + "'");
        }
    }

    void repeat(const Desc& d, int rep) {
        for (int k = 0; k < (rep < 0 ? 1 : rep); ++k) out_.flat.push_back(d);
    }

    // A quoted literal; a doubled quote stands for one.
    std::string literal(char q) {
        ++p_;
        std::string t;
        for (;;) {
            if (p_ >= s_.size()) fail("unterminated literal");
            const char c = s_[p_++];
            if (c == q) {
                if (p_ < s_.size() && s_[p_] == q) {
                    t += q;
                    ++p_;
                    continue;
                }
                return t;
            }
            t += c;
        }
    }

    std::string_view s_;
    std::size_t p_ = 0;
    Format::Node& out_;
};

const char* item_kind(const FmtItem& it) {
    switch (it.index()) {
        case 0: return "a text";
        case 1: return "an integer";
        default: return "a real";
    }
}

}  // namespace

Format::Format(std::string_view source) : source_(source) {
    auto n = std::make_shared<Node>();
    FormatParser(source_, *n).parse();
    root_ = std::move(n);
}

std::string Format::render(std::initializer_list<FmtItem> items) const {
    std::string out;
    out.reserve(128);
    render_items(out, items.begin(), items.size());
    return out;
}

std::string Format::render(const std::vector<FmtItem>& items) const {
    std::string out;
    out.reserve(128);
    render_items(out, items.data(), items.size());
    return out;
}

void Format::render_to(std::string& out, std::initializer_list<FmtItem> items) const {
    render_items(out, items.begin(), items.size());
}

void Format::render_items(std::string& out, const FmtItem* items, std::size_t n) const {
    const Node& fmt = *root_;
    // The fields are written in place past `used`; out grows in steps and is
    // cut back to what was written at the end (also when an item is refused).
    std::size_t used = out.size();
    auto room = [&](std::size_t k) {
        if (used + k > out.size()) out.resize(std::max(used + k, 2 * out.size() + 64));
        return out.data() + used;
    };
    auto wrote = [&](const char* end) { used = static_cast<std::size_t>(end - out.data()); };
    struct Cut {
        std::string& s;
        const std::size_t& n;
        ~Cut() { s.resize(n); }
    } cut{out, used};
    std::size_t k = 0;
    std::size_t i = 0;
    // Blanks of nX are written only when something follows them on the line:
    // a record ends after the last character actually written.
    std::size_t pending = 0;
    auto flush_blanks = [&] {
        if (pending == 0) return;
        char* p = room(pending);
        std::memset(p, ' ', pending);
        wrote(p + pending);
        pending = 0;
    };
    for (;;) {
        if (i == fmt.flat.size()) {
            if (k == n) break;
            if (!fmt.revert_has_data)
                throw std::invalid_argument("format \"" + source_ + "\": " + std::to_string(n - k) + " item(s) left and no edit descriptor to take them");
            char* p = room(1);
            *p = '\n';
            wrote(p + 1);
            pending = 0;
            i = fmt.revert;
            continue;
        }
        const Node::Desc& d = fmt.flat[i++];
        switch (d.kind) {
            case Node::Lit: {
                flush_blanks();
                char* p = room(d.lit.size());
                std::memcpy(p, d.lit.data(), d.lit.size());
                wrote(p + d.lit.size());
                continue;
            }
            case Node::Skip: pending += static_cast<std::size_t>(d.w); continue;
            default: break;
        }
        if (k == n) break;
        flush_blanks();
        const FmtItem& it = items[k++];
        auto mismatch = [&](const char* want) {
            throw std::invalid_argument("format \"" + source_ + "\": item " + std::to_string(k) + " is " + item_kind(it) + ", the descriptor wants " + want);
        };
        const auto w = static_cast<std::size_t>(std::max(d.w, 0));
        switch (d.kind) {
            case Node::A: {
                const auto* t = std::get_if<std::string_view>(&it);
                if (!t) mismatch("a text");
                wrote(put_a(room(w > 0 ? w : t->size()), *t, d.w));
                break;
            }
            case Node::I: {
                const auto* v = std::get_if<std::int64_t>(&it);
                if (!v) mismatch("an integer");
                wrote(put_i(room(w), *v, d.w));
                break;
            }
            case Node::F: {
                double v = 0.0;
                if (const auto* f = std::get_if<float>(&it))
                    v = *f;
                else if (const auto* g = std::get_if<double>(&it))
                    v = *g;
                else
                    mismatch("a real");
                wrote(put_f(room(w), v, d.w, d.d));
                break;
            }
            default: break;
        }
    }
}

// ---------------------------------------------------------------------------
// Free-form number reading
// ---------------------------------------------------------------------------

namespace {

// A tab counts as a blank wherever blanks separate or pad items.
inline bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The first item: leading blanks skipped, ended by blank, comma, slash or end.
std::string_view first_item(std::string_view text) {
    std::size_t b = 0;
    while (b < text.size() && is_blank(text[b])) ++b;
    std::size_t e = b;
    while (e < text.size() && !is_blank(text[e]) && text[e] != ',' && text[e] != '/') ++e;
    return text.substr(b, e - b);
}

bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool lower_eq(std::string_view s, std::string_view lower) {
    if (s.size() != lower.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != lower[i]) return false;
    }
    return true;
}

void set_bad(std::string* bad, std::string_view item) {
    if (bad) bad->assign(item);
}

// The value shown in a read error: the item, or the whole text when the item is empty.
std::string shown(std::string_view text, const std::string& item) { return item.empty() ? std::string(text) : item; }

// The item as a real of type T, rounded once from its decimal text; false when
// it is not a real. The text is checked here and converted by from_chars in a
// stack buffer (no allocation per number); a value out of the type's range
// goes through strtod/strtof, which give the infinity or the rounded tiny
// value that the text asks for.
template <class T>
bool convert_real(std::string_view s, T& out) {
    std::size_t p = 0;
    const bool neg = p < s.size() && s[p] == '-';
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
    const std::string_view body = s.substr(p);
    if (lower_eq(body, "nan")) {
        out = std::copysign(std::numeric_limits<T>::quiet_NaN(), neg ? T(-1) : T(1));
        return true;
    }
    if (lower_eq(body, "inf") || lower_eq(body, "infinity")) {
        out = neg ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    std::size_t int_digits = 0, frac_digits = 0;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p, ++int_digits;
    if (p < s.size() && s[p] == '.') {
        ++p;
        while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p, ++frac_digits;
    }
    if (int_digits + frac_digits == 0) return false;
    const std::size_t mant_end = p;
    std::size_t exp_begin = s.size();
    if (p < s.size()) {
        const char c = s[p];
        if (c != 'e' && c != 'E' && c != 'd' && c != 'D') return false;
        ++p;
        std::size_t q = p;
        if (q < s.size() && (s[q] == '+' || s[q] == '-')) ++q;
        if (!all_digits(s.substr(q))) return false;
        exp_begin = p;
    }
    // The text in the form from_chars takes: no plus sign, exponent letter E.
    char stack[128];
    std::string heap;
    const std::size_t start = (s[0] == '+') ? 1 : 0;
    const std::size_t len = (mant_end - start) + (exp_begin < s.size() ? 1 + (s.size() - exp_begin) : 0);
    char* buf = stack;
    if (len + 1 > sizeof stack) {
        heap.resize(len + 1);
        buf = heap.data();
    }
    std::size_t n = mant_end - start;
    std::memcpy(buf, s.data() + start, n);
    if (exp_begin < s.size()) {
        buf[n++] = 'e';
        std::memcpy(buf + n, s.data() + exp_begin, s.size() - exp_begin);
        n += s.size() - exp_begin;
    }
    buf[n] = '\0';
    const auto r = std::from_chars(buf, buf + n, out, std::chars_format::general);
    if (r.ec == std::errc() && r.ptr == buf + n) return true;
    if constexpr (std::is_same_v<T, float>)
        out = std::strtof(buf, nullptr);
    else
        out = std::strtod(buf, nullptr);
    return true;
}

}  // namespace

bool read_int(std::string_view text, std::int32_t& out, std::string* bad) {
    const std::string_view item = first_item(text);
    // from_chars takes a minus sign but no plus sign.
    std::string_view digits = item;
    const bool plus = !digits.empty() && digits[0] == '+';
    if (plus) digits.remove_prefix(1);
    const bool minus = !plus && !digits.empty() && digits[0] == '-';
    bool ok = false;
    std::int32_t v = 0;
    if (all_digits(digits.substr(minus ? 1 : 0))) {
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        ok = r.ec == std::errc() && r.ptr == digits.data() + digits.size();
    }
    if (!ok) {
        set_bad(bad, item);
        return false;
    }
    out = v;
    return true;
}

namespace {
template <class T>
bool read_floating(std::string_view text, T& out, std::string* bad) {
    const std::string_view item = first_item(text);
    T v;
    if (!convert_real(item, v)) {
        set_bad(bad, item);
        return false;
    }
    out = v;
    return true;
}
}  // namespace

bool text_is_blank(std::string_view text) {
    for (char c : text)
        if (!is_blank(c)) return false;
    return true;
}

bool read_real(std::string_view text, float& out, std::string* bad) { return read_floating(text, out, bad); }

bool read_double(std::string_view text, double& out, std::string* bad) { return read_floating(text, out, bad); }

std::int32_t read_int_or_fail(std::string_view text, std::string_view file) {
    std::int32_t v = 0;
    std::string bad;
    if (!read_int(text, v, &bad)) number_error(file, shown(text, bad));
    return v;
}

float read_real_or_fail(std::string_view text, std::string_view file) {
    float v = 0;
    std::string bad;
    if (!read_real(text, v, &bad)) number_error(file, shown(text, bad));
    return v;
}

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

namespace {

// The unit's own buffer collects the lines; the stream's buffer serves reads
// and the stream's own writes of what the unit's buffer hands on.
constexpr std::size_t line_buffer = 1 << 20;
constexpr std::size_t unit_buffer = 1 << 16;

std::string errno_text(int e) { return std::strerror(e); }

// Only a regular file can be a unit: a pipe, device or socket would block or
// lose data. The open does not wait (O_NONBLOCK) for a pipe's other end; the
// flag is taken off again for a regular file.
void require_regular(int fd, const std::string& path) {
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        open_error(path, errno_text(e));
    }
    if (S_ISREG(st.st_mode)) {
        const int fl = ::fcntl(fd, F_GETFL);
        if (fl >= 0 && (fl & O_NONBLOCK)) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
        return;
    }
    ::close(fd);
    open_error(path, S_ISDIR(st.st_mode) ? "is a directory" : "not a regular file");
}

int open_retry(const std::string& path, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

int open_regular(const std::string& path, bool may_read_only, bool create) {
    int fd = open_retry(path, O_RDWR | (create ? O_CREAT : 0), 0666);
    if (fd < 0 && !create && errno == ENOENT) missing_error(path);
    if (fd < 0 && may_read_only && (errno == EACCES || errno == EROFS || errno == EISDIR || errno == ETXTBSY)) {
        // A file we may only read is opened for reading (a later write then fails).
        const int first = errno;
        fd = open_retry(path, O_RDONLY);
        if (fd < 0) errno = first;
    }
    if (fd < 0) open_error(path, errno == EISDIR ? "is a directory" : errno_text(errno));
    require_regular(fd, path);
    return fd;
}

namespace {

// Text units: for reading and writing without emptying, a missing file
// created; a file we may only read is opened for reading (a later write then
// fails). Not limited to regular files.
int open_rw_create(const std::string& path) {
    int fd;
    do fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EISDIR || errno == ETXTBSY)) {
        const int first = errno;
        do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        if (fd < 0) errno = first;
    }
    if (fd < 0) open_error(path, errno_text(errno));
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        open_error(path, "is a directory");
    }
    return fd;
}

std::FILE* fdopen_rw(int fd, const std::string& path, bool binary) {
    const int fl = ::fcntl(fd, F_GETFL);
    const bool rw = fl >= 0 && (fl & O_ACCMODE) == O_RDWR;
    std::FILE* f = ::fdopen(fd, rw ? (binary ? "r+b" : "r+") : (binary ? "rb" : "r"));
    if (!f) {
        const int e = errno;
        ::close(fd);
        open_error(path, errno_text(e));
    }
    return f;
}

// Closing when no exception may leave: a failure is still told on the console.
void close_quietly(std::FILE* f, const std::string& name, bool wrote) {
    const bool failed = std::fflush(f) != 0 || std::ferror(f);
    const int e = errno;
    const bool close_failed = std::fclose(f) != 0;
    if (wrote && (failed || close_failed)) {
        std::fflush(stdout);
        std::fprintf(stderr, "write error on file '%s': %s\n", name.c_str(), std::strerror(e));
    }
}

}  // namespace

// The lines still in the unit's buffer into the stream, when no exception
// may leave; false when the stream refused them (close_quietly tells it).
bool TextUnit::drain_quietly() {
    const std::size_t n = wpos_;
    wpos_ = 0;
    return n == 0 || fwrite_unlocked(wbuf_.get(), 1, n, f_) == n;
}

void TextUnit::drain() {
    const std::size_t n = wpos_;
    if (n == 0) return;
    wpos_ = 0;
    if (fwrite_unlocked(wbuf_.get(), 1, n, f_) != n) write_error(name_, errno_text(errno));
}

TextUnit::~TextUnit() {
    if (f_) {
        drain_quietly();
        close_quietly(f_, name_, written_ || mode_ == Mode::Append);
    }
    f_ = nullptr;
}

TextUnit::TextUnit(TextUnit&& o) noexcept
    : f_(o.f_), name_(std::move(o.name_)), mode_(o.mode_), written_(o.written_), reading_(o.reading_), rbuf_(std::move(o.rbuf_)), buf_(std::move(o.buf_)),
      wbuf_(std::move(o.wbuf_)), wcap_(o.wcap_), wpos_(o.wpos_), wlim_(o.wlim_) {
    o.f_ = nullptr;
    o.written_ = o.reading_ = false;
    o.wcap_ = o.wpos_ = o.wlim_ = 0;
}

TextUnit& TextUnit::operator=(TextUnit&& o) noexcept {
    if (this != &o) {
        if (f_) {
            drain_quietly();
            close_quietly(f_, name_, written_ || mode_ == Mode::Append);
        }
        f_ = o.f_;
        name_ = std::move(o.name_);
        mode_ = o.mode_;
        written_ = o.written_;
        reading_ = o.reading_;
        rbuf_ = std::move(o.rbuf_);
        buf_ = std::move(o.buf_);
        wbuf_ = std::move(o.wbuf_);
        wcap_ = o.wcap_;
        wpos_ = o.wpos_;
        wlim_ = o.wlim_;
        o.f_ = nullptr;
        o.written_ = o.reading_ = false;
        o.wcap_ = o.wpos_ = o.wlim_ = 0;
    }
    return *this;
}

void TextUnit::open(const std::string& path, Mode mode) {
    close();
    name_ = path;
    mode_ = mode;
    written_ = false;
    reading_ = false;
    wlim_ = 0;
    std::FILE* f;
    if (mode == Mode::Append) {
        int fd;
        do fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        while (fd < 0 && errno == EINTR);
        if (fd < 0) open_error(path, errno_text(errno));
        f = ::fdopen(fd, "a");
        if (!f) {
            const int e = errno;
            ::close(fd);
            open_error(path, errno_text(e));
        }
    } else if (mode == Mode::Read) {
        int fd = open_retry(path, O_RDONLY);
        if (fd < 0 && errno == ENOENT) missing_error(path);
        if (fd < 0) open_error(path, errno_text(errno));
        // Not limited to regular files, but a directory holds no lines.
        struct stat st{};
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            open_error(path, "is a directory");
        }
        const int fl = ::fcntl(fd, F_GETFL);
        if (fl >= 0 && (fl & O_NONBLOCK)) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
        f = ::fdopen(fd, "r");
        if (!f) {
            const int e = errno;
            ::close(fd);
            open_error(path, errno_text(e));
        }
    } else {
        f = fdopen_rw(open_rw_create(path), path, false);
    }
    if (!buf_) buf_ = std::make_unique_for_overwrite<char[]>(unit_buffer);
    std::setvbuf(f, buf_.get(), _IOFBF, unit_buffer);
    f_ = f;
}

bool TextUnit::read_line(std::string& line) {
    line.clear();
    if (!f_) throw std::logic_error("read from file unit '" + name_ + "' that is not open");
    if (mode_ == Mode::Append) return false;  // positioned at the end
    if (!reading_) {
        if (written_) {
            drain();
            std::fseek(f_, 0, SEEK_CUR);  // switching from output to input
        }
        reading_ = true;
        wlim_ = 0;
    }
    int c;
    bool any = false;
    while ((c = getc_unlocked(f_)) != EOF) {
        any = true;
        if (c == '\n') break;
        line += static_cast<char>(c);
    }
    if (c == EOF && std::ferror(f_)) read_error(name_);
    if (!any) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool TextUnit::read_record(std::string& rec, std::size_t reclen) {
    if (!read_line(rec)) return false;
    rec.resize(reclen, ' ');
    return true;
}

void TextUnit::start_writing() {
    if (mode_ == Mode::Read) write_error(name_, "the file is opened for reading only");
    if (mode_ == Mode::Default) {
        const int fl = ::fcntl(fileno(f_), F_GETFL);
        if (fl >= 0 && (fl & O_ACCMODE) == O_RDONLY) write_error(name_, "the file may only be read");
        // The first record replaces everything from the current position on.
        const long pos = std::ftell(f_);
        if (pos < 0 || std::fseek(f_, pos, SEEK_SET) != 0 || ::ftruncate(fileno(f_), pos) != 0) write_error(name_, errno_text(errno));
    }
    written_ = true;
    reading_ = false;
}

char* TextUnit::line_space_slow(std::size_t n) {
    if (!f_) throw std::logic_error("write to file unit '" + name_ + "' that is not open");
    if (!written_)
        start_writing();
    else if (reading_) {
        std::fseek(f_, 0, SEEK_CUR);  // switching from input to output
        reading_ = false;
    }
    if (wcap_ - wpos_ <= n) {
        drain();
        if (wcap_ <= n) {
            wcap_ = std::max(line_buffer, n + 1);
            wbuf_ = std::make_unique_for_overwrite<char[]>(wcap_);
        }
    }
    wlim_ = wcap_;
    return wbuf_.get() + wpos_;
}

void TextUnit::write_line(std::string_view line) {
    char* p = line_space(line.size());
    if (!line.empty()) std::memcpy(p, line.data(), line.size());
    end_line(p + line.size());
}

void TextUnit::flush() {
    if (!f_) return;
    drain();
    if (std::fflush(f_) != 0) write_error(name_, errno_text(errno));
}

void TextUnit::close() {
    if (!f_) return;
    const bool drain_failed = !drain_quietly();
    const int drain_errno = errno;
    std::FILE* f = f_;
    f_ = nullptr;
    wlim_ = 0;
    if (drain_failed) {
        std::fclose(f);
        write_error(name_, errno_text(drain_errno));
    }
    const bool flush_failed = std::fflush(f) != 0;
    int e = errno;
    const bool close_failed = std::fclose(f) != 0;
    if (close_failed && !flush_failed) e = errno;
    if (flush_failed || close_failed) write_error(name_, errno_text(e));
}

void console_line(std::string_view line) {
    fwrite_unlocked(line.data(), 1, line.size(), stdout);
    putc_unlocked('\n', stdout);
}

namespace {

// An input file, for reading: a missing one is a missing-file error (nothing is
// created), anything but a regular file an open error.
int open_input(const std::string& path) {
    const int fd = open_retry(path, O_RDONLY);
    if (fd < 0 && errno == ENOENT) missing_error(path);
    if (fd < 0) open_error(path, errno_text(errno));
    require_regular(fd, path);
    return fd;
}

}  // namespace

FileBytes read_whole_file(const std::string& path, std::size_t pad) {
    FileBytes out;
    const int fd = open_input(path);
    struct stat st{};
    ::fstat(fd, &st);
    // Straight into the buffer, in pieces; when it is full, a probe tells the
    // end of the file from a file that grew meanwhile (read on to its end).
    constexpr std::size_t piece = 256 * 1024;
    std::size_t cap = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
    out.data.reset(new char[cap + pad]);
    std::size_t n = 0;
    for (;;) {
        char probe[4096];
        const bool full = n == cap;
        const ssize_t r = full ? ::read(fd, probe, sizeof probe) : ::read(fd, out.data.get() + n, std::min(cap - n, piece));
        if (r < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            read_error(path);
        }
        if (r == 0) break;
        if (full) {
            const std::size_t more = cap * 2 + sizeof probe;
            std::unique_ptr<char[]> bigger(new char[more + pad]);
            std::memcpy(bigger.get(), out.data.get(), n);
            std::memcpy(bigger.get() + n, probe, static_cast<std::size_t>(r));
            out.data = std::move(bigger);
            cap = more;
        }
        n += static_cast<std::size_t>(r);
    }
    ::close(fd);
    std::memset(out.data.get() + n, 0, pad);
    out.size = n;
    return out;
}

std::string read_whole_file(const std::string& path) {
    const FileBytes b = read_whole_file(path, 0);
    return std::string(b.data.get(), b.size);
}

InputWindow& InputWindow::operator=(InputWindow&& o) noexcept {
    if (this != &o) {
        close();
        fd_ = std::exchange(o.fd_, -1);
        name_ = std::move(o.name_);
        o.name_.clear();
        size_ = std::exchange(o.size_, 0);
        cap_ = std::exchange(o.cap_, 0);
        pad_ = std::exchange(o.pad_, 0);
        end_byte_ = o.end_byte_;
        mtime_ns_ = o.mtime_ns_;
        buf_ = std::move(o.buf_);
        win_ = std::exchange(o.win_, 0);
        len_ = std::exchange(o.len_, 0);
    }
    return *this;
}

namespace {

std::int64_t mtime_ns(const struct stat& st) {
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

void InputWindow::open(const std::string& path, std::size_t window, std::size_t pad, char end_byte) {
    close();
    const int fd = open_input(path);
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        open_error(path, errno_text(e));
    }
    fd_ = fd;
    name_ = path;
    size_ = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
    mtime_ns_ = mtime_ns(st);
    // A small file takes a buffer of its own size.
    cap_ = std::max<std::size_t>(std::min(window, size_), 1);
    pad_ = std::max<std::size_t>(pad, 1);
    end_byte_ = end_byte;
    buf_.reset(new char[cap_ + pad_]);
    win_ = len_ = 0;
    buf_[0] = end_byte_;
    std::memset(buf_.get() + 1, 0, pad_ - 1);
}

void InputWindow::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    name_.clear();
    buf_.reset();
    size_ = cap_ = win_ = len_ = 0;
}

void InputWindow::check_unchanged(bool cut_short) {
    struct stat st{};
    if (::fstat(fd_, &st) != 0) read_error(name_);
    if (cut_short || static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) != size_ || mtime_ns(st) != mtime_ns_)
        throw FatalError(ErrorKind::Read, name_,
                         "read error in file '" + name_ + "': the file changed while it was read (it was " +
                             std::to_string(size_) + " bytes when opened, and is " + std::to_string(st.st_size) +
                             " bytes now, or was written meanwhile)");
}

void InputWindow::fill(std::size_t from, std::size_t n) {
    if (fd_ < 0) throw std::logic_error("read from input file '" + name_ + "' that is not open");
    from = std::min(from, size_);
    n = std::min(n, size_ - from);
    if (from >= win_ && from + n <= win_ + len_) return;
    if (n > cap_) {
        // The bytes kept are copied over below; the old buffer's are not needed.
        cap_ = std::max(n, cap_ * 2);
        std::unique_ptr<char[]> bigger(new char[cap_ + pad_]);
        const std::size_t keep = from >= win_ && from < win_ + len_ ? win_ + len_ - from : 0;
        if (keep) std::memcpy(bigger.get(), at(from), keep);
        buf_ = std::move(bigger);
        win_ = from;
        len_ = keep;
    } else if (from >= win_ && from < win_ + len_) {
        const std::size_t keep = win_ + len_ - from;
        std::memmove(buf_.get(), at(from), keep);
        win_ = from;
        len_ = keep;
    } else {
        win_ = from;
        len_ = 0;
    }
    // As much as the buffer holds: sequential readers ask for little at a time.
    const std::size_t want = std::min(cap_, size_ - win_);
    while (len_ < want) {
        const ssize_t r = ::pread(fd_, buf_.get() + len_, want - len_, static_cast<off_t>(win_ + len_));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) read_error(name_);
        if (r == 0) break;  // cut short since the open
        len_ += static_cast<std::size_t>(r);
    }
    check_unchanged(len_ < want);
    buf_[len_] = end_byte_;
    std::memset(buf_.get() + len_ + 1, 0, pad_ - 1);
}

BinaryStream::BinaryStream(const std::string& path) : name_(path) { f_ = fdopen_rw(open_regular(path, false, false), path, true); }

int BinaryStream::descriptor() const { return f_ ? fileno(f_) : -1; }

BinaryStream::~BinaryStream() {
    if (f_) close_quietly(f_, name_, wrote_);
    f_ = nullptr;
}

void BinaryStream::read(void* dst, std::size_t n) {
    if (!f_) throw std::logic_error("read from binary file '" + name_ + "' that is not open");
    if (last_ == Op::Write) std::fseek(f_, 0, SEEK_CUR);
    last_ = Op::Read;
    if (fread_unlocked(dst, 1, n, f_) != n) {
        if (std::ferror(f_)) read_error(name_);
        eof_error(name_);
    }
}

void BinaryStream::write(const void* src, std::size_t n) {
    if (!f_) throw std::logic_error("write to binary file '" + name_ + "' that is not open");
    if (last_ == Op::Read) std::fseek(f_, 0, SEEK_CUR);
    last_ = Op::Write;
    wrote_ = true;
    if (fwrite_unlocked(src, 1, n, f_) != n) write_error(name_, errno_text(errno));
}

void BinaryStream::close() {
    if (!f_) return;
    std::FILE* f = f_;
    f_ = nullptr;
    const bool flush_failed = std::fflush(f) != 0;
    int e = errno;
    const bool close_failed = std::fclose(f) != 0;
    if (close_failed && !flush_failed) e = errno;
    if (wrote_ && (flush_failed || close_failed)) write_error(name_, errno_text(e));
}

}  // namespace quor
