// The air report step: efficiency series, the air slots of the all-mode
// tables with the "check air" lines, the two air system blocks and the 2050
// report records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "system/blocks.h"
#include "transport/air/air_test_util.h"
#include "transport/common/freightvars.h"
#include "transport/common/passvars.h"
#include "transport/common/winputs.h"

namespace quor::trn::air {
namespace {

using namespace testing;

// Every cell of the two air system blocks, 2001..2050.
template <class F>
void each_block_cell(F f) {
    for (int y = 2001; y <= 2050; ++y) {
        for (int k = 1; k <= 13; ++k) {
            f(sys::airefficiencynew(k, y));
            f(sys::airefficiencystock(k, y));
        }
        for (int r = 1; r <= 16; ++r)
            for (auto* m : {&sys::airpassengerrevenuemilesdomestic, &sys::airpassengerrevenuemilesinternational,
                            &sys::airpassengerseatmilesdemanded, &sys::airfreightrevenuemiles, &sys::airqjftrcommercial})
                f((*m)(r, y));
    }
}

TEST(AirReport, AllModeTablesCheckAirAndSystemBlocks) {
    const std::string air = fresh_air(2000);
    for (int n : {11, 12}) {
        for (int r = 1; r <= 16; ++r)
            for (int d = 1; d <= 2; ++d) {
                rpmt(r, d, n) = 100.0f * d;
                ftm(r, n, d) = 10.0f * d;
                qjetr_di(r, d, 1, n) = 1.0f * d;
                qjetr_di(r, d, 2, n) = 0.25f * d;
            }
        qjetr_di(2, 1, 1, n) = 99999.0f - 2.0f;  // total exactly 99999: no line
        qjetr_di(3, 1, 1, n) = 99999.0f;          // slightly above: a line
        qjetr_di(4, 1, 1, n) = -5.0f;             // negative: no line here
        qjetr_di(6, 2, 1, n) = NAN;               // not a number: a line
        stkpa(9, n, 1) = 1.0f;
        stkpa(9, n, 3) = 2.0f;
        smdemd(5, n) = 2500.0f;
        qjetr_nus(5, n) = 42.0f;
        asmpg_new_typ(2, n) = 61.0f;
        asmpgt(2, n) = 55.0f;
    }
    passcons(1, 2000, 7, 5) = 9.0f;  // another fuel of the air slot is cleared
    // The air years before 2001 write nothing into the system blocks, whose
    // years start in 2001 (an air year 2000 would land in other cells of them).
    each_block_cell([](float& v) { v = 7.0f; });
    tareport();
    int changed = 0;
    each_block_cell([&changed](float& v) { changed += v != 7.0f; });
    EXPECT_EQ(changed, 0);
    EXPECT_FLOAT_EQ(pmode_tonmiles(1, 2000, 5), 300.0f);
    EXPECT_FLOAT_EQ(fmode_tonmiles(1, 2000, 7), 30.0f);
    EXPECT_FLOAT_EQ(passcons(1, 2000, 3, 5), 3.0f);
    EXPECT_FLOAT_EQ(passcons(1, 2000, 11, 5), 3.0f);
    EXPECT_FLOAT_EQ(passcons(1, 2000, 7, 5), 0.0f);
    EXPECT_FLOAT_EQ(freightcons(1, 2000, 3, 7), 0.75f);
    EXPECT_FLOAT_EQ(traireffn(2, 11), 61.0f);
    EXPECT_FLOAT_EQ(traireffs(4, 11), 55.0f);
    auto lines = air_lines(air);
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0], "         265");
    EXPECT_EQ(lines[16].substr(0, 47), " check air           3          11   100001.000");
    EXPECT_NE(lines[16].find(" 3.00000000"), std::string::npos);  // active passenger aircraft of URA
    EXPECT_EQ(lines[17].substr(0, 51), " check air           6          11              NaN");

