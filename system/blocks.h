// The system data blocks: one static storage area per block, zero at start,
// and typed views of every member and overlay over it. A member element and
// the overlay element that shares its storage are the same value.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "system/farray.h"
#include "system/layout.h"

namespace quor {

// Fixed-length texts stored back to back: texts 1..count of len characters.
class TextArray {
public:
    constexpr TextArray(char* p, int count, int len) : p_(p), count_(count), len_(len) {}
    std::span<char> operator()(int i) const {
#ifdef TRN_BOUNDS_CHECK
        if (i < 1 || i > count_) bounds_violation(0, i, 1, count_);
#endif
        return std::span<char>(p_ + static_cast<std::ptrdiff_t>(i - 1) * len_, static_cast<std::size_t>(len_));
    }
    std::string_view str(int i) const {
        auto s = (*this)(i);
        return std::string_view(s.data(), s.size());
    }
    char* data() const { return p_; }
    int count() const { return count_; }
    int len() const { return len_; }

private:
    char* p_;
    int count_;
    int len_;
};

namespace sys {

namespace detail {
template <layout::Elem E>
struct ctype;
template <>
struct ctype<layout::Elem::I32> {
    using type = std::int32_t;
};
template <>
struct ctype<layout::Elem::F32> {
    using type = float;
};
template <>
struct ctype<layout::Elem::Text> {
    using type = char;
};
constexpr std::size_t storage_elems(layout::BlockId b) {
    const auto& d = layout::block(b);
    return d.storage_bytes() / layout::elem_size(d.type);
}
template <class T, int R>
constexpr std::array<Dim, R> dims_of(const layout::MemberDesc& m) {
    std::array<Dim, R> d{};
    for (int k = 0; k < R; ++k) d[k] = m.dims[k];
    return d;
}
template <class T, int R>
constexpr std::array<Dim, R> overlay_dims_of(const layout::BlockDesc& b) {
    std::array<Dim, R> d{};
    for (int k = 0; k < R; ++k) d[k] = b.overlay_dims[k];
    return d;
}
}  // namespace detail

// Block storage (16-byte aligned, zero at program start).
#define BLOCK(b, t, ov, r, dims) \
    extern detail::ctype<layout::Elem::t>::type b[detail::storage_elems(layout::BlockId::b)];
#define LABEL(n, c, l) extern char n##_storage[(c) * (l)];
#define MODARRAY(n, r, dims) extern float n##_storage[layout::member(#n).count()];
#define CONST(n, v) inline constexpr std::int32_t n = v;
#define TEXT Text
#include "system/blocks.def"

// Member views, overlay views, label arrays and module arrays.
#define MEMBER(b, n, r, dims)                                                                       \
    inline constexpr ArrayView<std::remove_extent_t<decltype(b)>, r> n{                             \
        b + layout::member(#n).offset / sizeof(b[0]),                                               \
        detail::dims_of<std::remove_extent_t<decltype(b)>, r>(layout::member(#n))};
#define SCALAR(b, n) inline constexpr auto& n = b[layout::member(#n).offset / sizeof(b[0])];
#define TEXTS(b, n, c, l) inline constexpr TextArray n{b + layout::member(#n).offset, c, l};
#define LABEL(n, c, l) inline constexpr TextArray n{n##_storage, c, l};
#define MODARRAY(n, r, dims) \
    inline constexpr ArrayView<float, r> n{n##_storage, detail::dims_of<float, r>(layout::member(#n))};
#include "system/blocks.def"

#define OVERLAY_0(b, ov, r)
#define OVERLAY_1(b, ov, r) OVERLAY_N(b, ov, r)
#define OVERLAY_2(b, ov, r) OVERLAY_N(b, ov, r)
#define OVERLAY_3(b, ov, r) OVERLAY_N(b, ov, r)
#define OVERLAY_4(b, ov, r) OVERLAY_N(b, ov, r)
#define OVERLAY_N(b, ov, r)                                                \
    inline constexpr ArrayView<std::remove_extent_t<decltype(b)>, r> ov{   \
        b, detail::overlay_dims_of<std::remove_extent_t<decltype(b)>, r>(layout::block(layout::BlockId::b))};
#define BLOCK(b, t, ov, r, dims) OVERLAY_##r(b, ov, r)
#include "system/blocks.def"
#undef OVERLAY_0
#undef OVERLAY_1
#undef OVERLAY_2
#undef OVERLAY_3
#undef OVERLAY_4
#undef OVERLAY_N
#undef TEXT

// Raw storage of a block and its size in bytes (for the restart file and the Python module).
void* block_storage(layout::BlockId b);
// Storage of a label array or module array by name; nullptr when there is none.
void* module_storage(std::string_view name);

}  // namespace sys
}  // namespace quor
