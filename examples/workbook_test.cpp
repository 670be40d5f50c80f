// The example workbook: the writer's layout read back through the range
// reader, and the generated workbook's values against what the model needs of
// them (indexes in range, positive divisors, shares that add up).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "examples/scenario.h"
#include "examples/workbook_data.h"
#include "rangereader/zentwk1.h"
#include "system/errors.h"

namespace quor::examples::wb {
namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test processes that run at the same time out of each other's
// directories. The directory is created here but removed by the caller, and create_directories
// accepts one that already exists.
std::string temp_dir(const std::string& tag) {
    const fs::path p = fs::temp_directory_path() / ("trn-wb-" + tag + "-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p.string();
}

// Copies the whole stream buffer at once, line breaks included. A file that cannot be opened
// yields an empty string, so the failure shows up in the caller's checks on the text.
std::string slurp(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Load one worksheet and copy a range into an array of the given shape, quietly.
struct Book {
    // Only sheet() uses the unit. The range readers below take just a range name, so the tests
    // load a sheet before asking for its ranges and load it again after visiting another one.
    WorkbookUnit unit;
    explicit Book(const std::string& path) : unit(path) {}
    void sheet(const std::string& name) {
        // The capture has to be closed by GetCapturedStdout before the next one opens, because
        // googletest allows only one stdout capture at a time. real() and int16() follow the same
        // pairing.
        testing::internal::CaptureStdout();
        readrngxml(unit, name);
        last_console = testing::internal::GetCapturedStdout();
    }
    // Sizes left out default to 1, and the result always has three 1-based indexes, so a single
    // value is read as (1, 1, 1). Any text printed during the read fails the test under the
    // range's name, but the array is still returned and the caller goes on.
    Array<float, 3> real(const std::string& name, int ix, int iy = 1, int iz = 1) {
        Array<float, 3> a({Dim(ix), Dim(iy), Dim(iz)});
        testing::internal::CaptureStdout();
        getrngr(name, a.view());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, "") << name;
        return a;
    }
    // Works as real() does, for ranges whose destination holds 16-bit integers, such as codes and
    // years.
    Array<std::int16_t, 3> int16(const std::string& name, int ix, int iy = 1, int iz = 1) {
        Array<std::int16_t, 3> a({Dim(ix), Dim(iy), Dim(iz)});
        testing::internal::CaptureStdout();
        getrngi(name, a.view());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, "") << name;
        return a;
    }
    // Holds the output of the latest sheet() call only; the next call overwrites it.
    std::string last_console;
};

// Sets only the name, the shape and the value function, which is called with 1-based (k, l, j).
// Position, kind, labels and column layout stay at the defaults of Range, and callers that need
// others set them on the returned object.
Range make(const std::string& name, int ix, int iy, int iz, std::function<double(int, int, int)> v) {
    Range r;
    r.name = name;
    r.ix = ix;
    r.iy = iy;
    r.iz = iz;
    r.value = std::move(v);
    return r;
}

// ---------------------------------------------------------------------------
// The writer
// ---------------------------------------------------------------------------

TEST(WorkbookWriter, RangesReadBackInTheShapesOfTheirDestinations) {
    const std::string dir = temp_dir("writer");
    const std::string path = dir + "/book.xml";
    Sheet a{"First", {}, {}};
    // The indexes are the digits of the value, so element (2, 3, 1) is 231. A reader or writer
    // that swapped two axes would return a visibly different number.
    a.ranges.push_back(make("Cube", 2, 3, 2, [](int k, int l, int j) { return 100 * k + 10 * l + j; }));
    Range col = make("Col", 1, 4, 1, [](int, int l, int) { return -0.5 * l; });
    col.as_column = true;
    a.ranges.push_back(col);
    // 2.6 is deliberately not whole: written with Kind::Int it has to come back as 3, which shows
    // that it is rounded and not cut off.
    Range n = make("Whole", 1, 1, 1, [](int, int, int) { return 2.6; });
    n.kind = Kind::Int;
    a.ranges.push_back(n);
    // This range has a fixed place, very small values that a fixed number of decimals would lose,
    // and row labels with characters that XML requires to be escaped.
    Range fixed = make("Fixed", 3, 1, 1, [](int k, int, int) { return 1e-7 * k; });
    fixed.row0 = 40;
    fixed.col0 = 9;
    fixed.row_label = [](int i) { return "row <" + std::to_string(i) + "> & more"; };
    a.ranges.push_back(fixed);
    a.extra.push_back(Cell{1, 12, true, 0, "a note"});
    Sheet b{"Second", {}, {}};
    b.ranges.push_back(make("Other", 1, 2, 1, [](int, int l, int) { return 7.0 * l; }));
    // Stacked from column 2 it would end in column Z, which spreadsheet programs misread.
    b.ranges.push_back(make("Wide", 2, 25, 1, [](int k, int l, int) { return 1000 * k + l; }));
    write_spreadsheet(path, {a, b});

    // The names come first, one per line, and every start tag is on a line of its own.
    const std::string text = slurp(path);
    // If the names block were absent, find would return npos, the largest possible value, and the
    // comparison would fail.
    ASSERT_LT(text.find("<Names>"), text.find("<Worksheet"));
    int names = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<NamedRange") != std::string::npos) {
            ++names;
            // The first and the last match on the line are at the same position only if the line
            // holds a single name.
            EXPECT_EQ(line.find("<NamedRange"), line.rfind("<NamedRange")) << line;
        }
        int starts = 0;
        // Counts each '<' that is not followed by '/', that is, opening tags and not closing ones.
        for (std::size_t at = line.find('<'); at != std::string::npos; at = line.find('<', at + 1))
            if (at + 1 < line.size() && line[at + 1] != '/') ++starts;
        // A cell line may hold a second opening tag, for the content nested in the cell. On a
        // blank line both searches return npos and the larger limit applies, which does no harm as
        // there is no tag to count.
        const bool cell = line.find_first_not_of(' ') == line.find("<Cell");
        EXPECT_LE(starts, cell ? 2 : 1) << line;
    }
    // Four ranges on the first sheet and two on the second. The extra note is a plain cell and
    // gets no name.
    EXPECT_EQ(names, 6);
    for (std::size_t at = text.find("RefersTo="); at != std::string::npos; at = text.find("RefersTo=", at + 1)) {
        // The text RefersTo= has nine characters and the opening quote follows, so the search for
        // the closing quote starts at offset 10.
        const std::string ref = text.substr(at, text.find('"', at + 10) - at);
        // The number after each C is a column, and multiples of 26 are the columns whose letters
        // end in Z: 26 is Z, 52 is AZ. A capital C without digits after it would make stoi throw,
        // so the sheet names used here have none.
        for (std::size_t c = ref.find('C'); c != std::string::npos; c = ref.find('C', c + 1))
            EXPECT_NE(std::stoi(ref.substr(c + 1)) % 26, 0) << ref;
    }
    EXPECT_NE(text.find("row &lt;1&gt; &amp; more"), std::string::npos);

    Book book(path);
    book.sheet("First");
    const auto cube = book.real("Cube", 2, 3, 2);
    for (int j = 1; j <= 2; ++j)
        for (int l = 1; l <= 3; ++l)
            for (int k = 1; k <= 2; ++k) EXPECT_EQ(cube(k, l, j), 100 * k + 10 * l + j) << k << l << j;
    const auto c = book.real("Col", 1, 4, 1);
    // Exact comparison works because multiples of one half have exact float values. The 1e-7
    // multiples of the fixed range do not, hence the tolerant comparison there.
    for (int l = 1; l <= 4; ++l) EXPECT_EQ(c(1, l, 1), -0.5f * l);
    EXPECT_EQ(book.int16("Whole", 1)(1, 1, 1), 3);
    const auto f = book.real("Fixed", 3);
    EXPECT_FLOAT_EQ(f(3, 1, 1), 3e-7f);
    book.sheet("Second");
    EXPECT_EQ(book.real("Other", 1, 2)(1, 2, 1), 14.0f);
    const auto wide = book.real("Wide", 2, 25);
    EXPECT_EQ(wide(1, 1, 1), 1001.0f);
    EXPECT_EQ(wide(2, 25, 1), 2025.0f);
    fs::remove_all(dir);
}

