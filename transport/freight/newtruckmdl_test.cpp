#include "transport/freight/newtruckmdl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "system/errors.h"
#include "transport/common/freightvars.h"
#include "transport/common/winputs.h"
#include "transport/freight/freightblocks.h"
#include "transport/freight/freightmdl.h"
#include "transport/inputs/derive_test_util.h"

namespace quor::trn {
namespace {

using namespace testing;
using namespace truck;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST(TruckSurvival, PeriodFactorByAgeShapeScaleAndLocation) {
    struct Case {
        int age;
        float b, t, g;
        double expected;
        const char* what;
    };
    const Case cases[] = {
        {2, 1.0f, 10.0f, 0.0f, 0.9048374, "exp(-1/10): the same at every age for shape 1"},
        {30, 1.0f, 10.0f, 0.0f, 0.9048374, "shape 1 at an old age"},
        {3, 2.5f, 10.0f, 2.5f, 1.0, "first age past the location"},
        {4, 2.0f, 10.0f, 2.5f, std::exp(-0.0225) / std::exp(-0.0025), "ratio from the second age past it"},
        {3, 2.0f, 10.0f, 2.5f, 1.0, "whole even shape before the location: no trucks made from nothing"},
        {6, 2.5f, 10.0f, 5.5f, 1.0, "fractional shape with a negative base"},
        {5, 2.0f, 10.0f, 5.5f, 1.0, "at or below the location"},
        {20, 2.0f, 10.0f, 34.0f, 1.0, "location past the oldest age"},
        {10, 2.0f, 0.0f, 1.0f, 1.0, "scale 0"},
        {10, 2.0f, -5.0f, 1.0f, 1.0, "negative scale"},
        {10, 2.0f, 10.0f, nan, 1.0, "location not a number"},
        {30, 4.0f, 0.5f, 0.0f, 1.0, "both terms underflow: 0/0"},
    };
    for (const Case& c : cases) {
        const float f = period_survival(c.age, c.b, c.t, c.g);
        EXPECT_NEAR(f, c.expected, 2e-7) << c.what;
        EXPECT_LE(f, 1.0f) << c.what;
    }
}

void set_curve_sets() {
    zero(bcoeftr, tcoeftr, gcoeftr);
    for (int k = 1; k <= 3; ++k)
        for (int p = 1; p <= 8; ++p) {
            bcoeftr(p, k) = 2.0f;
            tcoeftr(p, k) = 15.0f;
            gcoeftr(p, k) = 1.0f;
        }
    // Set 1: past the oldest age; 2: location 2.5; 3: scale 0; 4: negative scale, fractional shape.
    gcoeftr(1, 1) = 34.0f;
    gcoeftr(2, 1) = 2.5f;
    tcoeftr(3, 1) = 0.0f;
    tcoeftr(4, 1) = -5.0f;
    bcoeftr(4, 1) = 2.5f;
}

TEST(TruckSurvival, InitialCurvesOfTheParameterSets) {
    testing::set_years();
    set_curve_sets();
    DiagFile diag;
    initial_curves();
    for (int a = 1; a <= 34; ++a) {
        EXPECT_EQ(scurvetr(1, a, 1), 1.0f) << a;
        EXPECT_EQ(sycurvetr(1, a, 1), 1.0f) << a;
    }
    EXPECT_LT(scurvetr(2, 3, 1), 1.0f);
    EXPECT_EQ(sycurvetr(2, 3, 1), 1.0f);
    EXPECT_NEAR(sycurvetr(2, 4, 1), std::exp(-(1.5f / 15) * (1.5f / 15)) / std::exp(-(0.5f / 15) * (0.5f / 15)), 1e-7);
    EXPECT_EQ(scurvetr(3, 2, 1), 0.0f);   // infinite ratio: nothing survives
    EXPECT_EQ(sycurvetr(3, 2, 1), 1.0f);  // a - 1 is not past the location
    EXPECT_EQ(sycurvetr(3, 3, 1), 0.0f);  // 0/0
    EXPECT_EQ(scurvetr(4, 5, 1), 0.0f);
    EXPECT_EQ(sycurvetr(4, 5, 1), 0.0f);

    const auto lines = diag.lines();
    const auto rec = with_label(lines, "Initial_curves");
    ASSERT_EQ(rec.size(), 3u * 8u * 33u);  // no record for age 1
    EXPECT_EQ(rec.size(), lines.size());
    // Label in 30 columns, three I4, five F14.5.
    std::string first = rec[0];
    while (!first.empty() && first.back() == ' ') first.pop_back();
    EXPECT_EQ(first, std::string(16, ' ') + "Initial_curves" + "    1    2    1        1.00000        1.00000       15.00000 "
                                                               "       2.00000       34.00000");
}

// A region with one parameter set for every selector, and a second region of its own.
void set_selectors(int r, int first, int mid, int last) {
    for (auto* a : {&bftr, &tftr, &gftr}) (*a)(r) = static_cast<std::int16_t>(first);
    for (auto* a : {&bmtr, &tmtr, &gmtr}) (*a)(r) = static_cast<std::int16_t>(mid);
    for (auto* a : {&bltr, &tltr, &gltr}) (*a)(r) = static_cast<std::int16_t>(last);
}

TEST(TruckSurvival, RegionCurvesByPeriod) {
    testing::set_years(2040);
    set_curve_sets();
    for (int k = 1; k <= 3; ++k)
        for (int p = 5; p <= 8; ++p) {
            tcoeftr(p, k) = 10.0f * static_cast<float>(p);
            gcoeftr(p, k) = p == 8 ? 10.0f : 0.0f;  // the last set moves the location age to 10
            bcoeftr(p, k) = 1.0f;
        }
    set_selectors(2, 5, 6, 8);
    tftr(2) = 7;  // the scale moves from set 7 after 2010, while 1980-2010 keep set 5 whole
    initial_curves();
    DiagFile diag;
    region_survival_curves(2);

    for (int i = 1; i <= 34; ++i) EXPECT_EQ(survcurvetr(2, i, 2000, 2), sycurvetr(5, i, 2)) << i;
    for (int y = 2011; y <= 2040; ++y) EXPECT_EQ(survcurvetr(2, 1, y, 1), 1.0f) << y;
    // Shape 1 and location 0: the factor is exp(-1/t) with the interpolated scale.
    const float t2011 = 70.0f + 1.0f * (60.0f - 70.0f) / 10.0f;
    EXPECT_NEAR(survcurvetr(2, 5, 2011, 3), std::exp(-1.0f / t2011), 1e-6);
    EXPECT_NEAR(survcurvetr(2, 5, 2020, 3), std::exp(-1.0f / 60.0f), 1e-6);
    const float t2030 = 60.0f + 10.0f * (80.0f - 60.0f) / 30.0f;
    EXPECT_NEAR(survcurvetr(2, 9, 2030, 3), std::exp(-1.0f / t2030), 1e-6);
    // The location age has come a third of the way to 10 by 2030: age 4 (whose age
    // before lies below it) keeps every truck, age 5 is scrapped at the plain factor.
    EXPECT_EQ(survcurvetr(2, 4, 2030, 3), 1.0f);
    EXPECT_NEAR(survcurvetr(2, 5, 2030, 3), std::exp(-1.0f / t2030), 1e-6);
    for (int i = 1; i <= 34; ++i) {
        EXPECT_EQ(survcurvetr(2, i, 2041, 1), 1.0f) << "after the last model year";
        EXPECT_EQ(survcurvetr(1, i, 2030, 1), 1.0f) << "another region";
    }

    const auto lines = diag.lines();
    EXPECT_EQ(with_label(lines, "b42020_curves").size(), 3u * 10u * 33u);
    const auto af = with_label(lines, "af2020_curves");
    ASSERT_EQ(af.size(), 3u * 20u * 33u);
    const auto v = numbers(af[0], "af2020_curves");  // r, y, i, vt, factor, b, t, g
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0], 2);
    EXPECT_EQ(v[1], 2021);
    EXPECT_EQ(v[2], 2);
    EXPECT_EQ(v[3], 1);
}

