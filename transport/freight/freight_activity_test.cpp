#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "transport/freight/freight_test_util.h"

namespace quor::trn {
namespace {

using namespace freight;
using namespace testing;

void run_groups(int r) {
    for (int cm = 1; cm <= 9; ++cm) {
        history_split(r, cm);
        gross_output(r, cm);
        project_group(r, cm);
    }
}

TEST(FreightHistory, GroupSplitModeTotalsAndSizeClasses) {
    testing::reset_freight();
    testing::plain_region(3);
    // Rail shares adding up to 0.95, truck shares to 0.9: rail counts only its part,
    // trucks count in full.
    for (int cm = 1; cm <= 9; ++cm) {
        mshare_r(cm, 3) = cm == 9 ? 0.15f : 0.1f;
        mshare_t(cm, 3) = 0.1f;
    }
    mshare_dm(4, 3) = 0.0f;
    run_groups(3);
    float rail_sum = 0.0f;
    for (int cm = 1; cm <= 9; ++cm) rail_sum += 50.0f * mshare_r(cm, 3);
    for (int y : {1995, 2010, 2021}) {
        EXPECT_FLOAT_EQ(fmode_tonmiles(3, y, 4), rail_sum) << y;
        EXPECT_NEAR(fmode_tonmiles(3, y, 4), 0.95f * 50.0f, 1e-4f) << y;
        EXPECT_EQ(tonmiles_dm_cm(4, 3, y), 0.0f) << y;
        EXPECT_EQ(ftot_tonmiles(3, y), truck_tonmiles(3, y) + fmode_tonmiles(3, y, 4) + fmode_tonmiles(3, y, 5));
        EXPECT_EQ(truck_tonmiles(3, y), 100.0f) << "history keeps the input, not the group sum";
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(fmode_tonmiles(3, y, k), 100.0f * fr_tonmishr(3, y, k)) << y << " " << k;
    }
    // A zero share stays zero in the projection too.
    EXPECT_EQ(tonmiles_dm_cm(4, 3, 2040), 0.0f);
    EXPECT_EQ(fmode_tonmiles(3, 1994, 4), 0.0f);
}

TEST(FreightProjection, GrowsWithGrossOutputAndSumsTheGroups) {
    testing::reset_freight();
    testing::plain_region(2);
    testing::set_gross_output(2, 10.0f, 1.0f);  // constant: ton-miles stay flat
    testing::plain_region(4);                   // 3% a year
    // Region 4: group 3 (macro industry 1) doubles in 2030.
    for (int y = 2030; y <= 2050; ++y) sys::macgo_ppp(4, y, 1) *= 2.0f;
    run_groups(2);
    run_groups(4);
    size_class_shares(2);
    size_class_shares(4);
    for (int y = 2022; y <= 2050; ++y) {
        EXPECT_NEAR(truck_tonmiles(2, y), 100.0f, 1e-3f) << y;
        EXPECT_NEAR(fmode_tonmiles(2, y, 4), 50.0f, 1e-3f) << y;
        EXPECT_NEAR(fmode_tonmiles(2, y, 5), 20.0f, 1e-3f) << y;
        for (int r : {2, 4}) {
            float t = 0.0f, rl = 0.0f, dm = 0.0f;
            for (int cm = 1; cm <= 9; ++cm) {
                t += tonmiles_t_cm(cm, r, y);
                rl += tonmiles_r_cm(cm, r, y);
                dm += tonmiles_dm_cm(cm, r, y);
            }
            EXPECT_EQ(truck_tonmiles(r, y), t) << r << " " << y;
            EXPECT_EQ(fmode_tonmiles(r, y, 4), rl);
            EXPECT_EQ(fmode_tonmiles(r, y, 5), dm);
            EXPECT_EQ(ftot_tonmiles(r, y), t + rl + dm);
            // Truck ton-miles are the sum of the size classes.
            EXPECT_NEAR(fmode_tonmiles(r, y, 1) + fmode_tonmiles(r, y, 2) + fmode_tonmiles(r, y, 3), t, 1e-4f * t);
        }
    }
    // Each group's output from its own macro industries, each of a value of its own.
    testing::plain_region(9);
    for (int y = 2001; y <= 2050; ++y)
        for (int s = 1; s <= 39; ++s) sys::macgo_ppp(9, y, s) = 100.0f * static_cast<float>(s) + static_cast<float>(y - 2001);
    run_groups(9);
    auto go = [](int s) { return sys::macgo_ppp(9, 2030, s); };
    const float group[10] = {0, go(9) + go(3), go(5), go(1), go(2), go(4), go(7), go(20) + go(8) + go(21), go(10), go(11)};
    for (int cm = 1; cm <= 9; ++cm) EXPECT_EQ(tmpmacgo_ppp(cm, 9, 2030), group[cm]) << cm;

    const float g = tmpmacgo_ppp(3, 4, 2030) / tmpmacgo_ppp(3, 4, 2029);
    EXPECT_NEAR(g, 2.0f * 1.03f, 1e-5f);
    EXPECT_EQ(tonmiles_t_cm(3, 4, 2030), g * tonmiles_t_cm(3, 4, 2029));
    EXPECT_EQ(tonmiles_r_cm(3, 4, 2030), g * tonmiles_r_cm(3, 4, 2029));
    EXPECT_EQ(tonmiles_dm_cm(3, 4, 2030), g * tonmiles_dm_cm(3, 4, 2029));
}

TEST(FreightProjection, AnOutputYearThatIsNotPositiveHoldsTheGroup) {
    // Industry 1 (group 3 alone) of one year at 0, below 0, not a number or
    // infinite: group 3 keeps its 2029 ton-miles in 2030 and 2031 (the growth of
    // each year that touches the bad value is 1) and grows from them again in 2032.
    for (const float bad : {0.0f, -1.0f, std::nanf(""), INFINITY}) {
        testing::reset_freight();
        testing::plain_region(5);
        sys::macgo_ppp(5, 2030, 1) = bad;
        run_groups(5);
        // 100 billion ton-miles, a ninth in group 3, 3 % a year from 2021.
        const float v29 = tonmiles_t_cm(3, 5, 2029);
        EXPECT_NEAR(v29, 100.0f / 9.0f * std::pow(1.03f, 8.0f), 1e-3f) << bad;
        EXPECT_NEAR(v29, 14.08f, 5e-3f);
        for (int y : {2030, 2031}) {
            EXPECT_EQ(tonmiles_t_cm(3, 5, y), v29) << bad << " " << y;
            EXPECT_EQ(tonmiles_r_cm(3, 5, y), tonmiles_r_cm(3, 5, 2029)) << bad << " " << y;
            EXPECT_EQ(tonmiles_dm_cm(3, 5, y), tonmiles_dm_cm(3, 5, 2029)) << bad << " " << y;
        }
        EXPECT_NEAR(tonmiles_t_cm(3, 5, 2032), 1.03f * v29, 1e-4f) << bad;
        EXPECT_NEAR(tonmiles_t_cm(3, 5, 2050), std::pow(1.03f, 19.0f) * v29, 1e-2f) << bad;
        // The other groups grow on: group 4 (industry 2) at 3 % in every year.
        EXPECT_NEAR(tonmiles_t_cm(4, 5, 2030), 1.03f * tonmiles_t_cm(4, 5, 2029), 1e-4f) << bad;
        float t = 0.0f;
        for (int cm = 1; cm <= 9; ++cm) t += tonmiles_t_cm(cm, 5, 2031);
        EXPECT_EQ(truck_tonmiles(5, 2031), t) << bad;
        EXPECT_TRUE(std::isfinite(truck_tonmiles(5, 2050))) << bad;
    }
}

TEST(FreightProjection, RecoveryRuleOf2022) {
    testing::reset_freight();
    testing::plain_region(1);
    testing::plain_region(7);
    // Region 1, group 3 (industry 1): output of 2022 above 2019, but 2022 below 2021.
    // Group 4 (industry 2): 2022 equal to 2019, not reset.
    for (int y = 2001; y <= 2050; ++y) {
        sys::macgo_ppp(1, y, 1) = y == 2022 ? 8.0f : (y == 2019 ? 7.0f : 10.0f);
        sys::macgo_ppp(1, y, 2) = y == 2022 || y == 2019 ? 7.0f : 10.0f;
    }
    // Region 7, group 3: output up, truck ton-miles of 2019 above their 2022 value by history.
    for (int y = 1995; y <= 2021; ++y) truck_tonmiles(7, y) = y == 2019 ? 200.0f : 100.0f;
    Console con;
    run_groups(1);
    run_groups(7);
    const auto lines = con.lines();
    const float h19 = 100.0f * mshare_t(3, 1);
    EXPECT_EQ(tonmiles_t_cm(3, 1, 2022), h19);
    EXPECT_EQ(tonmiles_r_cm(3, 1, 2022), 0.8f * tonmiles_r_cm(3, 1, 2021)) << "rail keeps its projection";
    EXPECT_EQ(tonmiles_t_cm(3, 1, 2023), 10.0f / 8.0f * h19) << "2023 grows from the reset value";
    EXPECT_LT(tonmiles_t_cm(4, 1, 2022), tonmiles_t_cm(4, 1, 2019)) << "equal output is not a recovery";

    // One message per group reset: region 1 group 3; region 7 every group (all outputs grew).
    ListLine want;
    want << "Gross output recovered in " << sys::rlaba.str(1) << " in 2022 (" << 8.0f << " v. " << 7.0f
         << " in 2019) but freight trk ton-miles did not. Setting ton-miles equal to 2019 value.";
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], want.str());
    for (int cm = 1; cm <= 9; ++cm) EXPECT_EQ(tonmiles_t_cm(cm, 7, 2022), 200.0f * mshare_t(cm, 7)) << cm;
}

