// Column-major arrays with arbitrary lower bounds.
//
// ArrayView<T, R> views storage it does not own: a base pointer, and for each
// dimension a lower bound, an extent and a stride in elements. Array<T, R>
// owns contiguous storage and hands out views. Element (i1, ..., iR) lies at
// base + sum_k (i_k - lo_k) * stride_k; contiguous column-major storage has
// stride_1 = 1 and stride_{k+1} = stride_k * extent_k.
//
// An Array either owns heap storage (sized at run time, resizable) or is bound
// to the zero-filled static storage of one namespace-scope table whose bounds
// are constants (static_storage below), so that the large tables of the run
// are part of the program image (.bss) and not heap allocations.
//
// With TRN_BOUNDS_CHECK defined (the sanitizer build) every element access is
// checked against the bounds and a violation aborts with the index.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace quor {

// An inclusive index range lo:hi; Dim(n) is 1:n.
struct Dim {
    int lo = 1;
    int hi = 0;
    constexpr Dim() = default;
    constexpr Dim(int n) : lo(1), hi(n) {}  // NOLINT: a plain extent reads as 1:n
    constexpr Dim(int l, int h) : lo(l), hi(h) {}
    constexpr int extent() const { return hi >= lo ? hi - lo + 1 : 0; }
};

[[noreturn]] inline void bounds_violation(int dim, int idx, int lo, int hi) {
    std::fprintf(stderr, "array index %d of dimension %d outside %d:%d\n", idx, dim + 1, lo, hi);
    std::abort();
}

template <class T, int R>
class ArrayView {
    static_assert(R >= 1 && R <= 7);

public:
    using value_type = T;
    static constexpr int rank = R;

    constexpr ArrayView() = default;

    // Contiguous column-major view of the given dimensions starting at p.
    constexpr ArrayView(T* p, const std::array<Dim, R>& dims) : data_(p) {
        std::ptrdiff_t s = 1;
        for (int k = 0; k < R; ++k) {
            lo_[k] = dims[k].lo;
            ext_[k] = dims[k].extent();
            stride_[k] = s;
            s *= ext_[k];
        }
        org_ = origin();
    }

    // General strided view; p points at the element with every index at its lower bound.
    constexpr ArrayView(T* p, const std::array<int, R>& lo, const std::array<int, R>& ext,
              const std::array<std::ptrdiff_t, R>& stride)
        : data_(p), lo_(lo), ext_(ext), stride_(stride), org_(origin()) {}

    // Allow ArrayView<const T> from ArrayView<T>.
    template <class U, class = std::enable_if_t<std::is_same_v<const U, T>>>
    ArrayView(const ArrayView<U, R>& o)  // NOLINT
        : data_(o.data()), lo_(o.lower()), ext_(o.extents()), stride_(o.strides()), org_(origin()) {}

    template <class... I>
    T& operator()(I... idx) const {
        return at<false>(idx...);
    }

    // The same element of a view whose first stride is 1 (contiguous storage).
    template <class... I>
    T& unit_first(I... idx) const {
        return at<true>(idx...);
    }

    T* data() const { return data_; }
    const std::array<int, R>& lower() const { return lo_; }
    const std::array<int, R>& extents() const { return ext_; }
    const std::array<std::ptrdiff_t, R>& strides() const { return stride_; }
    int lo(int k) const { return lo_[k]; }
    int hi(int k) const { return lo_[k] + ext_[k] - 1; }
    int extent(int k) const { return ext_[k]; }
    std::ptrdiff_t size() const {
        std::ptrdiff_t n = 1;
        for (int k = 0; k < R; ++k) n *= ext_[k];
        return n;
    }
    bool contiguous() const {
        std::ptrdiff_t s = 1;
        for (int k = 0; k < R; ++k) {
            if (ext_[k] > 1 && stride_[k] != s) return false;
            s *= ext_[k];
        }
        return true;
    }

    // The same elements with new lower bounds (extents and strides kept).
    ArrayView rebased(const std::array<int, R>& lo) const { return ArrayView(data_, lo, ext_, stride_); }

    // A window: each dimension restricted to sub[k] (inclusive, inside the bounds).
    // The window keeps the parent's index values (lower bounds are sub[k].lo).
    ArrayView window(const std::array<Dim, R>& sub) const {
        std::ptrdiff_t off = 0;
        std::array<int, R> lo{}, ext{};
        for (int k = 0; k < R; ++k) {
#ifdef TRN_BOUNDS_CHECK
            if (sub[k].extent() > 0 && (sub[k].lo < lo_[k] || sub[k].hi > hi(k)))
                bounds_violation(k, sub[k].lo < lo_[k] ? sub[k].lo : sub[k].hi, lo_[k], hi(k));
#endif
            off += static_cast<std::ptrdiff_t>(sub[k].lo - lo_[k]) * stride_[k];
            lo[k] = sub[k].lo;
            ext[k] = sub[k].extent();
        }
        return ArrayView(data_ + off, lo, ext, stride_);
    }

