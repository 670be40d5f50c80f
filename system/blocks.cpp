/*
 * Expands the list in blocks.def once to define the zeroed arrays and again for each lookup, a
 * switch on the block id and a chain of name comparisons, so definitions and lookups come from the
 * same entries.
 */
#include "system/blocks.h"

namespace quor::sys {

#define BLOCK(b, t, ov, r, dims) \
    alignas(16) detail::ctype<layout::Elem::t>::type b[detail::storage_elems(layout::BlockId::b)] = {};
#define LABEL(n, c, l) alignas(16) char n##_storage[(c) * (l)] = {};
#define MODARRAY(n, r, dims) alignas(16) float n##_storage[layout::member(#n).count()] = {};
#define TEXT Text
#include "system/blocks.def"
#undef TEXT

void* block_storage(layout::BlockId id) {
    switch (id) {
#define BLOCK(b, t, ov, r, dims) \
    case layout::BlockId::b:     \
        return b;
#include "system/blocks.def"
    }
    // Reached only when the id matches no block in the list.
    return nullptr;
}

void* module_storage(std::string_view name) {
#define LABEL(n, c, l) \
    if (name == #n) return n##_storage;
#define MODARRAY(n, r, dims) \
    if (name == #n) return n##_storage;
#include "system/blocks.def"
    return nullptr;
}

}  // namespace quor::sys
