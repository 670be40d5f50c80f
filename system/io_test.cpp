#include "system/io.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <random>
#include <charconv>
#include <cstring>

#include "system/errors.h"

using namespace quor;

namespace {

std::string blanks(std::size_t n) { return std::string(n, ' '); }

constexpr float nanf_ = std::numeric_limits<float>::quiet_NaN();
constexpr float inff_ = std::numeric_limits<float>::infinity();

struct LineCase {
    const char* what;
    std::function<std::string()> make;
    std::string expect;
};

}  // namespace

TEST(ListLine, FieldsAndSeparators) {
    const LineCase cases[] = {
        {"no items", [] { return ListLine().str(); }, ""},
        {"zero", [] { return (ListLine() << 0.0f).str(); }, "   0.00000000    "},
        {"one", [] { return (ListLine() << 1.0f).str(); }, "   1.00000000    "},
        {"text then real", [] { return (ListLine() << "abc" << 1.0f).str(); }, " abc   1.00000000    "},
        {"0.1 in fixed form", [] { return (ListLine() << 0.1f).str(); }, "  0.100000001    "},
        {"negative below one", [] { return (ListLine() << -0.5f).str(); }, " -0.500000000    "},
        {"nine digits before the point", [] { return (ListLine() << 123456789.0f).str(); }, "   123456792.    "},
        {"1e9 in exponent form", [] { return (ListLine() << 1e9f).str(); }, "   1.00000000E+09"},
        {"small negative", [] { return (ListLine() << -2.5e-5f).str(); }, "  -2.49999994E-05"},
        {"below 0.1", [] { return (ListLine() << 0.0625f).str(); }, "   6.25000000E-02"},
        {"NaN", [] { return (ListLine() << nanf_).str(); }, " " + blanks(13) + "NaN"},
        {"Infinity", [] { return (ListLine() << inff_).str(); }, " " + blanks(8) + "Infinity"},
        {"-Infinity", [] { return (ListLine() << -inff_).str(); }, " " + blanks(7) + "-Infinity"},
        {"two reals", [] { return (ListLine() << 1.0f << 2.0f).str(); }, "   1.00000000       2.00000000    "},
        {"int32", [] { return (ListLine() << std::int32_t(5)).str(); }, " " + blanks(10) + "5"},
        {"int32 smallest", [] { return (ListLine() << std::int32_t(-2147483647 - 1)).str(); }, " -2147483648"},
        {"int16", [] { return (ListLine() << std::int16_t(5)).str(); }, " " + blanks(5) + "5"},
        {"int16 smallest", [] { return (ListLine() << std::int16_t(-32768)).str(); }, " -32768"},
        {"int16 then int32", [] { return (ListLine() << std::int16_t(7) << std::int32_t(2020)).str(); },
         "      7        2020"},
        {"text right after text", [] { return (ListLine() << "ab" << "cd ").str(); }, " abcd "},
        {"text after a number", [] { return (ListLine() << std::int32_t(5) << "x").str(); }, " " + blanks(10) + "5 x"},
        {"number after two texts", [] { return (ListLine() << "Year " << "is" << std::int16_t(1)).str(); },
         " Year is      1"},
        {"blank text", [] { return (ListLine() << " ").str(); }, "  "},
        {"bool", [] { return (ListLine() << true << false).str(); }, " T F"},
        {"bool after text", [] { return (ListLine() << "on" << true << std::int16_t(1)).str(); }, " on T      1"},
        {"double one", [] { return (ListLine() << 1.0).str(); }, "   1.0000000000000000     "},
        {"double 0.1", [] { return (ListLine() << 0.1).str(); }, "  0.10000000000000001     "},
        {"double exponent", [] { return (ListLine() << 1e20).str(); }, " " + blanks(2) + "1.0000000000000000E+020"},
        {"double 10^17 in exponent form", [] { return (ListLine() << 1e17).str(); }, "   1.0000000000000000E+017"},
        {"double below 0.1", [] { return (ListLine() << 0.0625).str(); }, "   6.2500000000000000E-002"},
        {"double below 10^17", [] { return (ListLine() << 99999999999999984.0).str(); }, "   99999999999999984.     "},
        {"double negative exponent", [] { return (ListLine() << -2.5e-300).str(); }, "  -2.5000000000000000E-300"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.make(), c.expect) << c.what;
}

TEST(Format, Descriptors) {
    struct Case {
        const char* source;
        std::vector<FmtItem> items;
        std::string expect;
    };
    const Case cases[] = {
        // Diagnostic records: label right-aligned, items running out stop at the next data field.
        {"(A30,1x,3(I4,1x),9(F14.6,1x))",
         {"label", std::int64_t(1), std::int64_t(2020), std::int64_t(3), 0.5f, -1.25f},
         blanks(25) + "label" + "    1 2020    3       0.500000      -1.250000"},
        {"(A30,1x,3(I4,1x),9(F14.6,1x))", {"a label longer than thirty characters"}, "a label longer than thirty cha"},
        {"(A30,1x,3(I4,1x),9(F14.6,1x))",
         {"x", std::int64_t(12345), std::int64_t(-999), std::int64_t(-1000), 1e9f},
         blanks(29) + "x **** -999 **** **************"},
        // A positioning descriptor writes nothing unless something follows it on the line.
        {"(I3,1X)", {std::int64_t(1)}, "  1"},
        {"(10X)", {}, ""},
        {"(I2,3X,'|')", {std::int64_t(1)}, " 1   |"},
        {"(2X,I2)", {std::int64_t(1)}, "   1"},
        {"(2(I2,2X))", {std::int64_t(1), std::int64_t(2), std::int64_t(3)}, " 1   2\n 3"},
        // Report record.
        {"(a,a,a,a,A,a,I4,a,A3,a,I4,a,F12.3)",
         {"scen", ",", "date", ",", "LDV", ",", std::int64_t(2020), ",", "USAX", ",", std::int64_t(1), ",", 12.3456f},
         "scen,date,LDV,2020,USA,   1,      12.346"},
        {"(a,a,a,a,A,a,I4,a,A3,a,I4,a,F8.1)",
         {"s", ",", "d", ",", "B", ",", std::int64_t(2050), ",", "US", ",", std::int64_t(17), ",", -1e9f},
         "s,d,B,2050, US,  17,********"},
        {"(i4, 16F11.4)", {std::int64_t(2010), 1.5f, 2.25f}, "2010     1.5000     2.2500"},
        {"(F5.1)", {12.34f}, " 12.3"},
        {"(F5.1)", {1234.5f}, "*****"},
        {"(F4.3)", {0.5f}, ".500"},
        {"(F5.3)", {0.5f}, "0.500"},
        {"(F5.3)", {-0.5f}, "-.500"},
        {"(F6.3)", {-0.5f}, "-0.500"},
        {"(F5.2)", {-0.001f}, "-0.00"},
        {"(F4.2)", {-0.001f}, "-.00"},
        {"(F11.0)", {1234.4f}, "      1234."},
        {"(F8.2)", {0.125}, "    0.12"},  // exactly rounded: the double 0.125 is a tie, rounded to even
        {"(F8.2)", {nanf_}, "     NaN"},
        {"(F8.2)", {inff_}, "Infinity"},
        {"(F7.2)", {inff_}, "    Inf"},
        {"(F8.2)", {-inff_}, "    -Inf"},
        {"(F9.2)", {-inff_}, "-Infinity"},
        {"(F2.0)", {inff_}, "**"},
        {"(F2.0)", {nanf_}, "**"},
        {"(3F10.2)", {1.0f, 2.0f, 3.0f, 4.0f}, "      1.00      2.00      3.00\n      4.00"},
        // Reversion to the last top-level group, repeat count included.
        {"(I2,2(F5.1))", {std::int64_t(1), 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, " 1  1.0  2.0\n  3.0  4.0\n  5.0"},
        {"(i4,\": Parked \",F5.1,i3,\"-year-old \",a,\" freighters in \",a)",
         {std::int64_t(2030), 2.0f, std::int64_t(5), "B7", "USA"},
         "2030: Parked   2.0  5-year-old B7 freighters in USA"},
        {"(\"FTMAC\",\", \",I5,\", \",I3,\", \",3(F12.1,\", \"))",
         {std::int64_t(2020), std::int64_t(1), 1.0f, 2.0f, 3.0f},
         "FTMAC,  2020,   1,          1.0,          2.0,          3.0, "},
        {"(\"No \",a,\" freighters in \",a)", {}, "No "},
        {"('it''s',I2)", {std::int64_t(5)}, "it's 5"},
        {"(i4,a,i2,F8.1,F10.1)", {std::int64_t(2040), "CHI", std::int64_t(3), 12.3f, 100.0f}, "2040CHI 3    12.3     100.0"},
        {"()", {}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.source).render(c.items), c.expect) << c.source;
    EXPECT_EQ(Format("(I3,A)").render({std::int64_t(7), "ab"}), "  7ab");  // the initializer-list form
    std::string buf = "old";
    Format("(I3,1X)").render_to(buf, {std::int64_t(7)});
    EXPECT_EQ(buf, "old  7");
    EXPECT_EQ(fmt_f(0.5f, 8, 2), "    0.50");
    EXPECT_EQ(fmt_i(-12, 4), " -12");
    EXPECT_EQ(fmt_i(12345, 4), "****");
}

TEST(Format, MisuseIsRefused) {
    EXPECT_THROW(Format("(Q5)"), std::invalid_argument);
    EXPECT_THROW(Format("(I4"), std::invalid_argument);
    EXPECT_THROW(Format("(F8)"), std::invalid_argument);
    EXPECT_THROW(Format("('open)"), std::invalid_argument);
    EXPECT_THROW(Format("(I4)").render({1.5f}), std::invalid_argument);
    EXPECT_THROW(Format("(F8.2)").render({std::int64_t(1)}), std::invalid_argument);
    EXPECT_THROW(Format("(A)").render({std::int64_t(1)}), std::invalid_argument);
    // Items left over and nothing in the format that could take them.
    EXPECT_THROW(Format("('x')").render({std::int64_t(1)}), std::invalid_argument);
}

TEST(Reading, FreeForm) {
    struct IntCase {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    const IntCase ints[] = {
        {"", false, 0},         {"   ", false, 0},       {"abc", false, 0},         {"12abc", false, 0},
        {"2040.5", false, 0},   {"2040,xyz", true, 2040}, {" 12/", true, 12},        {"+7", true, 7},
        {"  -3 9", true, -3},   {",5", false, 0},        {"1e3", false, 0},         {"2147483648", false, 0},
        {"-2147483648", true, -2147483647 - 1},          {"-", false, 0},           {"0012", true, 12},
        {"+-5", false, 0},      {"2045\t! comment", true, 2045}, {"\t 7\t", true, 7}, {"\t", false, 0},
    };
    for (const auto& c : ints) {
        std::int32_t v = -99;
        EXPECT_EQ(read_int(c.text, v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.ok ? c.value : -99) << '"' << c.text << '"';
    }

    struct RealCase {
        const char* text;
        bool ok;
        float value;
    };
    const RealCase reals[] = {
        {"12", true, 12.0f},     {"-1.5", true, -1.5f},   {".5", true, 0.5f},       {"1.5E3", true, 1500.0f},
        {"1.5e+03", true, 1500.0f}, {"2D-3", true, 2e-3f}, {"1.", true, 1.0f},       {"+7", true, 7.0f},
        {"0.1", true, 0.1f},     {" 3.25/", true, 3.25f}, {"1,2", true, 1.0f},      {"inf", true, inff_},
        {"-Infinity", true, -inff_}, {"", false, 0},      {"   ", false, 0},        {"abc", false, 0},
        {"12abc", false, 0},     {"1.5E", false, 0},      {".", false, 0},          {"e5", false, 0},
        {"1.5.2", false, 0},     {"0x10", false, 0},      {"infinit", false, 0},
        {"\t2.5\t", true, 2.5f},  {"1e39", true, inff_},    {"-1d99", true, -inff_},  {"1e-50", true, 0.0f},
        {"+.5e+1", true, 5.0f},  {"1e-45", true, 1e-45f}, {"3.4028235e38", true, 3.4028235e38f},
    };
    for (const auto& c : reals) {
        float v = -99.0f;
        EXPECT_EQ(read_real(c.text, v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.ok ? c.value : -99.0f) << '"' << c.text << '"';
    }
    float nan_read = 0;
    EXPECT_TRUE(read_real("NaN", nan_read));
    EXPECT_TRUE(std::isnan(nan_read));
    double d = 0;
    EXPECT_TRUE(read_double("0.1", d));
    EXPECT_EQ(d, 0.1);
    EXPECT_TRUE(read_double("2D-3", d));
    EXPECT_EQ(d, 2e-3);
}

TEST(Reading, ErrorsNameTheItemAndTheFile) {
    std::int32_t v = 0;
    std::string bad;
    EXPECT_FALSE(read_int(" 12abc rest", v, &bad));
    EXPECT_EQ(bad, "12abc");
    EXPECT_EQ(read_int_or_fail(" 42,", "ctl.txt"), 42);
    try {
        read_int_or_fail("2040.5", "ctl.txt");
        FAIL() << "no error";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Number);
        EXPECT_EQ(e.file(), "ctl.txt");
        EXPECT_NE(std::string(e.what()).find("2040.5"), std::string::npos) << e.what();
    }
    EXPECT_EQ(read_real_or_fail("1.5", "book.xml"), 1.5f);
    EXPECT_THROW(read_real_or_fail("", "book.xml"), FatalError);
}

namespace {

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "io_test_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    static void put(const std::string& p, const std::string& content) { std::ofstream(p, std::ios::binary) << content; }
    static std::string get(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(FileTest, OpenWithoutStatusKeepsOldContentUntilTheFirstWrite) {
    const std::string p = path("report.csv");
    put(p, "old 1\nold 2\nold 3\n");
    {
        TextUnit u(p, TextUnit::Mode::Default);
        u.close();
    }
    EXPECT_EQ(get(p), "old 1\nold 2\nold 3\n");
    {
        TextUnit u(p, TextUnit::Mode::Default);
        u.write_line("new");
        u.write_line("");
        u.write_line("last");
    }  // the destructor flushes
    EXPECT_EQ(get(p), "new\n\nlast\n");
}

// Outputs that do not exist are created; inputs are read, never created: a
// missing one is a missing-file error naming it.
TEST_F(FileTest, MissingOutputsAreCreatedMissingInputsAreNot) {
    const std::string a = path("a.txt"), b = path("b.txt");
    TextUnit(a, TextUnit::Mode::Default).close();
    TextUnit(b, TextUnit::Mode::Append).close();
    for (const auto& p : {a, b}) {
        EXPECT_TRUE(std::filesystem::exists(p)) << p;
        EXPECT_EQ(std::filesystem::file_size(p), 0u) << p;
    }
    const std::string c = path("c.bin"), d = path("d.txt"), e = path("e.txt"), f = path("f.xml");
    for (auto open : std::initializer_list<std::pair<std::string, std::function<void()>>>{
             {c, [&] { BinaryStream{c}; }},
             {d, [&] { read_whole_file(d); }},
             {e, [&] { TextUnit(e, TextUnit::Mode::Read); }},
             {f, [&] { InputWindow().open(f, 64, 1, '\n'); }}}) {
        try {
            open.second();
            ADD_FAILURE() << "opened " << open.first;
        } catch (const FatalError& err) {
            EXPECT_EQ(err.kind(), ErrorKind::Missing);
            EXPECT_EQ(err.file(), open.first);
            EXPECT_EQ(std::string(err.what()), "cannot open file '" + open.first + "': there is no such file");
        }
        EXPECT_FALSE(std::filesystem::exists(open.first)) << open.first;
    }
    put(d, "abc\n");
    EXPECT_EQ(read_whole_file(d), "abc\n");
    put(e, "line\n");
    TextUnit u(e, TextUnit::Mode::Read);
    std::string l;
    ASSERT_TRUE(u.read_line(l));
    EXPECT_EQ(l, "line");
    EXPECT_THROW(u.write_line("x"), FatalError);
}

TEST_F(FileTest, AppendFollowsOldContent) {
    const std::string p = path("AllOut.txt");
    put(p, "run 1\n");
    TextUnit u;
    u.open(p, TextUnit::Mode::Append);
    u.write_line("run 2");
    TextUnit moved(std::move(u));
    EXPECT_FALSE(u.is_open());
    moved.write_line("run 2 end");
    moved.close();
    EXPECT_EQ(get(p), "run 1\nrun 2\nrun 2 end\n");
}

TEST_F(FileTest, ReadLinesAndRecords) {
    const std::string p = path("in.txt");
    put(p, "abc\r\n\nlong line here\nno newline");
    TextUnit u(p, TextUnit::Mode::Default);
    std::string l;
    ASSERT_TRUE(u.read_line(l));
    EXPECT_EQ(l, "abc");
    ASSERT_TRUE(u.read_record(l, 5));
    EXPECT_EQ(l, "     ");
    ASSERT_TRUE(u.read_record(l, 4));
    EXPECT_EQ(l, "long");
    ASSERT_TRUE(u.read_line(l));
    EXPECT_EQ(l, "no newline");
    EXPECT_FALSE(u.read_line(l));
    u.close();
    EXPECT_EQ(get(p), "abc\r\n\nlong line here\nno newline");  // reading changes nothing
}

TEST_F(FileTest, BinaryStreamReadsExactlyOrNamesTheFile) {
    const std::string p = path("restart.unf");
    put(p, "12345678");
    BinaryStream s(p);
    char buf[8] = {};
    s.read(buf, 4);
    EXPECT_EQ(std::string(buf, 4), "1234");
    try {
        s.read(buf, 8);
        FAIL() << "no error";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::EndOfFile);
        EXPECT_EQ(e.file(), p);
        EXPECT_NE(std::string(e.what()).find(p), std::string::npos) << e.what();
    }
    s.close();
    EXPECT_EQ(get(p), "12345678");  // opening did not empty it

    BinaryStream w(p);
    w.read(buf, 2);
    w.write("ab", 2);  // a write after a read goes to the current position
    w.close();
    EXPECT_EQ(get(p), "12ab5678");
}

TEST_F(FileTest, OpenFailuresNameTheFile) {
    const std::string p = path("no/such/dir/file.txt");
    for (auto open : std::initializer_list<std::function<void()>>{
             [&] { TextUnit(p, TextUnit::Mode::Default); }, [&] { TextUnit(p, TextUnit::Mode::Append); },
             [&] { TextUnit(dir_.string(), TextUnit::Mode::Default); }, [&] { TextUnit(dir_.string(), TextUnit::Mode::Read); },
             [&] { BinaryStream{dir_.string()}; }, [&] { read_whole_file(dir_.string()); },
             [&] { InputWindow().open(dir_.string(), 64, 1, '\n'); }}) {
        try {
            open();
            ADD_FAILURE() << "no error";
        } catch (const FatalError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Open);
            EXPECT_NE(std::string(e.what()).find("'"), std::string::npos);
            EXPECT_TRUE(e.file() == p || e.file() == dir_.string()) << e.file();
        }
    }
}

// A window over an input file holds what was asked for, keeps the bytes it
// held from the new start on, grows for a larger span, ends at the file's
// end, and is followed by its end byte and zeros.
TEST_F(FileTest, InputWindowMovesOverTheFile) {
    const std::string p = path("book.xml");
    std::string text(1000, ' ');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + (i * 7) % 26);
    put(p, text);
    InputWindow w;
    w.open(p, 100, 8, '\n');
    EXPECT_EQ(w.size(), 1000u);
    struct Case {
        std::size_t from, n, begin, end;
    } cases[] = {
        {0, 1, 0, 100},      // the buffer filled
        {50, 50, 0, 100},    // held already: no move
        {60, 50, 60, 160},   // moves on, keeping 60..99
        {60, 250, 60, 310},  // larger than the buffer: it grows to twice its size or more
        {990, 5, 990, 1000}, // cut at the file's end
        {1000, 1, 990, 1000},
        {0, 2000, 0, 1000},
        {400, 1, 0, 1000},
    };
    for (const Case& c : cases) {
        w.fill(c.from, c.n);
        EXPECT_EQ(w.begin(), c.begin) << c.from << " " << c.n;
        ASSERT_EQ(w.end(), c.end) << c.from << " " << c.n;
        EXPECT_EQ(std::string_view(w.at(w.begin()), w.end() - w.begin()), std::string_view(text).substr(w.begin(), w.end() - w.begin()));
        EXPECT_EQ(*w.at(w.end()), '\n');
        EXPECT_EQ(std::string(w.at(w.end()) + 1, 7), std::string(7, '\0'));
    }
    InputWindow moved(std::move(w));
    EXPECT_FALSE(w.is_open());
    EXPECT_EQ(std::string_view(moved.at(400), 3), std::string_view(text).substr(400, 3));
}

// A file that is cut short or written while it is read through a window is
// a read error naming it, at the next fill; nothing read so far is mixed with
// what it holds now.
TEST_F(FileTest, InputWindowStopsWhenTheFileChanges) {
    const std::string p = path("book.xml");
    for (int k = 0; k < 2; ++k) {
        put(p, std::string(1000, 'x'));
        InputWindow w;
        w.open(p, 100, 1, '\n');
        w.fill(0, 1);
        if (k == 0) {
            std::filesystem::resize_file(p, 500);
        } else {
            const struct timespec later[2] = {{0, UTIME_OMIT}, {1234567890, 0}};  // the same size, another time of change
            ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), later, 0), 0);
        }
        w.fill(50, 10);  // held: nothing is read
        try {
            w.fill(200, 1);
            ADD_FAILURE() << "no error, case " << k;
        } catch (const FatalError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Read);
            EXPECT_EQ(e.file(), p);
            EXPECT_EQ(std::string(e.what()), "read error in file '" + p + "': the file changed while it was read (it was 1000 bytes when opened, and is " +
                                                 (k == 0 ? "500" : "1000") + " bytes now, or was written meanwhile)");
        }
    }
}

