// The air workbook reader and the air driver: ranges and their shapes, the
// derived totals and vintage efficiencies, the COVID check table, the age
// limits, the year loop and its checkpoint lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "rangereader/wk1_fixture.h"
#include "system/blocks.h"
#include "system/errors.h"
#include "transport/air/air_test_util.h"
#include "transport/air/tranair.h"

namespace quor::trn::air {
namespace {

using namespace testing;

// One range to put into a test workbook. v gives the cell at a row and column, both counted from 1
// within the range, so a generator is written against the range's own layout and not the
// worksheet's. air_book calls it once for each cell, row by row.
struct Rng {
    std::string name;
    int rows, cols;
    std::function<double(int row, int col)> v;
};

// The ranges the load needs, with their rows and columns; the COVID
// multipliers may be absent.
const std::vector<std::pair<std::string, std::pair<int, int>>> needed = {
    {"QAGTR_US", {1, 56}},         {"LOAD_FACTOR", {32, 56}},    {"SHR_FTMD", {48, 56}},        {"SHR_FTMI", {48, 56}},
    {"SHR_RPMD", {48, 56}},        {"SHR_RPMI", {48, 56}},       {"RPMT_HIST", {32, 27}},       {"FTM_HIST", {32, 27}},
    {"FTMAC", {48, 56}},           {"ASMAC", {48, 56}},          {"STKPA", {48, 56}},           {"STKPP", {48, 56}},
    {"STKCA", {48, 56}},           {"STKCP", {48, 56}},          {"STKPAVINT", {48, 48}},       {"STKCAVINT", {48, 48}},
    {"STKPPVINT", {48, 48}},       {"STKCPVINT", {48, 48}},      {"SURVAC", {6, 48}},           {"STK_SUP_NEW", {48, 56}},
    {"MIN_PRK_SHR", {16, 3}},      {"YIELD", {2, 56}},           {"GPTMD_PASS_VINT", {48, 48}}, {"GPTMI_PASS_VINT", {48, 48}},
    {"GPTMD_PASS", {48, 56}},      {"GPTMI_PASS", {48, 56}},     {"PCT_PASS_MTOW", {3, 56}},    {"PCT_BELLY_PLOAD", {6, 56}},
    {"PCT_BELLY_FRT", {6, 56}},    {"AIR_MGMT_ADJ", {32, 56}},   {"STK_ALIGN_MULT", {48, 7}},   {"INTERCEPT_RPM", {16, 2}},
    {"BETA1_RPM", {16, 2}},        {"INTERCEPT_FTM", {16, 2}},   {"BETA1_FTM", {16, 2}},        {"PASS_WEIGHT", {1, 1}},
    {"FUEL_BURN_RED", {1, 1}},     {"ALPHAYD", {1, 1}},          {"RHOYD", {1, 1}},             {"BETAFUELD", {1, 1}},
    {"BETATIMED", {1, 1}},         {"ALPHAYI", {1, 1}},          {"RHOYI", {1, 1}},             {"BETAFUELI", {1, 1}},
    {"BETATIMEI", {1, 1}},         {"MINAGE_PRK_F", {1, 1}},     {"MINAGE_C_PPRK", {1, 1}},     {"MINAGE_C_PACT", {1, 1}},
    {"MINAGE_PRK_P", {1, 1}},      {"MAXAGE_UNPRK_P", {1, 1}},   {"MAX_UNPRK_SHR", {1, 1}},
};

// Range names are compared in upper case, the case in which `needed` spells them. The cast to
// unsigned char keeps toupper defined for characters whose plain char value is negative.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// One worksheet "trnair" with the ranges stacked below each other from column
// 2. Each needed range that the list lacks is there without cells, all zero;
// those in `lacking` are left out, listed or not.
std::string air_book(const std::vector<Rng>& ranges, const std::vector<std::string>& lacking = {}) {
    // The defined names and the cell rows are gathered apart and joined only at the end, so a
    // range can have a name without having a single cell.
    std::string names, rows;
    // Next free worksheet row. A range has to be named before top moves on, since the lambda below
    // takes the range's first row from it.
    int top = 1;
    // Columns run from 2 to ncols + 1: a 48 by 56 range named while top is 1 becomes R1C2:R48C57,
    // and a one-cell range R1C2:R1C2.
    auto name = [&](const std::string& n, int nrows, int ncols) {
        names += wk1fix::named(n, "=trnair!R" + std::to_string(top) + "C2:R" + std::to_string(top + nrows - 1) + "C" +
                                      std::to_string(ncols + 1));
    };
    // Only the name asked for is put in upper case, so the entries of `lacking` must be in upper
    // case already to match.
    auto is_lacking = [&](const std::string& n) { return std::find(lacking.begin(), lacking.end(), upper(n)) != lacking.end(); };
    for (const Rng& g : ranges) {
        if (is_lacking(g.name)) continue;
        name(g.name, g.rows, g.cols);
        for (int i = 1; i <= g.rows; ++i) {
            std::string cells;
            for (int j = 1; j <= g.cols; ++j) {
                char b[32];
                const double v = g.v(i, j);
                // NaN is the value that differs from itself; it is written by hand to get the
                // spelling that the expected messages quote. to_chars gives the shortest text that
                // reads back as the same double, whatever the locale, and writes an infinity as
                // inf.
                const std::string t = v != v ? "NaN" : std::string(b, std::to_chars(b, b + sizeof b, v).ptr);
                // Only the first cell of a row carries a column number, 2; the others follow it
                // without a gap.
                cells += wk1fix::num(t, j == 1 ? 2 : 0);
            }
            // The row number is explicit because ranges without cells leave gaps between the rows
            // that are written.
            rows += wk1fix::row(cells, top + i - 1);
        }
        top += g.rows;
    }
    for (const auto& [n, shape] : needed) {
        // Starting from `lacking` lets one flag serve both reasons to skip a range: it is left out
        // on purpose, or the list has already named it, in whatever case.
        bool there = is_lacking(n);
        for (const Rng& g : ranges) there = there || upper(g.name) == n;
        if (there) continue;
        name(n, shape.first, shape.second);
        // The rows are reserved although nothing is written to them, so that the next name does
        // not overlap this range.
        top += shape.first;
    }
    return wk1fix::book(names, wk1fix::sheet("trnair", rows));
}

// Callers rely on the order of the five entries: tests replace a generator by its position, 1 for
// MINAGE_C_PPRK, 3 for MINAGE_PRK_P and 4 for MAXAGE_UNPRK_P. The parameters skip the two
// conversion ages, which stay at 15 and 18.
std::vector<Rng> limits(int prk_f = 20, int prk_p = 15, int unprk = 30) {
    auto one = [](int v) { return [v](int, int) { return double(v); }; };
    return {{"MINAGE_PRK_F", 1, 1, one(prk_f)}, {"MINAGE_C_PPRK", 1, 1, one(15)}, {"MINAGE_C_PACT", 1, 1, one(18)},
            {"MINAGE_PRK_P", 1, 1, one(prk_p)}, {"MAXAGE_UNPRK_P", 1, 1, one(unprk)}};
}

// The age limits, a load factor of 0.8 in every region, market and year and
// a passenger weight: the least a workbook without fleet or demand needs to load.
std::vector<Rng> loadable(int prk_f = 20, int prk_p = 15, int unprk = 30) {
    // The limits come first so that their positions hold in the longer list as well; further
    // ranges belong behind them.
    std::vector<Rng> rg = limits(prk_f, prk_p, unprk);
    rg.push_back({"LOAD_FACTOR", 32, 56, [](int, int) { return 0.8; }});
    rg.push_back({"PASS_WEIGHT", 1, 1, [](int, int) { return 200.0; }});
    return rg;
}

// Loads one workbook whose cells mostly encode their own position, then checks where they land,
// what the load derives from them and the check table it writes to the log.
TEST(ReadAir, RangesTotalsVintagesAndCheckTable) {
    const std::string air = fresh_air(1995);
    std::vector<Rng> rg = loadable();
    // Rows: region within type; columns: years 1995..2050.
    rg.push_back({"STKPA", 48, 56, [](int i, int j) { return 100.0 * i + j; }});
    // Together with STKPA and STKCA this makes the 1995 total of region 2, type 1 equal to 201 + 1
    // + 2 = 204; STKCP is not listed and so counts as 0.
    rg.push_back({"STKPP", 48, 56, [](int, int) { return 1.0; }});
    rg.push_back({"STKCA", 48, 56, [](int, int) { return 2.0; }});
    rg.push_back({"GPTMD_PASS_VINT", 48, 48, [](int, int) { return 0.5; }});
    // Fuel grows with the age column, so a vintage taken from the wrong column shows. Age 8 has 2
    // gallons per ton-mile and hence 1 / (200 * 2 / 2000) = 5 seat-miles per gallon.
    rg.push_back({"GPTMI_PASS_VINT", 48, 48, [](int, int a) { return 0.25 * a; }});
    // Domestic rows 1..16, international 17..32; columns 2019..2030.
    rg.push_back({"COVIDMULT_REF", 32, 12, [](int i, int j) { return i == 1 && j == 4 ? 0.35 : (i == 17 && j == 1 ? 100.0 : 0.0); }});
    // Cell (3, 2) is 0.01 * 3 + 2 = 2.03, so the row and the column can both be told from the
    // value.
    rg.push_back({"INTERCEPT_RPM", 16, 2, [](int i, int j) { return 0.01 * i + j; }});  // read as intercept_rpm
    const std::string book = wk1fix::write_temp(air_book(rg), "a_long_air_workbook_name");
    ASSERT_GT(book.size(), 18u);
    readair(book);

    EXPECT_EQ(tranairint4.minage_prk_f, 20);
    EXPECT_EQ(tranairint4.maxage_unprk_p, 30);
    EXPECT_FLOAT_EQ(airscal.pass_weight, 200.0f);
    EXPECT_FLOAT_EQ(intercept_rpm(3, 2), 2.03f);
    // Worksheet row (t - 1) * 16 + r, column n - 5 goes to stkpa(r, n, t).
    EXPECT_FLOAT_EQ(stkpa(2, 6, 1), 201.0f);
    // Row (3 - 1) * 16 + 1 = 33 and column 61 - 5 = 56 hold 100 * 33 + 56 = 3356, the last year of
    // the range.
    EXPECT_FLOAT_EQ(stkpa(1, 61, 3), 3356.0f);
    EXPECT_FLOAT_EQ(stkpa(1, 5, 1), 0.0f);  // 1990..1994 stay zero
    // The totals have the year as their last index, while stkpa has it between region and type.
    EXPECT_FLOAT_EQ(stk_sup_tot(2, 1, 6), 201.0f + 1.0f + 2.0f);
    EXPECT_FLOAT_EQ(stkptot(2, 1, 6), 202.0f);
    EXPECT_FLOAT_EQ(stkctot(2, 1, 6), 2.0f);
    EXPECT_FLOAT_EQ(stk_sup_tot(2, 1, 5), 0.0f);
    // 200 pounds and 0.5 gallons per ton-mile: 20 seat-miles per gallon.
    EXPECT_FLOAT_EQ(asmpg_vint(5, 2, 7, 1, 32), 20.0f);
    EXPECT_FLOAT_EQ(asmpg_vint(5, 2, 8, 2, 32), 1.0f / (200.0f * 2.0f / 2000.0f));
    // The range starts in 2019, so its column 4 belongs to year index 33, which is 1989 + 33.
    EXPECT_FLOAT_EQ(covid_mult(1, 33, 1), 0.35f);  // 2022
    EXPECT_FLOAT_EQ(cfjfk, 5.67f);

    const auto lines = air_lines(air);
    // One heading, then the 41 years 1990 to 2030 for each of two markets: 1 + 2 * 41 = 83. This
    // is an ASSERT because the lines below are picked by index.
    ASSERT_EQ(lines.size(), 83u);
    EXPECT_EQ(lines[0], " COVIDMULT_REF check");
    const std::string dom2022 = lines[1 + 32];
    EXPECT_EQ(dom2022.size(), 104u);
    EXPECT_EQ(dom2022.substr(0, 14), "dom 2022 0.350");
    EXPECT_EQ(lines[1].substr(0, 14), "dom 1990 0.000");
    // The international block starts at 1 + 41 = 42, and 2019 comes 29 after 1990. The value
    // 100.000 needs seven characters in a field of six, so the field is filled with asterisks.
    EXPECT_EQ(lines[42 + 29].substr(0, 14), "int 2019******");
}

// Each limit is bounded on the side where it would lead to ages outside the fleet. A minimum age
// ends a loop that runs down from 48 and must be at least 1; the maximum age ends a loop that runs
// up from 1 and must be at most 48.
TEST(ReadAir, AgeLimitsOutsideTheFleetStopWithTheRangeAndValue) {
    struct Case {
        std::vector<Rng> rg;
        const char* message;  // after the workbook's name
    };
    // A value 16 bits cannot hold, or one that rounds to 0, is named as the workbook has it.
    auto with = [](int k, double v) {
        // k is a position in limits(). The new generator returns a double directly, which brings
        // values into the workbook that the int parameters of loadable() cannot express.
        std::vector<Rng> rg = loadable();
        rg[static_cast<std::size_t>(k)].v = [v](int, int) { return v; };
        return rg;
    };
    // Limits that 16 bits can hold are reported as they are; for the others the message quotes the
    // workbook's number and puts the stored one, here 0, beside it.
    const Case cases[] = {
        {loadable(0), "range MINAGE_PRK_F: the value 0 is outside 1 to 32767: the fleet has the ages 1 to 48"},
        {loadable(20, -3), "range MINAGE_PRK_P: the value -3 is outside 1 to 32767: the fleet has the ages 1 to 48"},
        {loadable(20, 15, 49), "range MAXAGE_UNPRK_P: the value 49 is outside -32768 to 48: the fleet has the ages 1 to 48"},
        {with(3, 1e30),
         "range MINAGE_PRK_P: the value 1e+30 in the workbook (stored as 0) is outside 1 to 32767: the fleet has the ages "
         "1 to 48"},
        {with(1, 1e-30),
         "range MINAGE_C_PPRK: the value 1e-30 in the workbook (stored as 0) is outside 1 to 32767: the fleet has the "
         "ages 1 to 48"},
        {with(4, std::nan("")),
         "range MAXAGE_UNPRK_P: the value NaN in the workbook (stored as 0) is outside -32768 to 48: the fleet has the "
         "ages 1 to 48"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        fresh_air(1995);
        // The path is kept because each expected message begins with it.
        const std::string book = wk1fix::write_temp(air_book(c.rg), "air");
        try {
            readair(book);
            // Without this, a load that throws nothing would pass the case unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const FatalError& e) {
            EXPECT_EQ(std::string(e.what()), book + ": " + c.message);
        }
    }
    // Above 48 a minimum age switches its step off, below 1 the unparking limit does: both load.
    fresh_air(1995);
    EXPECT_NO_THROW(readair(wk1fix::write_temp(air_book(loadable(49, 60, 0)), "air")));
}

// A workbook whose fleet steps divide only by positive values: USA NB
// passenger aircraft (10 active at age 3 in 2021, a domestic share of 0.6),
// CAN NB with a domestic share in 2022..2025 only and no fleet, USA WB freighters
// (4 active at age 5, an international share of 0.9), fuel per seat-mile 0.3
// everywhere. Every other capacity is 0 where its type has neither fleet nor
// demand. One cell can be replaced.
struct Cell {
    // Rows and columns count from 1, so the default row and column 0 match no cell and leave the
    // workbook as it is.
    const char* range = "";
    int row = 0, col = 0;
    double value = 0;
};
std::vector<Rng> sound_book(Cell c = {}) {
    auto with = [c](const char* name, std::function<double(int, int)> v) {
        // The wrapper copies c, name and v because it runs later, from air_book, when sound_book
        // has returned. Copying the pointer name is enough, since it points to a string literal in
        // each call below.
        return [c, name, v](int i, int j) {
            return std::string(name) == c.range && i == c.row && j == c.col ? c.value : v(i, j);
        };
    };
    // Rows of a (region, type) range: (type - 1) * 16 + region; columns 1995..2050.
    constexpr int usa_nb = 1, can_nb = 2, usa_wb = 17, y2022 = 28;
    // The limits stay in front because a later test replaces entry 4 by its position.
    std::vector<Rng> rg = limits();
    rg.push_back({"LOAD_FACTOR", 32, 56, with("LOAD_FACTOR", [](int, int) { return 0.8; })});
    rg.push_back({"PASS_WEIGHT", 1, 1, with("PASS_WEIGHT", [](int, int) { return 200.0; })});
    // Fuel per seat-mile of the vintages and the history years, and the 2021 to 2026 alignment.
    for (const char* f : {"GPTMD_PASS_VINT", "GPTMI_PASS_VINT"}) rg.push_back({f, 48, 48, with(f, [](int, int) { return 0.3; })});
    for (const char* f : {"GPTMD_PASS", "GPTMI_PASS"}) rg.push_back({f, 48, 56, with(f, [](int, int) { return 0.3; })});
    rg.push_back({"STK_ALIGN_MULT", 48, 7, with("STK_ALIGN_MULT", [](int, int) { return 1.0; })});
    // CAN NB has a share in columns 28 to 31 only, 2022 to 2025, and no aircraft in STKPA. Its
    // capacity thus matters first for a demand and afterwards for the aircraft bought to meet that
    // demand.
    rg.push_back({"SHR_RPMD", 48, 56, with("SHR_RPMD", [](int i, int j) {
                      return i == usa_nb ? 0.6 : (i == can_nb && j >= y2022 && j < y2022 + 4 ? 0.5 : 0.0);
                  })});
    rg.push_back({"SHR_FTMI", 48, 56, with("SHR_FTMI", [](int i, int) { return i == usa_wb ? 0.9 : 0.0; })});
    rg.push_back({"ASMAC", 48, 56, with("ASMAC", [](int i, int) { return i == usa_nb || i == can_nb ? 1.0e8 : 0.0; })});
    rg.push_back({"FTMAC", 48, 56, with("FTMAC", [](int i, int) { return i == usa_wb ? 2.0e7 : 0.0; })});
    rg.push_back({"STKPA", 48, 56, with("STKPA", [](int i, int) { return i == usa_nb ? 10.0 : 0.0; })});
    rg.push_back({"STKCA", 48, 56, with("STKCA", [](int i, int) { return i == usa_wb ? 4.0 : 0.0; })});
    // The vintages add up to the STKPA total, 10 aircraft at age 3. The average efficiency of 2021
    // divides that total by a sum over these vintages, so the two have to agree.
    rg.push_back({"STKPAVINT", 48, 48, with("STKPAVINT", [](int i, int a) { return i == usa_nb && a == 3 ? 10.0 : 0.0; })});
    rg.push_back({"STKCAVINT", 48, 48, with("STKCAVINT", [](int i, int a) { return i == usa_wb && a == 5 ? 4.0 : 0.0; })});
    return rg;
}

// Each case puts one bad value into a workbook that otherwise loads and expects the load itself to
// stop and name the place, before a fleet step of a later year divides by the value.
TEST(ReadAir, ZeroDivisorsAndNegativeSharesStopTheLoad) {
    struct Case {
        const char* what;
        Cell cell;
        std::vector<std::string> parts;  // of the message, besides the workbook's name
    };
    // Cells are given as row and column. FTMAC 17, 36 is region 1 of type 2, 16 + 1, in 1994 + 36
    // = 2030; row 20 of LOAD_FACTOR is region 4 of the international market, 16 + 4.
    const Case cases[] = {
        {"freighter capacity 0 in a projection year", {"FTMAC", 17, 36, 0},
         {"range FTMAC for region USA, type WB, year 2030: the value 0 is not positive:", "freighters needed"}},
        {"seat-mile capacity 0 in a projection year", {"ASMAC", 1, 41, 0},
         {"range ASMAC for region USA, type NB, year 2035: the value 0 is not positive:", "aircraft needed"}},
        {"seat-mile capacity below 0 where only a demand divides", {"ASMAC", 2, 30, -5},
         {"range ASMAC for region CAN, type NB, year 2024: the value -5 is not positive:"}},
        {"seat-mile capacity 0 for the aircraft bought for an earlier demand", {"ASMAC", 2, 36, 0},
         {"range ASMAC for region CAN, type NB, year 2030: the value 0 is not positive:"}},
        {"freighter capacity 0 in 2021 with freighters and demand", {"FTMAC", 17, 27, 0},
         {"range FTMAC for region USA, type WB, year 2021: the value 0 is not positive:", "calibration"}},
        {"2021 passenger stock 0 with active vintages", {"STKPA", 1, 27, 0},
         {"range STKPA for region USA, type NB, year 2021: the value 0 is not positive:", "STKPAVINT"}},
        {"one load factor 0", {"LOAD_FACTOR", 20, 46, 0},
         {"range LOAD_FACTOR for region EUR, market int, year 2040: the value 0 is not positive:"}},
        {"a negative market share", {"SHR_RPMD", 1, 36, -1},
         {"range SHR_RPMD for region USA, type NB, year 2030: the value -1 is outside 0 to 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_air(1995);
        const std::string book = wk1fix::write_temp(air_book(sound_book(c.cell)), "air");
        try {
            readair(book);
            ADD_FAILURE() << "loaded";
        } catch (const FatalError& e) {
            const std::string m = e.what();
            EXPECT_EQ(e.kind(), ErrorKind::Input);
            // rfind with start position 0 can match only at the beginning, so this checks that the
            // message opens with the workbook's path.
            EXPECT_EQ(m.rfind(book + ": ", 0), 0u) << m;
            for (const std::string& p : c.parts) EXPECT_NE(m.find(p), std::string::npos) << m;
        }
    }
}

// A NaN or an infinity stops the load even where no step would divide by it, as in the capacity of
// a type without fleet.
TEST(ReadAir, CellsThatAreNotNumbersOrInfiniteStopTheLoad) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    struct Case {
        const char* what;
        Rng extra;  // a range the sound workbook lacks, or none
        Cell cell;
        const char* message;  // after the workbook's name
    };
    // The empty name marks a case without an extra range. Its generator is empty too and must not
    // be called.
    const Rng none{"", 0, 0, {}};
    auto one = [](double v) { return [v](int, int) { return v; }; };
    // The small ranges are stacked the same way with three types to a block: SURVAC row 5 is 3 +
    // 2, type 2 of the second service, and PCT_BELLY_FRT row 4 is 3 + 1, type 1 of the second
    // market.
    const Case cases[] = {
        {"2021 freighters by age", none, {"STKCAVINT", 40, 11, nan},
         "range STKCAVINT for region RUS, type RJ, age 11: the value NaN is not a number"},
        {"a market share: named before the share check", none, {"SHR_RPMD", 1, 36, nan},
         "range SHR_RPMD for region USA, type NB, year 2030: the value NaN is not a number"},
        {"a capacity of a type without fleet", none, {"ASMAC", 35, 40, inf},
         "range ASMAC for region MXC, type RJ, year 2034: the value inf is infinite"},
        {"survival by type, service and age", {"SURVAC", 6, 48, one(0.9)}, {"SURVAC", 5, 12, inf},
         "range SURVAC for type WB, service freighter, age 12: the value inf is infinite"},
        {"belly freight share by type and market", {"PCT_BELLY_FRT", 6, 56, one(0.4)}, {"PCT_BELLY_FRT", 4, 36, -inf},
         "range PCT_BELLY_FRT for type NB, market int, year 2030: the value -inf is infinite"},
        {"yield by market", {"YIELD", 2, 56, one(0.15)}, {"YIELD", 2, 56, nan},
         "range YIELD for market int, year 2050: the value NaN is not a number"},
        {"a one-cell range", {"PASS_WEIGHT", 1, 1, one(200.0)}, {"PASS_WEIGHT", 1, 1, nan},
         "range PASS_WEIGHT: the value NaN is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_air(1995);
        std::vector<Rng> rg = sound_book(c.cell);
        // sound_book replaces cells only in the ranges it lists itself, so the bad cell is worked
        // into the extra range here. The captures are copies because the generator runs later,
        // from air_book.
        if (!c.extra.name.empty()) {
            Rng e = c.extra;
            const Cell bad = c.cell;
            const auto v = e.v;
            e.v = [bad, v](int i, int j) { return i == bad.row && j == bad.col ? bad.value : v(i, j); };
            rg.push_back(e);
        }
        const std::string book = wk1fix::write_temp(air_book(rg), "air");
        try {
            readair(book);
            ADD_FAILURE() << "loaded";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Input);
            EXPECT_EQ(std::string(e.what()), book + ": " + c.message);
        }
    }
    // A 16-bit age limit that is not a number in the workbook.
    fresh_air(1995);
    std::vector<Rng> rg = sound_book();
    // Entry 4 is MAXAGE_UNPRK_P. A 16-bit integer has no NaN and the stored 0 is by itself an
    // accepted limit, so only the workbook's own value can show that the cell is no number.
    rg[4].v = one(nan);
    const std::string book = wk1fix::write_temp(air_book(rg), "air");
    try {
        readair(book);
        ADD_FAILURE() << "loaded";
    } catch (const FatalError& e) {
        EXPECT_EQ(std::string(e.what()), book + ": range MAXAGE_UNPRK_P: the value NaN in the workbook (stored as 0) is outside -32768 to 48: the fleet has the ages 1 to 48");
    }
}

// The counterpart of the stops above: a zero is accepted where no step up to the last model year,
// lmyr, divides by it.
TEST(ReadAir, ZerosThatNoStepDividesByLoad) {
    struct Case {
        const char* what;
        Cell cell;
        int lmyr;
    };
    // Column 27 is 2021 and column 56 is 2050, one year beyond a last model year of 2049. With
    // 2020 as the last year the 2021 fleet is not built, so a STKPA of 0 beside active vintages
    // does no harm.
    const Case cases[] = {
        {"capacities 0 where a type has neither fleet nor demand", {}, 2050},
        {"CAN NB capacity 0 in 2021, before its demand starts", {"ASMAC", 2, 27, 0}, 2050},
        {"freighter capacity 0 after the last model year", {"FTMAC", 17, 56, 0}, 2049},
        {"a load factor 0 after the last model year", {"LOAD_FACTOR", 1, 56, 0}, 2049},
        {"passenger aircraft without a 2021 total: no calibration", {"STKPA", 1, 27, 0}, 2020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_air(1995, c.lmyr);
        EXPECT_NO_THROW(readair(wk1fix::write_temp(air_book(sound_book(c.cell)), "air")));
    }
    // These read what the last case loaded. Index 36 is 2025: region 1 of type 2 has its capacity,
    // and region 3 has the workbook's 0.
    EXPECT_FLOAT_EQ(ftmac(1, 36, 2), 2.0e7f);
    EXPECT_FLOAT_EQ(ftmac(3, 36, 2), 0.0f);
}

// Every range but the COVID multipliers is needed: one the workbook lacks, or
// the worksheet itself, stops the load after the reader's own messages, naming
// the workbook, the worksheet and the ranges. Without the COVID multipliers
// the reader says so and the load goes on, without a COVID adjustment.
TEST(ReadAir, LackingRangesStopTheLoadButTheCovidMultipliers) {
    struct Case {
        const char* what;
        std::vector<std::string> lacking;
        const char* sheet;
        const char* message;  // after the workbook's name; nullptr: it loads
    };
    // TrnAir differs from trnair in case only, so the third case also shows that the worksheet's
    // name is matched exactly.
    const Case cases[] = {
        {"one-cell range", {"PASS_WEIGHT"}, "trnair", "worksheet trnair has no range PASS_WEIGHT"},
        {"two ranges", {"RPMT_HIST", "MAX_UNPRK_SHR"}, "trnair",
         "worksheet trnair has none of the ranges RPMT_HIST and MAX_UNPRK_SHR"},
        {"the worksheet", {}, "TrnAir",
         "the workbook has no worksheet trnair (the loading reads the ranges QAGTR_US, LOAD_FACTOR, SHR_FTMD, "
         "SHR_FTMI, SHR_RPMD, SHR_RPMI, RPMT_HIST, FTM_HIST and 46 more from it)"},
        {"the COVID multipliers", {}, "trnair", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_air(1995);
        // Stands for a multiplier left from an earlier load. It has to differ from 0, or the last
        // check could not tell whether the load cleared it.
        covid_mult(4, 33, 1) = 0.5f;
        std::string text = air_book(sound_book(), c.lacking);
        text.replace(text.find("<Worksheet ss:Name=\"trnair\""), 28, "<Worksheet ss:Name=\"" + std::string(c.sheet) + "\"");
        const std::string book = wk1fix::write_temp(text, "air");
        ::testing::internal::CaptureStdout();
        try {
            readair(book);
            // A message of nullptr marks the case that has to load.
            EXPECT_EQ(c.message, nullptr) << "loaded";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Input);
            EXPECT_EQ(std::string(e.what()), book + ": " + (c.message ? c.message : "")) << "stopped";
        }
        // The capture ends before the checks below, so that their failure messages reach the real
        // output.
        const std::string said = ::testing::internal::GetCapturedStdout();
        for (const std::string& r : c.lacking)
            EXPECT_NE(said.find("in the worksheet file: " + r), std::string::npos) << said;
        // COVIDMULT_REF is neither in sound_book nor in `needed`, so no case has it, and the
        // reader's message about it is expected even where something else stops the load.
        EXPECT_NE(said.find("in the worksheet file: COVIDMULT_REF"), std::string::npos) << said;
        if (!c.message) {
            EXPECT_EQ(covid_mult(4, 33, 1), 0.0f);
        }
    }
}

// Runs the whole driver from 1995 to 2001, years before the aircraft fleet is modelled, and checks
// the year counters, the population and income it picks up and the order of the checkpoint lines.
TEST(TranAir, YearLoopPopulationAndCheckpointLines) {
    const std::string dir = scratch_path("airrun");
    std::filesystem::create_directories(dir);
    // The driver's files are read from the working directory, so the test moves to a directory of
    // its own. It goes back before the first check, since a failed ASSERT would leave the later
    // tests in the wrong place.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    fresh_air(1995, 2001);
    air_file.close();
    for (int r = 1; r <= 16; ++r) {
        // The history blocks are filled for 2000 only and the forecast blocks for 2001 only, with
        // different offsets. The value of region 3 thus shows its source: 5 + 3 = 8 or 7 + 3 = 10.
        sys::hpop(r, 2000) = 5.0f + r;
        sys::hgdp_ppp(r, 2000) = 50.0f;
        sys::pop(r, 2001) = 7.0f + r;
        sys::gdp_ppp(r, 2001) = 70.0f;
    }
    const std::string book = wk1fix::write_temp(air_book(loadable()), "air");
    tranair(book);
    std::vector<std::string> lines = air_lines("tranair.txt");
    std::filesystem::current_path(cwd);

    EXPECT_EQ(tranairint2.yrs, 2001);
    // The year index is the year minus 1989, so 2001 gives 12.
    EXPECT_EQ(tranairint2.n, 12);
    EXPECT_EQ(ncntrl.curiyr, 12);
    EXPECT_EQ(tranairint4.num_to_read, 56);
    EXPECT_EQ(tranairint4.airunit, 70);
    EXPECT_EQ(tranairint4.ageunit, 71);
    EXPECT_FLOAT_EQ(wld_pop(3, 11), 8.0f);   // 2000: history block
    EXPECT_FLOAT_EQ(wld_pop(3, 12), 10.0f);  // 2001: forecast block
    EXPECT_FLOAT_EQ(wld_gdp(3, 12), 70.0f);
    ASSERT_GT(lines.size(), 90u);
    EXPECT_EQ(lines[83], " CHECKPOINT: Completed subroutine READAIR");
    EXPECT_EQ(lines[84], "        1995 CHECKPOINT: Completed macro variable allocation");
    EXPECT_EQ(lines[85], "        1995 CHECKPOINT: Completed subroutine TAIRT");
    EXPECT_EQ(lines[86], "        1995 CHECKPOINT: Completed subroutine TAIREFF");
    EXPECT_EQ(lines[87], "         265");
    EXPECT_EQ(lines[102], "         325");
    EXPECT_EQ(lines[103], "        1995 CHECKPOINT: Completed subroutine TAREPORT");
    EXPECT_EQ(lines.back(), "        2001 CHECKPOINT: Completed subroutine TAREPORT");
    EXPECT_TRUE(std::filesystem::exists(dir + "/airage.csv"));
    // A run that ends in 2001 creates the age file but writes nothing into it.
    EXPECT_EQ(std::filesystem::file_size(dir + "/airage.csv"), 0u);
}

// No workbook of this name exists, so the call can return normally only if it ends before the
// load. yrs still being 0 shows that no year was begun.
TEST(TranAir, NoAirYearBefore1995) {
    fresh_air(1995, 1994);
    tranairint2 = {};
    tranair("no such workbook");
    EXPECT_EQ(tranairint2.yrs, 0);
}

}  // namespace
}  // namespace quor::trn::air