TEST(TruckSurvival, SelectorOutsideTheSetsStopsWithTheRangeAndValue) {
    testing::set_years();
    set_curve_sets();
    set_selectors(3, 1, 1, 1);
    gmtr(3) = 9;
    try {
        region_survival_curves(3);
        FAIL() << "no error";
    } catch (const FatalError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("GMTR"), std::string::npos) << m;
        EXPECT_NE(m.find("9"), std::string::npos) << m;
    }
}

TEST(TruckTonnage, BoundedFormCases) {
    struct Case {
        int r;
        double x;
        float a, b, c, d, e;
        double expected;
        const char* what;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {1, 2.0, 1.0f, 0.5f, 0.25f, 10.0f, 0.0f, 2.25, "straight line"},
        {1, 0.0, 1.0f, 0.5f, 0.25f, 10.0f, 0.0f, 1.25, "driver 0 outside IND: c + a"},
        {11, 4.0, 2.0f, 0.5f, 1.0f, 10.0f, 0.0f, 5.0, "power in IND"},
        {11, 0.0, 2.0f, 0.5f, 1.0f, 10.0f, 0.0f, 1.0, "driver 0 in IND: c"},
        {11, 0.0, 2.0f, -0.5f, 0.0f, 10.0f, 1.0f, 10.0, "infinite power, a > 0: upper bound"},
        {11, 0.0, -2.0f, -0.5f, 0.0f, 10.0f, 1.0f, 1.0, "infinite power, a < 0: lower bound"},
        {11, 0.0, 0.0f, -0.5f, 0.0f, 10.0f, 1.0f, 10.0, "0 times infinity: upper bound"},
        {1, 1.0, 1.0f, 1.0f, 0.0f, 1.0f, 3.0f, 3.0, "upper bound below lower: lower"},
        {1, 1.0, inf, -inf, 0.0f, 4.0f, 1.0f, 4.0, "not a number: upper bound"},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(bounded_form(c.r, c.x, c.a, c.b, c.c, c.d, c.e), c.expected) << c.what;
}

void clear_tonnage(int r, bool zero_all = true) {
    if (zero_all)
        zero(tmacgo_ppp, fr_tpdo, fr_vos, fr_tons_all, fr_tons_tr, fr_trshr, fr_av_dist, fr_ton_miles, fr_tonmishr,
         fr_coefa_tpdo, fr_coefb_tpdo, fr_coefc_tpdo, fr_coefd_tpdo, fr_coefe_tpdo, fr_coefa_tr_shr, fr_coefb_tr_shr,
         fr_coefc_tr_shr, fr_coefd_tr_shr, fr_coefe_tr_shr, fr_coefa_tm, fr_coefb_tm, fr_coefc_tm, fr_coefd_tm,
         fr_coefe_tm);
    for (int s = 1; s <= 15; ++s) {
        // Tons per output 0.002 + 1e-7 x gross output; truck share 0.6 + 2e-4 and
        // haul 100 + 0.05 miles per unit of output per ton: each driven by its own
        // variable, the constant c and the bounds d, e each of their own size.
        fr_coefa_tpdo(s, r) = 0.002f;
        fr_coefb_tpdo(s, r) = 1.0e-7f;
        fr_coefc_tpdo(s, r) = 1.0e-4f;
        fr_coefd_tpdo(s, r) = 1.0f;
        fr_coefe_tpdo(s, r) = 1.0e-5f;
        fr_coefa_tr_shr(s, r) = 0.6f;
        fr_coefb_tr_shr(s, r) = 2.0e-4f;
        fr_coefd_tr_shr(s, r) = 1.0f;
        fr_coefe_tr_shr(s, r) = 0.01f;
        fr_coefa_tm(s, r) = 100.0f;
        fr_coefb_tm(s, r) = 0.05f;
        fr_coefd_tm(s, r) = 1000.0f;
        fr_coefe_tm(s, r) = 1.0f;
        for (int y = 2017; y <= 2050; ++y) tmacgo_ppp(r, y, s) = 1000.0 * s + (y - 2017);
    }
    fr_tonmishr(r, 2016, 1) = 0.2f;
    fr_tonmishr(r, 2016, 2) = 0.3f;
    fr_tonmishr(r, 2016, 3) = 0.5f;
    fr_tonmishr(r, 2030, 3) = 0.9f;  // a projected share that the stock model replaces
    fr_ton_miles(r, 2016) = 7.0f;
    fr_ton_miles(r, 2018) = 123.0f;
}

TEST(TruckTonnage, TonsTruckShareAndTonMilesOfTheProjectionYears) {
    testing::set_years(2030);
    clear_tonnage(4);
    DiagFile diag;
    tonnage_by_sector(4);

    // Sector s in year y, gross output x = 1000 s + y - 2017: tons per output
    // 0.0021 + 1e-7 x, tons x that much times 1000, output per ton v = x / tons
    // x 1000; the truck share 0.6 + 2e-4 v and the haul 100 + 0.05 v follow v.
    auto x = [](int s, int y) { return 1000.0 * s + (y - 2017); };
    auto tons = [&](int s, int y) { return static_cast<float>(x(s, y) * (1.0e-4 + (0.002 + 1.0e-7 * x(s, y))) * 1000.0); };
    auto vos = [&](int s, int y) { return x(s, y) / static_cast<double>(tons(s, y)) * 1000.0; };
    auto truck = [&](int s, int y) { return static_cast<float>(static_cast<double>(tons(s, y)) * (0.6 + 2.0e-4 * vos(s, y))); };
    auto haul = [&](int s, int y) { return static_cast<float>(100.0 + 0.05 * vos(s, y)); };
    EXPECT_NEAR(fr_tpdo(3, 2020, 4), 0.0021 + 1.0e-7 * 3003.0, 1e-9);
    EXPECT_FLOAT_EQ(fr_tons_all(3, 2020, 4), tons(3, 2020));
    EXPECT_NEAR(fr_tons_all(3, 2020, 4), 3003.0 * 0.0024003 * 1000.0, 1e-2);
    EXPECT_DOUBLE_EQ(fr_vos(3, 2020, 4), vos(3, 2020));
    EXPECT_NEAR(fr_trshr(3, 2020, 4), 0.6 + 2.0e-4 * vos(3, 2020), 1e-6);
    EXPECT_FLOAT_EQ(fr_tons_tr(3, 2020, 4), truck(3, 2020));
    EXPECT_FLOAT_EQ(fr_av_dist(3, 2020, 4), haul(3, 2020));
    float all = 0.0f, tr = 0.0f, tm = 0.0f;
    for (int s = 1; s <= 15; ++s) {
        all += tons(s, 2020);
        tr += truck(s, 2020);
    }
    for (int s = 1; s <= 15; ++s) tm += truck(s, 2018) * haul(s, 2018);
    EXPECT_FLOAT_EQ(fr_tons_all(16, 2020, 4), all);
    EXPECT_FLOAT_EQ(fr_tons_tr(16, 2020, 4), tr);
    EXPECT_NEAR(fr_ton_miles(4, 2018), tm, 1e-6f * tm);  // the history value is replaced
    EXPECT_EQ(fr_ton_miles(4, 2016), 7.0f);
    EXPECT_EQ(fr_ton_miles(4, 2031), 0.0f);
    EXPECT_EQ(fr_tonmishr(4, 2030, 3), 0.5f);
    EXPECT_EQ(fr_tons_all(3, 2031, 4), 0.0f);

    const auto lines = diag.lines();
    const auto hist = with_label(lines, "check_fr_tpdo_hist ");
    ASSERT_EQ(hist.size(), 15u);
    // The year counter shows 2017 from the first sector on.
    for (const auto& l : hist) EXPECT_EQ(numbers(l, "check_fr_tpdo_hist ")[1], 2017) << l;
    EXPECT_EQ(numbers(hist[0], "check_fr_tpdo_hist ").size(), 12u);
    const auto tpdo4 = with_label(lines, "fut_tpdo4 ");
    ASSERT_EQ(tpdo4.size(), 15u * 14u);
    // Sector 1 of 2018: r, y, s, tons per output, output, then b, a, c, d, e.
    EXPECT_EQ(numbers(tpdo4[1], "fut_tpdo4 "),
              (std::vector<double>{4, 2018, 1, 0.00220010, 1001.0, 0.00000010, 0.002, 0.0001, 1.0, 0.00001}));
    EXPECT_EQ(with_label(lines, "fut_TonspgrossOutput ").size(), 15u * 14u);
    EXPECT_EQ(with_label(lines, "fut_TRshares ").size(), 15u * 14u);
    EXPECT_EQ(with_label(lines, "FR_across_sectors ").size(), 14u);
    EXPECT_EQ(with_label(lines, "fut_AvDist_TM ").size(), 15u * 14u);
    EXPECT_EQ(with_label(lines, "check_frtonmishr").size(), 14u);
    // The formatted records: label in 30 columns, integers in I4.
    const auto f = with_label(lines, "FR_across_sectors ");
    EXPECT_EQ(f[0].substr(0, 41), std::string(12, ' ') + "FR_across_sectors " + "    4 2017 ");
}

// The survival factor of the fixture: a different value for every age, year
// and size class, so that a factor of the wrong age, year or class, or two
// factors in place of one, gives another stock.
float surv_at(int i, int y, int vt) {
    return 0.95f - 0.004f * static_cast<float>(i) - 0.0005f * static_cast<float>(y - 1980) + 0.003f * static_cast<float>(vt);
}

// The load factor of the fixture, by year and size class.
float lf_at(int y, int vt) { return 10.0f + 0.1f * static_cast<float>(y - 1980) + static_cast<float>(vt); }

// A region's history: sales and stock by size class with the technology
// shares; fuel economy by vintage year.
void clear_history(int r, bool zero_all = true) {
    if (zero_all)
        zero(htrsales, htrstock, pctsalestr, pctstocktr, mpgfinaltr, sales_bytechtr, xstocktr, xfefftr, survstocktr,
         scrappedtr, vmtagetr, vmtfinal_tr, fr_lf, vktratiotr, xeffavgtr, fr_cons, fr_ton_miles, fr_tonmishr);
    survcurvetr.fill(1.0f);
    for (int y = 1980; y <= 2050; ++y)
        for (int vt = 1; vt <= 3; ++vt) {
            htrsales(r, y, vt) = 100.0f;
            htrstock(r, y, vt) = 1000.0f;
            pctsalestr(y, r, vt, 1) = 0.25f;
            pctsalestr(y, r, vt, 2) = 0.75f;
            pctstocktr(r, y, vt, 1) = 0.4f;
            pctstocktr(r, y, vt, 2) = 0.6f;
            mpgfinaltr(r, y, vt, 1) = 10.0f;
            mpgfinaltr(r, y, vt, 2) = 12.0f + 0.1f * static_cast<float>(y - 1980);  // by vintage
            fr_lf(r, y, vt) = lf_at(y, vt);
            vmtfinal_tr(r, y, vt) = 5000.0f;
            for (int i = 1; i <= 34; ++i) survcurvetr(r, i, y, vt) = surv_at(i, y, vt);
        }
    for (int vt = 1; vt <= 3; ++vt)
        for (int i = 1; i <= 34; ++i)
            vktratiotr(i, vt, r) = 1.0f - 0.02f * static_cast<float>(i) + 0.005f * static_cast<float>(vt);
}

float stock_of(int r, int y, int vt, int m2) {
    float s = 0.0f;
    for (int i = 1; i <= 34; ++i) s += xstocktr(i, r, y, vt, m2);
    return s;
}

TEST(TruckHistory, VintagesBenchmarkedToTheHistoryStock) {
    testing::set_years();
    const int r = 4;
    clear_history(r);
    pctstocktr(r, 1990, 1, 3) = 0.1f;  // stock but no sales of natural-gas trucks
    pctstocktr(r, 1990, 1, 1) = 0.3f;
    pctstocktr(r, 1990, 2, 1) = 0.0f;  // sales but no stock of gasoline trucks
    pctstocktr(r, 1990, 2, 2) = 1.0f;
    clear_region(r);
    DiagFile diag;
    for (int y = 1980; y <= 1990; ++y) history_stock(r, y);

    for (int vt = 1; vt <= 3; ++vt)
        for (const int m2 : {1, 2, 3, 6}) EXPECT_NEAR(stock_of(r, 1990, vt, m2), 1000.0f * pctstocktr(r, 1990, vt, m2), 1e-2);
    EXPECT_EQ(xstocktr(1, r, 1990, 1, 3), 100.0f);  // all in age 1
    for (int i = 2; i <= 34; ++i) EXPECT_EQ(xstocktr(i, r, 1990, 1, 3), 0.0f) << i;
    EXPECT_EQ(stock_of(r, 1990, 2, 1), 0.0f);
    // Proportions of sales times one survival factor of the year itself: the age i
    // of 1990 holds the sales of its vintage times the factor of age i - 1 of 1990.
    for (int i : {2, 5, 11})
        EXPECT_NEAR(xstocktr(i, r, 1990, 3, 2) / xstocktr(1, r, 1990, 3, 2), surv_at(i - 1, 1990, 3), 1e-6) << i;
    // Vintages before 1980 hold neither trucks nor fuel economy.
    for (int i = 12; i <= 34; ++i) {
        EXPECT_EQ(xstocktr(i, r, 1990, 3, 2), 0.0f) << i;
        EXPECT_EQ(xfefftr(i, 1990, 3, 2), 0.0f) << i;
    }
    EXPECT_EQ(xfefftr(11, 1990, 3, 2), 12.0f);  // the vintage of 1980
    EXPECT_EQ(xfefftr(1, 1990, 3, 2), 13.0f);
    for (const int m2 : {4, 5, 7, 8}) EXPECT_EQ(stock_of(r, 1990, 1, m2), 0.0f);

    const auto lines = diag.lines();
    const unsigned per_year = 4u * 3u;
    EXPECT_EQ(with_label(lines, "Vintaged_newmpg_stock").size(), 11u * per_year * 34u);
    EXPECT_EQ(with_label(lines, "bench_stockb4 ").size(), 11u * per_year * 34u);
    EXPECT_EQ(with_label(lines, "bench_stockaf ").size(), 11u * per_year * 34u);
    EXPECT_EQ(with_label(lines, "stock_history").size(), 11u * per_year);
    // Year and technology as 16-bit fields: r (11), y (6), vt (11), m2 (6), i (11).
    const auto v = with_label(lines, "Vintaged_newmpg_stock");
    EXPECT_EQ(v[0].substr(0, 1 + 21 + 1 + 11 + 1 + 6 + 1 + 11 + 1 + 6 + 1 + 11),
              " Vintaged_newmpg_stock " + testing::i32(4) + " " + testing::i16(1980) + " " + testing::i32(1) + " " +
                  testing::i16(1) + " " + testing::i32(1));
}

TEST(TruckHistory, StartingStockAndTonMilesPerTruck) {
    testing::set_years();
    const int r = 1;
    clear_history(r);
    fr_ton_miles(r, 2016) = 6000.0f;
    fr_tonmishr(r, 2016, 1) = 0.2f;
    fr_tonmishr(r, 2016, 2) = 0.3f;
    fr_tonmishr(r, 2016, 3) = 0.5f;
    htrstock(r, 2016, 1) = nan;   // a stock that is not a number goes on, for the result check
    htrstock(r, 2016, 2) = 0.0f;  // a class without trucks in 2016
    clear_region(r);
    DiagFile diag;
    ::testing::internal::CaptureStdout();
    for (int y = 1980; y <= 2016; ++y) history_stock(r, y);
    starting_values(r);
    const std::string out = ::testing::internal::GetCapturedStdout();

    for (int i = 1; i <= 34; ++i) {
        float sum = 0.0f;
        for (int m2 = 1; m2 <= 8; ++m2) sum += xstocktr(i, r, 2016, 3, m2);
        EXPECT_EQ(survstocktr(r, 2016, 3, i), sum) << i;
    }
    EXPECT_FLOAT_EQ(fr_tonmipertrk(r, 3), 6000.0f * 0.5f / 1000.0f);  // the class's own share
    EXPECT_EQ(fr_tonmipertrk(r, 2), 0.0f);
    EXPECT_TRUE(std::isnan(fr_tonmipertrk(r, 1)));
    // One console line, for the class without trucks.
    const auto at = out.find("no 2016 ton-miles per truck");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.find("no 2016 ton-miles per truck", at + 1), std::string::npos) << out;
    EXPECT_NE(out.find("size class           2"), std::string::npos) << out;
    const auto lines = diag.lines();
    EXPECT_EQ(with_label(lines, "check_initStock ").size(), 3u * 34u);
    EXPECT_EQ(with_label(lines, "check_tonmimatching ").size(), 3u);
}

