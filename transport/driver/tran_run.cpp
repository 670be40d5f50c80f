/*
 * Carries one run from opened log to closed log: the keys of FileCntl.txt fill the shared scenvar
 * and sysvar, the restart file is read, the model driver works on the loaded arrays, and the same
 * file is written back. The keys read here are checked before the restart file is opened, so a
 * rejected key costs no loading. A run that stops on the way skips everything after that point,
 * including the write and the closing log line.
 */
#include "transport/driver/tran_run.h"

#include <string>

#include "system/cntl.h"
#include "system/errors.h"
#include "system/io.h"
#include "system/restart.h"
#include "transport/common/runstate.h"
#include "transport/driver/tran.h"

namespace quor::trn {

namespace {

constexpr const char* control_file = "FileCntl.txt";

// The integer value of a year or switch key, read in free form.
std::int32_t int_key(std::string_view key, std::string_view dflt) {
    const FixedText<150> v = keylist2(key, dflt);
    std::int32_t out = 0;
    std::string bad;
    // An empty value stops the run as well; the default stands in for an absent key, not for a
    // blank one.
    if (!read_int(v.view(), out, &bad))
        throw FatalError(ErrorKind::Number, control_file,
                         "read error in file '" + std::string(control_file) + "': the value '" + std::string(v.trimmed()) +
                             "' of key \"" + std::string(key) + "\" is not an integer");
    return out;
}

void check_range(std::string_view key, std::int32_t v, int lo, int hi) {
    // Both bounds are accepted: for LastMYr, 2050 passes and 2051 stops the run.
    if (v < lo || v > hi)
        input_error(control_file, "the value " + std::to_string(v) + " of key \"" + std::string(key) + "\" is outside " +
                                      std::to_string(lo) + " to " + std::to_string(hi));
}

// The scenario name and date code are fields of every report record: a comma
// in either would add fields to every record.
void check_no_comma(std::string_view key, std::string_view value) {
    if (value.find(',') != std::string_view::npos)
        input_error(control_file, "the value '" + std::string(value) + "' of key \"" + std::string(key) +
                                      "\" contains a comma, which the report file's records cannot hold");
}

}  // namespace

void tran_run(void (*run)()) {
    // Append mode keeps the entries of earlier runs. A stopped run leaves its enter line without
    // an exit line.
    allout_unit.open("AllOut.txt", TextUnit::Mode::Append);
    allout_unit.write_line("**Enter Tran");
    norm_unit.open("TR-Debug_norm.csv", TextUnit::Mode::Default);
    abnorm_unit.open("TR-Debug_abnorm.csv", TextUnit::Mode::Default);

    if (!readcntl(control_file, true))
        console(ListLine() << "The control file " << control_file
                           << " is not in the working directory: every control key takes its default");
    scenvar.wscen = keylist("ScenName").view();
    scenvar.dcode = keylist("DateCode").view();
    check_no_comma("ScenName", scenvar.wscen.trimmed());
    check_no_comma("DateCode", scenvar.dcode.trimmed());

    sysvar.abnorm_switch = int_key("TranAbnormDebug", "0");
    sysvar.lmyr = int_key("LastMYr", "2050");
    sysvar.lhyr = int_key("LastHYr", "2018");
    // Years the arrays cannot hold would index outside them later.
    check_range("LastMYr", sysvar.lmyr, lastmyr_min, lastmyr_max);
    check_range("LastHYr", sysvar.lhyr, lasthyr_min, lasthyr_max);
    if (sysvar.abnorm_switch == 1) allout_unit.write_line("TR_debug_abnorm.csv WRITE on");

    // The projection starts the year after the history: 2018 gives 2019.
    sysvar.fmyr = sysvar.lhyr + 1;
    sysvar.lhyr_pass = 2021;
    sysvar.lhyr_passrl = 2021;
    sysvar.lhyr_frt = 2021;
    // Position of the last history year in a series whose first year is 1995: 2021 - 1994 = 27.
    // The bus series below starts in 2000, so 2021 - 1999 = 22.
    sysvar.lhind_frt = sysvar.lhyr_frt - 1994;
    sysvar.lhyr_intlmarine = 2021;
    sysvar.lhind_intlmarine = sysvar.lhyr_intlmarine - 1994;
    sysvar.lhyr_bus = 2021;
    sysvar.lhind_bus = sysvar.lhyr_bus - 1999;

    const std::string restfile(keylist("RestFile").trimmed());
    if (restfile.empty())
        throw FatalError(ErrorKind::Open, control_file,
                         std::string(control_file) + ": the control key \"RestFile\" names no restart file");
    readrestart(restfile);
    if (run)
        run();
    else
        tran();
    // Reached only when the driver returns, so a stopped run leaves the old restart file in place.
    writerestart(restfile);

    norm_unit.close();
    abnorm_unit.close();
    allout_unit.write_line("**Exit Tran");
    allout_unit.close();
}

}  // namespace quor::trn
