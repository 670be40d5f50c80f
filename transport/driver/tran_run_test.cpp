/*
 * Runs tran_run against real files in a scratch directory and checks what it leaves behind: the
 * year settings, the log, the report file and the restart file. Most tests pass an empty model
 * driver, so only key handling and file handling take part. The settings and output units are
 * shared by the whole program, which is why tests reset or close them between runs. Stops are
 * checked by the error's kind and by a text its message must contain.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "system/errors.h"
#include "system/restart.h"
#include "transport/common/passvars.h"
#include "transport/common/runstate.h"
#include "transport/driver/tran_run.h"
#include "transport/report/pass_fr_report.h"
#include "transport/testsupport/testsupport.h"

using namespace quor;
using namespace quor::trn;
using quor::trn::testing::run_to_stop;
using quor::trn::testing::scratch_path;
namespace fs = std::filesystem;

namespace {

void no_models() {}

// Runs in a scratch directory with a zero restart file.
class RunSequence : public ::testing::Test {
protected:
    // The working directory changes because tran_run opens its files by bare name. The restart
    // file has exactly restart_bytes zero bytes; one byte fewer is refused, as a later test shows.
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = scratch_path("tran_run_test");
        fs::create_directories(dir_);
        fs::current_path(dir_);
        std::ofstream("restart.rlx", std::ios::binary) << std::string(restart_bytes, '\0');
    }
    // A stopped run leaves its units open, so they are closed here. The old working directory is
    // restored before the scratch directory is deleted, so the process does not stand in a removed
    // directory.
    void TearDown() override {
        allout_unit.close();
        norm_unit.close();
        abnorm_unit.close();
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    // Replaces the whole control file on each call. The blanks around the restart name make every
    // run that uses it depend on the name being trimmed.
    static void control(const std::string& extra) {
        std::ofstream("FileCntl.txt") << "RestFile =  restart.rlx   \n" << extra;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string read(const char* name) {
        std::ifstream in(name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path old_, dir_;
};

}  // namespace

// The first row gives a scenario name of 120 characters, of which the field keeps 100; shorter
// names are padded with blanks. The third and fourth rows sit on the limits of the accepted year
// ranges.
TEST_F(RunSequence, YearSettingsFollowTheKeys) {
    const struct {
        std::string keys;
        int lhyr, lmyr;
        std::string wscen;
    } cases[] = {
        {"LastHYr=2019\nScenName=" + std::string(120, 's') + "\n", 2019, 2050, std::string(100, 's')},
        {"", 2018, 2050, std::string(100, ' ')},  // the defaults
        {"LastHYr=2001\nLastMYr=2022\n", 2001, 2022, std::string(100, ' ')},
        {"LastMYr=2050\nLastHYr=2030\nScenName=hp\n", 2030, 2050, "hp" + std::string(98, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        sysvar = SysVar{};
        // The value -1 is none of the expected results, so a setting that tran_run failed to
        // assign would show.
        sysvar.lhyr = sysvar.lmyr = sysvar.fmyr = sysvar.abnorm_switch = -1;
        // The log is opened for appending, so the exact comparison below needs it gone before each
        // run.
        fs::remove("AllOut.txt");
        control(c.keys);
        tran_run(no_models);
        EXPECT_EQ(sysvar.lhyr, c.lhyr);
        EXPECT_EQ(sysvar.fmyr, c.lhyr + 1);
        EXPECT_EQ(sysvar.lmyr, c.lmyr);
        for (int y : {sysvar.lhyr_pass, sysvar.lhyr_passrl, sysvar.lhyr_frt, sysvar.lhyr_intlmarine, sysvar.lhyr_bus})
            EXPECT_EQ(y, 2021);
        EXPECT_EQ(sysvar.lhind_frt, 27);
        EXPECT_EQ(sysvar.lhind_intlmarine, 27);
        EXPECT_EQ(sysvar.lhind_bus, 22);
        EXPECT_EQ(sysvar.abnorm_switch, 0);
        EXPECT_EQ(scenvar.wscen.view(), c.wscen);
        EXPECT_EQ(read("AllOut.txt"), "**Enter Tran\n**Exit Tran\n");
    }
}

// Any integer is stored as the switch, but only 1 adds the log line. The rows also show that text
// after the number, set off by a blank or a comma, does not disturb the reading.
TEST_F(RunSequence, DebugSwitch) {
    const struct {
        const char* line;
        int expect;
        bool logged;
    } cases[] = {
        {"TranAbnormDebug=2\n", 2, false},
        {"TranAbnormDebug=1 ! on\n", 1, true},
        {"LastMYr=2040, more text\n", 0, false},
    };
    for (const auto& c : cases) {
        fs::remove("AllOut.txt");
        control(c.line);
        tran_run(no_models);
        EXPECT_EQ(sysvar.abnorm_switch, c.expect) << c.line;
        EXPECT_EQ(read("AllOut.txt").find("TR_debug_abnorm.csv WRITE on\n") != std::string::npos, c.logged) << c.line;
    }
    EXPECT_EQ(sysvar.lmyr, 2040);
}

TEST_F(RunSequence, BadYearValuesStopBeforeTheRestartFile) {
    const struct {
        const char* line;
        ErrorKind kind;
        const char* names;
    } cases[] = {
        {"LastMYr=2040.5\n", ErrorKind::Number, "2040.5"},
        {"LastMYr=\n", ErrorKind::Number, "LastMYr"},
        {"TranAbnormDebug=yes\n", ErrorKind::Number, "yes"},
        {"LastMYr=2051\n", ErrorKind::Input, "2051"},
        {"LastMYr=2021\n", ErrorKind::Input, "LastMYr"},
        {"LastHYr=2031\n", ErrorKind::Input, "LastHYr"},
        {"LastHYr=2000\n", ErrorKind::Input, "2000"},
        // A comma in a report record's first two fields would add fields to every record.
        {"ScenName=base,low\n", ErrorKind::Input, "ScenName"},
        {"DateCode= d250101,a\n", ErrorKind::Input, "DateCode"},
    };
    for (const auto& c : cases) {
        // With the restart file gone, the expected kind and text must come from the key checks.
        // The existence check afterwards shows that the stopped run did not write one.
        fs::remove("restart.rlx");
        control(c.line);
        try {
            tran_run(no_models);
            ADD_FAILURE() << c.line << " must stop the run";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.line;
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::exists("restart.rlx")) << c.line;
        // The stopped run did not reach its own close, so the log is closed before the next case
        // opens it.
        allout_unit.close();
    }
}

// A blank "RestFile" names the key; a named pipe is refused at once instead of
// waiting for a writer.
TEST_F(RunSequence, RestartNameThatIsNoFile) {
    ASSERT_EQ(::mkfifo("pipe.rlx", 0666), 0);
    const struct {
        const char* line;
        const char* names;
    } cases[] = {
        {"RestFile =   \n", "\"RestFile\" names no restart file"},
        {"RestFile = pipe.rlx\n", "pipe.rlx"},
    };
    for (const auto& c : cases) {
        // Written directly because control() would put a valid RestFile line first.
        std::ofstream("FileCntl.txt") << c.line;
        try {
            tran_run(no_models);
            ADD_FAILURE() << c.line << " must stop the run";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Open) << c.line;
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
        allout_unit.close();
    }
}

TEST_F(RunSequence, ShortRestartFileEndsTheRunAndStaysAsItWas) {
    std::ofstream("restart.rlx", std::ios::binary) << std::string(restart_bytes - 1, 'x');
    control("");
    EXPECT_THROW(tran_run(), FatalError);
    allout_unit.close();
    EXPECT_EQ(fs::file_size("restart.rlx"), restart_bytes - 1);
    EXPECT_EQ(read("AllOut.txt"), "**Enter Tran\n");
}

// An invalid consumption stops the run with 103: the restart file is neither
// written nor replaced, and the report file keeps what it held.
TEST_F(RunSequence, InvalidConsumptionStopsBeforeTheRestartFileIsWritten) {
    // The last model year 2030 keeps the bad value of 2025 inside the modelled years.
    control("LastMYr=2030\n");
    std::ofstream("TR-Debug_norm.csv") << "old record\n";
    // A replaced file would show a new inode number, a rewritten one a new modification time; both
    // are compared after the stop.
    struct stat before {};
    ASSERT_EQ(::stat("restart.rlx", &before), 0);
    const auto stop = run_to_stop([] {
        tran_run([] {
            passcons(3, 2025, 2, 1) = std::numeric_limits<float>::quiet_NaN();
            pass_fr_report();
        });
    });
    EXPECT_EQ(stop.code, 103);
    const std::string& out = stop.console;
    // passcons is shared by the whole program, so the bad value is removed before other tests run.
    passcons.zero();
    EXPECT_NE(out.find(" LDV         DS  consumption is NaN in "), std::string::npos) << out;
    struct stat after {};
    ASSERT_EQ(::stat("restart.rlx", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtime, before.st_mtime);
    // Closing first brings any buffered record to disk, where the comparison would see it.
    norm_unit.close();
    EXPECT_EQ(read("TR-Debug_norm.csv"), "old record\n");
}

TEST_F(RunSequence, TwoRunsAppendToTheLogAndKeepAnUntouchedReport) {
    control("");
    std::ofstream("TR-Debug_norm.csv") << "old record\n";
    tran_run(no_models);
    tran_run(no_models);
    EXPECT_EQ(read("AllOut.txt"), "**Enter Tran\n**Exit Tran\n**Enter Tran\n**Exit Tran\n");
    // A file that receives no record keeps its old content.
    EXPECT_EQ(read("TR-Debug_norm.csv"), "old record\n");
    // Opening the unit is enough to create this file, even with the debug switch at its default of
    // 0.
    EXPECT_TRUE(fs::exists("TR-Debug_abnorm.csv"));
}
