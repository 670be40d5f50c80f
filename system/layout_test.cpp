// The layout is a file format: offsets here are computed by hand from the
// block descriptions, not taken from the layout table.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "system/blocks.h"
#include "system/layout.h"

using namespace quor;
using namespace quor::sys;

namespace {

// Casting to char pointers makes the difference count bytes, whatever the element type. Both
// pointers must lie in the same block, or the subtraction is undefined.
std::ptrdiff_t byte_off(const void* p, const void* base) {
    return static_cast<const char*>(p) - static_cast<const char*>(base);
}

// One hand-computed expectation: the address of an element, the first byte of its block, and the
// distance between them in bytes. The text only labels a failure.
struct OffsetCase {
    const char* what;
    const void* element;
    const void* block;
    std::ptrdiff_t expect;
};

}  // namespace

// Storage and overlay are checked separately because storage is the larger of overlay and member
// bytes. In hmsablk the members decide (323136 over 189312), while rlabablk has no overlay and so
// reports 0.
TEST(Layout, BlockSizes) {
    struct {
        layout::BlockId id;
        std::size_t storage, overlay;
    } cases[] = {
        {layout::BlockId::intgblk, 2000, 2000},        {layout::BlockId::fconblk, 316800, 316800},
        {layout::BlockId::hconblk, 323136, 323136},    {layout::BlockId::fprcblk, 179200, 179200},
        {layout::BlockId::hprcblk, 182784, 182784},    {layout::BlockId::bprcblk, 179200, 179200},
        {layout::BlockId::xcnvblk, 64, 64},            {layout::BlockId::fmsablk, 321600, 320000},
        {layout::BlockId::fmsbblk, 20000, 20000},      {layout::BlockId::fmacblk, 1280000, 1280000},
        {layout::BlockId::hmacblk, 1305600, 1305600},  {layout::BlockId::hmsablk, 323136, 189312},
        {layout::BlockId::trintlmarcrudeblk, 25200, 25200}, {layout::BlockId::trintlmarcoalblk, 12800, 12800},
        {layout::BlockId::trmodeconblk, 624000, 624000}, {layout::BlockId::trmileconblk, 41600, 41600},
        {layout::BlockId::trtechblk, 208000, 208000},  {layout::BlockId::trairtechblk, 5200, 5200},
        {layout::BlockId::trairregionblk, 16000, 16000}, {layout::BlockId::rlabablk, 51, 0},
    };
    for (const auto& c : cases) {
        const auto& b = layout::block(c.id);
        EXPECT_EQ(b.storage_bytes(), c.storage) << b.name;
        EXPECT_EQ(b.overlay_bytes, c.overlay) << b.name;
    }
    // The checks above read descriptors only; these two measure the real arrays, in the two blocks
    // listed whose members outgrow the overlay.
    EXPECT_EQ(sizeof(fmsablk), 321600u);
    EXPECT_EQ(sizeof(hmsablk), 323136u);
}

