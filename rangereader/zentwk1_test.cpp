#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "rangereader/wk1_fixture.h"
#include "rangereader/zentwk1.h"
#include "system/errors.h"
#include "system/io.h"

using namespace quor;
using namespace wk1fix;

namespace {

// Load `sheet` from a workbook of that text and return the console output.
std::string load(WorkbookUnit& u, std::string_view sheetname) {
    testing::internal::CaptureStdout();
    try {
        readrngxml(u, sheetname);
    } catch (...) {
        testing::internal::GetCapturedStdout();
        throw;
    }
    return testing::internal::GetCapturedStdout();
}
std::string load(const std::string& text, std::string_view sheetname, std::string* path = nullptr) {
    const std::string p = write_temp(text);
    if (path) *path = p;
    WorkbookUnit u(p);
    return load(u, sheetname);
}

int slot(std::string_view name) { return igetname(name); }
int dim(std::string_view name, int k) { return wk1_rngdat.rngdim[k - 1][slot(name) - 1]; }
float at(std::string_view name, int irow, int icol) {
    const int n = slot(name);
    EXPECT_GE(n, 1) << name;
    return n < 1 ? -999.0f : wk1_rngdat.rngval[igetloc(n, irow, icol) - 1];
}
std::string label(int k) { return std::string(wk1_rngext.rnglab[k - 1].trimmed()); }

std::vector<std::string> lines_of(const std::string& out) {
    std::vector<std::string> v;
    std::size_t b = 0;
    while (b < out.size()) {
        const std::size_t e = out.find('\n', b);
        v.push_back(out.substr(b, e - b));
        b = e + 1;
    }
    return v;
}

std::string head(const std::string& path) { return "  Reading XML workbook file " + path + "\n"; }

}  // namespace

// Cells are placed by worksheet coordinates into every loaded range that holds
// them; the references are kept by a plain substring test on the sheet name.
TEST(Load, PlacesCellsIntoEveryRangeThatHoldsThem) {
    const std::string names = named("TCoef", "=Pass_LDV!R3C2:R3C12") + named("Single", "=Pass_LDV!R5C3") +
                              named("Other", "=Freight!R1C1:R2C2") + named("Wide", "=Pass_LDV!R2C1:R6C4") +
                              named("Late", "=Pass_LDV!R11C1:R11C2") + named("NewSheet", "=Pass_LDV_New!R1C1:R1C2");
    const std::string rows =
        row(num("11") + num("12")) +                                                   // row 1
        row(num("21") + num("22", 4) + num("23")) +                                    // row 2: columns 1, 4, 5
        row(num("1.5E-3", 2) + str("abc") + cell("Boolean", "1") + num("34") + num("35", 12), 3) +
        "   <Row ss:AutoFitHeight=\"0\"/>\n" +                                           // row 4, self-closing
        row("    <Cell ss:Index=\"2\"/>\n" + num("53")) +                               // row 5: the data cell is column 3
        "   <Row ss:Index=\"6\">\n    <Cell><Data ss:Type=\"Number\">61</Data></Cell>\n"
        "    <Cell><Data ss:Type=\"Number\">62</Data></Cell></Row>\n" +                 // last cell on the end-tag line
        row(num("101"), 10) + row(num("111") + num("112"));                            // row 11 follows row 10
    std::string path;
    const std::string out =
        load(book(names, sheet("Freight", row(num("99"))) + sheet("Pass_LDV", rows)), "Pass_LDV", &path);

    EXPECT_EQ(out, head(path) + "  Number of globally named-ranges for this sheet:           5\n"
                                "  Identified Worksheet, name: Pass_LDV in the workbook\n");
    ASSERT_EQ(wk1_rngdat.icount, 5);
    // Slots in load order, laid out without gaps; names upper-cased.
    const char* order[] = {"TCOEF", "SINGLE", "WIDE", "LATE", "NEWSHEET"};
    const int count[] = {11, 1, 20, 2, 2};
    int loc = 1;
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(wk1_rngext.rngname[n - 1].trimmed(), order[n - 1]);
        EXPECT_EQ(wk1_rngdat.rngdim[4][n - 1], count[n - 1]);
        EXPECT_EQ(wk1_rngdat.rngloc[n - 1], loc);
        loc += count[n - 1];
    }
    EXPECT_EQ(slot("OTHER"), -1);
    EXPECT_EQ(dim("TCOEF", 1), 2);  // first column, first row, last column, last row
    EXPECT_EQ(dim("TCOEF", 2), 3);
    EXPECT_EQ(dim("TCOEF", 3), 12);
    EXPECT_EQ(dim("TCOEF", 4), 3);
    EXPECT_EQ(dim("SINGLE", 1), 3);
    EXPECT_EQ(dim("SINGLE", 4), 5);

    EXPECT_EQ(at("WIDE", 2, 1), 21.0f);
    EXPECT_EQ(at("WIDE", 2, 4), 22.0f);
    EXPECT_EQ(at("WIDE", 3, 2), static_cast<float>(1.5E-3));
    EXPECT_EQ(at("TCOEF", 3, 2), static_cast<float>(1.5E-3));
    // A string cell in two ranges: a string number in each, the text kept for both.
    EXPECT_EQ(at("TCOEF", 3, 3), 1.0f);
    EXPECT_EQ(at("WIDE", 3, 3), 2.0f);
    EXPECT_EQ(label(1), "abc");
    EXPECT_EQ(label(2), "abc");
    EXPECT_EQ(wk1_rngdat.istrcount, 2);
    EXPECT_EQ(at("TCOEF", 3, 4), 0.0f);  // Boolean: not stored
    EXPECT_EQ(at("TCOEF", 3, 5), 34.0f);
    EXPECT_EQ(at("TCOEF", 3, 12), 35.0f);
    EXPECT_EQ(at("SINGLE", 5, 3), 53.0f);  // the self-closing cell moved the column on
    EXPECT_EQ(at("WIDE", 5, 2), 0.0f);
    EXPECT_EQ(at("WIDE", 6, 1), 61.0f);
    EXPECT_EQ(at("WIDE", 6, 2), 0.0f);  // on the row's end-tag line: dropped
    EXPECT_EQ(at("LATE", 11, 1), 111.0f);
    EXPECT_EQ(at("LATE", 11, 2), 112.0f);
    // The substring test keeps the other sheet's range; its rectangle gets this sheet's cells.
    EXPECT_EQ(at("NEWSHEET", 1, 1), 11.0f);
    EXPECT_EQ(at("NEWSHEET", 1, 2), 12.0f);
}

