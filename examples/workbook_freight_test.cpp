// The freight and marine sheets of the example workbook, read back through the
// range reader, against what the freight, truck stock and marine models need:
// switches and set numbers in range, shares of one whole adding up, tonnage
// that carries the history ton-miles, projections that start where the history
// ends, and trade matrices whose ton-miles are those of the history.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "examples/scenario.h"
#include "examples/workbook_data.h"
#include "rangereader/zentwk1.h"

namespace quor::examples::wb {
namespace {

namespace fs = std::filesystem;

// The readers get only a range name and a destination, never the unit, so the sheet they read is
// state kept outside Book. Call sheet() before real() or int16(), and call it again when moving to
// the other Book: the object named at the call does not pick the data.
struct Book {
    WorkbookUnit unit;
    explicit Book(const std::string& path) : unit(path) {}
    void sheet(const std::string& name) {
        // GoogleTest allows one stdout capture at a time, so each capture is closed before the
        // next one opens. Whatever the loader prints is dropped here, while the range readers'
        // output is checked.
        testing::internal::CaptureStdout();
        readrngxml(unit, name);
        testing::internal::GetCapturedStdout();
    }
    // A range in the destination's shape; the reader must have nothing to say.
    Array<float, 3> real(const std::string& name, int ix, int iy = 1, int iz = 1) {
        Array<float, 3> a({Dim(ix), Dim(iy), Dim(iz)});
        testing::internal::CaptureStdout();
        getrngr(name, a.view());
        // A non-fatal check: after a complaint from the reader the array is still returned, so
        // later failures in the same test may only follow from this one.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << name;
        return a;
    }
    Array<std::int16_t, 3> int16(const std::string& name, int ix, int iy = 1, int iz = 1) {
        Array<std::int16_t, 3> a({Dim(ix), Dim(iy), Dim(iz)});
        testing::internal::CaptureStdout();
        getrngi(name, a.view());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << name;
        return a;
    }
};

// Both workbooks are written once for the whole suite and shared through static members, index 0
// for the base scenario and 1 for the truck scenario. Tests only read them, so they can run in any
// order as long as each loads its own sheets.
class FreightSheets : public testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int t = 0; t < 2; ++t) {
            // The process id keeps test processes that run at the same time out of each other's
            // directories.
            dirs_[t] = (fs::temp_directory_path() / ("trn-wbf-" + std::to_string(t) + "-" + std::to_string(::getpid()))).string();
            fs::create_directories(dirs_[t]);
            const Scenario s = t == 0 ? Scenario{"base", false} : Scenario{"trucks", true};
            write_restart(dirs_[t], s);
            write_workbook(dirs_[t], s);
            books_[t] = new Book(dirs_[t] + "/trninput.xml");
        }
        // Runs after the loop because directory 0 has to be filled first. The projection test
        // therefore compares against base-scenario drivers.
        drivers_ = load_drivers(dirs_[0]);
    }
    static void TearDownTestSuite() {
        for (int t = 0; t < 2; ++t) {
            delete books_[t];
            fs::remove_all(dirs_[t]);
        }
    }
    static Book& base() { return *books_[0]; }
    static Book& trucks() { return *books_[1]; }
    static std::string dirs_[2];
    static Book* books_[2];
    static Drivers drivers_;
};
std::string FreightSheets::dirs_[2];
// Null until set-up fills them, so the delete in tear-down does nothing for a book that was never
// made.
Book* FreightSheets::books_[2] = {};
Drivers FreightSheets::drivers_;

constexpr int kHist = 27;    // 1995-2021
constexpr int kTons = 22;    // 1995-2016

