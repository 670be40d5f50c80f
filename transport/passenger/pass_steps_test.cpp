// The main year loop's steps, each on a small hand-made case of one region.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "system/blocks.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/inputs/derive_test_util.h"
#include "transport/passenger/pass_sales.h"
#include "transport/passenger/passmdl_steps.h"
#include "transport/passenger/passtables.h"

namespace quor::trn {
namespace {

using namespace testing;

constexpr int R = 4;

// ---------------------------------------------------------------------------

TEST(PluginSplit, GrowsFrom2025InItsRegionsAndStopsAtOne) {
    testing::set_years();
    zero(splitf, split_phev);
    struct Case {
        int r;
        float base, in2050;
    } cases[] = {{4, 0.4f, 0.4f + 0.1768f}, {10, 0.4f, 0.4f + 0.2808f}, {1, 0.45f, 0.45f}, {5, 0.9f, 1.0f},
                 {7, 0.3f, 0.3f + 0.2808f},  {11, 0.2f, 0.2f + 0.2808f},  {6, 0.3f, 0.3f}, {12, 0.35f, 0.35f}};
    for (const Case& k : cases) {
        splitf(k.r) = k.base;
        for (int y = 1980; y <= 2050; ++y) {
            phev_split(k.r, y);
            ASSERT_LE(split_phev(k.r, y), 1.0f) << k.r << ' ' << y;
        }
        EXPECT_EQ(split_phev(k.r, 2024), k.base);
        EXPECT_NEAR(split_phev(k.r, 2050), k.in2050, 1e-5f) << k.r;
    }
    // Below one the cap changes nothing: 2030 in region 5 is 0.9 + 6 steps.
    EXPECT_NEAR(split_phev(5, 2030), 0.9f + 6 * 0.0108f, 1e-6f);
}

TEST(SalesShares, HistoryYearsFromTheVehicleTables) {
    testing::set_years();
    zero(hldvsales, hldvsalesp, hsales, vsales_b, cdf, hfeff_new, sales_fuelshr, sales_bytech, mpgfinal, mpgavg,
         xstockt, splitf);
    DiagFile diag(true);
    const int y = 2015;
    hldvsales(R, y) = 10.0f;
    hldvsalesp(R, y) = 0.8f;
    hsales(R, y, 1, 1, 1) = 6.0f;
    hsales(R, y, 1, 1, 6) = 2.0f;
    hsales(R, y, 1, 2, 1) = 2.0f;
    vsales_b(R, y, 1) = 8.0f;
    vsales_b(R, y, 2) = 2.0f;
    cdf(y) = 0.8f;
    for (int c = 1; c <= 2; ++c) {
        hfeff_new(R, y, 1, c, 1) = 24.0f;
        hfeff_new(R, y, 1, c, 6) = 80.0f;
    }
    pass_salesinit(R);
    pass_salesshares(R, y);
    pass_salesshares(R, y + 1);  // no sales at all: shares stay zero
    EXPECT_FLOAT_EQ(sales_fuelshr(R, y, 1, 1), 0.75f);
    EXPECT_FLOAT_EQ(sales_fuelshr(R, y, 1, 6), 0.25f);
    EXPECT_FLOAT_EQ(sales_fuelshr(R, y, 2, 1), 1.0f);
    EXPECT_FLOAT_EQ(sales_bytech(R, y, 1, 1), 6.0f);
    EXPECT_FLOAT_EQ(xstockt(1, R, y, 1, 6), 2.0f);
    EXPECT_FLOAT_EQ(hfeff_new(R, y, 1, 1, 1), 30.0f);  // divided by cdf once
    EXPECT_FLOAT_EQ(mpgfinal(R, y, 1, 6), 100.0f);
    // Class 1: 1 / (0.75 / 30 + 0.25 / 100); class 2: 30; blended 0.8 / 0.2.
    EXPECT_NEAR(mpgavg(R, y), 0.8f / (0.75f / 30.0f + 0.25f / 100.0f) + 0.2f * 30.0f, 1e-4f);
    for (int t = 1; t <= 8; ++t) EXPECT_EQ(sales_fuelshr(R, y + 1, 1, t), 0.0f);
    const auto lines = diag.lines();
    const auto recs = with_label(lines, "stock_debug1");
    ASSERT_EQ(recs.size(), 32u);
    const std::vector<double> want{2015, R, 1, 6, 0.25, 2, 0.8, 8, 2};
    const auto got = numbers(recs[5], "stock_debug1");
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
    EXPECT_EQ(with_label(lines, "getavg1_dbg").size(), 32u);
}

// ---------------------------------------------------------------------------

void clear_stock() {
    testing::set_years();
    zero(sales_bytech, sales_fuelshr, xstockt, ldv_usedimports, hstock, xfeff, hfeff_new, vktratio, cdf, xeffavg,
         stock_det, stock_fuelshr, vkt_ldv, new_aadtpv, vstock_b, mpgfinal, hldvstock, hldvstockp, surv_ann25);
    survann.fill(0.9f);
}

// One-year survival of region R, class 1, that differs by age and year.
float surv_of(int i, int y) { return 0.98f - 0.01f * static_cast<float>(i) - 0.002f * static_cast<float>(y - 2025); }

TEST(VintageStock, AgesSurviveImportsFollowOldSalesAndHistoryScales) {
    clear_stock();
    DiagFile diag(true);
    const int vt = 1, m2 = 2;
    for (int y = 2028; y <= 2031; ++y)
        for (int i = 1; i <= 25; ++i) survann(R, i, y, vt) = surv_of(i, y);
    surv_ann25(R) = 0.7f;
    for (int i = 1; i <= 25; ++i) xstockt(i, R, 2029, vt, m2) = static_cast<float>(i);
    sales_bytech(R, 2030, vt, m2) = 5.0f;
    sales_fuelshr(R, 2027, vt, m2) = 0.5f;
    sales_fuelshr(R, 2005, vt, m2) = 0.25f;
    ldv_usedimports(R, 2030, 3, vt) = 2.0f;
    ldv_usedimports(R, 2030, 25, vt) = 4.0f;
    pass_vintagestock(R, 2030, vt, m2);
    // Each age survives with the previous year's survival of the age before.
    EXPECT_EQ(xstockt(1, R, 2030, vt, m2), 5.0f);
    EXPECT_FLOAT_EQ(xstockt(2, R, 2030, vt, m2), surv_of(1, 2029) * 1.0f);
    EXPECT_FLOAT_EQ(xstockt(3, R, 2030, vt, m2), surv_of(2, 2029) * 2.0f + 0.5f * 2.0f);
    EXPECT_FLOAT_EQ(xstockt(24, R, 2030, vt, m2), surv_of(23, 2029) * 23.0f);
    // The 25-and-older group: survivors of age 24, imports with the mix of 2005,
    // and 0.7 of itself.
    EXPECT_FLOAT_EQ(xstockt(25, R, 2030, vt, m2), surv_of(24, 2029) * 24.0f + 0.25f * 4.0f + 0.7f * 25.0f);
    const auto lines = diag.lines();
    EXPECT_EQ(with_label(lines, "stock_debug3").size(), 25u);
    EXPECT_EQ(with_label(lines, "stock_import_debug").size(), 23u);

    // A history year: the ages are scaled to the historical stock.
    clear_stock();
    for (int i = 1; i <= 3; ++i) xstockt(i, R, 2014, vt, m2) = 1.0f;
    sales_bytech(R, 2015, vt, m2) = 1.0f;
    hstock(R, 2015, 1, vt, m2) = 11.6f;
    pass_vintagestock(R, 2015, vt, m2);
    float s = 0.0f;
    for (int i = 1; i <= 25; ++i) s += xstockt(i, R, 2015, vt, m2);
    EXPECT_NEAR(s, 11.6f, 1e-5f);
    EXPECT_NEAR(xstockt(1, R, 2015, vt, m2), 11.6f / 3.7f, 1e-5f);
}

TEST(VintageStock, AYearWithoutSalesKeepsTheSurvivors) {
    clear_stock();
    const int vt = 2, m2 = 6;
    xstockt(1, R, 2039, vt, m2) = 4.0f;
    xstockt(5, R, 2039, vt, m2) = 2.0f;
    sales_fuelshr(R, 2036, vt, m2) = 0.1f;
    ldv_usedimports(R, 2040, 4, vt) = 10.0f;
    pass_vintagestock(R, 2040, vt, m2);  // no sales in 2040
    EXPECT_EQ(xstockt(1, R, 2040, vt, m2), 0.0f);
    EXPECT_FLOAT_EQ(xstockt(2, R, 2040, vt, m2), 3.6f);
    EXPECT_FLOAT_EQ(xstockt(4, R, 2040, vt, m2), 1.0f);
    EXPECT_FLOAT_EQ(xstockt(6, R, 2040, vt, m2), 1.8f);
    // And their fuel economy: each vintage keeps its own.
    hfeff_new(R, 2040, 1, vt, m2) = 100.0f;
    for (int i = 1; i <= 25; ++i) xfeff(i, 2039, vt, m2) = 50.0f;
    for (int i = 1; i <= 25; ++i) vktratio(R, i, vt) = 1.0f;
    cdf(2040) = 0.8f;
    vstock_b(R, 2040, vt) = 64.0f;
    pass_stockeff(R, 2040, vt, m2);
    EXPECT_FLOAT_EQ(stock_det(R, 2040, vt, m2), 6.4f);
    EXPECT_FLOAT_EQ(stock_fuelshr(R, 2040, vt, m2), 0.1f);
    EXPECT_NEAR(xeffavg(R, 2040, vt, m2), 40.0f, 1e-4f);
}

TEST(StockEfficiency, ARegionReadsOnlyItsOwnVintages) {
    clear_stock();
    const int vt = 1, m2 = 1, a = 2, b = 3;
    // Region a sells 20 mpg cars every year; region b 40 mpg cars, but none in 2030.
    for (int r : {a, b}) {
        for (int i = 1; i <= 25; ++i) vktratio(r, i, vt) = 1.0f;
        for (int y = 2029; y <= 2031; ++y) {
            cdf(y) = 1.0f;
            hfeff_new(r, y, 1, vt, m2) = r == a ? 20.0f : 40.0f;
            sales_bytech(r, y, vt, m2) = r == b && y == 2030 ? 0.0f : 1.0f;
        }
    }
    for (int r : {a, b})
        for (int y = 2029; y <= 2031; ++y) {
            pass_vintagestock(r, y, vt, m2);
            pass_stockeff(r, y, vt, m2);
        }
    // Region b in 2031: the new car and the survivor of 2029, both of region b at 40 mpg.
    EXPECT_FLOAT_EQ(stock_det(b, 2031, vt, m2), 1.0f + 0.81f);
    EXPECT_EQ(xfeff(3, 2031, vt, m2), 40.0f);
    EXPECT_NEAR(xeffavg(b, 2031, vt, m2), 40.0f, 1e-4f);
    EXPECT_NEAR(xeffavg(b, 2030, vt, m2), 40.0f, 1e-4f);  // the survivors alone
}

TEST(StockEfficiency, ConstantFuelEconomyAndFallbacks) {
    clear_stock();
    DiagFile diag(true);
    const int vt = 1;
    for (int y = 2022; y <= 2024; ++y) {
        cdf(y) = 0.8f;
        vstock_b(R, y, vt) = 10.0f;
        for (int m2 = 1; m2 <= 3; ++m2) {
            hfeff_new(R, y, 1, vt, m2) = 30.0f;
            mpgfinal(R, y, vt, m2) = 30.0f;
            new_aadtpv(R, y, vt, m2) = 15000.0f + 100.0f * static_cast<float>(y - 2022);
        }
    }
    for (int i = 1; i <= 25; ++i) vktratio(R, i, vt) = 1.0f - 0.02f * static_cast<float>(i);
    for (int y = 2022; y <= 2024; ++y)
        for (int i = 1; i <= 5; ++i) xstockt(i, R, y, vt, 1) = static_cast<float>(i);
    // Technology 2: a stock share but no vintage with a fuel economy, so no
    // travel-weighted average; it takes technology 1's, not its own new one.
    for (int y = 2022; y <= 2023; ++y) hfeff_new(R, y, 1, vt, 2) = 0.0f;
    for (int y = 2022; y <= 2024; ++y) mpgfinal(R, y, vt, 2) = 35.0f;
    xstockt(2, R, 2024, vt, 2) = 1.0f;
    for (int y = 2022; y <= 2024; ++y)
        for (int m2 = 1; m2 <= 3; ++m2) pass_stockeff(R, y, vt, m2);
    EXPECT_NEAR(xeffavg(R, 2024, vt, 1), 24.0f, 1e-4f);  // cdf × F whatever the weights
    EXPECT_FLOAT_EQ(stock_det(R, 2024, vt, 1), 15.0f);
    EXPECT_FLOAT_EQ(vkt_ldv(R, 2024, vt, 1), 15.2f * 15.0f);  // the year's own distance
    EXPECT_FLOAT_EQ(stock_fuelshr(R, 2024, vt, 1), 1.5f);
    EXPECT_NEAR(xeffavg(R, 2024, vt, 2), 24.0f, 1e-4f);
    EXPECT_FLOAT_EQ(xeffavg(R, 2024, vt, 3), 0.8f * 30.0f);  // no stock: cdf × new fuel economy
    const auto lines = diag.lines();
    EXPECT_EQ(with_label(lines, "avg_eff_check").size(), 9u);
    EXPECT_EQ(with_label(lines, "hist_stockshr_check").size(), 9u);

    // A history year: the historical stock, its share of the class's part of the
    // region's stock (private 0.6 of 20, commercial 0.4 of 20).
    sysvar.abnorm_switch = 0;  // the diagnostic file is read and closed
    hldvstockp(R, 2015) = 0.6f;
    hldvstock(R, 2015) = 20.0f;
    hstock(R, 2015, 1, 1, 2) = 6.0f;
    hstock(R, 2015, 1, 2, 2) = 3.0f;
    for (int c = 1; c <= 2; ++c) pass_stockeff(R, 2015, c, 2);
    EXPECT_FLOAT_EQ(stock_fuelshr(R, 2015, 1, 2), 6.0f / (0.6f * 20.0f));
    EXPECT_FLOAT_EQ(stock_fuelshr(R, 2015, 2, 2), 3.0f / (0.4f * 20.0f));
    EXPECT_EQ(stock_det(R, 2015, 1, 2), 6.0f);
    EXPECT_EQ(stock_det(R, 2015, 2, 2), 3.0f);
}

TEST(StockEfficiency, AverageAgeOfThePrivateFleet) {
    clear_stock();
    xstockt(1, R, 2030, 1, 1) = 1.0f;
    xstockt(3, R, 2030, 1, 6) = 3.0f;
    xstockt(10, R, 2030, 2, 1) = 50.0f;  // class 2 does not count
    pass_avgage(R, 2030);
    EXPECT_FLOAT_EQ(ldv_avgage(R, 2030, 1), (1.0f + 9.0f) / 4.0f);
    EXPECT_EQ(ldv_avgage(R, 2030, 2), 0.0f);
    pass_avgage(R, 2031);
    EXPECT_EQ(ldv_avgage(R, 2031, 1), 0.0f);
}

// ---------------------------------------------------------------------------

TEST(Stations, SubsidyStepsStationsAndFuelAvailability) {
    testing::set_years();
    zero(sales_bytech, trig1, trig2, prisub, comsub, numstats, switch_rat, sta_rat, stock_det, stock_fuelshr, altsta,
         favail, trigamt1, trigamt2, max_rat_l, slp_rat_l, lvl_rat_l, max_rat_m, slp_rat_m, lvl_rat_m, max_rat_h,
         slp_rat_h, lvl_rat_h);
    DiagFile diag(true);
    const int vt = 1;
    numstats(1, R) = 1000.0f;
    numstats(6, R) = 100.0f;
    sta_rat(1, R) = 1000.0f;
    switch_rat(6, R) = 1.0f;
    max_rat_l(6, R) = 41.0f;
    slp_rat_l(6, R) = 0.5f;
    lvl_rat_l(6, R) = 2.0f;
    // Technologies 7 and 8 on the medium and the high curve, each at its midpoint.
    switch_rat(7, R) = 2.0f;
    max_rat_m(7, R) = 60.0f;
    slp_rat_m(7, R) = 1.0f;
    lvl_rat_m(7, R) = 2.0f;
    switch_rat(8, R) = 3.0f;
    max_rat_h(8, R) = 90.0f;
    slp_rat_h(8, R) = 1.0f;
    lvl_rat_h(8, R) = 2.0f;
    for (int y = 2021; y <= 2023; ++y) {
        stock_det(R, y, vt, 1) = 100.0f + static_cast<float>(y - 2021);
        stock_det(R, y, vt, 6) = 0.1f * static_cast<float>(y - 2020);
        for (int c = 1; c <= 2; ++c)
            for (int m2 : {6, 7, 8}) stock_fuelshr(R, y, c, m2) = 0.02f;
    }
    // Sales of 2021: 10 in all, technology 6 has 1, between its two triggers.
    sales_bytech(R, 2021, 1, 1) = 9.0f;
    sales_bytech(R, 2021, 1, 6) = 1.0f;
    trig1(6, R) = 0.05f;
    trig2(6, R) = 0.2f;
    for (int y = 1980; y <= 2050; ++y) {
        prisub(y, 6, R) = 4000.0f;
        comsub(y, 6, R) = 2000.0f;
    }
    for (int y = 2021; y <= 2023; ++y)
        for (int c = 1; c <= 2; ++c)
            for (int m2 : {1, 6, 7, 8}) pass_stations(R, y, c, m2);
    // 2021: 1000 and 100 stations; 2022: the subsidies of both classes cut by a quarter from 2022 on.
    EXPECT_FLOAT_EQ(favail(R, 2021, vt, 6), 0.1f);
    EXPECT_EQ(prisub(2021, 6, R), 4000.0f);  // 2020 sales were zero
    EXPECT_EQ(prisub(2022, 6, R), 3000.0f);
    EXPECT_EQ(prisub(2050, 6, R), 3000.0f);
    EXPECT_EQ(comsub(2021, 6, R), 2000.0f);
    EXPECT_EQ(comsub(2022, 6, R), 1500.0f);
    EXPECT_EQ(comsub(2050, 6, R), 1500.0f);
    EXPECT_EQ(sta_rat(6, R), 21.0f);  // at the midpoint share: half the ceiling, 20.5, rounded away from zero
    // Growth of 0.1 million vehicles per year at 21 a station, gasoline 1 million at 1000.
    EXPECT_FLOAT_EQ(altsta(R, 2022, vt, 6), 100.0f + 0.1e6f / 21.0f);
    EXPECT_FLOAT_EQ(altsta(R, 2022, vt, 1), 2000.0f);
    EXPECT_FLOAT_EQ(altsta(R, 2023, vt, 6), altsta(R, 2022, vt, 6) + 0.1e6f / 21.0f);  // the growth of 2023 alone
    EXPECT_EQ(sta_rat(7, R), 30.0f);
    EXPECT_EQ(sta_rat(8, R), 45.0f);
    EXPECT_EQ(favail(R, 2022, vt, 6), 1.0f);  // capped at technology 1's value
    EXPECT_EQ(with_label(diag.lines(), "station_ratios").size(), 24u);
    pass_favailcopy(R, 2022);
    EXPECT_EQ(favail(R, 2022, 2, 6), favail(R, 2022, 1, 6));
}

// ---------------------------------------------------------------------------

void clear_unmet() {
    testing::set_years();
    zero(vkt_ldv, vkt, pkt_byserv, lf_pass, allocate_unmet, unmet, unmetpct, covid_ldv, covid_transit);
    covid_ldv.fill(1.0f);
    covid_transit.fill(1.0f);
    lf_pass(R, 2021, 3) = 20.0f;
}

// One year with 100 unmet vehicle-km at 1.5 passengers and the given bus and rail travel.
void unmet_year(int y, float bus_pkm, float rail_pkm, float alloc) {
    vkt(1, R, y) = 1100.0f;
    vkt_ldv(R, y, 1, 1) = 1000.0f;
    lf_pass(R, y, 1) = 1.5f;
    lf_pass(R, y, 3) = 20.0f;
    vkt(3, R, y) = bus_pkm / 20.0f;
    pkt_byserv(3, R, y) = bus_pkm;
    pkt_byserv(4, R, y) = rail_pkm;
    allocate_unmet(R, y) = alloc;
    pass_unmet(R, y);
}

TEST(Unmet, ShiftToBusAndRail) {
    struct Case {
        const char* what;
        float bus, rail, alloc;
        float bus_lf, bus_vkt, bus_pkm, rail_pkm;
    } cases[] = {
        // 150 passenger-km unmet; buses get 75 (their share), load factor 21.5
        // within the ceiling of 22; rail's share (72.3) does not exceed that.
        {"bus fills up", 1000.0f, 1000.0f, 0.1f, 21.5f, 50.0f, 1075.0f, 1000.0f},
        // Buses get 75 and would pass the ceiling: load factor 22 and the 75
        // passenger-km added at it, 175 / 22 vehicle-km.
        {"above the ceiling", 100.0f, 100.0f, 1.0f, 22.0f, 175.0f / 22.0f, 175.0f, 100.0f},
        // No bus travel: buses take nothing, rail its capped share.
        {"no buses", 0.0f, 1000.0f, 0.05f, 20.0f, 0.0f, 0.0f, 1050.0f},
        // Neither: nothing moves and nothing is undefined.
        {"neither", 0.0f, 0.0f, 0.5f, 20.0f, 0.0f, 0.0f, 0.0f},
        // No rail travel: buses take all of it up to their cap of 100, just at the ceiling.
        {"no rail", 1000.0f, 0.0f, 0.1f, 22.0f, 50.0f, 1100.0f, 0.0f},
    };
    for (const Case& k : cases) {
        clear_unmet();
        unmet_year(2030, k.bus, k.rail, k.alloc);
        EXPECT_FLOAT_EQ(unmet(R, 2030, 3), 100.0f) << k.what;
        EXPECT_FLOAT_EQ(unmetpct(R, 2030, 3), 100.0f / 1100.0f) << k.what;
        EXPECT_FLOAT_EQ(pkt_byserv(1, R, 2030), 1500.0f) << k.what;
        EXPECT_NEAR(lf_pass(R, 2030, 3), k.bus_lf, 1e-4f) << k.what;
        EXPECT_NEAR(vkt(3, R, 2030), k.bus_vkt, 1e-3f) << k.what;
        EXPECT_NEAR(pkt_byserv(3, R, 2030), k.bus_pkm, 1e-2f) << k.what;
        EXPECT_NEAR(pkt_byserv(4, R, 2030), k.rail_pkm, 1e-2f) << k.what;
    }
}

TEST(Unmet, RailTakesWhatItsCapExceedsTheBusShift) {
    clear_unmet();
    unmet_year(2030, 500.0f, 1500.0f, 1.0f);
    const float to_bus = 100.0f * (500.0f / 2000.0f) * 1.5f;  // 37.5: load factor 21.5
    EXPECT_NEAR(pkt_byserv(3, R, 2030), 21.5f * 25.0f, 1e-3f);
    EXPECT_NEAR(vkt(3, R, 2030), 25.0f, 1e-5f);
    const float b2 = 21.5f * 25.0f;
    EXPECT_NEAR(pkt_byserv(4, R, 2030), 1500.0f + (100.0f * (1500.0f / (b2 + 1500.0f)) * 1.5f - to_bus), 1e-2f);
}

TEST(Unmet, HistoryYearRecordsAndCovidFactors) {
    clear_unmet();
    covid_ldv(R, 2021) = 0.9f;
    covid_transit(R, 2021) = 0.8f;
    unmet_year(2021, 1000.0f, 1000.0f, 0.1f);  // recorded, not shifted
    EXPECT_FLOAT_EQ(unmet(R, 2021, 3), 100.0f);
    // 2021: the LDV and rail factors apply, the bus factor only from 2022.
    EXPECT_FLOAT_EQ(vkt(1, R, 2021), 0.9f * 1100.0f);
    EXPECT_EQ(pkt_byserv(3, R, 2021), 1000.0f);
    EXPECT_EQ(vkt(3, R, 2021), 50.0f);
    EXPECT_FLOAT_EQ(pkt_byserv(4, R, 2021), 800.0f);

    clear_unmet();
    covid_ldv(R, 2022) = 0.5f;
    covid_transit(R, 2022) = 0.9f;
    vkt(1, R, 2022) = 900.0f;  // no unmet travel
    vkt_ldv(R, 2022, 1, 1) = 1000.0f;
    vkt_ldv(R, 2022, 2, 3) = 10.0f;
    lf_pass(R, 2022, 1) = 1.5f;
    lf_pass(R, 2022, 3) = 20.0f;
    pkt_byserv(3, R, 2022) = 1000.0f;
    pkt_byserv(4, R, 2022) = 500.0f;
    pass_unmet(R, 2022);
    EXPECT_FLOAT_EQ(vkt(1, R, 2022), 450.0f);
    EXPECT_FLOAT_EQ(vkt_ldv(R, 2022, 2, 3), 5.0f);
    EXPECT_FLOAT_EQ(pkt_byserv(3, R, 2022), 1.08f * 0.9f * 1000.0f);
    EXPECT_FLOAT_EQ(vkt(3, R, 2022), 1.08f * 0.9f * 1000.0f / 20.0f);
    EXPECT_FLOAT_EQ(pkt_byserv(4, R, 2022), 450.0f);
    EXPECT_FLOAT_EQ(pkt_byserv(1, R, 2022), 1500.0f);  // before the factor
}

// ---------------------------------------------------------------------------

void clear_cons() {
    testing::set_years();
    zero(passcons, milesperveh, stock_det, vkt_ldv, xeffavg, stock_fuelshr, split_phev, vkt, pkt_byserv, xeffavg23whl,
         xeffavgbus, vktfuelshr_23whl, vktfuelshr_bus, share_rl_p, eff_passrailds, eff_passrailel);
}

float total_of_fuels(int y, int mode) {
    float s = 0.0f;
    for (int f = 1; f <= 10; ++f) s += passcons(R, y, f, mode);
    return s;
}

TEST(FuelCons, OneMileAt25MpgAndThePluginSplit) {
    clear_cons();
    DiagFile diag(true);
    const int y = 2030;
    vkt_ldv(R, y, 1, 1) = 1.609344f;  // one mile
    xeffavg(R, y, 1, 1) = 25.0f;
    stock_det(R, y, 1, 1) = 0.001f;
    vkt_ldv(R, y, 1, 8) = 4.0f * 1.609344f;
    xeffavg(R, y, 1, 8) = 25.0f;
    xeffavg(R, y, 1, 6) = 100.0f;
    split_phev(R, y) = 0.25f;
    pass_fuelcons(R, y);
    EXPECT_NEAR(passcons(R, y, 1, 1), 5.002857f + 3.0f * 5.002857f, 1e-4f);
    EXPECT_NEAR(passcons(R, y, 7, 1), 5.002857f / 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(passcons(R, y, 11, 1), total_of_fuels(y, 1));
    EXPECT_NEAR(milesperveh(R, y, 1, 1), 1.0e6f, 1.0f);  // 1000 × km / stock, in miles
    const auto lines = diag.lines();
    EXPECT_EQ(with_label(lines, "PassLDVCons_check").size(), 3u);  // technologies 1, 6 and 8
    EXPECT_EQ(with_label(lines, "rail_passcons_check").size(), 1u);

    clear_cons();
    vkt_ldv(R, y, 1, 1) = 1.609344f;
    xeffavg(R, y, 1, 1) = 25.0f;
    pass_fuelcons(R, y);
    EXPECT_NEAR(passcons(R, y, 1, 1), 5.002857f, 1e-5f);
}

TEST(FuelCons, NegativeLdvUseIsToldAndReplacedByZero) {
    clear_cons();
    const int y = 2031;
    vkt_ldv(R, y, 1, 2) = -3.0f;
    xeffavg(R, y, 1, 2) = 30.0f;
    stock_det(R, y, 1, 2) = 1.0f;
    vkt_ldv(R, y, 1, 1) = 3.0f;
    xeffavg(R, y, 1, 1) = 30.0f;
    const std::string old(sys::rlaba.str(R));
    assign_text(sys::rlaba(R), "EUR");
    ::testing::internal::CaptureStdout();
    pass_fuelcons(R, y);
    std::fflush(stdout);
    const std::string out = ::testing::internal::GetCapturedStdout();
    assign_text(sys::rlaba(R), old);
    EXPECT_EQ(passcons(R, y, 2, 1), 0.0f);
    EXPECT_FLOAT_EQ(passcons(R, y, 11, 1), passcons(R, y, 1, 1));
    EXPECT_NE(out.find(" Negative fuel (f=           2 ) LDV consumption in EUR in    2031 . Original value: "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(" Fuels = {1:MG,2:DS,3:JF,4:RS,5:LG,6:CL,7:EL,8:NG,9:RN,10:HY}\n"), std::string::npos);
    EXPECT_NE(out.find(" VKT:   -3.00000000     . Efficiency:    30.0000000     . Stock:    1.00000000     ."),
              std::string::npos)
        << out;
}

TEST(FuelCons, WheelersBusesAndRail) {
    clear_cons();
    const int y = 2010;
    vkt(2, R, y) = 2.0f * 1.609344f;
    vkt(3, R, y) = 1.609344f;
    xeffavg23whl(R, y, 1) = 25.0f;
    vktfuelshr_23whl(R, y, 1) = 0.5f;
    xeffavg23whl(R, y, 6) = 50.0f;
    vktfuelshr_23whl(R, y, 6) = 0.5f;
    xeffavgbus(R, y, 6) = 25.0f;
    vktfuelshr_bus(R, y, 6) = 0.5f;
    xeffavgbus(R, y, 8) = 25.0f;
    vktfuelshr_bus(R, y, 8) = 0.5f;
    xeffavgbus(R, y, 2) = 0.0f;  // no fuel economy: nothing
    vktfuelshr_bus(R, y, 2) = 1.0f;
    pkt_byserv(4, R, y) = 100.0f;
    share_rl_p(R, y) = 0.25f;
    eff_passrailds(R, y) = 2.0f;
    eff_passrailel(R, y) = 1.0f;
    pass_fuelcons(R, y);
    EXPECT_NEAR(passcons(R, y, 1, 2), 5.002857f, 1e-5f);
    EXPECT_NEAR(passcons(R, y, 7, 2), 5.002857f / 2.0f, 1e-5f);
    EXPECT_NEAR(passcons(R, y, 7, 3), 5.002857f, 1e-5f);  // technologies 6 and 8 both electricity
    EXPECT_EQ(passcons(R, y, 2, 3), 0.0f);
    EXPECT_FLOAT_EQ(passcons(R, y, 2, 4), 50.0f);
    EXPECT_FLOAT_EQ(passcons(R, y, 7, 4), 75.0f);
    for (int mode = 2; mode <= 4; ++mode) EXPECT_FLOAT_EQ(passcons(R, y, 11, mode), total_of_fuels(y, mode));
}

}  // namespace
}  // namespace quor::trn
