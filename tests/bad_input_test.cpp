// Whole runs of the example scenarios with one input value changed, as a user's
// bad input would: the run stops with 103 (or 2 at load) naming the value and
// leaves the restart file as it was, or it ends with a sound result.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "system/blocks.h"
#include "system/restart.h"

using namespace quor;
namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void write_file(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Sets elements (i, j) of a named range (0-based from its first cell) to
// `value` in an XML workbook whose cells carry their indexes.
void set_cells(const fs::path& book, const std::string& range, const std::vector<std::pair<int, int>>& at,
               const std::string& value) {
    std::string t = read_file(book);
    const std::string key = "<NamedRange ss:Name=\"" + range + "\" ss:RefersTo=\"=";
    const auto n = t.find(key);
    ASSERT_NE(n, std::string::npos) << range;
    const auto bang = t.find('!', n + key.size());
    const std::string sheet = t.substr(n + key.size(), bang - n - key.size());
    int row = 0, col = 0;
    ASSERT_EQ(std::sscanf(t.c_str() + bang + 1, "R%dC%d", &row, &col), 2);
    const auto ws = t.find("<Worksheet ss:Name=\"" + sheet + "\">");
    for (const auto& [i, j] : at) {
        const auto rs = t.find("<Row ss:Index=\"" + std::to_string(row + i) + "\">", ws);
        const auto cs = t.find("<Cell ss:Index=\"" + std::to_string(col + j) + "\">", rs);
        const std::string data = "<Data ss:Type=\"Number\">";
        const auto ds = t.find(data, cs);
        ASSERT_TRUE(ws != std::string::npos && rs != std::string::npos && cs != std::string::npos &&
                    ds != std::string::npos && ds < t.find("</Row>", rs))
            << range;
        const auto de = t.find("</Data>", ds);
        t.replace(ds + data.size(), de - ds - data.size(), value);
    }
    write_file(book, t);
}
void set_cell(const fs::path& book, const std::string& range, int i, int j, const std::string& value) {
    set_cells(book, range, {{i, j}}, value);
}

// Changes the restart file through the system blocks.
void in_restart(const fs::path& file, const std::function<void()>& change) {
    readrestart(file.string());
    change();
    writerestart(file.string());
}

class BadInput : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("bad_input_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        for (const char* s : {"base", "trucks"}) {
            const std::string cmd = std::string(TRN_EXAMPLES) + " " + (root_ / s).string() + " " + s + " >/dev/null";
            ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        }
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    // A fresh copy of a scenario's inputs.
    static fs::path scenario(const char* s, const char* name) {
        const fs::path d = root_ / (std::string(s) + "_" + name);
        fs::remove_all(d);
        fs::create_directories(d);
        for (const char* f : {"FileCntl.txt", "restart.rlx", "trninput.xml", "trnair.xml"})
            fs::copy_file(root_ / s / f, d / f);
        return d;
    }
    // Runs trnmodel in d: its exit status, and its console and error output.
    static int run(const fs::path& d, std::string& out) {
        const std::string cmd = "cd '" + d.string() + "' && " + TRN_MODEL + " >console.txt 2>&1";
        const int st = std::system(cmd.c_str());
        out = read_file(d / "console.txt");
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    // Changes the inputs in d and runs there: the run ends with `status`, says
    // `names` (a line of the console or error output), and leaves the run log
    // opened only and the restart file as it was.
    static void expect_stop(const fs::path& d, const std::function<void(const fs::path&)>& change, int status,
                            const std::string& names) {
        change(d);
        const std::string before = read_file(d / "restart.rlx");
        std::string out;
        EXPECT_EQ(run(d, out), status);
        EXPECT_NE(out.find(names), std::string::npos) << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
        EXPECT_EQ(read_file(d / "AllOut.txt"), "**Enter Tran\n");
        EXPECT_TRUE(read_file(d / "restart.rlx") == before) << "restart file changed";
    }
    static fs::path root_;
};
fs::path BadInput::root_;

constexpr float nan_v = std::numeric_limits<float>::quiet_NaN();

}  // namespace

