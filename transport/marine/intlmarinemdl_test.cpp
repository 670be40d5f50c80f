// The international marine model on small, hand-made inputs: liquids and
// drivers, the crude and coal trade, the ton-mile rules, efficiency,
// bunkering, the fuel shares with the region-1 path, the hand-off into freight
// mode 6, and the repairs of values that would otherwise spread.
#include "transport/marine/intlmarinemdl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "system/blocks.h"
#include "system/text.h"
#include "transport/common/freightvars.h"
#include "transport/common/marinevars.h"
#include "transport/common/runstate.h"
#include "transport/inputs/derive_test_util.h"

namespace quor::trn {
namespace {

using namespace sys;
using testing::DiagFile;
using testing::i32;
using testing::with_label;
using testing::zero_block;

constexpr int Y = 2021;
const char* const kLabels[17] = {"USA", "CAN", "MXC", "EUR", "JPN", "ANZ", "SKO", "RUS", "URA",
                                 "CHI", "IND", "OAS", "MID", "AFR", "BRZ", "CSA", "WLD"};

// The comma-separated numbers of a record after its label.
std::vector<double> fields(const std::string& line) {
    std::vector<double> out;
    std::stringstream in(line);
    std::string item;
    std::getline(in, item, ',');  // the label
    while (std::getline(in, item, ',')) out.push_back(std::strtod(item.c_str(), nullptr));
    return out;
}

class Marine : public ::testing::Test {
protected:
    void SetUp() override {
        sysvar = SysVar{};
        sysvar.lhyr_intlmarine = Y;
        sysvar.lmyr = 2050;
        diag.emplace(false);
        for (auto b : {layout::BlockId::fconblk, layout::BlockId::fmsablk, layout::BlockId::fmsbblk,
                       layout::BlockId::fmacblk, layout::BlockId::fprcblk, layout::BlockId::trintlmarcrudeblk,
                       layout::BlockId::trintlmarcoalblk})
            zero_block(b);
        for (int r = 1; r <= 17; ++r) assign_text(rlaba(r), kLabels[r - 1]);
        testing::zero(eff_m, share_b, htonmiles, crude_matrix_h, crude_mat_miles, coalt_matrix_h, coalm_matrix_h,
                      coalt_mat_miles, coalm_mat_miles, ptm_eff, fuelshare_rs, share_marine, exporters, fuelshare_lng,
                      alpha_fuelshare_ds, beta_fuelshare_ds, alpha_fuelshare_rs, beta_fuelshare_rs, beta_time,
                      tonmiles, mcons, share_m, mconst, qppas, qlgas, qclas, qngas, qppas_tons, crude_prod, crude_exp,
                      crude_imp, freightcons);
        felas = 0.5f;
        // Flat drivers, prices and trade: every region imports and exports 15 units of each trade.
        for (int r = 1; r <= 16; ++r)
            for (int y = 2001; y <= 2050; ++y) {
                totliqkbpd(r, y) = 1000.0f;
                qdscm(r, y) = qlgcm(r, y) = qclcm(r, y) = qngcm(r, y) = 1000.0f;
                macgo_ppp(r, y, 1) = 100.0f;
                pdstr(r, y) = 20.0f;
                prstr(r, y) = 10.0f;
                plngtr(r, y) = 12.0f;
                for (int t = 1; t <= 2; ++t) coal_exports_subtype(t, r, y) = coal_imports_subtype(t, r, y) = 10.0f;
            }
        for (int y = 2001; y <= 2050; ++y) {
            wptpprc(y) = 60.0f;
            for (int s = 1; s <= 21; ++s) svregionalproduction(1, s, y) = 0.5f;
        }
        for (int i = 1; i <= 16; ++i)
            for (int e = 1; e <= 16; ++e) {
                const float v = i == e ? 0.0f : 1.0f;
                crude_matrix_h(i, e) = 1.0e6f * v;
                coalt_matrix_h(i, e) = coalm_matrix_h(i, e) = v;
                crude_mat_miles(i, e) = coalt_mat_miles(i, e) = coalm_mat_miles(i, e) = 1.0f;
            }
        for (int r = 1; r <= 16; ++r) {
            for (int c = 1; c <= 6; ++c)
                for (int y = 1995; y <= Y; ++y) htonmiles(y, r, c) = 10.0f;
            for (int k = 1; k <= 56; ++k) {
                fuelshare_rs(k, r) = 0.7f;
                fuelshare_lng(k, r) = 0.1f;
                share_b(1994 + k, r) = r == 1 ? 0.0f : 1.0f / 15.0f;
            }
        }
        for (int c = 1; c <= 6; ++c) {
            for (int y = 1995; y <= Y; ++y) eff_m(y, c) = 100.0f;
            for (int k = 1; k <= 37; ++k) ptm_eff(k, c) = 100.0f;
        }
    }

    // Runs the model; the console output.
    std::string run() {
        ::testing::internal::CaptureStdout();
        try {
            intlmarinemdl();
        } catch (...) {
            ::testing::internal::GetCapturedStdout();
            throw;
        }
        return ::testing::internal::GetCapturedStdout();
    }
    // Diagnostic records with the switch on.
    DiagFile& records_on() {
        sysvar.abnorm_switch = 1;
        return *diag;
    }

