#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "system/blocks.h"
#include "system/errors.h"
#include "transport/inputs/derivations.h"
#include "transport/inputs/derive_test_util.h"
#include "transport/common/freightvars.h"
#include "transport/common/gdps.h"
#include "transport/inputs/tinput.h"
#include "transport/common/winputs.h"
#include "transport/common/passvars.h"

namespace quor::trn {
namespace {

using namespace testing;

// ---------------------------------------------------------------------------
// Passenger inputs by year
// ---------------------------------------------------------------------------

void clear_pass_inputs(int lmyr = 2050) {
    testing::set_years(lmyr);
    zero(qadder_ev, qadder_phev, cdf, adder_ev, adder_phev, vktratio, qallocate, eff_standard, allocate_unmet,
         share_rl_p, eff_passrailds, eff_passrailel, vstockpercap, vstock, lf_pass, prisub6, comsub6, prisub, comsub,
         hldvstock, hldvstockp);
    sys::hpop.fill(1.0f);
    sys::pop.fill(1.0f);
}

// The five series filled between the five-year points, each with its own table of points.
struct Series {
    const char* name;
    Array<float, 2>* table;  // (16, 11) points
    Array<float, 2>* by_year;
};
std::vector<Series> five_series() {
    return {{"share_rl_p", &qshare_rl_p, &share_rl_p},
            {"eff_passrailds", &qeff_passrailds, &eff_passrailds},
            {"eff_passrailel", &qeff_passrailel, &eff_passrailel},
            {"eff_standard", &qeff_standard, &eff_standard},
            {"allocate_unmet", &qallocate, &allocate_unmet}};
}

constexpr int point(int year) { return (year - 1995) / 5; }

TEST(PassInputs, StraightLinesBetweenFiveYearPoints) {
    struct Case {
        int lmyr;
        float from, to;  // points at `start` and start + 5
        int start;
        std::vector<float> between;  // start + 1 .. start + 4
        float after;                 // start + 5
    };
    const Case cases[] = {
        {2050, 10.0f, 20.0f, 2000, {12.0f, 14.0f, 16.0f, 18.0f}, 20.0f},
        {2050, 0.0f, 5.0f, 2010, {0.0f, 0.0f, 0.0f, 0.0f}, 5.0f},  // a zero point holds, then the series jumps
        {2050, 10.0f, 0.0f, 2020, {8.0f, 6.0f, 4.0f, 2.0f}, 0.0f},  // down to a zero point
        {2050, 10.0f, 20.0f, 2045, {12.0f, 14.0f, 16.0f, 18.0f}, 20.0f},
        // A last model year inside a block still gets the line towards the next point;
        // years after the last model year keep their earlier value.
        {2048, 10.0f, 20.0f, 2045, {12.0f, 14.0f, 16.0f, 0.0f}, 20.0f},
        {2047, 10.0f, 20.0f, 2045, {12.0f, 14.0f, 0.0f, 0.0f}, 20.0f},
        {2003, 10.0f, 20.0f, 2000, {12.0f, 14.0f, 16.0f, 0.0f}, 20.0f},
    };
    for (const Case& c : cases) {
        clear_pass_inputs(c.lmyr);
        const int r = 6;
        float scale = 1.0f;
        for (const Series& s : five_series()) {
            (*s.table)(r, point(c.start)) = c.from * scale;
            (*s.table)(r, point(c.start + 5)) = c.to * scale;
            scale *= 2.0f;
        }
        derive_pass_inputs();
        scale = 1.0f;
        for (const Series& s : five_series()) {
            for (int i = 1; i <= 4; ++i)
                EXPECT_FLOAT_EQ((*s.by_year)(r, c.start + i), c.between[i - 1] * scale)
                    << s.name << " lmyr " << c.lmyr << " year " << c.start + i;
            EXPECT_EQ((*s.by_year)(r, c.start + 5), c.to * scale) << s.name << " lmyr " << c.lmyr;
            EXPECT_EQ((*s.by_year)(r, 1999), 0.0f) << s.name;
            scale *= 2.0f;
        }
    }
}

TEST(PassInputs, LineRecordsFollowTheFilledYears) {
    struct Case {
        int lmyr;
        std::size_t per_region;
    };
    for (const Case& c : {Case{2050, 10 * 4}, Case{2048, 9 * 4 + 3}, Case{2040, 8 * 4}}) {
        clear_pass_inputs(c.lmyr);
        qeff_passrailds(1, point(2005)) = 3.0f;
        qeff_passrailds(1, point(2010)) = 8.0f;
        qshare_rl_p(1, point(2005)) = 0.5f;
        DiagFile diag;
        derive_pass_inputs();
        const auto lines = diag.lines();
        const auto first = with_label(lines, "rail_eff_check1");
        const auto lines2 = with_label(lines, "rail_eff_check2");
        ASSERT_EQ(first.size(), 16u * 11) << c.lmyr;
        EXPECT_EQ(lines2.size(), 16u * c.per_region) << c.lmyr;
        if (c.lmyr != 2050) continue;
        EXPECT_EQ(first[1], " rail_eff_check1 " + i32(1) + " " + i32(2) + " " + i32(2005) + fx("3.00000000") +
                                fx("3.00000000") + fx("0.00000000") + fx("0.00000000") + fx("0.500000000"));
        // Four records per block, each with the values of the block start.
        for (int i = 4; i < 8; ++i)
            EXPECT_EQ(lines2[i], " rail_eff_check2 " + i32(1) + " " + i32(2005) + fx("3.00000000") +
                                     fx("0.00000000") + fx("0.500000000"));
    }
}

TEST(PassInputs, YearTablesAgeRatiosStockLoadFactorsAndSubsidies) {
    clear_pass_inputs(2030);
    qcdf(1) = 0.9f;
    qcdf(56) = 1.5f;
    qadder_ev(1) = 100.0f;
    qadder_phev(27) = 7.0f;  // 2021
    // Row 26 is region 2, age 1; row 400 region 16, age 25.
    qvktratio(26, 3) = 0.7f;
    qvktratio(400, 6) = 0.2f;
    const int r = 3;
    hldvstock(r, 2000) = 100.0f;
    hldvstock(r, 2015) = 300.0f;
    hldvstockp(r, 2000) = 0.75f;
    hldvstockp(r, 2015) = 0.5f;
    sys::hpop(r, 2000) = 50.0f;
    sys::pop(r, 2015) = 60.0f;
    lf_pass(r, 2021, 1) = 1.5f;
    lf_pass(r, 2021, 4) = 80.0f;
    lf_pass(r, 2020, 1) = 9.0f;
    prisub6(6, r) = 2500.0f;
    comsub6(8, r) = 1000.0f;

    derive_pass_inputs();

    for (int y : {1970, 1994, 1995}) {
        EXPECT_EQ(cdf(y), 0.9f) << y;
        EXPECT_EQ(adder_ev(y), 100.0f) << y;
    }
    EXPECT_EQ(cdf(2050), 1.5f);
    EXPECT_EQ(adder_phev(2021), 7.0f);
    EXPECT_EQ(vktratio(2, 1, 3), 0.7f);
    EXPECT_EQ(vktratio(16, 25, 6), 0.2f);
    EXPECT_FLOAT_EQ(vstockpercap(r, 2000, 1), 1.5f);  // 100 / 50 x 0.75, history population
    EXPECT_FLOAT_EQ(vstockpercap(r, 2000, 2), 0.5f);
    EXPECT_FLOAT_EQ(vstockpercap(r, 2000, 3), 2.0f);
    EXPECT_FLOAT_EQ(vstockpercap(r, 2015, 3), 5.0f);  // forecast population
    EXPECT_EQ(vstockpercap(r, 1999, 3), 0.0f);
    EXPECT_EQ(vstock(r, 2015, 1), 150.0f);
    EXPECT_EQ(vstock(r, 2015, 2), 150.0f);
    EXPECT_EQ(vstock(r, 2015, 3), 300.0f);
    for (int y : {2022, 2030}) {
        EXPECT_EQ(lf_pass(r, y, 1), 1.5f) << y;
        EXPECT_EQ(lf_pass(r, y, 4), 80.0f) << y;
    }
    EXPECT_EQ(lf_pass(r, 2031, 1), 0.0f);
    EXPECT_EQ(lf_pass(r, 2020, 1), 9.0f);
    EXPECT_EQ(prisub(2019, 6, r), 0.0f);
    for (int y : {2020, 2030}) {
        EXPECT_EQ(prisub(y, 6, r), 2500.0f) << y;
        EXPECT_EQ(comsub(y, 8, r), 1000.0f) << y;
    }
    EXPECT_EQ(prisub(2031, 6, r), 0.0f);
}

// ---------------------------------------------------------------------------
// LDV history split, travel totals and bus fuel-share diffusion
// ---------------------------------------------------------------------------

void clear_split_inputs(int lmyr) {
    testing::set_years(lmyr);
    zero(hstock, hmileage, hldvstock, hldvstockp, hldvsales, hldvsalesp, gdp_p, opr2, initmaxp, polp, pyearp,
         fiftyptp, lamdap, minpp, pmultp, hldvstock_vt, hldvsales_vt, hldvmileage_vt, totalpassvkt, vktfuelshr_23whl,
         vktfuelshr_bus);
}

// Bus travel of region r in the last history year, by technology.
void bus_travel(int r, std::initializer_list<std::pair<int, float>> km) {
    for (const auto& [t, v] : km) {
        hstock(r, 2021, 3, 3, t) = 1.0f;
        hmileage(r, 2021, 3, 3, t) = v;
    }
}

void flat_prices(int r, float diesel, float gas, float elec) {
    for (int y = 2001; y <= 2050; ++y) {
        opr2(2, r, y) = diesel;
        opr2(8, r, y) = gas;
        opr2(7, r, y) = elec;
    }
}

TEST(LdvSplit, ClassesTravelPerVehicleAndTotals) {
    clear_split_inputs(2030);
    const int r = 9, y = 2012;
    hldvstock(r, y) = 200.0f;
    hldvstockp(r, y) = 0.75f;
    hldvsales(r, y) = 20.0f;
    hldvsalesp(r, y) = 0.25f;
    hstock(r, y, 1, 1, 1) = 100.0f;
    hmileage(r, y, 1, 1, 1) = 10000.0f;
    hstock(r, y, 1, 1, 2) = 50.0f;
    hmileage(r, y, 1, 1, 2) = 16000.0f;
    hstock(r, y, 1, 2, 1) = 50.0f;
    hmileage(r, y, 1, 2, 1) = 30000.0f;
    hstock(r, y, 2, 1, 1) = 10.0f;  // two/three-wheelers
    hmileage(r, y, 2, 1, 1) = 3000.0f;
    hstock(r, y, 2, 1, 6) = 10.0f;
    hmileage(r, y, 2, 1, 6) = 1000.0f;
    hstock(r, y, 3, 3, 2) = 2.0f;  // buses
    hmileage(r, y, 3, 3, 2) = 50000.0f;
    hstock(r, y, 3, 1, 2) = 99.0f;  // bus travel counts vehicle type 3 only
    hmileage(r, y, 3, 1, 2) = 99.0f;
    totalpassvkt(r, 7, y) = 5.0f;  // emptied
    passcons(1, 2020, 3, 5) = 4.0f;
    freightcons(2, 2020, 3, 7) = 4.0f;

    derive_ldv_split();

    EXPECT_EQ(hldvstock_vt(r, y, 1), 150.0f);
    EXPECT_EQ(hldvstock_vt(r, y, 2), 50.0f);
    EXPECT_EQ(hldvstock_vt(r, y, 3), 200.0f);
    EXPECT_EQ(hldvsales_vt(r, y, 1), 5.0f);
    EXPECT_EQ(hldvsales_vt(r, y, 2), 15.0f);
    EXPECT_FLOAT_EQ(hldvmileage_vt(r, y, 1), (1.0e6f + 8.0e5f) / 150.0f);
    EXPECT_FLOAT_EQ(hldvmileage_vt(r, y, 2), 30000.0f);
    EXPECT_EQ(totalpassvkt(r, 1, y), 1.8e6f);  // light-duty class 1 only
    EXPECT_EQ(totalpassvkt(r, 2, y), 40000.0f);
    EXPECT_EQ(totalpassvkt(r, 3, y), 100000.0f);
    EXPECT_EQ(totalpassvkt(r, 7, y), 0.0f);
    EXPECT_FLOAT_EQ(vktfuelshr_23whl(r, y, 1), 0.75f);
    EXPECT_FLOAT_EQ(vktfuelshr_23whl(r, y, 6), 0.25f);
    EXPECT_EQ(vktfuelshr_bus(r, y, 2), 1.0f);
    // Everything consumed is emptied for the models.
    EXPECT_EQ(passcons(1, 2020, 3, 5), 0.0f);
    EXPECT_EQ(freightcons(2, 2020, 3, 7), 0.0f);
}

TEST(LdvSplit, RegionWithoutWheelerOrBusTravelHasZeroShares) {
    clear_split_inputs(2030);
    hstock(4, 2021, 2, 1, 1) = 10.0f;  // two/three-wheelers only in region 4
    hmileage(4, 2021, 2, 1, 1) = 100.0f;
    derive_ldv_split();
    for (int r : {1, 4})
        for (int y : {1980, 2021, 2030})
            for (int t = 1; t <= 8; ++t) {
                EXPECT_EQ(vktfuelshr_bus(r, y, t), 0.0f) << r << " " << y << " " << t;
                if (r == 1) {
                    EXPECT_EQ(vktfuelshr_23whl(r, y, t), 0.0f) << y << " " << t;
                }
            }
    EXPECT_EQ(vktfuelshr_23whl(4, 2030, 1), 1.0f);  // the last history year's shares hold
    EXPECT_EQ(vktfuelshr_23whl(4, 2031, 1), 0.0f);
}

// One region of the bus diffusion, checked against a hand computation.
//   2021 shares: gasoline 0.6, diesel 0.3, natural gas 0.1, electricity 0.
//   Prices: natural gas / diesel 0.5 (its half point), electricity / diesel 2 (its half point).
TEST(LdvSplit, BusDiffusionStepsBoundsAndRescaling) {
    clear_split_inputs(2023);
    const int r = 3;
    bus_travel(r, {{1, 60.0f}, {2, 30.0f}, {3, 10.0f}});
    // Prices that move by year, natural gas at half the diesel price and electricity at
    // twice: the three-year ratios are 0.5 and 2 only with the years in their places.
    for (int y = 2001; y <= 2050; ++y) {
        const float d = 2.0f + 0.25f * static_cast<float>(y - 2015);
        opr2(2, r, y) = d;
        opr2(8, r, y) = 0.5f * d;
        opr2(7, r, y) = 2.0f * d;
    }
    for (int y = 2001; y <= 2021; ++y) gdp_p(r, y) = 100.0f;
    gdp_p(r, 2022) = 110.0f;  // growth 0.1, then 0
    gdp_p(r, 2023) = 110.0f;
    // Natural gas, row 3: policy level 2 in 2022, fixed level 1 from 2023.
    polp(3, r) = 2;
    pyearp(3, r) = 2023;
    initmaxp(3, r, 2) = 0.5f;
    initmaxp(3, r, 1) = 0.4f;
    lamdap(3, r) = 2.0f;
    fiftyptp(3, r) = 0.5f;
    pmultp(3, r) = 0.5f;
    minpp(3, r) = 0.01f;
    // Electricity, row 2: policy level 1 throughout.
    polp(2, r) = 1;
    pyearp(2, r) = 2030;
    initmaxp(2, r, 1) = 0.8f;
    lamdap(2, r) = 1.0f;
    fiftyptp(2, r) = 2.0f;
    minpp(2, r) = 0.1f;
    DiagFile diag;
    derive_ldv_split();

    // 2022, natural gas: q = 0.05 + 0.04, m = 0.25, p = 0.05; increment 0.15 x (0.1 x 0.36 + 0.05).
    // Electricity: q = 0.05 + 0.01, m = 0.4, p = 0.1; increment 0.04 rises by at most 0.03.
    const double ng22 = 0.1 + 0.15 * (0.1 * (0.09 / 0.25) + 0.05), el22 = 0.03;
    const double tot22 = 0.6 + 0.3 + ng22 + el22;
    EXPECT_NEAR(vktfuelshr_bus(r, 2022, 3), ng22 / tot22, 1e-6);
    EXPECT_NEAR(vktfuelshr_bus(r, 2022, 6), el22 / tot22, 1e-6);
    EXPECT_NEAR(vktfuelshr_bus(r, 2022, 1), 0.6 / tot22, 1e-6);
    // 2023: natural gas at its fixed level (q = 0.01, m = 0.2); the others enter with their 2021 shares.
    const double s3 = ng22 / tot22, s6 = el22 / tot22;
    const double ng23 = s3 + (0.2 - s3) * (s3 * (0.01 / 0.2) + 0.05);
    const double el23 = s6 + 0.03;  // (0.4 - s6) x (s6 x 0.025 + 0.1) > 0.03
    const double tot23 = 0.6 + 0.3 + ng23 + el23;
    EXPECT_NEAR(vktfuelshr_bus(r, 2023, 3), ng23 / tot23, 1e-6);
    EXPECT_NEAR(vktfuelshr_bus(r, 2023, 6), el23 / tot23, 1e-6);
    EXPECT_NEAR(vktfuelshr_bus(r, 2023, 2), 0.3 / tot23, 1e-6);
    float sum = 0.0f;
    for (int t = 1; t <= 8; ++t) sum += vktfuelshr_bus(r, 2023, t);
    EXPECT_NEAR(sum, 1.0f, 1e-6f);

    const auto lines = diag.lines();
    const auto shr2 = with_label(lines, "bus_fuel_shr2");
    ASSERT_EQ(shr2.size(), 16u * 2 * 2);
    // Region 3, 2022: natural gas, then electricity; the new share before rescaling, s, increment, p, q, m.
    const auto ng = numbers(shr2[8], "bus_fuel_shr2");
    ASSERT_EQ(ng.size(), 9u);
    const std::vector<double> want_ng{2022, 3, 3, ng22, 0.1, ng22 - 0.1, 0.05, 0.09, 0.25};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(ng[i], want_ng[i], 1e-6) << i;
    const auto el = numbers(shr2[9], "bus_fuel_shr2");
    const std::vector<double> want_el{2022, 3, 6, 0.03, 0.0, 0.04, 0.1, 0.06, 0.4};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(el[i], want_el[i], 1e-6) << i;
    EXPECT_EQ(with_label(lines, "bus_fuel_shr1").size(), 16u * 45);
    const auto shr1 = with_label(lines, "bus_fuel_shr1")[2 * 45 + 16];  // region 3, 2022
    EXPECT_EQ(shr1, " bus_fuel_shr1 " + i32(2022) + " " + i32(3) + fx("0.500000000") + fx("2.00000000") +
                        fx("0.100000024") + fx("110.000000") + fx("100.000000"));
}

TEST(LdvSplit, BusSharesFallWithinTheirBounds) {
    clear_split_inputs(2022);
    const int r = 5;
    bus_travel(r, {{3, 50.0f}, {6, 50.0f}});
    flat_prices(r, 1.0f, 1.0f, 1.0f);
    // Both potentials far below the shares: natural gas may fall by 0.03, electricity by up to 0.97.
    for (int row : {2, 3}) {
        polp(row, r) = 1;
        pyearp(row, r) = 2050;
        fiftyptp(row, r) = 1.0f;
        lamdap(row, r) = 1.0f;
        initmaxp(row, r, 1) = 0.02f;  // m = 0.01
    }
    // Region 6: electricity of 0.99 with a potential of 0.0001 falls by the most it may, 0.97.
    const int r6 = 6;
    bus_travel(r6, {{2, 1.0f}, {6, 99.0f}});
    flat_prices(r6, 1.0f, 1.0f, 1.0f);
    for (int row : {2, 3}) {
        polp(row, r6) = 1;
        pyearp(row, r6) = 2050;
        fiftyptp(row, r6) = 1.0f;
        lamdap(row, r6) = 1.0f;
    }
    initmaxp(2, r6, 1) = 0.0002f;
    derive_ldv_split();
    // Electricity: q = 0.01, q / m = 1, p = 0: increment (0.01 - 0.5) x 0.5.
    const double el = 0.5 + (0.01 - 0.5) * 0.5, ng = 0.47;
    EXPECT_NEAR(vktfuelshr_bus(r, 2022, 3), ng / (ng + el), 1e-6);
    EXPECT_NEAR(vktfuelshr_bus(r, 2022, 6), el / (ng + el), 1e-6);
    EXPECT_NEAR(vktfuelshr_bus(r6, 2022, 6), 0.02 / 0.03, 1e-5);
    EXPECT_NEAR(vktfuelshr_bus(r6, 2022, 2), 0.01 / 0.03, 1e-5);
}

TEST(LdvSplit, NoSaturationKeepsSharesBetweenZeroAndOne) {
    clear_split_inputs(2030);
    const int r = 11;
    bus_travel(r, {{2, 100.0f}});  // diesel only; natural gas and electricity start at 0
    flat_prices(r, 1.0f, 1.0f, 1.0f);
    for (int row : {2, 3}) {
        polp(row, r) = 3;
        pyearp(row, r) = 2050;
        fiftyptp(row, r) = 1.0f;
        lamdap(row, r) = 1.0f;
        minpp(row, r) = 0.01f;
        // initmaxp stays 0: saturation 0 makes q / m and the increment not a number.
    }
    DiagFile diag;
    derive_ldv_split();
    for (int y = 2022; y <= 2030; ++y) {
        EXPECT_EQ(vktfuelshr_bus(r, y, 2), 1.0f) << y;
        EXPECT_EQ(vktfuelshr_bus(r, y, 3), 0.0f) << y;
        EXPECT_EQ(vktfuelshr_bus(r, y, 6), 0.0f) << y;
    }
    // The record shows the increment that is not a number and the share kept at 0.
    const auto shr2 = with_label(diag.lines(), "bus_fuel_shr2");
    const std::string& el = shr2[(r - 1) * 9 * 2 + 1];
    EXPECT_EQ(el.substr(0, 14 + 3 * 12), " bus_fuel_shr2 " + i32(2022) + " " + i32(r) + " " + i32(6));
    EXPECT_NE(el.find("NaN"), std::string::npos) << el;
    EXPECT_EQ(numbers(el, "bus_fuel_shr2")[3], 0.0);
}

TEST(LdvSplit, PolicyLevelIsCheckedWhereItIsUsed) {
    clear_split_inputs(2025);
    polp(3, 2) = 4;
    pyearp(3, 2) = 2022;  // fixed levels from the first projection year: the level is never used
    EXPECT_NO_THROW(derive_ldv_split());
    clear_split_inputs(2025);
    polp(2, 7) = 0;
    pyearp(2, 7) = 2024;
    EXPECT_THROW(derive_ldv_split(), FatalError);
}

TEST(LdvSplit, TravelRecordsCarrySixteenBitServiceAndTechnology) {
    clear_split_inputs(2021);
    hstock(1, 1980, 3, 1, 2) = 4.0f;  // the record shows vehicle type 1 for buses too
    hmileage(1, 1980, 3, 1, 2) = 2.0f;
    hstock(1, 1980, 3, 3, 2) = 1.0f;
    hmileage(1, 1980, 3, 3, 2) = 10.0f;
    DiagFile diag;
    derive_ldv_split();
    const auto lines = diag.lines();
    const auto vkt_recs = with_label(lines, "totalpassvkt_check");
    ASSERT_EQ(vkt_recs.size(), 16u * 42 * 24);
    EXPECT_EQ(vkt_recs[17], " totalpassvkt_check " + i32(1980) + " " + i32(1) + " " + i16(3) + " " + i16(2) +
                                fx("10.0000000") + fx("2.00000000") + fx("4.00000000"));
    EXPECT_EQ(with_label(lines, "hldvmileage_write").size(), 16u * 42);
    EXPECT_TRUE(with_label(lines, "bus_fuel_shr2").empty());  // no projection year
}

}  // namespace
}  // namespace quor::trn
