#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "rangereader/wk1_fixture.h"
#include "rangereader/zentwk1.h"
#include "system/farray.h"

using namespace quor;

namespace {

// The store built by hand: ranges laid out one after the other, element p of
// the store holding the value p unless given otherwise.
struct Store {
    Store() {
        for (auto& t : wk1_rngext.rngname) t = std::string_view();
        for (auto& t : wk1_rngext.rnglab) t = std::string_view();
        std::memset(&wk1_rngdat, 0, sizeof wk1_rngdat);
        for (int p = 1; p <= max_elements; ++p) wk1_rngdat.rngval[p - 1] = static_cast<float>(p);
    }
    int next = 1;
    // Range of rows r0..r1 and columns c0..c1 at the next free position.
    int add(std::string_view name, int r0, int c0, int r1, int c1) { return add_at(name, r0, c0, r1, c1, next); }
    int add_at(std::string_view name, int r0, int c0, int r1, int c1, int loc) {
        const int n = ++wk1_rngdat.icount;
        wk1_rngext.rngname[n - 1] = name;
        wk1fix::define_range(n, r0, c0, r1, c1, loc);
        next = loc + wk1_rngdat.rngdim[4][n - 1];
        return n;
    }
};

std::string captured(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

bool has(const std::string& out, std::string_view what) { return out.find(what) != std::string::npos; }

const char* kLarger = "  WARNING: worksheet input range dimension was larger than the\n";
const char* kSmaller = "  WARNING: specified variable dimension was larger than the\n";
const char* kFlag2 = "  in dimflag = 2\n";

}  // namespace

// The destination's picture against the range's: which warnings, which
// elements are copied from where, what keeps its content.
TEST(Getrngr, ShapesWarningsAndCopyExtents) {
    struct Case {
        const char* what;
        int rows, cols;    // the range, from worksheet row 1, column 1
        int ix, iy, iz;    // the destination
        bool larger, smaller, flag2;
        // (k, l, j) of the destination -> range row and column; 0 rows: keeps its content.
        std::function<std::pair<int, int>(int, int, int)> from;
    };
    const Case cases[] = {
        {"1x16 into (1,16,1)", 1, 16, 1, 16, 1, false, false, false,
         [](int, int l, int) { return std::pair{1, l}; }},
        {"16x1 into (1,16,1): store order", 16, 1, 1, 16, 1, false, false, false,
         [](int, int l, int) { return std::pair{l, 1}; }},
        {"16x1 into (16,1,1)", 16, 1, 16, 1, 1, false, false, false,
         [](int k, int, int) { return std::pair{k, 1}; }},
        {"48x56 into (16,56,3): blocks of 16 rows", 48, 56, 16, 56, 3, false, false, false,
         [](int k, int l, int j) { return std::pair{(j - 1) * 16 + k, l}; }},
        {"20x56 into (16,56,1): first 16 rows", 20, 56, 16, 56, 1, true, false, false,
         [](int k, int l, int) { return std::pair{k, l}; }},
        {"10x56 into (16,56,1): rows 11 on keep", 10, 56, 16, 56, 1, false, true, true,
         [](int k, int l, int) { return k <= 10 ? std::pair{k, l} : std::pair{0, 0}; }},
        {"32x56 into (16,56,3): block 3 keeps", 32, 56, 16, 56, 3, false, true, true,
         [](int k, int l, int j) { return j <= 2 ? std::pair{(j - 1) * 16 + k, l} : std::pair{0, 0}; }},
        {"20x3 into (8,3,3): whole blocks only", 20, 3, 8, 3, 3, false, true, true,
         [](int k, int l, int j) { return j <= 2 ? std::pair{(j - 1) * 8 + k, l} : std::pair{0, 0}; }},
        // Store order: the destination's rows slide against the range's.
        {"16x60 into (16,56,1): rows slide", 16, 60, 16, 56, 1, true, false, false,
         [](int k, int l, int) {
             const int i = (k - 1) * 56 + l - 1;
             return std::pair{i / 60 + 1, i % 60 + 1};
         }},
        {"1x20 into (8,16,1): first block row only", 1, 20, 8, 16, 1, true, true, false,
         [](int k, int l, int) { return k == 1 ? std::pair{1, l} : std::pair{0, 0}; }},
        {"1x5 into (8,1,1): a row into a column", 1, 5, 8, 1, 1, false, true, true,
         [](int k, int, int) { return k <= 5 ? std::pair{1, k} : std::pair{0, 0}; }},
        {"6x1 into (1,8,1): one element", 6, 1, 1, 8, 1, false, true, true,
         [](int, int l, int) { return l == 1 ? std::pair{1, 1} : std::pair{0, 0}; }},
        {"1x30 into (20,1,1): 20 of a row", 1, 30, 20, 1, 1, true, false, false,
         [](int k, int, int) { return std::pair{1, k}; }},
        {"3x4 into (6,1,1) mixed, one-dimensional: the first row's 4", 3, 4, 6, 1, 1, true, true, false,
         [](int k, int, int) { return k <= 4 ? std::pair{1, k} : std::pair{0, 0}; }},
        {"3x4 into (12,2,1) mixed: 3x2", 3, 4, 12, 2, 1, true, true, false,
         [](int k, int l, int) {
             const int i = (k - 1) * 2 + l - 1;  // 3 rows of 2 taken in store order
             return k <= 3 ? std::pair{i / 4 + 1, i % 4 + 1} : std::pair{0, 0};
         }},
    };
    for (const Case& c : cases) {
        Store s;
        s.add("PAD", 1, 1, 1, 3);  // the range under test does not start at position 1
        const int n = s.add("R", 1, 1, c.rows, c.cols);
        Array<float, 3> v({c.ix, c.iy, c.iz});
        v.fill(-7.0f);
        const std::string out = captured([&] { getrngr("R", v); });
        EXPECT_EQ(has(out, kLarger), c.larger) << c.what << "\n" << out;
        EXPECT_EQ(has(out, kSmaller), c.smaller) << c.what << "\n" << out;
        EXPECT_EQ(has(out, kFlag2), c.flag2) << c.what << "\n" << out;
        for (int j = 1; j <= c.iz; ++j)
            for (int l = 1; l <= c.iy; ++l)
                for (int k = 1; k <= c.ix; ++k) {
                    const auto [row, col] = c.from(k, l, j);
                    const float want =
                        row == 0 ? -7.0f : static_cast<float>(igetloc(n, row, col));
                    ASSERT_EQ(v(k, l, j), want) << c.what << " at " << k << "," << l << "," << j;
                }
    }
}

// The warnings word for word; the "dimensions" lines show the range as rows,
// columns and the destination as x*z, y.
TEST(Getrngr, WarningTexts) {
    Store s;
    s.add("WIDE", 3, 2, 22, 57);  // 20 rows, 56 columns
    Array<float, 3> v({16, 56, 1});
    std::string out = captured([&] { getrngr("wide", v); });
    EXPECT_EQ(out,
              "  WARNING: worksheet input range dimension was larger than the\n"
              "           specified variable range.\n"
              "           range name: WIDE            \n"
              "           worksheet range dimensions:          20 ,          56\n"
              "           variable dimensions:          16 ,          56\n"
              "           note: dimensions are listed as x*z,y for 3 dimensional arrays\n"
              "  ACTION:  the specified variable will be assigned until dimension\n"
              "           limits are reached.\n");

    Store s2;
    s2.add("SHORT", 3, 2, 12, 57);  // 10 rows, 56 columns
    out = captured([&] { getrngr("Short", v); });
    EXPECT_EQ(out,
              "  WARNING: specified variable dimension was larger than the\n"
              "           worksheet input range.\n"
              "           range name: SHORT           \n"
              "           worksheet range dimensions:          10 ,          56\n"
              "           variable dimensions:          16 ,          56\n"
              "           note: dimensions are listed as x*z,y for 3 dimensional arrays\n"
              "  ACTION:  the specified variable will be assigned using the worksheet\n"
              "           range data that was available\n"
              "\n"
              "  in dimflag = 2\n"
              "  rngdim 4 & 2           12           3\n"
              "  rngdim 3 & 1           57           2\n"
              "  ix,iy,iz           16          56           1\n"
              "\n");

    // A one-dimensional destination of a range with rows and columns is seen as one row of ix.
    Store s3;
    s3.add("T", 1, 1, 2, 3);
    Array<float, 3> w({4, 1, 1});
    out = captured([&] { getrngr("T", w); });
    EXPECT_TRUE(has(out, "           variable dimensions:           1 ,           4\n")) << out;
    // A range of one cell is seen as a column.
    Store s4;
    s4.add("ONE", 5, 3, 5, 3);
    out = captured([&] { getrngr("One", w); });
    EXPECT_TRUE(has(out, "           variable dimensions:           4 ,           1\n")) << out;
    EXPECT_EQ(w(1, 1, 1), static_cast<float>(igetloc(1, 5, 3)));
}

TEST(Getrng, LookupAndNotFound) {
    Store s;
    s.add("DARG_1", 1, 1, 1, 2);
    s.add("DUP", 1, 1, 1, 1);
    s.add("DUP", 2, 2, 2, 2);
    wk1_rngext.rngname[10] = "STALE";  // a name left in a slot beyond icount
    EXPECT_EQ(igetname("DARG_1"), 1);
    EXPECT_EQ(igetname("DUP"), 3);  // the last equal slot wins
    EXPECT_EQ(igetname("STALE"), -1);
    EXPECT_EQ(igetname(""), -1);  // a blank name never matches an unused slot

    Array<float, 1> v({2});
    getrngr("darg_1", as3(v.view()));  // the lookup ignores case
    EXPECT_EQ(v(1), 1.0f);
    EXPECT_EQ(v(2), 2.0f);
    EXPECT_TRUE(has(captured([&] { getrngr("DARG_1_AND_MORE_TEXT", as3(v.view())); }),
                    "in the worksheet file: DARG_1_AND_MORE_\n"));  // cut to 16
    Array<std::int16_t, 1> iv({2});

    for (const char* name : {"Missing", "stale", ""}) {
        v.fill(7.0f);
        iv.fill(7);
        std::vector<char> texts(2 * 4, 'x');
        const std::string out = captured([&] {
            getrngr(name, as3(v.view()));
            getrngi(name, as3(iv.view()));
            getrngc(name, texts, 4, 2, 1, 1);
        });
        std::string upper(name);
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const std::string msg = "\n"
                                "  ----------------------------------------------\n"
                                "  ERROR: The following range name was not found\n"
                                "         in the worksheet file: " +
                                padded(upper, 16) +
                                "\n"
                                "  ----------------------------------------------\n"
                                "\n";
        EXPECT_EQ(out, msg + msg + msg) << name;
        EXPECT_EQ(v(1), 7.0f);
        EXPECT_EQ(v(2), 7.0f);
        EXPECT_EQ(iv(1), 7);
        EXPECT_EQ(std::string(texts.begin(), texts.end()), "xxxxxxxx");
    }
}

// A range of the workbook loaded last, found in any case; ranges of an earlier load are gone.
TEST(Getrng, SeesTheWorksheetLoadedLast) {
    using namespace wk1fix;
    const std::string text =
        book(named("Darg_1", "=A!R1C1:R1C2") + named("OnB", "=B!R1C1"),
             sheet("A", row(num("1.5") + num("2.5"))) + sheet("B", row(num("9"))));
    WorkbookUnit u(write_temp(text));
    Array<float, 1> v({2});
    captured([&] {
        readrngxml(u, "A");
        getrngr("darg_1", as3(v.view()));
    });
    EXPECT_EQ(v(1), 1.5f);
    EXPECT_EQ(v(2), 2.5f);
    const std::string out = captured([&] {
        readrngxml(u, "B");
        getrngr("darg_1", as3(v.view()));
    });
    EXPECT_TRUE(has(out, "in the worksheet file: DARG_1")) << out;
}

TEST(Getrngi, RoundsHalvesAwayAndWrapsTo16Bits) {
    const struct {
        float in;
        std::int16_t out;
    } cases[] = {{2.5f, 3},        {-2.5f, -3},         {2.49f, 2},     {40000.0f, -25536},
                 {32767.5f, -32768}, {-32768.6f, 32767}, {65536.0f, 0}, {-0.4f, 0}};
    Store s;
    const int n = s.add("I", 1, 1, 1, 8);
    for (int i = 0; i < 8; ++i) wk1_rngdat.rngval[wk1_rngdat.rngloc[n - 1] - 1 + i] = cases[i].in;
    Array<std::int16_t, 1> v({8});
    getrngi("i", as3(v.view()));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(v(i + 1), cases[i].out) << cases[i].in;
}

// Every 16-bit element stored as another value than the workbook's keeps the
// workbook's for messages, however many there are, until it is filled again.
TEST(Getrngi, KeepsTheWorkbookValueOfEveryElementStoredOtherwise) {
    constexpr int n = 200;
    Store s;
    const int r = s.add("I", 1, 1, 1, n);
    float* in = &wk1_rngdat.rngval[wk1_rngdat.rngloc[r - 1] - 1];
    // Odd elements 1e30 (stored as 0), the others a whole number, 1e-30 or 2.4.
    for (int i = 0; i < n; ++i) in[i] = i % 2 == 0 ? 1e30f : i == 7 ? 1e-30f : i == 9 ? 2.4f : static_cast<float>(i);
    Array<std::int16_t, 1> v({n});
    getrngi("i", as3(v.view()));
    float w = 0.0f;
    for (int i = 0; i < n; i += 2) {
        ASSERT_TRUE(workbook_value_of(&v(i + 1), w)) << i;
        EXPECT_EQ(w, 1e30f);
        EXPECT_EQ(v(i + 1), 0);
    }
    ASSERT_TRUE(workbook_value_of(&v(8), w));
    EXPECT_EQ(w, 1e-30f);
    ASSERT_TRUE(workbook_value_of(&v(10), w));
    EXPECT_EQ(w, 2.4f);
    EXPECT_EQ(v(10), 2);
    EXPECT_FALSE(workbook_value_of(&v(4), w));  // 3 stored as 3
    // Filled again with values 16 bits hold as they stand: nothing is claimed.
    for (int i = 0; i < n; ++i) in[i] = static_cast<float>(i);
    getrngi("i", as3(v.view()));
    for (int i = 1; i <= n; ++i) EXPECT_FALSE(workbook_value_of(&v(i), w)) << i;
}

TEST(Getrngc, TextsOfStringNumbers) {
    Store s;
    const int n = s.add("LABS", 1, 1, 2, 2);
    wk1_rngext.rnglab[0] = "alpha";
    wk1_rngext.rnglab[1] = "a much longer text";
    wk1_rngext.rnglab[9999] = "last";
    const float vals[] = {1.0f, 2.0f, 10000.0f, 10001.0f};  // row by row
    for (int i = 0; i < 4; ++i) wk1_rngdat.rngval[wk1_rngdat.rngloc[n - 1] - 1 + i] = vals[i];
    std::vector<char> t(2 * 2 * 6, 'x');
    getrngc("labs", t, 6, 2, 2, 1);
    // Column-major texts of 6: (1,1) (2,1) (1,2) (2,2).
    EXPECT_EQ(std::string(t.begin(), t.end()), std::string("alpha ") + "last  " + "a much" + "      ");

    // Values that name no text (0, negative) give blanks.
    wk1_rngdat.rngval[wk1_rngdat.rngloc[n - 1] - 1] = 0.0f;
    wk1_rngdat.rngval[wk1_rngdat.rngloc[n - 1]] = -3.0f;
    getrngc("labs", t, 6, 2, 2, 1);
    EXPECT_EQ(std::string(t.begin(), t.begin() + 6), "      ");
    EXPECT_EQ(std::string(t.begin() + 12, t.begin() + 18), "      ");
}

// The destination may be a window of a larger array; nothing outside it changes.
TEST(Getrngr, WindowOfALargerArray) {
    Store s;
    const int n = s.add("W", 1, 1, 4, 3);  // 4 rows, 3 columns into (2, 3, 2)
    Array<float, 3> big({Dim(0, 4), Dim(1990, 2000), Dim(5)});
    big.fill(-1.0f);
    getrngr("W", big.window({Dim(2, 3), Dim(1995, 1997), Dim(3, 4)}));
    int changed = 0;
    for (int a = 0; a <= 4; ++a)
        for (int y = 1990; y <= 2000; ++y)
            for (int b = 1; b <= 5; ++b) {
                const bool inside = a >= 2 && a <= 3 && y >= 1995 && y <= 1997 && b >= 3 && b <= 4;
                if (!inside) {
                    ASSERT_EQ(big(a, y, b), -1.0f) << a << "," << y << "," << b;
                    continue;
                }
                const int k = a - 1, l = y - 1994, j = b - 2;
                EXPECT_EQ(big(a, y, b), static_cast<float>(igetloc(n, (j - 1) * 2 + k, l)));
                ++changed;
            }
    EXPECT_EQ(changed, 12);
}

// A copy may run on past its range into the next one, never past the store.
TEST(Getrngr, NeverReadsBeyondTheStore) {
    Store s;
    s.add_at("LAST", 1, 1, 2, 2, max_elements - 3);  // positions 149,997 to 150,000
    Array<float, 3> v({1, 10, 1});                  // a row of 10: h = 1, w = 1, flag 1: 10 elements
    v.fill(7.0f);
    captured([&] { getrngr("LAST", v); });
    for (int l = 1; l <= 4; ++l) EXPECT_EQ(v(1, l, 1), static_cast<float>(max_elements - 4 + l));
    for (int l = 5; l <= 10; ++l) EXPECT_EQ(v(1, l, 1), 0.0f);

    Store s2;
    s2.add("A", 1, 1, 2, 2);
    s2.add("B", 1, 1, 1, 1);
    captured([&] { getrngr("A", v); });
    for (int l = 1; l <= 10; ++l) EXPECT_EQ(v(1, l, 1), static_cast<float>(l)) << "runs into B and beyond";
}
