// Compile-time layout of the system data blocks, built from blocks.def:
// every block (element type, overlay, storage size) and every member (type,
// bounds, byte offset in its block). The restart file and the Python module
// walk these tables; blocks.h turns them into typed views for the model code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "system/farray.h"

namespace quor::layout {

enum class Elem : std::uint8_t { I32, F32, Text };

constexpr std::size_t elem_size(Elem e) { return e == Elem::Text ? 1 : 4; }

enum class BlockId : int {
#define BLOCK(b, t, ov, r, dims) b,
#include "system/blocks.def"
};

// One member of a block, a label array or a module array. For texts dims[0]
// is the number of texts and text_len their length; rank 0 is one element.
struct MemberDesc {
    std::string_view name;
    int block;  // BlockId, or -1 for label arrays and module arrays
    Elem type;
    int rank;
    std::array<Dim, 4> dims;
    int text_len;
    std::size_t offset;  // bytes from the block's first byte (0 outside blocks)

    constexpr std::size_t count() const {
        std::size_t n = 1;
        for (int k = 0; k < rank; ++k) n *= static_cast<std::size_t>(dims[k].extent());
        return n;
    }
    constexpr std::size_t bytes() const { return count() * (type == Elem::Text ? static_cast<std::size_t>(text_len) : 4); }
};

struct BlockDesc {
    std::string_view name;
    Elem type;
    std::string_view overlay;  // empty when the block has none
    int overlay_rank;
    std::array<Dim, 4> overlay_dims;
    int first_member;  // index into members()
    int nmembers;
    std::size_t member_bytes;
    std::size_t overlay_bytes;
    constexpr std::size_t storage_bytes() const { return member_bytes > overlay_bytes ? member_bytes : overlay_bytes; }
};

struct ConstDesc {
    std::string_view name;
    std::int32_t value;
};

namespace detail {
#define EXPAND(...) __VA_ARGS__
#define D(a, b) ::quor::Dim{a, b}

struct RawMember {
    std::string_view name;
    int block;
    int kind;  // 0 array, 1 scalar, 2 texts
    int rank;
    std::array<Dim, 4> dims;
    int text_len;
};

inline constexpr RawMember raw_members[] = {
#define MEMBER(b, n, r, dims) {#n, static_cast<int>(BlockId::b), 0, r, {EXPAND dims}, 0},
#define SCALAR(b, n) {#n, static_cast<int>(BlockId::b), 1, 0, {}, 0},
#define TEXTS(b, n, c, l) {#n, static_cast<int>(BlockId::b), 2, 1, {::quor::Dim{1, c}}, l},
#define LABEL(n, c, l) {#n, -1, 2, 1, {::quor::Dim{1, c}}, l},
#define MODARRAY(n, r, dims) {#n, -2, 0, r, {EXPAND dims}, 0},
#include "system/blocks.def"
};

struct RawBlock {
    std::string_view name;
    Elem type;
    std::string_view overlay;
    int overlay_rank;
    std::array<Dim, 4> overlay_dims;
};

inline constexpr RawBlock raw_blocks[] = {
#define BLOCK(b, t, ov, r, dims) {#b, Elem::t, std::string_view(#ov) == "none" ? std::string_view() : std::string_view(#ov), r, {EXPAND dims}},
#define TEXT Text
#include "system/blocks.def"
#undef TEXT
};

inline constexpr ConstDesc raw_consts[] = {
#define CONST(n, v) {#n, v},
#include "system/blocks.def"
};
#undef D
#undef EXPAND

constexpr std::size_t nraw = sizeof(raw_members) / sizeof(raw_members[0]);
constexpr std::size_t nblk = sizeof(raw_blocks) / sizeof(raw_blocks[0]);

constexpr std::array<MemberDesc, nraw> build_members() {
    std::array<MemberDesc, nraw> out{};
    std::size_t off[nblk] = {};
    for (std::size_t i = 0; i < nraw; ++i) {
        const RawMember& r = raw_members[i];
        Elem type = Elem::F32;
        if (r.kind == 2)
            type = Elem::Text;
        else if (r.block >= 0)
            type = raw_blocks[r.block].type;
        MemberDesc m{r.name, r.block, type, r.rank, r.dims, r.text_len, 0};
        if (r.block >= 0) {
            m.offset = off[r.block];
            off[r.block] += m.bytes();
        }
        out[i] = m;
    }
    return out;
}

constexpr std::array<BlockDesc, nblk> build_blocks() {
    std::array<BlockDesc, nblk> out{};
    auto mem = build_members();
    for (std::size_t b = 0; b < nblk; ++b) {
        const RawBlock& r = raw_blocks[b];
        BlockDesc d{r.name, r.type, r.overlay, r.overlay_rank, r.overlay_dims, -1, 0, 0, 0};
        for (std::size_t i = 0; i < nraw; ++i) {
            if (mem[i].block != static_cast<int>(b)) continue;
            if (d.first_member < 0) d.first_member = static_cast<int>(i);
            ++d.nmembers;
            d.member_bytes += mem[i].bytes();
        }
        std::size_t n = r.overlay.empty() ? 0 : elem_size(r.type);
        for (int k = 0; k < r.overlay_rank; ++k) n *= static_cast<std::size_t>(r.overlay_dims[k].extent());
        d.overlay_bytes = n;
        out[b] = d;
    }
    return out;
}
}  // namespace detail

inline constexpr auto members = detail::build_members();
inline constexpr auto blocks = detail::build_blocks();
inline constexpr std::span<const ConstDesc> consts{detail::raw_consts};

constexpr const BlockDesc& block(BlockId b) { return blocks[static_cast<std::size_t>(b)]; }

// The member (or label array, or module array) of that name; throws at compile
// time when used in a constant expression with a name the table lacks.
constexpr const MemberDesc& member(std::string_view name) {
    for (const auto& m : members)
        if (m.name == name) return m;
    throw "no such member";
}

constexpr std::int32_t const_value(std::string_view name) {
    for (const auto& c : detail::raw_consts)
        if (c.name == name) return c.value;
    throw "no such constant";
}

}  // namespace quor::layout