// The reader's line rules: only the first cell of a line is seen, a cell
// without data takes the next data line's text, a row's start-tag line is not
// read for cells, the columns after 512 are not seen.
TEST(Load, LineOrientedQuirks) {
    const std::string names = named("R", "=S!R1C1:R5C6");
    const std::string rows =
        row("    <Cell><Data ss:Type=\"Number\">1</Data></Cell><Cell><Data ss:Type=\"Number\">2</Data></Cell>\n" +
            num("3")) +                                                   // row 1: the second cell of the line is not seen
        row("    <Cell ss:StyleID=\"s1\">\n     <Data ss:Type=\"Number\">7</Data>\n    </Cell>\n" + num("8")) +  // row 2
        "   <Row><Cell><Data ss:Type=\"Number\">9</Data></Cell>\n" + num("10") + "   </Row>\n" +                  // row 3
        row(std::string(520, ' ') + num("11") + num("12")) +              // row 4: first cell beyond column 512
        "   <Row ss:Index=\" \" x=\"<>\"/>\n" + num("13") + "   </Row>\n";  // row 5: a '<' before its "/>"
    load(book(names, sheet("S", rows)), "S");
    EXPECT_EQ(at("R", 1, 1), 1.0f);
    EXPECT_EQ(at("R", 1, 2), 3.0f);
    EXPECT_EQ(at("R", 2, 1), 7.0f);  // data on the following line
    EXPECT_EQ(at("R", 2, 2), 8.0f);
    EXPECT_EQ(at("R", 3, 1), 10.0f);  // the cell on the row's start line is lost
    EXPECT_EQ(at("R", 4, 1), 12.0f);
    EXPECT_EQ(at("R", 4, 2), 0.0f);
    EXPECT_EQ(at("R", 5, 1), 13.0f);  // a blank index counts on; the row is not self-closing
}

TEST(Load, CaseRulesAndNames) {
    const std::string longname = "ThisWorksheetNameIsLongerThan31Characters";
    const std::string names = named("darg_1", "=Stock!R1C1") + named("lower", "=stock!R1C1") +
                              named("VeryLongRangeNameOver16", "=Stock!R1C2") +
                              named("L", "='" + longname + "'!R1C1") + named("Q", "='Old Stock'!R1C2");
    const std::string book_text =
        book(names, sheet("Stock", row(num("5") + num("6"))) + sheet(longname, row(num("4"))));
    std::string path;
    // The worksheet comparison is case-sensitive; the reference test too.
    std::string out = load(book_text, "stock", &path);
    EXPECT_EQ(out, head(path) + "  Number of globally named-ranges for this sheet:           1\n"
                                " Error: Worksheet not found in workbook.  Sheet=stock\n");
    EXPECT_EQ(wk1_rngext.rngname[0].trimmed(), "LOWER");
    EXPECT_EQ(at("LOWER", 1, 1), 0.0f);

    out = load(book_text, "Stock", &path);
    EXPECT_EQ(wk1_rngdat.icount, 3);
    EXPECT_EQ(at("Q", 1, 2), 6.0f);  // the sheet name anywhere in the reference
    EXPECT_EQ(at("DARG_1", 1, 1), 5.0f);
    EXPECT_EQ(at("VERYLONGRANGENAM", 1, 2), 6.0f);  // names are cut to 16 characters

    // A worksheet name is compared on its first 31 characters.
    out = load(book_text, longname.substr(0, 31), &path);
    EXPECT_NE(out.find("Identified Worksheet"), std::string::npos) << out;
    EXPECT_EQ(at("L", 1, 1), 4.0f);
    out = load(book_text, longname, &path);
    EXPECT_NE(out.find("Error: Worksheet not found"), std::string::npos) << out;
}

// A worksheet start tag continued on the next line is still matched by its
// name, but ends the search when it is not the one asked for.
TEST(Load, WorksheetStartTagOverTwoLines) {
    const std::string split_s = " <Worksheet ss:Name=\"S\"\n  ss:Protected=\"1\">\n  <Table>\n" + row(num("5")) +
                                "  </Table>\n </Worksheet>\n";
    const std::string split_t = " <Worksheet ss:Name=\"T\"\n  ss:Protected=\"1\">\n </Worksheet>\n";
    std::string out = load(book(named("X", "=S!R1C1"), sheet("A", "") + split_s), "S");
    EXPECT_NE(out.find("Identified Worksheet, name: S in"), std::string::npos) << out;
    EXPECT_EQ(at("X", 1, 1), 5.0f);
    out = load(book(named("X", "=S!R1C1"), split_t + sheet("S", row(num("5")))), "S");
    EXPECT_NE(out.find("Error: Worksheet not found in workbook.  Sheet=S"), std::string::npos) << out;
    EXPECT_EQ(at("X", 1, 1), 0.0f);
}

TEST(Load, EveryLoadEmptiesTheStoreAndSeesTheSameWorkbook) {
    const std::string names = named("A1", "=A!R1C1:R1C2") + named("B1", "=B!R1C1:R2C1") + named("AS", "=A!R2C1");
    const std::string text = book(names, sheet("A", row(num("1") + num("2")) + row(str("x"))) +
                                             sheet("B", row(num("3")) + row(num("4"))));
    WorkbookUnit u(write_temp(text));
    load(u, "A");
    EXPECT_EQ(at("A1", 1, 2), 2.0f);
    EXPECT_EQ(label(1), "x");
    load(u, "B");
    EXPECT_EQ(wk1_rngdat.icount, 1);
    EXPECT_EQ(slot("A1"), -1);
    EXPECT_EQ(wk1_rngdat.istrcount, 0);
    EXPECT_EQ(label(1), "");
    EXPECT_EQ(at("B1", 2, 1), 4.0f);
    const std::string again = load(u, "A");  // a unit loads any sheet again, in any order
    EXPECT_EQ(wk1_rngdat.icount, 2);
    EXPECT_EQ(at("A1", 1, 1), 1.0f);
    EXPECT_EQ(at("AS", 2, 1), 1.0f);
    EXPECT_EQ(again.find("  Number of globally named-ranges for this sheet:           2\n"), head(u.name()).size());
    // Moving the unit keeps its lines.
    WorkbookUnit moved(std::move(u));
    load(moved, "B");
    EXPECT_EQ(at("B1", 1, 1), 3.0f);
}