// The 2016 stock of a region: per class 100 trucks of each age, 2 ton-miles per truck.
void set_start(int r) {
    clear_history(r);
    zero(tonmisupply, tonmidemand, tonmideficit);
    for (int vt = 1; vt <= 3; ++vt) {
        for (int i = 1; i <= 34; ++i) survstocktr(r, 2016, vt, i) = 100.0f;
        fr_tonmipertrk(r, vt) = 2.0f;
        fr_tonmishr(r, 2017, vt) = 1.0f / 3.0f;
    }
}

TEST(TruckProjection, StockBalanceOfSurvivorsScrappingAndSales) {
    testing::set_years();
    const int r = 10;
    set_start(r);
    survstocktr(r, 2016, 1, 33) = 0.0f;
    fr_ton_miles(r, 2017) = 3.0f * 8000.0f;  // demand 8000 per class; survivors carry 2 * (32 * 90 + 90)
    DiagFile diag;
    project_stock(r, 2017);

    for (int vt = 1; vt <= 3; ++vt) {
        float now = 0.0f, gone = 0.0f, before = 0.0f;
        for (int i = 2; i <= 34; ++i) {
            now += survstocktr(r, 2017, vt, i);
            gone += scrappedtr(r, 2017, vt, i);
        }
        for (int i = 1; i <= 34; ++i) before += survstocktr(r, 2016, vt, i);
        EXPECT_NEAR(now + gone, before, 1e-3) << vt;
        EXPECT_EQ(scrappedtr(r, 2017, vt, 1), 0.0f);
        EXPECT_EQ(survstocktr(r, 2017, vt, 1), htrsales(r, 2017, vt));
    }
    // Ageing with the factors of the year itself, 2017: age i holds the 100 trucks
    // of age i - 1 times the factor of age i - 1 of 2017, of their own class.
    for (int vt = 1; vt <= 3; ++vt)
        for (int i : {2, 9, 33}) EXPECT_FLOAT_EQ(survstocktr(r, 2017, vt, i), 100.0f * surv_at(i - 1, 2017, vt)) << vt << i;
    // No trucks of age 33: age 34 keeps 0.9 of its own and loses 0.1.
    EXPECT_FLOAT_EQ(survstocktr(r, 2017, 1, 34), 90.0f);
    EXPECT_FLOAT_EQ(scrappedtr(r, 2017, 1, 34), 10.0f);
    // Medium trucks: the survivors of ages 2-34 carry 2 ton-miles each; the gap of
    // the demand of 8000 is bought at 2 ton-miles per truck.
    double survivors = 90.0;
    for (int i = 2; i <= 34; ++i) survivors += 100.0 * surv_at(i - 1, 2017, 2);
    EXPECT_NEAR(htrsales(r, 2017, 2), (8000.0 - 2.0 * survivors) / 2.0, 1e-2);

    const auto lines = diag.lines();
    // The records of medium trucks: the gap with its demand and supply, the sales
    // with the gap, ton-miles per truck, replacement factor and scrapped trucks.
    const auto gap = numbers(with_label(lines, "N_checkTonGap ")[1], "N_checkTonGap ");
    const double supply = 2.0 * survivors;
    ASSERT_EQ(gap.size(), 7u);
    EXPECT_EQ(gap[2], 2);
    EXPECT_NEAR(gap[3], 8000.0 - supply, 1e-2);
    EXPECT_EQ(gap[4], 24000.0);
    EXPECT_NEAR(gap[5], 1.0 / 3.0, 1e-7);
    EXPECT_NEAR(gap[6], supply, 1e-2);
    const auto sales = numbers(with_label(lines, "N_VSalesTR_B ")[1], "N_VSalesTR_B ");
    ASSERT_EQ(sales.size(), 8u);
    EXPECT_NEAR(sales[3], (8000.0 - supply) / 2.0, 1e-2);
    EXPECT_NEAR(sales[4], 8000.0 - supply, 1e-2);
    EXPECT_EQ(sales[5], 2.0);
    EXPECT_NEAR(sales[6], 1.0 - (8000.0 - supply) / 8000.0, 1e-6);
    EXPECT_NEAR(sales[7], 3400.0 - (survivors - 90.0) - 90.0, 1e-2);  // 34 ages of 100, less the survivors
    const auto aged = numbers(with_label(lines, "N_StockTR ")[33 + 7], "N_StockTR ");  // medium, age 9
    ASSERT_EQ(aged.size(), 7u);
    EXPECT_EQ(aged[2], 2);
    EXPECT_EQ(aged[3], 9);
    EXPECT_NEAR(aged[4], 100.0 * surv_at(8, 2017, 2), 1e-4);
    EXPECT_NEAR(aged[5], surv_at(8, 2017, 2), 1e-6);
    EXPECT_EQ(aged[6], 100.0);
    EXPECT_EQ(with_label(lines, "N_StockTR ").size(), 3u * 33u);
    EXPECT_EQ(with_label(lines, "N_checkTonGap ").size(), 3u);
    EXPECT_EQ(with_label(lines, "N_VSalesTR_B ").size(), 3u);
    EXPECT_EQ(with_label(lines, "N_StockTR1 ").size(), 3u);
}

