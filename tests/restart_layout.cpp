// restart_layout: prints where every member of the system data blocks lies in
// the restart file, from the tables the program's own reader and writer use, so
// a script that compares restart files reads the layout and never restates it.
//
//   array NAME OFFSET BYTES [TYPE LO:HI...]
//       one of the file's arrays, in file order (OFFSET from the file's start);
//       a block's overlay also with its element type and index bounds
//   member BLOCK NAME TYPE OFFSET COUNT TEXTLEN LO:HI...
//       a member (BLOCK "-" for a label array): its elements (TYPE i32, f32 or
//       text of TEXTLEN characters) from OFFSET, stored first index fastest
//       with the bounds LO:HI of each index (none for a scalar); COUNT is the
//       number of its elements the file holds (a member that reaches past its
//       block's overlay is cut where the file's array ends; one wholly past it
//       is not printed)
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "system/blocks.h"
#include "system/restart.h"

namespace {
const char* type_name(quor::layout::Elem e) {
    return e == quor::layout::Elem::Text ? "text" : e == quor::layout::Elem::I32 ? "i32" : "f32";
}
}  // namespace

int main() {
    using namespace quor;
    const RestartArray* a = restart_arrays();
    std::size_t start[restart_array_count];
    std::size_t off = 0;
    for (int i = 0; i < restart_array_count; ++i) {
        start[i] = off;
        std::printf("array %s %zu %zu", a[i].name, off, a[i].bytes);
        for (const auto& b : layout::blocks)
            if (b.overlay == a[i].name) {
                std::printf(" %s", type_name(b.type));
                for (int k = 0; k < b.overlay_rank; ++k) std::printf(" %d:%d", b.overlay_dims[k].lo, b.overlay_dims[k].hi);
            }
        std::printf("\n");
        off += a[i].bytes;
    }
    if (off != restart_bytes) {
        std::fprintf(stderr, "restart_layout: the arrays make %zu bytes, not %zu\n", off, restart_bytes);
        return 1;
    }
    for (const auto& m : layout::members) {
        if (m.block == -2) continue;  // module arrays are not in the file
        const char* p = m.block >= 0
                            ? static_cast<const char*>(sys::block_storage(static_cast<layout::BlockId>(m.block))) + m.offset
                            : static_cast<const char*>(sys::module_storage(m.name));
        // The file array whose storage holds the member's first byte.
        int i = 0;
        while (i < restart_array_count &&
               !(p >= static_cast<const char*>(a[i].data) && p < static_cast<const char*>(a[i].data) + a[i].bytes))
            ++i;
        if (i == restart_array_count) continue;
        std::size_t esize = m.type == layout::Elem::Text ? static_cast<std::size_t>(m.text_len) : 4;
        std::size_t within = static_cast<std::size_t>(p - static_cast<const char*>(a[i].data));
        std::size_t count = m.count();
        if (within + count * esize > a[i].bytes) count = (a[i].bytes - within) / esize;
        std::string_view block = m.block >= 0 ? layout::blocks[static_cast<std::size_t>(m.block)].name : "-";
        std::printf("member %.*s %.*s %s %zu %zu %d", static_cast<int>(block.size()), block.data(),
                    static_cast<int>(m.name.size()), m.name.data(), type_name(m.type), start[i] + within, count, m.text_len);
        for (int k = 0; k < m.rank; ++k) std::printf(" %d:%d", m.dims[k].lo, m.dims[k].hi);
        std::printf("\n");
    }
    return 0;
}
