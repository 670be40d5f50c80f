#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "transport/common/freightvars.h"
#include "transport/common/gdps.h"
#include "transport/freight/newtruckmdl.h"
#include "transport/inputs/derive_test_util.h"

namespace quor::trn {
namespace {

using namespace testing;

constexpr int r = 7;
constexpr int modelled[4] = {1, 2, 3, 6};

// Region r with equal costs for every modelled technology: the same price,
// fuel economy, distance and capital cost, factors of 1 and no minimum shares.
void equal_costs() {
    zero(switchtr, opr2, mpgfinaltr, effstandardtr, ad_tr, ic_tr_mg, ic_tr_dl, ic_tr_ng, ic_tr_el, if_tr_mg, if_tr_dl,
         if_tr_ng, if_tr_el, am_tr, la_tr, maxmg_tr, maxdl_tr, maxng_tr, maxel_tr, minmg_tr, mindl_tr, minng_tr,
         minel_tr, limittrshr, pctsalestr);
    switchtr(r) = 1;
    am_tr(r) = 0.2f;
    la_tr(r) = -3.0f;
    limittrshr(r) = 1.0f;
    for (const int f : {1, 2, 7, 8})
        for (int y = 2001; y <= 2050; ++y) opr2(f, r, y) = 20.0f;
    for (int s = 1; s <= 3; ++s) {
        maxmg_tr(r, s) = maxdl_tr(r, s) = maxng_tr(r, s) = maxel_tr(r, s) = 1.0f;
        for (const int t : modelled) {
            mpgfinaltr(r, 2016, s, t) = 8.0f;
            pctsalestr(2016, r, s, t) = 0.25f;
        }
        for (int y = 2016; y <= 2050; ++y) {
            ad_tr(r, y, s) = 30000.0f;
            ic_tr_mg(r, y, s) = ic_tr_dl(r, y, s) = ic_tr_ng(r, y, s) = ic_tr_el(r, y, s) = 60000.0f;
            if_tr_mg(r, y, s) = if_tr_dl(r, y, s) = if_tr_ng(r, y, s) = if_tr_el(r, y, s) = 5000.0f;
        }
    }
}

float class_sum(int y, int s) {
    float sum = 0.0f;
    for (int t = 1; t <= 8; ++t) sum += pctsalestr(y, r, s, t);
    return sum;
}

TEST(TruckTechnologyChoice, EqualCostsGiveEqualShares) {
    testing::set_years();
    equal_costs();
    pctsalestr(2017, r, 1, 4) = 0.3f;  // a history share of a technology that takes no part
    mpgfinaltr(r, 2017, 1, 5) = 9.0f;
    DiagFile diag;
    fueleconomytr(r, 2017);
    for (int s = 1; s <= 3; ++s) {
        for (const int t : modelled) EXPECT_NEAR(pctsalestr(2017, r, s, t), 0.25f, 1e-6) << s << " " << t;
        EXPECT_NEAR(class_sum(2017, s), 1.0f, 1e-6);
    }
    EXPECT_EQ(pctsalestr(2017, r, 1, 4), 0.0f);
    EXPECT_EQ(mpgfinaltr(r, 2017, 1, 5), 0.0f);

    const auto lines = diag.lines();
    EXPECT_EQ(with_label(lines, "Shares from prior year ").size(), 24u);
    for (const char* label : {"checkEffStandard ", "FCPM ", "FCPY ", "ACC ", "TAC ", "FW ", "IFS ", "SBMS ", "APMIN ",
                              "Check_LimitTrShr ", "APMAX "})
        EXPECT_EQ(with_label(lines, label).size(), 12u) << label;
    // Order of one call: the prior shares, then six records per technology and class, then four, then one.
    EXPECT_EQ(lines.size(), 24u + 12u * 11u);
    EXPECT_NE(lines[24].find("checkEffStandard "), std::string::npos);
    EXPECT_NE(lines[24 + 72].find("IFS "), std::string::npos);
    EXPECT_NE(lines[24 + 72 + 48].find("APMAX "), std::string::npos);
    // r (32-bit), y (16-bit), s, t (32-bit).
    EXPECT_EQ(lines[0].substr(0, 1 + 23 + 1 + 11 + 1 + 6 + 1 + 11 + 1 + 11),
              " Shares from prior year  " + testing::i32(r) + " " + testing::i16(2017) + " " + testing::i32(1) + " " +
                  testing::i32(1));
}

TEST(TruckTechnologyChoice, CheaperFuelWinsAndTheYearlyChangeIsLimited) {
    testing::set_years();
    equal_costs();
    limittrshr(r) = 0.02f;
    for (int y = 2001; y <= 2050; ++y) opr2(8, r, y) = 5.0f;  // cheap natural gas
    for (int s = 1; s <= 3; ++s) {
        pctsalestr(2016, r, s, 6) = 0.4f;  // electric far above its cost share: held to a fall of 0.02
        pctsalestr(2016, r, s, 1) = 0.1f;
        pctsalestr(2016, r, s, 3) = 0.0f;  // natural gas rises by 0.02 only
        pctsalestr(2016, r, s, 2) = 0.5f;
    }
    DiagFile diag;
    fueleconomytr(r, 2017);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_FLOAT_EQ(pctsalestr(2017, r, s, 6), 0.38f);
        EXPECT_FLOAT_EQ(pctsalestr(2017, r, s, 3), 0.02f);
        EXPECT_NEAR(class_sum(2017, s), 1.0f, 1e-6);
    }
    fueleconomytr(r, 2018);
    EXPECT_FLOAT_EQ(pctsalestr(2018, r, 1, 6), 0.36f);
    EXPECT_FLOAT_EQ(pctsalestr(2018, r, 1, 3), 0.04f);
    // Records of light natural-gas trucks: each field its own value.
    const auto lines = diag.lines();
    auto record = [&lines](const char* label) {
        for (const auto& l : with_label(lines, label)) {
            const auto v = numbers(l, label);
            if (v[1] == 2017 && v[2] == 1 && v[3] == 3) return v;
        }
        return std::vector<double>{};
    };
    const float p = 5.0f * 5.253f / 42.0f;
    const auto fcpm = record("FCPM ");  // r, y, s, t, fuel cost per mile, price, fuel economy
    ASSERT_EQ(fcpm.size(), 7u);
    EXPECT_NEAR(fcpm[4], p / 8.0f, 1e-6);
    EXPECT_NEAR(fcpm[5], p, 1e-6);
    EXPECT_EQ(fcpm[6], 8.0);
    const auto acc = record("ACC ");  // annualised capital cost, IC, IF, recovery factor
    ASSERT_EQ(acc.size(), 8u);
    EXPECT_NEAR(acc[4], 0.2 * 65000.0, 1e-2);
    EXPECT_EQ(acc[5], 60000.0);
    EXPECT_EQ(acc[6], 5000.0);
    EXPECT_NEAR(acc[7], 0.2, 1e-7);
    const auto lim = record("Check_LimitTrShr ");  // the share after the limit, the prior share, the limit
    ASSERT_EQ(lim.size(), 7u);
    EXPECT_NEAR(lim[4], 0.02, 1e-7);
    EXPECT_EQ(lim[5], 0.0);
    EXPECT_NEAR(lim[6], 0.02, 1e-7);
}

TEST(TruckTechnologyChoice, ShareOfZeroIsNeverMovedByTheLimit) {
    testing::set_years();
    equal_costs();
    limittrshr(r) = 0.02f;
    for (int s = 1; s <= 3; ++s) {
        maxel_tr(r, s) = 0.0f;  // electric's scaled share 0, no minimum
        pctsalestr(2016, r, s, 6) = 0.5f;
    }
    fueleconomytr(r, 2017);
    EXPECT_EQ(pctsalestr(2017, r, 2, 6), 0.0f);
}

TEST(TruckTechnologyChoice, NegativeDieselRemainderIsFlooredAndSharesRenormalised) {
    testing::set_years();
    equal_costs();
    for (int s = 1; s <= 3; ++s) {
        minmg_tr(r, s) = 0.5f;
        minng_tr(r, s) = 0.4f;
        minel_tr(r, s) = 0.3f;
        for (const int t : modelled) pctsalestr(2016, r, s, t) = 0.4f;
    }
    DiagFile diag;
    fueleconomytr(r, 2017);
    EXPECT_EQ(pctsalestr(2017, r, 1, 2), 0.0f);
    EXPECT_FLOAT_EQ(pctsalestr(2017, r, 1, 1), 0.5f / 1.2f);
    EXPECT_FLOAT_EQ(pctsalestr(2017, r, 1, 3), 0.4f / 1.2f);
    EXPECT_FLOAT_EQ(pctsalestr(2017, r, 1, 6), 0.3f / 1.2f);
    EXPECT_NEAR(class_sum(2017, 1), 1.0f, 1e-6);
    for (const auto& l : with_label(diag.lines(), "APMAX ")) EXPECT_GE(numbers(l, "APMAX ")[4], 0.0) << l;
}

TEST(TruckTechnologyChoice, NegativeDieselRemainderKeepsTheYearlyLimit) {
    // Minimum shares of gasoline, natural gas and electric that pass one after the
    // limit of 0.04: 0.9, 0.12 and 0.09 from 0.86, 0.08 and 0.06 (diesel 0). The
    // excess 0.11 comes off each in proportion to its room above prior - 0.04
    // (0.08, 0.08, 0.07): a plain rescale would cut gasoline to 0.9 / 1.11, a fall
    // of 0.049.
    testing::set_years();
    equal_costs();
    limittrshr(r) = 0.04f;
    for (int s = 1; s <= 3; ++s) {
        maxmg_tr(r, s) = maxng_tr(r, s) = maxel_tr(r, s) = s == 3 ? 1.0f : 0.0f;  // the minimum shares decide
        minmg_tr(r, s) = 0.9f;
        minng_tr(r, s) = 0.12f;
        minel_tr(r, s) = 0.09f;
        pctsalestr(2016, r, s, 1) = 0.86f;
        pctsalestr(2016, r, s, 2) = 0.0f;
        pctsalestr(2016, r, s, 3) = 0.08f;
        pctsalestr(2016, r, s, 6) = 0.06f;
    }
    // Size class 3: priors that add up to 1.6, so that the room (0.08, 0.04, 0)
    // cannot take the excess 0.2; the rest is scaled off: 0.36 each over 1.08.
    minmg_tr(r, 3) = 0.5f;
    minng_tr(r, 3) = 0.4f;
    minel_tr(r, 3) = 0.3f;
    for (const int t : modelled) pctsalestr(2016, r, 3, t) = 0.4f;
    fueleconomytr(r, 2017);
    for (int s = 1; s <= 2; ++s) {
        EXPECT_EQ(pctsalestr(2017, r, s, 2), 0.0f) << s;
        EXPECT_NEAR(pctsalestr(2017, r, s, 1), 0.9f - 0.11f * 0.08f / 0.23f, 1e-6f) << s;
        EXPECT_NEAR(pctsalestr(2017, r, s, 3), 0.12f - 0.11f * 0.08f / 0.23f, 1e-6f) << s;
        EXPECT_NEAR(pctsalestr(2017, r, s, 6), 0.09f - 0.11f * 0.07f / 0.23f, 1e-6f) << s;
        EXPECT_NEAR(class_sum(2017, s), 1.0f, 1e-6f) << s;
        for (const int t : modelled)
            EXPECT_LE(std::fabs(pctsalestr(2017, r, s, t) - pctsalestr(2016, r, s, t)), 0.04f + 1e-6f) << s << " " << t;
    }
    EXPECT_EQ(pctsalestr(2017, r, 3, 2), 0.0f);
    for (const int t : {1, 3, 6}) EXPECT_NEAR(pctsalestr(2017, r, 3, t), 0.36f / 1.08f, 1e-6f) << t;
}

TEST(TruckTechnologyChoice, FuelEconomyNeverFallsAndElectricKeeps2016) {
    testing::set_years();
    equal_costs();
    mpgfinaltr(r, 2016, 2, 1) = 7.0f;
    effstandardtr(r, 2017, 2, 1) = 7.5f;
    effstandardtr(r, 2018, 2, 1) = 7.2f;
    effstandardtr(r, 2017, 2, 6) = 50.0f;
    mpgfinaltr(r, 2016, 2, 3) = 0.0f;  // no fuel economy at all: no fuel cost, capital cost alone
    fueleconomytr(r, 2017);
    mpgfinaltr(r, 2016 + 1, 2, 6) = 9.0f;  // electric ignores whatever the year before holds
    fueleconomytr(r, 2018);
    EXPECT_EQ(mpgfinaltr(r, 2018, 2, 6), 8.0f);
    EXPECT_EQ(mpgfinaltr(r, 2017, 2, 1), 7.5f);
    EXPECT_EQ(mpgfinaltr(r, 2018, 2, 1), 7.5f);
    EXPECT_EQ(mpgfinaltr(r, 2018, 2, 3), 0.0f);
    EXPECT_EQ(mpgfinaltr(r, 2016, 2, 1), 7.0f);  // the history entry is kept
}

TEST(TruckTechnologyChoice, ZeroWeightsStartFromTheMinimumShares) {
    testing::set_years();
    equal_costs();
    // No capital cost and no distance: every total cost, and so every weight, is 0.
    am_tr(r) = 0.0f;
    la_tr(r) = 1.0f;
    for (int s = 1; s <= 3; ++s) {
        ad_tr(r, 2017, s) = 0.0f;
        minmg_tr(r, s) = 0.1f;
        minng_tr(r, s) = 0.05f;
        minel_tr(r, s) = 0.01f;
        mindl_tr(r, s) = 0.2f;
    }
    fueleconomytr(r, 2017);
    EXPECT_FLOAT_EQ(pctsalestr(2017, r, 1, 1), 0.1f);
    EXPECT_FLOAT_EQ(pctsalestr(2017, r, 1, 3), 0.05f);
    EXPECT_FLOAT_EQ(pctsalestr(2017, r, 1, 6), 0.01f);
    EXPECT_NEAR(pctsalestr(2017, r, 1, 2), 0.84f, 1e-6);
}

TEST(TruckTechnologyChoice, RegionNotSwitchedOnlyClearsTheYearsFuelEconomy) {
    testing::set_years();
    equal_costs();
    switchtr(r) = 2;
    mpgfinaltr(r, 2020, 3, 2) = 9.0f;
    pctsalestr(2020, r, 3, 2) = 0.7f;
    DiagFile diag;
    fueleconomytr(r, 2020);
    EXPECT_EQ(mpgfinaltr(r, 2020, 3, 2), 0.0f);
    EXPECT_EQ(pctsalestr(2020, r, 3, 2), 0.7f);
    EXPECT_TRUE(diag.lines().empty());
}

}  // namespace
}  // namespace quor::trn
