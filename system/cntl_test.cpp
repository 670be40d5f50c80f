#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "system/cntl.h"
#include "system/errors.h"

using namespace quor;
namespace fs = std::filesystem;

namespace {

std::string control(const std::string& text) {
    static int n = 0;
    const auto p = fs::temp_directory_path() / ("cntl_test_" + std::to_string(::getpid()) + "_" + std::to_string(n++) + ".txt");
    std::ofstream(p) << text;
    return p.string();
}

std::string value(std::string_view key) { return std::string(keylist(key).trimmed()); }

}  // namespace

TEST(Control, LineRules) {
    const std::string k30a = "abcdefghijklmnopqrstuvwxyABCDE", k30b = "abcdefghijklmnopqrstuvwxyZZZZZ";
    const std::string longval = std::string(200, 'v');
    const std::string text =
        "ScenName = ref2026\n"
        "  LastMYr=2040\n"
        "* comment line\n"
        " * not a comment=star\n"
        "TranFile=a=b.xml\n"
        "!only a comment\n"
        "TranAbnormDebug=1 ! debug on\n" +
        k30a + "=thirty\n" + "Long=" + longval + "\n" + "LastHYr=2019\nLastHYr=2020\n" + "Empty=\n" + "Tab\t=x\n" +
        "\n" + "NoEquals value\n";
    readcntl(control(text));
    struct {
        const char* key;
        std::string expect;
    } cases[] = {
        {"SCENNAME", "ref2026"},         // blank before '=' ends the key, blank after it starts the value
        {"scenname", "ref2026"},
        {"LastMYr", ""},                 // the stored key starts with two blanks
        {"  LastMYr", "2040"},
        {" * not a comment", "star"},   // only column 1 makes a comment
        {"TranFile", "a=b.xml"},         // only the first '=' splits
        {"TranAbnormDebug", "1"},
        {k30b.c_str(), "thirty"},        // keys are compared on their first 25 characters
        {"Long", std::string(145, 'v')}, // the value ends at column 150
        {"LastHYr", "2020"},             // the last occurrence wins
        {"Tab\t", "x"},                  // a tab is not a blank
        {"Tab", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(value(c.key), c.expect) << "key '" << c.key << "'";
    EXPECT_EQ(keylist2("Empty", "2050").trimmed(), "");  // a blank value still replaces the default
    EXPECT_EQ(keylist2("Absent", "Ref 2050").trimmed(), "Ref 2050");  // the default as given
    // "!only a comment" and "NoEquals value" are entries with a blank key.
    EXPECT_EQ(value(""), "NoEquals value");
    EXPECT_EQ(keyvals.tkey, 13);
}

TEST(Control, LongLineIsReadAsItsFirst200Characters) {
    readcntl(control("K=" + std::string(300, 'x') + "\n"));
    EXPECT_EQ(value("K").size(), 148u);
}

TEST(Control, SublistReplacesEveryMatchAndAddsNothing) {
    readcntl(control("A=1\nB=2\na=3\n"));
    sublist("A", "  new");
    EXPECT_EQ(keylist("a").view().substr(0, 5), "  new");  // not left-trimmed
    EXPECT_EQ(keyvals.kval[0].trimmed(), "  new");
    sublist("C", "x");
    EXPECT_EQ(keyvals.tkey, 3);
    EXPECT_EQ(value("C"), "");
}

// A control file that does not exist is never created: where it may be
// missing the table is emptied (every key takes its default), elsewhere it is
// a missing-file error naming it and the table stays as it was.
TEST(Control, MissingFileIsNotCreated) {
    const auto p = fs::temp_directory_path() / ("cntl_missing_" + std::to_string(::getpid()));
    fs::remove(p);
    readcntl(control("LastMYr = 2040\n"));
    try {
        readcntl(p.string() + "   ");
        ADD_FAILURE() << "read";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Missing);
        EXPECT_EQ(e.file(), p.string());
        EXPECT_EQ(std::string(e.what()), "cannot open file '" + p.string() + "': there is no such file");
    }
    EXPECT_EQ(value("LastMYr"), "2040");
    EXPECT_FALSE(readcntl(p.string(), true));
    EXPECT_EQ(keyvals.tkey, 0);
    EXPECT_EQ(keylist2("LastMYr", "2050").trimmed(), "2050");
    EXPECT_FALSE(fs::exists(p));
    EXPECT_TRUE(readcntl(control("LastMYr = 2045\n"), true));
    EXPECT_EQ(value("LastMYr"), "2045");
}

TEST(Control, TableBound) {
    std::string ok, over;
    for (int i = 0; i < 250; ++i) ok += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    readcntl(control(ok + "* comments and blank lines do not count\n\n"));
    EXPECT_EQ(keyvals.tkey, 250);
    EXPECT_EQ(value("k249"), "249");
    const std::string f = control(ok + "k250=250\n");
    try {
        readcntl(f);
        FAIL() << "entry 251 must stop the run";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find(f), std::string::npos);
    }
    EXPECT_LE(keyvals.tkey, 250);
}
