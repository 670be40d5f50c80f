// The write-back into the four system blocks on the report fixture: which
// elements it writes, for which years, and with what.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "system/blocks.h"
#include "system/layout.h"
#include "transport/report/report_internal.h"
#include "transport/report/report_test_util.h"

namespace quor::trn {
namespace {

using namespace testing;
using ReportWriteBack = ReportCase;
using layout::BlockId;

constexpr float sentinel = -4321.5f;  // no value the write-back can compute from the fixture
// The order matters: written[k] is compared against the set listed[k] below.
constexpr BlockId written[4] = {BlockId::fconblk, BlockId::trmodeconblk, BlockId::trtechblk, BlockId::trmileconblk};

float* floats(BlockId b) { return static_cast<float*>(sys::block_storage(b)); }
std::size_t nfloats(BlockId b) { return layout::block(b).storage_bytes() / sizeof(float); }

// The float index, within its block, of member(r, y) or member(r, y, k).
std::size_t element(std::string_view member, int r, int y, int k = 0) {
    // Members are laid out with the first index running fastest. If regions start at 1 with extent
    // 16 and years at 1990, (2, 2010) gives 1 + 16 x 20 = 321. Bounds are not checked, so callers
    // pass indices within the member's dimensions.
    const layout::MemberDesc& m = layout::member(member);
    std::size_t i = static_cast<std::size_t>(r - m.dims[0].lo) +
                    static_cast<std::size_t>(m.dims[0].extent()) * static_cast<std::size_t>(y - m.dims[1].lo);
    if (m.rank == 3)
        i += static_cast<std::size_t>(m.dims[0].extent()) * static_cast<std::size_t>(m.dims[1].extent()) *
             static_cast<std::size_t>(k - m.dims[2].lo);
    return m.offset / sizeof(float) + i;
}

// Compares the four blocks bit by bit before and after a totals and write-back run and requires
// the changed elements to be exactly the listed ones, so both a missing and a stray write fail.
// Then it spot-checks values for one year.
TEST_F(ReportWriteBack, ExactlyTheListedElementsOfTheModelYearsChange) {
    const int lmyr = 2040;
    clear_report(lmyr);
    // Filled after clear_report and before the fixture, so that whatever the fixture sets in these
    // blocks survives.
    for (BlockId b : written) std::fill_n(floats(b), nfloats(b), sentinel);  // what the restart file held
    report_fixture();
    std::vector<std::vector<float>> before;
    // Taken before report_totals, so a stray write by that step shows up as well.
    for (BlockId b : written) before.emplace_back(floats(b), floats(b) + nfloats(b));
    {
        Console con;
        // Must come before the write-back, which copies the trnqtya values this step computes.
        ASSERT_EQ(report_totals(), 0);
    }
    report_writeback();

    // The elements written: every region, the years 2010 to the last model year.
    std::set<std::size_t> listed[4];
    for (int r = 1; r <= 16; ++r) {
        for (int y = 2010; y <= lmyr; ++y) {
            for (const char* m : {"qmgtr", "qdstr", "qrstr", "qlgtr", "qjftr", "qsptr", "qoptr", "qngtr", "qcltr",
                                  "qeltr", "qettr", "qobtr", "qhytr"})
                listed[0].insert(element(m, r, y));
            for (const char* m : {"qmgtr_mode", "qdstr_mode", "qjftr_mode", "qrstr_mode", "qlgtr_mode", "qcltr_mode",
                                  "qeltr_mode", "qngtr_mode", "qrntr_mode", "qhytr_mode"})
                for (int mode = 1; mode <= 11; ++mode) listed[1].insert(element(m, r, y, mode));
            // Modes 12 and 13 are each written for a single fuel; the other fuels must keep their
            // old contents there.
            listed[1].insert(element("qngtr_mode", r, y, 12));
            listed[1].insert(element("qjftr_mode", r, y, 13));
            for (const char* m : {"ldvquantitynew", "ldvquantitystock", "ldvmpgnew", "ldvmpgstock", "ldvvmt"})
                for (int t = 1; t <= 8; ++t) listed[2].insert(element(m, r, y, t));
            for (int mode = 1; mode <= 13; ++mode) listed[3].insert(element("trmile_mode", r, y, mode));
        }
    }
    // A set drops duplicates, so this size also proves that element() gives each listed member,
    // region and year its own index: 13 x 16 x 31 = 6448.
    EXPECT_EQ(listed[0].size(), 13u * 16u * 31u);
    EXPECT_EQ(listed[1].size(), (10u * 11u + 2u) * 16u * 31u);
    for (int k = 0; k < 4; ++k) {
        const float* now = floats(written[k]);
        int wrong = 0;
        for (std::size_t i = 0; i < before[k].size() && wrong < 5; ++i) {
            // A bitwise comparison tells -0 from 0 and treats an unchanged NaN as equal. A write
            // of the value already there would go unseen, hence the sentinel fill.
            const bool changed = std::memcmp(&now[i], &before[k][i], sizeof(float)) != 0;
            if (changed != (listed[k].count(i) == 1)) {
                ++wrong;
                ADD_FAILURE() << layout::block(written[k]).name << " element " << i
                              << (changed ? " was written although no rule lists it" : " was not written");
            }
        }
    }

    // The values of region R (Q for the residual fuel without a split).
    EXPECT_EQ(sys::qmgtr(R, Y), 17156.0f);
    // The mode values below follow 1000m + 10f for passenger mode m and fuel f, and 100m + f for
    // freight. Summed over passenger modes 1 to 5 and freight modes 1 to 6 that is 17100 + 56f, so
    // fuel 2 gives 17212.
    EXPECT_EQ(sys::qdstr(R, Y), 17212.0f);
    EXPECT_EQ(sys::qrstr(R, Y), 10827.5f);  // 17324 x 0.625
    // The remaining shares of 17324 are 0.25 here and 0.125 for qoptr.
    EXPECT_EQ(sys::qsptr(R, Y), 4331.0f);
    EXPECT_EQ(sys::qoptr(R, Y), 2165.5f);
    EXPECT_EQ(sys::qlgtr(R, Y), 17380.0f);
    // Fuel 3 sums to 17100 + 56 x 3 = 17268, and air freight adds 7.5.
    EXPECT_EQ(sys::qjftr(R, Y), 17275.5f);    // with air freight
    EXPECT_EQ(sys::qngtr(R, Y), 17560.25f);   // pipeline gas 12.25 added
    EXPECT_EQ(sys::qcltr(R, Y), 17436.0f);
    EXPECT_EQ(sys::qeltr(R, Y), 17492.0f);
    EXPECT_EQ(sys::qettr(R, Y), 0.0f);
    EXPECT_EQ(sys::qobtr(R, Y), 17604.0f);
    EXPECT_EQ(sys::qhytr(R, Y), 17660.0f);
    EXPECT_EQ(sys::qrstr(Q, Y), 16.0f);
    EXPECT_EQ(sys::qsptr(Q, Y), 0.0f);
    EXPECT_EQ(sys::qmgtr_mode(R, Y, 1), 1010.0f);
    EXPECT_EQ(sys::qrntr_mode(R, Y, 2), 2090.0f);
    EXPECT_EQ(sys::qngtr_mode(R, Y, 3), 3080.0f);  // transport gas only
    EXPECT_EQ(sys::qjftr_mode(R, Y, 5), 5030.0f);
    EXPECT_EQ(sys::qdstr_mode(R, Y, 6), 102.0f);   // freight mode 1
    EXPECT_EQ(sys::qhytr_mode(R, Y, 9), 410.0f);   // freight mode 4
    EXPECT_EQ(sys::qrstr_mode(R, Y, 11), 604.0f);  // not split
    EXPECT_EQ(sys::qngtr_mode(R, Y, 12), 12.25f);
    EXPECT_EQ(sys::qjftr_mode(R, Y, 13), 7.5f);
    EXPECT_EQ(sys::ldvquantitynew(R, Y, 8), 1.0f);
    EXPECT_EQ(sys::ldvquantitystock(R, Y, 6), 12.0f);
    EXPECT_EQ(sys::ldvmpgnew(R, Y, 3), 26.0f);
    EXPECT_EQ(sys::ldvmpgstock(R, Y, 4), 14.0f);
    EXPECT_FLOAT_EQ(sys::ldvvmt(R, Y, 7), 14.0f * 9700.0f / 1000.0f);  // billions of vehicle-miles
    const float km_per_mile = 1.609344f;
    EXPECT_FLOAT_EQ(sys::trmile_mode(R, Y, 1), 4750.0f * 1.5f / km_per_mile);
    EXPECT_FLOAT_EQ(sys::trmile_mode(R, Y, 2), 300.0f * 1.25f / km_per_mile);
    EXPECT_FLOAT_EQ(sys::trmile_mode(R, Y, 3), 1200.0f / km_per_mile);
    EXPECT_FLOAT_EQ(sys::trmile_mode(R, Y, 4), 250.0f / km_per_mile);
    EXPECT_EQ(sys::trmile_mode(R, Y, 5), 750.0f);
    // Index m - 6 covers modes 6 to 12; the closing zero is mode 12, which the write-back sets to
    // 0.
    const float freight[7] = {100.0f, 200.0f, 600.0f, 350.0f, 45.0f, 2310.0f, 0.0f};
    for (int m = 6; m <= 12; ++m) EXPECT_EQ(sys::trmile_mode(R, Y, m), freight[m - 6]) << m;
    EXPECT_EQ(sys::trmile_mode(R, Y, 13), 2.5f);  // air-freight ton-miles in billions
}

}  // namespace
}  // namespace quor::trn