TEST_F(FreightSheets, TruckScenarioSwitchesTheRegionsWithTruckRowsAndNamesValidSets) {
    base().sheet("FR_TruckNew");
    const auto off = base().int16("SwitchTR", 1, 16);
    trucks().sheet("FR_TruckNew");
    const auto on = trucks().int16("SwitchTR", 1, 16);
    int switched = 0;
    for (int r = 1; r <= 16; ++r) {
        EXPECT_EQ(off(1, r, 1), 0) << r;
        EXPECT_EQ(on(1, r, 1), Fleet::truck_region(r) ? 1 : 0) << r;
        // The values are 0 or 1, so the sum counts the switched regions. At least two are
        // required, which also keeps the standards check further down from skipping every region.
        switched += on(1, r, 1);
    }
    EXPECT_GE(switched, 2);
    for (const char* sel : {"BFTR", "BMTR", "BLTR", "TFTR", "TMTR", "TLTR", "GFTR", "GMTR", "GLTR"}) {
        const auto s = trucks().int16(sel, 1, 16);
        // The upper limit of 8 is the number of rows in the survival coefficient tables read
        // below; a larger set number would point past them.
        for (int r = 1; r <= 16; ++r) EXPECT_TRUE(s(1, r, 1) >= 1 && s(1, r, 1) <= 8) << sel << " " << r;
    }
    // Every set keeps a clear part of a cohort at age 25 and scraps some by then.
    const auto t = trucks().real("TCoefTR", 8, 3), b = trucks().real("BCoefTR", 8, 3), g = trucks().real("GCoefTR", 8, 3);
    for (int p = 1; p <= 8; ++p)
        for (int c = 1; c <= 3; ++c) {
            // Weibull survival at age 25 with scale t, shape b and shift g. Scale 20, shape 2 and
            // shift 0 give exp(-1.25^2), about 0.21, inside the band. A shift above 25 with a
            // fractional shape gives NaN, which fails both comparisons.
            const float s25 = std::exp(-std::pow((25.0f - g(p, c, 1)) / t(p, c, 1), b(p, c, 1)));
            EXPECT_GT(s25, 0.03f) << p << " " << c;
            EXPECT_LT(s25, 0.9f) << p << " " << c;
        }
    // The standards that the truck history converts exist in every switched region and tighten.
    for (const char* name : {"Eff_Standard_MG", "Eff_Standard_DL"}) {
        const auto e = trucks().real(name, 3, 34, 16);
        for (int r = 1; r <= 16; ++r) {
            if (on(1, r, 1) != 1) continue;
            for (int c = 1; c <= 3; ++c)
                for (int y = 1; y <= 34; ++y) {
                    EXPECT_GT(e(c, y, r), 0.0f) << name << " " << r << " " << c;
                    // Year 1 has no earlier year to compare with. Equal neighbours pass, so a
                    // standard may stay flat but not loosen.
                    if (y > 1) {
                        EXPECT_LE(e(c, y, r), e(c, y - 1, r)) << name << " " << r << " " << c;
                    }
                }
        }
    }
}