// Whole-file reads (the workbooks) take regular files only: a named pipe is
// refused at once, naming it, instead of waiting for a writer.
TEST(Files, WholeFileReadRefusesPipes) {
    const std::string p = (std::filesystem::temp_directory_path() / ("io_pipe_" + std::to_string(::getpid()))).string();
    ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0);
    try {
        read_whole_file(p);
        ADD_FAILURE() << "a pipe was read";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Open);
        EXPECT_NE(std::string(e.what()).find(p + "': not a regular file"), std::string::npos) << e.what();
    }
    std::filesystem::remove(p);
}

namespace {

// Fw.d of a value in a field wide enough for every digit, from the exact
// decimal conversion: what the formatter must write for any real.
std::string wide_fixed(double v, int d) {
    char b[400];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, d);
    std::string_view t(b, static_cast<std::size_t>(r.ptr - b));
    if (!t.empty() && t[0] == '-') t.remove_prefix(1);
    std::string s = std::signbit(v) ? "-" : "";
    s += t;
    if (d == 0) s += '.';
    return std::string(60 - s.size(), ' ') + s;
}

}  // namespace

// Floats with few decimals go through their own integer rounding; it must give
// the exact conversion's digits (ties to even included) for every float.
TEST(Format, FewDecimalsOfFloatsAreExactlyRounded) {
    std::mt19937_64 rng(12345);
    std::string got;
    auto check = [&](float f, int d) {
        got.clear();
        quor::put_f(got, f, 60, d);
        const std::string want = wide_fixed(f, d);
        if (got != want) {
            ADD_FAILURE() << "F60." << d << " of " << std::hexfloat << f << ": got '" << got << "' want '" << want << "'";
            return false;
        }
        return true;
    };
    int failures = 0;
    for (int k = 0; k < 4'000'000 && failures < 5; ++k) {
        const auto bits = static_cast<std::uint32_t>(rng());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f) || std::fabs(f) > 1e30f) continue;
        if (!check(f, k % 4)) ++failures;
    }
    // Values of realistic magnitude, and halfway cases k/2^n near every decimal.
    std::uniform_real_distribution<float> mag(-6.0f, 9.0f);
    for (int k = 0; k < 4'000'000 && failures < 5; ++k) {
        const float f = std::pow(10.0f, mag(rng)) * ((k & 1) ? -1.0f : 1.0f);
        if (!check(f, k % 4)) ++failures;
    }
    for (int n = 0; n < 200000 && failures < 5; ++n)
        for (int d = 0; d <= 3; ++d)
            if (!check(static_cast<float>(n) / 8.0f + 0.0625f, d)) ++failures;
    EXPECT_EQ(failures, 0);

    // Fields too narrow, signs, specials: as the general conversion writes them.
    const quor::Format f83("(F8.3)"), f80("(F8.0)"), f42("(F4.2)"), f123("(F12.3)");
    EXPECT_EQ(f83.render({-0.0f}), "  -0.000");
    EXPECT_EQ(f83.render({-0.0004f}), "  -0.000");
    EXPECT_EQ(f83.render({0.0005f}), "   0.001");  // 0.0005f is just above the half
    EXPECT_EQ(f83.render({0.125f}), "   0.125");
    EXPECT_EQ(f42.render({0.125f}), "0.12");
    EXPECT_EQ(f42.render({0.375f}), "0.38");
    EXPECT_EQ(f42.render({-0.125f}), "-.12");
    EXPECT_EQ(f42.render({10.0f}), "****");
    EXPECT_EQ(f80.render({2.5f}), "      2.");
    EXPECT_EQ(f80.render({-3.5f}), "     -4.");
    EXPECT_EQ(f80.render({1234567.0f}), "1234567.");
    EXPECT_EQ(f80.render({12345678.0f}), "********");
    EXPECT_EQ(f83.render({std::numeric_limits<float>::quiet_NaN()}), "     NaN");
    EXPECT_EQ(f83.render({std::numeric_limits<float>::infinity()}), "Infinity");
    EXPECT_EQ(f83.render({-std::numeric_limits<float>::infinity()}), "    -Inf");
    EXPECT_EQ(f123.render({3.0e20f}), "************");
    EXPECT_EQ(f123.render({-1234567.125f}), "-1234567.125");
}