// Each case builds a sheet with one defect, and the writer has to throw FatalError rather than
// produce the file. The builders run inside the EXPECT_THROW, once per case.
TEST(WorkbookWriter, RefusesWhatTheReaderWouldMisread) {
    const std::string dir = temp_dir("refuse");
    struct Case {
        const char* what;
        std::function<Sheet()> sheet;
    };
    const Case cases[] = {
        {"overlapping ranges", [] {
             Sheet s{"S", {}, {}};
             // A covers rows and columns 2 to 4 and B is the single cell (4, 4), so they share
             // just the last corner. A bounds check that is off by one would miss it.
             Range a = make("A", 3, 3, 1, [](int, int, int) { return 1; });
             a.row0 = a.col0 = 2;
             Range b = make("B", 1, 1, 1, [](int, int, int) { return 1; });
             b.row0 = b.col0 = 4;
             s.ranges = {a, b};
             return s;
         }},
        {"a value that is not a number", [] {
             Sheet s{"S", {}, {}};
             // Only the second element is bad, so a check of the first value alone would not pass.
             s.ranges = {make("A", 2, 1, 1, [](int k, int, int) { return k == 2 ? std::nan("") : 1.0; })};
             return s;
         }},
        {"an infinite value", [] {
             Sheet s{"S", {}, {}};
             s.ranges = {make("A", 1, 1, 1, [](int, int, int) { return HUGE_VAL; })};
             return s;
         }},
        {"a fixed range ending in column Z", [] {
             Sheet s{"S", {}, {}};
             Range a = make("A", 1, 3, 1, [](int, int, int) { return 1; });
             a.row0 = 2;
             // Three columns from column 24 end in column 26. The place is fixed, so the writer
             // cannot shift the range as it may with a stacked one, and has to refuse it.
             a.col0 = 24;
             s.ranges = {a};
             return s;
         }},
        {"a label inside a range", [] {
             Sheet s{"S", {}, {}};
             Range a = make("A", 2, 2, 1, [](int, int, int) { return 1; });
             // The range covers rows and columns 1 to 2, so the label at (2, 2) would take the
             // place of its last value.
             a.row0 = a.col0 = 1;
             s.ranges = {a};
             s.extra = {Cell{2, 2, true, 0, "oops"}};
             return s;
         }},
    };
    for (const Case& c : cases) {
        const std::string path = dir + "/bad.xml";
        EXPECT_THROW(write_spreadsheet(path, {c.sheet()}), FatalError) << c.what;
    }
    fs::remove_all(dir);
}

