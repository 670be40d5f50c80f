/*
 * Checks the exact text of report records and the console lines about values that don't print as
 * numbers. Layout tests compose records into a string; the file tests write through write_report
 * and ReportStretch to norm_unit, close it and read the scratch file back. The tests share global
 * state: the scenario fields, which the fixture sets and empties, the report unit, and the notes
 * that tell_unprintable_report_values prints and clears. Replaced allocation operators count heap
 * use for the whole program.
 */
#include "transport/common/report_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <vector>

#include "transport/common/runstate.h"
#include "transport/testsupport/testsupport.h"

using namespace quor;
using namespace quor::trn;
using quor::trn::testing::inf_v;
using quor::trn::testing::nan_v;
using quor::trn::testing::scratch_path;

// Every allocation of this test program is counted, so the writer's promise of
// no allocation per record can be checked.
static long g_allocations = 0;
// Replaces the global operator for the whole program, the standard containers and strings
// included. The default array form forwards here, so it is counted too.
void* operator new(std::size_t n) {
    ++g_allocations;
    // malloc may return null for a size of 0, which would be taken for a failure here, so at least
    // one byte is requested.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the malloc above has to go back through free, in the plain and the sized form alike.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class ReportRecord : public ::testing::Test {
protected:
    // The two leading blanks of the name are deliberate: only trailing blanks are dropped, so
    // expected records start with "  base".
    void SetUp() override {
        scenvar.wscen = "  base";
        scenvar.dcode = "d250101a";
    }
    void TearDown() override {
        scenvar.wscen = "";
        scenvar.dcode = "";
    }
    // Returns the value field with its leading blanks, so width and alignment are compared too.
    // The last comma is the one before the value, because the field itself holds none.
    static std::string value_field(RptFmt f, float v) {
        std::string out;
        report_record(out, f, "T", 1, "USA", 2010, v);
        return out.substr(out.rfind(',') + 1);
    }
};

