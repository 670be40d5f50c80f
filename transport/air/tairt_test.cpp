// Air travel demand: yields, passenger-miles with the COVID multipliers,
// freight with its alignment, belly freight and the seat-miles demanded.
#include <gtest/gtest.h>

#include <cmath>

#include "system/blocks.h"
#include "transport/air/air_test_util.h"

namespace quor::trn::air {
namespace {

using namespace testing;

// Population 10 and GDP growing 3 % a year from 100 in every region.
void drivers(int first, int last) {
    for (int n = first - 1989; n <= last - 1989; ++n)
        for (int r = 1; r <= 16; ++r) {
            wld_pop(r, n) = 10.0f;
            wld_gdp(r, n) = 100.0f * std::pow(1.03f, static_cast<float>(n - 32));
        }
}

void flat_inputs() {
    for (int n = 6; n <= 61; ++n)
        for (int d = 1; d <= 2; ++d)
            for (int r = 1; r <= 16; ++r) {
                load_factor(r, n, d) = 0.8f;
                for (int t = 1; t <= 3; ++t) {
                    shr_rpm(r, n, t, d) = t == 1 ? 0.5f : 0.25f;
                    shr_ftm(r, n, t, d) = t == 2 ? 1.0f : 0.0f;
                    gptm(r, n, t, d) = 0.2f;
                }
            }
}

TEST(AirDemand, YearIndexHistoryAndPriceBefore2001) {
    fresh_air(1995);
    flat_inputs();
    drivers(1995, 2021);
    sys::pjftr(1, 2001) = 9.0f;
    sys::pjftr(1, 2010) = 12.0f;
    stk_sup_new(4, 6, 2) = 33.0f;    // 1995
    stk_sup_new(4, 32, 2) = 44.0f;   // 2021
    stk_sup_new(4, 33, 2) = 55.0f;   // 2022: not a history year
    qagtr_us(1, 20) = 7.0f;
    sedshrjf(3, 6) = 0.25f;  // the census-division shares of aviation gasoline
    sedshrjf(3, 7) = 0.5f;
    rpmt_hist(2, 6, 1) = 3.0f;  // billions
    tairt();
    EXPECT_FLOAT_EQ(pjftr_us(6), 9.0f);
    EXPECT_FLOAT_EQ(stk_sup(4, 2, 1, 6), 33.0f);
    EXPECT_FLOAT_EQ(stk_sup(4, 2, 1, 32), 44.0f);
    EXPECT_FLOAT_EQ(stk_sup(4, 2, 1, 33), 0.0f);
    EXPECT_FLOAT_EQ(qagtr(11, 20), 7.0f);
    EXPECT_FLOAT_EQ(qagtr(3, 20), 7.0f * 0.25f);
    EXPECT_FLOAT_EQ(qagtr(4, 20), 0.0f);  // no share
    EXPECT_FLOAT_EQ(rpmt(2, 1, 6), 3000.0f);
    EXPECT_FLOAT_EQ(rpmt_pc(2, 1, 6), 300.0f);
    EXPECT_FLOAT_EQ(rpm(2, 1, 1, 6), 1500.0f);
    EXPECT_FLOAT_EQ(asm_(2, 1, 1, 6), 1500.0f / 0.8f);
    EXPECT_FLOAT_EQ(lfdomavg(6), 0.8f);
    set_year(2010);
    stk_sup_new(4, 6, 2) = 99.0f;
    tairt();
    EXPECT_FLOAT_EQ(pjftr_us(21), 12.0f);
    EXPECT_FLOAT_EQ(stk_sup(4, 2, 1, 6), 33.0f);  // only the first air year copies
}

TEST(AirDemand, YieldsFrom2022) {
    fresh_air(2022);
    flat_inputs();
    drivers(2021, 2023);
    AirScalars& s = airscal;
    s.alphayd = 0.2f, s.rhoyd = 0.5f, s.betafueld = 0.01f, s.betatimed = 0.001f;
    s.alphayi = 0.1f, s.rhoyi = 0.25f, s.betafueli = 0.02f, s.betatimei = -0.001f;
    yield(1, 32) = 0.14f;
    yield(2, 32) = 0.09f;
    yield(1, 33) = 123.0f;  // the workbook's 2022 value is replaced
    pjftr_us(32) = 10.0f;
    sys::pjftr(1, 2022) = 12.0f;
    tairt();
    const float T = 44.0f;
    const float d = (1.0f - 0.5f) * 0.2f + 0.5f * 0.14f + 0.01f * (12.0f - 0.5f * 10.0f) + 0.001f * (T - 0.5f * (T - 1.0f));
    const float i = (1.0f - 0.25f) * 0.1f + 0.25f * 0.09f + 0.02f * (12.0f - 0.25f * 10.0f) + -0.001f * (T - 0.25f * (T - 1.0f));
    EXPECT_FLOAT_EQ(yld(1, 32), 0.14f);
    EXPECT_FLOAT_EQ(yield(1, 33), d);
    EXPECT_FLOAT_EQ(yld(1, 33), d);
    EXPECT_FLOAT_EQ(yield(2, 33), i);
}

TEST(AirDemand, PassengerMilesGrowWithIncomeAndCovidResetsAgainst2019) {
    fresh_air(2022);
    flat_inputs();
    drivers(2019, 2024);
    for (int r = 1; r <= 16; ++r)
        for (int d = 1; d <= 2; ++d) {
            intercept_rpm(r, d) = d == 1 ? 0.01f : 0.02f;  // each market its own
            beta1_rpm(r, d) = d == 1 ? 1.5f : 1.2f;
            rpmt(r, d, 30) = 5000.0f;  // 2019
            rpmt_pc(r, d, 32) = 200.0f;  // 2021
        }
    covid_mult(3, 33, 2) = 0.2f;  // region 3, international, 2022
    shr_rpm(3, 33, 1, 2) = 0.45f;  // the share of the year itself
    tairt();
    const float growth = std::exp(0.01f) * std::pow(1.03f, 1.5f), growth_int = std::exp(0.02f) * std::pow(1.03f, 1.2f);
    EXPECT_NEAR(rpmt_pc(1, 1, 33), 200.0f * growth, 1e-3f);
    EXPECT_NEAR(rpmt_pc(1, 2, 33), 200.0f * growth_int, 1e-3f);
    EXPECT_FLOAT_EQ(rpmt(1, 1, 33), rpmt_pc(1, 1, 33) * 10.0f);
    EXPECT_FLOAT_EQ(rpmt(3, 2, 33), 0.8f * 5000.0f);
    EXPECT_FLOAT_EQ(rpmt_pc(3, 2, 33), 400.0f);
    EXPECT_FLOAT_EQ(rpm(3, 2, 1, 33), 0.45f * 4000.0f);
    set_year(2023);
    tairt();
    EXPECT_NEAR(rpmt_pc(3, 2, 34), 400.0f * growth_int, 1e-3f);  // grows from the reduced value
}

TEST(AirDemand, FreightAlignmentDecaysByAnIntegerPower) {
    fresh_air(2021);
    flat_inputs();
    drivers(2021, 2031);
    for (int r = 1; r <= 16; ++r)
        for (int d = 1; d <= 2; ++d) {
            intercept_ftm(r, d) = std::log(2.0f);
            beta1_ftm(r, d) = 1.0f;
            ftm(r, 32, d) = 150.0f;  // history: the equation gives 200
        }
    tairt();
    EXPECT_FLOAT_EQ(ftm_alignhist(5, 1), 2.0f * 100.0f - 150.0f);
    set_year(2022);
    tairt();
    const float eq22 = std::exp(std::log(2.0f)) * std::pow(wld_gdp(5, 33), 1.0f);
    EXPECT_FLOAT_EQ(ftm(5, 33, 2), eq22 - 50.0f * 0.85f);
    set_year(2031);
    tairt();
    const float eq31 = std::exp(std::log(2.0f)) * std::pow(wld_gdp(5, 42), 1.0f);
    float p10 = 1.0f;
    for (int k = 0; k < 10; ++k) p10 *= 0.85f;
    EXPECT_NEAR(ftm(5, 42, 1), eq31 - 50.0f * p10, 1e-3f);
    EXPECT_FLOAT_EQ(ftm(5, 32, 1), 150.0f);  // history stays
}

TEST(AirDemand, BellyFreightFreighterDemandAndPerGallonFigures) {
    fresh_air(2021);
    flat_inputs();
    drivers(2021, 2021);
    // Region 1: belly capacity (B1) below the belly freight demand (B2); the
    // international market with passengers, freight and a load factor of its own.
    rpmt_hist(1, 32, 1) = 1.0f;  // 1000 million, rpm NB = 500
    rpmt_hist(1, 32, 2) = 0.5f;  // 500 million, rpm NB = 250
    ftm(1, 32, 1) = 100.0f;
    ftm(1, 32, 2) = 120.0f;
    load_factor(1, 32, 2) = 0.75f;
    for (int t = 1; t <= 3; ++t)
        for (int d = 1; d <= 2; ++d) {
            pct_belly_pload(t, 32, d) = 0.2f;
            pct_belly_frt(t, 32, d) = 0.5f;
            pct_pass_mtow(t, 32) = 0.25f;
        }
    // Region 2: passenger-miles that are not a number make B1 not a number, so B2 stands.
    rpmt_hist(2, 32, 1) = std::nanf("");
    ftm(2, 32, 1) = 10.0f;
    ftm(2, 32, 2) = 30.0f;
    tairt();
    // WB: B1 = 250 * 0.2 / 0.8 = 62.5; B2 = 220 * 0.5 * 2000 / 200 = 1100.
    EXPECT_FLOAT_EQ(belly_rpm_eq(1, 2, 1, 32), 250.0f * 0.2f / 0.8f);
    EXPECT_FLOAT_EQ(passac_rpm_dmd(1, 2, 1, 32), 250.0f + 62.5f);
    EXPECT_FLOAT_EQ(belly_rpm_eq(1, 2, 2, 32), 125.0f * 0.2f / 0.8f);
    // Freight left for freighters in each market: its freight less S * 200 / 2000.
    const float S = belly_rpm_eq(1, 1, 1, 32) + belly_rpm_eq(1, 2, 1, 32) + belly_rpm_eq(1, 3, 1, 32);
    EXPECT_FLOAT_EQ(cargoac_ftm_dmd(1, 2, 1, 32), 100.0f - S * 200.0f / 2000.0f);
    const float S2 = belly_rpm_eq(1, 1, 2, 32) + belly_rpm_eq(1, 2, 2, 32) + belly_rpm_eq(1, 3, 2, 32);
    EXPECT_FLOAT_EQ(S2, 125.0f);
    EXPECT_FLOAT_EQ(cargoac_ftm_dmd(1, 2, 2, 32), 120.0f - S2 * 200.0f / 2000.0f);
    EXPECT_FLOAT_EQ(cargoac_ftm_dmd(1, 1, 1, 32), 0.0f);  // share 0
    EXPECT_FLOAT_EQ(belly_rpm_eq(2, 1, 1, 32), 40.0f * 0.5f * 2000.0f / 200.0f);
    // More belly freight than the market's freight: no freighter demand.
    EXPECT_FLOAT_EQ(cargoac_ftm_dmd(2, 2, 1, 32), 0.0f);
    // Per-gallon figures of the history years.
    const float G = 200.0f * 0.2f / 2000.0f, L = 0.8f, m = 0.25f;
    const float b = belly_rpm_eq(1, 2, 1, 32), p = passac_rpm_dmd(1, 2, 1, 32);
    EXPECT_FLOAT_EQ(rpmpg(1, 2, 1, 32), 1.0f / (G * (1.0f - m * (1.0f - L)) / (1.0f - (1.0f - b / p) * (1.0f - L))));
    EXPECT_FLOAT_EQ(rpmpg(3, 2, 1, 32), 1.0f / (G * (1.0f - m * (1.0f - L)) / (1.0f - (1.0f - L))));  // no demand
    EXPECT_FLOAT_EQ(asmpg_avg_age(1, 2, 1, 32), 1.0f / G);
    // Seat-miles demanded: passengers only, at each market's load factor; the total
    // adds freight in passenger-mile equivalents.
    EXPECT_FLOAT_EQ(asm_(1, 2, 1, 32), 250.0f / 0.75f);
    EXPECT_FLOAT_EQ(asmdemd(1, 1, 32), 500.0f / 0.8f + 250.0f / 0.75f);
    const float sm = 500.0f / 0.8f + 250.0f / 0.8f + 250.0f / 0.8f + 250.0f / 0.75f + 125.0f / 0.75f + 125.0f / 0.75f;
    EXPECT_FLOAT_EQ(smdemd(1, 32), sm);
    EXPECT_FLOAT_EQ(smd_tot(1, 32), 0.001f * (220.0f * 2000.0f / 200.0f + smdemd(1, 32)));
}

TEST(AirDemand, DriversTableOnlyIn2050) {
    std::string air = fresh_air(2049);
    flat_inputs();
    drivers(2048, 2050);
    airscal.pass_weight = 200.0f;
    tairt();
    EXPECT_TRUE(air_lines(air).empty());
    set_year(2050);
    wld_pop(1, 6) = 12.345f;
    ftm_alignhist(16, 2) = -1.5f;
    tairt();
    const auto lines = air_lines(air);
    ASSERT_EQ(lines.size(), 1u + 1792u);
    EXPECT_EQ(lines[0], " reg di year WLD_POP WLD_GDP RPMT FTM FTM_ALIGNHIST");
    EXPECT_EQ(lines[1].size(), 84u);
    EXPECT_EQ(lines[1], "USA, 1, 1995,        12.35,         0.00,         0.00,         0.00,         0.00, ");
    EXPECT_EQ(lines[32].substr(0, 14), "CSA, 2, 1995, ");
    EXPECT_EQ(lines[32].substr(70), "       -1.50, ");
    EXPECT_EQ(lines[1792].substr(0, 14), "CSA, 2, 2050, ");
}

}  // namespace
}  // namespace quor::trn::air