// Integers round halves away from zero, so 2.5 gives 3 where rounding to even would give 2.
// Neither kind may print a negative zero, and a real is written in its short form, 0.1 and not
// 0.100000001.
TEST(WorkbookWriter, NumberTexts) {
    EXPECT_EQ(number_text(-0.0, Kind::Real), "0");
    EXPECT_EQ(number_text(0.1, Kind::Real), "0.1");
    EXPECT_EQ(number_text(2.5, Kind::Int), "3");
    EXPECT_EQ(number_text(-2.5, Kind::Int), "-3");
    EXPECT_EQ(number_text(-0.2, Kind::Int), "0");
    // Nine digits give back every single-precision value exactly.
    for (float x : {1.0f / 3.0f, 1.609344f, 3.4028e38f, 1.2e-38f, 6.02214e23f}) EXPECT_EQ(std::stof(number_text(x, Kind::Real)), x);
}

// ---------------------------------------------------------------------------
// The generated workbook
// ---------------------------------------------------------------------------

class ExampleWorkbook : public testing::Test {
protected:
    // Runs once for all tests of the fixture. The restart file has to be written before
    // load_drivers, which reads it from this directory if the history arrays are still empty, and
    // the workbook before the Book that opens it.
    static void SetUpTestSuite() {
        dir_ = temp_dir("example");
        const Scenario s{"base", false};
        write_restart(dir_, s);
        write_workbook(dir_, s);
        book_ = new Book(dir_ + "/trninput.xml");
        drivers_ = load_drivers(dir_);
    }
    static void TearDownTestSuite() {
        delete book_;
        fs::remove_all(dir_);
    }
    // The members are static because googletest makes a new fixture object for every test, while
    // the generated files and the drivers are shared. The tests only read them.
    static std::string dir_;
    static Book* book_;
    static Drivers drivers_;
};
std::string ExampleWorkbook::dir_;
Book* ExampleWorkbook::book_ = nullptr;
Drivers ExampleWorkbook::drivers_;