TEST(FreightProjection, RefineryCaseOfTheScenarios) {
    struct Case {
        const char* scen;
        bool on;
    };
    const Case cases[] = {{"hm", true}, {"lm", true}, {"hm   ", true}, {"HM", false}, {"hm2", false}, {"h", false}};
    for (const Case& c : cases) {
        testing::reset_freight();
        testing::plain_region(6);
        testing::plain_region(5);
        scenvar.wscen = c.scen;
        RunLog log;
        Console con;
        run_groups(6);
        run_groups(5);
        con.lines();
        const auto lines = log.lines();
        if (!c.on) {
            EXPECT_TRUE(lines.empty()) << c.scen;
            EXPECT_EQ(tmpmacgo_ppp(5, 6, 2021), sys::macgo_ppp(6, 2021, 4)) << c.scen;
            continue;
        }
        EXPECT_EQ(tmpmacgo_ppp(5, 6, 2021), 0.46298f);
        EXPECT_EQ(tmpmacgo_ppp(5, 6, 2022), 1.09104f);
        EXPECT_EQ(tmpmacgo_ppp(5, 5, 2022), sys::macgo_ppp(5, 2022, 4)) << "other regions keep their output";
        EXPECT_EQ(tmpmacgo_ppp(4, 6, 2022), sys::macgo_ppp(6, 2022, 2)) << "other groups keep their output";
        EXPECT_EQ(tonmiles_t_cm(5, 6, 2022), 1.09104f / 0.46298f * tonmiles_t_cm(5, 6, 2021));
        ASSERT_EQ(lines.size(), 22u) << c.scen;
        // The year is a number set off by a blank from the text, which starts with one.
        EXPECT_EQ(lines[0], "        2021  refinery gross output in ANZ overwritten. Intended for UVO2023 ONLY.");
        EXPECT_EQ(lines[11], "        2022  refinery gross output in ANZ overwritten. Intended for UVO2023 ONLY.");
        EXPECT_EQ(lines[1], std::string(" ") + "           |                 |                 |        ");
        EXPECT_EQ(lines[8], std::string(" ") + "    |      O      |   |      O      |   |      O      | ");
        EXPECT_EQ(lines[10], std::string(" ") + "   ----------------- ----------------- -----------------");
        for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) EXPECT_EQ(lines[i], lines[i + 11]);
    }
    // A last model year of 2021: the 2021 notice alone.
    testing::reset_freight(2021);
    testing::plain_region(6);
    scenvar.wscen = "lm";
    RunLog log;
    run_groups(6);
    EXPECT_EQ(log.lines().size(), 11u);
}

