#include "transport/passenger/ldvchoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/passenger/pass_test_util.h"

namespace quor::trn {
namespace {

using namespace testing;

constexpr int R = 3;
constexpr std::int16_t Y = 2030;

// Every input of the logit at zero, availability 1 for technologies 1 and 2 and
// 0 (no share) for the others, so the utility of 1 and 2 is their constant alone.
void clear_logit() {
    clear_logit_inputs();
    coef_mma = 1.0f;
    coef_fa1 = 0.0f;
    coef_fa2 = 0.0f;
    for (int c = 1; c <= 2; ++c) {
        mma_at2(c, 1, R, Y) = 1.0f;
        mma_at2(c, 2, R, Y) = 1.0f;
    }
}

// Utilities u and u + ln 3 share 1 : 3 at every level: where the exponentials
// overflow, where their sum is positive but below the normal range (about -87
// to -104), where they all underflow to 0.
TEST(Logit, SharesFromUtilities) {
    const float levels[] = {-1000.0f, -104.0f, -103.0f, -90.0f, 0.0f, 80.0f, 100.0f};
    for (const float u : levels) {
        clear_logit();
        const float u2 = u + std::log(3.0f);
        ldv_constant(1, R, Y) = u;
        ldv_constant(2, R, Y) = u2;
        TechVec p{};
        ClassTech adj{}, mpg{};
        dologit(R, Y, p, adj, mpg, 1);
        // The logit of the two single-precision utilities as they stand (their
        // difference is exact); it is 1 : 3 up to what ln 3 keeps of its digits
        // next to u.
        const double d = static_cast<double>(u2) - static_cast<double>(u);
        const double p1 = 1.0 / (1.0 + std::exp(d)), p2 = 1.0 - p1;
        for (int c = 1; c <= 2; ++c) {
            EXPECT_NEAR(sales_fuelshr(R, Y, c, 1), p1, 1.5e-7) << u;
            EXPECT_NEAR(sales_fuelshr(R, Y, c, 2), p2, 1.5e-7) << u;
            EXPECT_NEAR(sales_fuelshr(R, Y, c, 1), 0.25f, u == -1000.0f ? 1e-5f : 1e-6f) << u;
            for (int t = 3; t <= 8; ++t) EXPECT_EQ(sales_fuelshr(R, Y, c, t), 0.0f);
        }
    }
}

// Only a class where no technology is available at all (every utility minus
// infinity) keeps its shares; a utility that is not a number gives shares that
// are not either, for the result check to stop the run on.
TEST(Logit, ClassWithoutUtilitiesKeepsItsSharesAndNotANumberGoesThrough) {
    clear_logit();
    for (int c = 1; c <= 2; ++c)
        for (int t = 1; t <= 2; ++t) mma_at2(c, t, R, Y) = 0.0f;
    sales_fuelshr(R, Y, 1, 1) = 0.3f;
    sales_fuelshr(R, Y, 2, 2) = 0.7f;
    TechVec p{};
    ClassTech adj{}, mpg{};
    dologit(R, Y, p, adj, mpg, 2);
    EXPECT_EQ(sales_fuelshr(R, Y, 1, 1), 0.3f);
    EXPECT_EQ(sales_fuelshr(R, Y, 2, 2), 0.7f);
    EXPECT_EQ(utility_exp(1, 9, Y, R), 0.0f);

    clear_logit();
    coef_ful(R) = -0.1f;
    TechVec nan_price{};
    nan_price(1) = std::numeric_limits<float>::quiet_NaN();
    mpg(1, 1) = mpg(2, 1) = 30.0f;
    dologit(R, Y, nan_price, adj, mpg, 1);
    for (int c = 1; c <= 2; ++c)
        for (int t = 1; t <= 8; ++t) EXPECT_TRUE(std::isnan(sales_fuelshr(R, Y, c, t))) << c << " " << t;
}

TEST(Logit, CostAndUtilityTerms) {
    clear_logit();
    coef_veh(R) = -0.001f;
    coef_ful(R) = -0.1f;
    coef_fa1 = 2.0f;
    coef_fa2 = 0.5f;
    mpgbase_1(6, R) = 80.0f;
    ccoef_1(6, R) = 10.0f;
    vehcost(6, R) = 30000.0f;
    prisub(Y, 6, R) = 5000.0f;
    comsub(Y, 6, R) = 1000.0f;
    adder_ev(Y) = 2000.0f;
    mma_at2(1, 6, R, Y) = 0.5f;
    favail(R, Y - 1, 1, 6) = 0.4f;
    ldv_constant(6, R, Y) = 1.5f;
    TechVec p{};
    p(6) = 1.2f;
    ClassTech adj{}, mpg{};
    mpg(1, 6) = 100.0f;
    mpg(2, 6) = -1.0f;
    adj(1, 6) = 300.0f;
    dologit(R, Y, p, adj, mpg, 1);
    // (20 × 10 + 30000) − 5000 + 2000 + 300
    EXPECT_FLOAT_EQ(vehcstnew(1, 6, R, Y), 27500.0f);
    EXPECT_FLOAT_EQ(fcstpmile(1, 6, R, Y), 1.2f);
    EXPECT_FLOAT_EQ(utility_v(1, 6, Y, R), -27.5f);
    EXPECT_FLOAT_EQ(utility_f(1, 6, Y, R), -0.12f);
    EXPECT_FLOAT_EQ(utility_m(1, 6, Y, R), std::log(0.5f));
    EXPECT_FLOAT_EQ(utility_fa(1, 6, Y, R), std::exp(0.2f) * 2.0f);
    EXPECT_FLOAT_EQ(utility_tot(1, 6, Y, R), (((-0.12f + -27.5f) + std::log(0.5f)) + std::exp(0.2f) * 2.0f) + 1.5f);
    EXPECT_FLOAT_EQ(mpgfinal(R, Y, 1, 6), 100.0f);
    // A non-positive fuel economy gives no fuel cost but is still recorded; class 2 takes comsub.
    EXPECT_EQ(fcstpmile(2, 6, R, Y), 0.0f);
    EXPECT_EQ(utility_f(2, 6, Y, R), 0.0f);
    EXPECT_EQ(mpgfinal(R, Y, 2, 6), -1.0f);
    EXPECT_FLOAT_EQ(vehcstnew(2, 6, R, Y), (10.0f * -81.0f + 30000.0f) - 1000.0f + 2000.0f);
    for (int t = 1; t <= 8; ++t) {
        EXPECT_EQ(vehcstnew(3, t, R, Y), 0.0f);
        EXPECT_EQ(utility_tot(3, t, Y, R), 0.0f);
    }
    EXPECT_EQ(utility_exp(3, 9, Y, R), 0.0f);
    EXPECT_FLOAT_EQ(utility_exp(1, 9, Y, R),
                    std::exp(utility_tot(1, 1, Y, R)) + std::exp(utility_tot(1, 2, Y, R)) + utility_exp(1, 6, Y, R));
}

TEST(Logit, HpScenarioFuelAvailability) {
    // Battery-electric term in region 1 (F = 1) with a share grown by 0.2 since 2021.
    auto run = [](const char* scen, int r, int t, std::int16_t y) {
        clear_logit();
        scenvar.wscen = scen;
        coef_fa1 = 1.0f;
        coef_fa2 = 1.0f;
        favail(r, y - 1, 1, t) = 1.0f;
        sales_fuelshr(r, y - 1, 1, t) = 0.3f;
        sales_fuelshr(r, 2021, 1, t) = 0.1f;
        TechVec p{};
        ClassTech adj{}, mpg{};
        dologit(r, y, p, adj, mpg, 1);
        return utility_fa(1, t, y, r);
    };
    const float plain = std::exp(1.0f);
    struct Case {
        const char* scen;
        int r, t;
        std::int16_t y;
        float f;  // < 0: the ordinary term
    } cases[] = {{"hp", 1, 6, 2024, 1.0f},     {"hp  ", 1, 6, 2024, 1.0f},   {"HP", 1, 6, 2024, -1.0f},
                 {" hp", 1, 6, 2024, -1.0f},   {"hpx", 1, 6, 2024, -1.0f},   {"hp", 4, 6, 2024, -1.0f},
                 {"hp", 13, 6, 2024, 0.75f},   {"hp", 10, 3, 2022, -1.0f},   {"hp", 10, 3, 2023, 0.9f},
                 {"hp", 9, 3, 2023, 0.85f},    {"hp", 1, 3, 2023, -1.0f},    {"hp", 1, 1, 2023, -1.0f}};
    for (const Case& k : cases) {
        const float want = k.f < 0.0f ? plain : std::exp(1.0f * (k.f - (0.3f - 0.1f)));
        EXPECT_FLOAT_EQ(run(k.scen, k.r, k.t, k.y), want) << '"' << k.scen << "\" r=" << k.r << " t=" << k.t;
    }
}

// ---------------------------------------------------------------------------

void set_shares(std::int16_t y, std::initializer_list<float> s) {
    int t = 1;
    for (float v : s) {
        sales_fuelshr(R, y, 1, t) = v;
        sales_fuelshr(R, y, 2, t) = v;
        ++t;
    }
}

TEST(LimitShares, HoldsEachShareNearLastYears) {
    testing::set_years();
    zero(sales_fuelshr, limit3);
    limit3.fill(0.1f);
    set_shares(2023, {0.5f, 0.5f});
    set_shares(2024, {0.8f, 0.2f});
    limitshares(R, 2024);
    for (int c = 1; c <= 2; ++c) {
        EXPECT_NEAR(sales_fuelshr(R, 2024, c, 1), 0.6f, 1e-6f);
        EXPECT_NEAR(sales_fuelshr(R, 2024, c, 2), 0.4f, 1e-6f);
    }
    EXPECT_EQ(sales_fuelshr(R, 2024, 3, 1), 0.0f);
}

TEST(LimitShares, SpreadsTheGapOverTheAdjustableShares) {
    testing::set_years();
    zero(sales_fuelshr, limit3);
    limit3.fill(0.1f);
    // Technology 1 rises past its limit (held at 0.6), technology 3 falls to zero
    // and stays there; 2 and 4 take the gap in proportion.
    set_shares(2024, {0.5f, 0.2f, 0.2f, 0.1f});
    set_shares(2025, {0.9f, 0.05f, 0.0f, 0.05f});
    limitshares(R, 2025);
    // Limited: 0.6, 0.1, 0, 0.05 (sum 0.75); technology 1 was lowered by the limit,
    // so the gap of 0.25 goes to 2 and 4.
    const float s2 = 0.1f + 0.05f;
    EXPECT_NEAR(sales_fuelshr(R, 2025, 1, 1), 0.6f, 1e-6f);
    EXPECT_NEAR(sales_fuelshr(R, 2025, 1, 2), 0.25f * 0.1f / s2 + 0.1f, 1e-6f);
    EXPECT_EQ(sales_fuelshr(R, 2025, 1, 3), 0.0f);
    EXPECT_NEAR(sales_fuelshr(R, 2025, 1, 4), 0.25f * 0.05f / s2 + 0.05f, 1e-6f);
    float sum = 0.0f;
    for (int t = 1; t <= 8; ++t) sum += sales_fuelshr(R, 2025, 1, t);
    EXPECT_NEAR(sum, 1.0f, 1e-6f);
}

TEST(LimitShares, UpTo2023OnlyRescales) {
    testing::set_years();
    zero(sales_fuelshr, limit3);
    limit3.fill(0.01f);
    set_shares(2022, {0.9f, 0.1f});
    set_shares(2023, {0.5f, 0.48f, 0.0f});
    limitshares(R, 2023);
    EXPECT_NEAR(sales_fuelshr(R, 2023, 1, 1), 0.5f / 0.98f, 1e-6f);
    EXPECT_NEAR(sales_fuelshr(R, 2023, 1, 2), 0.48f / 0.98f, 1e-6f);
    EXPECT_EQ(sales_fuelshr(R, 2023, 1, 3), 0.0f);
}

// Where no adjustable technology holds a share, the gap goes to the technologies
// with a limited share; where none has one, the class keeps the choice's shares.
// Either way the class sells all its vehicles, and nothing is divided by zero.
// A gap larger than the adjustable shares cuts them at zero.
TEST(LimitShares, NoAdjustableShareSpreadsOverTheLimitedShares) {
    struct Case {
        const char* what;
        float limit;
        std::initializer_list<float> prev, cur;
        float want[3];
    } cases[] = {
        // The choice moves wholly to technology 2, which the limit holds at 0.04;
        // technology 1 drops to zero and is not held up.
        {"choice moved", 0.04f, {1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}},
        // Limit 0: held at last year's 0, 0.6 and 0.6 (a history that sums to
        // more than one); the gap of -0.2 goes to 2 and 3 in proportion.
        {"held above one", 0.0f, {0.0f, 0.6f, 0.6f}, {0.3f, 0.3f, 0.3f}, {0.0f, 0.5f, 0.5f}},
        // Limit 0 and no shares last year: every limited share is 0.
        {"nothing held", 0.0f, {0.0f, 0.0f}, {0.3f, 0.7f}, {0.3f, 0.7f, 0.0f}},
        // Limit 0: 1 and 2 held at 0.9, the gap of -0.8 would take technology 3
        // (0.1, adjustable) to -0.7: it is cut at zero.
        {"gap beyond the adjustable share", 0.0f, {0.9f, 0.9f, 0.1f}, {0.45f, 0.45f, 0.1f}, {0.9f, 0.9f, 0.0f}},
    };
    for (const Case& k : cases) {
        testing::set_years();
        zero(sales_fuelshr, limit3);
        limit3.fill(k.limit);
        set_shares(2029, k.prev);
        set_shares(2030, k.cur);
        limitshares(R, 2030);
        for (int c = 1; c <= 2; ++c)
            for (int t = 1; t <= 3; ++t) EXPECT_NEAR(sales_fuelshr(R, 2030, c, t), k.want[t - 1], 1e-6f) << k.what << " " << t;
    }
}

// ---------------------------------------------------------------------------

TEST(Averages, HarmonicMeanBlendedByPrivateShare) {
    testing::set_years();
    zero(hldvsalesp);
    DiagFile diag(true);
    ClassTech frac{}, mpg{};
    for (int c = 1; c <= 2; ++c) {
        frac(c, 1) = 0.5f;
        frac(c, 2) = 0.5f;
        mpg(c, 1) = 20.0f;
        mpg(c, 2) = 40.0f;
    }
    // Class 2 all on technology 3 at 30 mpg, and a share without fuel economy adds nothing.
    frac(2, 1) = 0.0f;
    frac(2, 2) = 0.0f;
    frac(2, 3) = 1.0f;
    mpg(2, 3) = 30.0f;
    frac(2, 4) = 0.5f;
    hldvsalesp(R, Y) = 0.5f;
    float avg = 0.0f;
    getaverage1(R, Y, frac, mpg, avg);
    EXPECT_NEAR(avg, 0.5f * 26.66667f + 0.5f * 30.0f, 1e-4f);
    hldvsalesp(R, Y) = 1.0f;
    getaverage1(R, Y, frac, mpg, avg);
    EXPECT_NEAR(avg, 26.66667f, 1e-4f);

    const auto recs = with_label(diag.lines(), "getavg1_dbg");
    ASSERT_EQ(recs.size(), 32u);
    // First record: class 1, technology 1, running sum 0.025 and class 2 still 0.
    EXPECT_EQ(recs[0], " getavg1_dbg " + i16(Y) + " " + i32(R) + "   2.50000004E-02" + fx("0.00000000") +
                           fx("0.500000000") + fx("20.0000000"));
    // During class 2, denomout(1) holds class 1's reciprocal.
    const auto v = numbers(recs[10], "getavg1_dbg");
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NEAR(v[2], 26.66667, 1e-4);
    EXPECT_NEAR(v[3], 1.0 / 30.0, 1e-7);
}

TEST(Averages, NoRecordsWithDiagnosticsOff) {
    testing::set_years();
    DiagFile diag(false);
    ClassTech frac{}, mpg{};
    float avg = 1.0f;
    getaverage1(R, Y, frac, mpg, avg);
    EXPECT_EQ(avg, 0.0f);
    EXPECT_TRUE(diag.lines().empty());
}

TEST(Averages, CandidateCostAverage) {
    testing::set_years();
    zero(hldvsalesp);
    Array<float, 2> cc({Dim(8), Dim(16)}), base({Dim(8), Dim(16)});
    cc.fill(4.0f);
    base.fill(10.0f);
    base(2, R) = 40.0f;  // above the cost-curve point: the base holds
    ClassTech frac{};
    frac(1, 1) = 0.5f;
    frac(1, 2) = 0.5f;
    frac(2, 1) = 1.0f;
    hldvsalesp(R, Y) = 0.25f;
    float avg = 0.0f;
    getaverage2(R, Y, frac, 3600.0f, cc, base, avg);  // (3600 / 4)^0.5 = 30 mpg
    const float c1 = 1.0f / (0.5f / 30.0f + 0.5f / 40.0f);
    EXPECT_NEAR(avg, 0.75f * 30.0f + c1 * 0.25f, 1e-4f);
}

// ---------------------------------------------------------------------------

TEST(Sort, AscendingWithIndexes) {
    float a[3] = {3.0f, 1.0f, 2.0f};
    std::int32_t idx[3] = {1, 2, 3};
    rsort(a, idx, 3, 3);
    EXPECT_EQ(std::vector<float>(a, a + 3), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(std::vector<std::int32_t>(idx, idx + 3), (std::vector<std::int32_t>{2, 3, 1}));
    rsort(a, idx, 3, 3);
    EXPECT_EQ(std::vector<std::int32_t>(idx, idx + 3), (std::vector<std::int32_t>{2, 3, 1}));

    // Sixteen values with ties, and a part beyond q left alone.
    float b[18];
    std::int32_t ib[18];
    for (int i = 0; i < 18; ++i) {
        b[i] = static_cast<float>((i * 7) % 5) - 0.5f * static_cast<float>(i % 3);
        ib[i] = i + 1;
    }
    float orig[18];
    std::copy(b, b + 18, orig);
    rsort(b, ib, 16, 18);
    EXPECT_TRUE(std::is_sorted(b, b + 16));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(b[i], orig[ib[i] - 1]);
    EXPECT_EQ(b[16], orig[16]);
    EXPECT_EQ(ib[17], 18);
}

}  // namespace
}  // namespace quor::trn
