// The definition tables of the 23 attribute objects. Every variable entry
// takes its element type, extents and storage from the layout of the system
// data blocks (system/blocks.def through system/layout.h), so the module and
// the program cannot disagree about a member's place. Only the order of
// quorsys is written here, as runs of names; a name the layout lacks stops
// the build.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "python/binding.h"
#include "python/routines.h"
#include "system/blocks.h"
#include "system/layout.h"
#include "system/xmlcell.h"

namespace quor::py {

namespace {

using layout::BlockId;
using layout::Elem;

// ---------------------------------------------------------------------------
// The order of quorsys: single names (constants, label arrays, module arrays,
// overlays, routines) and runs of block members from the first to the last
// named, in storage order.
struct Run {
    std::string_view first;
    std::string_view last = {};
};

constexpr Run quorsys_runs[] = {
    {"pffyr"}, {"plfyr"}, {"pfhyr"}, {"plhyr"}, {"preg"}, {"pbasedoll"},
    {"dslaba"}, {"dflaba"}, {"sflaba"}, {"sflabu"}, {"sflabh"}, {"rlaba"}, {"sclab"}, {"dslabb"}, {"dflabb"},
    {"ppostfraqnumyears"}, {"pfraqfyr"}, {"pintgnum"},
    {"fraqlyr", "dummyint"}, {"intgequ"},
    {"pfmacnum"}, {"pmacgo"},
    {"gdp_ppp", "inventory_mer_n"}, {"fmacequ"},
    {"phmacnum"},
    {"hgdp_ppp", "htot_imp_ppp_n"}, {"hint_st"}, {"hint_lt"}, {"hinventory_ppp", "hinventory_mer_n"}, {"hmacequ"},
    {"cfcda", "cfpca"}, {"pxcnvnum"}, {"xcnvequ"},
    {"qdsrs", "qfraq"}, {"pconnum"}, {"fconequ"},
    {"pupstreamcommodity"}, {"pupstreamregion"}, {"svregionalproduction"}, {"ptrintlmarcrudenum"}, {"trintlmarcrudeequ"},
    {"pcoaltype"}, {"coal_exports_subtype", "coal_imports_subtype"}, {"ptrintlmarcoalnum"}, {"trintlmarcoalequ"},
    {"ptranmode"}, {"qmgtr_mode", "tr_efficiency_stock"}, {"ptrmodeconnum"}, {"trmodeconequ"},
    {"trmile_mode"}, {"ptrmileconnum"}, {"trmileconequ"},
    {"pldvtechnology"}, {"pairtechnology"}, {"pairregion"}, {"ptrtechnum"}, {"ptrtechnum2"}, {"ptrtechnum3"},
    {"ldvquantitynew", "ldvvmt"}, {"airefficiencynew", "airefficiencystock"},
    {"airpassengerrevenuemilesdomestic", "airqjftrcommercial"},
    {"trtechequ"}, {"trairtechequ"}, {"trairregionequ"},
    {"qhdsrs", "qhfraq"}, {"hconequ"},
    {"pdsrs", "peltr_marg"}, {"pprcnum"}, {"fprcequ"},
    {"adsrs", "acldh"}, {"aprcequ"},
    {"phdsrs", "phcldh"}, {"hprcequ"},
    {"pmsanum"}, {"pmsadum"}, {"pemeunum"},
    {"qnglpin", "qadummy"}, {"fmsaequ"},
    {"pmsbnum"}, {"pmsbdum"},
    {"wptprc", "qbdummy"}, {"fmsbequ"},
    {"phmsanum"}, {"phmsadum"},
    {"hsupcoalcoke", "qhadummy"}, {"hmsaequ"},
    {"pnumopecregions"}, {"pnumoilsupplyregions"}, {"pregopecmid"}, {"pregopecnaf"}, {"pregopecwaf"}, {"pregopecsam"},
    {"readcntl"}, {"lcase"}, {"ltrim"}, {"keylist"}, {"keylist2"}, {"sublist"}, {"readrestart"}, {"writerestart"},
};

// The block objects after quorsys and quor_xml, in the order of creation.
constexpr BlockId block_object_order[] = {
    BlockId::rlabablk,         BlockId::intgblk,          BlockId::fmacblk,      BlockId::hmacblk,
    BlockId::xcnvblk,          BlockId::fconblk,          BlockId::trintlmarcrudeblk, BlockId::trintlmarcoalblk,
    BlockId::trmodeconblk,     BlockId::trmileconblk,     BlockId::trtechblk,    BlockId::trairtechblk,
    BlockId::trairregionblk,   BlockId::hconblk,          BlockId::fprcblk,      BlockId::bprcblk,
    BlockId::hprcblk,          BlockId::fmsablk,          BlockId::fmsbblk,      BlockId::hmsablk,
};

// ---------------------------------------------------------------------------
// Compile-time lookups; each throws (a build error) for a name it lacks.

constexpr int find_member(std::string_view n) {
    for (std::size_t i = 0; i < layout::members.size(); ++i)
        if (layout::members[i].name == n) return static_cast<int>(i);
    return -1;
}
constexpr int find_const(std::string_view n) {
    for (std::size_t i = 0; i < layout::consts.size(); ++i)
        if (layout::consts[i].name == n) return static_cast<int>(i);
    return -1;
}
constexpr int find_overlay(std::string_view n) {
    for (std::size_t i = 0; i < layout::blocks.size(); ++i)
        if (!layout::blocks[i].overlay.empty() && layout::blocks[i].overlay == n) return static_cast<int>(i);
    return -1;
}
constexpr int find_routine(std::string_view n) {
    for (int i = 0; i < kRoutineCount; ++i)
        if (routine_infos[i].name == n) return i;
    return -1;
}

constexpr std::int64_t extent(const Dim& d) { return d.extent(); }

constexpr Entry const_entry(int i) {
    Entry e{};
    e.name = layout::consts[i].name.data();
    e.rank = 0;
    e.dims[0] = -1;
    e.type = kTypeInt32;
    e.source = Source::Const;
    e.index = i;
    return e;
}

constexpr Entry member_entry(int i) {
    const layout::MemberDesc& m = layout::members[i];
    Entry e{};
    e.name = m.name.data();
    if (m.type == Elem::Text) {
        // A text entry keeps the text length as its last extent.
        e.type = kTypeBytes;
        e.rank = 2;
        e.dims[0] = extent(m.dims[0]);
        e.dims[1] = m.text_len;
    } else {
        e.type = m.type == Elem::I32 ? kTypeInt32 : kTypeFloat32;
        e.rank = m.rank;
        if (m.rank == 0) e.dims[0] = -1;
        for (int k = 0; k < m.rank; ++k) e.dims[k] = extent(m.dims[k]);
    }
    e.source = Source::Member;
    e.index = i;
    return e;
}

constexpr Entry overlay_entry(int b) {
    const layout::BlockDesc& d = layout::blocks[b];
    Entry e{};
    e.name = d.overlay.data();
    e.type = d.type == Elem::I32 ? kTypeInt32 : kTypeFloat32;
    e.rank = d.overlay_rank;
    for (int k = 0; k < d.overlay_rank; ++k) e.dims[k] = extent(d.overlay_dims[k]);
    e.source = Source::Overlay;
    e.index = b;
    return e;
}

constexpr Entry routine_entry(int i) {
    Entry e{};
    e.name = routine_infos[i].name.data();
    e.rank = -1;
    e.dims[0] = -1;
    e.type = 0;
    e.func = routine_infos[i].func;
    e.doc = routine_infos[i].doc;
    e.source = Source::Routine;
    e.index = i;
    return e;
}

// Resolves one name to its entry. Unknown names are a build error.
constexpr Entry named_entry(std::string_view n) {
    if (int i = find_const(n); i >= 0) return const_entry(i);
    if (int i = find_member(n); i >= 0) return member_entry(i);
    if (int i = find_overlay(n); i >= 0) return overlay_entry(i);
    if (int i = find_routine(n); i >= 0) return routine_entry(i);
    throw "quorsys names an entry that the layout lacks";
}

constexpr int run_length(const Run& r) {
    if (r.last.empty()) {
        named_entry(r.first);
        return 1;
    }
    const int a = find_member(r.first), b = find_member(r.last);
    if (a < 0 || b < a || layout::members[a].block < 0 || layout::members[a].block != layout::members[b].block)
        throw "a run of quorsys must go from one member of a block to a later one";
    return b - a + 1;
}

constexpr int quorsys_length() {
    int n = 0;
    for (const Run& r : quorsys_runs) n += run_length(r);
    return n;
}

template <std::size_t N>
constexpr std::array<Entry, N + 1> build_quorsys() {
    std::array<Entry, N + 1> t{};
    std::size_t n = 0;
    for (const Run& r : quorsys_runs) {
        if (r.last.empty()) {
            t[n++] = named_entry(r.first);
        } else {
            for (int i = find_member(r.first), b = find_member(r.last); i <= b; ++i) t[n++] = member_entry(i);
        }
    }
    return t;  // t[N] stays the end marker
}

constexpr std::size_t kQuorsys = static_cast<std::size_t>(quorsys_length());
static_assert(kQuorsys == kQuorsysEntries, "quorsys has 768 entries");

constexpr auto quorsys_init = build_quorsys<kQuorsys>();

// Every constant, member, label array, module array and overlay of the layout
// stands in quorsys exactly once, and so does every routine of the services.
constexpr bool quorsys_complete() {
    for (std::size_t i = 0; i < layout::members.size(); ++i) {
        int seen = 0;
        for (std::size_t k = 0; k < kQuorsys; ++k)
            seen += quorsys_init[k].source == Source::Member && quorsys_init[k].index == static_cast<int>(i);
        if (seen != 1) return false;
    }
    for (std::size_t i = 0; i < layout::consts.size(); ++i) {
        int seen = 0;
        for (std::size_t k = 0; k < kQuorsys; ++k)
            seen += quorsys_init[k].source == Source::Const && quorsys_init[k].index == static_cast<int>(i);
        if (seen != 1) return false;
    }
    for (std::size_t b = 0; b < layout::blocks.size(); ++b) {
        int seen = 0;
        for (std::size_t k = 0; k < kQuorsys; ++k)
            seen += quorsys_init[k].source == Source::Overlay && quorsys_init[k].index == static_cast<int>(b);
        if (seen != (layout::blocks[b].overlay.empty() ? 0 : 1)) return false;
    }
    for (int r = 0; r < kQuorsysRoutines; ++r) {
        int seen = 0;
        for (std::size_t k = 0; k < kQuorsys; ++k)
            seen += quorsys_init[k].source == Source::Routine && quorsys_init[k].index == r;
        if (seen != 1) return false;
    }
    return true;
}
static_assert(quorsys_complete(), "every part of the layout stands in quorsys once");

constinit std::array<Entry, kQuorsys + 1> quorsys_table = quorsys_init;

// A block object: the block's named members in the order in which they stand in quorsys.
constexpr std::size_t block_member_count(BlockId b) {
    std::size_t n = 0;
    for (std::size_t k = 0; k < kQuorsys; ++k)
        n += quorsys_init[k].source == Source::Member &&
             layout::members[quorsys_init[k].index].block == static_cast<int>(b);
    return n;
}

template <BlockId B>
constexpr std::array<Entry, block_member_count(B) + 1> build_block() {
    std::array<Entry, block_member_count(B) + 1> t{};
    std::size_t n = 0;
    for (std::size_t k = 0; k < kQuorsys; ++k)
        if (quorsys_init[k].source == Source::Member &&
            layout::members[quorsys_init[k].index].block == static_cast<int>(B))
            t[n++] = quorsys_init[k];
    return t;
}

template <BlockId B>
constinit auto block_table = build_block<B>();

// quor_xml: the ten cell-reader routines.
constexpr std::array<Entry, kXmlRoutines + 1> build_quor_xml() {
    std::array<Entry, kXmlRoutines + 1> t{};
    for (int i = 0; i < kXmlRoutines; ++i) t[i] = routine_entry(kQuorsysRoutines + i);
    return t;
}
constinit auto quor_xml_table = build_quor_xml();

// xmlexcel: the cell reader's cursor.
constexpr Entry cursor_entry(const char* name, int index, int type, std::int64_t len) {
    Entry e{};
    e.name = name;
    e.type = type;
    e.rank = len > 0 ? 1 : 0;
    e.dims[0] = len > 0 ? len : -1;
    e.source = Source::Cursor;
    e.index = index;
    return e;
}
constinit std::array<Entry, 5> xmlexcel_table = {
    cursor_entry("curunit", 0, kTypeInt32, 0),
    cursor_entry("currow", 1, kTypeInt32, 0),
    cursor_entry("curcol", 2, kTypeInt32, 0),
    cursor_entry("curbuf", 3, kTypeBytes, static_cast<std::int64_t>(sizeof(XmlExcel::curbuf))),
    Entry{},
};

// The dimension constants' values, in read-only storage of the module.
constexpr auto const_values_init = [] {
    std::array<std::int32_t, layout::consts.size()> v{};
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = layout::consts[i].value;
    return v;
}();
alignas(16) const std::array<std::int32_t, layout::consts.size()> const_values = const_values_init;

// ---------------------------------------------------------------------------
// Binding: the init callback of each object fills the storage fields.

void* cursor_field(int index) {
    switch (index) {
        case 0: return &xmlexcel.curunit;
        case 1: return &xmlexcel.currow;
        case 2: return &xmlexcel.curcol;
        case 3: return xmlexcel.curbuf;
    }
    return nullptr;
}

void* storage_of(const Entry& e) {
    switch (e.source) {
        case Source::Const:
            return const_cast<std::int32_t*>(&const_values[static_cast<std::size_t>(e.index)]);
        case Source::Member: {
            const layout::MemberDesc& m = layout::members[static_cast<std::size_t>(e.index)];
            if (m.block < 0) return sys::module_storage(m.name);
            return static_cast<char*>(sys::block_storage(static_cast<BlockId>(m.block))) + m.offset;
        }
        case Source::Overlay: return sys::block_storage(static_cast<BlockId>(e.index));
        case Source::Routine: return bound_routine(e.index);
        case Source::Cursor: return cursor_field(e.index);
        case Source::End: break;
    }
    return nullptr;
}

bool bind(Entry* t) {
    for (; t->name; ++t) {
        t->data = storage_of(*t);
        if (!t->data) {
            PyErr_Format(PyExc_ImportError, "quor_fort: no storage for '%s'", t->name);
            return false;
        }
    }
    return true;
}

template <BlockId B>
bool init_block() {
    return bind(block_table<B>.data());
}

template <std::size_t... I>
constexpr std::array<Table, sizeof...(I)> block_tables(std::index_sequence<I...>) {
    return {Table{layout::block(block_object_order[I]).name.data(), block_table<block_object_order[I]>.data(),
                  &init_block<block_object_order[I]>}...};
}

const std::array<Table, kTableCount> all_tables = [] {
    std::array<Table, kTableCount> t{};
    t[0] = {"quor_xml", quor_xml_table.data(), [] { return bind(quor_xml_table.data()); }};
    t[1] = {"quorsys", quorsys_table.data(), [] { return bind(quorsys_table.data()); }};
    auto blocks = block_tables(std::make_index_sequence<std::size(block_object_order)>());
    for (std::size_t i = 0; i < blocks.size(); ++i) t[2 + i] = blocks[i];
    t[kTableCount - 1] = {"xmlexcel", xmlexcel_table.data(), [] { return bind(xmlexcel_table.data()); }};
    return t;
}();

static_assert(std::size(block_object_order) + 3 == kTableCount);

std::string extents_text(const Entry& e) {
    std::string s;
    if (e.rank <= 0) return s;
    s += '(';
    for (int k = 0; k < e.rank; ++k) {
        if (k) s += ',';
        s += std::to_string(e.dims[k]);
    }
    s += ')';
    return s;
}

}  // namespace

const Table* tables() { return all_tables.data(); }

PyObject* module_doc() {
    std::string d =
        "This module 'quor_fort' was generated from the layout of the system data blocks and the "
        "routines of the system services (version:1.22.4).\n"
        "Functions:\n"
        "Data blocks:\n";
    for (int t = 2; t < kTableCount; ++t) {
        d += "  /";
        d += all_tables[t].name;
        d += "/ ";
        for (const Entry* e = all_tables[t].entries; e->name; ++e) {
            if (e != all_tables[t].entries) d += ',';
            d += e->name;
            d += extents_text(*e);
        }
        d += '\n';
    }
    d += "Service objects:\n";
    for (int t : {1, 0}) {
        d += "  ";
        d += all_tables[t].name;
        d += " --- ";
        for (const Entry* e = all_tables[t].entries; e->name; ++e) {
            if (e != all_tables[t].entries) d += ',';
            d += e->name;
            if (e->rank == -1) d += "()";
        }
    }
    d += '.';
    return PyUnicode_FromStringAndSize(d.data(), static_cast<Py_ssize_t>(d.size()));
}

}  // namespace quor::py