    // Fix the last index: a view of rank R-1 (the slice index = i).
    ArrayView<T, R - 1> slice_last(int i) const requires(R > 1) {
#ifdef TRN_BOUNDS_CHECK
        if (i < lo_[R - 1] || i > hi(R - 1)) bounds_violation(R - 1, i, lo_[R - 1], hi(R - 1));
#endif
        std::array<int, R - 1> lo{}, ext{};
        std::array<std::ptrdiff_t, R - 1> st{};
        for (int k = 0; k < R - 1; ++k) {
            lo[k] = lo_[k];
            ext[k] = ext_[k];
            st[k] = stride_[k];
        }
        return ArrayView<T, R - 1>(data_ + static_cast<std::ptrdiff_t>(i - lo_[R - 1]) * stride_[R - 1], lo, ext, st);
    }

    // Visit every element in column-major order (first index fastest), a
    // line at a time along the first dimension of more than one index.
    template <class F>
    void for_each(F&& f) const {
        std::array<int, R> i{};
        for (int k = 0; k < R; ++k)
            if (ext_[k] == 0) return;
        int d = 0;
        while (d < R - 1 && ext_[d] == 1) ++d;
        const std::ptrdiff_t sd = stride_[d];
        const int nd = ext_[d];
        for (;;) {
            std::ptrdiff_t off = 0;
            for (int k = d + 1; k < R; ++k) off += i[k] * stride_[k];
            T* const p = data_ + off;
            for (int j = 0; j < nd; ++j) f(p[j * sd]);
            int k = d + 1;
            while (k < R && ++i[k] == ext_[k]) i[k++] = 0;
            if (k >= R) return;
        }
    }

    void fill(const T& v) const {
        for_each([&](T& e) { e = v; });
    }

private:
    // The lower bounds are folded into org_ once, so an element costs a
    // multiply and an add per index (no multiply for a first stride of 1).
    template <bool UnitFirst, class... I>
    T& at(I... idx) const {
        static_assert(sizeof...(I) == R, "wrong number of indexes");
        const int ix[R] = {static_cast<int>(idx)...};
#ifdef TRN_BOUNDS_CHECK
        for (int k = 0; k < R; ++k)
            if (ix[k] < lo_[k] || ix[k] >= lo_[k] + ext_[k]) bounds_violation(k, ix[k], lo_[k], lo_[k] + ext_[k] - 1);
#endif
        std::ptrdiff_t off = org_;
        if constexpr (UnitFirst)
            off += ix[0];
        else
            off += static_cast<std::ptrdiff_t>(ix[0]) * stride_[0];
        for (int k = 1; k < R; ++k) off += static_cast<std::ptrdiff_t>(ix[k]) * stride_[k];
        return data_[off];
    }

    T* data_ = nullptr;
    std::array<int, R> lo_{};
    std::array<int, R> ext_{};
    std::array<std::ptrdiff_t, R> stride_{};
    std::ptrdiff_t org_ = 0;  // the offset from data_ of the element with every index 0

    constexpr std::ptrdiff_t origin() const {
        std::ptrdiff_t o = 0;
        for (int k = 0; k < R; ++k) o -= static_cast<std::ptrdiff_t>(lo_[k]) * stride_[k];
        return o;
    }
};

// Reinterpret n contiguous elements at p as a column-major array of new dimensions
// (what passing an array element to a routine with an explicit-shape dummy does).
template <class T, int R>
ArrayView<T, R> reshape(T* p, const std::array<Dim, R>& dims) {
    return ArrayView<T, R>(p, dims);
}

// Zero n bytes at p of a table in static storage. Its whole pages are given
// back to the system, which maps them again filled with zeros at their next
// use: a table the run has not touched yet costs nothing, the memory resident
// shrinks, and the pages the run does use cost one fault each either way (as a
// table's first use does). The storage is zero-initialised, so it lies past the
// program file's data, where every whole page is private anonymous memory.
// Small tables, and where the system refuses, are written with zeros.
inline void zero_static_bytes(void* p, std::size_t n) {
    char* const b = static_cast<char*>(p);
#if defined(__linux__) && defined(MADV_DONTNEED)
    // The system's page: it rounds the length up to whole pages of its size.
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    if (page >= 4096 && (page & (page - 1)) == 0 && n >= 16 * page) {
        const auto lo = (reinterpret_cast<std::uintptr_t>(b) + page - 1) & ~(page - 1);
        const auto hi = (reinterpret_cast<std::uintptr_t>(b) + n) & ~(page - 1);
        char* const pl = b + (lo - reinterpret_cast<std::uintptr_t>(b));
        char* const ph = b + (hi - reinterpret_cast<std::uintptr_t>(b));
        if (::madvise(pl, static_cast<std::size_t>(ph - pl), MADV_DONTNEED) == 0) {
            std::memset(b, 0, static_cast<std::size_t>(pl - b));
            std::memset(ph, 0, static_cast<std::size_t>(b + n - ph));
            return;
        }
    }
#endif
    std::memset(b, 0, n);
}

