/*
 * Drives the result step on small hand-made inputs and checks the totals, the console lines, the
 * blocks written back and the records of the report. The model's arrays are global, so a test
 * starts from cleared arrays, sets the few cells it needs and then calls the step or one of its
 * stretches. report_totals has to run before report_writeback, and its console output is captured
 * because the wording is part of what is checked. The record tests read the report back as a list
 * and compare its counts, order and printed values.
 */
#include "transport/report/pass_fr_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "system/blocks.h"
#include "system/errors.h"
#include "transport/common/freightvars.h"
#include "transport/common/gdps.h"
#include "transport/common/marinevars.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/common/winputs.h"
#include "transport/freight/freightblocks.h"
#include "transport/report/report_internal.h"
#include "transport/report/report_series.h"
#include "transport/report/report_test_util.h"

using namespace quor;
using namespace quor::trn;
using namespace quor::trn::testing;

namespace {

// A run to 2011 with every light-duty sales share at one; TearDown empties all again.
class Report : public ReportCase {
protected:
    void SetUp() override { clear(); }
    // Static and apart from SetUp so that a test with several cases can empty the arrays between
    // them. Otherwise a NaN set by one case would still be counted in the next.
    static void clear() {
        clear_report(2011);
        for (int r = 1; r <= 16; ++r)
            for (int y = 1980; y <= 2050; ++y) hldvsalesp(r, y) = 1.0f;
    }
};

// Two regions, two years: which fuel of which mode goes into which slot, and the world.
TEST_F(Report, SlotMappingAndWorldSum) {
    // The 2009 history gives region 1 the split 2 : 1 : 1, so qrstr takes 0.5 of the residual fuel
    // and the other two 0.25 each.
    sys::qrstr(1, 2009) = 2.0f;
    sys::qsptr(1, 2009) = 1.0f;
    sys::qoptr(1, 2009) = 1.0f;
    for (int r = 3; r <= 16; ++r) sys::qrstr(r, 2009) = 1.0f;  // region 2 has no residual history
    for (int f = 1; f <= 10; ++f) {
        // Each fuel gets its own amount, f from passenger and 10f from freight, so a fuel put into
        // the wrong slot shows as a wrong number. Fuel 6, for example, must arrive in slot 9 as 6
        // + 60 = 66.
        passcons(1, 2010, f, 1) = static_cast<float>(f);
        freightcons(1, 2010, f, 3) = 10.0f * static_cast<float>(f);
        freightcons(2, 2011, f, 1) = 1.0f;
        freightcons(2, 2011, f, 2) = 2.0f;
    }
    freightcons(1, 2010, 3, 7) = 5.0f;      // air freight enters jet fuel alone
    freightcons(2, 2011, 4, 5) = 8.0f;      // domestic marine residual fuel
    pmode_tonmiles(1, 2010, 5) = 2500.0f;  // millions of passenger-miles

    ::testing::internal::CaptureStdout();
    // The missing split of region 2 is told on the console but is not an invalid value, so the
    // count stays at zero.
    EXPECT_EQ(report_totals(), 0);
    const std::string console = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(console, " Residual fuel of CAN has no split in   2009 ; it all goes to qrstr.\n");

    EXPECT_FLOAT_EQ(trnqtya(1, 1, 2010), 11.0f);   // MG
    EXPECT_FLOAT_EQ(trnqtya(2, 1, 2010), 22.0f);   // DS
    EXPECT_FLOAT_EQ(trnqtya(3, 1, 2010), 22.0f);   // RS 44 x 0.5
    EXPECT_FLOAT_EQ(trnqtya(4, 1, 2010), 55.0f);   // LG
    EXPECT_FLOAT_EQ(trnqtya(5, 1, 2010), 38.0f);   // JF 33 + air freight 5
    EXPECT_FLOAT_EQ(trnqtya(6, 1, 2010), 11.0f);   // RS x 0.25
    EXPECT_FLOAT_EQ(trnqtya(7, 1, 2010), 11.0f);
    EXPECT_FLOAT_EQ(trnqtya(8, 1, 2010), 88.0f);   // NG
    EXPECT_FLOAT_EQ(trnqtya(9, 1, 2010), 66.0f);   // CL
    EXPECT_FLOAT_EQ(trnqtya(10, 1, 2010), 77.0f);  // EL
    EXPECT_FLOAT_EQ(trnqtya(11, 1, 2010), 0.0f);
    EXPECT_FLOAT_EQ(trnqtya(12, 1, 2010), 99.0f);  // RN
    EXPECT_FLOAT_EQ(trnqtya(13, 1, 2010), 110.0f); // HY
    // The ten fuels give 11 x (1 + 2 + ... + 10) = 605, and the air freight jet fuel adds 5.
    EXPECT_FLOAT_EQ(trnqtya(14, 1, 2010), 610.0f);
    // Region 2's residual fuel all goes to qrstr.
    EXPECT_FLOAT_EQ(trnqtya(3, 2, 2011), 11.0f);
    // Residual fuel is 1 + 2 from the two truck modes and 8 from domestic marine. With no history
    // to split by, the 11 stay whole in slot 3 and nothing reaches slot 6.
    EXPECT_FLOAT_EQ(trnqtya(6, 2, 2011), 0.0f);
    EXPECT_FLOAT_EQ(trnqtya(14, 2, 2011), 38.0f);
    // Slot 17 is the world. Regions 3 to 16 hold no fuel use here, so two regions make up the
    // whole sum.
    for (int k = 1; k <= 14; ++k)
        for (int y = 2010; y <= 2011; ++y)
            EXPECT_FLOAT_EQ(trnqtya(k, 17, y), trnqtya(k, 1, y) + trnqtya(k, 2, y)) << k << " " << y;

    // Services: heavy trucks, light and medium together, and the totals over fuels.
    EXPECT_FLOAT_EQ(trnqty(6, 4, 1, 2010), 40.0f);
    // Freight modes 1 and 2 share service 7, hence 1 + 2 for fuel 1.
    EXPECT_FLOAT_EQ(trnqty(7, 1, 2, 2011), 3.0f);
    // Fuel index 11 is the total over the ten fuels: 1 + 2 + ... + 10 = 55 for passenger mode 1.
    EXPECT_FLOAT_EQ(trnqty(1, 11, 1, 2010), 55.0f);
    EXPECT_FLOAT_EQ(trnqty(10, 11, 2, 2011), 8.0f);
    // report_totals rescales this array in place, from millions to billions.
    EXPECT_FLOAT_EQ(pmode_tonmiles(1, 2010, 5), 2.5f);
}

TEST_F(Report, TruckStockEfficiencyIsAHarmonicMean) {
    residual_history();
    fr_mpg(1, 1, 2010, 1) = 10.0f;
    fr_mpg(2, 1, 2010, 1) = 20.0f;
    // A NaN efficiency must drop out together with its share. If it entered the sum, the mean of
    // the whole class would be NaN.
    fr_mpg(5, 1, 2010, 1) = nan_v;  // skipped
    fr_tonmishr_f(1, 1, 2010, 1) = 0.5f;
    fr_tonmishr_f(2, 1, 2010, 1) = 0.5f;
    fr_tonmishr_f(5, 1, 2010, 1) = 0.5f;
    ::testing::internal::CaptureStdout();
    report_totals();
    ::testing::internal::GetCapturedStdout();
    // The shares are divided by the efficiencies and the sum is inverted: 0.5 / 10 + 0.5 / 20 =
    // 0.075, so the mean is about 13.33. The skipped fuel's share of 0.5 is not spread over the
    // others.
    EXPECT_FLOAT_EQ(fr_mpg_2(1, 2010, 1), 1.0f / (0.05f + 0.025f));
    // With nothing to add up the sum is zero, and its inverse is infinity. Whoever averages over
    // the classes has to expect that value.
    EXPECT_TRUE(std::isinf(fr_mpg_2(1, 2010, 2)));  // no positive efficiency at all
    EXPECT_EQ(fr_mpg_2(1, 2010, 4), 0.0f);
    // All trucks: the classes with a finite fuel economy, weighted by their ton-miles.
    fr_mpg_2(1, 2010, 3) = 20.0f;
    // Set after report_totals, so that the summary series is tested on these ton-miles and on the
    // fuel economy of 20 given to class 3.
    fmode_tonmiles(1, 2010, 1) = 3.0f;
    fmode_tonmiles(1, 2010, 2) = 7.0f;  // its class has an infinite fuel economy
    fmode_tonmiles(1, 2010, 3) = 1.0f;
    // The series is found by its title, and the assertion below stops the test before a null
    // pointer could be used.
    const Series* all = nullptr;
    for (const Series& s : summary_series())
        if (s.title == "Truck - Stock MPG [gge]") all = &s;
    ASSERT_NE(all, nullptr);
    // Class 2 must be left out above and below the line: 4 / (0.225 + 0.05) is about 14.55. Its 7
    // ton-miles over an infinite fuel economy would add nothing below, so keeping them above would
    // give 11 / 0.275 = 40.
    EXPECT_FLOAT_EQ(all->value(1, 2010, all->a, all->b), 4.0f / (3.0f / 13.333333f + 1.0f / 20.0f));
}

// Each bad value gives its console lines, one for each value it spoils, and
// counts each; a sound one gives none.
TEST_F(Report, BadValuesAreTold) {
    // set is a plain function pointer, so the lambdas in the table can capture nothing and reach
    // only global arrays. The number of lines is also the expected count of invalid values.
    struct Case {
        void (*set)();
        std::vector<std::string> lines;  // none: the value passes
    };
    // The cases also fix the finer rules. Minus infinity is told as negative, not as infinity, and
    // minus zero passes because it is not below zero. The infinite miles per vehicle need a stock
    // of 1 beside them, since infinity times a zero stock would be NaN and give another line.
    const Case cases[] = {
        {[] { passcons(1, 2010, 1, 1) = nan_v; }, {" LDV         MG  consumption is NaN in USA in    2010 ."}},
        {[] { passcons(10, 2011, 3, 5) = inf_v; }, {" Air         JF  consumption is infinity in CHI in    2011 ."}},
        {[] { freightcons(2, 2010, 2, 1) = -1.0f; }, {" L/MHT       DS  consumption is negative in CAN in    2010 ."}},
        {[] { freightcons(16, 2011, 8, 6) = -inf_v; }, {" Intl mar    NG  consumption is negative in CSA in    2011 ."}},
        {[] { freightcons(1, 2010, 7, 4) = -0.0f; }, {}},
        {[] { sys::qngpptr(4, 2010) = nan_v; }, {" Pipeline    NG  consumption is NaN in EUR in    2010 ."}},
        {[] { freightcons(1, 2011, 3, 7) = inf_v; }, {" Air freight JF  consumption is infinity in USA in    2011 ."}},
        // The stock spoils the travel it multiplies too.
        {[] { stock_det(3, 2010, 1, 6) = nan_v; },
         {" LDV stock of technology      6 is NaN in MXC in    2010 .",
          " LDV travel of technology      6 is NaN in MXC in    2010 ."}},
        {[] { stock_det(3, 2010, 1, 2) = -5.0f; }, {}},  // a stock may be negative
        {[] { milesperveh(3, 2011, 1, 2) = inf_v; stock_det(3, 2011, 1, 2) = 1.0f; },
         {" LDV travel of technology      2 is infinity in MXC in    2011 ."}},
        // A history that is not a number spoils all three shares of the split.
        {[] { sys::qrstr(5, 2009) = nan_v; },
         {" Residual fuel share qrstr is NaN in JPN in    2009 .", " Residual fuel share qsptr is NaN in JPN in    2009 .",
          " Residual fuel share qoptr is NaN in JPN in    2009 ."}},
    };
    for (const Case& c : cases) {
        clear();
        // The order matters: the history gives the regions a split, so that no line about a
        // missing one joins the output, and the case may then spoil that history itself.
        residual_history();
        c.set();
        ::testing::internal::CaptureStdout();
        const std::int32_t tally = report_totals();
        const std::string out = ::testing::internal::GetCapturedStdout();
        std::string want;
        for (const std::string& l : c.lines) want += l + "\n";
        // The whole output is compared, so an extra line fails the case as much as a missing one.
        EXPECT_EQ(out, want);
        EXPECT_EQ(tally, static_cast<std::int32_t>(c.lines.size())) << want;
    }
}

TEST_F(Report, TwoBadValuesInTwoRegions) {
    residual_history();
    passcons(2, 2010, 1, 1) = -2.0f;
    freightcons(9, 2011, 2, 3) = nan_v;
    // A marker in a cell that the write-back would overwrite with zero, since region 1 has no fuel
    // use here. If it survives, the run stopped before that step.
    sys::qmgtr(1, 2010) = 123.0f;
    // Runs the full step rather than report_totals alone, because the stop is decided between the
    // check and the write-back.
    const auto stop = run_to_stop(pass_fr_report);
    EXPECT_EQ(stop.code, 103);
    EXPECT_EQ(sys::qmgtr(1, 2010), 123.0f);  // nothing written back
    EXPECT_EQ(stop.console,
              " LDV         MG  consumption is negative in CAN in    2010 .\n"
              " HHT         DS  consumption is NaN in URA in    2011 .\n"
              " Run has ended due to NaN, negative, or infinity transportation consumption values.\n");
}

TEST_F(Report, WriteBack) {
    residual_history();
    // A last year below 2050 leaves years on both sides of the written range, 2010 to 2040, where
    // the old values must survive.
    sysvar.lmyr = 2040;
    for (int y = 2001; y <= 2050; ++y) sys::qmgtr(2, y) = -1.0f;  // what the restart file held
    // No electric use is set for 2020, so this 9 must be replaced by zero and not kept.
    sys::qettr(2, 2020) = 9.0f;
    sys::qngpptr(2, 2020) = 10.0f;
    passcons(2, 2020, 8, 3) = 5.0f;            // bus natural gas
    passcons(2, 2020, 1, 1) = 7.0f;
    freightcons(2, 2020, 4, 6) = 3.0f;         // international marine residual fuel
    freightcons(2, 2020, 3, 7) = 4.0f;         // air freight
    sales_bytech(2, 2020, 1, 6) = 0.5f;
    stock_det(2, 2020, 1, 6) = 2.0f;
    milesperveh(2, 2020, 1, 6) = 9000.0f;
    pmode_tonmiles(2, 2020, 5) = 3000.0f;
    fmode_tonmiles(2, 2020, 7) = 2000.0f;
    fmode_tonmiles(2, 2020, 3) = 40.0f;
    ::testing::internal::CaptureStdout();
    // The write-back takes its fuel totals from this call, so it cannot be tested without it.
    ASSERT_EQ(report_totals(), 0);
    ::testing::internal::GetCapturedStdout();
    report_writeback();
    EXPECT_EQ(sys::qmgtr(2, 2009), -1.0f);  // before 2010: untouched
    EXPECT_EQ(sys::qmgtr(2, 2020), 7.0f);
    EXPECT_EQ(sys::qmgtr(2, 2041), -1.0f);  // after the last model year: untouched
    // Bus use of 5 plus the pipeline's 10. The pipeline amount also appears alone as mode 12
    // below.
    EXPECT_EQ(sys::qngtr(2, 2020), 15.0f);
    EXPECT_EQ(sys::qettr(2, 2020), 0.0f);
    EXPECT_EQ(sys::qrstr(2, 2020), 3.0f);
    EXPECT_EQ(sys::qngtr_mode(2, 2020, 12), 10.0f);
    EXPECT_EQ(sys::qngtr_mode(2, 2020, 3), 5.0f);
    EXPECT_EQ(sys::qmgtr_mode(2, 2020, 1), 7.0f);
    // Freight modes are renumbered on the way out: international marine goes from 6 to 11 and air
    // freight from 7 to 13.
    EXPECT_EQ(sys::qrstr_mode(2, 2020, 11), 3.0f);
    EXPECT_EQ(sys::qjftr_mode(2, 2020, 13), 4.0f);
    EXPECT_EQ(sys::ldvquantitynew(2, 2020, 6), 0.5f);
    EXPECT_EQ(sys::ldvquantitystock(2, 2020, 6), 2.0f);
    // Stock times miles per vehicle, divided by 1000: 2 x 9000 / 1000 = 18.
    EXPECT_EQ(sys::ldvvmt(2, 2020, 6), 18.0f);
    EXPECT_EQ(sys::trmile_mode(2, 2020, 5), 3.0f);
    // Freight mode 3 is passed on as it stands, while passenger mode 5 and freight mode 7 are
    // divided by 1000.
    EXPECT_EQ(sys::trmile_mode(2, 2020, 8), 40.0f);
    EXPECT_EQ(sys::trmile_mode(2, 2020, 13), 2.0f);

}

// Records per region and year in each section, for a short and a full run, with
// and without the truck comparison.
TEST_F(Report, RecordCountsAndOrder) {
    // Records of one region and year in the first section, 339 in all: the passenger, freight and
    // totals tables, then nine commodity groups of 2 demands and 8 fuel records, then 1 and 24
    // from marine_records. Its crude balance is counted apart, as it begins only in 2021.
    const int main_section = 104 + 97 + 23 + 90 + 1 + 24;
    for (int lmyr : {2030, 2050}) {
        for (bool trucks : {false, true}) {
            SCOPED_TRACE(std::to_string(lmyr) + (trucks ? " trucks" : ""));
            clear();
            sysvar.lmyr = lmyr;
            if (trucks) switchtr(7) = 1;
            const std::vector<Rec> recs = report_records();
            // Counts by region and year over the whole file, whichever section a record came from.
            std::map<std::pair<int, int>, int> n;
            for (const Rec& r : recs) ++n[{r.r, r.y}];
            for (int r = 1; r <= 16; ++r) {
                for (int y = 1980; y <= lmyr; ++y) {
                    // Region 1 in 2030 without trucks, for example, adds up to 7 + 339 + 195 + 4 +
                    // 64 = 609 records.
                    int want = 0;
                    if (y <= 2021) want += 3;                  // light-duty history
                    want += y <= 2009 ? 4 : 7;                 // macro drivers
                    if (y >= 2010) want += main_section + 91 + 104 + (trucks ? 59 : 0);
                    if (y >= 2021) want += 4;                  // crude balance
                    if (y >= 2022) want += 36 + 28;            // utility and choice
                    EXPECT_EQ(n[std::make_pair(r, y)], want) << r << " " << y;
                }
            }
            for (int y = 2010; y <= lmyr; ++y) EXPECT_EQ(n[std::make_pair(17, y)], 12) << y;
            // The six sections one after the other, each of its own size.
            auto first = [&](const char* title) {
                // Gives the first place of a title, so it marks the start of a section only if no
                // earlier section uses that title. A title not found gives the list's length, and
                // the sizes below then fail.
                std::size_t i = 0;
                while (i < recs.size() && recs[i].title != title) ++i;
                return static_cast<long>(i);
            };
            const long years = lmyr - 2009, choice_years = lmyr - 2021;
            const long starts[7] = {0,
                                    first("Utils - Vehicle Cost - MG"),
                                    first("Choice - Vehicle Cost (2012$) - MG"),
                                    first("Historical Vehicle Stocks (million)"),
                                    first("Population (million)"),
                                    first("Passenger Travel LDV (billion miles)"),
                                    static_cast<long>(recs.size())};
            // For a last year of 2030 there are 21 years, so the first section holds 113904
            // regional records, 640 of the crude balance and 252 for the world, 114796 together.
            // The 42 further down are the history years 1980 to 2021, and the 30 the macro years
            // 1980 to 2009.
            const long sizes[6] = {16 * years * 339 + 16 * 4 * (lmyr - 2020) + 12 * years,
                                   16 * 36 * choice_years,
                                   16 * 28 * choice_years,
                                   16 * 3 * 42,
                                   16 * (30 * 4 + 7 * years),
                                   16 * years * (195 + (trucks ? 59 : 0))};
            for (int k = 0; k < 6; ++k) EXPECT_EQ(starts[k + 1] - starts[k], sizes[k]) << "section " << k + 1;
            EXPECT_EQ(recs.front().title, "Implicit Demand - LDV PKT (Passenger km)");
            EXPECT_EQ(recs.front().r, 1);
            EXPECT_EQ(recs.front().y, 2010);
            // The truck table comes last within a region and year, so switching it on changes the
            // closing record.
            EXPECT_EQ(recs.back().title, trucks ? "159 OLD Heavy Truck Efficiency (btu/Ton-Mile) NG  " : "Eff New - Average");
            EXPECT_EQ(recs.back().r, 16);
            EXPECT_EQ(recs.back().y, lmyr);
        }
    }
}

TEST_F(Report, WorldRecordsCloseRegionSixteensYear) {
    sysvar.lmyr = 2011;
    const std::vector<Rec> recs = report_records();
    std::size_t i = 0;
    while (recs[i].r != 17) ++i;
    // Guards the look at the record before, which would otherwise lie ahead of the list's start.
    ASSERT_GT(i, 0u);
    EXPECT_EQ(recs[i - 1].r, 16);
    EXPECT_EQ(recs[i - 1].y, 2010);
    EXPECT_EQ(recs[i].title, "Motor Gas (MG) (tbtus)");
    EXPECT_EQ(recs[i].label, "Wor");
    // The world block is 12 records long, so i + 11 is its last and i + 12 must already be region
    // 16's next year.
    EXPECT_EQ(recs[i + 11].title, " Total Petroleum (tbtus)");
    EXPECT_EQ(recs[i + 12].r, 16);
    EXPECT_EQ(recs[i + 12].y, 2011);
    EXPECT_EQ(recs[i + 12].title, "Implicit Demand - LDV PKT (Passenger km)");
}

TEST_F(Report, TitlesKeepTheirBlanksAndTabs) {
    std::map<std::string, const Series*> all;
    for (const SeriesTable* t : {&passenger_series(), &freight_series(), &totals_series(), &world_series(),
                                 &utility_series(), &choice_series(), &ldv_history_series(), &macro_history_series(),
                                 &macro_projection_series(), &summary_series(), &truck_series()})
        for (const Series& s : *t) all.emplace(s.title, &s);
    // Titles are looked up whole, so a lost trailing blank, or a tab turned into blanks, makes the
    // count zero.
    for (const char* t : {"Energy per passenger mile - LDV (thousand btus) ", "Passenger Rail Consumption  (tbtus)",
                          "Employment (million)     ", "Oil price (Brent)\t\t", "Passenger Consumption10 1",
                          "Passenger Consumption 9 5", "Freight Consumption10 6", "Freight Consumption 1 1",
                          "Medium Truck Efficiency (btu/Ton-Mile) HY ", "Light Truck Efficiency (btu/Ton-Mile) MG ",
                          "LDV Miles Travelled LPG", "LDV Share New Vehicle Sales EL (Percent)", "LDV New MPG El (MPG)",
                          "Utils - Make/Model Availability - PHEV", "Choice - Payback v. MG (years) - EL",
                          "Renwables (RN (tbtus))", " Total Petroleum (tbtus)", "Total Passenger Rai (tbtus)",
                          "149 OLD Medium Truck Efficiency (btu/Ton-Mile) NG ", " 3.5 OLD Implicit Demand - Truck (billion Ton-Miles)"})
        EXPECT_EQ(all.count(t), 1u) << '"' << t << '"';
    // The truck comparison titles have the lengths of their table.
    const std::size_t truck_len[59] = {56, 57, 56, 52, 50, 38, 38, 41, 41, 41, 41, 41, 41, 41, 41, 39, 39, 42, 42, 42,
                                       42, 42, 42, 42, 42, 38, 38, 41, 41, 41, 41, 41, 41, 41, 41, 31, 31, 31, 31, 32,
                                       32, 32, 32, 31, 31, 31, 31, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
    ASSERT_EQ(truck_series().size(), 59u);
    // Comparing lengths catches a dropped blank that cannot be seen when the title is read.
    for (std::size_t i = 0; i < 59; ++i) EXPECT_EQ(truck_series()[i].title.size(), truck_len[i]) << truck_series()[i].title;
    EXPECT_EQ(passenger_series().size(), 104u);
    EXPECT_EQ(freight_series().size(), 97u);
    EXPECT_EQ(totals_series().size(), 23u);
    EXPECT_EQ(utility_series().size(), 36u);
    EXPECT_EQ(choice_series().size(), 28u);
    EXPECT_EQ(summary_series().size(), 91u + 104u);
}

TEST_F(Report, PaybackAgainstGasoline) {
    auto payback = [](int t) {
        for (const Series& s : choice_series())
            if (s.title == (t == 6 ? "Choice - Payback v. MG (years) - EL" : "Choice - Payback v. MG (years) - PHEV"))
                return s.value(3, 2030, s.a, s.b);
        // Returned if the title is not in the table, so that the comparison fails instead of
        // passing by chance.
        return -999.0f;
    };
    vehcstnew(1, 1, 3, 2030) = 25000.0f;
    vehcstnew(1, 6, 3, 2030) = 30000.0f;
    fcstpmile(1, 6, 3, 2030) = 4.0f;    // cents per mile
    new_aadtpv(3, 2030, 1, 6) = 15000.0f;
    fcstpmile(1, 1, 3, 2030) = 12.0f;   // the gasoline vehicle's fuel cost does not enter
    // The extra price is divided by a year's fuel cost of the vehicle itself, with cents turned
    // into dollars: 5000 / (0.04 x 15000) is about 8.33 years.
    EXPECT_FLOAT_EQ(payback(6), 5000.0f / (0.04f * 15000.0f));
    vehcstnew(1, 8, 3, 2030) = 20000.0f;  // cheaper than gasoline
    fcstpmile(1, 8, 3, 2030) = 5.0f;
    new_aadtpv(3, 2030, 1, 8) = 10000.0f;
    // A cheaper vehicle gives a negative payback, here -5000 / 500 = -10, which is not cut off at
    // zero.
    EXPECT_FLOAT_EQ(payback(8), -5000.0f / (0.05f * 10000.0f));
    fcstpmile(1, 8, 3, 2030) = 0.0f;
    // A zero fuel cost divides by zero. The price difference is negative here, so the result is
    // minus infinity, and isinf accepts either sign.
    EXPECT_TRUE(std::isinf(payback(8)));
    // These arrays outlive the test, so they are emptied for the tests that follow.
    vehcstnew.zero();
    fcstpmile.zero();
    new_aadtpv.zero();
}

TEST_F(Report, MacroGroupsSwitchBlocksAt2010) {
    sysvar.lmyr = 2022;
    // Per head, 50 over 2 people times 1000 gives 25000 for 2009. In 2010 the other block gives
    // 200 / 4 x 1000 = 50000.
    sys::hpop(1, 2009) = 2.0f;
    sys::hdisinc_ppp(1, 2009) = 50.0f;
    sys::hpop(1, 2010) = 999.0f;  // history beyond 2009 is not printed
    sys::pop(1, 2010) = 4.0f;
    sys::gdp_ppp(1, 2010) = 200.0f;
    sys::wptpprc(2010) = 80.5f;
    const std::vector<Rec> recs = report_records();
    // Keyed by title and year, with region 1 and region 2 kept apart. Region 2 gets no input, so
    // it shows what the ratios print when population is zero.
    std::map<std::pair<std::string, int>, std::string> v, v2;
    for (const Rec& r : recs) {
        if (r.r == 1) v[std::make_pair(r.title, r.y)] = r.value;
        if (r.r == 2) v2[std::make_pair(r.title, r.y)] = r.value;
    }
    // Looking up a missing key yields an empty string, which then fails the comparison. It also
    // inserts that key, so the check for an absent record has to use count instead.
    auto at = [&](const char* t, int y) { return v[std::make_pair(std::string(t), y)]; };
    // Values are compared as printed text, 12 characters wide with three decimals, so the format
    // is tested along with the number.
    EXPECT_EQ(at("Population (million)", 2009), "       2.000");
    EXPECT_EQ(at("Disposable income per capita", 2009), "   25000.000");
    EXPECT_EQ(at("Population (million)", 2010), "       4.000");
    EXPECT_EQ(at("GDP per capita", 2010), "   50000.000");
    EXPECT_EQ(at("Disposable income per capita", 2010), "       0.000");
    EXPECT_EQ(at("Oil price (Brent)\t\t", 2010), "      80.500");
    EXPECT_EQ(v.count(std::make_pair(std::string("GDP per capita"), 2009)), 0u);
    EXPECT_EQ(v2[std::make_pair(std::string("GDP per capita"), 2010)], "         NaN");  // 0 / 0
    sys::hpop(1, 2009) = 0.0f;
    sys::hdisinc_ppp(1, 2009) = 0.0f;
    sys::hpop(1, 2010) = 0.0f;
    sys::pop(1, 2010) = 0.0f;
    sys::gdp_ppp(1, 2010) = 0.0f;
    sys::wptpprc(2010) = 0.0f;
}

}  // namespace
