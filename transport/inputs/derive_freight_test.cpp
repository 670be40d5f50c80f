#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "system/blocks.h"
#include "transport/inputs/derivations.h"
#include "transport/inputs/derive_test_util.h"
#include "transport/common/freightvars.h"
#include "transport/inputs/tinput.h"
#include "transport/common/winputs.h"

namespace quor::trn {
namespace {

using namespace testing;

void clear_tonnage_inputs() {
    zero(dr_tr, el_tr, am_tr, fr_tons_tr, fr_tons_rl, fr_tons_dw, fr_tons_pp, fr_tons_ar, fr_tons_all, tmacgo_ppp,
         tcoeftr, bcoeftr, gcoeftr, switchtr, bftr);
    sys::macgo_ppp.fill(0.0f);
    for (int r = 1; r <= 16; ++r) {
        dr_tr(r) = 0.1f;
        el_tr(r) = 10.0f;
    }
}

TEST(FreightTonnage, CapitalRecoveryFactorAndItsZeroRateLimit) {
    testing::set_years();
    clear_tonnage_inputs();
    struct Case {
        float rate, life;
        double expected;
    };
    const Case cases[] = {
        {0.1f, 10.0f, 0.16274539},   // 0.1 / (1 - 1.1^-10)
        {0.05f, 20.0f, 0.08024259},  // 0.05 / (1 - 1.05^-20)
        {0.0f, 8.0f, 0.125},         // no discounting: one over the life
        {0.0f, 20.0f, 0.05},
    };
    for (int i = 0; i < 4; ++i) {
        dr_tr(i + 1) = cases[i].rate;
        el_tr(i + 1) = cases[i].life;
    }
    derive_freight_tonnage();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(std::isfinite(am_tr(i + 1))) << i;
        EXPECT_NEAR(am_tr(i + 1), cases[i].expected, 1e-6) << i;
    }
}

TEST(FreightTonnage, SectorTotalsSharesAndRatiosToGrossOutput) {
    testing::set_years();
    clear_tonnage_inputs();
    // Region 2, 2005: sector 3 (macro industry 17) and sector 5 (industry 1); industry 11 enters nothing.
    sys::macgo_ppp(2, 2005, 17) = 500.0f;
    sys::macgo_ppp(2, 2005, 1) = 200.0f;
    sys::macgo_ppp(2, 2005, 11) = 999.0f;
    fr_tons_tr(3, 2005, 2) = 30.0f;
    fr_tons_rl(3, 2005, 2) = 10.0f;
    fr_tons_dw(3, 2005, 2) = 5.0f;
    fr_tons_pp(3, 2005, 2) = 3.0f;
    fr_tons_ar(3, 2005, 2) = 2.0f;
    fr_tons_tr(5, 2005, 2) = 7.0f;
    // 1998 has no gross output.
    fr_tons_tr(3, 1998, 2) = 4.0f;
    fr_tons_rl(3, 1998, 2) = 4.0f;

    derive_freight_tonnage();

    for (int k = 1; k <= 15; ++k) {
        const double want = k == 3 ? 500.0 : k == 5 ? 200.0 : 0.0;
        EXPECT_EQ(tmacgo_ppp(2, 2005, k), want) << k;
    }
    EXPECT_EQ(tmacgo_ppp(2, 2000, 3), 0.0);
    EXPECT_FLOAT_EQ(fr_tons_tr(16, 2005, 2), 37.0f);
    EXPECT_FLOAT_EQ(fr_tons_rl(16, 2005, 2), 10.0f);
    EXPECT_FLOAT_EQ(fr_tons_all(16, 2005, 2), 57.0f);
    EXPECT_FLOAT_EQ(fr_tons_all(3, 2005, 2), 50.0f);
    EXPECT_FLOAT_EQ(fr_tons_tr_shr(3, 2005, 2), 0.6f);
    EXPECT_DOUBLE_EQ(fr_tpdo(3, 2005, 2), 50.0 / 500.0 / 1000.0);
    EXPECT_NEAR(fr_vos(3, 2005, 2), 10000.0, 1e-9);
    EXPECT_FLOAT_EQ(fr_tons_tr_shr(5, 2005, 2), 1.0f);
    EXPECT_NEAR(fr_vos(5, 2005, 2), 200.0 / 7.0 * 1000.0, 1e-6);
    // A sector without tons: zero share, zero ratio, zero value per ton.
    EXPECT_EQ(fr_tons_tr_shr(4, 2005, 2), 0.0f);
    EXPECT_EQ(fr_vos(4, 2005, 2), 0.0);
    // Without gross output the plain five-mode sum stays and no ratio is formed.
    EXPECT_FLOAT_EQ(fr_tons_all(3, 1998, 2), 8.0f);
    EXPECT_FLOAT_EQ(fr_tons_tr_shr(3, 1998, 2), 0.5f);
    EXPECT_EQ(fr_tpdo(3, 1998, 2), 0.0);
    EXPECT_EQ(fr_vos(3, 1998, 2), 0.0);
}

TEST(FreightTonnage, DiagnosticRecordsFixedAndFreeFormat) {
    testing::set_years();
    clear_tonnage_inputs();
    fr_tons_tr(1, 1995, 1) = 1.0f;
    fr_tons_rl(1, 1995, 1) = 2.0f;
    fr_tons_dw(1, 1995, 1) = 3.0f;
    fr_tons_tr(2, 1995, 1) = 1.0e9f;  // too wide for F14.6
    tcoeftr(1, 1) = 1.5f;
    bcoeftr(1, 1) = 2.0f;
    gcoeftr(1, 1) = 0.25f;
    switchtr(3) = 1;
    DiagFile diag;
    derive_freight_tonnage();
    const auto lines = diag.lines();

    ASSERT_EQ(lines.size(), 16u * 22 * 15 * 3 + 24 + 16 + 16 + 24);
    const std::string label30 = std::string(21, ' ') + "FR_Tons_ ";
    const std::string f6 = "      6.000000", f1 = "      1.000000", f2 = "      2.000000", f3 = "      3.000000",
                      f0 = "      0.000000";
    const std::string want = label30 + "    1 1995    1 " + f6 + " " + f1 + " " + f2 + " " + f3 + " " + f0 + " " + f0;
    EXPECT_EQ(lines[0].substr(0, want.size()), want);
    EXPECT_EQ(lines[0].find_first_not_of(' ', want.size()), std::string::npos);
    // Region, year, then sector order: three records per sector.
    const std::string stars(14, '*');
    EXPECT_EQ(lines[3].substr(0, 46), label30 + "    1 1995    2 ");
    EXPECT_EQ(lines[3].substr(46, 30), stars + " " + stars + " ");
    EXPECT_EQ(lines[1].substr(0, 30), std::string(10, ' ') + "Hist_FR_Tons_TR_Shr ");
    EXPECT_EQ(lines[2].substr(0, 30), std::string(7, ' ') + "hist_tonspgross_Output ");

    const std::size_t free0 = 16u * 22 * 15 * 3;
    EXPECT_EQ(lines[free0], " t_b_g  " + i32(1) + " " + i32(1) + fx("1.50000000") + fx("2.00000000") + fx("0.250000000"));
    EXPECT_EQ(with_label(lines, "t_b_g").size(), 24u);
    const auto sw = with_label(lines, "SwitchTR");
    ASSERT_EQ(sw.size(), 16u);
    EXPECT_EQ(sw[2], " SwitchTR  " + i32(3) + " " + i16(1));  // the switch is a 16-bit integer
    EXPECT_EQ(lines[free0 + 24 + 1].substr(0, 6), " BFTR ");
    EXPECT_EQ(with_label(lines, "TCoefTR").size(), 24u);
}

// Tons that are not a number give a truck share, a ratio to gross output and
// a value per ton that are not numbers; so does gross output that is not a number.
TEST(FreightTonnage, NotANumberTonsAndGrossOutputReachTheRatios) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int r = 5, y = 2010;
    struct Case {
        const char* what;
        bool tons_nan, go_nan;
        float share;
        double tpdo, vos;
    };
    const Case cases[] = {
        {"sound", false, false, 0.75f, 40.0 / 400.0 / 1000.0, 10000.0},
        {"rail tons not a number", true, false, nan, nan, nan},
        {"gross output not a number", false, true, 0.75f, nan, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::set_years();
        clear_tonnage_inputs();
        sys::macgo_ppp(r, y, 17) = c.go_nan ? nan : 400.0f;  // sector 3
        fr_tons_tr(3, y, r) = 30.0f;
        fr_tons_rl(3, y, r) = c.tons_nan ? nan : 10.0f;
        derive_freight_tonnage();
        EXPECT_TRUE(std::isnan(c.share) ? std::isnan(fr_tons_tr_shr(3, y, r)) : fr_tons_tr_shr(3, y, r) == c.share);
        EXPECT_TRUE(std::isnan(c.tpdo) ? std::isnan(fr_tpdo(3, y, r)) : fr_tpdo(3, y, r) == c.tpdo) << fr_tpdo(3, y, r);
        EXPECT_TRUE(std::isnan(c.vos) ? std::isnan(fr_vos(3, y, r)) : std::abs(fr_vos(3, y, r) - c.vos) < 1e-6)
            << fr_vos(3, y, r);
    }
}

// ---------------------------------------------------------------------------
// Truck history
// ---------------------------------------------------------------------------

void clear_truck_inputs() {
    zero(switchtr, hstock, hsales, hmileage, hfeff, hfeff_new, htrstock, htrsales, pctsalestr, pctstocktr, mpgfinaltr,
         vmtfinal_tr, effstandardtr);
}

TEST(TruckHistory, RunsOnlyWhenTheSixteenBitSumOfSwitchesIsPositive) {
    struct Case {
        std::int16_t a, b;
        bool runs;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {2, -1, true}, {-1, 1, false}, {32767, 32767, false}};
    for (const Case& c : cases) {
        testing::set_years();
        clear_truck_inputs();
        switchtr(3) = c.a;
        switchtr(9) = c.b;
        hstock(1, 2012, 6, 3, 1) = 5.0f;  // 2013 would be carried forward
        htrstock(1, 1990, 1) = 99.0f;     // cleared when the section runs
        derive_truck_history();
        EXPECT_EQ(htrstock(1, 1990, 1), c.runs ? 0.0f : 99.0f) << c.a << " " << c.b;
        EXPECT_EQ(hstock(1, 2013, 6, 3, 1), c.runs ? 5.0f : 0.0f) << c.a << " " << c.b;
        EXPECT_EQ(htrstock(1, 2013, 3), c.runs ? 5.0f : 0.0f);
    }
}

TEST(TruckHistory, CarriesZeroEntriesForwardFrom2010Only) {
    testing::set_years();
    clear_truck_inputs();
    switchtr(1) = 1;
    // Heavy trucks of region 2, technology 2: values in 2012, zeros in 2013 and 2014.
    hstock(2, 2012, 6, 3, 2) = 5.0f;
    hmileage(2, 2012, 6, 3, 2) = 100.0f;
    hfeff(2, 2012, 6, 3, 2) = 8.0f;
    hfeff_new(2, 2012, 6, 3, 2) = 9.0f;
    hstock(2, 2015, 6, 3, 2) = 7.0f;
    // Commercial light trucks (service 2, type 2) carry as well; 2009 is not filled,
    // 2010 is (from 2009).
    hstock(2, 2008, 2, 2, 1) = 3.0f;
    hstock(2, 2011, 2, 2, 1) = 4.0f;
    hstock(2, 2009, 2, 2, 3) = 6.0f;
    derive_truck_history();
    for (int y : {2013, 2014}) {
        EXPECT_EQ(hstock(2, y, 6, 3, 2), 5.0f) << y;
        EXPECT_EQ(hmileage(2, y, 6, 3, 2), 100.0f) << y;
        EXPECT_EQ(hfeff(2, y, 6, 3, 2), 8.0f) << y;
        EXPECT_EQ(hfeff_new(2, y, 6, 3, 2), 9.0f) << y;
        EXPECT_EQ(mpgfinaltr(2, y, 3, 2), 9.0f) << y;
    }
    EXPECT_EQ(hstock(2, 2016, 6, 3, 2), 7.0f);
    EXPECT_EQ(hstock(2, 2021, 6, 3, 2), 7.0f);
    EXPECT_EQ(hstock(2, 2009, 2, 2, 1), 0.0f);
    EXPECT_EQ(hstock(2, 2012, 2, 2, 1), 4.0f);
    EXPECT_EQ(hstock(2, 2010, 2, 2, 3), 6.0f);
    // Vehicle-miles of the heavy class: stock times distance in km, as miles.
    EXPECT_FLOAT_EQ(vmtfinal_tr(2, 2013, 3), 500.0f / 1.609344f);
}

TEST(TruckHistory, TechnologySharesLightTruckFuelEconomyAndStandards) {
    testing::set_years(2030);
    clear_truck_inputs();
    switchtr(16) = 1;
    const int r = 4, y = 2005;
    hsales(r, y, 6, 3, 1) = 3.0f;
    hsales(r, y, 6, 3, 2) = 1.0f;
    hstock(r, y, 7, 3, 2) = 10.0f;
    hstock(r, y, 7, 3, 3) = 30.0f;
    // Light trucks, technology 1: both services, weighted harmonic mean by distance x sales.
    hmileage(r, y, 1, 2, 1) = 10000.0f;
    hsales(r, y, 1, 2, 1) = 2.0f;
    hfeff_new(r, y, 1, 2, 1) = 20.0f;
    hmileage(r, y, 2, 2, 1) = 20000.0f;
    hsales(r, y, 2, 2, 1) = 1.0f;
    hfeff_new(r, y, 2, 2, 1) = 40.0f;
    hstock(r, y, 1, 2, 1) = 2.0f;  // light-truck stocks of both services
    hstock(r, y, 2, 2, 1) = 3.0f;
    // Technology 2: only service 2 has a value; technology 3: only service 1.
    hfeff_new(r, y, 2, 2, 2) = 30.0f;
    hfeff_new(r, y, 1, 2, 3) = 25.0f;
    // Technology 4: both fuel economies but no sales in either service.
    hfeff_new(r, y, 1, 2, 4) = 15.0f;
    hfeff_new(r, y, 2, 2, 4) = 45.0f;
    effstandard_mg(1, 2020, r) = 5.0f;
    effstandard_dl(1, 2020, r) = 10.0f;

    derive_truck_history();

    EXPECT_FLOAT_EQ(pctsalestr(y, r, 3, 1), 0.75f);
    EXPECT_FLOAT_EQ(pctsalestr(y, r, 3, 2), 0.25f);
    EXPECT_FLOAT_EQ(pctstocktr(r, y, 2, 2), 0.25f);
    EXPECT_FLOAT_EQ(pctstocktr(r, y, 2, 3), 0.75f);
    float sum = 0.0f;
    for (int m = 1; m <= 8; ++m) sum += pctsalestr(y, r, 1, m);
    EXPECT_FLOAT_EQ(sum, 1.0f);
    EXPECT_FLOAT_EQ(htrsales(r, y, 1), 3.0f);
    EXPECT_FLOAT_EQ(htrstock(r, y, 1), 5.0f);
    EXPECT_FLOAT_EQ(vmtfinal_tr(r, y, 1), (3.0f * 20000.0f + 10000.0f * 2.0f) / 1.609344f);  // both services, in miles
    EXPECT_NEAR(mpgfinaltr(r, y, 1, 1), 40000.0 / 1500.0, 1e-4);
    EXPECT_EQ(mpgfinaltr(r, y, 1, 2), 0.0f);
    EXPECT_EQ(mpgfinaltr(r, y, 1, 3), 25.0f);
    EXPECT_EQ(mpgfinaltr(r, y, 1, 4), 15.0f);  // nothing to weight by: the first service's value
    // Standards: gasoline and natural gas from the gasoline table, diesel from its own.
    EXPECT_EQ(effstandardtr(r, 2020, 1, 1), 47.0429192f);
    EXPECT_EQ(effstandardtr(r, 2020, 1, 3), 47.0429192f);
    EXPECT_EQ(effstandardtr(r, 2020, 1, 2), 23.5214596f);
    for (int m = 4; m <= 8; ++m) EXPECT_EQ(effstandardtr(r, 2020, 1, m), 0.0f) << m;
    EXPECT_EQ(effstandardtr(r, 2020, 2, 1), 0.0f);
}

TEST(TruckHistory, DiagnosticRecordsInYearRegionTechnologyOrder) {
    testing::set_years(2017);
    clear_truck_inputs();
    switchtr(1) = 1;
    hsales(1, 1980, 6, 3, 1) = 2.0f;
    hstock(1, 1980, 6, 3, 1) = 4.0f;
    DiagFile diag;
    derive_truck_history();
    const auto lines = diag.lines();
    // Per year, region and technology: three vehicle-mile records and three history records;
    // then per technology and region three share records; then the standards.
    const std::size_t per_year = 16 * 8 * 6 + 8 * 16 * 3;
    ASSERT_EQ(lines.size(), 42 * per_year + 16 * 3 * 8);
    EXPECT_EQ(lines[0].substr(0, 20), " VMTFinal_TR_trhist ");
    const std::string two = fx("2.00000000"), four = fx("4.00000000"), nil = fx("0.00000000");
    EXPECT_EQ(lines[3], " Hist_heavy_truck  " + i32(1) + " " + i32(1980) + " " + i32(1) + two + four + nil + nil + nil +
                            four + two);
    EXPECT_EQ(lines[4].substr(0, 18), " Hist_med_truck   ");
    EXPECT_EQ(with_label(lines, "Heavy_Pcts").size(), 42u * 8 * 16);
    const auto first_pct = with_label(lines, "Light_Pcts")[0];
    EXPECT_EQ(numbers(first_pct, "Light_Pcts"), (std::vector<double>{1, 1980, 1, 0, 0, 0}));
    EXPECT_EQ(numbers(with_label(lines, "Heavy_Pcts")[0], "Heavy_Pcts"), (std::vector<double>{1, 1980, 1, 1, 2, 2}));
    EXPECT_EQ(with_label(lines, "effstandard").size(), 16u * 3 * 8);
}

// A zero or negative class total leaves its shares at 0; a total that is not a
// number makes every share of its class not a number (the result check stops
// the run on it), and so does a light-truck fuel economy that is not a number.
TEST(TruckHistory, NotANumberTotalsReachTheSharesNegativeOnesLeaveThemZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int r = 3, y = 2005;
    struct Case {
        const char* what;
        std::function<void()> set;
        float heavy_stock[2], medium_sales[2], light_stock[2], light_mpg;  // technologies 1 and 2 (medium: 1 and 3)
    };
    const Case cases[] = {
        {"sound", [] {}, {0.75f, 0.25f}, {0.8f, 0.2f}, {0.5f, 0.5f}, 20.0f},
        {"heavy stock of technology 2 not a number", [&] { hstock(r, y, 6, 3, 2) = nan; }, {nan, nan}, {0.8f, 0.2f},
         {0.5f, 0.5f}, 20.0f},
        {"medium sales of technology 3 not a number", [&] { hsales(r, y, 7, 3, 3) = nan; }, {0.75f, 0.25f},
         {nan, nan}, {0.5f, 0.5f}, 20.0f},
        {"light stock total negative", [&] { hstock(r, y, 1, 2, 2) = -9.0f; }, {0.75f, 0.25f}, {0.8f, 0.2f},
         {0.0f, 0.0f}, 20.0f},
        {"light stock total zero", [&] { hstock(r, y, 1, 2, 2) = -4.0f; }, {0.75f, 0.25f}, {0.8f, 0.2f},
         {0.0f, 0.0f}, 20.0f},
        {"second service fuel economy not a number", [&] { hfeff_new(r, y, 2, 2, 1) = nan; }, {0.75f, 0.25f},
         {0.8f, 0.2f}, {0.5f, 0.5f}, nan},
        {"first service fuel economy not a number", [&] { hfeff_new(r, y, 1, 2, 1) = nan; }, {0.75f, 0.25f},
         {0.8f, 0.2f}, {0.5f, 0.5f}, nan},
    };
    auto same = [](float got, float want) { return std::isnan(want) ? std::isnan(got) : got == want; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::set_years(2030);
        clear_truck_inputs();
        switchtr(r) = 1;
        hstock(r, y, 6, 3, 1) = 6.0f;
        hstock(r, y, 6, 3, 2) = 2.0f;
        hsales(r, y, 7, 3, 1) = 4.0f;
        hsales(r, y, 7, 3, 3) = 1.0f;
        hstock(r, y, 1, 2, 1) = 3.0f;
        hstock(r, y, 2, 2, 1) = 1.0f;
        hstock(r, y, 1, 2, 2) = 4.0f;
        hfeff_new(r, y, 1, 2, 1) = 20.0f;  // the second service has none: the first's value
        c.set();
        derive_truck_history();
        for (int i = 0; i < 2; ++i) {
            EXPECT_PRED2(same, pctstocktr(r, y, 3, 1 + i), c.heavy_stock[i]) << i;
            EXPECT_PRED2(same, pctsalestr(y, r, 2, 1 + 2 * i), c.medium_sales[i]) << i;
            EXPECT_PRED2(same, pctstocktr(r, y, 1, 1 + i), c.light_stock[i]) << i;
        }
        EXPECT_PRED2(same, mpgfinaltr(r, y, 1, 1), c.light_mpg);
    }
}

// ---------------------------------------------------------------------------
// Freight history by mode
// ---------------------------------------------------------------------------

// A value for every table, year row and region, distinct across all three.
float cell(int table, int y, int r) {
    return 100.0f * static_cast<float>(table) + static_cast<float>(y) + 0.01f * static_cast<float>(r);
}

TEST(FreightHistory, TonMilesVehicleMilesLoadFactorsAndFuelShares) {
    testing::set_years(2045);  // the fuel-economy tables hold the years 1995 to 2045
    zero(truck_tonmiles, fr_ton_miles, fr_tonmishr, fr_lf, vmtfinal_tr, fr_mpg, eff_dm, eff_r, share_r_fuel,
         share_dm_fuel, fr_tonmishr_f, qeff_dm, qeff_r);
    // Size class 1, 2, 3 in turn; fuel economy by fuel (diesel, gasoline, LPG, natural gas) and class.
    Array<float, 2>* const shares[3] = {&qshare_t_l, &qshare_t_m, &qshare_t_h};
    Array<float, 2>* const loads[3] = {&qloadfactor_lt, &qloadfactor_mt, &qloadfactor_ht};
    const int mpg_fuels[4] = {2, 1, 5, 8};
    Array<float, 2>* const mpgs[3][4] = {{&qmpg_l_d, &qmpg_l_mg, &qmpg_l_lpg, &qmpg_l_cng},
                                         {&qmpg_m_d, &qmpg_m_mg, &qmpg_m_lpg, &qmpg_m_cng},
                                         {&qmpg_h_d, &qmpg_h_mg, &qmpg_h_lpg, &qmpg_h_cng}};
    for (int r = 1; r <= 16; ++r) {
        for (int y = 1; y <= 27; ++y) {
            qt_tonmiles(y, r) = cell(0, y, r);
            for (int c = 0; c < 3; ++c) {
                (*shares[c])(y, r) = 0.001f * cell(1 + c, y, r);
                (*loads[c])(y, r) = cell(4 + c, y, r);
            }
        }
        for (int y = 1; y <= 51; ++y) {
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 4; ++k) (*mpgs[c][k])(y, r) = cell(10 + 4 * c + k, y, r);
            qeff_r(y, r) = cell(30, y, r);
            qeff_dm(y, r) = cell(31, y, r);
        }
    }
    share_r_fuel(1, 2, 2040) = 9.0f;  // emptied
    fr_tonmishr_f(3, 2, 2000, 1) = 9.0f;  // other truck fuels are left alone
    // Column 4 is region 2 diesel, 5 region 2 electricity; truck column 8 is region 2 natural gas.
    qshare_r_f(1, 4) = 0.6f;
    qshare_r_f(1, 5) = 0.3f;
    qshare_dm_f(1, 6) = 0.2f;  // region 2 natural gas
    qshare_th_f(1, 8) = 0.1f;
    qshare_tl_f(1, 6) = 0.4f;  // region 2 gasoline