TEST_F(FreightSheets, SharesOfOneWholeAddUpWithoutNegativeParts) {
    Book& b = base();
    b.sheet("FR_TrkRlWtr");
    const auto h = b.real("qShare_T_H", kHist, 16), m = b.real("qShare_T_M", kHist, 16), l = b.real("qShare_T_L", kHist, 16);
    // The 48 columns are 16 regions of 3 fuels side by side, and the 64 columns of the truck
    // tables are 16 regions of 4.
    const auto rail = b.real("qShare_R_F", kHist, 48), dm = b.real("qShare_DM_F", kHist, 48);
    const Array<float, 3> trk[3] = {b.real("qShare_TL_F", kHist, 64), b.real("qShare_TM_F", kHist, 64),
                                    b.real("qShare_TH_F", kHist, 64)};
    for (int y = 1; y <= kHist; ++y)
        for (int r = 1; r <= 16; ++r) {
            EXPECT_NEAR(h(y, r, 1) + m(y, r, 1) + l(y, r, 1), 1.0f, 1e-5f) << y << " " << r;
            EXPECT_GT(l(y, r, 1), 0.0f);
            float rs = 0, ds = 0;
            for (int f = 1; f <= 3; ++f) {
                // Column 3 * (r - 1) + f picks fuel f of region r: region 2, fuel 3 is column 6,
                // and region 16, fuel 3 is column 48.
                EXPECT_GE(rail(y, 3 * (r - 1) + f, 1), 0.0f);
                EXPECT_GE(dm(y, 3 * (r - 1) + f, 1), 0.0f);
                rs += rail(y, 3 * (r - 1) + f, 1);
                ds += dm(y, 3 * (r - 1) + f, 1);
            }
            EXPECT_NEAR(rs, 1.0f, 1e-5f) << y << " " << r;
            EXPECT_NEAR(ds, 1.0f, 1e-5f) << y << " " << r;
            // Where rail electricity moves, a natural-gas share would drive diesel below zero.
            if (r == 10 || r == 11) {
                // Compared exactly, since even a tiny share counts as one here.
                EXPECT_EQ(rail(y, 3 * (r - 1) + 3, 1), 0.0f);
            }
            for (const auto& t : trk) {
                float s = 0;
                for (int f = 1; f <= 4; ++f) {
                    EXPECT_GE(t(y, 4 * (r - 1) + f, 1), 0.0f);
                    s += t(y, 4 * (r - 1) + f, 1);
                }
                EXPECT_NEAR(s, 1.0f, 1e-5f) << y << " " << r;
            }
        }
    for (const char* name : {"MShare_T", "MShare_R", "MShare_DM"}) {
        const auto s = b.real(name, 9, 16);
        for (int r = 1; r <= 16; ++r) {
            float sum = 0;
            for (int g = 1; g <= 9; ++g) sum += s(g, r, 1);
            EXPECT_NEAR(sum, 1.0f, 1e-5f) << name << " " << r;
        }
    }
    b.sheet("FR_Marine");
    const auto bunker = b.real("Share_bunkering", 56, 16);
    const auto rs = b.real("FuelShare_RS", 56, 16), lng = b.real("FuelShare_LNG", 56, 16);
    for (int y = 1; y <= 56; ++y) {
        float sum = 0;
        // Region 1 is left out on purpose of the sum: the shares of regions 2 to 16 alone have to
        // make the whole.
        for (int r = 2; r <= 16; ++r) sum += bunker(y, r, 1);
        EXPECT_NEAR(sum, 1.0f, 1e-5f) << y;
        // Strictly below one, so that some part is left for the fuels outside these two shares.
        for (int r = 1; r <= 16; ++r) EXPECT_LT(rs(y, r, 1) + lng(y, r, 1), 1.0f) << y << " " << r;
    }
    // Truck technology floors and factors can never leave diesel a negative share
    // (the truck regions' factors give their 2016 shares instead, which the
    // end-to-end run checks).
    b.sheet("FR_TruckEcon");
    Array<float, 3> lim[2][3];
    const char* tech[3] = {"MG", "EL", "NG"};
    for (int t = 0; t < 3; ++t) {
        lim[0][t] = b.real(std::string("MIN") + tech[t] + "_TR", 16, 1, 3);
        lim[1][t] = b.real(std::string("MAX") + tech[t] + "_TR", 16, 1, 3);
    }
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 16; ++r) {
            if (Fleet::truck_region(r)) continue;
            float floors = 0, factor = 0;
            for (int t = 0; t < 3; ++t) {
                floors += lim[0][t](r, 1, c);
                // Floors add up over the three technologies, but only the largest factor counts.
                // Floors 0.01, 0.02 and 0.03 with factors 0.1, 0.3 and 0.2 give 0.06 + 0.3 = 0.36,
                // which passes.
                factor = std::max(factor, lim[1][t](r, 1, c));
            }
            EXPECT_LT(floors + factor, 1.0f) << r << " " << c;
        }
}