// Every message of the failure table, word for word.
TEST(Load, FailureMessages) {
    std::string path;
    // No range names the worksheet.
    std::string out = load(book(named("X", "=Other!R1C1"), sheet("S", "")), "S", &path);
    EXPECT_EQ(out, head(path) + "  Number of globally named-ranges for this sheet:           0\n"
                                " ERROR: no named ranges identified in the workbook for sheet S\n");
    EXPECT_EQ(wk1_rngdat.icount, 0);

    // The worksheet is not in the workbook: the ranges stay, all 0.
    out = load(book(named("X", "=S!R1C1"), sheet("T", row(num("1")))), "S", &path);
    EXPECT_EQ(out, head(path) + "  Number of globally named-ranges for this sheet:           1\n"
                                " Error: Worksheet not found in workbook.  Sheet=S\n");
    EXPECT_EQ(slot("X"), 1);
    EXPECT_EQ(at("X", 1, 1), 0.0f);

    // A row index that is not an integer: the cells before that row stay.
    out = load(book(named("X", "=S!R1C1:R9C1"), sheet("S", row(num("1")) + row(num("2"), -1).replace(7, 0, " ss:Index=\"x3\"") +
                                                               row(num("3")))),
               "S", &path);
    EXPECT_EQ(lines_of(out).back(), " Error: Read Error, irow=            1  line=<Row ss:Index=\"x3\" ss:AutoFitHeight=\"0\">");
    EXPECT_EQ(at("X", 1, 1), 1.0f);
    EXPECT_EQ(at("X", 2, 1), 0.0f);
    EXPECT_EQ(at("X", 3, 1), 0.0f);
    // The same with CR LF line ends: the line shown holds no CR.
    std::string crlf;
    for (char c : book(named("X", "=S!R1C1"), sheet("S", row(num("2"), -1).replace(7, 0, " ss:Index=\"7x\""))))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(lines_of(load(crlf, "S")).back(), " Error: Read Error, irow=            0  line=<Row ss:Index=\"7x\" ss:AutoFitHeight=\"0\">");

    // A string holding "0.0".
    out = load(book(named("Lab", "=S!R1C1"), sheet("S", row(str("v0.0x  ")))), "S");
    EXPECT_EQ(lines_of(out).back(), " Warning: 0.0 as string in range:LAB                  1v0.0x");
    EXPECT_EQ(label(1), "v0.0x");
}

TEST(Load, RangeLimit) {
    std::string names;
    for (int i = 1; i <= 381; ++i) names += named("N" + std::to_string(i), "=S!R" + std::to_string(i) + "C1");
    std::string path;
    const std::string out = load(book(names, sheet("S", row(num("5")))), "S", &path);
    EXPECT_EQ(out, head(path) + "  ERROR: Maximum number of ranges in an input exceeded.\n"
                                "         workbook name: " + path + "\n"
                                "         range limit:          380\n");
    EXPECT_EQ(wk1_rngdat.icount, 380);
    EXPECT_EQ(at("N1", 1, 1), 0.0f);  // no cell is read
    EXPECT_EQ(slot("N380"), 380);
}

// The element store holds 149,999 elements; a range that does not fit, or
// whose count is not positive, is refused with the element-limit message and
// the ranges before it stay.
TEST(Load, ElementLimitAndImpossibleRectangles) {
    struct Case {
        const char* ref;
        const char* what;
    } cases[] = {
        {"=S!R1C1:R1C149990", "one element too many: 10 + 149990"},
        {"=S!R10C1:R2C1", "reversed rows"},
        {"=S!R1C5:R1C1", "reversed columns"},
        {"=S!R1C1:R2000000000C2000000000", "huge"},
        {"=S!R10C5:R2C1", "reversed in both: a positive count"},
        {"=S!R-2000000000C-2000000000:R2000000000C2000000000", "a count past 64 bits"},
    };
    for (const auto& c : cases) {
        std::string path;
        const std::string out =
            load(book(named("First", "=S!R1C1:R1C10") + named("Bad", c.ref) + named("After", "=S!R2C1"),
                      sheet("S", row(num("1")))),
                 "S", &path);
        EXPECT_EQ(out, head(path) + "  ERROR: Maximum number of range elements in\n"
                                    "         an input worksheet was exceeded.\n"
                                    "         worksheet range name: BAD             \n"
                                    "         elements limit:       150000\n")
            << c.what;
        EXPECT_EQ(wk1_rngdat.icount, 1) << c.what;
        EXPECT_EQ(slot("BAD"), -1) << c.what;
        EXPECT_EQ(at("FIRST", 1, 1), 0.0f) << c.what;
    }
    // 149,999 elements in all still fit.
    load(book(named("First", "=S!R1C1:R1C10") + named("Fill", "=S!R1C1:R1C149989"), sheet("S", row(num("1")))), "S");
    EXPECT_EQ(wk1_rngdat.icount, 2);
    EXPECT_EQ(wk1_rngdat.rngloc[1], 11);
    EXPECT_EQ(at("FILL", 1, 1), 1.0f);
}

TEST(Load, RowBufferLimit) {
    std::string cells;
    for (int i = 1; i <= 600; ++i) cells += num(std::to_string(i));
    const std::string out =
        load(book(named("R", "=S!R1C1:R2C600"), sheet("S", row(cells) + row(num("-1")))), "S");
    const auto l = lines_of(out);
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[3], "  error: in subroutine FindNextXMLSect, maxlines reached when reading this tag:Row.");
    EXPECT_EQ(l[4], "  The xml file may be malformed or limits have been reached. ");
    EXPECT_EQ(l[5], "  May need to increase the size of array xml_section() in the calling routine, ReadRngXML,");
    EXPECT_EQ(l[6], "  if you are have worksheet rows with lots of data or lots of columns.");
    EXPECT_EQ(at("R", 1, 512), 512.0f);
    EXPECT_EQ(at("R", 1, 513), 0.0f);
    EXPECT_EQ(at("R", 2, 1), -1.0f);
}

TEST(Load, StringLimit) {
    // The row buffer keeps 512 lines: the strings are spread over rows.
    std::string rows;
    for (int r = 0; r < 21; ++r) {
        std::string c;
        for (int i = 1; i <= 500 && r * 500 + i <= 10001; ++i) c += str("t" + std::to_string(r * 500 + i));
        rows += row(c);
    }
    const std::string out2 = load(book(named("T", "=S!R1C1:R21C500"), sheet("S", rows)), "S");
    const auto l = lines_of(out2);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[3], "  maximum number of strings reached :        10000");
    EXPECT_EQ(l[4], "  I guess I'll just have to ignor the rest");
    EXPECT_EQ(wk1_rngdat.istrcount, 10001);
    EXPECT_EQ(label(9999), "t9999");
    EXPECT_EQ(label(10000), "t10000");
    EXPECT_EQ(at("T", 21, 1), 10001.0f);  // the element still gets its number
}