TEST_F(BadInput, StopNamesTheValueAndLeavesTheRestartFile) {
    struct Case {
        const char* name;
        const char* scenario;
        std::function<void(const fs::path&)> change;
        int status;
        const char* names;  // a line of the console or error output
    };
    const Case cases[] = {
        {"history_nan", "base", [](const fs::path& d) { in_restart(d / "restart.rlx", [] { sys::qhmgtr(1, 2005) = nan_v; }); },
         103, " qmgtr consumption copied from qhmgtr is NaN in USA in    2005 .\n"},
        {"history_negative", "base",
         [](const fs::path& d) { in_restart(d / "restart.rlx", [] { sys::qhsptr(1, 2005) = -sys::qhsptr(1, 2005); }); },
         103, " qsptr consumption copied from qhsptr is negative in USA in    2005 .\n"},
        // USA's 2016 heavy diesel truck stock (STOCK row 19 from 0: region 1, service 6,
        // type 3, technology 2) not a number: named at load, as a negative one is.
        {"truck_stock_nan", "trucks", [](const fs::path& d) { set_cell(d / "trninput.xml", "STOCK", 19, 36, "NaN"); },
         2, "trninput.xml: STOCK element (20, 37): the value NaN is not a number\n"},
        {"marine_energy_negative", "base", [](const fs::path& d) { set_cell(d / "trninput.xml", "Ptm_Eff", 1, 1, "-1"); },
         2, "trninput.xml: Ptm_Eff element (2, 2): the value -1 is not positive: the marine fuel use is its ton-miles times it\n"},
        {"switch_1e30", "trucks", [](const fs::path& d) { set_cell(d / "trninput.xml", "SwitchTR", 0, 2, "1e30"); }, 2,
         "trninput.xml: SwitchTR element (3): the value 1e+30 in the workbook (stored as 0) is outside -32768 to 32767\n"},
        {"switch_3e9", "trucks", [](const fs::path& d) { set_cell(d / "trninput.xml", "SwitchTR", 0, 0, "3e9"); }, 2,
         "trninput.xml: SwitchTR element (1): the value 3e+09 in the workbook (stored as 0) is outside -32768 to 32767\n"},
        {"air_age_limit_1e30", "base", [](const fs::path& d) { set_cell(d / "trnair.xml", "MINAGE_PRK_P", 0, 0, "1e30"); },
         2, "trnair.xml: range MINAGE_PRK_P: the value 1e+30 in the workbook (stored as 0) is outside 1 to 32767: the fleet has the ages 1 to 48\n"},
        {"region_1e30", "base", [](const fs::path& d) { set_cell(d / "trninput.xml", "RT", 3, 0, "1e30"); }, 2,
         "trninput.xml: RT element (4): the value 1e+30 in the workbook (stored as 0) is outside 1 to 16\n"},
        // The same truck stock negative: the heavy class's total would be negative,
        // and USA's heavy trucks would get no fuel use from 2016 on.
        {"truck_stock_negative", "trucks",
         [](const fs::path& d) { set_cell(d / "trninput.xml", "STOCK", 19, 36, "-1.74"); }, 2,
         "trninput.xml: STOCK element (20, 37): the value -1.74 is negative\n"},
        {"truck_sales_negative", "trucks",
         [](const fs::path& d) { set_cell(d / "trninput.xml", "SALES", 19, 30, "-40"); }, 2,
         "trninput.xml: SALES element (20, 31): the value -40 is negative\n"},
        // A negative truck share of one commodity group would make IND's truck
        // ton-miles negative and its truck fuel use zero.
        {"truck_share_negative", "base", [](const fs::path& d) { set_cell(d / "trninput.xml", "MShare_T", 6, 10, "-1"); },
         2, "trninput.xml: MShare_T element (7, 11): the value -1 is outside 0 to 1\n"},
        {"marine_share_nan", "base", [](const fs::path& d) { set_cell(d / "trninput.xml", "MShare_DM", 0, 2, "NaN"); },
         2, "trninput.xml: MShare_DM element (1, 3): the value NaN is not a number\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_stop(scenario(c.scenario, c.name), c.change, c.status, c.names);
    }
}

// A value outside the domain of its input, in either workbook or the restart
// file, stops the run at load with status 2 naming the file, the range (or
// array), the element and the value as the file holds it, before anything is
// written: one case per kind of domain, and 16-bit ranges whose values are
// stored as others.
TEST_F(BadInput, ValueOutsideItsDomainStopsTheLoad) {
    struct Case {
        const char* name;
        const char* scenario;
        std::function<void(const fs::path&)> change;
        const char* names;  // the error line, after "trnmodel: "
    };
    const Case cases[] = {
        // A load factor given as a percent instead of a fraction (EUR, domestic, 2030).
        {"fraction_above_1", "base", [](const fs::path& d) { set_cell(d / "trnair.xml", "LOAD_FACTOR", 3, 35, "82"); },
         "trnair.xml: range LOAD_FACTOR for region EUR, market dom, year 2030: the value 82 is outside 0 to 1"},
        {"share_limit_negative", "trucks", [](const fs::path& d) { set_cell(d / "trninput.xml", "LimitTRShr", 3, 0, "-0.02"); },
         "trninput.xml: LimitTRShr element (4): the value -0.02 is outside 0 to 1"},
        {"negative_count", "base", [](const fs::path& d) { set_cell(d / "trnair.xml", "STKPAVINT", 0, 4, "-100"); },
         "trnair.xml: range STKPAVINT for region USA, type NB, age 5: the value -100 is negative"},
        {"zero_divisor", "base", [](const fs::path& d) { set_cell(d / "trninput.xml", "EFF_R", 20, 0, "0"); },
         "trninput.xml: EFF_R element (21, 1): the value 0 is not positive: the model divides by it"},
        {"not_finite", "base", [](const fs::path& d) { set_cell(d / "trninput.xml", "Darg_4", 0, 5, "INF"); },
         "trninput.xml: Darg_4 element (6): the value inf is infinite"},
        {"restart_price_nan", "base",
         [](const fs::path& d) { in_restart(d / "restart.rlx", [] { sys::pjftr(4, 2030) = nan_v; }); },
         "restart.rlx: pjftr for region EUR, year 2030: the value NaN is not a number"},
        {"restart_population_0", "base", [](const fs::path& d) { in_restart(d / "restart.rlx", [] { sys::hpop(7, 1990) = 0.0f; }); },
         "restart.rlx: hpop for region SKO, year 1990: the value 0 is not positive: the model divides by it"},
        // Gross output of the freight model's and the marine model's sectors,
        // and of the truck stock model's in a region that runs it.
        {"restart_gross_output_nan", "base",
         [](const fs::path& d) { in_restart(d / "restart.rlx", [] { sys::macgo_ppp(2, 2030, 9) = nan_v; }); },
         "restart.rlx: macgo_ppp for region CAN, year 2030, sector 9: the value NaN is not a number"},
        {"restart_truck_output_nan", "trucks",
         [](const fs::path& d) { in_restart(d / "restart.rlx", [] { sys::macgo_ppp(4, 2018, 18) = nan_v; }); },
         "restart.rlx: macgo_ppp for region EUR, year 2018, sector 18: the value NaN is not a number"},
        // Liquids that only the crude balance reports, the last history year's
        // qsptr negative while the residual fuel split's sum stays positive, and
        // pipeline gas, which goes into transport's natural gas.
        {"restart_liquids_negative", "base",
         [](const fs::path& d) { in_restart(d / "restart.rlx", [] { sys::totliqkbpd(5, 2030) = -1.0f; }); },
         "restart.rlx: totliqkbpd for region JPN, year 2030: the value -1 is negative"},
        {"restart_split_share_negative", "base",
         [](const fs::path& d) { in_restart(d / "restart.rlx", [] { sys::qhsptr(1, 2018) = -1.0f; }); },
         "restart.rlx: qhsptr for region USA, year 2018: the value -1 is negative"},
        {"restart_pipeline_negative", "base",
         [](const fs::path& d) { in_restart(d / "restart.rlx", [] { sys::qngpptr(1, 2010) = -1.0f; }); },
         "restart.rlx: qngpptr for region USA, year 2010: the value -1 is negative"},
        // 1e-30 rounds to 0, and so does 1e30 once it wraps into 16 bits.
        {"integer_1e-30", "base", [](const fs::path& d) { set_cell(d / "trninput.xml", "BF", 0, 3, "1e-30"); },
         "trninput.xml: BF element (4): the value 1e-30 in the workbook (stored as 0) is outside 1 to 11"},
        {"integer_1e30_in_65_cells", "base",
         [](const fs::path& d) {
             std::vector<std::pair<int, int>> rows;
             for (int i = 0; i < 65; ++i) rows.emplace_back(i, 0);
             set_cells(d / "trninput.xml", "RT", rows, "1e30");
         },
         "trninput.xml: RT element (1): the value 1e+30 in the workbook (stored as 0) is outside 1 to 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_stop(scenario(c.scenario, c.name), c.change, 2, std::string("trnmodel: ") + c.names + "\n");
    }
}

// A last-history residual fuel that makes the split's sum negative takes the
// no-split rule: all residual fuel to qrstr, said on the console, status 0 and
// nothing negative written.
TEST_F(BadInput, ResidualSumNotPositiveGoesToQrstr) {
    const fs::path d = scenario("base", "split_sum_negative");
    in_restart(d / "restart.rlx", [] { sys::qhrstr(1, 2018) = -sys::qhrstr(1, 2018); });
    std::string out;
    ASSERT_EQ(run(d, out), 0) << out;
    EXPECT_NE(out.find(" Residual fuel of USA has no split in   2018 ; it all goes to qrstr.\n"), std::string::npos);
    readrestart((d / "restart.rlx").string());
    for (int y = 2010; y <= 2050; ++y) {
        EXPECT_GT(sys::qrstr(1, y), 0.0f) << y;
        EXPECT_EQ(sys::qsptr(1, y), 0.0f) << y;
        EXPECT_EQ(sys::qoptr(1, y), 0.0f) << y;
        EXPECT_GT(sys::qsptr(2, y), 0.0f) << y;  // the other regions still split
    }
}

// A value within its domain can still be too large for its report field: the
// record shows asterisks, the run goes on to status 0 and the console names the
// series, region, year and value.
TEST_F(BadInput, ReportValueTooWideForItsFieldIsNamed) {
    const fs::path d = scenario("base", "report_too_wide");
    in_restart(d / "restart.rlx", [] { sys::hgdp_ppp(1, 1990) = 3e9f; });  // billion: USA's GDP history of 1990
    std::string out;
    ASSERT_EQ(run(d, out), 0) << out;
    EXPECT_NE(out.find(" Report series \"GDP (billion)\" of USA (region 1) printed 3.00000000E+09 as ************ in "
                       "1990.\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find(" Report series "), out.rfind(" Report series "));  // nothing else named
    const std::string report = read_file(d / "TR-Debug_norm.csv");
    EXPECT_NE(report.find(",GDP (billion),   1,USA,1990,************\n"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Input files that are missing, cut short or lack a worksheet or range the
// loading needs, and a restart file left part old, part new by a killed
// in-place write beside its complete copy.
// ---------------------------------------------------------------------------

namespace {

// Removes the workbook-level name of a range.
void drop_name(const fs::path& book, const std::string& range) {
    std::string t = read_file(book);
    const auto n = t.find("<NamedRange ss:Name=\"" + range + "\"");
    ASSERT_NE(n, std::string::npos) << range;
    const auto b = t.rfind('\n', n) + 1;
    t.erase(b, t.find('\n', n) + 1 - b);
    write_file(book, t);
}

void rename_sheet(const fs::path& book, const std::string& from, const std::string& to) {
    std::string t = read_file(book);
    const std::string tag = "<Worksheet ss:Name=\"" + from + "\">";
    const auto n = t.find(tag);
    ASSERT_NE(n, std::string::npos) << from;
    t.replace(n, tag.size(), "<Worksheet ss:Name=\"" + to + "\">");
    write_file(book, t);
}

// The worksheet row and column of element (i, j) of a range (0-based from its first cell).
std::string cell_of(const fs::path& book, const std::string& range, int i, int j) {
    const std::string t = read_file(book);
    const std::string key = "<NamedRange ss:Name=\"" + range + "\" ss:RefersTo=\"=";
    const auto n = t.find(key);
    int row = 0, col = 0;
    if (n == std::string::npos || std::sscanf(t.c_str() + t.find('!', n) + 1, "R%dC%d", &row, &col) != 2) return "?";
    return "row " + std::to_string(row + i) + ", column " + std::to_string(col + j);
}

}  // namespace

TEST_F(BadInput, MissingOrDamagedInputFilesStopAndCreateNothing) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> change;
        std::function<std::string(const fs::path&)> names;  // a line of the console or error output
        const char* missing = nullptr;                      // an input that must not come back
    };
    auto says = [](std::string line) { return [line](const fs::path&) { return line; }; };
    const Case cases[] = {
        {"sheet_missing", [](const fs::path& d) { rename_sheet(d / "trninput.xml", "Sales", "Sales2"); },
         says("trnmodel: trninput.xml: the workbook has no worksheet Sales (the loading reads the range SALES from it)\n")},
        {"range_missing", [](const fs::path& d) { drop_name(d / "trninput.xml", "Limit3"); },
         says("trnmodel: trninput.xml: worksheet Pass_LDV has no range Limit3\n")},
        {"air_range_missing", [](const fs::path& d) { drop_name(d / "trnair.xml", "PASS_WEIGHT"); },
         says("trnmodel: trnair.xml: worksheet trnair has no range PASS_WEIGHT\n")},
        {"workbook_missing", [](const fs::path& d) { fs::remove(d / "trninput.xml"); },
         says("trnmodel: cannot open file 'trninput.xml': there is no such file\n"), "trninput.xml"},
        {"air_workbook_missing", [](const fs::path& d) { fs::remove(d / "trnair.xml"); },
         says("trnmodel: cannot open file 'trnair.xml': there is no such file\n"), "trnair.xml"},
        {"restart_missing", [](const fs::path& d) { fs::remove(d / "restart.rlx"); },
         says("trnmodel: cannot open file 'restart.rlx': there is no such file\n"), "restart.rlx"},
        // Every key takes its default, and there is no default restart file.
        {"control_missing", [](const fs::path& d) { fs::remove(d / "FileCntl.txt"); },
         says(" The control file FileCntl.txt is not in the working directory: every control key takes its default\n"
              "trnmodel: FileCntl.txt: the control key \"RestFile\" names no restart file\n"),
         "FileCntl.txt"},
        {"workbook_cut_in_a_row",
         [](const fs::path& d) {
             std::string t = read_file(d / "trninput.xml");
             const auto row = t.find("<Row ss:Index=\"12\">", t.find("<Worksheet ss:Name=\"Sales\">"));
             t.resize(t.find('\n', t.find('\n', row) + 1) + 1);  // the row's line and its first cell
             write_file(d / "trninput.xml", t);
         },
         says("trnmodel: trninput.xml: worksheet Sales, row 12: the file ends inside the row, before its end tag </Row>\n")},
        {"workbook_cut_at_1kb", [](const fs::path& d) { fs::resize_file(d / "trninput.xml", 1024); },
         says("trnmodel: trninput.xml: worksheet Pass_LDV: the file ends inside the workbook's names, before their end "
              "tag </Names>\n")},
        {"workbook_cell_not_a_number", [](const fs::path& d) { set_cell(d / "trninput.xml", "SALES", 9, 4, "9O1O.12673"); },
         [](const fs::path& d) {
             return "trnmodel: trninput.xml: worksheet Sales, " + cell_of(d / "trninput.xml", "SALES", 9, 4) +
                    " (range SALES): the cell holds '9O1O.12673', not a number\n";
         }},
        {"air_cell_not_a_number", [](const fs::path& d) { set_cell(d / "trnair.xml", "YIELD", 1, 3, "O.12"); },
         [](const fs::path& d) {
             return "trnmodel: trnair.xml: worksheet trnair, " + cell_of(d / "trnair.xml", "YIELD", 1, 3) +
                    " (range YIELD): the cell holds 'O.12', not a number\n";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path d = scenario("base", c.name);
        const std::string names = c.names(d);  // before the change: cell_of reads the reference
        c.change(d);
        const bool had_restart = fs::exists(d / "restart.rlx");
        const std::string before = had_restart ? read_file(d / "restart.rlx") : "";
        std::string out;
        EXPECT_EQ(run(d, out), 2);
        EXPECT_NE(out.find(names), std::string::npos) << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
        EXPECT_EQ(read_file(d / "AllOut.txt"), "**Enter Tran\n");
        if (had_restart) {
            EXPECT_TRUE(read_file(d / "restart.rlx") == before) << "restart file changed";
        }
        if (c.missing) {
            EXPECT_FALSE(fs::exists(d / c.missing)) << c.missing << " was created";
        }
    }
}

// A killed in-place write left the restart file part new, part old (here the
// second half not even numbers) and its complete copy beside it: the run
// writes the copy into the file first, says so once, removes the copy and
// computes what it computes from the whole file.
TEST_F(BadInput, MixedRestartFileIsMendedFromItsCopyBeforeTheRun) {
    const fs::path ref = scenario("base", "restart_whole"), d = scenario("base", "restart_mixed");
    std::string out;
    ASSERT_EQ(run(ref, out), 0) << out;
    const std::string whole = read_file(d / "restart.rlx");
    const fs::path copy = fs::canonical(d) / ".restart.rlx.restart-copy-Kill01";
    write_file(copy, whole);
    std::string mixed = whole;
    std::fill(mixed.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2), mixed.end(), '\xff');
    write_file(d / "restart.rlx", mixed);
    ASSERT_EQ(run(d, out), 0) << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
    const std::string said = "Restart file restart.rlx: " + copy.string() +
                             ", the complete copy of an interrupted write, is written into it and removed\n";
    const auto at = out.find(said);
    EXPECT_NE(at, std::string::npos) << out.substr(0, 2000);
    EXPECT_EQ(out.find(said, at + 1), std::string::npos) << "said once";
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(read_file(d / "TR-Debug_norm.csv") == read_file(ref / "TR-Debug_norm.csv")) << "the report differs";
    EXPECT_TRUE(read_file(d / "restart.rlx") == read_file(ref / "restart.rlx")) << "the results differ";
}
