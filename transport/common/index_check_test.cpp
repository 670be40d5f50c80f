#include "transport/common/index_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "rangereader/wk1_fixture.h"
#include "rangereader/zentwk1.h"
#include "system/errors.h"
#include "system/farray.h"

using namespace quor;

// A 16-bit index that the workbook gave as a value 16 bits cannot hold is
// reported with the workbook's value beside the stored one.
TEST(WorkbookIndex, MessageShowsTheWorkbookValue) {
    using namespace wk1fix;
    const std::string path = write_temp(
        book(named("RT", "=S!R1C1:R1C4"), sheet("S", row(num("99999") + num("NaN") + num("17") + num("-1e10")))),
        "index_check");
    WorkbookUnit wb(path);
    testing::internal::CaptureStdout();
    readrngxml(wb, "S");
    Array<std::int16_t, 1> rt({Dim(4)});
    getrngi("RT", as3(rt.view()));
    testing::internal::GetCapturedStdout();
    trn::inname = "inputs.xml";
    const std::string expect[] = {
        "inputs.xml: RT element (1): the value 99999 in the workbook (stored as -31073) is outside 1 to 16",
        "inputs.xml: RT element (2): the value NaN in the workbook (stored as 0) is outside 1 to 16",
        "inputs.xml: RT element (3): the value 17 is outside 1 to 16",
        "inputs.xml: RT element (4): the value -1e+10 in the workbook (stored as 0) is outside 1 to 16",
    };
    for (int i = 1; i <= 4; ++i) {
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
    std::remove(path.c_str());
}

// A switch takes any value 16 bits can hold; one they cannot hold stops the run
// naming the workbook's value and the stored one, and workbook_shown gives the
// same text to other messages.
TEST(WorkbookIndex, SixteenBitSwitchMustHoldItsWorkbookValue) {
    using namespace wk1fix;
    const std::string path = write_temp(
        book(named("SwitchTR", "=S!R1C1:R1C5"),
             sheet("S", row(num("1") + num("-32768") + num("3e9") + num("1e30") + num("32767.4")))),
        "index_check_switch");
    WorkbookUnit wb(path);
    testing::internal::CaptureStdout();
    readrngxml(wb, "S");
    Array<std::int16_t, 1> sw({Dim(5)});
    getrngi("SwitchTR", as3(sw.view()));
    testing::internal::GetCapturedStdout();
    trn::inname = "trucks.xml";
    const char* expect[] = {
        nullptr,
        nullptr,
        "trucks.xml: SwitchTR element (3): the value 3e+09 in the workbook (stored as 0) is outside -32768 to 32767",
        "trucks.xml: SwitchTR element (4): the value 1e+30 in the workbook (stored as 0) is outside -32768 to 32767",
        nullptr,
    };
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        if (!expect[i - 1]) {
            EXPECT_NO_THROW(trn::workbook_int16("SwitchTR", i, sw(i)));
            continue;
        }
        try {
            trn::workbook_int16("SwitchTR", i, sw(i));
            ADD_FAILURE() << "accepted";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Input);
            EXPECT_STREQ(e.what(), expect[i - 1]);
        }
    }
    EXPECT_EQ(trn::workbook_shown(sw(4)), "1e+30 in the workbook (stored as 0)");
    EXPECT_EQ(trn::workbook_shown(sw(2)), "-32768");
    std::remove(path.c_str());
}