// Tons times haul give the truck ton-miles, and the projection coefficients
// pass through 2016, so the truck stock model's first year continues the history.
TEST_F(FreightSheets, TonnageCarriesTheTonMilesAndProjectionsStartFromTheHistory) {
    Book& b = base();
    b.sheet("FR_TrkRlWtr");
    const auto tm = b.real("qT_TonMiles", kHist, 16);
    b.sheet("FR_TruckTons");
    const auto tr = b.real("FR_Tons_TR", 15, kTons, 16), dist = b.real("FR_AV_DIST", 15, kTons, 16);
    Array<float, 3> all({Dim(15), Dim(kTons), Dim(16)});
    for (const char* mode : {"FR_Tons_TR", "FR_Tons_RL", "FR_Tons_DW", "FR_Tons_PP", "FR_Tons_AR"}) {
        const auto t = b.real(mode, 15, kTons, 16);
        for (int r = 1; r <= 16; ++r)
            for (int y = 1; y <= kTons; ++y)
                for (int s = 1; s <= 15; ++s) {
                    EXPECT_GE(t(s, y, r), 0.0f);
                    // Builds the all-mode tonnage that the 2016 checks divide by; it relies on a
                    // new Array starting at zero.
                    all(s, y, r) += t(s, y, r);
                }
    }
    auto coefs = [&b](const char* const names[5]) {
        std::array<Array<float, 3>, 5> c;
        // The order of names matters: form() takes the fourth table as the upper bound and the
        // fifth as the lower.
        for (int i = 0; i < 5; ++i) c[i] = b.real(names[i], 15, 1, 16);
        return c;
    };
    const char* const tpdo_n[5] = {"FR_CoefA_TPDO", "FR_CoefB_TPDO", "FR_CoefC_TPDO", "FR_CoefD_TPDO", "FR_CoefE_TPDO"};
    const char* const shr_n[5] = {"FR_CoefA_TR_shr", "FR_CoefB_TR_shr", "FR_CoefC_TR_shr", "FR_Coefd_TR_Shr", "TempvarE"};
    const char* const tm_n[5] = {"FR_CoefA_TM", "FR_CoefB_TM", "FR_CoefC_TM", "FR_CoefD_TM", "FR_CoefE_TM"};
    const auto tp = coefs(tpdo_n), sh = coefs(shr_n), hd = coefs(tm_n);
    // The bounded form: a straight line in the driver, a power in IND.
    auto form = [](const std::array<Array<float, 3>, 5>& c, int s, int r, double x) {
        const double a = c[0](s, 1, r), bb = c[1](s, 1, r), cc = c[2](s, 1, r), d = c[3](s, 1, r), e = c[4](s, 1, r);
        // Region 11 takes the power. With a = 2, b = 0.5, c = 1 and x = 16 the line gives 1 + 2 +
        // 8 = 11 and the power 1 + 2 * 4 = 9.
        const double f = r == 11 ? cc + a * std::pow(x, bb) : cc + (a + bb * x);
        // The lower bound is applied last, so it wins if the two bounds ever cross.
        return std::max(std::min(f, d), e);
    };
    // Maps commodity s to its driver industry, so commodity 1 follows industry 10. Slot 0 is only
    // padding for the 1-based index.
    constexpr int industry[16] = {0, 10, 18, 17, 19, 1, 4, 3, 9, 7, 5, 6, 2, 20, 21, 8};
    for (int r = 1; r <= 16; ++r) {
        for (int y = 1; y <= kTons; ++y) {
            double sum = 0;
            for (int s = 1; s <= 15; ++s) sum += static_cast<double>(tr(s, y, r)) * dist(s, y, r);
            // Checked as a ratio, so the tolerance is relative and suits large and small regions
            // alike.
            EXPECT_NEAR(sum / (1000.0 * tm(y, r, 1)), 1.0, 1e-4) << r << " " << 1994 + y;
        }
        double first = 0;  // the tons-based ton-miles of 2017
        for (int s = 1; s <= 15; ++s) {
            const double go16 = drivers_.go(r, 2016, industry[s]);
            // The two measures are reciprocals: output 50 and tonnage 100000 give tpdo16 = 2 and
            // vos16 = 0.5. Output and tonnage must both be non-zero in 2016 for the checks below
            // to hold.
            const double tpdo16 = all(s, kTons, r) / go16 / 1000.0, vos16 = go16 / all(s, kTons, r) * 1000.0;
            EXPECT_NEAR(form(tp, s, r, go16) / tpdo16, 1.0, 1e-3) << r << " " << s;
            EXPECT_NEAR(form(sh, s, r, vos16) / (tr(s, kTons, r) / all(s, kTons, r)), 1.0, 1e-3) << r << " " << s;
            EXPECT_NEAR(form(hd, s, r, vos16) / dist(s, kTons, r), 1.0, 1e-3) << r << " " << s;
            const double x = drivers_.go(r, 2017, industry[s]);
            // Follows the projection's chain: output gives tons, tons give value per ton, and that
            // value drives both the truck share and the haul.
            const double tons = x * form(tp, s, r, x) * 1000.0, vos = x / tons * 1000.0;
            first += tons * form(sh, s, r, vos) * form(hd, s, r, vos);
        }
        const double hist16 = 1000.0 * tm(kTons, r, 1);
        // The first projected year must grow, but by less than 10 percent, so a jump at the seam
        // between history and projection fails.
        EXPECT_GT(first, hist16) << r;
        EXPECT_LT(first, 1.1 * hist16) << r;
    }
}