// Every vehicle table has 359 rows, spare ones included, and 42 year columns: column 1 is 1980 and
// column 42 is 2021.
constexpr int kRows = 359, kYears = 42;

TEST_F(ExampleWorkbook, VehicleTablesGiveEverySegmentWithStockItsFuelEconomy) {
    Book& b = *book_;
    b.sheet("Stock");
    // The number is matched with its padding. The five ranges are STOCK and the four code ranges
    // RT, ST, LT and TT.
    EXPECT_NE(b.last_console.find("Number of globally named-ranges for this sheet:           5"), std::string::npos)
        << b.last_console;
    const auto stock = b.real("STOCK", kRows, kYears);
    // The codes lie along the second index, (1, row, 1), while the tables have the row first. They
    // are read from this sheet only, so row i has to mean the same vehicles in all five tables.
    const auto rt = b.int16("RT", 1, kRows), st = b.int16("ST", 1, kRows), lt = b.int16("LT", 1, kRows),
               tt = b.int16("TT", 1, kRows);
    b.sheet("Sales");
    const auto sales = b.real("SALES", kRows, kYears);
    b.sheet("Mileage");
    const auto km = b.real("MILEAGE", kRows, kYears);
    b.sheet("FuelEconomy");
    const auto fe = b.real("FUELECON", kRows, kYears);
    b.sheet("FuelEconomyNew");
    const auto fe_new = b.real("FUELECON_NEW", kRows, kYears);

    // Keyed by region, service, type and technology. A new key starts at 0 and the postfix
    // increment below returns the count before this row, so any repeat gives a value other than 0.
    std::map<std::array<int, 4>, int> seen;
    // Travel of the private cars, commercial LDVs, two/three-wheelers and buses
    // by region and year: every one is a divisor of the history split.
    double travel[4][17][kYears] = {};
    bool region4[9] = {};
    for (int i = 1; i <= kRows; ++i) {
        const int r = rt(1, i, 1), k = st(1, i, 1), v = lt(1, i, 1), m = tt(1, i, 1);
        // A row with any of these codes out of range is a spare one and must hold no stock in any
        // year. The region is not part of the test: a used row with a bad region is an error.
        const bool used = k >= 1 && k <= 12 && v >= 1 && v <= 3 && m >= 1 && m <= 8;
        if (!used) {
            for (int j = 1; j <= kYears; ++j) EXPECT_EQ(stock(i, j, 1), 0.0f) << "spare row " << i;
            continue;
        }
        ASSERT_TRUE(r >= 1 && r <= 16) << "row " << i;
        EXPECT_EQ(seen[(std::array<int, 4>{r, k, v, m})]++, 0) << "two rows with the codes of row " << i;
        for (int j = 1; j <= kYears; ++j) {
            const int y = 1979 + j;
            const float s = stock(i, j, 1);
            ASSERT_GE(s, 0.0f);
            EXPECT_GE(sales(i, j, 1), 0.0f);
            // Distance and fuel economy matter only where there is stock; build_fleet does not
            // fill them in for years without it.
            if (s > 0.0f) {
                EXPECT_GT(km(i, j, 1), 0.0f) << "row " << i << " " << y;
                EXPECT_GT(fe(i, j, 1), 0.0f) << "row " << i << " " << y;
            }
            if (sales(i, j, 1) > 0.0f) {
                EXPECT_GT(fe_new(i, j, 1), 0.0f) << "row " << i << " " << y;
            }
            // The ramp in private_share gives plug-in hybrids no stock before 2011, so build_fleet
            // leaves these years unfilled.
            if (k == 1 && v == 1 && m == PHV && y < 1995) {
                EXPECT_EQ(fe_new(i, j, 1), 0.0f) << "row " << i;
            }
            // Service 1 maps types 1 and 2 to segments 0 and 1, the only types build_fleet gives
            // it. The trucks, services 6 and 7, get -1 and are left out of the sums.
            const int seg = k == 1 ? v - 1 : k == 2 && v == 1 ? 2 : k == 3 && v == 3 ? 3 : -1;
            if (seg >= 0) travel[seg][r][j - 1] += static_cast<double>(s) * km(i, j, 1);
        }
        // Region 4 is the one for which has_private accepts every technology, so all eight must
        // still have stock in the last history year.
        if (r == 4 && k == 1 && v == 1 && stock(i, kYears, 1) > 0.0f) region4[m] = true;
    }
    for (int m = 1; m <= 8; ++m) EXPECT_TRUE(region4[m]) << "region 4 lacks private technology " << m;
    for (int seg = 0; seg < 4; ++seg)
        for (int r = 1; r <= 16; ++r)
            for (int j = 0; j < kYears; ++j) EXPECT_GT(travel[seg][r][j], 0.0) << "segment " << seg << " region " << r;
}