TEST(TruckProjection, SalesFromTheTonMileGap) {
    struct Case {
        float deficit, demand, scrapped, per_truck;
        float expected;
        const char* what;
    };
    const Case cases[] = {
        {-25.0f, 100.0f, 40.0f, 60.0f, 30.0f, "surplus of 1.25 times the demand replaces 0.75 of the scrapped"},
        {300.0f, 1000.0f, 40.0f, 60.0f, 5.0f, "a shortfall of 300 at 60 ton-miles per truck"},
        {0.0f, 100.0f, 40.0f, 60.0f, 0.0f, "no gap, no new trucks however many were scrapped"},
        {-250.0f, 100.0f, 40.0f, 60.0f, 0.0f, "a surplus above twice the demand sells none"},
        {-10.0f, 0.0f, 40.0f, 60.0f, 0.0f, "no demand"},
        {300.0f, 1000.0f, 40.0f, 0.0f, 0.0f, "no ton-miles per truck"},
        {nan, 1000.0f, 40.0f, 60.0f, nan, "a gap that is not a number is no zero"},
        {nan, 1000.0f, 40.0f, 0.0f, nan, "not even without ton-miles per truck"},
        {-25.0f, 100.0f, nan, 60.0f, nan, "scrapped trucks that are not a number"},
    };
    for (const Case& c : cases) {
        const float got = truck_sales(c.deficit, c.demand, c.scrapped, c.per_truck);
        EXPECT_TRUE(got == c.expected || (std::isnan(got) && std::isnan(c.expected))) << c.what << ": " << got;
    }
}