// What stops the run, named with the workbook, the worksheet and, where there
// is one, the row, the column and the range: the end of the file before a
// searched end tag, a Number that is not a number; and a reference that is
// not absolute, named with its range.
TEST(Load, StopsTheRun) {
    const std::string in_names = ": worksheet S: the file ends inside the workbook's names, before their end tag </Names>";
    const std::string cut_cell = "    <Cell>\n     <Data ss:Type=\"Number\">x1</Data>\n    </Cell>\n";
    struct Case {
        std::string text;
        ErrorKind kind;
        std::string message;  // after the workbook's name
    } cases[] = {
        {"<Workbook>\n <Names>\n" + named("X", "=S!R1C1"), ErrorKind::EndOfFile, in_names},
        {"", ErrorKind::EndOfFile, ": the file is empty"},
        {"<Workbook>\n <Names>\n" + named("X", "=S!R1C1") + " </Names>\n <Worksheet ss:Name=\"T\">\n", ErrorKind::EndOfFile,
         ": worksheet S: the file ends before the worksheet and before the workbook's end tag </Workbook>"},
        {book(named("X", "=S!R1C1"), " <Worksheet ss:Name=\"S\">\n  <Table>\n"), ErrorKind::EndOfFile,
         ": worksheet S: the file ends before the worksheet's end tag </Worksheet>"},
        {book(named("X", "=S!R1C1"), " <Worksheet ss:Name=\"S\">\n  <Table>\n" + row(num("1")) + row(num("2"), 7)),
         ErrorKind::EndOfFile, ": worksheet S, after row 7: the file ends before the worksheet's end tag </Worksheet>"},
        {book(named("X", "=S!R1C1"), " <Worksheet ss:Name=\"S\">\n   <Row ss:Index=\"3\">\n" + num("2")), ErrorKind::EndOfFile,
         ": worksheet S, row 3: the file ends inside the row, before its end tag </Row>"},
        {book(named("X", "=S!R1C1"), " <Worksheet ss:Name=\"S\">\n   <Row>\n" + cut_cell), ErrorKind::EndOfFile,
         ": worksheet S, row 1: the file ends inside the row, before its end tag </Row>"},
        {book(named("X", "=S!R2C3:R4C5"), sheet("S", row(num("5")) + row(num("9O1O.12673", 4), 3))), ErrorKind::Number,
         ": worksheet S, row 3, column 4 (range X): the cell holds '9O1O.12673', not a number"},
        {book(named("X", "=S!R1C1"), sheet("S", row(num("")))), ErrorKind::Number,
         ": worksheet S, row 1, column 1 (range X): the cell of type Number holds no number"},
        {book(named("X", "=S!R1C1"), sheet("S", row(num("1") + num("abc")))), ErrorKind::Number,
         ": worksheet S, row 1, column 2: the cell holds 'abc', not a number"},
        {book(named("X", "=S!R1C1"), sheet("S", row(cut_cell))), ErrorKind::Number,
         ": worksheet S, row 1, column 1 (range X): the cell holds 'x1', not a number"},
        {book(named("X", "=S!R[1]C1"), sheet("S", "")), ErrorKind::Number,
         ": range X refers to '=S!R[1]C1', which is not a reference of the form =Sheet!R2C3:R10C8 or =Sheet!R2C3"},
        {book(named("X", "=S!R1C1:R2C"), sheet("S", "")), ErrorKind::Number,
         ": range X refers to '=S!R1C1:R2C', which is not a reference of the form =Sheet!R2C3:R10C8 or =Sheet!R2C3"},
    };
    for (const auto& c : cases) {
        const std::string p = write_temp(c.text);
        WorkbookUnit u(p);
        try {
            load(u, "S");
            ADD_FAILURE() << "no error for\n" << c.text;
        } catch (const FatalError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
            EXPECT_EQ(e.file(), p);
            EXPECT_EQ(std::string(e.what()), p + c.message);
        }
    }
}

// A load that leaves the sheet's ranges without their cells says so in its
// result; the loading that needs them stops, naming the workbook, every such
// worksheet and every range it asked for and did not find, after the getters'
// own messages. A range that may be absent is left to its message.
TEST(Load, WhatALoadingNeedsAndDidNotGet) {
    const std::string p = write_temp(book(named("A", "=S!R1C1") + named("B", "=S!R2C1") + named("C", "=U!R1C1") +
                                              named("D", "=V!R1C1:R1C2") + named("D2", "=V!R1C2"),
                                          sheet("S", row(num("1"))) + sheet("V", row(num("1") + num("2")) + row(num("3"), 0).replace(7, 0, " ss:Index=\"x\""))));
    WorkbookUnit u(p);
    WorkbookNeeds needs(u.name());
    testing::internal::CaptureStdout();
    const SheetLoad s = readrngxml(u, "S");
    EXPECT_EQ(s.status, SheetStatus::loaded);
    needs.sheet("S", s);
    float v[2] = {};
    for (const char* r : {"a", "b", "Lacking", "Optional", "Other1", "Other2", "Other3"}) {
        getrngr(r, ArrayView<float, 3>(v, std::array<Dim, 3>{Dim(1), Dim(1), Dim(1)}));
        needs.range(r, std::string_view(r) == "Optional");
    }
    const SheetLoad t = readrngxml(u, "T");
    EXPECT_EQ(t.status, SheetStatus::no_ranges);
    needs.sheet("T", t);
    needs.range("Z");
    const SheetLoad uu = readrngxml(u, "U");
    EXPECT_EQ(uu.status, SheetStatus::no_sheet);
    needs.sheet("U", uu);
    needs.range("C");
    const SheetLoad vv = readrngxml(u, "V");
    EXPECT_EQ(vv.status, SheetStatus::bad_row_index);
    needs.sheet("V", vv);
    needs.range("D");
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("in the worksheet file: LACKING"), std::string::npos) << said;
    try {
        needs.stop();
        ADD_FAILURE() << "no stop";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Input);
        EXPECT_EQ(std::string(e.what()),
                  p + ": worksheet S has none of the ranges Lacking, Other1, Other2 and Other3"
                      "; no named range of the workbook refers to worksheet T (the loading reads the range Z from it)"
                      "; the workbook has no worksheet U (the loading reads the range C from it)"
                      "; worksheet V: the row after row 1 has the index 'x', not a number, so the rows from there on "
                      "are not read (the loading reads the range D from it)");
    }
    WorkbookNeeds fine(u.name());
    testing::internal::CaptureStdout();
    fine.sheet("S", readrngxml(u, "S"));
    fine.range("A");
    fine.range("Optional", true);
    testing::internal::GetCapturedStdout();
    EXPECT_NO_THROW(fine.stop());
}

