/*
 * Runs the whole freight model on 16 identical, uneventful regions, once with diagnostics off and
 * once with them on. Both passes check the two console lines; the second also checks the number,
 * layout and leading fields of the diagnostic records, then scans the fuel consumption results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "transport/freight/freight_test_util.h"
#include "transport/freight/freightmdl.h"

namespace quor::trn {
namespace {

TEST(FreightModel, RunProgressLinesAndDiagnosticRecords) {
    for (int debug : {0, 1}) {
        // The model writes into global tables, so each pass resets them; otherwise the second
        // would start from the results of the first.
        testing::reset_freight();
        for (int r = 1; r <= 16; ++r) testing::plain_region(r);
        testing::DiagFile diag(debug == 1);
        testing::Console con;
        freightmdl();
        const auto lines = con.lines();
        // Fatal on a mismatch, because front() and back() below need a line to look at.
        ASSERT_EQ(lines.size(), 2u) << "a quiet run: the progress lines alone";
        EXPECT_EQ(lines.front(), " Entered FreightMdl, declared variables");
        EXPECT_EQ(lines.back(), " Completed FreightMdl");
        const auto rec = diag.lines();
        if (debug == 0) {
            EXPECT_TRUE(rec.empty());
            continue;
        }
        struct Count {
            const char* label;
            std::size_t n;
        };
        // Expected records are regions times years times records per year: 29 is 2022 to 2050 and
        // 41 is 2010 to 2050, so the first entry is 16 * 29 = 464.
        const Count counts[] = {{"oldfreight_sizeclassTonMiShr ", 16 * 29}, {"ngmodel_fuelprc ", 16 * 41},
                                {"ngmodel_mht ", 16 * 29},         {"share_ng_check ", 16 * 29 * 5},
                                {"share_ng_check2 ", 16 * 29 * 3}, {"frttrk_fuelshr ", 16 * 41 * 30}};
        std::size_t total = 0;
        for (const Count& c : counts) {
            // The blank that ends each label tells "share_ng_check " from "share_ng_check2 ".
            const auto got = testing::with_label(rec, c.label);
            EXPECT_EQ(got.size(), c.n) << c.label;
            total += got.size();
            ASSERT_FALSE(got.empty());
            EXPECT_EQ(got.front().find(std::string(" ") + c.label), 0u) << got.front();
        }
        // The six counts add up to 24976; equality with the file's size shows that no record
        // carries some other label.
        EXPECT_EQ(total, rec.size());
        // Field counts: label, integers, then reals.
        const auto first = [&](const char* l) { return testing::numbers(testing::with_label(rec, l).front(), l); };
        EXPECT_EQ(first("oldfreight_sizeclassTonMiShr ").size(), 2u + 11u);
        EXPECT_EQ(first("ngmodel_fuelprc ").size(), 2u + 5u);
        EXPECT_EQ(first("ngmodel_mht ").size(), 2u + 7u);
        EXPECT_EQ(first("share_ng_check ").size(), 3u + 4u);
        EXPECT_EQ(first("share_ng_check2 ").size(), 2u + 5u);
        EXPECT_EQ(first("frttrk_fuelshr ").size(), 4u + 2u);
        // Region and year are 4-byte integers: 11 columns each.
        const std::string size_head = " oldfreight_sizeclassTonMiShr " + testing::i32(1) + " " + testing::i32(2022);
        // Here the year comes before the region, the reverse of the size-class record above.
        const std::string price_head = std::string(" ngmodel_fuelprc ") + testing::i32(2010) + " " + testing::i32(1);
        EXPECT_TRUE(testing::with_label(rec, "oldfreight_sizeclassTonMiShr ").front().starts_with(size_head));
        EXPECT_TRUE(testing::with_label(rec, "ngmodel_fuelprc ").front().starts_with(price_head));
        // The run's results: every freight consumption finite and not below zero.
        for (int r = 1; r <= 16; ++r)
            for (int y = 2010; y <= 2050; ++y)
                for (int m = 1; m <= 5; ++m)
                    for (int f = 1; f <= 11; ++f) {
                        const float v = freightcons(r, y, f, m);
                        // The finite test is needed beside the sign test, since infinity would
                        // pass v >= 0.
                        ASSERT_TRUE(std::isfinite(v) && v >= 0.0f) << r << " " << y << " " << f << " " << m;
                    }
    }
}

}  // namespace
}  // namespace quor::trn