namespace {

// The float list field as the general conversion forms it (to_chars to nine
// significant digits, then placed in the fixed or the exponent form): the
// reference the integer path of the list writer must match.
std::string reference_list_real(float v) {
    const double x = v;
    auto pad = [](std::string_view s, std::size_t w) { return std::string(w > s.size() ? w - s.size() : 0, ' ') + std::string(s); };
    if (std::isnan(x)) return pad("NaN", 16);
    if (std::isinf(x)) return pad(x < 0 ? "-Infinity" : "Infinity", 16);
    char e[48];
    const auto re = std::to_chars(e, e + sizeof e, x, std::chars_format::scientific, 8);
    const std::string es(e, static_cast<std::size_t>(re.ptr - e));
    const std::size_t epos = es.find('e');
    const int ex = std::stoi(es.substr(epos + 1));
    const bool neg = es[0] == '-';
    std::string digits;
    for (std::size_t i = neg ? 1 : 0; i < epos; ++i)
        if (es[i] != '.') digits += es[i];
    if (x == 0 || (ex >= -1 && ex < 9)) {
        std::string f = neg ? "-" : "";
        if (ex < 0)
            f += "0." + digits;
        else
            f += digits.substr(0, static_cast<std::size_t>(ex) + 1) + "." + digits.substr(static_cast<std::size_t>(ex) + 1);
        return pad(f, 12) + "    ";
    }
    char xd[16];
    std::snprintf(xd, sizeof xd, "%c%02d", ex < 0 ? '-' : '+', ex < 0 ? -ex : ex);
    return pad(es.substr(0, epos) + "E" + xd, 16);
}

// Fw.d from the exact decimal conversion, with the field's rules (sign kept
// at zero, the zero before the point dropped when only that fits, asterisks).
std::string reference_fixed(double v, int w, int d) {
    const auto uw = static_cast<std::size_t>(w);
    std::string t = wide_fixed(v, d);
    t.erase(0, t.find_first_not_of(' '));
    if (t.size() > uw && d > 0) {
        const std::size_t z = t[0] == '-' ? 1 : 0;
        if (t.compare(z, 2, "0.") == 0) t.erase(z, 1);
    }
    if (t.size() > uw) return std::string(uw, '*');
    return std::string(uw - t.size(), ' ') + t;
}

float from_bits(std::uint32_t b) {
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}
std::uint32_t to_bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

}  // namespace

