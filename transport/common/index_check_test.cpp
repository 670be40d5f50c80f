#include "transport/common/index_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "rangereader/wk1_fixture.h"
#include "rangereader/zentwk1.h"
#include "system/errors.h"
#include "system/farray.h"

using namespace quor;

// A 16-bit index that the workbook gave as another value than the stored one
// (one 16 bits cannot hold, one that rounds) is reported with the workbook's
// value beside the stored one.
TEST(WorkbookIndex, MessageShowsTheWorkbookValue) {
    using namespace wk1fix;
    const std::string path = write_temp(
        book(named("RT", "=S!R1C1:R1C6"),
             sheet("S", row(num("99999") + num("NaN") + num("17") + num("-1e10") + num("1e-30") + num("16.6")))),
        "index_check");
    WorkbookUnit wb(path);
    testing::internal::CaptureStdout();
    readrngxml(wb, "S");
    Array<std::int16_t, 1> rt({Dim(6)});
    getrngi("RT", as3(rt.view()));
    testing::internal::GetCapturedStdout();
    trn::inname = "inputs.xml";
    const std::string expect[] = {
        "inputs.xml: RT element (1): the value 99999 in the workbook (stored as -31073) is outside 1 to 16",
        "inputs.xml: RT element (2): the value NaN in the workbook (stored as 0) is outside 1 to 16",
        "inputs.xml: RT element (3): the value 17 is outside 1 to 16",
        "inputs.xml: RT element (4): the value -1e+10 in the workbook (stored as 0) is outside 1 to 16",
        "inputs.xml: RT element (5): the value 1e-30 in the workbook (stored as 0) is outside 1 to 16",
        "inputs.xml: RT element (6): the value 16.6 in the workbook (stored as 17) is outside 1 to 16",
    };
    for (int i = 1; i <= 6; ++i) {
        try {
            trn::workbook_index("RT", i, rt(i), 1, 16);
            ADD_FAILURE() << "accepted element " << i;
        } catch (const FatalError& e) {
            EXPECT_EQ(e.what(), expect[i - 1]);
        }
    }
    // Once the element holds something else, the workbook's value is not claimed.
    rt(1) = 20;
    try {
        trn::workbook_index("RT", 1, rt(1), 1, 16);
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "inputs.xml: RT element (1): the value 20 is outside 1 to 16");
    }
    EXPECT_EQ(trn::workbook_shown(rt(3)), "17");
    EXPECT_EQ(trn::workbook_shown(rt(5)), "1e-30 in the workbook (stored as 0)");
    std::remove(path.c_str());
}