    set_year(2001);
    tareport();
    EXPECT_FLOAT_EQ(sys::airefficiencynew(2, 2001), 61.0f);
    EXPECT_FLOAT_EQ(sys::airefficiencystock(4, 2001), 55.0f);
    EXPECT_FLOAT_EQ(sys::airpassengerrevenuemilesdomestic(5, 2001), 0.1f);
    EXPECT_FLOAT_EQ(sys::airpassengerrevenuemilesinternational(5, 2001), 0.2f);
    EXPECT_FLOAT_EQ(sys::airpassengerseatmilesdemanded(5, 2001), 2.5f);
    EXPECT_FLOAT_EQ(sys::airfreightrevenuemiles(5, 2001), 0.03f);
    EXPECT_FLOAT_EQ(sys::airqjftrcommercial(5, 2001), 42.0f);
    EXPECT_FLOAT_EQ(sys::airpassengerseatmilesdemanded(5, 2002), 7.0f);  // only the year of the call
    lines = air_lines(air);
    EXPECT_EQ(lines[lines.size() - 2].substr(0, 47), " check air           3          12   100001.000");
}

// A population in every region and year: the 2050 records divide by it, and
// a report value that is not a number stops the run.
void populated() {
    for (int r = 1; r <= 16; ++r)
        for (int i = 1; i <= 61; ++i) wld_pop(r, i) = 1.0f;
}

TEST(AirReport, EnergyCheckLinesIn2050) {
    const std::string air = fresh_air(2050);
    populated();
    norm_unit.close();
    norm_unit.open(scratch_path("norm", ".csv"), TextUnit::Mode::Default);
    // Region r, year index i (2010..2050): r + (i - 21) / 4.
    for (int r = 1; r <= 16; ++r)
        for (int i = 20; i <= 61; ++i) qjetr_nus(r, i) = static_cast<float>(r) + 0.25f * static_cast<float>(i - 21);
    tareport();
    norm_unit.close();
    const auto lines = air_lines(air);
    ASSERT_GE(lines.size(), 33u);
    EXPECT_EQ(lines[15], "         325");
    EXPECT_EQ(lines[16], " Energy check");
    // The region code, then 41 list fields of 17 characters (a blank and 16).
    const std::string& can = lines[18];
    ASSERT_EQ(can.size(), 4u + 41u * 17u);
    EXPECT_EQ(can.substr(0, 4), " CAN");
    EXPECT_EQ(can.substr(4, 17), "   2.00000000    ");            // 2010
    EXPECT_EQ(can.substr(4 + 17, 17), "   2.25000000    ");       // 2011
    EXPECT_EQ(can.substr(4 + 40 * 17, 17), "   12.0000000    ");  // 2050
    EXPECT_EQ(lines[32].substr(0, 21), " CSA   16.0000000    ");
}