// The list writer rounds a float to nine digits in integers; it must give the
// general conversion's text for every float: the edges of the fixed form (0.1
// and 1e9 after rounding), rounding that carries into a new digit, powers of
// ten of every magnitude, subnormals, the largest float, zeros and specials.
TEST(ListLine, RealsAsTheGeneralConversionWritesThem) {
    int failures = 0;
    auto check = [&](float f) {
        const std::string want = " " + reference_list_real(f);
        const std::string got = (ListLine() << f).str();
        if (got != want && failures++ < 5) ADD_FAILURE() << std::hexfloat << f << ": got '" << got << "' want '" << want << "'";
    };
    const float table[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, -0.1f, 0.09999999f, 0.099999994f, 0.099999998f,
                           999999940.0f, 999999999.0f, 1e9f, 999999.94f, 99999.995f, 123456789.0f, 0.5f, 2.5e-5f,
                           1.17549435e-38f, 1.4e-45f, 3.4028235e38f, -3.4028235e38f, 1e-30f, 1e-33f, 1e38f,
                           std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (float f : table) check(f);
    // Some hundred floats around each power of ten and each 9.999999995 x 10^k
    // (where the rounding carries), both signs.
    for (int k = -45; k <= 38; ++k)
        for (double base : {1.0, 9.999999995, 5.0}) {
            const float c = static_cast<float>(base * std::pow(10.0, k));
            if (!std::isfinite(c) || c == 0.0f) continue;
            for (int dl = -100; dl <= 100; ++dl) {
                const float f = from_bits(to_bits(c) + static_cast<std::uint32_t>(dl));
                if (!std::isfinite(f)) continue;
                check(f);
                check(-f);
            }
        }
    // Any bit pattern, and halves of small integers (ties at the ninth digit
    // cannot occur for these, but exact short values must stay exact).
    std::mt19937 rng(2024);
    for (int n = 0; n < 500'000; ++n) check(from_bits(static_cast<std::uint32_t>(rng())));
    for (int n = 0; n < 100000; ++n) check(static_cast<float>(n) / 16.0f);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(list_real(0.0625f), "  6.25000000E-02");
}

// Floats with four to twelve decimals and fields too narrow for their digits
// take the integer rounding too; every one as the exact conversion writes it.
TEST(Format, FloatFieldsOfEveryWidthAreExactlyRounded) {
    std::mt19937_64 rng(777);
    int failures = 0;
    auto check = [&](float f, int w, int d) {
        std::string got;
        quor::put_f(got, f, w, d);
        const std::string want = reference_fixed(f, w, d);
        if (got != want && failures++ < 5) ADD_FAILURE() << "F" << w << "." << d << " of " << std::hexfloat << f << ": got '" << got << "' want '" << want << "'";
    };
    static constexpr int widths[][2] = {{60, 4}, {60, 6}, {60, 8}, {60, 12}, {14, 6}, {14, 8}, {16, 5}, {11, 4}, {12, 3},
                                        {8, 3},  {8, 2},  {8, 1},  {8, 0},   {6, 4},  {5, 3},  {4, 3},  {4, 2},  {3, 1},
                                        {2, 0},  {1, 0}};
    for (int n = 0; n < 100000; ++n) {
        const auto bits = static_cast<std::uint32_t>(rng());
        const float f = from_bits(bits);
        if (!std::isfinite(f)) continue;
        for (const auto& wd : widths) check(f, wd[0], wd[1]);
    }
    std::uniform_real_distribution<float> mag(-8.0f, 12.0f);
    for (int n = 0; n < 100000; ++n) {
        const float f = std::pow(10.0f, mag(rng)) * ((n & 1) ? -1.0f : 1.0f);
        for (const auto& wd : widths) check(f, wd[0], wd[1]);
    }
    // Ties at every decimal position: k/2^j are exact, and half of them sit
    // right between two outputs.
    for (int n = 0; n < 20000; ++n)
        for (int d = 0; d <= 12; ++d) check(static_cast<float>(n) / 4096.0f, 40, d);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Format("(F14.6)").render({-0.0f}), "     -0.000000");
    EXPECT_EQ(Format("(F6.4)").render({-0.00005f}), "-.0000");  // just below the half in binary
    EXPECT_EQ(Format("(F5.1)").render({99.95f}), " 99.9");       // 99.95f is below the half
    EXPECT_EQ(Format("(F4.1)").render({-99.5f}), "****");
}

// The fixed fields of the report (w and d known at the call) write what the
// exact conversion writes, over their 32-bit integer path and its edges: the
// largest scaled values that take it, the widest digits that fit the field,
// ties, signed zeros, subnormals and the values that are not numbers.
TEST(Format, FixedFloatFieldsAreExactlyRounded) {
    int failures = 0;
    auto check = [&](auto put, int w, int d, float f) {
        char buf[32];
        const std::string got(buf, put(buf, f));
        std::string want = std::isnan(f) ? "NaN" : std::isinf(f) ? (f < 0 ? (w >= 9 ? "-Infinity" : "-Inf") : "Infinity") : "";
        want = want.empty() ? reference_fixed(f, w, d) : std::string(static_cast<std::size_t>(w) - want.size(), ' ') + want;
        if (got != want && failures++ < 5) ADD_FAILURE() << "F" << w << "." << d << " of " << std::hexfloat << f << ": got '" << got << "' want '" << want << "'";
    };
    auto all = [&](float f) {
        check([](char* p, float v) { return static_cast<std::size_t>(put_f<12, 3>(p, v) - p); }, 12, 3, f);
        check([](char* p, float v) { return static_cast<std::size_t>(put_f<8, 3>(p, v) - p); }, 8, 3, f);
        check([](char* p, float v) { return static_cast<std::size_t>(put_f<8, 2>(p, v) - p); }, 8, 2, f);
        check([](char* p, float v) { return static_cast<std::size_t>(put_f<8, 1>(p, v) - p); }, 8, 1, f);
        check([](char* p, float v) { return static_cast<std::size_t>(put_f<8, 0>(p, v) - p); }, 8, 0, f);
    };
    std::mt19937_64 rng(4242);
    for (int n = 0; n < 300000; ++n) all(from_bits(static_cast<std::uint32_t>(rng())));
    std::uniform_real_distribution<float> mag(-5.0f, 10.0f);
    for (int n = 0; n < 300000; ++n) all(std::pow(10.0f, mag(rng)) * ((n & 1) ? -1.0f : 1.0f));
    for (int n = 0; n < 40000; ++n) all(static_cast<float>(n) / 16.0f + 0.03125f);  // ties at every position
    for (const float edge : {4294967.295f, 4294967.5f, 42949672.95f, 429496729.5f, 4294967295.0f, 4294967296.0f, 9999999.5f, 99999.995f,
                             9999.9995f, 999999.95f, 1234567.5f, 12345678.0f, 0.0005f, 0.0f, 1e-45f, 1.17549435e-38f})
        for (const float f : {edge, -edge, std::nextafter(edge, 0.0f), std::nextafter(edge, 1e30f), -std::nextafter(edge, 1e30f)}) all(f);
    for (const float f : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()})
        all(f);
    EXPECT_EQ(failures, 0);
}

