#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "transport/freight/freight_test_util.h"

namespace quor::trn {
namespace {

using namespace freight;

TEST(FreightIntensity, LoadFactorFuelEconomyAndPriceResponse) {
    testing::reset_freight();
    testing::plain_region(1);
    // Load factor by year and size class, fuel economy by year, class and fuel, price
    // signals by year and fuel.
    const int fuels[4] = {1, 2, 5, 8};
    auto lf = [](int y, int vt) { return 8.0f + static_cast<float>(vt) + 0.1f * static_cast<float>(y - 1995); };
    auto mpg = [](int y, int vt, int k) {
        return 4.0f + 0.5f * static_cast<float>(k) + 0.2f * static_cast<float>(vt) + 0.01f * static_cast<float>(y - 1995);
    };
    for (int y = 1995; y <= 2050; ++y)
        for (int vt = 1; vt <= 3; ++vt) {
            fr_lf(1, y, vt) = lf(y, vt);
            for (int k = 0; k < 4; ++k) fr_mpg(fuels[k], 1, y, vt) = mpg(y, vt, k);
        }
    for (int y = 2022; y <= 2050; ++y) {
        const float t = 0.001f * static_cast<float>(y - 2022);
        avg_mg(y) = 0.2f + t;
        avg_d(y) = 0.1f + t;
        avg_lpg(y) = -0.1f - t;
        avg_cng(y) = 0.05f + 2.0f * t;
    }
    auto avg = [](int k, int y) { return k == 0 ? avg_mg(y) : k == 1 ? avg_d(y) : k == 2 ? avg_lpg(y) : avg_cng(y); };
    // Heavy, medium and light trucks: first set (2022 and 2023), second set (2024 on).
    elash_coefa(1) = 0.5f;
    elash_coefb(1) = 0.25f;
    elasm_coefa(1) = 0.4f;
    elasl_coefb(1) = 1.0f;
    for (int k = 2; k <= 16; ++k) elash_coefa(k) = elash_coefb(k) = 99.0f;  // only element 1 counts
    auto coef = [](int y, int vt) {
        const bool a = y <= 2023;
        return vt == 3 ? (a ? 0.5 : 0.25) : vt == 2 ? (a ? 0.4 : 0.0) : (a ? 0.0 : 1.0);
    };
    energy_intensity(1);
    for (int y : {1995, 2010, 2021, 2022, 2023, 2024, 2037, 2050})
        for (int vt = 1; vt <= 3; ++vt)
            for (int k = 0; k < 4; ++k) {
                // Btu per ton-mile: a gallon of gasoline equivalent over ton-miles per gallon.
                double want = 5.253e6 / 42.0 / (static_cast<double>(lf(y, vt)) * mpg(y, vt, k));
                if (y >= 2022) want *= 1.0 - coef(y, vt) * avg(k, y);
                EXPECT_NEAR(fr_eff(fuels[k], 1, y, vt), want, 2e-6 * want) << y << " " << vt << " " << fuels[k];
            }
    for (int f : {3, 4, 6, 7, 9, 10}) EXPECT_EQ(fr_eff(f, 1, 2030, 3), 0.0f) << f;
    EXPECT_EQ(fr_eff(2, 1, 1994, 3), 0.0f);
    // A zero load factor: an intensity that cannot be formed.
    fr_lf(1, 2012, 2) = 0.0f;
    energy_intensity(1);
    EXPECT_TRUE(std::isinf(fr_eff(2, 1, 2012, 2)));
}

TEST(FreightConsumption, TonMilesTimesShareTimesIntensity) {
    testing::reset_freight();
    testing::plain_region(2);
    // 2015: 100 billion heavy-truck ton-miles all diesel at 2501.43 Btu per ton-mile.
    energy_intensity(2);
    // Ton-miles and the rail and marine intensities grow by the year.
    for (int y = 1995; y <= 2021; ++y) {
        const float t = static_cast<float>(y - 1995);
        fmode_tonmiles(2, y, 3) = 100.0f + t;
        fmode_tonmiles(2, y, 4) = 50.0f + t;
        fmode_tonmiles(2, y, 5) = 20.0f + t;
        eff_r(2, y) = 300.0f + t;
        eff_dm(2, y) = 400.0f + 2.0f * t;
        for (int f = 1; f <= 10; ++f) fr_tonmishr_f(f, 2, y, 3) = f == 2 ? 1.0f : 0.0f;
    }
    sysvar.lmyr = 2021;
    consumption(2);
    // 2015: 120 billion ton-miles at 2501.43 Btu per ton-mile; rail diesel 0.894 of 70 at
    // 320; marine residual fuel 0.356 of 40 at 440.
    EXPECT_NEAR(freightcons(2, 2015, 2, 3), 300.1714f, 0.0005f);
    EXPECT_EQ(freightcons(2, 2015, 11, 3), freightcons(2, 2015, 2, 3));
    EXPECT_FLOAT_EQ(freightcons(2, 2015, 2, 4), 0.894f * 70.0f * 320.0f / 1000.0f);
    EXPECT_FLOAT_EQ(freightcons(2, 2015, 4, 5), 0.356f * 40.0f * 440.0f / 1000.0f);
    for (int m = 1; m <= 5; ++m) {
        float t = 0.0f;
        for (int f = 1; f <= 10; ++f) t += freightcons(2, 2015, f, m);
        EXPECT_EQ(freightcons(2, 2015, 11, m), t) << m;
        EXPECT_EQ(freightcons(2, 2009, 11, m), 0.0f) << "before 2010";
        EXPECT_EQ(freightcons(2, 2022, 11, m), 0.0f) << "after the last model year";
    }
}

TEST(FreightConsumption, NegativeTruckFuelIsToldAndZeroed) {
    testing::reset_freight();
    testing::plain_region(3);
    energy_intensity(3);
    for (int m = 1; m <= 3; ++m) fmode_tonmiles(3, 2012, m) = 100.0f;
    fr_tonmishr_f(2, 3, 2012, 2) = -0.2f;    // negative diesel share: told
    fr_tonmishr_f(2, 3, 2012, 1) = -0.2f;    // negative share at zero intensity: nothing to tell
    fr_eff(2, 3, 2012, 1) = 0.0f;
    share_r_fuel(2, 3, 2012) = -0.1f;        // rail has no sign test
    fmode_tonmiles(3, 2012, 4) = 10.0f;
    sysvar.lmyr = 2012;
    testing::Console con;
    consumption(3);
    const auto lines = con.lines();
    ASSERT_EQ(lines.size(), 3u);
    ListLine a;
    a << "Negative fuel (f=" << std::int32_t{2} << ") freight truck (vt=" << std::int32_t{2} << ") consumption in "
      << sys::rlaba.str(3) << " in " << std::int32_t{2012} << ". Original value: "
      << -0.2f * 100.0f * fr_eff(2, 3, 2012, 2) / 1000.0f << ". Replaced with zero.";
    EXPECT_EQ(lines[0], a.str());
    EXPECT_EQ(lines[1], " Fuels = {1:MG,2:DS,3:JF,4:RS,5:LG,6:CL,7:EL,8:NG,9:RN,10:HY}");
    ListLine c;
    c << "Ton-miles: " << 100.0f << ". TonMiShr: " << -0.2f << ". Efficiency: " << fr_eff(2, 3, 2012, 2) << ".";
    EXPECT_EQ(lines[2], c.str());
    EXPECT_EQ(freightcons(3, 2012, 2, 2), 0.0f);
    EXPECT_EQ(freightcons(3, 2012, 11, 2), freightcons(3, 2012, 1, 2) + freightcons(3, 2012, 5, 2) +
                                               freightcons(3, 2012, 8, 2));
    EXPECT_LT(freightcons(3, 2012, 2, 4), 0.0f);
}

TEST(FreightConsumption, FuelWithoutShareUsesNothingWhateverItsIntensity) {
    testing::reset_freight();
    testing::plain_region(4);
    for (int y = 1995; y <= 2050; ++y) fr_mpg(5, 4, y, 1) = 0.0f;  // no LPG light trucks
    fr_lf(4, 2015, 3) = 0.0f;                                    // a load factor missing
    for (int y = 1995; y <= 2021; ++y) {
        fr_tonmishr_f(5, 4, y, 1) = 0.0f;
        fr_tonmishr_f(2, 4, y, 1) = 0.82f;
    }
    for (int f = 1; f <= 10; ++f) fr_tonmishr_f(f, 4, 2015, 3) = 0.0f;
    energy_intensity(4);
    for (int y = 1995; y <= 2021; ++y) fmode_tonmiles(4, y, 1) = fmode_tonmiles(4, y, 3) = 50.0f;
    sysvar.lmyr = 2021;
    consumption(4);
    EXPECT_TRUE(std::isinf(fr_eff(5, 4, 2015, 1)));
    EXPECT_EQ(freightcons(4, 2015, 5, 1), 0.0f);
    EXPECT_TRUE(std::isfinite(freightcons(4, 2015, 11, 1)));
    EXPECT_GT(freightcons(4, 2015, 11, 1), 0.0f);
    EXPECT_EQ(freightcons(4, 2015, 11, 3), 0.0f);
}

}  // namespace
}  // namespace quor::trn
