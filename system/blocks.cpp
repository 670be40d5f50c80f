#include "system/blocks.h"

namespace quor::sys {

#define BLOCK(b, t, ov, r, dims) \
    alignas(16) detail::ctype<layout::Elem::t>::type b[detail::storage_elems(layout::BlockId::b)] = {};
#define END_BLOCK(b)
#define MEMBER(b, n, r, dims)
#define SCALAR(b, n)
#define TEXTS(b, n, c, l)
#define LABEL(n, c, l) alignas(16) char n##_storage[(c) * (l)] = {};
#define MODARRAY(n, r, dims) alignas(16) float n##_storage[layout::member(#n).count()] = {};
#define CONST(n, v)
#define TEXT Text
#include "system/blocks.def"
#undef TEXT
#undef BLOCK
#undef END_BLOCK
#undef MEMBER
#undef SCALAR
#undef TEXTS
#undef LABEL
#undef MODARRAY
#undef CONST

void* block_storage(layout::BlockId id) {
    switch (id) {
#define BLOCK(b, t, ov, r, dims) \
    case layout::BlockId::b:     \
        return b;
#define END_BLOCK(b)
#define MEMBER(b, n, r, dims)
#define SCALAR(b, n)
#define TEXTS(b, n, c, l)
#define LABEL(n, c, l)
#define MODARRAY(n, r, dims)
#define CONST(n, v)
#include "system/blocks.def"
#undef BLOCK
#undef END_BLOCK
#undef MEMBER
#undef SCALAR
#undef TEXTS
#undef LABEL
#undef MODARRAY
#undef CONST
    }
    return nullptr;
}

void* module_storage(std::string_view name) {
#define BLOCK(b, t, ov, r, dims)
#define END_BLOCK(b)
#define MEMBER(b, n, r, dims)
#define SCALAR(b, n)
#define TEXTS(b, n, c, l)
#define LABEL(n, c, l) \
    if (name == #n) return n##_storage;
#define MODARRAY(n, r, dims) \
    if (name == #n) return n##_storage;
#define CONST(n, v)
#include "system/blocks.def"
#undef BLOCK
#undef END_BLOCK
#undef MEMBER
#undef SCALAR
#undef TEXTS
#undef LABEL
#undef MODARRAY
#undef CONST
    return nullptr;
}

}  // namespace quor::sys