// Lines composed in the unit's buffer and lines handed over mix in order; a
// line longer than the buffer grows it; reading after writing sees every line.
TEST_F(FileTest, LinesComposedInTheUnitsBuffer) {
    const std::string p = path("lines.txt");
    TextUnit u(p, TextUnit::Mode::Default);
    char* s = u.line_space(5);
    std::memcpy(s, "abc", 3);
    u.end_line(s + 3);
    u.write_line(ListLine() << "x" << std::int16_t(2));
    const std::string big(3u << 20, 'b');
    u.write_line(big);
    for (int i = 0; i < 100000; ++i) {
        char* q = u.line_space(8);
        q = put_i(q, i, 6);
        u.end_line(q);
    }
    u.flush();
    const std::string text = get(p);
    EXPECT_EQ(text.substr(0, 14), "abc\n x      2\n");
    EXPECT_EQ(text.size(), 14 + big.size() + 1 + 100000u * 7);
    EXPECT_EQ(text.substr(text.size() - 7), " 99999\n");
    u.close();
    EXPECT_THROW(u.line_space(1), std::logic_error);
}

// Iw of small and large, positive and negative integers in every width, as
// the digits right-aligned or w asterisks.
TEST(Format, IntegerFieldsOfEveryWidth) {
    auto reference = [](std::int64_t v, int w) {
        const std::string t = std::to_string(v);
        const auto uw = static_cast<std::size_t>(w);
        return t.size() > uw ? std::string(uw, '*') : std::string(uw - t.size(), ' ') + t;
    };
    int failures = 0;
    auto check = [&](std::int64_t v, int w) {
        std::string got;
        put_i(got, v, w);
        if (got != reference(v, w) && failures++ < 5) ADD_FAILURE() << "I" << w << " of " << v << ": got '" << got << "'";
    };
    for (std::int64_t v = -20000; v <= 20000; ++v)
        for (int w = 1; w <= 13; ++w) check(v, w);
    for (std::int64_t v : {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), std::int64_t(4294967295),
                           std::int64_t(4294967296), std::int64_t(-4294967296), std::int64_t(9999999999)})
        for (int w = 1; w <= 22; ++w) check(v, w);
    EXPECT_EQ(failures, 0);
}