TEST(Helpers, FindNextXml) {
    const std::string text =
        "<Names>\n"
        "   <NamedRange ss:Name=\"A\"/>   trailing\n"
        "<NamedRange ss:Name=\"B\"\n"
        "  x<NamedRangeX a=\"<b>\">tail\n"
        " </Names> <NamedRange ss:Name=\"C\"/>\n";
    WorkbookUnit u(write_temp(text));
    std::string_view line;
    EXPECT_EQ(findnextxml(u, "NamedRange", "Names", line), 0);
    EXPECT_EQ(line, "<NamedRange ss:Name=\"A\"/> ");  // leading blanks gone, cut one after the '>'
    EXPECT_EQ(findnextxml(u, "NamedRange", "Names", line), 3);
    EXPECT_EQ(line, "<NamedRange ss:Name=\"B\"");
    EXPECT_EQ(findnextxml(u, "NamedRange", "Names", line), 0);
    EXPECT_EQ(line, "x<NamedRangeX a=\"<b>\">t");  // a tag whose name begins with the tag; nesting counted
    EXPECT_EQ(findnextxml(u, "NamedRange", "Names", line), 1);
    EXPECT_EQ(line, " </Names> <NamedRange ss:Name=\"C\"/>");
    EXPECT_THROW(findnextxml(u, "NamedRange", "Names", line), FatalError);
}

TEST(Helpers, FindAttrXml) {
    struct Case {
        const char* line;
        const char* attr;
        const char* value;
    } cases[] = {
        {"<Row ss:Index=\"12\" x=\"1\">", "ss:Index=", "12"},
        {"<Row ss:Index= \"12\">", "ss:Index=", ""},        // blanks around '=' are not recognised
        {"<Row ss:Index='12'>", "ss:Index=", ""},           // single quotes neither
        {"<Row ss:Index=\"12>", "ss:Index=", ""},           // unclosed
        {"<Row ss:Index=\"\">", "ss:Index=", ""},
        {"<Row xss:Index=\"7\" ss:Index=\"8\">", "ss:Index=", "7"},  // the first occurrence, whatever precedes it
        {"<NamedRange ss:Name=\"ABCDEFGHIJKLMNOPQRST\"/>", "ss:Name=", "ABCDEFGH"},  // cut to the field
    };
    for (const auto& c : cases) {
        char v[8];
        findattrxml(c.line, c.attr, v);
        EXPECT_EQ(trim_right(std::string_view(v, 8)), c.value) << c.line;
    }
}

