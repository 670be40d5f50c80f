#include "transport/common/report_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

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
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class ReportRecord : public ::testing::Test {
protected:
    void SetUp() override {
        scenvar.wscen = "  base";
        scenvar.dcode = "d250101a";
    }
    void TearDown() override {
        scenvar.wscen = "";
        scenvar.dcode = "";
    }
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
    report_record(out, RptFmt::f81, "T", 4, "EUR", 2022, 1.0f);
    EXPECT_EQ(out, ",d2,T,   4,EUR,2022,     1.0");
    scenvar.wscen = "hi";
    report_record_cm(out, "T CM=", 3, 4, "EUR", 2022, 1.0f);
    EXPECT_EQ(out, "hi,d2,T CM= 3,   4,EUR,2022,      1.");
}

TEST_F(ReportRecord, CommodityRecords) {
    std::string out;
    report_record_cm(out, "Implicit Demand - Freight Rail (billion Ton-Miles) CM=", 3, 1, "USA", 2010, 1234.6f);
    EXPECT_EQ(out, "  base,d250101a,Implicit Demand - Freight Rail (billion Ton-Miles) CM= 3,   1,USA,2010,   1235.");
    report_record_cm(out, "Dom. Marine Consumption NG (tbtus) CM=", 9, 16, "CSA", 2050, 0.4f);
    EXPECT_EQ(out, "  base,d250101a,Dom. Marine Consumption NG (tbtus) CM= 9,  16,CSA,2050,      0.");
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
    ReportStretch stretch;
    stretch.write_cm(" CM=", 1, 1, "USA", 2010, 1.0f);
    const long before = g_allocations;
    for (int y = 2011; y <= 2050; ++y) {
        write_report(RptFmt::f83, "Sales (million)", 1, "USA", y, static_cast<float>(y) / 7.0f);
        stretch.write_cm(" CM=", 1, 1, "USA", y, 1.0f);
    }
    EXPECT_EQ(g_allocations, before);
    norm_unit.close();
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    fs::remove(file);
    EXPECT_EQ(text.substr(0, text.find('\n')), "  base,d250101a,Total Motor Gas (MG) (tbtus),   1,USA,2010,       3.250");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 83);
}

}  // namespace