// Offsets follow column-major order, first index fastest, with each index counted from its lower
// bound. For qmgtr(3,2010) that is 38 slices of 800 floats, plus 2 for the region, plus 16 * 9 for
// the years since 2001: 30546 floats, or 122184 bytes. Elements with the last indices, such as
// qfraq(16,2050), also check the extents.
TEST(Layout, MemberOffsets) {
    const OffsetCase cases[] = {
        // fconblk: member k (1-based) starts at (k-1) * 16 * 50 * 4.
        {"qdsrs(1,2001)", &qdsrs(1, 2001), fconblk, 0},
        {"qmgtr(3,2010)", &qmgtr(3, 2010), fconblk, 4 * (38 * 800 + 2 + 16 * 9)},
        {"qfraq(16,2050)", &qfraq(16, 2050), fconblk, 316800 - 4},
        // hconblk: slices of 16 * 51.
        {"qhmgtr(1,1980)", &qhmgtr(1, 1980), hconblk, 4 * 38 * 816},
        {"qhjftr(5,2030)", &qhjftr(5, 2030), hconblk, 4 * (42 * 816 + 4 + 16 * 50)},
        // fmacblk: gdp_ppp, gdp_mer, pop, macgo_ppp (39 slices), macgdpd ...
        {"pop(2,2001)", &pop(2, 2001), fmacblk, 4 * (2 * 800 + 1)},
        {"macgo_ppp(1,2001,39)", &macgo_ppp(1, 2001, 39), fmacblk, 4 * (3 * 800 + 38 * 800)},
        {"macgdpd(1,2001)", &macgdpd(1, 2001), fmacblk, 4 * 42 * 800},
        {"inventory_mer_n(16,2050)", &inventory_mer_n(16, 2050), fmacblk, 4 * 384 * 800 - 4},
        // hmacblk: 78 members fill slices 1 to 382.
        {"hinventory_mer_n(16,2030)", &hinventory_mer_n(16, 2030), hmacblk, 4 * 382 * 816 - 4},
        // fmsablk: 58 regional series, then five (5,16,1980:2030) arrays, then qadummy.
        {"totliqkbpd(1,2001)", &totliqkbpd(1, 2001), fmsablk, 4 * 42 * 800},
        {"equad(1,1,1980)", &equad(1, 1, 1980), fmsablk, 4 * 58 * 800},
        {"cnvfacee(5,16,2030)", &cnvfacee(5, 16, 2030), fmsablk, 4 * (58 * 800 + 5 * 4080) - 4},
        {"qadummy(1,2001,1)", &qadummy(1, 2001, 1), fmsablk, 4 * (58 * 800 + 5 * 4080)},
        // fmsbblk: 24 yearly series then qbdummy.
        {"wtipprc(2050)", &wtipprc(2050), fmsbblk, 4 * (19 * 50 + 49)},
        {"qbdummy(2001,1)", &qbdummy(2001, 1), fmsbblk, 4 * 24 * 50},
        // hmsablk: 41 series then qhadummy.
        {"qhadummy(1,1980,1)", &qhadummy(1, 1980, 1), hmsablk, 4 * 41 * 816},
        {"svregionalproduction(6,21,2050)", &svregionalproduction(6, 21, 2050), trintlmarcrudeblk, 25200 - 4},
        {"coal_imports_subtype(1,1,2001)", &coal_imports_subtype(1, 1, 2001), trintlmarcoalblk, 6400},
        {"tr_efficiency_stock(1,2001,1)", &tr_efficiency_stock(1, 2001, 1), trmodeconblk, 4 * 14 * 10400},
        {"ldvvmt(16,2050,13)", &ldvvmt(16, 2050, 13), trtechblk, 208000 - 4},
        {"airefficiencystock(1,2001)", &airefficiencystock(1, 2001), trairtechblk, 2600},
        {"airqjftrcommercial(1,2001)", &airqjftrcommercial(1, 2001), trairregionblk, 4 * 4 * 800},
        {"cfpca", &cfpca, xcnvblk, 60},
        {"dummyint(1)", &dummyint(1), intgblk, 4},
        {"rlaba(2)", rlaba(2).data(), rlabablk, 3},
    };
    // A mismatch does not end the loop, so one run reports each wrong offset by its label.
    for (const auto& c : cases) EXPECT_EQ(byte_off(c.element, c.block), c.expect) << c.what;
}

// Writes through one view and reads through the other, in both directions, to show that member and
// overlay name the same floats. The values are exact in binary, so plain equality is enough.
TEST(Layout, MembersAndOverlaysShareStorage) {
    qmgtr(3, 2010) = 7.5f;
    EXPECT_EQ(fconequ(3, 2010, 39), 7.5f);
    fconequ(16, 2050, 99) = 3.25f;
    EXPECT_EQ(qfraq(16, 2050), 3.25f);
    macgdpd(4, 2020) = 1.5f;
    EXPECT_EQ(fmacequ(4, 2020, 43), 1.5f);
    // Reserve slices of the price overlays have no member but are storage.
    hprcequ(1, 1980, 56) = 9.0f;
    // The index counts floats, not bytes: 16 * 51 * 55 = 44880 is the first element of slice 56,
    // beyond the 48 members.
    EXPECT_EQ(hprcblk[16 * 51 * 56 - 16 * 51], 9.0f);
    // The blocks are global and outlive this test, so the touched elements go back to zero. The
    // checks above do not abort on failure, so this still runs then. The fconequ line clears
    // qfraq(16,2050) too, as both are one element.
    qmgtr(3, 2010) = 0.0f;
    fconequ(16, 2050, 99) = 0.0f;
    macgdpd(4, 2020) = 0.0f;
    hprcequ(1, 1980, 56) = 0.0f;
}

// The year bounds give the slice sizes used by hand above: 2001 to 2050 is 50 years and 1980 to
// 2030 is 51, so with 16 regions a slice holds 800 or 816 floats.
TEST(Layout, ConstantsAndCounts) {
    EXPECT_EQ(pffyr, 2001);
    EXPECT_EQ(plfyr, 2050);
    EXPECT_EQ(pfhyr, 1980);
    EXPECT_EQ(plhyr, 2030);
    EXPECT_EQ(preg, 16);
    EXPECT_EQ(ptranmode, 13);
    EXPECT_EQ(layout::consts.size(), 42u);
    int named = 0;
    // Label and module arrays sit in the same table with negative block numbers and are not
    // counted.
    for (const auto& m : layout::members)
        if (m.block >= 0) ++named;
    // Adding or removing a block member changes this total, but moving one to another block does
    // not; the counts per block catch that.
    EXPECT_EQ(named, 689);
}