TEST_F(ExampleWorkbook, PassengerParametersStayWhereTheModelCanUseThem) {
    Book& b = *book_;
    b.sheet("Pass_LDV");
    // Survival curves and the curve numbers that index them.
    const auto tcoef = b.real("TCoef", 11), bcoef = b.real("BCoef", 11);
    for (int k = 1; k <= 11; ++k) {
        // The same formula as Survival::cumul at age 25. With the constants of ldv_curve, curve 1
        // (b 2.2, t 18) gives exp(-(27.2/18)^2.2), about 0.08, and curve 11 (b 3.2, t 32) about
        // 0.51, both inside the limits.
        const double s25 = std::exp(-std::pow((25 + bcoef(k, 1, 1)) / tcoef(k, 1, 1), bcoef(k, 1, 1)));
        EXPECT_GT(s25, 0.02) << "curve " << k;
        EXPECT_LT(s25, 0.9) << "curve " << k;
    }
    // These numbers select one of the 11 entries of TCoef and BCoef, so 0 or 12 would point
    // outside the tables.
    for (const char* n : {"BF", "BM", "BL", "TF", "TM", "TL"}) {
        const auto c = b.int16(n, 1, 16);
        for (int r = 1; r <= 16; ++r) EXPECT_TRUE(c(1, r, 1) >= 1 && c(1, r, 1) <= 11) << n << " " << r;
    }
    // In turnover_sales the rate of this name applies each year to the cars that stay in the last
    // age group. At 1 that group would never shrink, at 0 it would empty every year.
    const auto surv25 = b.real("surv_ann25", 1, 16);
    for (int r = 1; r <= 16; ++r) EXPECT_TRUE(surv25(1, r, 1) > 0 && surv25(1, r, 1) < 1);
    for (const char* n : {"Theta_1", "Theta_2"}) {
        const float t = b.real(n, 1)(1, 1, 1);
        EXPECT_TRUE(t > 0 && t < 1) << n;
    }

    // The ownership curve: saturation above today's ownership, falling shapes,
    // and partial adjustment from the 2020 history towards the curve at 2021
    // income that gives the 2021 history.
    b.sheet("Stock");
    const auto stock = b.real("STOCK", kRows, kYears);
    const auto rt = b.int16("RT", 1, kRows), st = b.int16("ST", 1, kRows), lt = b.int16("LT", 1, kRows);
    b.sheet("Pass_LDV");
    const auto sat = b.real("Darg_2", 1, 16), inner = b.real("Darg_3", 1, 16), slope = b.real("Darg_4", 1, 16);
    const float theta1 = b.real("Theta_1", 1)(1, 1, 1);
    for (int r = 1; r <= 16; ++r) {
        // Counts private and commercial vehicles together, since the ownership curve covers the
        // whole light-duty fleet. Column year - 1979 turns 2021 into 42.
        auto per_person = [&](int year) {
            double ldv = 0.0;
            for (int i = 1; i <= kRows; ++i)
                if (rt(1, i, 1) == r && st(1, i, 1) == 1 && (lt(1, i, 1) == 1 || lt(1, i, 1) == 2))
                    ldv += stock(i, year - 1979, 1);
            return ldv / drivers_.pop(r, year);
        };
        EXPECT_GT(sat(1, r, 1), 1.1 * per_person(2021)) << r;
        // With both shapes negative the curve rises with income: the inner exponential falls
        // towards 0, the outer one rises towards 1, and ownership approaches the saturation level
        // from below.
        EXPECT_LT(inner(1, r, 1), 0.0f) << r;
        EXPECT_LT(slope(1, r, 1), 0.0f) << r;
        const double curve = sat(1, r, 1) * std::exp(inner(1, r, 1) * std::exp(slope(1, r, 1) * drivers_.income(r, 2021)));
        // For example, with a theta of 0.2 and ownership of 0.50 in 2020 and 0.51 in 2021, the
        // curve would have to give 0.55, as 0.8 * 0.50 + 0.2 * 0.55 = 0.51.
        const double adjusted = (1.0 - theta1) * per_person(2020) + theta1 * curve;
        EXPECT_NEAR(adjusted / per_person(2021), 1.0, 0.001) << r;
    }

    // Fuel economy bounds, costs and the choice weights.
    const auto mpgbase = b.real("mpgbase", 8, 16), mpgmax = b.real("Mpgmax", 8, 16), ccoef = b.real("Ccoef", 8, 16),
               ccoef2 = b.real("Ccoef_2", 8, 16), vehcost = b.real("Vehcost", 8, 16),
               konst = b.real("LDV_Constant", 8, 16), prisub = b.real("PriSub6", 8, 16),
               numstats = b.real("Numstats", 8, 16), mma = b.real("MMA_at", 8, 16);
    const auto coef_veh = b.real("Coef_veh", 1, 16), coef_ful = b.real("Coef_ful", 1, 16),
               discrte = b.real("Discrte", 1, 16), adder_ev = b.real("Adder_EV", 1, 56),
               adder_phev = b.real("Adder_PHEV", 1, 56);
    const auto pback = b.int16("Pbackyrs", 1, 16), date = b.int16("LDV_Date", 8, 16);
    const float coef_mma = b.real("Coef_mma", 1)(1, 1, 1), fa1 = b.real("Coef_FA1", 1)(1, 1, 1),
                fa2 = b.real("Coef_FA2", 1)(1, 1, 1);
    for (int r = 1; r <= 16; ++r) {
        EXPECT_GT(discrte(1, r, 1), 0.0f);
        EXPECT_GT(pback(1, r, 1), 0);
        // Negative weights make a dearer vehicle or dearer fuel lower the utility; with the
        // opposite sign, buyers would prefer the costlier choice.
        EXPECT_LT(coef_veh(1, r, 1), 0.0f);
        EXPECT_LT(coef_ful(1, r, 1), 0.0f);
        for (int t = 1; t <= 8; ++t) {
            EXPECT_GT(mpgbase(t, r, 1), 0.0f) << t << " " << r;
            EXPECT_GE(mpgmax(t, r, 1), mpgbase(t, r, 1)) << t << " " << r;
            EXPECT_GT(ccoef(t, r, 1), 0.0f) << t << " " << r;
            EXPECT_GT(ccoef2(t, r, 1), 0.0f) << t << " " << r;
            EXPECT_LE(date(t, r, 1), 2022) << "technology " << t << " of region " << r << " not on sale";
            // Every term of the first projection year's utility, at the base fuel
            // economy and the dearest fuel, stays far from the float exponent limit.
            double cost = vehcost(t, r, 1) - prisub(t, r, 1);
            // Column 1 of the adders is 1995, so 2022 is column 28 and the last one, 56, is 2050.
            if (t == BEV) cost += adder_ev(1, 2022 - 1994, 1);
            if (t == PHV) cost += adder_phev(1, 2022 - 1994, 1);
            // Availability is relative to gasoline, technology 1, and capped at 1. The test for
            // zero avoids a division by zero where gasoline has no entry.
            const double favail = numstats(1, r, 1) > 0 ? std::min(1.0f, numstats(t, r, 1) / numstats(1, r, 1)) : 0.0;
            // The floor of 1e-6 keeps the logarithm finite, at about -13.8, for a technology with
            // no share.
            const double u = coef_veh(1, r, 1) * cost + coef_ful(1, r, 1) * 100.0 * 10.0 / mpgbase(t, r, 1) +
                             coef_mma * std::log(std::max(1e-6f, mma(t, r, 1))) + fa1 * std::exp(fa2 * favail) +
                             konst(t, r, 1);
            // Single-precision exp overflows at about 88, so a limit of 40 leaves ample room even
            // for the sum over all technologies.
            EXPECT_LT(std::abs(u), 40.0) << t << " " << r;
        }
    }

    // Shares that are shares of one whole, and bounded ramps.
    const auto ages = b.real("qUsedImports", 16, 25);
    for (int r = 1; r <= 16; ++r) {
        double sum = 0.0;
        for (int a = 1; a <= 25; ++a) sum += ages(r, a, 1);
        // The sum is taken over single-precision values, so it can miss 1 by rounding.
        EXPECT_NEAR(sum, 1.0, 1e-5) << r;
    }
    const auto split = b.real("PHEVsplit", 16);
    // The added term is 0.2808, so the starting split has to stay below about 0.669.
    for (int r = 1; r <= 16; ++r) EXPECT_LT(split(r, 1, 1) + 26 * 0.0108, 0.95) << r;
    for (const char* n : {"covid_ldv", "covid_transit"}) {
        const auto c = b.real(n, 16, 31);
        for (int r = 1; r <= 16; ++r)
            for (int y = 1; y <= 31; ++y) EXPECT_TRUE(c(r, y, 1) >= 0.6f && c(r, y, 1) <= 1.0f) << n;
    }
    const auto cdf = b.real("CDF", 1, 56);
    for (int c = 1; c <= 56; ++c) EXPECT_TRUE(cdf(1, c, 1) > 0.5f && cdf(1, c, 1) <= 1.0f);

    b.sheet("Pass_2WBusRail");
    for (const char* n : {"PolP"}) {
        const auto p = b.int16(n, 4, 16);
        for (int r = 1; r <= 16; ++r)
            for (int k = 1; k <= 4; ++k) EXPECT_TRUE(p(k, r, 1) >= 1 && p(k, r, 1) <= 3);
    }
    const auto polf = b.int16("PolF", 5, 16);
    for (int r = 1; r <= 16; ++r)
        for (int k = 1; k <= 5; ++k) EXPECT_TRUE(polf(k, r, 1) >= 1 && polf(k, r, 1) <= 3);
    // The index order differs between these ranges: LF_PASS and pkt_hist_rail have the region
    // first, InitMaxP has it second. Of the four first-index entries of InitMaxP only 2 and 3 are
    // checked below.
    const auto lf = b.real("LF_PASS", 16, 22, 4), rail = b.real("pkt_hist_rail", 16, 17),
               maxp = b.real("InitMaxP", 4, 16, 3);
    for (int r = 1; r <= 16; ++r) {
        for (int y = 1; y <= 22; ++y)
            for (int m = 1; m <= 4; ++m) EXPECT_GT(lf(r, y, m), 0.0f);
        for (int y = 1; y <= 17; ++y) EXPECT_GT(rail(r, y, 1), 0.0f);
        for (int l = 1; l <= 3; ++l)
            for (int k = 2; k <= 3; ++k) EXPECT_TRUE(maxp(k, r, l) > 0.0f && maxp(k, r, l) < 1.0f);
    }
}