TEST(Helpers, ParseRangeStr) {
    struct Case {
        const char* ref;
        int sc, sr, ec, er;
    } cases[] = {
        {"=Pass_LDV!R3C2:R3C12", 2, 3, 12, 3},
        {"=Pass_LDV!R5C3", 3, 5, 3, 5},
        {"='Pass LDV'!R2C3:R10C8", 3, 2, 8, 10},
        {"=S!R2C3:R10C8,S!R20C1:R30C2", 3, 2, 8, 10},  // only the first area counts
        {"=S!R2C3,S!R5C5", 3, 2, 3, 2},
        {"=S!R5C3 \"", 3, 5, 3, 5},                     // a quote after the column's end: one cell
        {"=S!R4", 0, 0, 0, 0},                          // no column: all 0
        {"=S!RC2", 0, 0, 0, 0},
        {"=#REF!", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        int sc = -1, sr = -1, ec = -1, er = -1;
        parse_rangestr(c.ref, sc, sr, ec, er);
        EXPECT_EQ(sc, c.sc) << c.ref;
        EXPECT_EQ(sr, c.sr) << c.ref;
        EXPECT_EQ(ec, c.ec) << c.ref;
        EXPECT_EQ(er, c.er) << c.ref;
    }
    int a, b, c, d;
    EXPECT_THROW(parse_rangestr("=S!R1C[-2]", a, b, c, d, "book.xml"), FatalError);
}

// setrng2 stores into the first range, from the one given on, that holds the
// cell, and moves the range number past it (or past the last range).
TEST(Helpers, SetRng2StoresIntoTheFirstRangeFromTheOneGiven) {
    std::memset(&wk1_rngdat, 0, sizeof wk1_rngdat);
    define_range(1, 1, 1, 2, 3, 1);   // rows 1-2, columns 1-3: (2,3) at 6
    define_range(2, 2, 2, 3, 3, 7);   // rows 2-3, columns 2-3: (2,3) at 8
    define_range(3, 2, 3, 2, 3, 11);  // the one cell (2,3) at 11
    wk1_rngdat.icount = 3;
    int irng = 0;
    setrng2(2, 3, 4.5, 9, 'R', irng);
    EXPECT_EQ(irng, 2);
    setrng2(2, 3, 4.5, -9, 'I', irng);  // not "R": the integer
    EXPECT_EQ(irng, 3);
    setrng2(2, 3, 0.25, 9, 'r', irng);
    EXPECT_EQ(irng, 4);
    EXPECT_EQ(wk1_rngdat.rngval[5], 4.5f);
    EXPECT_EQ(wk1_rngdat.rngval[7], -9.0f);
    EXPECT_EQ(wk1_rngdat.rngval[10], 0.25f);
    setrng2(2, 3, 7.0, 7, 'R', irng);  // no range from 4 on
    EXPECT_EQ(irng, 4);
    irng = 2;
    setrng2(1, 1, 7.0, 7, 'R', irng);  // only range 1 holds it
    EXPECT_EQ(irng, 4);
    EXPECT_EQ(wk1_rngdat.rngval[0], 0.0f);
}

TEST(Helpers, ParseCellData) {
    struct Case {
        const char* text;
        const char* type;
        double value;
        const char* lab;
    } cases[] = {
        {"<Cell><Data ss:Type=\"Number\">-2.5e1", "Number", -25.0, ""},
        {"<Cell><Data ss:Type=\"Number\"> 7,8", "Number", 7.0, ""},
        {"<Cell><Data ss:Type=\"String\">a &amp; b", "String", 0.0, "a &amp; b"},  // no entity decoding
        {"<Cell><Data ss:Type=\"DateTime\">2020-01-01", "DateTime", 0.0, "2020-01-01"},
        {"  ss:Type=\"Number\" 12", "Number", 0.0, "  ss:Type=\"Number\" 12"},  // no '>': read as text
    };
    for (const auto& c : cases) {
        double v = -1;
        FixedText<254> lab;
        FixedText<9> type;
        parse_celldata(c.text, v, lab, type);
        EXPECT_EQ(type.trimmed(), c.type) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_EQ(lab.trimmed(), c.lab) << c.text;
    }
}

// The loader reads the usual one-line cell directly; every shape of cell line
// must give what the general cell walk (findnextxmlcell, parse_celldata) gives.
TEST(Load, CellShapesAgreeWithTheGeneralCellWalk) {
    const std::vector<std::vector<std::string>> rows = {
        {R"(    <Cell ss:Index="3"><Data ss:Type="Number">1.5</Data></Cell>)",
         R"(    <Cell><Data ss:Type="Number">-2.25</Data></Cell>)"},
        {R"(  <Cell ss:Index="02" ss:StyleID="s21"><Data ss:Type="Number">-.5</Data></Cell>)",
         R"(  <Cell ss:StyleID="s21"><Data ss:Type="Number">1e3</Data></Cell>)",
         R"(  <Cell ss:StyleID="s21" ss:Index="5"><Data ss:Type="Number">1.5d2</Data></Cell>)"},
        {R"(<Cell ss:Index="1"><Data ss:Type="Number">+2</Data></Cell>)",
         R"(<Cell ss:Index="2"><Data ss:Type="Number"> 7 </Data></Cell>)",
         R"(<Cell ss:Index="3"><Data ss:Type="Number">0.1000000000000000055511151231257827</Data></Cell>)",
         R"(<Cell ss:Index="4"><Data ss:Type="Number">5.</Data></Cell>)"},
        {R"(<Cell ss:Type="x" ss:Index="2"><Data ss:Type="Number">4</Data></Cell>)",
         R"(<Cell ss:Index="3"/>)", R"(<Cell><Data ss:Type="Number">6</Data></Cell>)"},
        {R"(<Cell ss:Index="2"><Data ss:Type="Number">5</Data></Cell><Cell><Data ss:Type="Number">9</Data></Cell>)",
         R"(<Cell><Data ss:Type="Number">8</Data></Cell>)"},
        {R"(<Cell ss:Index="2"><Data ss:Type="Number">)", R"(3.25</Data></Cell>)",
         R"(<Cell ss:Index="4"><Data ss:Type="String">a>b</Data></Cell>)",
         R"(<Cell><Data ss:Type="Number">1>2</Data></Cell>)"},
        {R"(<Cell ss:Index="2"><Data ss:Type="Number " x="1">4.5</Data></Cell>)",
         R"(<Cell ss:Index="3"><Data ss:Type="Numbers">4.5</Data></Cell>)",
         R"(<Cell ss:Index="4" ss:Formula="=R1C1"><Data ss:Type="Number">7.75</Data></Cell>)",
         R"(	<Cell ss:Index="5"><Data ss:Type="Number">2.5</Data></Cell>)"},
        // A column index repeated right after itself: the second cell is not
        // read, whether the row's one-line cells or the walk meet it.
        {R"(<Cell ss:Index="2"><Data ss:Type="Number">5</Data></Cell>)",
         R"(<Cell ss:Index="2"><Data ss:Type="Number">6</Data></Cell>)",
         R"(<Cell ss:Index="3" ss:StyleID="s1"><Data ss:Type="Number">7</Data></Cell>)",
         R"(<Cell ss:Index="3" ss:StyleID="s1"><Data ss:Type="String">t</Data></Cell>)",
         R"(<Cell ss:Index="4"><Data ss:Type="Number">8</Data></Cell>)"},
        {R"(<Cell ss:Index="1">)", R"(<Data ss:Type="Number">1</Data></Cell>)",
         R"(<Cell ss:Index="1"><Data ss:Type="Number">2</Data></Cell>)",
         R"(<Cell ss:Index="3"><Data ss:Type="Number">3</Data></Cell>)",
         R"(<Cell ss:Index="3"><Data ss:Type="Number">4</Data></Cell>)",
         R"(<Cell ss:Index="4" ss:StyleID="s1"><Data ss:Type="String">u</Data></Cell>)",
         R"(<Cell ss:Index="4" ss:StyleID="s1"><Data ss:Type="Number">5</Data></Cell>)",
         R"(<Cell ss:Index="5">)", R"(<Data ss:Type="Number">6</Data></Cell>)",
         R"(<Cell ss:Index="5">)", R"(<Data ss:Type="Number">7</Data></Cell>)",
         R"(<Cell ss:Index="2"><Data ss:Type="Number">9</Data></Cell>)"},
    };
    for (const auto& cells : rows) {
        std::string body;
        for (const auto& c : cells) body += c + "\n";
        const std::string text = book(named("R", "=S!R1C1:R1C6"), sheet("S", row(body)));
        load(text, "S");
        ASSERT_EQ(wk1_rngdat.icount, 1);

        std::vector<std::string_view> section(cells.begin(), cells.end());
        float want[7] = {};
        int iline = 0, icol = 0, strings = 0;
        const int numlines = static_cast<int>(section.size());
        while (iline <= numlines) {
            const int before = icol;
            bool found;
            std::string_view cd;
            findnextxmlcell(section, numlines, iline, found, icol, cd);
            if (icol <= 0 || icol == before || len_trim(cd) == 0) continue;
            double v;
            FixedText<254> lab;
            FixedText<9> type;
            parse_celldata(cd, v, lab, type);
            if (icol > 6) continue;
            if (text_eq(type.view(), "Number")) want[icol] = static_cast<float>(v);
            else if (text_eq(type.view(), "String")) want[icol] = static_cast<float>(++strings);
        }
        for (int c = 1; c <= 6; ++c) EXPECT_EQ(at("R", 1, c), want[c]) << "column " << c << " of\n" << body;
    }
}

// The loader finds its tags by searches over the whole text and reads the
// usual cell lines as a row's lines come; the line rules stay: line ends of
// either kind, a last line without one, texts found only within the first
// 512 characters of their line.
TEST(Load, WholeTextSearchesKeepTheLineRules) {
    const std::string names = named("R", "=S!R1C1:R2C3");
    const std::string rows = row(num("1") + str("a") + num("3")) + row(num("4", 2));
    const std::string lf = book(names, sheet("S", rows));
    auto check = [](const std::string& text, const char* what) {
        const std::string out = load(text, "S");
        EXPECT_NE(out.find("Identified Worksheet, name: S in"), std::string::npos) << what << "\n" << out;
        EXPECT_EQ(at("R", 1, 1), 1.0f) << what;
        EXPECT_EQ(at("R", 1, 2), 1.0f) << what;  // string number 1
        EXPECT_EQ(label(1), "a") << what;
        EXPECT_EQ(at("R", 1, 3), 3.0f) << what;
        EXPECT_EQ(at("R", 2, 2), 4.0f) << what;
    };
    check(lf, "LF");
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    check(crlf, "CRLF");
    check(lf.substr(0, lf.size() - 1), "no line end after </Workbook>");

    // A worksheet start tag beyond column 512 is not seen.
    const std::string pad(510, ' ');
    std::string out = load(book(names, pad + sheet("S", rows)), "S");
    EXPECT_NE(out.find("Error: Worksheet not found in workbook.  Sheet=S"), std::string::npos) << out;
    // The names' end tag beyond column 512 is not seen either: the search runs to the end of the file.
    EXPECT_THROW(load(book(names + pad, sheet("S", rows)), "S"), FatalError);
    // A row end tag beyond column 512 of a cell line does not end the row;
    // within the first 512 it does, and the line's cell is lost.
    const std::string cell1 = "    <Cell ss:Index=\"1\"><Data ss:Type=\"Number\">5</Data></Cell>";
    load(book(names, sheet("S", "   <Row>\n" + cell1 + pad + "</Row>\n" + num("6", 2) + "   </Row>\n")), "S");
    EXPECT_EQ(at("R", 1, 1), 5.0f);
    EXPECT_EQ(at("R", 1, 2), 6.0f);
    load(book(names, sheet("S", "   <Row>\n" + cell1 + "</Row>\n" + row(num("7")))), "S");
    EXPECT_EQ(at("R", 1, 1), 0.0f);
    EXPECT_EQ(at("R", 2, 1), 7.0f);  // the next row is row 2

    // A cell start tag continued on the next line: two of the row's 512 lines.
    std::string cells = "    <Cell ss:Index=\"1\"\n     ss:StyleID=\"s1\"><Data ss:Type=\"Number\">5</Data></Cell>\n";
    for (int c = 2; c <= 511; ++c) cells += num(std::to_string(c), c);
    cells += num("600", 600);
    const std::string out2 = load(book(named("W", "=S!R1C1:R1C600"), sheet("S", row(cells))), "S");
    EXPECT_NE(out2.find("maxlines reached"), std::string::npos) << out2;
    EXPECT_EQ(at("W", 1, 1), 5.0f);
    EXPECT_EQ(at("W", 1, 511), 511.0f);
    EXPECT_EQ(at("W", 1, 600), 0.0f);  // line 513 of the row

    // A unit moved from is closed; the one moved to reads on.
    WorkbookUnit a(write_temp(lf));
    load(a, "S");
    WorkbookUnit b(std::move(a));
    EXPECT_FALSE(a.is_open());
    EXPECT_THROW(load(a, "S"), FatalError);
    EXPECT_TRUE(b.is_open());
    load(b, "S");
    EXPECT_EQ(at("R", 2, 2), 4.0f);
}

namespace {

// What the loads of `sheets` from one unit through a window of `window` bytes
// left: each load's console output and result and the store after it, or the
// stop and the store as it stopped.
std::string loads_through(const std::string& path, std::size_t window, const std::vector<std::string>& sheets) {
    std::string out;
    auto store = [&] {
        const auto& d = wk1_rngdat;
        out += "ranges " + std::to_string(d.icount) + ", strings " + std::to_string(d.istrcount) + "\n";
        for (int n = 0; n < d.icount; ++n) {
            out += std::string(wk1_rngext.rngname[n].view()) + " at " + std::to_string(d.rngloc[n]) + ":";
            for (int e = 0; e < d.rngdim[4][n]; ++e) {
                char v[32];
                std::snprintf(v, sizeof v, " %a", d.rngval[d.rngloc[n] - 1 + e]);
                out += v;
            }
            out += "\n";
        }
        for (int k = 1; k <= std::min(d.istrcount, max_strings); ++k) out += label(k) + "\n";
    };
    try {
        WorkbookUnit u(path, window);
        for (const std::string& sh : sheets) {
            testing::internal::CaptureStdout();
            SheetLoad l;
            try {
                l = readrngxml(u, sh);
            } catch (...) {
                out += testing::internal::GetCapturedStdout();
                throw;
            }
            out += testing::internal::GetCapturedStdout();
            out += "status " + std::to_string(static_cast<int>(l.status)) + " " + l.what + "\n";
            store();
        }
    } catch (const FatalError& e) {
        out += std::string("stop: ") + e.what() + "\n";
        store();
    }
    return out;
}

}  // namespace

// The workbook is read through a window of its bytes that moves on: whatever
// its size, every load gives the same console lines, results, store and
// stops, also where lines, rows, names and tags lie across its edges or are
// longer than the window.
TEST(Load, AnyWindowReadsTheSameWorkbook) {
    std::string names;
    for (int i = 1; i <= 30; ++i)
        names += named("N" + std::to_string(i), "=" + std::string(i % 3 ? "A" : "B") + "!R" + std::to_string(i) + "C1:R" +
                                                    std::to_string(i + 2) + "C" + std::to_string(1 + i % 7));
    names += "  <NamedRange ss:Name=\"Long\" ss:RefersTo=\"=A!R1C1\"/>" + std::string(2000, ' ') + "\n" + named("M", "=Missing!R1C1");
    std::string rows_a, rows_b;
    for (int r = 1; r <= 40; ++r) {
        std::string cells;
        for (int c = 1; c <= 8; ++c) {
            const std::string v = std::to_string(r * 100 + c) + (c % 2 ? ".5" : "");
            if ((r + c) % 11 == 0)
                cells += str("text " + v + (r % 4 ? "" : " 0.0"), c);
            else if ((r + c) % 13 == 0)
                cells += "    <Cell ss:Index=\"" + std::to_string(c) + "\"" + std::string(600 + r * 10, ' ') +
                         "><Data ss:Type=\"Number\">" + v + "</Data></Cell>\n";  // a long line
            else if ((r + c) % 17 == 0)
                cells += "    <Cell ss:Index=\"" + std::to_string(c) + "\">\n     <Data ss:Type=\"Number\">" + v +
                         "</Data>\n    </Cell>\n";  // data on its own line
            else
                cells += num(v, r % 5 ? c : 0);
        }
        if (r % 9 == 0)
            rows_a += "   <Row ss:Index=\"" + std::to_string(r + 1) + "\"/>\n";
        else if (r % 4 == 1)
            rows_a += "   <Row ss:Index=\"" + std::to_string(r) + "\">\n" + cells + "   </Row>\n";  // the usual start line
        else
            rows_a += row(cells, r % 6 ? 0 : r);
        rows_b += row(cells + std::string(r % 10 ? 0 : 3000, ' ') + num("1", 9));
    }
    std::string wide;  // a row past the row buffer: 600 lines
    for (int c = 1; c <= 600; ++c) wide += num(std::to_string(c), c);
    rows_b += row(wide, 50);
    const std::string lf = book(names, sheet("B", rows_b) + sheet("Other", rows_a) + std::string(450, ' ') + sheet("A", rows_a));
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::vector<std::string> sheets = {"A", "B", "Missing", "A"};
    std::vector<std::string> texts = {lf, crlf};
    // Cut short at places inside the names, a worksheet, a row, a line.
    for (const double f : {0.02, 0.3, 0.55, 0.8, 0.97}) texts.push_back(lf.substr(0, static_cast<std::size_t>(f * lf.size())));
    for (const std::string& text : texts) {
        const std::string p = write_temp(text);
        const std::string whole = loads_through(p, WorkbookUnit::default_window, sheets);
        for (const std::size_t window : {1, 37, 200, 513, 1500, 6000}) {
            const std::string got = loads_through(p, window, sheets);
            EXPECT_TRUE(got == whole) << "window " << window << " of a text of " << text.size() << " bytes: the loads differ from line "
                                      << std::count(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(std::mismatch(got.begin(), got.end(), whole.begin(), whole.end()).first - got.begin()), '\n') + 1;
        }
        if (&text == &texts[0]) {
            EXPECT_NE(whole.find("Identified Worksheet, name: B in"), std::string::npos);
            EXPECT_NE(whole.find("maxlines reached"), std::string::npos);
            EXPECT_NE(whole.find("Warning: 0.0 as string"), std::string::npos);
            EXPECT_NE(whole.find("Sheet=Missing"), std::string::npos);
        }
    }
}

// The worksheet tags are found by where the bytes read so far hold a 'W'
// after "<" or "</": also where the window's edge falls right after those;
// a row's start line whose line end lies past the edge is read whole.
TEST(Load, TagsAndLinesAcrossTheWindowsEdge) {
    const std::string text = book(named("X", "=S!R1C1") + named("M", "=Missing!R1C1"), sheet("S", row(num("5"))));
    for (const std::size_t edge : {text.find("<Worksheet ss:Name=\"S\"") + 1, text.find("</Workbook>") + 2}) {
        const std::string p = write_temp(text);
        WorkbookUnit u(p, edge);
        u.hold(0);   // the window holds the bytes before `edge`,
        u.hold(edge);  // then those from `edge` on
        EXPECT_EQ(u.window().begin(), edge);
        EXPECT_NE(load(u, "S").find("Identified Worksheet, name: S in"), std::string::npos) << edge;
        EXPECT_EQ(at("X", 1, 1), 5.0f) << edge;
        EXPECT_NE(load(u, "Missing").find("Error: Worksheet not found in workbook.  Sheet=Missing"), std::string::npos) << edge;
    }
    const std::string rows = "   <Row ss:Index=\"1\">\n" + num("1") + "   </Row>\n   <Row ss:Index=\"3\">\n" + num("3") + "   </Row>\n";
    const std::string two = book(named("X", "=S!R1C1:R3C1"), sheet("S", rows));
    const std::size_t edge = two.find("<Row ss:Index=\"3\">") + 18;  // the line's '\n'
    WorkbookUnit u(write_temp(two), edge);
    u.hold(0);
    load(u, "S");
    EXPECT_EQ(at("X", 1, 1), 1.0f);
    EXPECT_EQ(at("X", 3, 1), 3.0f);
}

// A workbook that changes while a unit reads it stops the load, naming it,
// rather than mixing its old and new bytes.
TEST(Load, AWorkbookChangedWhileItIsReadStopsTheLoad) {
    std::string rows;
    for (int r = 1; r <= 50; ++r) rows += row(num(std::to_string(r)));
    const std::string p = write_temp(book(named("X", "=S!R1C1:R50C1"), sheet("S", rows)));
    WorkbookUnit u(p, 256);
    load(u, "S");
    EXPECT_EQ(at("X", 50, 1), 50.0f);
    std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
    try {
        load(u, "S");
        ADD_FAILURE() << "no stop";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Read);
        EXPECT_EQ(e.file(), p);
        EXPECT_NE(std::string(e.what()).find("the file changed while it was read"), std::string::npos) << e.what();
    }
}