TEST(FreightSizeClasses, HeavyCurveCapFloorAndLightMediumSplit) {
    testing::reset_freight();
    for (int r = 1; r <= 5; ++r) testing::plain_region(r);
    for (int y = 2001; y <= 2050; ++y) {
        gdp_p(1, y) = 20.0f;            // flat income: the 2021 shares hold
        gdp_p(2, y) = 20.0f * static_cast<float>(y - 2000);  // steep rise: the cap
        gdp_p(3, y) = y <= 2021 ? 20.0f : 0.001f;  // income collapse: below the calibration offset
    }
    coef_a(2) = 2.0f;
    coef_a(3) = 2.0f;
    // Region 4 has no light or medium trucks in 2021.
    for (int y = 1995; y <= 2021; ++y) {
        fr_tonmishr(4, y, 1) = 0.0f;
        fr_tonmishr(4, y, 2) = 0.0f;
        fr_tonmishr(4, y, 3) = 1.0f;
    }
    // Region 5 has no trucks at all.
    for (int y = 1995; y <= 2021; ++y) truck_tonmiles(5, y) = 0.0f;
    for (int r = 1; r <= 5; ++r) {
        run_groups(r);
        size_class_shares(r);
    }
    for (int y = 2022; y <= 2050; ++y) {
        EXPECT_NEAR(fr_tonmishr(1, y, 3), 0.7f, 1e-6f) << y;
        EXPECT_NEAR(fr_tonmishr(1, y, 1), 0.2f, 1e-6f) << y;
        EXPECT_NEAR(fr_tonmishr(1, y, 2), 0.1f, 1e-6f) << y;
        EXPECT_EQ(fr_tonmishr(3, y, 3), 0.0f) << "the heavy share has a floor of zero";
        EXPECT_NEAR(fr_tonmishr(3, y, 1), 2.0f / 3.0f, 1e-6f);
        EXPECT_NEAR(fr_tonmishr(3, y, 2), 1.0f / 3.0f, 1e-6f);
        for (int r = 1; r <= 5; ++r) {
            const float h = fr_tonmishr(r, y, 3);
            EXPECT_TRUE(h >= 0.0f && h <= 0.9f) << r << " " << y << " " << h;
            EXPECT_NEAR(fr_tonmishr(r, y, 1) + fr_tonmishr(r, y, 2) + h, 1.0f, 1e-6f) << r << " " << y;
        }
    }
    EXPECT_EQ(fr_tonmishr(2, 2050, 3), 0.9f);
    EXPECT_NEAR(fr_tonmishr(2, 2050, 1) / fr_tonmishr(2, 2050, 2), 2.0f, 1e-5f);
    // Without light and medium ton-miles the year before, the rest is split evenly.
    for (int r : {4, 5}) {
        EXPECT_EQ(fr_tonmishr(r, 2022, 1), fr_tonmishr(r, 2022, 2)) << r;
        EXPECT_TRUE(std::isfinite(fr_tonmishr(r, 2030, 1))) << r;
    }
    EXPECT_EQ(fr_tonmishr(4, 2022, 3), 0.9f);
    EXPECT_NEAR(fr_tonmishr(4, 2022, 1), 0.05f, 1e-7f);
    EXPECT_EQ(fmode_tonmiles(5, 2030, 1), 0.0f);
}

}  // namespace
}  // namespace quor::trn