TEST(TruckProjection, TravelByAgeFollowsTheRelativeMilesAndAddsUpToTheClass) {
    testing::set_years();
    const int r = 10;
    set_start(r);
    fr_ton_miles(r, 2017) = 3.0f * 8000.0f;
    project_stock(r, 2017);
    DiagFile diag;
    travel_by_age(r, 2017);
    travel_by_age(r, 2000);  // history years: the stock of xstocktr, here empty

    float vkt = 0.0f;
    for (int i = 1; i <= 34; ++i) vkt += vktratiotr(i, 2, r);
    for (const int y : {2017, 2000}) {
        const float vmt = vmtfinal_tr(r, y, 2);
        float sum = 0.0f;
        for (int i = 1; i <= 34; ++i) {
            sum += vmtagetr(r, y, 2, i);
            EXPECT_NEAR(vmtagetr(r, y, 2, i), vmt * vktratiotr(i, 2, r) / vkt, 1e-2) << y << " " << i;
        }
        EXPECT_NEAR(sum, vmt, 1e-2) << y;
    }
    for (int vt = 1; vt <= 3; ++vt) EXPECT_FLOAT_EQ(vmtfinal_tr(r, 2017, vt), 8000.0f / lf_at(2017, vt)) << vt;

    const auto lines = diag.lines();
    EXPECT_EQ(with_label(lines, "VMTFinal_TR ").size(), 3u * 34u);
    EXPECT_EQ(with_label(lines, "debug_vmtagetr ").size(), 2u * 3u * 34u);
    EXPECT_EQ(with_label(lines, "benchVMT_b4").size(), 2u * 3u * 34u);
    EXPECT_EQ(with_label(lines, "benchVMT_af").size(), 2u * 3u * 34u);
    for (const auto& l : lines) EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
}