TEST_F(ReportRecord, ValueFields) {
    struct Case {
        RptFmt f;
        float v;
        const char* want;
    };
    // A field of width w with d decimals leaves w - d - 1 places for sign and whole digits. F8.3
    // leaves 4, so 9999 fits and 10000 gives asterisks; F8.2 leaves 5, which -9999 fills with its
    // sign. "-Infinity" needs 9 places, so the 8-wide fields show "-Inf" while F12.3 shows it in
    // full.
    const Case cases[] = {
        {RptFmt::main, 1234.5678f, "    1234.568"},
        {RptFmt::main, 0.0f, "       0.000"},
        {RptFmt::main, -1234567.0f, "-1234567.000"},   // seven digits after a minus sign fit
        {RptFmt::main, -12345678.0f, "************"},  // eight do not
        {RptFmt::main, 12345678.0f, "12345678.000"},
        {RptFmt::main, 123456789.0f, "************"},  // nine digits before the point
        {RptFmt::main, nan_v, "         NaN"},
        {RptFmt::main, inf_v, "    Infinity"},
        {RptFmt::main, -inf_v, "   -Infinity"},
        {RptFmt::f83, 0.5f, "   0.500"},
        {RptFmt::f83, -0.0004f, "  -0.000"},  // a negative value that rounds to zero keeps its sign
        {RptFmt::f83, 1.0f, "   1.000"},
        {RptFmt::f83, 9999.0f, "9999.000"},
        {RptFmt::f83, 10000.0f, "********"},
        {RptFmt::f83, nan_v, "     NaN"},
        {RptFmt::f83, inf_v, "Infinity"},
        {RptFmt::f83, -inf_v, "    -Inf"},
        {RptFmt::f82, 12.5f, "   12.50"},
        {RptFmt::f82, 99999.0f, "99999.00"},
        {RptFmt::f82, 100000.0f, "********"},
        {RptFmt::f82, -9999.0f, "-9999.00"},
        {RptFmt::f82, -10000.0f, "********"},
        {RptFmt::f81, 999999.0f, "999999.0"},
        {RptFmt::f81, 1000000.0f, "********"},
        {RptFmt::f81, 0.04f, "     0.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(value_field(c.f, c.v), c.want) << c.v;
}

// The same string is reused throughout, so a short record after a longer one also shows that the
// old content is replaced completely.
TEST_F(ReportRecord, FieldsAndLayout) {
    std::string out;
    report_record(out, RptFmt::main, "Energy per passenger mile - LDV (thousand btus) ", 10, "CHI", 2030, 1.5f);
    EXPECT_EQ(out, "  base,d250101a,Energy per passenger mile - LDV (thousand btus) ,  10,CHI,2030,       1.500");
    // The world records pass a five-character label through the 3-character field.
    report_record(out, RptFmt::main, "Oil price (Brent)\t\t", 17, "World", 2050, 80.0f);
    EXPECT_EQ(out, "  base,d250101a,Oil price (Brent)\t\t,  17,Wor,2050,      80.000");
    report_record(out, RptFmt::f82, "Historical Sales (million)", 1, "USA", 1980, 11.456f);
    EXPECT_EQ(out, "  base,d250101a,Historical Sales (million),   1,USA,1980,   11.46");
    // A blank scenario name and date code give two empty fields.
    scenvar.wscen = "";
    scenvar.dcode = "   ";
    report_record(out, RptFmt::f81, "Vehicle Stocks (million)", 4, "EUR", 2022, 250.04f);
    EXPECT_EQ(out, ",,Vehicle Stocks (million),   4,EUR,2022,   250.0");
    // A later change of either is seen by the next record.
    scenvar.dcode = "d2";
    // The scenario name and date code are cached as one composed prefix. This record fails if the
    // cache isn't rebuilt when only the date code changes; the commodity record below does the
    // same for the name.
    report_record(out, RptFmt::f81, "T", 4, "EUR", 2022, 1.0f);
    EXPECT_EQ(out, ",d2,T,   4,EUR,2022,     1.0");
    scenvar.wscen = "hi";
    report_record_cm(out, "T CM=", 3, 4, "EUR", 2022, 1.0f);
    EXPECT_EQ(out, "hi,d2,T CM= 3,   4,EUR,2022,      1.");
}

TEST_F(ReportRecord, CommodityRecords) {
    std::string out;
    report_record_cm(out, "Implicit Demand - Freight Rail (billion Ton-Miles) CM=", 3, 1, "USA", 2010, 1234.6f);
    // The number takes two columns straight after the title, so 3 becomes " 3". F8.0 rounds 1234.6
    // to 1235 and keeps the decimal point.
    EXPECT_EQ(out, "  base,d250101a,Implicit Demand - Freight Rail (billion Ton-Miles) CM= 3,   1,USA,2010,   1235.");
    report_record_cm(out, "Dom. Marine Consumption NG (tbtus) CM=", 9, 16, "CSA", 2050, 0.4f);
    EXPECT_EQ(out, "  base,d250101a,Dom. Marine Consumption NG (tbtus) CM= 9,  16,CSA,2050,      0.");
    // Eight digits and the point need 9 places in an 8-wide field. Composing into a string doesn't
    // note the value for the console, so these asterisks can't add to the count checked in the
    // last test.
    report_record_cm(out, "X CM=", 2, 16, "CSA", 2050, 12345678.0f);
    EXPECT_EQ(out.substr(out.rfind(',') + 1), "********");
}

TEST_F(ReportRecord, AppendsToTheReportFileWithoutAllocating) {
    namespace fs = std::filesystem;
    const std::string file = scratch_path("report_record_test", ".csv");
    norm_unit.open(file, TextUnit::Mode::Default);
    // Each format is parsed at its first record.
    write_report(RptFmt::main, "Total Motor Gas (MG) (tbtus)", 1, "USA", 2010, 3.25f);
    write_report(RptFmt::f83, "Sales (million)", 1, "USA", 2010, 1.0f);
    // The first records also build the cached prefix, which allocates; that has to happen before
    // the count is taken.
    ReportStretch(1, "USA", 2010).write_cm(" CM=", 1, 1.0f);
    const long before = g_allocations;
    for (int y = 2011; y <= 2050; ++y) {
        // The values stay below 293 and so fit F8.3. One that didn't would be noted for the
        // console, and keeping that note allocates.
        write_report(RptFmt::f83, "Sales (million)", 1, "USA", y, static_cast<float>(y) / 7.0f);
        ReportStretch(1, "USA", y).write_cm(" CM=", 1, 1.0f);
    }
    // Compared before the file is closed and read back, since the streams and strings used for
    // that allocate as well.
    EXPECT_EQ(g_allocations, before);
    norm_unit.close();
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    fs::remove(file);
    EXPECT_EQ(text.substr(0, text.find('\n')), "  base,d250101a,Total Motor Gas (MG) (tbtus),   1,USA,2010,       3.250");
    // Three records before the count was taken plus two for each of the 40 years 2011 to 2050: 3 +
    // 2 * 40 = 83.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 83);
}

// The region, label and year of every record as given, where consecutive
// records change only one of them (or only the label's part the field hides),
// and where a stretch's records come between them.
TEST_F(ReportRecord, EachRecordKeepsItsOwnRegionLabelAndYear) {
    const std::string file = scratch_path("report_record_tail", ".csv");
    norm_unit.open(file, TextUnit::Mode::Default);
    struct Rec {
        std::int32_t r;
        const char* label;
        std::int32_t y;
    };
    // write_report reuses the last region, label and year text while all three match. "CA", "C"
    // and the empty label must each count as a change, though each is the start of the one before.
    // "World" and "Wor" show the same three characters and may share the text.
    const Rec recs[] = {{1, "USA", 2010}, {1, "USA", 2011}, {2, "USA", 2011}, {2, "CAN", 2011}, {2, "CA", 2011},
                        {2, "C", 2011},   {2, "", 2011},    {17, "World", 2011}, {17, "Wor", 2011}, {17, "Worms", 2012}};
    for (const Rec& x : recs) write_report(RptFmt::f81, "T", x.r, x.label, x.y, 1.0f);
    ReportStretch(17, "Worms", 2012).write_cm("C CM=", 4, 2.0f);
    ReportStretch(3, "MEX", 2012).write_cm("C CM=", 4, 2.0f);
    {
        // A stretch composes its own tail at construction, so the write_report for MEX in between
        // must not alter its second record. It keeps only a view of the label, which has to
        // outlive it; a literal does.
        ReportStretch out(2, "CAN", 2011);
        out.write(RptFmt::f81, "S", 1.0f);
        write_report(RptFmt::f81, "T", 3, "MEX", 2012, 1.0f);
        out.write_cm("S CM=", 9, 3.0f);
    }
    // Same region, label and year as the previous write_report, so its kept text is reused even
    // though a stretch record for CAN was written in between.
    write_report(RptFmt::f81, "T", 3, "MEX", 2012, 1.0f);
    norm_unit.close();
    const std::vector<std::string> got = quor::trn::testing::file_lines(file);
    std::filesystem::remove(file);
    const std::vector<std::string> want = {
        "  base,d250101a,T,   1,USA,2010,     1.0", "  base,d250101a,T,   1,USA,2011,     1.0",
        "  base,d250101a,T,   2,USA,2011,     1.0", "  base,d250101a,T,   2,CAN,2011,     1.0",
        "  base,d250101a,T,   2, CA,2011,     1.0", "  base,d250101a,T,   2,  C,2011,     1.0",
        "  base,d250101a,T,   2,   ,2011,     1.0", "  base,d250101a,T,  17,Wor,2011,     1.0",
        "  base,d250101a,T,  17,Wor,2011,     1.0", "  base,d250101a,T,  17,Wor,2012,     1.0",
        "  base,d250101a,C CM= 4,  17,Wor,2012,      2.", "  base,d250101a,C CM= 4,   3,MEX,2012,      2.",
        "  base,d250101a,S,   2,CAN,2011,     1.0", "  base,d250101a,T,   3,MEX,2012,     1.0",
        "  base,d250101a,S CM= 9,   2,CAN,2011,      3.", "  base,d250101a,T,   3,MEX,2012,     1.0",
    };
    EXPECT_EQ(got, want);
}

// Values the file shows as NaN, Infinity or asterisks: written all the same,
// and one console line per series and region with its earliest year.
TEST_F(ReportRecord, NamesWhatTheFileCannotShowAsANumber) {
    const std::string file = scratch_path("report_record_unprintable", ".csv");
    norm_unit.open(file, TextUnit::Mode::Default);
    const std::string_view rail = "Energy per passenger mile - Rail (thousand btus) ";
    std::vector<std::string> lines;
    {
        quor::trn::testing::Console con;
        ReportStretch(5, "JPN", 2022).write(RptFmt::main, rail, 1.5f);
        // Three NaN years give one line: the earliest, 2023, and "2 more years". The sound value
        // of 2022 isn't mentioned.
        for (int y = 2023; y <= 2025; ++y) ReportStretch(5, "JPN", y).write(RptFmt::main, rail, nan_v);
        ReportStretch(6, "ANZ", 2024).write(RptFmt::main, rail, 2.0f);  // the same series, sound elsewhere
        {
            // Two stretches are open at once and written in turn, each keeping its own year.
            ReportStretch usa30(1, "USA", 2030), usa31(1, "USA", 2031);
            usa30.write(RptFmt::f81, "Vehicle Stocks (million)", 1e30f);
            usa31.write(RptFmt::f81, "Vehicle Stocks (million)", 999999.0f);      // fits
            usa30.write(RptFmt::main, "Total Diesel (DS) (tbtus)", 12345678.0f);  // fits
            usa31.write(RptFmt::main, "Total Diesel (DS) (tbtus)", -1234567.0f);  // fits
        }
        // A later stretch with an earlier year of a series already named.
        write_report(RptFmt::f83, "Sales (million)", 2, "CAN", 2041, inf_v);
        // The line must name 2040 although 2041 was written first: an earlier year replaces the
        // noted year, value and field, and 2041 becomes the "1 more year".
        write_report(RptFmt::f83, "Sales (million)", 2, "CAN", 2040, inf_v);
        write_report(RptFmt::f82, "UnMet VKT % (Percent)", 16, "CSA", 2050, -10000.0f);
        // The commodity number is part of the series name, so numbers 3 and 4 of the same title
        // and region get a line each.
        ReportStretch(17, "World", 2035).write_cm("Dom. Marine Consumption NG (tbtus) CM=", 3, -inf_v);
        ReportStretch(17, "World", 2036).write_cm("Dom. Marine Consumption NG (tbtus) CM=", 4, 1e9f);
        // One line each for rail, stocks, sales, unmet travel and the two commodity numbers. The
        // count relies on the tests before this one writing only printable values to the report
        // unit.
        EXPECT_EQ(tell_unprintable_report_values(), 6);
        EXPECT_EQ(tell_unprintable_report_values(), 0);  // told once
        lines = con.lines();
    }
    norm_unit.close();
    const std::vector<std::string> records = quor::trn::testing::file_lines(file);
    std::filesystem::remove(file);
    // The "as" part appears only where the field differs from the value: NaN and Infinity print as
    // themselves, while asterisks and the shortened "-Inf" are shown beside the value. The title
    // keeps its trailing blank inside the quotes.
    const std::vector<std::string> want = {
        " Report series \"Energy per passenger mile - Rail (thousand btus) \" of JPN (region 5) printed NaN in 2023, "
        "and in 2 more years.",
        " Report series \"Vehicle Stocks (million)\" of USA (region 1) printed 1.00000002E+30 as ******** in 2030.",
        " Report series \"Sales (million)\" of CAN (region 2) printed Infinity in 2040, and in 1 more year.",
        " Report series \"UnMet VKT % (Percent)\" of CSA (region 16) printed -10000.0000 as ******** in 2050.",
        " Report series \"Dom. Marine Consumption NG (tbtus) CM= 3\" of Wor (region 17) printed -Infinity as -Inf in 2035.",
        " Report series \"Dom. Marine Consumption NG (tbtus) CM= 4\" of Wor (region 17) printed 1.00000000E+09 as ******** "
        "in 2036.",
    };
    EXPECT_EQ(lines, want);
    // ASSERT rather than EXPECT, because the lines below index into the vector and must not run if
    // it is short.
    ASSERT_EQ(records.size(), 14u);  // every record is written
    EXPECT_EQ(records[3], "  base,d250101a,Energy per passenger mile - Rail (thousand btus) ,   5,JPN,2025,         NaN");
    EXPECT_EQ(records[5], "  base,d250101a,Vehicle Stocks (million),   1,USA,2030,********");
}

}  // namespace