TEST(AirReport, RecordsOf2050InTheirFormats) {
    const std::string air = fresh_air(2050);
    populated();
    const std::string norm = scratch_path("norm", ".csv");
    norm_unit.close();
    norm_unit.open(norm, TextUnit::Mode::Default);
    scenvar.wscen = "ref";
    scenvar.dcode = "d1";
    for (int r = 1; r <= 16; ++r) assign_text(sys::rlaba(r), r == 10 ? "CHI" : "USA");
    rpmt(10, 1, 21) = 1234.5678f;
    load_factor(10, 21, 2) = 0.8126f;
    pct_belly_pload(2, 61, 1) = 0.25f;
    for (int t = 1; t <= 3; ++t) scrapped_total(1, t, 2, 40) = 1.5f * t;
    converted(1, 1, 1, 40) = 1.0f;
    converted(1, 3, 2, 40) = 4.0f;
    stkctot(1, 2, 40) = 2.0f;
    stkptot(1, 3, 40) = 5.0f;
    wld_gdp(1, 40) = 100.0f;
    wld_pop(1, 40) = 8.0f;
    ftm_alignhist(1, 2) = -3.0f;
    air_records();
    norm_unit.flush();
    std::vector<std::string> rec;
    std::ifstream f(norm);
    for (std::string l; std::getline(f, l);) rec.push_back(l);
    norm_unit.close();
    ASSERT_EQ(air_series_count(), 134);
    ASSERT_EQ(rec.size(), 134u * 16u * 41u);
    auto at = [&](int r, int y, int row) { return rec[((r - 1) * 41 + (y - 2010)) * 134 + (row - 1)]; };
    EXPECT_EQ(at(1, 2010, 1), "ref,d1,Air - RPM Dom Total (millions),   1,USA,2010,       0.000");
    EXPECT_EQ(at(10, 2010, 1), "ref,d1,Air - RPM Dom Total (millions),  10,CHI,2010,    1234.568");
    EXPECT_EQ(at(10, 2010, 8), "ref,d1,Air - Load Factor Int,  10,CHI,2010,   0.813");
    EXPECT_EQ(at(7, 2050, 24), "ref,d1,Air - Belly freight shr of payload Dom WB,   7,USA,2050,   0.250");
    EXPECT_EQ(at(1, 2029, 6), "ref,d1,Air - FTM Hist Align Int (millions),   1,USA,2029,      -3.000");
    EXPECT_EQ(at(1, 2029, 72), "ref,d1,Air - Scrapped aircraft Freighter Total,   1,USA,2029,       9.000");
    EXPECT_EQ(at(1, 2029, 89), "ref,d1,Air - Freighter conversion - active NB,   1,USA,2029,       0.000");
    EXPECT_EQ(at(1, 2029, 94), "ref,d1,Air - Freighter conversion - parked RJ,   1,USA,2029,       0.000");
    EXPECT_EQ(at(1, 2029, 95), "ref,d1,Air - Freighter conversion - Total,   1,USA,2029,       5.000");
    EXPECT_EQ(at(1, 2029, 112), "ref,d1,Air - Aircraft Stock - Total,   1,USA,2029,       7.000");
    EXPECT_EQ(at(1, 2029, 131), "ref,d1,gdp per capita,   1,USA,2029,      12.500");
    EXPECT_EQ(at(16, 2050, 134), "ref,d1,Air - Average age passenger aircraft - RJ,  16,USA,2050,       0.000");
    int f83 = 0;
    for (int row = 1; row <= 134; ++row) f83 += at(1, 2010, row).size() - at(1, 2010, row).rfind(',') - 1 == 8;
    EXPECT_EQ(f83, 14);

    // Only the air year 2050 writes records.
    set_year(2049);
    norm_unit.open(norm + "2", TextUnit::Mode::Default);
    air_records();
    norm_unit.close();
    std::ifstream g(norm + "2");
    std::string any;
    EXPECT_FALSE(std::getline(g, any));
}