TEST(TruckFuelUse, HarmonicMeanOfTheVintagesAndFuelOfTheClass) {
    testing::set_years();
    const int r = 1, y = 2000;
    clear_history(r);
    xfefftr.zero();
    for (int i = 1; i <= 34; ++i) vmtagetr(r, y, 1, i) = 3.0f;
    xstocktr(1, r, y, 1, 1) = 5.0f;  // two gasoline ages of equal weight
    xfefftr(1, y, 1, 1) = 10.0f;
    xstocktr(2, r, y, 1, 1) = 5.0f;
    xfefftr(2, y, 1, 1) = 20.0f;
    xstocktr(3, r, y, 1, 6) = 7.0f;  // electric trucks in one age without fuel economy
    vmtfinal_tr(r, y, 2) = 100.0f;    // one diesel age of the medium class holds the whole class
    xstocktr(4, r, y, 2, 2) = 9.0f;
    vmtagetr(r, y, 2, 4) = 2.0f;
    xfefftr(4, y, 2, 2) = 10.0f;
    DiagFile diag;
    stock_efficiency(r, y);
    stock_shares_and_fuel(r, y);

    EXPECT_NEAR(xeffavgtr(r, y, 1, 1), 13.333333f, 1e-5);
    EXPECT_EQ(xeffavgtr(r, y, 1, 6), 0.0f);
    EXPECT_NEAR(pctstocktr(r, y, 1, 6), 7.0f / 17.0f, 1e-7);
    EXPECT_EQ(fr_cons(r, y, 7, 1), 0.0f);
    EXPECT_EQ(xeffavgtr(r, y, 2, 2), 10.0f);
    EXPECT_EQ(pctstocktr(r, y, 2, 2), 1.0f);
    EXPECT_FLOAT_EQ(fr_cons(r, y, 2, 2), 1.2507142f);
    EXPECT_FLOAT_EQ(fr_cons(r, y, 11, 2), 1.2507142f);
    EXPECT_EQ(pctstocktr(r, y, 3, 1), 0.0f);  // a class without trucks

    const auto lines = diag.lines();
    EXPECT_EQ(with_label(lines, "debug_xeffavg2 ").size(), 4u * 3u * 34u);
    EXPECT_EQ(with_label(lines, "stock_projection").size(), 4u * 3u);
    EXPECT_EQ(with_label(lines, "check_PctStockTR ").size(), 3u * 4u);
    const auto cons = with_label(lines, "check_FR_cons ");
    ASSERT_EQ(cons.size(), 2u);
    // The medium diesel record: r, y, class, technology, fuel, fuel use, vehicle-miles, stock share, average, convgge.
    const auto v = numbers(cons[1], "check_FR_cons ");
    ASSERT_EQ(v.size(), 10u);
    EXPECT_EQ((std::vector<double>{v[0], v[1], v[2], v[3], v[4], v[6], v[7], v[8]}),
              (std::vector<double>{1, 2000, 2, 2, 2, 100, 1, 10}));
    EXPECT_NEAR(v[5], 1.2507142, 1e-6);
    EXPECT_NEAR(v[9], 5.253, 1e-6);
}

