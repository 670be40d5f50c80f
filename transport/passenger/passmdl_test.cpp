// The passenger model's region sections on small fixtures with hand-computed values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "system/blocks.h"
#include "system/errors.h"
#include "transport/common/passvars.h"
#include "transport/common/winputs.h"
#include "transport/inputs/derive_test_util.h"
#include "transport/passenger/passmdl.h"
#include "transport/passenger/passmdl_sections.h"
#include "transport/passenger/passtables.h"

namespace quor::trn {
namespace {

using namespace testing;

// Within n units in the last place of single precision.
::testing::AssertionResult within_ulps(float a, float b, int n = 1) {
    if (a == b) return ::testing::AssertionSuccess();
    float x = a;
    for (int k = 0; k < n; ++k) x = std::nextafter(x, b);
    if (x == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " differ by more than " << n << " ulp";
}

// The inputs the region sections read, emptied, with drivers of 1 everywhere.
class Passenger : public ::testing::Test {
protected:
    void SetUp() override {
        set_years(2050);
        zero(bcoef, tcoef, bf, bm, bl, tf, tm, tl, pkt_coefs, lf_pass, totalpassvkt, pkt_hist_rail, st_dmd_2, st_dmd_3,
             st_dmd_4, hldvstock_vt, hldvstockp, vstockpercap, vstock, husedimports, usedimports_agedist, intercept_imp,
             beta_imp, surv_ann25, ldv_usedimports, ldv_usedimports_surv, hldvsales_vt, hmileage, hstock, vktexp,
             vktcon, pkmpercap, vsales_b, vstock_b, new_aadtpv, vkt_ldv);
        bcoef_com = tcoef_com = theta_1 = theta_2 = 0.0f;
        for (auto* a : {&sys::pop, &sys::disinc_ppp, &sys::employment, &sys::gdp_ppp}) a->fill(1.0f);
        for (auto* a : {&sys::hpop, &sys::hdisinc_ppp, &sys::hemployment, &sys::hgdp_ppp}) a->fill(1.0f);
        sys::wptpprc.fill(1.0f);
        pass_initstate();
    }
    void curves(int r, int b, int t) {
        bf(r) = bm(r) = bl(r) = static_cast<std::int16_t>(b);
        tf(r) = tm(r) = tl(r) = static_cast<std::int16_t>(t);
    }
};

float weibull(int age, double b, double t) { return static_cast<float>(std::exp(-std::pow((age + b) / t, b))); }

// ---------------------------------------------------------------------------
// Survival curves
// ---------------------------------------------------------------------------

TEST_F(Passenger, SurvivalCurvesAndTheirBlends) {
    bcoef(1) = 0.0f;  // b = 0: every age exp(-1), the one-year survival of later ages 1
    tcoef(1) = 5.0f;
    bcoef(2) = 2.0f, tcoef(2) = 20.0f;
    bcoef(3) = 3.0f, tcoef(3) = 10.0f;
    bcoef(4) = 1.0f, tcoef(4) = 30.0f;
    bcoef_com = 2.5f, tcoef_com = 15.0f;
    curves(1, 1, 1);
    curves(2, 2, 2);
    bf(3) = 4, bm(3) = 2, bl(3) = 3;  // shape and scale blend, each from its own curves ...
    tf(3) = 1, tm(3) = 2, tl(3) = 3;  // ... except before 2011, where curve 4 gives both
    curves(4, 2, 2);
    tl(4) = 3;  // only the last scale differs: the curves still blend
    pass_curveshapes();
    for (int r = 1; r <= 4; ++r) pass_survival(r);

    for (int y : {1980, 2015, 2050})
        for (int i = 1; i <= 25; ++i) {
            EXPECT_EQ(survcumul(1, i, y, 1), std::exp(-1.0f)) << i;
            EXPECT_EQ(survann(1, i, y, 1), i == 1 ? std::exp(-1.0f) : 1.0f) << i;
        }
    // The Weibull case: S(5) = exp(-(7/20)^2), one-year survival S(5)/S(4).
    EXPECT_FLOAT_EQ(survcumul(2, 5, 2030, 1), 0.88470590f);
    EXPECT_FLOAT_EQ(survann(2, 5, 2030, 1), static_cast<float>(std::exp(-(0.1225 - 0.09))));
    EXPECT_EQ(survann(2, 1, 2030, 1), survcumul(2, 1, 2030, 1));

    EXPECT_FLOAT_EQ(survcumul(3, 10, 2010, 1), weibull(10, 1.0, 30.0));
    // The scale jumps in 2011 to a tenth of the way from curve 1's (5) to curve 2's (20),
    // then runs from curve 2's to curve 3's (10) over thirty years.
    EXPECT_FLOAT_EQ(survcumul(3, 10, 2011, 1), weibull(10, 1.1, 6.5));
    EXPECT_FLOAT_EQ(survcumul(3, 10, 2015, 1), weibull(10, 1.5, 12.5));
    EXPECT_FLOAT_EQ(survcumul(3, 10, 2020, 1), weibull(10, 2.0, 20.0));
    EXPECT_FLOAT_EQ(survcumul(3, 10, 2035, 1), weibull(10, 2.5, 15.0));
    EXPECT_FLOAT_EQ(survcumul(3, 10, 2050, 1), weibull(10, 3.0, 10.0));
    EXPECT_FLOAT_EQ(survann(3, 10, 2050, 1), weibull(10, 3.0, 10.0) / weibull(9, 3.0, 10.0));
    EXPECT_FLOAT_EQ(survcumul(4, 10, 2020, 1), weibull(10, 2.0, 20.0));
    EXPECT_FLOAT_EQ(survcumul(4, 10, 2050, 1), weibull(10, 2.0, 10.0));

    for (int r = 1; r <= 3; ++r) {
        EXPECT_FLOAT_EQ(survcumul(r, 7, 1990, 2), weibull(7, 2.5, 15.0));
        EXPECT_FLOAT_EQ(survann(r, 7, 2040, 2), weibull(7, 2.5, 15.0) / weibull(6, 2.5, 15.0));
        EXPECT_EQ(survcumul(r, 7, 2040, 3), 1.0f);
        EXPECT_EQ(survann(r, 25, 1980, 3), 1.0f);
    }
}

TEST_F(Passenger, SurvivalStopsAtTheLastModelYearButNotItsFixedRanges) {
    set_years(2035);
    bcoef(1) = 1.0f, tcoef(1) = 10.0f, bcoef(2) = 2.0f, tcoef(2) = 20.0f;
    bf(1) = 1, bm(1) = bl(1) = 2;
    tf(1) = tm(1) = tl(1) = 1;
    pass_curveshapes();
    pass_survival(1);
    EXPECT_FLOAT_EQ(survcumul(1, 4, 2015, 1), weibull(4, 1.5, 10.0));
    EXPECT_FLOAT_EQ(survcumul(1, 4, 2035, 1), weibull(4, 2.0, 10.0));
    EXPECT_EQ(survcumul(1, 4, 2036, 1), 1.0f);
    EXPECT_EQ(survcumul(1, 4, 2036, 2), 1.0f);
}

TEST_F(Passenger, SurvivalCurveNumberOutsideTheElevenCurvesStopsTheRun) {
    curves(5, 1, 1);
    tm(5) = 12;
    pass_curveshapes();
    try {
        pass_survival(5);
        FAIL() << "no error";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("TM"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("12"), std::string::npos) << e.what();
    }
}

TEST_F(Passenger, SurvivalRecords) {
    bcoef(1) = 1.0f, tcoef(1) = 10.0f, bcoef(2) = 2.0f, tcoef(2) = 20.0f;
    bcoef_com = 2.0f, tcoef_com = 20.0f;
    curves(1, 1, 1);
    curves(2, 1, 2);
    pass_curveshapes();
    DiagFile diag;
    pass_survival(1);
    pass_survival(2);
    const auto lines = diag.lines();
    const int years = 2050 - 1980 + 1;
    EXPECT_EQ(with_label(lines, "survcurve_check_const").size(), 25u * years);
    EXPECT_EQ(with_label(lines, "survcurve_check_changing").size(), 25u * years);
    EXPECT_EQ(with_label(lines, "check_comml_surv").size(), 2u * 25 * years);
    // The blended years give the one-year survival first.
    const auto blended = with_label(lines, "survcurve_check_changing")[25 * 31];
    EXPECT_EQ(blended, " survcurve_check_changing " + i32(2) + " " + i16(2011) + " " + i32(1) + " " +
                           list_real(survann(2, 1, 2011, 1)) + " " + list_real(survcumul(2, 1, 2011, 1)));
    // The texts ", " of the commercial record: none after the label, one blank after a number.
    const auto comml = with_label(lines, "check_comml_surv")[0];
    EXPECT_EQ(comml, " check_comml_surv,  " + i16(1980) + " ,  " + i32(1) + " ,  " + i32(1) + " ,  " +
                         list_real(sycurve(8, 1, 2)) + " ,  " + list_real(scurve(8, 1, 2)) + " , " + fx("2.00000000") +
                         " , " + fx("20.0000000"));
}

// ---------------------------------------------------------------------------
// Travel per person
// ---------------------------------------------------------------------------

// History of mode k growing by 2 % a year from 1 in 2001; `jump` multiplies 2021.
void travel_history(int r, int k, float jump = 1.0f) {
    float p = 1.0f;
    for (int y = 2001; y <= 2021; ++y) {
        if (y > 2001) p = 1.02f * p;
        if (k == 4)
            pkt_hist_rail(r, y) = p;
        else
            totalpassvkt(r, k, y) = 1000.0f * (y == 2021 ? jump * p : p);
    }
}

TEST_F(Passenger, TravelGrowingTwoPercentContinuesUnchangedByTheBenchmark) {
    const int r = 2;
    for (int m = 1; m <= 4; ++m) {
        pkt_coefs(m, 1, r) = std::log(1.02f);
        pkt_coefs(m, 5, r) = 1.0f;
    }
    for (int k = 1; k <= 4; ++k) {
        travel_history(r, k);
        for (int y = 1980; y <= 2050; ++y) lf_pass(r, y, k) = 1.0f;
    }
    pass_travel(r);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(within_ulps(pkmpercap(k, r, 2021), 1.02f * pkmpercap(k, r, 2020))) << k;
        for (int y = 2022; y <= 2050; ++y)
            EXPECT_TRUE(within_ulps(pkmpercap(k, r, y), 1.02f * pkmpercap(k, r, y - 1))) << k << " " << y;
        EXPECT_EQ(pkt_byserv(k, r, 2030), pkmpercap(k, r, 2030));
        EXPECT_EQ(vkt(k, r, 2030), pkt_byserv(k, r, 2030));
    }
    EXPECT_TRUE(within_ulps(lf_pass(r, 2022, 3), 1.0f));
    EXPECT_EQ(lf_pass(r, 2021, 3), 1.0f);
}

// Every term of the equation with drivers that move by year and coefficients of
// each mode's own row (LDV row 3, 2/3-wheelers 2, buses 1, rail 4); lags of
// c5 + c6 = 1 leave no benchmark factor.
TEST_F(Passenger, TravelEquationOfIncomeOilPriceEmploymentAndLags) {
    const int r = 10;
    for (int y = 2001; y <= 2050; ++y) {
        const float t = static_cast<float>(y - 2001);
        sys::disinc_ppp(r, y) = 30.0f + 0.5f * t;
        sys::pop(r, y) = 2.0f + 0.01f * t;
        sys::employment(r, y) = 10.0f + 0.1f * t;
        sys::wptpprc(y) = 50.0f + t;
    }
    for (int m = 1; m <= 4; ++m) {
        const float c = static_cast<float>(m);
        pkt_coefs(m, 1, r) = 0.1f * c;
        pkt_coefs(m, 2, r) = 0.2f + 0.05f * c;
        pkt_coefs(m, 3, r) = -0.1f * c;
        pkt_coefs(m, 4, r) = 0.05f * c;
        pkt_coefs(m, 5, r) = 0.6f + 0.05f * c;
        pkt_coefs(m, 6, r) = 0.4f - 0.05f * c;
    }
    for (int k = 1; k <= 4; ++k) {
        travel_history(r, k);
        for (int y = 1980; y <= 2050; ++y) lf_pass(r, y, k) = 1.0f;
    }
    pass_travel(r);
    const int row[5] = {0, 3, 2, 1, 4};
    for (int k = 1; k <= 4; ++k)
        for (int y : {2022, 2023, 2040}) {
            const int m = row[k];
            auto c = [&](int j) { return static_cast<double>(pkt_coefs(m, j, r)); };
            const double want = std::exp(c(1) + c(2) * std::log(static_cast<double>(sys::disinc_ppp(r, y)) / sys::pop(r, y)) +
                                         c(3) * std::log(static_cast<double>(sys::wptpprc(y))) +
                                         c(4) * std::log(static_cast<double>(sys::employment(r, y))) +
                                         c(5) * std::log(static_cast<double>(pkmpercap(k, r, y - 1))) +
                                         c(6) * std::log(static_cast<double>(pkmpercap(k, r, y - 2))));
            EXPECT_NEAR(pkmpercap(k, r, y), want, 2e-6 * want) << k << " " << y;
        }
}

// The 2021 gap to the equation, whatever its size or sign: with c5 = 1 the lags
// carry the level, so 2022 continues the 2021 history at the equation's growth;
// the load factors stay at their history value, so vehicle-km continue too.
TEST_F(Passenger, TravelBenchmarkContinuesTheHistory) {
    const struct {
        int r;
        float jump;
    } cases[] = {{3, 1.5f}, {4, 1.05f}, {5, 1.12f}, {6, 0.8f}, {7, 0.1f}};
    for (const auto& c : cases) {
        for (int m = 1; m <= 4; ++m) {
            pkt_coefs(m, 1, c.r) = std::log(1.02f);
            pkt_coefs(m, 5, c.r) = 1.0f;
        }
        for (int k = 1; k <= 3; ++k) {
            travel_history(c.r, k, c.jump);
            for (int y = 1980; y <= 2050; ++y) lf_pass(c.r, y, k) = 1.5f + 0.25f * static_cast<float>(k);
        }
        travel_history(c.r, 4);
        ::testing::internal::CaptureStdout();
        pass_travel(c.r);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.jump;  // never negative
        for (int k = 1; k <= 3; ++k) {
            const float lf = 1.5f + 0.25f * static_cast<float>(k);
            const float h20 = 1000.0f * lf * std::pow(1.02f, 19.0f) / 1000.0f;
            const float h21 = pkmpercap(k, c.r, 2021);
            EXPECT_NEAR(h21, c.jump * 1.02f * h20, 1e-5f * h21) << c.jump << " mode " << k;  // as loaded
            EXPECT_NEAR(pkmpercap(k, c.r, 2022), 1.02f * h21, 0.02f * 1.02f * h21) << c.jump << " mode " << k;
            EXPECT_NEAR(pkmpercap(k, c.r, 2050), std::pow(1.02f, 29.0f) * h21, 1e-4f * pkmpercap(k, c.r, 2050))
                << c.jump << " mode " << k;
            for (int y : {2022, 2050}) EXPECT_EQ(lf_pass(c.r, y, k), lf) << c.jump << " mode " << k;
            EXPECT_NEAR(vkt(k, c.r, 2022) / vkt(k, c.r, 2021), 1.02f, 1e-4f) << c.jump << " mode " << k;
        }
        // Rail replaces its 2021 history with the equation's value.
        EXPECT_TRUE(within_ulps(pkmpercap(4, c.r, 2021), 1.02f * pkt_hist_rail(c.r, 2020)));
    }
}

// With lags below one (c5 + c6 = 0.8) the gap enters every year as the factor
// (H / E)^0.2 and through the lags: against a run without the 2021 jump, the
// ratio starts at 1.5^0.8 and rises towards 1.5, never beyond it.
TEST_F(Passenger, TravelGapNeitherGrowsNorFades) {
    const int a = 8, b = 9;  // b: 2021 lies 50 % above the history's trend
    for (int r : {a, b}) {
        for (int m = 1; m <= 4; ++m) {
            pkt_coefs(m, 1, r) = std::log(1.02f);
            pkt_coefs(m, 5, r) = 0.6f;
            pkt_coefs(m, 6, r) = 0.2f;
        }
        for (int k = 1; k <= 3; ++k) {
            travel_history(r, k, r == b ? 1.5f : 1.0f);
            for (int y = 1980; y <= 2050; ++y) lf_pass(r, y, k) = 2.0f;
        }
        pass_travel(r);
    }
    // Log ratio s(y) = 0.2 ln 1.5 + 0.6 s(y-1) + 0.2 s(y-2), from s(2020) = 0 and s(2021) = ln 1.5.
    const double gap = std::log(1.5);
    double s2 = 0.0, s1 = gap;
    for (int y = 2022; y <= 2050; ++y) {
        const double s = 0.2 * gap + 0.6 * s1 + 0.2 * s2;
        s2 = s1;
        s1 = s;
        for (int k = 1; k <= 3; ++k) {
            const float ratio = pkmpercap(k, b, y) / pkmpercap(k, a, y);
            EXPECT_NEAR(ratio, std::exp(s), 1e-4) << y << " mode " << k;
            EXPECT_LE(ratio, 1.5f * (1.0f + 1e-5f)) << y << " mode " << k;
            EXPECT_EQ(lf_pass(b, y, k), 2.0f);
        }
    }
    EXPECT_NEAR(pkmpercap(1, b, 2022) / pkmpercap(1, a, 2022), std::pow(1.5, 0.8), 1e-5);
    EXPECT_GT(pkmpercap(1, b, 2050) / pkmpercap(1, a, 2050), 1.49f);
}
// ---------------------------------------------------------------------------
// Ownership
// ---------------------------------------------------------------------------

TEST_F(Passenger, OwnershipFollowsTheGompertzCurveAndMeetsTheHistory) {
    const int r = 6;
    theta_1 = 1.0f;
    theta_2 = 1.0f;
    st_dmd_2(r) = 0.6f, st_dmd_3(r) = -5.0f, st_dmd_4(r) = -0.1f;
    for (int y = 2001; y <= 2050; ++y) sys::disinc_ppp(r, y) = 30.0f + static_cast<float>(y - 2001);
    sys::disinc_ppp(r, 2022) = 30.0f;  // a year of falling income: theta_2
    auto p = [](int y) { return 0.7f + 0.002f * static_cast<float>(y - 1980); };  // private share by year
    for (int y = 1980; y <= 2050; ++y) hldvstockp(r, y) = p(y);
    for (int y = 1980; y <= 2021; ++y) {  // the private history stock grows by a quarter a year
        hldvstock_vt(r, y, 1) = 30.0f + 0.25f * static_cast<float>(y - 1980), hldvstock_vt(r, y, 2) = 10.0f,
        hldvstock_vt(r, y, 3) = 99.0f;
    }
    pass_ownership(r);
    EXPECT_FLOAT_EQ(vstockpercap(r, 2022, 3), 0.4677782f);
    EXPECT_FLOAT_EQ(vstockpercap(r, 2022, 1), p(2022) * 0.4677782f);
    EXPECT_FLOAT_EQ(vstock(r, 2022, 2), (1.0f - p(2022)) * 0.4677782f);
    EXPECT_FLOAT_EQ(vstock(r, 2040, 1), p(2040) * vstockpercap(r, 2040, 3));
    // The history stock in 2021, the curve shifted by the 2021 gap after it.
    EXPECT_EQ(vstock_b(r, 2021, 1), 40.25f);
    EXPECT_EQ(vstock_b(r, 2021, 3), 50.25f);
    EXPECT_EQ(vstock_b(r, 2010, 3), 47.5f);
    const float gap = 40.25f - vstock(r, 2021, 1);
    EXPECT_EQ(vstock_b(r, 2030, 1), gap + vstock(r, 2030, 1));
    for (int y = 1980; y <= 2050; ++y) EXPECT_EQ(vstock_b(r, y, 3), vstock_b(r, y, 1) + vstock_b(r, y, 2)) << y;
}

// The adjustment weight of a year: theta_1 only when income per person rose.
TEST_F(Passenger, OwnershipAdjustsFasterInYearsOfRisingIncome) {
    const int r = 5;
    theta_1 = 0.5f;
    theta_2 = 0.2f;
    st_dmd_2(r) = 0.6f, st_dmd_3(r) = -5.0f, st_dmd_4(r) = -0.1f;
    const struct {
        int y;
        float income, theta;
    } years[] = {{2020, 30.0f, 0.0f}, {2021, 31.0f, 0.5f}, {2022, 31.0f, 0.2f}, {2023, 30.0f, 0.2f}, {2024, 32.0f, 0.5f}};
    for (int y = 2001; y <= 2050; ++y) sys::disinc_ppp(r, y) = 32.0f;
    for (const auto& e : years) sys::disinc_ppp(r, e.y) = e.income;
    for (int y = 1980; y <= 2050; ++y) hldvstockp(r, y) = 1.0f;
    vstockpercap(r, 2020, 3) = 0.3f;
    pass_ownership(r);
    double v = 0.3;
    for (const auto& e : years) {
        if (e.y == 2020) continue;
        const double gompertz = 0.6 * std::exp(-5.0 * std::exp(-0.1 * e.income));
        v = v * (1.0 - e.theta) + e.theta * gompertz;
        EXPECT_NEAR(vstockpercap(r, e.y, 3), v, 1e-6) << e.y;
    }
}

TEST_F(Passenger, OwnershipWithoutAdjustmentKeepsThe2020Level) {
    const int r = 7;
    theta_1 = theta_2 = 0.0f;
    st_dmd_2(r) = 0.6f, st_dmd_3(r) = -5.0f, st_dmd_4(r) = -0.1f;
    for (int y = 1980; y <= 2050; ++y) vstockpercap(r, y, 3) = y <= 2020 ? 0.3f : 0.0f;
    for (int y = 2001; y <= 2050; ++y) sys::pop(r, y) = 2.0f;
    pass_ownership(r);
    for (int y = 2021; y <= 2050; ++y) EXPECT_EQ(vstockpercap(r, y, 3), 0.3f) << y;
    EXPECT_EQ(vstock(r, 2040, 3), 0.6f);
}

// ---------------------------------------------------------------------------
// Used imports
// ---------------------------------------------------------------------------

TEST_F(Passenger, UsedImportsBridge2022AndSurvive) {
    const int r = 8;
    for (int y = 1980; y <= 2021; ++y) husedimports(r, y) = static_cast<float>(y - 1979);
    usedimports_agedist(r, 1) = 0.25f, usedimports_agedist(r, 2) = 0.4f, usedimports_agedist(r, 3) = 0.25f;
    usedimports_agedist(r, 24) = 0.05f, usedimports_agedist(r, 25) = 0.05f;
    // Survival differs by age and year, so a factor of the wrong age or year shows.
    for (int y = 1980; y <= 2050; ++y)
        for (int i = 1; i <= 25; ++i)
            survann(r, i, y, 1) = 0.95f - 0.01f * static_cast<float>(i) - 0.001f * static_cast<float>(y - 1980);
    surv_ann25(r) = 0.7f;
    pass_usedimports(r);

    auto total = [&](int y) {
        float s = 0.0f;
        for (int i = 1; i <= 25; ++i) s += ldv_usedimports(r, y, i, 1);
        return s;
    };
    EXPECT_FLOAT_EQ(total(2021), 42.0f);
    EXPECT_FLOAT_EQ(total(2022), 0.5f * (40.0f + 42.0f));  // the mean of 2019 and 2021
    // With no income coefficient the regression is flat: 2023 on stay at the 2022 level.
    EXPECT_FLOAT_EQ(total(2035), 41.0f);
    for (int y = 1980; y <= 2050; y += 7)
        for (int i = 1; i <= 25; ++i) {
            EXPECT_EQ(ldv_usedimports(r, y, i, 2), 0.0f);
            EXPECT_EQ(ldv_usedimports_surv(r, y, i, 2), 0.0f);
        }
    // Age 1 never enters the survivors, so age 2 holds only the year's imports of age 2.
    EXPECT_EQ(ldv_usedimports_surv(r, 1991, 1, 1), 0.0f);
    EXPECT_EQ(ldv_usedimports_surv(r, 1991, 2, 1), ldv_usedimports(r, 1991, 2, 1));
    // Age 3 of 1991: survival from age 2 in 1991 (0.95 - 0.02 - 0.011) of the 1990 imports of
    // age 2 (11 x 0.4), and the 1991 imports of age 3 (12 x 0.25).
    EXPECT_FLOAT_EQ(ldv_usedimports_surv(r, 1991, 3, 1), 0.919f * 4.4f + 3.0f);
    // The oldest group keeps its own survivors at the 25-and-older rate: in 1981 the 1980
    // age 24 (1 x 0.05) at 0.95 - 0.24 - 0.001, the 1981 imports (2 x 0.05) and the
    // 1980 age 25 (1 x 0.05) at 0.7.
    EXPECT_FLOAT_EQ(ldv_usedimports_surv(r, 1981, 25, 1), 0.709f * 0.05f + 0.1f + 0.05f * 0.7f);
}

// The regression meets the history in 2021; 2022 is the midpoint of 2019 and
// 2021 whatever its income, which only sets the shift of the years after.
TEST_F(Passenger, UsedImportsFollowIncomeWithTheShiftRenewedIn2022) {
    const int r = 7;
    beta_imp(r) = 1.0f;  // M(y) = income per person
    for (int y = 1980; y <= 2021; ++y) husedimports(r, y) = y == 2019 ? 4.0f : 5.0f;
    usedimports_agedist(r, 2) = 0.5f, usedimports_agedist(r, 4) = 0.5f;
    for (int y = 2001; y <= 2050; ++y) sys::disinc_ppp(r, y) = 3.0f;
    sys::disinc_ppp(r, 2022) = 10.0f;
    sys::disinc_ppp(r, 2023) = 12.0f;
    pass_usedimports(r);
    auto total = [&](int y) { return ldv_usedimports(r, y, 2, 1) + ldv_usedimports(r, y, 4, 1); };
    EXPECT_FLOAT_EQ(total(2021), 5.0f);
    EXPECT_FLOAT_EQ(total(2022), 4.5f);
    EXPECT_FLOAT_EQ(total(2023), 12.0f + (4.5f - 10.0f));
    EXPECT_FLOAT_EQ(total(2030), 3.0f + (4.5f - 10.0f));
    EXPECT_FLOAT_EQ(ldv_usedimports(r, 2023, 4, 1), 0.5f * total(2023));
}

TEST_F(Passenger, UsedImportsZeroHistoryStayZero) {
    const int r = 9;
    for (int i = 1; i <= 25; ++i) usedimports_agedist(r, i) = 0.04f;
    DiagFile diag;
    pass_usedimports(r);
    for (int y = 1980; y <= 2050; ++y)
        for (int i = 1; i <= 25; ++i) ASSERT_EQ(ldv_usedimports(r, y, i, 1), 0.0f) << y << " " << i;
    const auto lines = diag.lines();
    EXPECT_EQ(with_label(lines, "Used_imp_check").size(), 25u * 71);
    EXPECT_EQ(with_label(lines, "Used_imp_tot_check").size(), 71u);
    EXPECT_EQ(with_label(lines, "cumul_survimports1").size(), 24u * 71);
    const auto bench = with_label(lines, "Used_imp_check")[41 * 25];
    EXPECT_EQ(numbers(bench, "Used_imp_check").size(), 9u);
    EXPECT_FLOAT_EQ(static_cast<float>(numbers(bench, "Used_imp_check").back()), -0.001f);
    EXPECT_EQ(with_label(lines, "Used_imp_tot_check")[0], " Used_imp_tot_check " + i16(1980) + " " + i32(9) + " " + i32(26) + fx("0.00000000"));
}

// ---------------------------------------------------------------------------
// Stock by age and sales
// ---------------------------------------------------------------------------

TEST_F(Passenger, StockByAgeMeetsTheTargetAndSalesFillTheGap) {
    const int r = 10;
    surv_ann25(r) = 0.5f;
    for (int y = 1980; y <= 2050; ++y) {
        hldvsales_vt(r, y, 1) = 1.0f;
        hldvsales_vt(r, y, 3) = 7.0f;
    }
    for (int y = 2021; y <= 2050; ++y) {
        vstock_b(r, y, 1) = 52.0f;
        vstock_b(r, y, 2) = 5.0f;  // commercial vehicles without a history
    }
    vstock_b(r, 2023, 1) = 10.0f;  // far below the survivors: the floor holds
    // One-year survival of the projection by age and year.
    auto surv = [](int i, int y) {
        return 0.99f - 0.002f * static_cast<float>(i) - 0.001f * static_cast<float>(y - 2022);
    };
    for (int y = 2022; y <= 2050; ++y)
        for (int i = 1; i <= 25; ++i) survann(r, i, y, 1) = surv(i, y);
    pass_stockage(r);

    // 2021: 25 single ages of 1 and the 25-and-older tail sum_{k=1..17} 0.5^k, scaled to 52.
    double sum = 0.0;
    for (int i = 1; i <= 25; ++i) sum += pass::stock(i, 2021, 1);
    EXPECT_NEAR(sum, 52.0, 52.0 * 1e-6);
    const double bench = 52.0 / (25.0 + 1.0 - std::pow(0.5, 17));
    EXPECT_NEAR(pass::stock(3, 2021, 1), bench, 1e-5);
    // 2022: each age of 2021 survives at the 2022 rate of its own age; the 25-and-older
    // group keeps half of itself.
    double survivors = 0.5 * bench * (2.0 - std::pow(0.5, 17));
    for (int i = 1; i <= 24; ++i) survivors += surv(i, 2022) * bench;
    EXPECT_NEAR(pass::survstock(r, 2022, 1), survivors, 1e-4);
    EXPECT_NEAR(vsales_b(r, 2022, 1), 52.0 - survivors, 1e-4);
    EXPECT_EQ(vsales_b(r, 2023, 1), 0.25f * vsales_b(r, 2022, 1));
    double sum23 = 0.0;
    for (int i = 1; i <= 25; ++i) sum23 += pass::stock(i, 2023, 1);
    EXPECT_GT(sum23, 10.0);
    // The history of class 3 stays; projected class 3 is the sum of the classes.
    EXPECT_EQ(vsales_b(r, 2021, 3), 7.0f);
    EXPECT_GT(vsales_b(r, 2030, 2), 0.0f);
    EXPECT_EQ(vsales_b(r, 2030, 3), vsales_b(r, 2030, 1) + vsales_b(r, 2030, 2));
    EXPECT_EQ(vsales_b(r, 2010, 1), 1.0f);
}

TEST_F(Passenger, EmptyStockByAgeWithATargetStaysUnscaled) {
    const int r = 11;
    for (int y = 2021; y <= 2050; ++y) vstock_b(r, y, 2) = 5.0f;
    pass_stockage(r);
    for (int i = 1; i <= 25; ++i) EXPECT_EQ(pass::stock(i, 2021, 2), 0.0f) << i;
    // The first projection year sells the whole target, which then ages.
    EXPECT_EQ(vsales_b(r, 2022, 2), 5.0f);
    EXPECT_EQ(vsales_b(r, 2023, 2), 1.25f);
    for (int y = 2022; y <= 2050; ++y) EXPECT_TRUE(std::isfinite(vsales_b(r, y, 2))) << y;
}

TEST_F(Passenger, StockByAgeRecords) {
    const int r = 12;
    surv_ann25(r) = 0.5f;
    for (int y = 1980; y <= 2050; ++y) hldvsales_vt(r, y, 1) = 1.0f;
    for (int y = 2021; y <= 2050; ++y) vstock_b(r, y, 1) = 52.0f;
    DiagFile diag;
    pass_stockage(r);
    const auto lines = diag.lines();
    EXPECT_EQ(with_label(lines, "stock_lhyrpass_init").size(), 2u * 24);
    EXPECT_EQ(with_label(lines, "25+stock_debug1").size(), 2u * 17);
    EXPECT_EQ(with_label(lines, "stock_lhyrpass").size(), 2u * 25 + with_label(lines, "stock_lhyrpass_init").size());
    EXPECT_EQ(with_label(lines, "hist_stock_bench_check").size(), 2u);
    EXPECT_EQ(with_label(lines, "salesproj_stockproj").size(), 2u * 24 * 29);
    EXPECT_EQ(with_label(lines, "sales_projection_check").size(), 2u * 30);
    const auto check = with_label(lines, "hist_stock_bench_check")[0];
    const std::string keys = " hist_stock_bench_check " + i16(2021) + " " + i32(12) + " " + i32(1);
    EXPECT_EQ(check.substr(0, keys.size()), keys);
}

// The items of the records whose reals are easily confused: imports of the year
// against surviving imports, this year's stock against last year's.
TEST_F(Passenger, StockAndImportRecordsGiveTheirItemsInOrder) {
    const int r = 2;
    surv_ann25(r) = 0.5f;
    intercept_imp(r) = 0.25f, beta_imp(r) = 0.5f;
    for (int y = 1980; y <= 2021; ++y) husedimports(r, y) = 2.0f;
    for (int i = 1; i <= 25; ++i) usedimports_agedist(r, i) = 0.04f;
    for (int y = 1980; y <= 2050; ++y) {
        hldvsales_vt(r, y, 1) = static_cast<float>(y - 1970);
        for (int i = 1; i <= 25; ++i) survcumul(r, i, y, 1) = 0.9f, survann(r, i, y, 1) = 0.8f;
    }
    for (int y = 2021; y <= 2050; ++y) vstock_b(r, y, 1) = 1000.0f;
    DiagFile diag;
    pass_usedimports(r);
    pass_stockage(r);
    const auto lines = diag.lines();
    auto reals = [&](std::string_view label, std::string_view keys) {
        for (const auto& l : with_label(lines, label))
            if (l.rfind(keys, 0) == 0) {
                auto n = numbers(l, label);
                return std::vector<double>(n.begin() + 4, n.end());
            }
        return std::vector<double>{};
    };
    const std::string k21 = " stock_lhyrpass " + i16(2021) + " " + i32(r) + " " + i32(1) + " " + i32(3);
    const float imp21 = ldv_usedimports(r, 2021, 3, 1), surv21 = ldv_usedimports_surv(r, 2021, 3, 1);
    ASSERT_NE(imp21, surv21);
    const std::vector<double> want21 = {0.9f * 49.0f + surv21, imp21, 49.0f, 0.9f};
    const auto got21 = reals("stock_lhyrpass", k21);
    ASSERT_EQ(got21.size(), want21.size());
    for (std::size_t j = 0; j < want21.size(); ++j)
        EXPECT_FLOAT_EQ(static_cast<float>(got21[j]), static_cast<float>(want21[j])) << j;

    const std::string k22 = " salesproj_stockproj " + i16(2022) + " " + i32(r) + " " + i32(1) + " " + i32(3);
    const std::vector<double> want22 = {pass::stock(3, 2022, 1), pass::stock(2, 2021, 1), 0.8f,
                                        ldv_usedimports(r, 2022, 3, 1)};
    const auto got22 = reals("salesproj_stockproj", k22);
    ASSERT_EQ(got22.size(), want22.size());
    for (std::size_t j = 0; j < want22.size(); ++j)
        EXPECT_FLOAT_EQ(static_cast<float>(got22[j]), static_cast<float>(want22[j])) << j;

    // Projection items of the imports: no history, the shift renewed in 2022 last.
    const auto imp = with_label(lines, "Used_imp_check");
    std::vector<double> got23;
    for (const auto& l : imp)
        if (l.rfind(" Used_imp_check " + i16(2023) + " " + i32(r) + " " + i32(5), 0) == 0) got23 = numbers(l, "Used_imp_check");
    ASSERT_EQ(got23.size(), 8u);
    float s22 = 0.0f;
    for (int i = 1; i <= 25; ++i) s22 += ldv_usedimports(r, 2022, i, 1);
    const float m22 = std::exp(0.25f + 0.5f * std::log(1000.0f)) / 1000.0f;
    EXPECT_FLOAT_EQ(static_cast<float>(got23[3]), ldv_usedimports(r, 2023, 5, 1));
    EXPECT_FLOAT_EQ(static_cast<float>(got23[4]), 0.04f);
    EXPECT_FLOAT_EQ(static_cast<float>(got23[5]), 0.25f);
    EXPECT_FLOAT_EQ(static_cast<float>(got23[6]), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(got23[7]), s22 - m22);
}

// ---------------------------------------------------------------------------
// Travel per vehicle
// ---------------------------------------------------------------------------

TEST_F(Passenger, TravelPerVehicleFromHistoryAndTheOwnershipRatio) {
    const int r = 13;
    for (int y = 1980; y <= 2021; ++y) {
        hmileage(r, y, 1, 1, 1) = 10000.0f;
        hmileage(r, y, 1, 1, 3) = 12000.0f;
        hmileage(r, y, 1, 2, 1) = 20000.0f;
        hstock(r, y, 1, 1, 2) = 3.0f;
    }
    vktexp(r) = -0.2f;
    vktcon(r) = 100.0f;
    vstockpercap(r, 2021, 1) = 0.5f;
    for (int y = 2022; y <= 2050; ++y) vstockpercap(r, y, 1) = 0.6f;
    pass_vktpervehicle(r);
    EXPECT_EQ(new_aadtpv(r, 2000, 1, 2), 10000.0f);  // no distance of its own: gasoline's
    EXPECT_EQ(new_aadtpv(r, 2000, 1, 3), 12000.0f);
    EXPECT_EQ(vkt_ldv(r, 2000, 1, 2), 30.0f);
    EXPECT_EQ(vkt_ldv(r, 2030, 1, 2), 0.0f);  // projection years are not set here
    const float ratio = std::pow(600.0f, -0.2f) / std::pow(500.0f, -0.2f);
    EXPECT_FLOAT_EQ(new_aadtpv(r, 2030, 1, 3), 12000.0f * ratio + 100.0f);
    EXPECT_FLOAT_EQ(new_aadtpv(r, 2030, 1, 7), 10000.0f * ratio + 100.0f);
    EXPECT_EQ(new_aadtpv(r, 2030, 2, 5), 20000.0f);
    EXPECT_EQ(new_aadtpv(r, 2030, 3, 1), 0.0f);
}

// Without ownership a power of the ratio is 0 or, with a negative elasticity,
// infinite: the distance stays at the year before's instead of turning 0 or
// not a number.
TEST_F(Passenger, TravelPerVehicleWithoutOwnershipKeepsTheYearBefore) {
    const struct {
        int r;
        float exp;
        int zero_from, zero_to;  // years of zero private ownership
    } cases[] = {{14, 0.3f, 2021, 2021}, {15, -0.2f, 2021, 2021}, {16, -0.2f, 2030, 2031}, {1, 0.3f, 2030, 2030}};
    for (const auto& c : cases) {
        for (int y = 1980; y <= 2021; ++y) hmileage(c.r, y, 1, 1, 1) = 9000.0f + static_cast<float>(y - 1980);
        vktexp(c.r) = c.exp;
        for (int y = 2021; y <= 2050; ++y)
            vstockpercap(c.r, y, 1) = y >= c.zero_from && y <= c.zero_to ? 0.0f : 0.4f + 0.01f * static_cast<float>(y - 2021);
        pass_vktpervehicle(c.r);
        for (int y = 2022; y <= 2050; ++y) {
            float want = 9041.0f;
            if (c.zero_from > 2021) {
                const float held = 9041.0f * std::pow(0.4f + 0.01f * static_cast<float>(c.zero_from - 1 - 2021), c.exp) /
                                   std::pow(0.4f, c.exp);
                want = y >= c.zero_from && y <= c.zero_to
                           ? held
                           : 9041.0f * std::pow(0.4f + 0.01f * static_cast<float>(y - 2021), c.exp) / std::pow(0.4f, c.exp);
            }
            EXPECT_NEAR(new_aadtpv(c.r, y, 1, 4), want, 1e-5f * want) << c.r << " " << y;
        }
    }
}

// ---------------------------------------------------------------------------
// The call
// ---------------------------------------------------------------------------

TEST_F(Passenger, OneCallWritesTwoProgressLinesAndNoRecordsWithTheSwitchOff) {
    bcoef(1) = 2.0f, tcoef(1) = 20.0f, bcoef_com = 2.0f, tcoef_com = 15.0f;
    for (int r = 1; r <= 16; ++r) {
        curves(r, 1, 1);
        surv_ann25(r) = 0.8f;
        for (int y = 1980; y <= 2050; ++y) hldvsales_vt(r, y, 1) = 1.0f;
        for (int y = 1980; y <= 2021; ++y) hldvstock_vt(r, y, 1) = 20.0f;
    }
    DiagFile diag(false);
    ::testing::internal::CaptureStdout();
    passmdl();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), " Entered PASSMDL, declared variables\n Completed PASSMDL\n");
    EXPECT_TRUE(diag.lines().empty());
    for (int r = 1; r <= 16; ++r) {
        for (int y = 1980; y <= 2050; ++y) ASSERT_EQ(vstock_b(r, y, 3), vstock_b(r, y, 1) + vstock_b(r, y, 2)) << r << " " << y;
        double sum = 0.0;
        EXPECT_EQ(survcumul(r, 3, 2000, 3), 1.0f);
        if (r == 16) {
            for (int i = 1; i <= 25; ++i) sum += pass::stock(i, 2021, 1);
            EXPECT_NEAR(sum, 20.0, 20.0 * 1e-6);
        }
    }
    EXPECT_EQ(vktfinal(3, 2030, 1), 0.0f);
    EXPECT_EQ(pkmpercapa(1, 1, 2000), 0.0f);
}

}  // namespace
}  // namespace quor::trn
