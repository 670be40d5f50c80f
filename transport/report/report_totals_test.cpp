// The result step's diagnostic records on the report fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transport/report/report_internal.h"
#include "transport/report/report_test_util.h"

namespace quor::trn {
namespace {

using namespace testing;
using ReportTotals = ReportCase;

// Runs report_totals twice over the same fixture: first with the diagnostic switch off, when the
// file must stay empty, then with it on, when the order, content and neighbours of the records are
// checked.
TEST_F(ReportTotals, DiagnosticRecordsWholeAndOnlyWithTheSwitch) {
    for (const bool on : {false, true}) {
        clear_report(Y);
        report_fixture();
        std::vector<std::string> lines;
        {
            // The block bounds both helpers: con is destroyed first and drops the console text,
            // then diag turns the switch off and removes its file. The lines must therefore be
            // copied out before the block ends.
            DiagFile diag(on);
            Console con;
            ASSERT_EQ(report_totals(), 0);
            lines = diag.lines();
        }
        EXPECT_EQ(lines.empty(), !on) << lines.size() << " records";
        if (!on) continue;
        const std::vector<std::string> recs = with_label(lines, "reportdbg_eff");
        // Sixteen a region and year (technology outer, class inner), regions outer, years 2010 to 2022.
        ASSERT_EQ(recs.size(), 16u * 13u * 16u);
        // k counts along with the four loops, so record k must carry exactly their current
        // indices; the size assertion above keeps recs[k] in range.
        std::size_t k = 0;
        for (int r = 1; r <= 16; ++r)
            for (int y = 2010; y <= Y; ++y)
                for (int t = 1; t <= 8; ++t)
                    for (int c = 1; c <= 2; ++c, ++k) {
                        const std::string head = " reportdbg_eff " + i16(y) + " " + i32(r) + " " + i16(t) + " " + i32(c);
                        EXPECT_EQ(recs[k].substr(0, head.size()), head) << k;
                    }
        // Region R in the fixture's year, whole: the class's stock share and stock fuel economy,
        // then class 1's sales and stock of the technology.
        const char* share[2][8] = {
            {"0.00000000", "0.500000000", "0.00000000", "0.00000000", "0.00000000", "0.500000000", "0.00000000",
             "0.00000000"},
            {"0.00000000", "1.00000000", "0.00000000", "0.00000000", "0.00000000", "0.00000000", "0.00000000",
             "0.00000000"}};
        const char* mpg[2][8] = {{"11.0000000", "12.0000000", "13.0000000", "14.0000000", "15.0000000", "16.0000000",
                                  "17.0000000", "18.0000000"},
                                 {"41.0000000", "42.0000000", "43.0000000", "44.0000000", "45.0000000", "46.0000000",
                                  "47.0000000", "48.0000000"}};
        // Technology t has sales t/8 and stock 2t, so t = 3 gives 0.375 and 6. Both class rows of
        // a technology repeat these class 1 figures.
        const char* sales[8] = {"0.125000000", "0.250000000", "0.375000000", "0.500000000",
                                "0.625000000", "0.750000000", "0.875000000", "1.00000000"};
        const char* stock[8] = {"2.00000000", "4.00000000", "6.00000000", "8.00000000",
                                "10.0000000", "12.0000000", "14.0000000", "16.0000000"};
        // Zero-based start of the group: 13 years of 16 records for each earlier region, then the
        // earlier years. Region 2 in 2022 would start at (13 + 12) x 16 = 400.
        const std::size_t first = ((R - 1) * 13u + (Y - 2010)) * 16u;
        for (int t = 1; t <= 8; ++t)
            for (int c = 1; c <= 2; ++c)
                EXPECT_EQ(recs[first + (t - 1) * 2 + (c - 1)],
                          " reportdbg_eff " + i16(Y) + " " + i32(R) + " " + i16(t) + " " + i32(c) + fx(share[c - 1][t - 1]) +
                              fx(mpg[c - 1][t - 1]) + fx(sales[t - 1]) + fx(stock[t - 1]))
                    << t << " " << c;
        // The stock fuel economy's own records follow each region and year's sixteen.
        std::size_t at = 0;
        while (at < lines.size() && lines[at] != recs[first + 15]) ++at;
        // A search that found nothing leaves at equal to lines.size(), which fails here. The group
        // also needs a successor at at + 17, so region R can't be the last one.
        ASSERT_LT(at + 17, lines.size());
        for (std::size_t i = at + 1; i <= at + 16; ++i) EXPECT_EQ(with_label({lines[i]}, "getavg1_dbg").size(), 1u) << lines[i];
        EXPECT_EQ(with_label({lines[at + 17]}, "reportdbg_eff").size(), 1u);
    }
}

}  // namespace
}  // namespace quor::trn