    derive_freight_history();

    for (int r : {2, 15}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(truck_tonmiles(r, 1999), cell(0, 5, r));
        EXPECT_EQ(fr_ton_miles(r, 1999), 1000.0f * cell(0, 5, r));
        for (int c = 1; c <= 3; ++c) {
            // History years: the year's own row; projection years: the last history row (2021).
            for (int year : {1995, 1999, 2021}) {
                EXPECT_EQ(fr_lf(r, year, c), cell(3 + c, year - 1994, r)) << year << " " << c;
                EXPECT_FLOAT_EQ(vmtfinal_tr(r, year, c),
                                0.001f * cell(c, year - 1994, r) * 1000.0f * cell(0, year - 1994, r) /
                                    cell(3 + c, year - 1994, r))
                    << year << " " << c;
            }
            for (int year : {2022, 2036, 2045}) {
                EXPECT_EQ(fr_lf(r, year, c), cell(3 + c, 27, r)) << year << " " << c;
                EXPECT_EQ(vmtfinal_tr(r, year, c), 0.0f) << year << " " << c;
            }
            EXPECT_EQ(fr_lf(r, 2046, c), 0.0f) << c;  // nothing after the last model year
            for (int year : {1995, 2021, 2022, 2045})
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(fr_mpg(mpg_fuels[k], r, year, c), cell(10 + 4 * (c - 1) + k, year - 1994, r))
                        << year << " " << c << " " << mpg_fuels[k];
            EXPECT_EQ(fr_mpg(2, r, 2046, c), 0.0f) << c;
        }
        for (int year : {1995, 2030, 2045}) {
            EXPECT_EQ(eff_r(r, year), cell(30, year - 1994, r)) << year;
            EXPECT_EQ(eff_dm(r, year), cell(31, year - 1994, r)) << year;
        }
        EXPECT_EQ(eff_r(r, 2046), 0.0f);
    }
    const int r = 2;
    EXPECT_EQ(share_r_fuel(2, r, 1995), 0.6f);
    EXPECT_EQ(share_r_fuel(7, r, 1995), 0.3f);
    EXPECT_EQ(share_r_fuel(1, r, 2040), 0.0f);
    EXPECT_EQ(share_dm_fuel(8, r, 1995), 0.2f);
    EXPECT_EQ(fr_tonmishr_f(8, r, 1995, 3), 0.1f);
    EXPECT_EQ(fr_tonmishr_f(1, r, 1995, 1), 0.4f);
    EXPECT_EQ(fr_tonmishr_f(3, r, 2000, 1), 9.0f);
}

}  // namespace
}  // namespace quor::trn