// A stock, fuel economy or travel weight that is not a number makes the fuel use
// of its class not a number (for the result check to name), never zero.
TEST(TruckFuelUse, NotANumberReachesTheFuelUse) {
    testing::set_years();
    const int r = 1, y = 2000;
    clear_history(r);
    xfefftr.zero();
    for (int vt = 1; vt <= 3; ++vt)
        for (int i = 1; i <= 34; ++i) vmtagetr(r, y, vt, i) = 3.0f;
    // Light: gasoline as before, electric stock of age 3 not a number.
    xstocktr(1, r, y, 1, 1) = 5.0f;
    xfefftr(1, y, 1, 1) = 10.0f;
    xstocktr(3, r, y, 1, 6) = nan;
    xfefftr(3, y, 1, 6) = 30.0f;
    // Medium: diesel of age 4 with a fuel economy that is not a number, gasoline sound.
    xstocktr(4, r, y, 2, 2) = 9.0f;
    xfefftr(4, y, 2, 2) = nan;
    xstocktr(5, r, y, 2, 1) = 1.0f;
    xfefftr(5, y, 2, 1) = 10.0f;
    // Heavy: natural gas with a travel weight that is not a number.
    xstocktr(6, r, y, 3, 3) = 4.0f;
    xfefftr(6, y, 3, 3) = 6.0f;
    vmtagetr(r, y, 3, 6) = nan;
    stock_efficiency(r, y);
    stock_shares_and_fuel(r, y);
    EXPECT_TRUE(std::isnan(pctstocktr(r, y, 1, 1)));  // every share of the class divides by the total
    EXPECT_TRUE(std::isnan(fr_cons(r, y, 1, 1)));
    EXPECT_TRUE(std::isnan(fr_cons(r, y, 11, 1)));
    EXPECT_TRUE(std::isnan(xeffavgtr(r, y, 2, 2)));
    EXPECT_TRUE(std::isnan(fr_cons(r, y, 2, 2)));
    EXPECT_EQ(xeffavgtr(r, y, 2, 1), 10.0f);
    EXPECT_TRUE(std::isnan(fr_cons(r, y, 11, 2)));
    EXPECT_TRUE(std::isnan(fr_cons(r, y, 8, 3)));
    EXPECT_TRUE(std::isnan(fr_cons(r, y, 11, 3)));
}

TEST(TruckFuelUse, AgeWithoutFuelEconomyTakesANeighbour) {
    testing::set_years();
    const int r = 1, y = 2000;
    clear_history(r);
    xfefftr.zero();
    for (int i = 1; i <= 34; ++i) vmtagetr(r, y, 1, i) = 1.0f;
    xstocktr(1, r, y, 1, 1) = 1.0f;
    xfefftr(1, y, 1, 1) = 10.0f;
    xstocktr(2, r, y, 1, 1) = 1.0f;  // no fuel economy of its own, none a year before: the younger age's
    xstocktr(3, r, y, 1, 1) = 1.0f;  // the same age's of the year before
    xfefftr(3, y - 1, 1, 1) = 40.0f;
    stock_efficiency(r, y);
    EXPECT_NEAR(xeffavgtr(r, y, 1, 1), 3.0f / (1.0f / 10 + 1.0f / 10 + 1.0f / 40), 1e-5);
}

TEST(TruckFuelUse, ProjectionYearAgesTheVintages) {
    testing::set_years();
    const int r = 4;
    clear_history(r);
    switchtr.zero();
    for (int vt = 1; vt <= 3; ++vt)
        for (int i = 1; i <= 34; ++i) {
            xstocktr(i, r, 2016, vt, 2) = 10.0f;
            xfefftr(i, 2016, vt, 2) = 8.0f;
        }
    xstocktr(33, r, 2016, 1, 2) = 0.0f;
    htrsales(r, 2017, 1) = 40.0f;
    // The region is not switched: the choice leaves the shares, and the fuel economy is cleared.
    pctsalestr(2017, r, 1, 2) = 1.0f;
    pctsalestr(2017, r, 1, 1) = 0.0f;
    vintage_year(r, 2017);
    EXPECT_EQ(xstocktr(1, r, 2017, 1, 2), 40.0f);
    // The vintages age with the survival factors of the year before, 2016.
    EXPECT_EQ(xstocktr(5, r, 2017, 1, 2), 10.0f * surv_at(4, 2016, 1));
    EXPECT_EQ(xstocktr(20, r, 2017, 1, 2), 10.0f * surv_at(19, 2016, 1));
    EXPECT_EQ(xfefftr(5, 2017, 1, 2), 8.0f);
    EXPECT_EQ(xstocktr(34, r, 2017, 1, 2), 9.0f);  // 0.9 of its own, nothing from age 33
    EXPECT_EQ(mpgfinaltr(r, 2017, 1, 2), 0.0f);
}