// Cells of a row are stored in their order also where a later cell of the
// row lands on the place of an earlier one, and a row's texts report after
// the row's buffer-limit lines.
TEST(Load, CellOrderWithinARow) {
    const std::string names = named("R", "=S!R1C1:R3C4");
    load(book(names, sheet("S", row(str("x", 3) + num("8") + num("9", 3)) + row(num("9", 3) + num("8") + str("y", 3)) +
                                    row(num("5", 2) + num("6", 2) + str("w", 3) + str("v", 3) + num("7", 4)))),
         "S");
    EXPECT_EQ(at("R", 1, 3), 9.0f);  // the number overwrote the string number
    EXPECT_EQ(at("R", 1, 4), 8.0f);
    EXPECT_EQ(at("R", 2, 3), 2.0f);  // the second string's number
    EXPECT_EQ(label(2), "y");
    // A column index repeated right after itself: that cell is not read.
    EXPECT_EQ(at("R", 3, 2), 5.0f);
    EXPECT_EQ(at("R", 3, 3), 3.0f);
    EXPECT_EQ(label(3), "w");
    EXPECT_EQ(wk1_rngdat.istrcount, 3);
    EXPECT_EQ(at("R", 3, 4), 7.0f);

    std::string cells = num("1") + str("a0.0b");
    for (int i = 3; i <= 520; ++i) cells += num(std::to_string(i));
    const auto l = lines_of(load(book(named("L", "=S!R1C1:R1C600"), sheet("S", row(cells))), "S"));
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[3], "  error: in subroutine FindNextXMLSect, maxlines reached when reading this tag:Row.");
    EXPECT_EQ(l[7], " Warning: 0.0 as string in range:L                    1a0.0b");
    EXPECT_EQ(at("L", 1, 512), 512.0f);
    EXPECT_EQ(at("L", 1, 513), 0.0f);
}