// Every record whose title names an aircraft type (NB, WB, RJ) and a market
// (Dom, Int) shows the cell of that type and market: each table holds
// 100 x its number + 10 x type + market in region 1 and 2029.
TEST(AirReport, EachRecordOfATypeAndMarketShowsItsOwnCell) {
    fresh_air(2050);
    populated();
    const std::string norm = scratch_path("norm", ".csv");
    norm_unit.close();
    norm_unit.open(norm, TextUnit::Mode::Default);
    quor::trn::testing::set_region_labels();
    const int n = 40;
    for (int t = 1; t <= 3; ++t)
        for (int d = 1; d <= 2; ++d) {
            const float c = static_cast<float>(10 * t + d);
            rpm(1, d, t, n) = 100.0f + c;
            belly_rpm_eq(1, t, d, n) = 200.0f + c;
            pct_belly_pload(t, n, d) = 300.0f + c;
            pct_belly_frt(t, n, d) = 400.0f + c;
            passac_rpm_dmd(1, t, d, n) = 500.0f + c;
            shr_rpm(1, n, t, d) = 600.0f + c;
            cargoac_ftm_dmd(1, t, d, n) = 700.0f + c;
            asm_(1, d, t, n) = 800.0f + c;
            asmpg_avg_age(1, t, d, n) = 900.0f + c;
            rpmpg(1, t, d, n) = 1000.0f + c;
            gptm(1, n, t, d) = 1100.0f + c;
        }
    air_records();
    norm_unit.flush();
    std::vector<std::string> rec;
    std::ifstream f(norm);
    for (std::string l; std::getline(f, l);) rec.push_back(l);
    norm_unit.close();
    ASSERT_EQ(rec.size(), 134u * 16u * 41u);
    int rows = 0;
    for (int row = 0; row < 134; ++row) {
        const std::string& l = rec[(2029 - 2010) * 134 + row];
        const std::size_t from = l.find(',', l.find(',') + 1) + 1;  // after the scenario and date code
        const std::string title = l.substr(from, l.find(',', from) - from);
        int t = 0, d = 0;
        for (int k = 1; k <= 3; ++k)
            if (title.find(std::string(" ") + (k == 1 ? "NB" : k == 2 ? "WB" : "RJ")) != std::string::npos) t = k;
        if (title.find(" Dom ") != std::string::npos) d = 1;
        if (title.find(" Int ") != std::string::npos) d = 2;
        if (t == 0 || d == 0) continue;
        ++rows;
        const int v = static_cast<int>(std::lround(std::stod(l.substr(l.rfind(',') + 1))));
        EXPECT_EQ(v % 100, 10 * t + d) << l;
    }
    EXPECT_EQ(rows, 66);
}

// A value of the 2050 records that is not a number or infinite is named by
// series, region and year, and the run stops with 103 before any record.
TEST(AirReport, RecordsThatAreNotNumbersOrInfiniteStopBeforeAnyIsWritten) {
    using quor::trn::testing::inf_v;
    using quor::trn::testing::nan_v;
    fresh_air(2050);
    populated();
    const std::string norm = scratch_path("norm", ".csv");
    norm_unit.close();
    norm_unit.open(norm, TextUnit::Mode::Default);
    quor::trn::testing::set_region_labels();
    stkctot(8, 3, 53) = inf_v;             // RUS freighters RJ 2042: three rows
    rpmt(3, 2, 21) = nan_v;                // MXC international 2010: one row
    pct_belly_frt(2, 61, 2) = -inf_v;      // a table without region: every region in 2050
    ftm_alignhist(5, 1) = nan_v;           // a value without year: every year of JPN
    const auto stop = quor::trn::testing::run_to_stop(air_records);
    norm_unit.flush();
    EXPECT_EQ(stop.code, 103);
    std::vector<std::string> want;
    want.push_back(" Air - RPM Int Total (millions) is NaN in MXC in    2010 .");
    for (int y = 2010; y <= 2050; ++y)
        want.push_back(" Air - FTM Hist Align Dom (millions) is NaN in JPN in    " + std::to_string(y) + " .");
    want.push_back(" Air - Freighter Stock - RJ is infinity in RUS in    2042 .");
    want.push_back(" Air - Freighter Stock - Total is infinity in RUS in    2042 .");
    want.push_back(" Air - Aircraft Stock - Total is infinity in RUS in    2042 .");
    std::vector<std::string> got, belly;
    std::istringstream in(stop.console);
    for (std::string l; std::getline(in, l);)
        (l.find("shr of all freight Int WB") != std::string::npos ? belly : got).push_back(l);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), " Run has ended due to NaN, negative, or infinity transportation consumption values.");
    got.pop_back();
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    ASSERT_EQ(belly.size(), 16u);
    EXPECT_EQ(belly[0], " Air - Belly freight shr of all freight Int WB is infinity in USA in    2050 .");
    EXPECT_EQ(belly[15], " Air - Belly freight shr of all freight Int WB is infinity in CSA in    2050 .");
    std::ifstream f(norm);
    std::string any;
    EXPECT_FALSE(std::getline(f, any)) << any;
    norm_unit.close();
}

}  // namespace
}  // namespace quor::trn::air
