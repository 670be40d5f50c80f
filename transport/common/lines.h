// One line of a table: a rank-1 view along one dimension with the other
// indexes fixed. Inner loops index the line, so the table's bounds and strides
// are read once per line and not at every element (the tables are globals, so
// the compiler reloads them after every call it cannot see into). The line
// keeps the whole dimension's bounds and index values, so the checked build
// still checks every element against them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "system/farray.h"

namespace quor::trn {

// Along dimension K (0 is the first index) of a, through the element at idx
// (any valid index of dimension K).
template <int K, class T, int R, class... I>
[[gnu::always_inline]] inline ArrayView<T, 1> line(const ArrayView<T, R>& a, I... idx) {
    static_assert(K >= 0 && K < R && sizeof...(I) == R);
    const int ix[R] = {static_cast<int>(idx)...};
    const std::ptrdiff_t st = a.strides()[K];
    T* p = &a(idx...) - static_cast<std::ptrdiff_t>(ix[K] - a.lo(K)) * st;
    return ArrayView<T, 1>(p, {a.lo(K)}, {a.extent(K)}, {st});
}

// An Array is contiguous: along its first dimension the stride is the
// constant 1, so the compiler need not multiply.
template <int K, class T, int R, class... I>
[[gnu::always_inline]] inline ArrayView<T, 1> line(const Array<T, R>& a, I... idx) {
    if constexpr (K == 0) {
        static_assert(sizeof...(I) == R);
        const int ix[R] = {static_cast<int>(idx)...};
        T* p = &a(idx...) - (ix[0] - a.lo(0));
        return ArrayView<T, 1>(p, {Dim(a.lo(0), a.hi(0))});
    } else {
        return line<K>(a.view(), idx...);
    }
}

// Zero every element of a whose last index is k (one contiguous block).
template <class T, int R>
void zero_slice(const Array<T, R>& a, int k) {
    static_assert(R >= 2);
    std::fill_n(a.view().slice_last(k).data(), a.view().strides()[R - 1], T{});
}

// Every element of l set to +0, stored only where it is not +0 already: a
// line of zeros is read and left as it is (its untouched pages stay out of memory).
template <class T>
void clear_unless_zero(const ArrayView<T, 1>& l) {
    static_assert(std::is_trivially_copyable_v<T>);
    const T zero{};
    for (int i = l.lo(0); i <= l.hi(0); ++i)
        if (std::memcmp(&l(i), &zero, sizeof(T)) != 0) l(i) = zero;
}

// A rank-2 view of a along dimensions K1 < K2 through the element at idx.
template <int K1, int K2, class T, int R, class... I>
[[gnu::always_inline]] inline ArrayView<T, 2> plane(const Array<T, R>& t, I... idx) {
    static_assert(K1 >= 0 && K1 < K2 && K2 < R && sizeof...(I) == R);
    const auto& a = t.view();
    const int ix[R] = {static_cast<int>(idx)...};
    const auto& st = a.strides();
    T* p = &a(idx...) - static_cast<std::ptrdiff_t>(ix[K1] - a.lo(K1)) * st[K1] -
           static_cast<std::ptrdiff_t>(ix[K2] - a.lo(K2)) * st[K2];
    return ArrayView<T, 2>(p, {a.lo(K1), a.lo(K2)}, {a.extent(K1), a.extent(K2)}, {st[K1], st[K2]});
}

}  // namespace quor::trn