// Commercial buyers choose with the private buyers' technology constants: with
// one new fuel economy per technology in both classes (the standard search
// allows no other), make/model availability (0.4 times the log of the average
// 2014-2015 share) is the only class term, so the commercial 2021 mix is the
// private one tilted by it. Commercial new cars never start below the private ones.
TEST_F(ExampleWorkbook, CommercialMixIsTheOneThePrivateConstantsGive) {
    static_assert(kComFe == 1.0, "the tilt below holds for equal fuel economies only");
    // The fleet is built again from the same drivers rather than read back from the workbook, so
    // the shares are doubles and the sums can be held to 1e-9.
    const Fleet f = build_fleet(drivers_);
    for (int r = 1; r <= 16; ++r) {
        // Gasoline is the reference at 1. The floor keeps the ratio of the two classes defined
        // where both shares are zero: it becomes 1, and the zero private share still gives zero.
        auto mma = [&](int c, int t) {
            return t == GAS ? 1.0 : std::max(0.5 * (f.share(r, c, t, 2014) + f.share(r, c, t, 2015)), 1e-6);
        };
        // The commercial vehicles of the truck regions are the truck model's light
        // trucks: gasoline, diesel, natural gas and electric only, the mix among them
        // the one the private constants give.
        auto held = [r](int t) { return !Fleet::truck_region(r) || t == GAS || t == DSL || t == CNG || t == BEV; };
        // The first two sums check that each class's shares add up to one. The third adds the
        // tilted private shares and is the divisor that makes the expected mix add up to one as
        // well.
        double sum1 = 0.0, sum2 = 0.0, sumw = 0.0;
        for (int t = GAS; t <= PHV; ++t) {
            sum1 += f.share(r, 1, t, 2021);
            sum2 += f.share(r, 2, t, 2021);
            if (held(t)) sumw += f.share(r, 1, t, 2021) * std::pow(mma(2, t) / mma(1, t), 0.4);
        }
        EXPECT_NEAR(sum1, 1.0, 1e-9) << "region " << r;
        EXPECT_NEAR(sum2, 1.0, 1e-9) << "region " << r;
        for (int t = GAS; t <= PHV; ++t) {
            // For example, take private shares of 0.9 gasoline and 0.1 electric, with electric
            // availability twice as high in the commercial class. The tilt is 2^0.4 = 1.32, the
            // sum 1.032, and the commercial electric share about 0.128. The commercial
            // availability itself comes from shares built with the same weights, so this checks
            // that the weights agree with their own result.
            const double want = held(t) ? f.share(r, 1, t, 2021) * std::pow(mma(2, t) / mma(1, t), 0.4) / sumw : 0.0;
            EXPECT_NEAR(f.share(r, 2, t, 2021), want, 1e-6) << "region " << r << " technology " << t;
            const VehicleRow* p = f.find(r, 1, 1, t);
            const VehicleRow* c = f.find(r, 1, 2, t);
            // A commercial row exists exactly where the private row exists and the region's
            // commercial fleet can hold the technology. Past this check a non-null c therefore
            // implies a non-null p, which the loop relies on.
            ASSERT_EQ(p == nullptr || !held(t), c == nullptr) << "region " << r << " technology " << t;
            if (!c) continue;
            for (int j = 0; j < kYears; ++j) {
                // build_fleet stores no new fuel economy for a year without sales, so there is
                // nothing to compare.
                if (c->sales[j] <= 0.0) continue;
                // The values are litres per 100 km, where less is better, so the commercial figure
                // must not exceed the private one.
                EXPECT_LE(c->fe_new[j], p->fe_new[j] + 1e-12) << "region " << r << " " << 1980 + j;
            }
        }
    }
}

}  // namespace
}  // namespace quor::examples::wb