// Every input of a switched region's pass; `scale` sets the size of its history.
void set_model_region(int r, bool zero_all, float scale = 1.0f, int surv_first = 5) {
    clear_tonnage(r, zero_all);
    clear_history(r, zero_all);
    fr_tonmishr(r, 2016, 1) = 0.2f;
    fr_tonmishr(r, 2016, 2) = 0.3f;
    fr_tonmishr(r, 2016, 3) = 0.5f;
    fr_ton_miles(r, 2016) = 1200.0f * 120.0f * 100.0f;
    set_selectors(r, surv_first, 6, 7);
    limittrshr(r) = 0.05f;
    am_tr(r) = 0.2f;
    la_tr(r) = -2.0f;
    for (int vt = 1; vt <= 3; ++vt) {
        maxmg_tr(r, vt) = maxdl_tr(r, vt) = maxng_tr(r, vt) = maxel_tr(r, vt) = 1.0f;
        for (int y = 1980; y <= 2050; ++y) {
            htrstock(r, y, vt) *= scale;
            htrsales(r, y, vt) *= scale;
        }
        for (int y = 2017; y <= 2050; ++y) {
            ad_tr(r, y, vt) = 20000.0f;
            ic_tr_mg(r, y, vt) = ic_tr_dl(r, y, vt) = ic_tr_ng(r, y, vt) = ic_tr_el(r, y, vt) = 50000.0f;
        }
    }
}

TEST(TruckModel, SwitchedRegionRunsEveryStageAndFindsFiniteFuelUse) {
    testing::set_years(2030);
    set_curve_sets();
    switchtr.zero();
    switchtr(4) = 1;
    switchtr(5) = 2;
    set_model_region(4, true);
    vmtfinal_tr(5, 2020, 1) = 77.0f;
    DiagFile diag;
    newtruckmdl();

    for (int y = 1980; y <= 2030; ++y)
        for (int vt = 1; vt <= 3; ++vt) {
            EXPECT_TRUE(std::isfinite(fr_cons(4, y, 11, vt)) && fr_cons(4, y, 11, vt) > 0.0f) << y << " " << vt;
            EXPECT_GE(htrsales(4, y, vt), 0.0f);
            float shares = 0.0f;
            for (int m2 = 1; m2 <= 8; ++m2) shares += pctstocktr(4, y, vt, m2);
            EXPECT_NEAR(shares, 1.0f, 1e-5) << y << " " << vt;
        }
    EXPECT_EQ(vmtfinal_tr(5, 2020, 1), 77.0f);  // a switch of 2 leaves the region alone
    EXPECT_EQ(fr_cons(5, 2020, 11, 1), 0.0f);
    EXPECT_EQ(fr_cons(4, 2031, 11, 1), 0.0f);
    const auto lines = diag.lines();
    for (const char* label : {"Initial_curves", "check_fr_tpdo_hist ", "b42020_curves", "af2020_curves",
                              "Vintaged_newmpg_stock", "stock_history", "check_initStock ", "N_StockTR ",
                              "N_VSalesTR_B ", "VMTFinal_TR ", "debug_vmtagetr ", "benchVMT_b4", "debug_sales",
                              "debug_xeffavg1 ", "stock_projection", "check_FR_cons ", "Shares from prior year ", "APMAX "})
        EXPECT_FALSE(with_label(lines, label).empty()) << label;
}

TEST(TruckModel, RegionsDoNotSeeEachOther) {
    testing::set_years(2030);
    set_curve_sets();
    switchtr.zero();
    switchtr(4) = 1;
    set_model_region(4, true);
    newtruckmdl();
    Array<float, 3> alone({Dim(1980, 2030), Dim(11), Dim(3)});
    for (int vt = 1; vt <= 3; ++vt)
        for (int f = 1; f <= 11; ++f)
            for (int y = 1980; y <= 2030; ++y) alone(y, f, vt) = fr_cons(4, y, f, vt);

    // A larger region with other survival sets passes first.
    switchtr(2) = 1;
    set_model_region(4, true);
    set_model_region(2, false, 3.0f, 2);
    newtruckmdl();
    for (int vt = 1; vt <= 3; ++vt)
        for (int f = 1; f <= 11; ++f)
            for (int y = 1980; y <= 2030; ++y) ASSERT_EQ(fr_cons(4, y, f, vt), alone(y, f, vt)) << y << " " << f << " " << vt;
    EXPECT_GT(htrsales(2, 2030, 3), 2.0f * htrsales(4, 2030, 3));
}

TEST(TruckModel, NoRecordsWithTheDiagnosticSwitchOff) {
    testing::set_years(2025);
    set_curve_sets();
    switchtr.zero();
    switchtr(4) = 1;
    clear_tonnage(4);
    clear_history(4);
    set_selectors(4, 2, 2, 2);
    fr_ton_miles(4, 2016) = 1000.0f;
    for (int vt = 1; vt <= 3; ++vt) fr_tonmishr(4, 2016, vt) = 1.0f / 3.0f;
    DiagFile diag(false);
    newtruckmdl();
    EXPECT_TRUE(diag.lines().empty());
}

}  // namespace
}  // namespace quor::trn