    // The diagnostic file, open in every test: some records are written whatever the switch.
    std::optional<DiagFile> diag;
};

TEST_F(Marine, LiquidsInTonsAndDriversFromTheConsumptionBlock) {
    sysvar.lmyr = 2030;
    const float kbpd[] = {1000.0f, 5.72f, 0.0f, 18000.0f};
    for (int y = 2001; y <= 2050; ++y) totliqkbpd(3, y) = kbpd[y % 4];
    // The 23 liquids members of the products driver, each with its own value; qelcm is not one of them.
    int n = 0;
    for (const auto& m : {qdscm, qdsrs, qdsin, qdstr, qdspg, qdsdh, qmgcm, qmgin, qmgtr, qrscm, qrsin, qrstr, qrspg,
                          qrsdh, qksrs, qkscm, qksin, qpcin, qjftr, qspin, qsptr, qopin, qoptr})
        m(2, 2025) = static_cast<float>(++n);
    qelcm(2, 2025) = 1.0e6f;
    // Coal, natural gas and LPG: every sector of its own value (the commercial ones are 1000).
    qclrs(2, 2025) = 10000.0f, qclin(2, 2025) = 20000.0f, qcltr(2, 2025) = 40000.0f, qcldh(2, 2025) = 80000.0f;
    qclpg(2, 2025) = 3000.0f;
    qngrs(2, 2025) = 10000.0f, qngin(2, 2025) = 20000.0f, qngtr(2, 2025) = 40000.0f, qngpg(2, 2025) = 80000.0f;
    qngdh(2, 2025) = -500.0f;  // a negative entry enters its sum unchanged
    qlgrs(2, 2025) = 10000.0f, qlgin(2, 2025) = 20000.0f, qlgtr(2, 2025) = 40000.0f;
    run();
    for (int y = 2001; y <= 2050; ++y) {
        EXPECT_FLOAT_EQ(qppas_tons(3, y), static_cast<float>(365.0 * kbpd[y % 4] * 1000.0 / 5.72)) << y;
        EXPECT_FLOAT_EQ(qppas_tons(1, y), 63811188.8f) << y;
    }
    EXPECT_FLOAT_EQ(qppas(2, 2025), 276.0f / 1000.0f);  // 1 + 2 + ... + 23
    EXPECT_FLOAT_EQ(qclas(2, 2025), 154.0f);
    EXPECT_FLOAT_EQ(qngas(2, 2025), 150.5f);
    EXPECT_FLOAT_EQ(qlgas(2, 2025), 71.0f);
    for (int y = Y; y <= 2030; ++y)  // years without liquids divide nothing by zero
        EXPECT_TRUE(std::isfinite(crude_exp(3, y)) && std::isfinite(crude_imp(3, y))) << y;
    EXPECT_EQ(qppas(1, 2031), 0.0f);  // drivers end at the last model year
    EXPECT_EQ(qppas(1, 2000), 0.0f);
}

TEST_F(Marine, LastModelYearAtTheHistoryYearProjectsNothing) {
    sysvar.lmyr = Y;
    for (int y = 2001; y <= 2050; ++y) plngtr(4, y) = 0.0f;
    DiagFile& records = records_on();
    const std::string console = run();
    EXPECT_EQ(console.find("WARNING"), std::string::npos);
    EXPECT_NE(console.find(" Entered INTLMARINEMDL, declared variables\n"), std::string::npos);
    EXPECT_NE(console.find(" Completed INTLMARINEMDL\n"), std::string::npos);
    EXPECT_FLOAT_EQ(qppas_tons(1, 2050), 63811188.8f);
    EXPECT_EQ(qppas(1, 2022), 0.0f);
    EXPECT_EQ(tonmiles(1, 1, 2022), 0.0f);
    EXPECT_EQ(tonmiles(3, 16, 1995), 10.0f);
    EXPECT_FLOAT_EQ(freightcons(16, 2021, 4, 6), 0.7f * mconst(16, 2021));
    const auto lines = records.lines();
    for (const char* l : {"coal_exp_check", "intl_fuellogit_on", "negative", "bad"})
        EXPECT_TRUE(with_label(lines, l).empty()) << l;
    EXPECT_EQ(with_label(lines, "intlmar_noncoalcrude2").size(), 16u);
    EXPECT_EQ(with_label(lines, "freightcons").size(), 16u * 12u);
}

TEST_F(Marine, CrudeTradeBalancesWorldImportsAndColumnsToExports) {
    for (int y = 2001; y <= 2050; ++y) {
        // Each oil supply region produces its own amount, so a region fed by the wrong one shows.
        for (int s = 1; s <= 20; ++s) svregionalproduction(1, s, y) = 0.5f + 0.01f * static_cast<float>(s);
        svregionalproduction(1, 21, y) = 0.5f * std::pow(1.03f, static_cast<float>(y - Y));  // the USA grows
        svregionalproduction(2, 13, y) = 0.2f;                                                // MID, a second commodity
        totliqkbpd(10, y) = 1000.0f * std::pow(1.04f, static_cast<float>(y - Y));
    }
    run();
    // Tons a year of a region fed by the supply regions whose output is given.
    auto tons = [](float p) { return p * 365.0f * 1.0e6f / 5.72f; };
    EXPECT_FLOAT_EQ(crude_prod(1, Y), tons(0.5f));
    EXPECT_FLOAT_EQ(crude_prod(2, Y), tons(0.56f));
    EXPECT_FLOAT_EQ(crude_prod(3, Y), tons(0.65f));
    EXPECT_FLOAT_EQ(crude_prod(4, Y), tons(0.6f));
    EXPECT_FLOAT_EQ(crude_prod(9, Y), tons(0.69f + 0.7f));
    EXPECT_FLOAT_EQ(crude_prod(13, Y), tons(0.63f + 0.2f + 0.64f));
    EXPECT_FLOAT_EQ(crude_prod(14, Y), tons(0.51f + 0.52f + 0.53f));
    EXPECT_FLOAT_EQ(crude_prod(16, Y), tons(0.58f + 0.59f));
    for (int y = Y; y <= 2050; ++y) EXPECT_EQ(crude_prod(7, y), 1.0f) << y;  // SKO: one ton
    EXPECT_EQ(crude_exp(5, Y), 15.0e6f);
    EXPECT_EQ(crude_imp(5, Y), 15.0e6f);
    // Exports follow production and the production-to-consumption ratio.
    const float ratio = 1.03f * 1.03f;
    EXPECT_NEAR(crude_exp(1, 2023) / crude_exp(1, Y), ratio * ratio, 1e-4);
    for (int y = Y + 1; y <= 2050; ++y) {
        double imp = 0, exp = 0;
        for (int r = 1; r <= 16; ++r) {
            imp += crude_imp(r, y);
            exp += crude_exp(r, y);
            ASSERT_TRUE(std::isfinite(crude_imp(r, y)) && crude_imp(r, y) >= 0.0f) << r << " " << y;
            // Route distances of 1: an exporter's crude ton-miles are its matrix column.
            EXPECT_NEAR(tonmiles(2, r, y), crude_exp(r, y), 1e-5 * crude_exp(r, y) + 1) << r << " " << y;
        }
        EXPECT_NEAR(imp, exp, 1e-5 * exp) << y;
    }
    EXPECT_GT(crude_imp(10, 2040), crude_imp(10, 2030));  // CHI's need grows
}

TEST_F(Marine, ZeroAndNegativeProduction) {
    for (int y = 2001; y <= 2050; ++y) {
        svregionalproduction(1, 12, y) = 0.0f;  // JPN produces nothing
        if (y >= 2030 && y < 2035) svregionalproduction(1, 21, y) = -0.4f;
    }
    const std::string console = run();
    EXPECT_NE(console.find(" Crude production is <= zero in region  " + i32(5) + "  in year  " + i32(Y) + "\n"),
              std::string::npos)
        << console;
    EXPECT_EQ(console.find("in region " + i32(7)), std::string::npos);  // SKO never
    EXPECT_EQ(crude_prod(5, Y), 1.0f);
    EXPECT_EQ(crude_exp(5, 2030), 0.0f);  // a zero production ships nothing
    for (int y = 2030; y < 2035; ++y) {
        EXPECT_EQ(crude_prod(1, y), 0.0f) << y;
        EXPECT_EQ(crude_exp(1, y), 0.0f) << y;
    }
    // The export ratio stays defined, so exports come back with production and no NaN spreads.
    EXPECT_NEAR(crude_exp(1, 2035), crude_exp(1, 2029), 1e-4 * crude_exp(1, 2029));
    for (int r = 1; r <= 16; ++r)
        for (int y = Y; y <= 2050; ++y) {
            ASSERT_TRUE(std::isfinite(crude_exp(r, y)) && std::isfinite(crude_imp(r, y))) << r << " " << y;
            ASSERT_TRUE(std::isfinite(tonmiles(2, r, y))) << r << " " << y;
        }
}

TEST_F(Marine, NegativeAndBadImportsAreRecordedWhateverTheSwitch) {
    for (int y = 2035; y <= 2050; ++y) totliqkbpd(10, y) = 300.0f;  // CHI's import need turns negative
    totliqkbpd(4, 2030) = 1.0e37f;                                     // EUR's liquids overflow to infinity
    DiagFile& records = *diag;
    const std::string console = run();
    const auto lines = records.lines();
    const auto neg = with_label(lines, "negative crude import value in region ");
    ASSERT_EQ(neg.size(), 16u);
    EXPECT_NE(neg[0].find("region  " + i32(10) + "  in  " + i32(2035) + " :"), std::string::npos) << neg[0];
    const auto bad = with_label(lines, "bad crude import value in region ");
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_NE(bad[0].find("region  " + i32(4) + "  in  " + i32(2030) + " :"), std::string::npos) << bad[0];
    EXPECT_NE(bad[0].find("Infinity"), std::string::npos);
    EXPECT_EQ(with_label(lines, "crude_imp_rat, crude_imp_factor").size(), 17u);
    // The line after the names: the import ratio of year Y (positive), then the
    // import factor of the year (negative); their product is the import value.
    std::size_t at = 0;
    while (lines[at].find("negative crude import value") == std::string::npos) ++at;
    ASSERT_LT(at + 2, lines.size());
    std::istringstream in(lines[at + 2]);
    double ratio = 0.0, factor = 0.0;
    in >> ratio >> factor;
    EXPECT_FLOAT_EQ(static_cast<float>(ratio), crude_imp(10, Y) / (qppas_tons(10, Y) - crude_prod(10, Y) - crude_exp(10, Y)));
    EXPECT_GT(ratio, 0.0);
    EXPECT_LT(factor, 0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(factor), qppas_tons(10, 2035) - crude_prod(10, 2035) - crude_exp(10, 2035));
    EXPECT_EQ(lines.size(), 17u * 3u);
    EXPECT_NE(console.find("WARNING: bad crude import value in region "), std::string::npos);
    EXPECT_EQ(crude_imp(4, 2030), 0.0f);
    for (int y = 2035; y <= 2050; ++y) EXPECT_EQ(crude_imp(10, y), 0.0f) << y;
    for (int r = 1; r <= 16; ++r)
        for (int y = Y; y <= 2050; ++y) ASSERT_TRUE(std::isfinite(crude_imp(r, y))) << r << " " << y;
    EXPECT_GT(crude_imp(4, 2031), 0.0f);  // growth from an exact zero is 1, so the next year is the plain projection
}

TEST_F(Marine, CoalExportsAndImportsGrow) {
    // Thermal exports: MXC doubles in both of the first two projection years, RUS rises by exactly half.
    const float mxc[] = {10, 20, 40};
    for (int y = 2022; y <= 2050; ++y) {
        coal_exports_subtype(1, 3, y) = mxc[y == 2022 ? 1 : 2];
        if (y >= 2023) coal_exports_subtype(1, 8, y) = 15.0f;
    }
    // Metallurgical imports of MXC vanish in 2025; only routes into MXC count for that coal.
    coal_imports_subtype(2, 3, 2025) = 0.0f;
    for (int i = 1; i <= 16; ++i)
        for (int e = 1; e <= 16; ++e) coalm_mat_miles(i, e) = i == 3 ? 1.0f : 0.0f;
    run();
    auto thermal = [](int e, int y) { return tonmiles(4, e, y) - (e == 3 ? 0.0f : 1.0f); };
    EXPECT_FLOAT_EQ(thermal(3, 2022), 30.0f);                         // the first year keeps its own ratio of 2
    EXPECT_FLOAT_EQ(thermal(3, 2023), 30.0f * (195.0f / 170.0f));     // then the world growth
    EXPECT_FLOAT_EQ(thermal(3, 2030), 30.0f * (195.0f / 170.0f));
    EXPECT_FLOAT_EQ(thermal(8, 2023), 22.5f);                         // a ratio of exactly 1.5 is kept
    EXPECT_FLOAT_EQ(thermal(1, 2030), 15.0f);
    // MXC's row takes the world import growth 150/160 in 2025: its share of every other column falls.
    const float g = 150.0f / 160.0f;
    EXPECT_FLOAT_EQ(tonmiles(4, 1, 2024) - 15.0f, 1.0f);
    EXPECT_FLOAT_EQ(tonmiles(4, 1, 2025) - 15.0f, 15.0f * g / (14.0f + g));
    EXPECT_NEAR(tonmiles(4, 1, 2026) - 15.0f, 1.0f, 1e-5);  // and the world growth 160/150 back
}

// Each importer's row grows with its own imports before the columns are
// balanced, so route distances that depend on the importer weight the
// exporter's ton-miles by where its trade goes.
TEST_F(Marine, TradeRowsGrowWithEachImportersOwnImports) {
    for (int y = 2001; y <= 2050; ++y) totliqkbpd(10, y) = 1000.0f * std::pow(1.04f, static_cast<float>(y - Y));
    for (int y = 2023; y <= 2050; ++y) coal_imports_subtype(1, 5, y) = 20.0f;  // JPN's thermal imports double once
    for (int i = 1; i <= 16; ++i)
        for (int e = 1; e <= 16; ++e) {
            crude_mat_miles(i, e) = static_cast<float>(i);
            coalt_mat_miles(i, e) = i == 5 ? 2.0f : 1.0f;
            coalm_mat_miles(i, e) = 0.0f;
            coalm_matrix_h(i, e) *= 3.0f;  // metallurgical trade of its own, which travels no distance
        }
    run();
    // Row and column scalings commute: the year's column shares are the history
    // column weighted by each importer's imports relative to year Y.
    for (int y = Y + 1; y <= 2050; y += 7)
        for (int e = 1; e <= 16; ++e) {
            double num = 0, den = 0;
            for (int i = 1; i <= 16; ++i) {
                const double w = static_cast<double>(crude_matrix_h(i, e)) * crude_imp(i, y) / crude_imp(i, Y);
                num += i * w;
                den += w;
            }
            const double want = crude_exp(e, y) * num / den;
            EXPECT_NEAR(tonmiles(2, e, y), want, 1e-4 * want) << e << " " << y;
        }
    EXPECT_GT(crude_imp(10, 2050) / crude_imp(10, Y), 1.5f);  // CHI's row does grow
    // Thermal coal: JPN's row counts twice in every other column from 2023, over twice the distance.
    EXPECT_FLOAT_EQ(tonmiles(4, 1, 2022), 15.0f * 16.0f / 15.0f);
    for (int y : {2023, 2030, 2050}) {
        EXPECT_FLOAT_EQ(tonmiles(4, 1, y), 15.0f * 18.0f / 16.0f) << y;
        EXPECT_FLOAT_EQ(tonmiles(4, 5, y), 15.0f) << y;  // no route into JPN's own column
    }
}

TEST_F(Marine, ZeroWorldTotalsLeaveGrowthAtOne) {
    testing::zero(crude_matrix_h);  // no crude trade at all
    for (int r = 1; r <= 16; ++r) coal_exports_subtype(1, r, 2025) = 0.0f;  // a year without thermal coal exports
    run();
    // Imports of exactly 0 are not negative: no record of them.
    EXPECT_TRUE(with_label(diag->lines(), "negative crude import value").empty());
    for (int r = 1; r <= 16; ++r)
        for (int y = Y; y <= 2050; ++y) {
            ASSERT_EQ(crude_exp(r, y), 0.0f) << r << " " << y;
            ASSERT_EQ(crude_imp(r, y), 0.0f) << r << " " << y;
            if (y > Y) {
                ASSERT_EQ(tonmiles(2, r, y), 0.0f) << r << " " << y;
            }
        }
    EXPECT_FLOAT_EQ(tonmiles(4, 1, 2024), 30.0f);
    for (int y = 2025; y <= 2050; ++y) EXPECT_FLOAT_EQ(tonmiles(4, 1, y), 15.0f) << y;  // thermal gone, metallurgical kept
}

TEST_F(Marine, AYearWithoutWorldImportsScalesNothing) {
    // Every import projection turns negative in 2030: the importers need no
    // liquids, and the regions that export more than they lack need a lot.
    for (int r = 1; r <= 16; ++r) totliqkbpd(r, 2030) = 0.0f;
    for (int r : {9, 13, 14, 16}) totliqkbpd(r, 2030) = 1.0e5f;
    run();
    EXPECT_GT(crude_exp(1, 2030), 0.0f);
    for (int r = 1; r <= 16; ++r) {
        EXPECT_EQ(crude_imp(r, 2030), 0.0f) << r;
        for (int y = Y; y <= 2050; ++y)
            ASSERT_TRUE(std::isfinite(crude_imp(r, y)) && std::isfinite(tonmiles(2, r, y))) << r << " " << y;
    }
    EXPECT_GT(crude_imp(1, 2031), 0.0f);
}

TEST_F(Marine, GrowthDrivenAndShareDrivenTonMiles) {
    for (int y = 2001; y <= 2050; ++y) {
        const float n = static_cast<float>(y - Y);
        macgo_ppp(2, y, 1) = 100.0f * std::pow(1.1f, n);
        macgo_ppp(2, y, 4) = 1.0e6f * static_cast<float>(y);  // not a cargo sector
        qdscm(1, y) = 1000.0f * std::pow(1.05f, n);          // products of the USA
        qlgcm(1, y) = y > Y ? 500.0f : 1000.0f;              // LPG of the USA halves once
        if (y >= 2030) {
            qngcm(3, y) = 0.0f;      // a driver that falls to zero
            qlgcm(4, y) = -1000.0f;  // and one that turns negative
        }
    }
    exporters(3, 5) = 1;
    share_marine(3, 5) = 0.5f;
    exporters(5, 6) = 1;
    share_marine(5, 6) = 5.0f;
    exporters(1, 7) = 2;  // neither rule
    // URA's general cargo: twelve sectors that grow each at its own pace, the rest noise.
    const int cargo[] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 20, 21};
    auto sectors = [&](int y) {
        double sum = 0;
        for (int s : cargo) sum += static_cast<double>(macgo_ppp(9, y, s));
        return sum;
    };
    for (int y = 2001; y <= 2050; ++y) {
        for (int s = 1; s <= 39; ++s) macgo_ppp(9, y, s) = 1000.0f * static_cast<float>(y % 3);
        for (int s : cargo) macgo_ppp(9, y, s) = static_cast<float>(s) * (1.0f + 0.002f * static_cast<float>(s * (y - Y)));
    }
    for (int y = 1995; y <= Y; ++y) htonmiles(y, 8, 1) = -5.0f;
    for (int y = 2030; y <= 2050; ++y) macgo_ppp(10, y, 1) = 0.0f;  // CHI's gross output vanishes
    run();
    for (int y = Y + 1; y <= 2050; ++y) {
        const float n = static_cast<float>(y - Y);
        EXPECT_NEAR(tonmiles(1, 2, y), 10.0f * std::pow(1.1f, n), 1e-5 * tonmiles(1, 2, y)) << y;
        EXPECT_NEAR(tonmiles(1, 9, y), 10.0 * sectors(y) / sectors(Y), 1e-5 * tonmiles(1, 9, y)) << y;
        EXPECT_NEAR(tonmiles(3, 1, y), 10.0f * std::pow(1.05f, n), 1e-5 * tonmiles(3, 1, y)) << y;
        // A share of the yearly change of the growth-driven total (which only the USA changes).
        EXPECT_NEAR(tonmiles(3, 5, y), 10.0f + 0.5f * 10.0f * (std::pow(1.05f, n) - 1.0f), 1e-4) << y;
        EXPECT_EQ(tonmiles(5, 6, y), 0.0f) << y;  // a share that would go below zero
        EXPECT_EQ(tonmiles(1, 7, y), 0.0f) << y;
        EXPECT_FLOAT_EQ(tonmiles(6, 3, y), 10.0f) << y;  // held, not zero for ever
        EXPECT_FLOAT_EQ(tonmiles(5, 4, y), 10.0f) << y;  // held, not negative
        EXPECT_FLOAT_EQ(tonmiles(1, 10, y), 10.0f) << y;  // and for gross output
        EXPECT_FLOAT_EQ(tonmiles(7, 2, y), tonmiles(1, 2, y) + tonmiles(2, 2, y) + tonmiles(3, 2, y) +
                                               tonmiles(4, 2, y) + tonmiles(5, 2, y) + tonmiles(6, 2, y));
    }
    EXPECT_FLOAT_EQ(tonmiles(5, 1, 2022), 5.0f);
    EXPECT_EQ(tonmiles(1, 8, 2022), 0.0f);  // a negative history does not grow negative
    EXPECT_EQ(tonmiles(1, 7, Y), 10.0f);  // history of every region is copied
}

TEST_F(Marine, EfficiencyFollowsTheSmoothedOilPrice) {
    // A tenfold price from 2030 (a growth rate of the smoothed price above 1/felas), a fall from 2035.
    felas = 1.0f;
    for (int y = 2030; y <= 2050; ++y) wptpprc(y) = y < 2035 ? 600.0f : 60.0f;
    for (int k = 1; k <= 37; ++k) ptm_eff(k, 2) = 100.0f + static_cast<float>(k);
    run();
    EXPECT_FLOAT_EQ(eff_m(2025, 2), 100.0f + 4.0f);  // a growth rate of exactly 0: the path itself
    EXPECT_EQ(eff_m(2030, 2), 0.0f);                // floored, never negative
    const float a = 0.1818182f, avg30 = (1.0f - a) * 60.0f + a * 600.0f, avg31 = (1.0f - a) * avg30 + a * 600.0f;
    const float g31 = (avg31 - avg30) / avg30;
    ASSERT_LT(g31, 1.0f);
    EXPECT_FLOAT_EQ(eff_m(2031, 2), 110.0f * (1.0f - g31));
    EXPECT_FLOAT_EQ(eff_m(2036, 2), 115.0f);  // a falling price leaves the path
    for (int y = 1995; y <= 2050; ++y)
        for (int c = 1; c <= 6; ++c) ASSERT_GE(eff_m(y, c), 0.0f) << y << " " << c;
    EXPECT_FLOAT_EQ(mcons(2, 9, 2036), 115.0f * tonmiles(2, 9, 2036) / 1000.0f);
    EXPECT_FLOAT_EQ(eff_m(2036, 7), 1000.0f * mcons(7, 16, 2036) / tonmiles(7, 16, 2036));
}

TEST_F(Marine, BunkeringKeepsRegionOneAndPoolsTheRest) {
    for (int y = 1995; y <= 2050; ++y)
        for (int r = 2; r <= 16; ++r)  // not normalised; by region and year
            share_b(y, r) = 0.01f * static_cast<float>(r) + 0.0001f * static_cast<float>(y - 1995);
    for (int y = 1995; y <= Y; ++y) htonmiles(y, 1, 1) = 30.0f;
    DiagFile& records = records_on();
    run();
    for (int y = 2010; y <= 2050; ++y) {
        float pool = 0.0f;
        for (int r = 2; r <= 16; ++r)
            for (int c = 1; c <= 6; ++c) pool += mcons(c, r, y);
        EXPECT_FLOAT_EQ(mconst(1, y), mcons(7, 1, y)) << y;
        for (int r = 2; r <= 16; ++r)
            EXPECT_FLOAT_EQ(mconst(r, y), (0.01f * static_cast<float>(r) + 0.0001f * static_cast<float>(y - 1995)) * pool)
                << r << y;
    }
    EXPECT_FLOAT_EQ(mconst(1, 2015), (30.0f + 5.0f * 10.0f) * 100.0f / 1000.0f);
    EXPECT_EQ(mconst(5, 2009), 0.0f);
    const auto rec = with_label(records.lines(), "bunkering_check");
    ASSERT_EQ(rec.size(), 16u * 41u);
    EXPECT_EQ(rec[0].find(','), std::string::npos);
    EXPECT_EQ(rec[0].substr(0, 40), " bunkering_check " + i32(1) + " " + i32(2010));
    // CAN in 2010: r, y, the pool of regions 2-16, its share 0.0215, its bunkered fuel.
    float pool = 0.0f;
    for (int r = 2; r <= 16; ++r)
        for (int c = 1; c <= 6; ++c) pool += mcons(c, r, 2010);
    const auto can = testing::numbers(rec[1], "bunkering_check");
    ASSERT_EQ(can.size(), 5u);
    EXPECT_EQ(can[0], 2);
    EXPECT_EQ(can[1], 2010);
    EXPECT_NEAR(can[2], pool, 1e-5 * pool);
    EXPECT_NEAR(can[3], 0.0215, 1e-7);
    EXPECT_NEAR(can[4], 0.0215 * pool, 1e-5 * pool);
}

TEST_F(Marine, RegionOnePathYearUnderConstantAndFallingPrices) {
    for (int k = 1; k <= 56; ++k) fuelshare_rs(k, 1) = 0.001f * static_cast<float>(k);  // a path that names its year
    for (int y = 2001; y <= 2050; ++y) plngtr(2, y) = 12.0f * std::pow(0.97f, static_cast<float>(y - 2001));
    DiagFile& records = records_on();
    run();
    const int expect[] = {2022, 2023, 2024, 2023, 2024, 2025, 2026, 2025, 2026, 2027, 2028, 2027};
    std::map<int, int> year1, year2;
    for (const auto& l : with_label(records.lines(), "freightcons")) {
        const auto f = fields(l);
        ASSERT_EQ(f.size(), 10u) << l;
        if (f[0] == 1) year1[static_cast<int>(f[1])] = static_cast<int>(f[9]);
        if (f[0] == 2) year2[static_cast<int>(f[1])] = static_cast<int>(f[9]);
    }
    for (int y = 2022; y < 2022 + 12; ++y) {
        const int p = expect[y - 2022];
        EXPECT_EQ(year1[y], p) << y;
        EXPECT_FLOAT_EQ(freightcons(1, y, 4, 6), 0.001f * static_cast<float>(p - 1994) * mconst(1, y)) << y;
        EXPECT_FLOAT_EQ(share_m(4, 1, y), 0.001f * static_cast<float>(y - 1994)) << y;  // not shifted
    }
    for (int y = 2022; y <= 2050; ++y) {
        EXPECT_GE(year1[y], Y + 1);
        EXPECT_EQ(year2[y], y) << y;  // a cheaper LNG every year keeps pace with the calendar
    }
}

// The path year moves on when the blend price beats the dearer of the two
// years before: the cheaper distillate and residual fuel and the dearer LNG
// of the two. Regions 2 and 3 compute the same counter, shown in their records:
// region 1 from its distillate price, 2 from its LNG price, 3 from its residual fuel price.
TEST_F(Marine, PathYearComparesWithTheBestOfTheTwoYearsBefore) {
    const float ds[3] = {20.0f, 30.0f, 25.0f}, lng[3] = {12.0f, 10.0f, 11.0f}, rs[3] = {10.0f, 12.5f, 15.0f};
    for (int y = 2001; y <= 2050; ++y) {
        pdstr(1, y) = ds[y % 3];
        plngtr(2, y) = lng[y % 3];
        prstr(3, y) = rs[y % 3];
    }
    DiagFile& records = records_on();
    run();
    std::map<int, int> path[4];
    for (const auto& l : with_label(records.lines(), "freightcons,")) {
        const auto f = fields(l);
        if (f[0] <= 3) path[static_cast<int>(f[0])][static_cast<int>(f[1])] = static_cast<int>(f[9]);
    }
    // Unfavourable every third year (2022, 2025, ...): three steps forward, then one back in 2031.
    const int expect[] = {2022, 2023, 2024, 2025, 2026, 2027, 2028, 2029, 2030, 2029, 2030, 2031};
    for (int r = 1; r <= 3; ++r)
        for (int y = 2022; y < 2022 + 12; ++y) EXPECT_EQ(path[r][y], expect[y - 2022]) << r << " " << y;
}

// Input residual and LNG shares above one leave no distillate and are used
// as they stand, except where the logit's renormalisation reaches them.
TEST_F(Marine, InputSharesAboveOne) {
    for (int r : {1, 4})
        for (int k = 1; k <= 56; ++k) fuelshare_lng(k, r) = 0.5f;
    // JPN's shares sum to 1.005 and are renormalised, ANZ's to 1.0005 and are not.
    for (int k = 1; k <= 56; ++k) {
        fuelshare_lng(k, 5) = 0.305f;
        fuelshare_lng(k, 6) = 0.3005f;
    }
    for (int r : {4, 5, 6}) plngtr(r, 2022) = 0.0f;  // they keep their last shares, which then sum to one
    run();
    for (int y : {2015, 2021}) {
        EXPECT_EQ(share_m(2, 4, y), 0.0f) << y;
        EXPECT_FLOAT_EQ(freightcons(4, y, 11, 6), 1.2f * mconst(4, y)) << y;
    }
    for (int y : {2022, 2040}) EXPECT_FLOAT_EQ(freightcons(1, y, 11, 6), 1.2f * mconst(1, y)) << y;
    for (int y = 2022; y <= 2024; ++y) {
        EXPECT_FLOAT_EQ(share_m(4, 4, y), 0.7f / 1.2f) << y;
        EXPECT_FLOAT_EQ(share_m(8, 4, y), 0.5f / 1.2f) << y;
        EXPECT_FLOAT_EQ(freightcons(4, y, 11, 6), mconst(4, y)) << y;
        EXPECT_FLOAT_EQ(share_m(4, 5, y), 0.7f / (0.7f + 0.305f)) << y;
        EXPECT_EQ(share_m(4, 6, y), 0.7f) << y;
    }
}

TEST_F(Marine, ModeSixHoldsDistillateResidualAndLngOnly) {
    for (int r = 1; r <= 16; ++r) {
        alpha_fuelshare_ds(r) = 0.1f * static_cast<float>(r);
        alpha_fuelshare_rs(r) = 1.5f;
        beta_fuelshare_ds(r) = -0.3f;
        beta_fuelshare_rs(r) = -0.6f;
        beta_time(r) = -0.02f;
        // Prices that move by region and year, so each year of the three-year ratios counts.
        for (int y = 2001; y <= 2050; ++y) {
            const float t = static_cast<float>(y - 2001);
            pdstr(r, y) = 20.0f + 0.3f * t + 0.1f * static_cast<float>(r);
            prstr(r, y) = 10.0f + 0.5f * t;
            plngtr(r, y) = 12.0f + 0.2f * t + static_cast<float>(y % 3);
        }
    }
    freightcons(5, 2030, 11, 6) = 99.0f;  // what a second call finds
    run();
    for (int r = 1; r <= 16; ++r)
        for (int y = 2010; y <= 2050; ++y) {
            const float sum = freightcons(r, y, 2, 6) + freightcons(r, y, 4, 6) + freightcons(r, y, 8, 6);
            EXPECT_FLOAT_EQ(freightcons(r, y, 11, 6), sum) << r << " " << y;
            for (int f : {1, 3, 5, 6, 7, 9, 10}) ASSERT_EQ(freightcons(r, y, f, 6), 0.0f) << r << y << f;
            for (int f : {2, 4, 8}) ASSERT_GE(freightcons(r, y, f, 6), 0.0f);
            if (r >= 2 && y > Y) {
                EXPECT_NEAR(sum, mconst(r, y), 1e-5 * mconst(r, y)) << r << " " << y;
                float pds = 0.0f, prs = 0.0f;
                for (int k = y - 2; k <= y; ++k) {
                    pds += pdstr(r, k) / plngtr(r, k);
                    prs += prstr(r, k) / plngtr(r, k);
                }
                pds /= 3.0f;
                prs /= 3.0f;
                const float trend = -0.02f * static_cast<float>(y - 2020);
                const float uds = 0.1f * static_cast<float>(r) - 0.3f * pds + trend;
                const float urs = 1.5f - 0.6f * prs + trend;
                EXPECT_NEAR(share_m(2, r, y), std::exp(uds) / (1.0f + std::exp(uds) + std::exp(urs)), 1e-6);
            }
        }
    for (int y = 1995; y <= 2009; ++y) EXPECT_EQ(freightcons(3, y, 11, 6), 0.0f);
}

TEST_F(Marine, ZeroPricesWarnAndAZeroLngPriceKeepsTheShares) {
    plngtr(3, 2030) = 0.0f;
    plngtr(1, 2030) = 0.0f;
    pdstr(4, 2040) = 0.0f;
    for (int r = 1; r <= 16; ++r) beta_time(r) = -0.05f;  // shares that move every year
    DiagFile& records = records_on();
    const std::string console = run();
    std::map<int, int> path;
    for (const auto& l : with_label(records.lines(), "freightcons,")) {
        const auto f = fields(l);
        if (f[0] == 1) path[static_cast<int>(f[1])] = static_cast<int>(f[9]);
    }
    // Region 1 under constant prices: unfavourable every year, so three steps on and
    // one back (2029 at 2025). The zero LNG price stops the counter in 2030 only; in
    // 2031 its divisors (the price of 2031, the larger of 2029 and 2030) are not zero
    // and it moves on: 2026, 2027, 2028, then back to 2027.
    const int expect[] = {2025, 2025, 2026, 2027, 2028, 2027};
    for (int y = 2029; y <= 2034; ++y) EXPECT_EQ(path[y], expect[y - 2029]) << y;
    auto warning = [](const char* p, const char* reg, int y) {
        return std::string(" WARNING: Value of ") + p + " equals 0 in " + reg + " in  " + i32(y) +
               " . International marine fuel shares will be wonky.\n";
    };
    EXPECT_NE(console.find(warning("plngtr", "MXC", 2030)), std::string::npos) << console;
    EXPECT_NE(console.find(warning("plngtr", "USA", 2030)), std::string::npos);
    EXPECT_NE(console.find(warning("pdstr", "EUR", 2040)), std::string::npos);
    std::size_t n = 0;
    for (std::size_t at = console.find("WARNING"); at != std::string::npos; at = console.find("WARNING", at + 1)) ++n;
    EXPECT_EQ(n, 3u);
    for (int y = 2030; y <= 2032; ++y)  // every year whose three-year ratios divide by the zero
        for (int f : {2, 4, 8}) EXPECT_EQ(share_m(f, 3, y), share_m(f, 3, 2029)) << y << " " << f;
    EXPECT_NE(share_m(2, 3, 2033), share_m(2, 3, 2029));
    EXPECT_LT(share_m(2, 4, 2040), share_m(2, 4, 2039));  // a zero distillate price is used as it stands
    for (int r = 1; r <= 16; ++r)
        for (int y = 2010; y <= 2050; ++y)
            ASSERT_TRUE(std::isfinite(freightcons(r, y, 11, 6)) && freightcons(r, y, 11, 6) >= 0.0f) << r << y;
}

TEST_F(Marine, LogitWithAnOverflowingUtility) {
    alpha_fuelshare_ds(2) = 200.0f;
    alpha_fuelshare_rs(3) = 150.0f;
    alpha_fuelshare_ds(3) = 149.0f;
    run();
    EXPECT_FLOAT_EQ(share_m(2, 2, 2030), 1.0f);
    EXPECT_EQ(share_m(8, 2, 2030), 0.0f);
    EXPECT_FLOAT_EQ(freightcons(2, 2030, 2, 6), mconst(2, 2030));
    EXPECT_NEAR(share_m(4, 3, 2030), 1.0f / (1.0f + std::exp(-1.0f)), 1e-6);
    EXPECT_NEAR(share_m(2, 3, 2030), std::exp(-1.0f) / (1.0f + std::exp(-1.0f)), 1e-6);
}

TEST_F(Marine, AllocationFailureEndsTheRunBeforeAnyResult) {
    tonmiles(1, 1, 2000) = 7.0f;
    freightcons(1, 2030, 2, 6) = 5.0f;
    marine_fail_next_allocation = true;
    ::testing::internal::CaptureStdout();
    try {
        intlmarinemdl();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Memory allocation failed");
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(tonmiles(1, 1, 2000), 7.0f);
    EXPECT_EQ(freightcons(1, 2030, 2, 6), 5.0f);
    EXPECT_FALSE(marine_fail_next_allocation);
}

TEST_F(Marine, DiagnosticRecordsOnlyWithTheSwitch) {
    exporters(6, 2) = 1;  // one share-driven pair: no growth record of its own
    // Fields of their own value: USA's general cargo of 2020 below that of 2021,
    // its thermal coal exports up a fifth in 2022.
    htonmiles(2020, 1, 1) = 9.0f;
    coal_exports_subtype(1, 1, 2022) = 12.0f;
    {
        DiagFile& records = records_on();
        run();
        const auto lines = records.lines();
        const std::pair<const char*, std::size_t> counts[] = {
            {"coal_exp_check,", 29u * 32u},        {"coal_exp_check2,", 29u * 512u},
            {"intlmar_noncoalcrude1,", 30u * 95u}, {"intlmar_noncoalcrude2,", 30u * 16u},
            {"bunkering_check", 41u * 16u},        {"intl_fuellogit_on,", 29u * 15u * 10u},
            {"freightcons,", 41u * 16u}};
        std::size_t all = 0;
        for (const auto& [label, n] : counts) {
            EXPECT_EQ(with_label(lines, label).size(), n) << label;
            all += n;
        }
        EXPECT_EQ(lines.size(), all);
        const auto check = fields(with_label(lines, "coal_exp_check,")[0]);
        // y, r, coal type, growth, exports of y (x1), of y - 1 (x0).
        ASSERT_EQ(check.size(), 6u);
        EXPECT_EQ((std::vector<double>{check[0], check[1], check[2], check[4], check[5]}),
                  (std::vector<double>{2022, 1, 1, 12, 10}));
        EXPECT_NEAR(check[3], 1.2, 1e-6);
        const auto check2 = with_label(lines, "coal_exp_check2,");
        EXPECT_EQ(fields(check2[1]), (std::vector<double>{2022, 1, 1, 2, 0, 15, 0}));
        // Importer 1, exporter 2, thermal: the trade (a fifteenth of 15), the exports, the share.
        const auto m = fields(check2[2]);
        ASSERT_EQ(m.size(), 7u);
        EXPECT_EQ((std::vector<double>{m[0], m[1], m[2], m[3], m[5]}), (std::vector<double>{2022, 1, 2, 1, 15}));
        EXPECT_NEAR(m[4], 1.0, 1e-6);
        EXPECT_NEAR(m[6], 1.0 / 15.0, 1e-7);
        // r, y, the sum so far, the growth factor, the ton-miles of the year before.
        EXPECT_EQ(fields(with_label(lines, "intlmar_noncoalcrude1,")[0]), (std::vector<double>{1, 2021, 10, 1, 9}));
        EXPECT_EQ(fields(with_label(lines, "intlmar_noncoalcrude2,")[0]), (std::vector<double>{1, 2021, 1, 1, 1, 1}));
        EXPECT_EQ(with_label(lines, "intl_fuellogit_on,")[0],
                  " intl_fuellogit_on,  " + i32(2022) + " ,  " + i32(2) + " ,  " + i32(1));
        const auto fc = fields(with_label(lines, "freightcons,").back());
        EXPECT_EQ(fc[0], 16);
        EXPECT_EQ(fc[1], 2050);
        EXPECT_FLOAT_EQ(static_cast<float>(fc[2]), freightcons(16, 2050, 11, 6));
        EXPECT_EQ(fc[3], 20);
    }
    diag.emplace(false);
    run();
    EXPECT_TRUE(diag->lines().empty());
}

}  // namespace
}  // namespace quor::trn
