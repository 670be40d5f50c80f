#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "transport/freight/freight_test_util.h"

namespace quor::trn {
namespace {

using namespace freight;

constexpr int MG = 1, DS = 2, RS = 4, LG = 5, EL = 7, NG = 8;

void set_prices(int r, float diesel, float gas) {
    for (int y = 2001; y <= 2050; ++y) {
        opr2(2, r, y) = diesel;
        opr2(8, r, y) = gas;
    }
}

TEST(FreightPriceSignals, GapDriverRatioAndGrowth) {
    testing::reset_freight();
    for (int r = 1; r <= 5; ++r) testing::plain_region(r);
    set_prices(1, 20.0f, 12.0f);  // constant prices
    set_prices(2, 15.0f, 15.0f);  // equal prices
    set_prices(3, 10.0f, 20.0f);  // natural gas dearer
    set_prices(4, 10.0f, 0.0f);   // no natural-gas price
    set_prices(5, 0.0f, 0.0f);    // no prices at all
    // Region 1 from 2030: diesel up 10% a year.
    for (int y = 2030; y <= 2050; ++y) opr2(2, 1, y) = opr2(2, 1, y - 1) * 1.1f;
    for (int r = 1; r <= 5; ++r) {
        price_signals(r);
        const float gw = gwgdp_p(r, 2025);
        EXPECT_NEAR(gw, 0.02f, 1e-5f) << r;
        switch (r) {
            case 1:
                EXPECT_NEAR(avg_d_ng(2025), 0.4f, 1e-6f);
                EXPECT_EQ(growem(1, 1, 2025), gwgdp_p(1, 2025) * avg_d_ng(2025));
                EXPECT_NEAR(diff_pd_pcng(1, 2025), 0.6f, 1e-6f);
                break;
            case 2:
                EXPECT_EQ(avg_d_ng(2025), 0.0f);
                EXPECT_EQ(growem(1, 2, 2025), 0.0f);
                EXPECT_EQ(diff_pd_pcng(2, 2025), 1.0f);
                break;
            case 3: EXPECT_LT(growem(1, 3, 2025), 0.0f); break;
            case 4:
                EXPECT_EQ(avg_d_ng(2025), 1.0f);
                EXPECT_EQ(growem(1, 4, 2025), gw);
                EXPECT_EQ(diff_pd_pcng(4, 2025), 0.0f) << "left unwritten";
                break;
            case 5: EXPECT_TRUE(std::isnan(growem(1, 5, 2025))); break;
        }
        // Region 1 is the only one whose price grows.
        if (r != 1)
            for (int y = 2021; y <= 2050; ++y) {
                EXPECT_EQ(avg_d(y), 0.0f) << r << " " << y;
                EXPECT_EQ(avg_cng(y), 0.0f) << r << " " << y;
            }
    }
    // The signals of the last region run stay; region 1's price growth, run again.
    price_signals(1);
    EXPECT_EQ(growem(2, 1, 2029), 0.0f);
    EXPECT_NEAR(growem(2, 1, 2030), 0.1f, 1e-6f);
    EXPECT_NEAR(avg_d(2030), 0.1f / 3.0f, 1e-6f);
    EXPECT_NEAR(avg_d(2032), 0.1f, 1e-6f);
    EXPECT_EQ(avg_mg(2032), avg_d(2032));
    EXPECT_EQ(avg_lpg(2032), avg_cng(2032));
    EXPECT_EQ(growem(3, 1, 2032), 0.0f);
    // A previous-year price of zero gives no growth; one that is not a number
    // gives growth that is not a number, not a silent zero.
    opr2(8, 1, 2039) = 0.0f;
    opr2(2, 1, 2044) = std::numeric_limits<float>::quiet_NaN();
    price_signals(1);
    EXPECT_EQ(growem(4, 1, 2040), 0.0f);
    EXPECT_TRUE(std::isnan(growem(2, 1, 2045)));
    EXPECT_TRUE(std::isnan(avg_d(2046)));
}

// Runs the shares and the diffusion of region r for every projection year.
void project_shares(int r) {
    price_signals(r);
    for (int y = 2022; y <= 2050; ++y) {
        fuel_shares(r, y);
        ng_diffusion(r, y);
    }
}

float mode_sum(const Array<float, 3>& s, int r, int y) {
    float t = 0.0f;
    for (int f = 1; f <= 10; ++f) t += s(f, r, y);
    return t;
}

TEST(FreightFuelShares, EachModeAddsUpToOneAndHistoryIsKept) {
    testing::reset_freight();
    for (int r : {1, 10}) testing::plain_region(r);
    const float h_ng = share_r_fuel(NG, 1, 2021);
    const float hist = fr_tonmishr_f(DS, 1, 2010, 3);
    project_shares(1);
    project_shares(10);
    for (int r : {1, 10})
        for (int y = 2022; y <= 2050; ++y) {
            EXPECT_NEAR(mode_sum(share_r_fuel, r, y), 1.0f, 1e-6f) << r << " " << y;
            EXPECT_NEAR(mode_sum(share_dm_fuel, r, y), 1.0f, 1e-6f) << r << " " << y;
            for (int vt = 1; vt <= 3; ++vt) {
                float t = 0.0f;
                for (int f = 1; f <= 10; ++f) t += fr_tonmishr_f(f, r, y, vt);
                EXPECT_NEAR(t, 1.0f, 1e-6f) << r << " " << y << " " << vt;
                EXPECT_GE(fr_tonmishr_f(NG, r, y, vt), fr_tonmishr_f(NG, r, y - 1, vt));
            }
        }
    EXPECT_EQ(fr_tonmishr_f(DS, 1, 2010, 3), hist);
    EXPECT_EQ(share_r_fuel(NG, 1, 2021), h_ng);
    // Outside CHI and IND natural gas moves and electricity is held; there it is the other way.
    EXPECT_GT(share_r_fuel(NG, 1, 2050), h_ng);
    EXPECT_EQ(share_r_fuel(EL, 1, 2050), share_r_fuel(EL, 1, 2021));
    EXPECT_GT(share_r_fuel(EL, 10, 2050), share_r_fuel(EL, 10, 2021));
    EXPECT_EQ(share_r_fuel(NG, 10, 2050), share_r_fuel(NG, 10, 2021));
    // Gasoline is pushed out by the whole natural-gas share from its year-2021 share.
    EXPECT_NEAR(fr_tonmishr_f(MG, 1, 2050, 2), std::fmax(0.15f - fr_tonmishr_f(NG, 1, 2050, 2), 0.0f), 1e-6f);
    EXPECT_EQ(share_dm_fuel(5, 1, 2030), 0.0f);
    EXPECT_EQ(fr_tonmishr_f(9, 1, 2030, 1), 0.0f);
}

TEST(FreightFuelShares, FirstYearStepsAndTheCoefficientSets) {
    testing::reset_freight();
    testing::plain_region(2);
    // Heavy trucks all diesel in 2021; the driver fixed at g.
    for (int f : {MG, LG, NG}) fr_tonmishr_f(f, 2, 2021, 3) = 0.0f;
    fr_tonmishr_f(DS, 2, 2021, 3) = 1.0f;
    // A coefficient of its own for every mode, size class and set.
    coef_r_a(2) = 0.25f;
    coef_r_b(2) = 4.0f;
    coef_dm_a(2) = 0.5f;
    coef_dm_b(2) = 3.0f;
    coef_th_a(2) = 0.5f;
    coef_th_b(2) = 2.0f;
    coef_tm_a(2) = 0.7f;
    coef_tm_b(2) = 2.5f;
    coef_tl_a(2) = 0.9f;
    coef_tl_b(2) = 3.5f;
    const float g = 0.01f;
    for (int y = 2022; y <= 2050; ++y) growem(1, 2, y) = g;
    fuel_shares(2, 2022);
    EXPECT_EQ(fr_tonmishr_f(NG, 2, 2022, 3), 0.0f + 0.5f * g * (0.0f + 1.0f));
    EXPECT_EQ(fr_tonmishr_f(DS, 2, 2022, 3), 1.0f - 0.0f - 0.0f - fr_tonmishr_f(NG, 2, 2022, 3));
    EXPECT_EQ(fr_tonmishr_f(NG, 2, 2022, 2), 0.03f + 0.7f * g * (0.15f + 0.8f));
    EXPECT_EQ(fr_tonmishr_f(NG, 2, 2022, 1), 0.03f + 0.9f * g * (0.15f + 0.8f));
    EXPECT_EQ(share_dm_fuel(NG, 2, 2022), 0.05f + 0.5f * g * (0.6f + 0.35f));
    // Marine residual fuel and truck gasoline: year-2021 share less the natural-gas share.
    EXPECT_EQ(share_dm_fuel(RS, 2, 2022), 0.35f - share_dm_fuel(NG, 2, 2022));
    EXPECT_EQ(fr_tonmishr_f(MG, 2, 2022, 1), 0.15f - fr_tonmishr_f(NG, 2, 2022, 1));
    EXPECT_EQ(fr_tonmishr_f(LG, 2, 2022, 1), 0.02f);

    // 2029 takes the _a set, 2030 the _b set; each year grows from the year before,
    // while residual fuel and gasoline stay the year-2021 share less natural gas.
    for (int y = 2023; y <= 2030; ++y) fuel_shares(2, y);
    struct Step {
        int y;
        float rail, marine, truck[3];
    };
    const Step steps[] = {{2023, 0.25f, 0.5f, {0.9f, 0.7f, 0.5f}},
                          {2029, 0.25f, 0.5f, {0.9f, 0.7f, 0.5f}},
                          {2030, 4.0f, 3.0f, {3.5f, 2.5f, 2.0f}}};
    const auto& rl = share_r_fuel;
    const auto& dm = share_dm_fuel;
    const auto& t = fr_tonmishr_f;
    for (const Step& s : steps) {
        const int y = s.y;
        EXPECT_EQ(rl(NG, 2, y), rl(NG, 2, y - 1) + s.rail * g * rl(DS, 2, y - 1)) << y;
        EXPECT_EQ(dm(NG, 2, y), dm(NG, 2, y - 1) + s.marine * g * (dm(DS, 2, y - 1) + dm(RS, 2, y - 1))) << y;
        EXPECT_EQ(dm(RS, 2, y), 0.35f - dm(NG, 2, y)) << y;
        EXPECT_EQ(dm(DS, 2, y), 1.0f - dm(RS, 2, y) - dm(NG, 2, y)) << y;
        for (int vt = 1; vt <= 3; ++vt) {
            EXPECT_EQ(t(NG, 2, y, vt), t(NG, 2, y - 1, vt) + s.truck[vt - 1] * g * (t(MG, 2, y - 1, vt) + t(DS, 2, y - 1, vt)))
                << y << " " << vt;
            const float mg21 = vt == 3 ? 0.0f : 0.15f;
            EXPECT_EQ(t(MG, 2, y, vt), std::fmax(mg21 - t(NG, 2, y, vt), 0.0f)) << y << " " << vt;
        }
    }

    // A negative driver lowers rail natural gas towards zero, while marine and trucks stop at 2021.
    for (int y = 2031; y <= 2050; ++y) growem(1, 2, y) = -1.0f;
    for (int y = 2031; y <= 2050; ++y) fuel_shares(2, y);
    EXPECT_EQ(share_r_fuel(NG, 2, 2050), 0.0f);
    EXPECT_EQ(share_dm_fuel(NG, 2, 2050), share_dm_fuel(NG, 2, 2021));
    EXPECT_EQ(fr_tonmishr_f(NG, 2, 2050, 2), fr_tonmishr_f(NG, 2, 2021, 2));
}

TEST(FreightFuelShares, DriverThatIsNotFiniteMovesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float g : {nan, inf, -inf}) {
        testing::reset_freight();
        for (int r : {3, 11}) {
            testing::plain_region(r);
            for (int y = 2022; y <= 2050; ++y) growem(1, r, y) = g;
            fuel_shares(r, 2022);
        }
        EXPECT_EQ(share_r_fuel(NG, 3, 2022), 0.0f) << g;
        EXPECT_EQ(share_r_fuel(EL, 11, 2022), 0.0f) << g;
        EXPECT_EQ(share_r_fuel(DS, 11, 2022), 1.0f - 0.0f - share_r_fuel(NG, 11, 2022)) << g;
        EXPECT_EQ(share_dm_fuel(NG, 3, 2022), share_dm_fuel(NG, 3, 2021)) << g;
        for (int vt = 1; vt <= 3; ++vt) EXPECT_EQ(fr_tonmishr_f(NG, 3, 2022, vt), fr_tonmishr_f(NG, 3, 2021, vt)) << g;
        for (int f = 1; f <= 10; ++f) {
            EXPECT_TRUE(std::isfinite(share_r_fuel(f, 3, 2022))) << g;
            EXPECT_TRUE(std::isfinite(share_dm_fuel(f, 3, 2022))) << g;
        }
    }
    // Prices of zero make the driver not a number: the whole projection stays finite.
    testing::reset_freight();
    testing::plain_region(4);
    set_prices(4, 0.0f, 0.0f);
    project_shares(4);
    for (int y = 2022; y <= 2050; ++y) EXPECT_NEAR(mode_sum(share_dm_fuel, 4, y), 1.0f, 1e-6f) << y;
}

TEST(FreightFuelShares, RailAndMarineDieselNeverBelowZero) {
    testing::reset_freight();
    for (int r : {5, 10}) testing::plain_region(r);
    // CHI: electricity reaches 1 while natural gas keeps its share.
    for (int y = 1995; y <= 2021; ++y) {
        share_r_fuel(EL, 10, y) = 0.8f;
        share_r_fuel(NG, 10, y) = 0.1f;
        share_r_fuel(DS, 10, y) = 0.1f;
    }
    // Region 5: one year's natural-gas gain larger than the diesel and residual fuel that feed it.
    coef_r_a(5) = 200.0f;
    coef_dm_a(5) = 200.0f;
    coef_r_a(10) = 200.0f;
    for (int y = 2022; y <= 2050; ++y) {
        growem(1, 5, y) = 0.1f;
        growem(1, 10, y) = 0.1f;
    }
    for (int y = 2022; y <= 2025; ++y) {
        fuel_shares(5, y);
        fuel_shares(10, y);
    }
    for (int y = 2022; y <= 2025; ++y) {
        for (int r : {5, 10}) {
            EXPECT_GE(share_r_fuel(DS, r, y), 0.0f) << r << " " << y;
            EXPECT_NEAR(mode_sum(share_r_fuel, r, y), 1.0f, 1e-6f) << r << " " << y;
            EXPECT_GE(share_dm_fuel(DS, r, y), 0.0f) << r << " " << y;
            EXPECT_NEAR(mode_sum(share_dm_fuel, r, y), 1.0f, 1e-6f) << r << " " << y;
        }
    }
    // The moving fuel takes what the held fuel leaves: CHI's electricity 1 - 0.1
    // beside its natural gas of 0.1; region 5's natural gas 1 - 0.05 beside its
    // electricity of 0.05, in every year (the held share is never cut).
    EXPECT_EQ(share_r_fuel(DS, 10, 2022), 0.0f);
    EXPECT_EQ(share_r_fuel(EL, 10, 2022), 1.0f - 0.1f);
    EXPECT_EQ(share_r_fuel(DS, 5, 2022), 0.0f);
    EXPECT_EQ(share_r_fuel(NG, 5, 2022), 1.0f - 0.05f);
    for (int y = 2022; y <= 2025; ++y) {
        EXPECT_EQ(share_r_fuel(NG, 10, y), 0.1f) << y;
        EXPECT_NEAR(share_r_fuel(EL, 10, y), 0.9f, 1e-6f) << y;
        EXPECT_EQ(share_r_fuel(EL, 5, y), 0.05f) << y;
        EXPECT_NEAR(share_r_fuel(NG, 5, y), 0.95f, 1e-6f) << y;
    }
    EXPECT_EQ(share_dm_fuel(NG, 5, 2022), 1.0f);
    EXPECT_EQ(share_dm_fuel(DS, 5, 2022), 0.0f);
    EXPECT_EQ(share_dm_fuel(RS, 5, 2022), 0.0f);
}

TEST(FreightDiffusion, CeilingPolicyPriceFactorAndFloor) {
    testing::reset_freight();
    testing::plain_region(6);
    // The price ratio at the half point: the factor is one half.
    for (int y = 2001; y <= 2050; ++y) opr2(8, 6, y) = 0.9f * opr2(2, 6, y);
    polf(1, 6) = 2;
    pyearf(1, 6) = 2030;
    pyearf(2, 6) = 2020;  // policy in force before the projection: level 3 throughout
    polf(2, 6) = 1;
    minpf(4, 6) = 0.002f;
    minpf(5, 6) = 0.0f;
    initmaxf(4, 6, 1) = 0.2f;
    initmaxf(3, 6, 1) = 0.2f;
    project_shares(6);
    const float half = 0.5f;
    const float avail = 1.0f - std::exp(-3.0f * 0.5f);
    EXPECT_NEAR(mval(3, 6, 2025), 0.2f * half, 1e-6f);
    EXPECT_NEAR(mval(1, 6, 2029), 0.2f * half * avail, 1e-6f) << "level 2 before the policy year";
    EXPECT_NEAR(qval(1, 6, 2029), gwgdp_p(6, 2029) / 2.0f + 0.04f, 1e-7f);
    EXPECT_NEAR(mval(1, 6, 2030), 0.3f * half * avail, 1e-6f) << "level 3 from it";
    EXPECT_NEAR(qval(1, 6, 2030), gwgdp_p(6, 2030) / 2.0f + 0.09f, 1e-7f);
    EXPECT_NEAR(mval(2, 6, 2022), 0.3f * half * avail, 1e-6f);
    // Entries 4 and 5 start from zero: the floor of the innovation term decides.
    EXPECT_NEAR(share_ng(4, 6, 2022), 0.002f * mval(4, 6, 2022), 1e-9f);
    EXPECT_EQ(share_ng(5, 6, 2040), 0.0f);
    EXPECT_EQ(share_ng(1, 6, 2021), fr_tonmishr_f(NG, 6, 2021, 1));
    // The diffusion never falls by more than a tenth a year.
    for (int m = 1; m <= 5; ++m)
        for (int y = 2022; y <= 2050; ++y) EXPECT_GE(share_ng(m, 6, y), 0.9f * share_ng(m, 6, y - 1)) << m << " " << y;

    // A ceiling of zero (no refuelling) leaves the share at nine tenths of the year before.
    testing::reset_freight();
    testing::plain_region(6);
    favail.zero();
    project_shares(6);
    EXPECT_NEAR(share_ng(1, 6, 2022), 0.9f * share_ng(1, 6, 2021), 1e-9f);
}

TEST(FreightDiffusion, RenormalisesTruckSharesOnly) {
    testing::reset_freight();
    testing::plain_region(7);
    const float ds_before = fr_tonmishr_f(DS, 7, 2021, 2);
    price_signals(7);
    fuel_shares(7, 2022);
    // A class whose shares add up to 2: fuels 1-8 halved.
    for (int f = 1; f <= 8; ++f) fr_tonmishr_f(f, 7, 2022, 1) *= 2.0f;
    const float mg = fr_tonmishr_f(MG, 7, 2022, 1), ng = fr_tonmishr_f(NG, 7, 2022, 1);
    const float ds2 = fr_tonmishr_f(DS, 7, 2022, 2);
    ng_diffusion(7, 2022);
    EXPECT_NEAR(fr_tonmishr_f(MG, 7, 2022, 1), mg / 2.0f, 1e-7f);
    EXPECT_NEAR(fr_tonmishr_f(NG, 7, 2022, 1), ng / 2.0f, 1e-7f);
    EXPECT_NEAR(fr_tonmishr_f(DS, 7, 2022, 2), ds2, 1e-6f);
    EXPECT_EQ(fr_tonmishr_f(DS, 7, 2021, 2), ds_before);
}

TEST(FreightDiffusion, SharesAndTheConsumptionDoNotDependOnTheDiffusionInputs) {
    auto run = [](bool odd) {
        testing::reset_freight();
        testing::plain_region(8);
        if (odd)
            for (int m = 1; m <= 5; ++m) {
                initmaxf(m, 8, 1) = 5.0f;
                lamdaf(m, 8) = 7.0f;
                minpf(m, 8) = 0.3f;
                polf(m, 8) = 9;  // outside the three levels
            }
        for (int cm = 1; cm <= 9; ++cm) {
            history_split(8, cm);
            gross_output(8, cm);
            project_group(8, cm);
        }
        size_class_shares(8);
        project_shares(8);
        energy_intensity(8);
        consumption(8);
        return freightcons(8, 2050, 11, 3);
    };
    const float plain = run(false);
    EXPECT_EQ(run(true), plain);
    EXPECT_GT(plain, 0.0f);
}

}  // namespace
}  // namespace quor::trn