// Number texts take the value the free-form reader gives, whichever way the
// loader reads them (the shortest forms directly).
TEST(Load, NumbersAsTheFreeFormReaderReadsThem) {
    const std::vector<std::string> texts = {
        "0.1",          "-0",           "-0.0",          "5.",           ".5",          "-.5",
        "00012.5000",   "-172658.239",  "215.499125",    "123456789012345", "1234567890123456", "9007199254740993",
        "0.000000000000001", "0.0000000000000001234", "99999999999999999999", "3.4028236e38", "1e-50", "16777217",
        "0.30000000000000004", "2.5E+3", "-1.66724312",  "7 ",          "+2",           "1.5d2"};
    std::string cells;
    for (std::size_t i = 0; i < texts.size(); ++i) cells += num(texts[i], static_cast<int>(i) + 1);
    load(book(named("R", "=S!R1C1:R1C30"), sheet("S", row(cells))), "S");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        double want = 0.0;
        ASSERT_TRUE(read_double(texts[i], want)) << texts[i];
        const float got = at("R", 1, static_cast<int>(i) + 1);
        EXPECT_EQ(got, static_cast<float>(want)) << texts[i];
        EXPECT_EQ(std::signbit(got), std::signbit(static_cast<float>(want))) << texts[i];
    }
}