TEST_F(FreightSheets, TradeMatricesGiveTheHistoryTonMilesOfTheirExporters) {
    Book& b = base();
    b.sheet("FR_Marine");
    const auto hist = b.real("HTonMiles", kHist, 16, 6);
    const auto flags = b.int16("Exporters", 6, 16);
    struct Pair {
        const char *trade, *miles;
    };
    const Pair crude{"Crude_Matrix_H", "Crude_Mat_Miles"}, thermal{"CoalT_Matrix_H", "CoalT_Mat_Miles"},
        met{"CoalM_Matrix_H", "CoalM_Mat_Miles"};
    // Sums one exporter's column, rows being the partners, and adds one to the caller's counter if
    // the column holds any trade.
    auto tonmiles = [&b](const Pair& p, int e, int& producers) {
        const auto m = b.real(p.trade, 16, 16), d = b.real(p.miles, 16, 16);
        double col = 0, tm = 0;
        for (int i = 1; i <= 16; ++i) {
            EXPECT_GE(m(i, e, 1), 0.0f);
            if (i == e) {
                // A region does not trade with itself, and every other pair needs a distance, or
                // its trade would carry no ton-miles.
                EXPECT_EQ(m(i, e, 1), 0.0f) << p.trade << " " << e;
            } else {
                EXPECT_GT(d(i, e, 1), 0.0f) << p.miles;
            }
            col += m(i, e, 1);
            tm += static_cast<double>(m(i, e, 1)) * d(i, e, 1);
        }
        if (col > 0) ++producers;
        return tm;
    };
    int crude_exporters = 0, coal_exporters = 0;
    for (int e = 1; e <= 16; ++e) {
        const double c = tonmiles(crude, e, crude_exporters);
        // The counter is passed for both coal matrices, so a region exporting both kinds counts
        // twice; only a total of at least one is tested.
        const double coal = tonmiles(thermal, e, coal_exporters) + tonmiles(met, e, coal_exporters);
        // The tolerance is absolute near zero and relative for large values: 0.0001 for c = 0 and
        // about 0.5 for c = 5000.
        EXPECT_NEAR(hist(kHist, e, 2), c, 1e-4 * (1.0 + c)) << e;
        EXPECT_NEAR(hist(kHist, e, 4), coal, 1e-4 * (1.0 + coal)) << e;
        double total = 0;
        for (int cargo = 1; cargo <= 6; ++cargo) {
            EXPECT_TRUE(flags(cargo, e, 1) == 0 || flags(cargo, e, 1) == 1);
            for (int y = 1; y <= kHist; ++y) {
                EXPECT_GE(hist(y, e, cargo), 0.0f);
                total += hist(y, e, cargo);
            }
        }
        EXPECT_GT(total, 0.0) << e;  // every region's fuel use per ton-mile is a quotient of its ton-miles
    }
    // Without these two checks, empty matrices beside a zero history would pass every comparison
    // above.
    EXPECT_GE(crude_exporters, 1);
    EXPECT_GE(coal_exporters, 1);
}

}  // namespace
}  // namespace quor::examples::wb
