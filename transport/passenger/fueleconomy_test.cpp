#include "transport/passenger/fueleconomy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "transport/common/gdps.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/passenger/pass_test_util.h"
#include "transport/passenger/ldvchoice.h"

namespace quor::trn {
namespace {

using namespace testing;

constexpr int R = 3;
constexpr std::int16_t Y = 2030;

// The fixture's price of fuel s in year y, $/MMBtu: near 10, its own for every fuel and year.
float price_of(int s, int y) { return 10.0f + 0.1f * static_cast<float>(s) + 0.05f * static_cast<float>(y - Y); }

// One region with prices near 10 $/MMBtu (price_of), 10,000 miles a year, a discount
// rate of 0.1 over one year, cost slope 100 $/mpg, base 5 mpg, ceiling 200 mpg,
// equal logit utilities and no last-year fuel economy; technology 7 not yet sold.
void setup() {
    clear_logit_inputs();
    zero(opr2, new_aadtpv, eff_standard, ldv_date, mma_at, discrte, pbackyrs, ccoef_2, mpgbase_2, mpgmax, vehadj,
         mpgavg, hldvsalesp, limit3);
    for (int y = Y - 3; y <= Y; ++y)
        for (int s = 1; s <= 10; ++s) opr2(s, R, y) = price_of(s, y);
    for (int c = 1; c <= 2; ++c) new_aadtpv(R, Y, c, 1) = 16093.44f;
    discrte(R) = 0.1f;
    pbackyrs(R) = 1;
    for (int t = 1; t <= 8; ++t) {
        ldv_date(t, R) = 1980;
        ccoef_1(t, R) = 100.0f;
        mpgbase_1(t, R) = 5.0f;
        ccoef_2(t, R) = 100.0f;
        mpgbase_2(t, R) = 1000.0f;  // the second curve never takes over
        mpgmax(t, R) = 200.0f;
    }
    ldv_date(7, R) = 2040;
    hldvsalesp(R, Y) = 0.5f;
    coef_mma = 0.0f;
    coef_fa1 = 0.0f;
    coef_fa2 = 0.0f;
    pctchg = 0.025f;
    tol = 0.1f;
    limit = 25;
    limit2 = 0;
    limit3.fill(1.0f);
}

// The cost-optimal fuel economy by hand: sqrt(miles / crf × price / slope).
double optimal(double i, int n, double price) {
    const double crf = i / (1.0 - std::pow(1.0 + i, -n));
    return std::sqrt(10000.0 / crf * price / 100.0);
}

TEST(FuelEconomy, CapitalRecoveryFactor) {
    EXPECT_NEAR(capital_recovery(0.07f, 5), 0.243890694f, 1e-6f);
    EXPECT_NEAR(capital_recovery(0.1f, 1), 1.1f, 1e-6f);
    EXPECT_NEAR(capital_recovery(0.02f, 5), 0.212158394f, 1e-6f);
}

TEST(FuelEconomy, CostOptimalFuelEconomyWithItsBounds) {
    setup();
    // Shares of technology 5 seven and eight years before (and a later year that does not count).
    for (int c = 1; c <= 2; ++c) {
        sales_fuelshr(R, Y - 8, c, 5) = 0.3f;
        sales_fuelshr(R, Y - 7, c, 5) = 0.1f;
        sales_fuelshr(R, Y - 6, c, 5) = 0.9f;
    }
    DiagFile diag(true);
    fueleconomy(R, Y);
    // The price a technology pays: its fuel's mean of the last four years, per gallon
    // equivalent; plug-in hybrids pay gasoline's.
    auto p = [](int s) {
        double sum = 0.0;
        for (int y = Y - 3; y <= Y; ++y) sum += price_of(s, y);
        return sum / 4.0 * 5.253 / 42.0;
    };
    // Gasoline and diesel: a fifth of the rate over four more years.
    EXPECT_NEAR(mpgfinal(R, Y, 1, 1), optimal(0.02, 5, p(1)), 1e-3);
    EXPECT_NEAR(mpgfinal(R, Y, 2, 2), optimal(0.02, 5, p(2)), 1e-3);
    EXPECT_NEAR(mpgfinal(R, Y, 1, 3), optimal(0.1, 1, p(8)), 1e-3);
    EXPECT_NEAR(mpgfinal(R, Y, 1, 4), optimal(0.1, 1, p(5)), 1e-3);
    EXPECT_NEAR(mpgfinal(R, Y, 1, 6), optimal(0.1, 1, p(7)), 1e-3);
    EXPECT_NEAR(mpgfinal(R, Y, 2, 8), optimal(0.1, 1, p(1)), 1e-3);
    // Not yet sold: price 999, so the ceiling holds, and the fuel cost shows the price.
    EXPECT_FLOAT_EQ(mpgfinal(R, Y, 1, 7), 200.0f);
    EXPECT_FLOAT_EQ(fcstpmile(1, 7, R, Y), 100.0f * 999.0f / 200.0f);
    // Equal utilities: equal shares, the unsold technology included.
    for (int t = 1; t <= 8; ++t) EXPECT_NEAR(sales_fuelshr(R, Y, 1, t), 0.125f, 1e-6f);
    // Availability: 1 for gasoline, else the mean share of seven and eight years
    // before, at least one in a million.
    EXPECT_EQ(mma_at2(1, 1, R, Y), 1.0f);
    EXPECT_FLOAT_EQ(mma_at2(2, 5, R, Y), 0.2f);
    EXPECT_FLOAT_EQ(mma_at2(2, 4, R, Y), 1.0e-6f);
    // With no pass of the standard loop the average is not written.
    EXPECT_EQ(mpgavg(R, Y), 0.0f);
    EXPECT_EQ(with_label(diag.lines(), "fuelecon_1").size(), 16u);
}

TEST(FuelEconomy, YearOnYearBandAndGasFollowingGasoline) {
    setup();
    for (int c = 1; c <= 2; ++c) {
        mpgfinal(R, Y - 1, c, 1) = 20.0f;
        mpgfinal(R, Y - 1, c, 3) = 20.0f;
        mpgfinal(R, Y - 1, c, 4) = 20.0f;
        mpgfinal(R, Y - 1, c, 5) = 20.0f;
        mpgfinal(R, Y - 1, c, 6) = 12.0f;
        mpgfinal(R, Y - 1, c, 8) = 9.0f;
    }
    fueleconomy(R, Y);
    EXPECT_FLOAT_EQ(mpgfinal(R, Y, 1, 1), 20.5f);                          // gains at most 2.5 %
    EXPECT_NEAR(mpgfinal(R, Y, 1, 6), (1.0 - 0.1 * 0.025) * 12.0, 1e-4);   // loses at most a tenth of it
    EXPECT_NEAR(mpgfinal(R, Y, 1, 8), 9.0, 1e-5);                           // plug-ins never gain
    // Natural gas and LPG: their own band gives 19.95, then they follow gasoline's
    // gain 20.5 / 20; other technologies keep their band.
    EXPECT_NEAR(mpgfinal(R, Y, 2, 3), 20.5 / 20.0 * 19.95, 1e-3);
    EXPECT_NEAR(mpgfinal(R, Y, 2, 4), 20.5 / 20.0 * 19.95, 1e-3);
    EXPECT_NEAR(mpgfinal(R, Y, 2, 5), 19.95, 1e-4);
}

TEST(FuelEconomy, StandardSearchReachesTheStandard) {
    setup();
    limit2 = 2;
    eff_standard(R, Y) = 40.0f;
    fueleconomy(R, Y);
    EXPECT_NEAR(mpgavg(R, Y), 40.0f, 0.1f);
    for (int t = 1; t <= 8; ++t) {
        EXPECT_GE(mpgfinal(R, Y, 1, t), 5.0f);
        EXPECT_EQ(mpgfinal(R, Y, 1, t), mpgfinal(R, Y, 2, t));
    }
    // Every technology sits where the first curve's marginal cost is the same.
    const float mc = mpgfinal(R, Y, 1, 1) * mpgfinal(R, Y, 1, 1);
    EXPECT_NEAR(mpgfinal(R, Y, 1, 6) * mpgfinal(R, Y, 1, 6), mc, mc * 1e-5f);
}

TEST(FuelEconomy, FeeAndRebateAroundTheStandard) {
    setup();
    limit2 = 1;
    eff_standard(R, Y) = 40.0f;
    vehadj(R) = 1.0f;
    // Gasoline cheap to improve, battery-electric dear: after the search the
    // gasoline car stays below the standard and pays, the fuel cell car above it gets a rebate.
    ccoef_1(1, R) = 10.0f;
    mpgbase_1(7, R) = 60.0f;
    fueleconomy(R, Y);
    auto extra = [](int c, int t) {
        return vehcstnew(c, t, R, Y) - (ccoef_1(t, R) * (mpgfinal(R, Y, c, t) - mpgbase_1(t, R)) + vehcost(t, R));
    };
    ASSERT_LT(mpgfinal(R, Y, 1, 2), 40.0f);
    ASSERT_GT(mpgfinal(R, Y, 1, 7), 40.0f);
    EXPECT_GT(extra(1, 2), 0.0f);
    EXPECT_LT(extra(1, 7), 0.0f);
    EXPECT_EQ(extra(1, 6), 0.0f);  // battery-electric and plug-ins keep no adjustment
    EXPECT_EQ(extra(2, 8), 0.0f);
}

TEST(FuelEconomy, ShareLimitsFromTheSecondProjectionYear) {
    setup();
    limit3.fill(0.01f);
    for (int c = 1; c <= 2; ++c) sales_fuelshr(R, Y - 1, c, 1) = 1.0f;
    fueleconomy(R, Y);
    // Gasoline may fall by 0.01 only; the others share the rest.
    EXPECT_NEAR(sales_fuelshr(R, Y, 1, 1), 0.99f, 1e-6f);
    float sum = 0.0f;
    for (int t = 1; t <= 8; ++t) sum += sales_fuelshr(R, Y, 1, t);
    EXPECT_NEAR(sum, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace quor::trn
