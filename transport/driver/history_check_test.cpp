// The check of the consumption history that the driver copies into the
// forecast block: the years no result overwrites are checked, before any model runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "system/blocks.h"
#include "system/errors.h"
#include "transport/common/runstate.h"
#include "transport/driver/driver_test_util.h"
#include "transport/driver/tran.h"
#include "transport/testsupport/testsupport.h"

using namespace quor;
using namespace quor::trn;
using quor::trn::testing::Console;
using quor::trn::testing::nan_v;
using quor::trn::testing::run_to_stop;
using quor::trn::testing::set_region_labels;

namespace {

// Both tests work on global blocks, so the fixture clears them before and after each one; a
// leftover bad value would otherwise show up in another test's output.
class HistoryCheck : public ::testing::Test {
protected:
    void SetUp() override {
        clear();
        // The expected messages name a region by its label, such as USA for 1, so the labels must
        // be set before a check prints.
        set_region_labels();
    }
    void TearDown() override { clear(); }
    static void clear() {
        sys::fconequ.fill(0.0f);
        sys::hconequ.fill(0.0f);
        // The whole record is reset first, since the two years set after it would be lost in the
        // other order.
        sysvar = SysVar{};
        sysvar.lmyr = 2050;
        sysvar.lhyr = 2018;
    }
    // Returns the printed text and puts the number of bad values in n. The copy must run first,
    // because the check reads the forecast series and not the history the cases write to.
    static std::string checked(std::int32_t& n) {
        history_copy();
        Console console;
        n = check_history_copy();
        return console.text();
    }
};

// Names of the steps in the order they ran, kept at file scope because the step lambdas capture
// nothing.
std::vector<std::string> calls;

}  // namespace

TEST_F(HistoryCheck, CopiedYearsThatStayAreChecked) {
    struct Case {
        const char* what;
        int lhyr, lmyr;
        void (*set)();
        const char* out;  // empty: the history passes
    };
    // The years in each case set the bounds. With lhyr 2030 and lmyr 2025, the copy reaches 2030
    // and the check skips 2010 to 2025, so only the -1 of 2026 is reported. With lhyr 2008, the
    // value of 2009 is never copied.
    const Case cases[] = {
        {"not a number, 2005", 2018, 2050, [] { sys::qhmgtr(1, 2005) = nan_v; },
         " qmgtr consumption copied from qhmgtr is NaN in USA in    2005 .\n"},
        {"negative, 2009", 2018, 2050, [] { sys::qhsptr(2, 2009) = -0.99f; },
         " qsptr consumption copied from qhsptr is negative in CAN in    2009 .\n"},
        {"infinite hydrogen", 2018, 2050, [] { sys::qhhytr(16, 2007) = std::numeric_limits<float>::infinity(); },
         " qhytr consumption copied from qhhytr is infinity in CSA in    2007 .\n"},
        // 2010 to lmyr are overwritten by the results; the split reads the last
        // history year itself.
        {"negative, 2010", 2018, 2050, [] { sys::qhoptr(3, 2010) = -5.0f; }, ""},
        {"negative in lmyr and after it", 2030, 2025,
         [] { sys::qhngtr(4, 2025) = -2.0f; sys::qhngtr(4, 2026) = -1.0f; },
         " qngtr consumption copied from qhngtr is negative in EUR in    2026 .\n"},
        {"negative in lhyr, and after it (not copied)", 2008, 2050,
         [] { sys::qhjftr(5, 2008) = -2.0f; sys::qhjftr(5, 2009) = -1.0f; },
         " qjftr consumption copied from qhjftr is negative in JPN in    2008 .\n"},
        {"negative, before 2005", 2018, 2050, [] { sys::qhdstr(6, 2004) = -1.0f; }, ""},
        {"negative zero", 2018, 2050, [] { sys::qhcltr(7, 2006) = -0.0f; }, ""},
        {"two bad values, region before year",
         2018, 2050, [] { sys::qheltr(9, 2005) = -1.0f; sys::qhlgtr(8, 2008) = nan_v; },
         " qlgtr consumption copied from qhlgtr is NaN in RUS in    2008 .\n"
         " qeltr consumption copied from qheltr is negative in URA in    2005 .\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also resets both years, so it has to come before the case sets its own.
        clear();
        sysvar.lhyr = c.lhyr;
        sysvar.lmyr = c.lmyr;
        c.set();
        std::int32_t n = 0;
        const std::string out = checked(n);
        EXPECT_EQ(out, c.out);
        // Each bad value prints one line, so the count must equal the newlines: 2 for the last
        // case, 0 for a history that passes.
        EXPECT_EQ(n, static_cast<std::int32_t>(std::count(out.begin(), out.end(), '\n')));
    }
}

// A bad history stops the run with 103 before the air model or any other model runs.
TEST_F(HistoryCheck, BadHistoryStopsBeforeTheModels) {
    const TranSteps steps{[] { calls.push_back("tinput"); },
                          [](std::string_view) { calls.push_back("tranair"); },
                          [] { calls.push_back("passmdl"); },
                          [] { calls.push_back("freightmdl"); },
                          [] { calls.push_back("newtruckmdl"); },
                          [] { calls.push_back("intlmarinemdl"); },
                          [] { calls.push_back("pass_fr_report"); }};
    calls.clear();
    // Must outlive the call of tran: a population of 0, for one, fails the restart check, which
    // comes before the history check.
    const quor::trn::testing::SoundRestartDrivers drivers;
    // The restart check reads transport history only from 2021 and, for residual fuels, in lhyr,
    // so a bad 2006 gets past it and is left to the history check.
    sys::qhrstr(10, 2006) = -3.0f;
    const auto stop = run_to_stop([&] { tran(steps); });
    EXPECT_EQ(stop.code, 103);
    EXPECT_EQ(stop.console,
              " qrstr consumption copied from qhrstr is negative in CHI in    2006 .\n"
              " Run has ended due to NaN, negative, or infinity transportation consumption values.\n");
    // The workbook step runs before the history is copied and checked, so it is the one step
    // recorded.
    EXPECT_EQ(calls, std::vector<std::string>{"tinput"});
}