[[noreturn]] inline void static_table_misuse(const char* what) {
    std::fprintf(stderr, "array in static storage: %s\n", what);
    std::abort();
}

// The zero-filled static storage of the namespace-scope table Table with bounds
// D...: exactly their size, constant-initialised (so it lands in .bss and costs
// nothing until touched). One per table: the table itself is the key.
template <auto& Table, Dim... D>
struct StaticStorage {
    using value_type = typename std::remove_cvref_t<decltype(Table)>::value_type;
    static constexpr int rank = static_cast<int>(sizeof...(D));
    static constexpr std::array<Dim, sizeof...(D)> dims{D...};
    static constexpr std::ptrdiff_t size = (std::ptrdiff_t{1} * ... * static_cast<std::ptrdiff_t>(D.extent()));
    static_assert(size > 0, "a table in static storage needs a positive extent in every dimension");
    static_assert(size * static_cast<std::ptrdiff_t>(sizeof(value_type)) < (std::ptrdiff_t{1} << 31),
                  "a table in static storage must stay below 2 GB");
    value_type data[size];
};

// Bind a table to its own static storage at its definition (braces: inside
// parentheses the table's name is not yet declared for g++):
//     Array<float, 2> fkt_rd{static_storage<fkt_rd, Dim(16), Dim(1980, 2050)>};
template <auto& Table, Dim... D>
inline constinit StaticStorage<Table, D...> static_storage{};

// Contiguous column-major array, zero-initialised. Declare large ones at
// namespace scope so there is one copy for the run; those with constant bounds
// are bound to static storage, the others own heap storage.
template <class T, int R>
class Array {
public:
    using value_type = T;
    static constexpr int rank = R;

    Array() = default;
    explicit Array(const std::array<Dim, R>& dims) { resize(dims); }

    // Bound to the table's static storage; constant-initialised, so the table
    // is usable from the start of the program. The bounds are the storage's
    // own, so the size matches by construction.
    template <auto& Table, Dim... D>
    constexpr explicit Array(StaticStorage<Table, D...>& s) : view_(s.data, s.dims) {
        static_assert(StaticStorage<Table, D...>::rank == R, "static storage of another rank than the table");
        static_assert(std::is_same_v<std::remove_cvref_t<decltype(Table)>, Array>,
                      "static storage keyed by a table of another type");
        static_assert(StaticStorage<Table, D...>::size == static_cast<std::ptrdiff_t>(sizeof(s.data) / sizeof(T)));
        // Copied from another table's definition without changing the key: two
        // tables would share one storage.
        if (static_cast<const void*>(&Table) != static_cast<const void*>(this))
            static_table_misuse("bound to the storage of another table");
    }

    // Moves are for heap arrays; a table in static storage stays where it is.
    Array(Array&& o) noexcept : view_(o.view_) {
        if (o.is_static()) static_table_misuse("moved from");
        store_ = std::move(o.store_);
    }
    Array& operator=(Array&& o) noexcept {
        if (is_static() || o.is_static()) static_table_misuse("moved to or from");
        store_ = std::move(o.store_);
        view_ = o.view_;
        return *this;
    }

    // Heap storage of new bounds, zero-filled. A table in static storage keeps
    // its bounds for the run.
    void resize(const std::array<Dim, R>& dims) {
        if (is_static()) static_table_misuse("resized");
        std::ptrdiff_t n = 1;
        for (int k = 0; k < R; ++k) n *= dims[k].extent();
        store_.reset(new T[static_cast<std::size_t>(n > 0 ? n : 1)]());
        view_ = ArrayView<T, R>(store_.get(), dims);
    }

    // Bound to static storage (not heap storage of its own).
    bool is_static() const { return !store_ && view_.data() != nullptr; }

    template <class... I>
    T& operator()(I... idx) const {
        return view_.unit_first(idx...);  // contiguous: the first stride is 1
    }

    const ArrayView<T, R>& view() const { return view_; }
    operator const ArrayView<T, R>&() const { return view_; }  // NOLINT
    T* data() const { return view_.data(); }
    int lo(int k) const { return view_.lo(k); }
    int hi(int k) const { return view_.hi(k); }
    int extent(int k) const { return view_.extent(k); }
    std::ptrdiff_t size() const { return view_.size(); }
    ArrayView<T, R> window(const std::array<Dim, R>& sub) const { return view_.window(sub); }
    void fill(const T& v) const { std::fill_n(view_.data(), size(), v); }  // contiguous: one block
    void zero() const {
        static_assert(std::is_trivially_copyable_v<T>);
        const std::size_t n = sizeof(T) * static_cast<std::size_t>(size());
        if (is_static())
            zero_static_bytes(view_.data(), n);
        else
            std::memset(static_cast<void*>(view_.data()), 0, n);
    }

private:
    std::unique_ptr<T[]> store_;
    ArrayView<T, R> view_;
};

}  // namespace quor
