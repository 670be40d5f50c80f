// Small numeric helpers with the system's semantics.
#pragma once

#include <cmath>
#include <cstdint>

namespace quor {

// Largest / smallest of a list where a first value that is not a number gives
// way to the next (a NaN later in the list never wins over a number before it).
inline float fmax_nan(float a, float b) {
    if (std::isnan(a)) return b;
    return b > a ? b : a;
}
inline float fmin_nan(float a, float b) {
    if (std::isnan(a)) return b;
    return b < a ? b : a;
}
template <class... R>
inline float fmax_nan(float a, float b, R... rest) {
    return fmax_nan(fmax_nan(a, b), rest...);
}
template <class... R>
inline float fmin_nan(float a, float b, R... rest) {
    return fmin_nan(fmin_nan(a, b), rest...);
}
inline double dmax_nan(double a, double b) {
    if (std::isnan(a)) return b;
    return b > a ? b : a;
}
inline double dmin_nan(double a, double b) {
    if (std::isnan(a)) return b;
    return b < a ? b : a;
}

// Round to the nearest whole number, halves away from zero.
inline float anint(float x) { return std::round(x); }
// Round to the nearest 32-bit integer, halves away from zero.
inline std::int32_t nint(float x) { return static_cast<std::int32_t>(std::lround(x)); }
inline std::int32_t nint(double x) { return static_cast<std::int32_t>(std::lround(x)); }

// A 32-bit value stored into a 16-bit integer: kept modulo 65,536 in two's complement.
inline std::int16_t wrap16(std::int64_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }

// x to an integer power by repeated multiplication (square and multiply) in the
// precision of x; a negative power is one over the positive power.
template <class T>
inline T ipow(T x, int n) {
    if (n < 0) return T(1) / ipow(x, -n);
    T result = T(1);
    bool any = false;
    T base = x;
    while (n > 0) {
        if (n & 1) {
            result = any ? result * base : base;
            any = true;
        }
        n >>= 1;
        if (n) base = base * base;
    }
    return result;
}

}  // namespace quor
