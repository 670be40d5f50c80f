#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "system/errors.h"
#include "system/xmlcell.h"

using namespace quor;

namespace {

// A workbook file written for the test and opened for reading by descriptor,
// as a caller of the reader does.
struct Book {
    std::string path;
    int fd = -1;
    explicit Book(const std::string& text) {
        static int n = 0;
        path = (std::filesystem::temp_directory_path() /
                ("xmlcell_" + std::to_string(::getpid()) + "_" + std::to_string(n++) + ".xml"))
                   .string();
        std::ofstream(path, std::ios::binary) << text;
        fd = ::open(path.c_str(), O_RDONLY);
    }
    ~Book() {
        ::close(fd);
        std::filesystem::remove(path);
    }
};

const char* kBook =
    "<?xml version=\"1.0\"?>\n"
    "<Workbook>\n"
    " <Worksheet ss:Name=\"Inputs2\">\n"
    "   <Row><Cell><Data ss:Type=\"Number\">99</Data></Cell></Row>\n"
    " </Worksheet>\n"
    " <WORKSHEET SS:NAME=\"INPUTS\">\n"
    "  <Table>\n"
    "   <Row ss:Index=\"2\">\n"
    "    <Cell><Data ss:Type=\"String\">label</Data></Cell>\n"
    "    <Cell><Data ss:Type=\"Number\"> 12</Data></Cell><Cell ss:Index=\"3\"><Data ss:Type=\"Number\">1.5E3</Data></Cell>\n"
    "    <Cell ss:Index=\"5\"><Data ss:Type=\"Number\">0.1</Data></Cell>\n"
    "   </Row>\n"
    "   <Row><Cell ss:Index=\"4\"><Data ss:Type=\"String\">on the row line</Data></Cell></Row>\n"
    "   <Row>\n"
    "    <Cell ss:StyleID=\"s1\"><Data ss:Type=\"String\">first   \n"
    " part</Data></Cell>\n"
    "    <Cell/>\n"
    "    <Cell><Data ss:Type=\"Number\">abc</Data></Cell>\n"
    "    <Cell><Data ss:Type=\"Number\"></Data></Cell>\n"
    "   </Row>\n"
    "  </Table>\n"
    " </Worksheet>\n"
    "</Workbook>\n";

std::string curbuf() { return std::string(trim_right(std::string_view(xmlexcel.curbuf, sizeof xmlexcel.curbuf))); }
std::string data(std::int32_t col) {
    FixedText<200> t;
    xmldata(col, t);
    return std::string(t.trimmed());
}

template <class F>
FatalError failure(F f) {
    try {
        f();
    } catch (const FatalError& e) {
        return e;
    }
    ADD_FAILURE() << "no error";
    return FatalError(ErrorKind::Input, "", "");
}

}  // namespace

// A row or cell routine before any worksheet was positioned is an error: it
// must not read descriptor 0 (here a file holding the row asked for). Run in a
// process of its own, where no xmlsheet has been called yet.
TEST(XmlCellDeathTest, RowBeforeAnySheetReadsNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Book b("<Row ss:Index=\"1\"><Cell><Data>5</Data></Cell></Row>\n");
            ::dup2(b.fd, 0);
            int code = 4;
            try {
                xmlrow(1);
            } catch (const FatalError& e) {
                code = e.kind() == ErrorKind::Input ? 3 : 5;
            }
            std::exit(code);
        },
        testing::ExitedWithCode(3), "");
}

// A walk through a worksheet: the sheet found by name in any case (up to the
// closing quote), rows by index attribute or counted, cells by index or counted,
// cells one after another on a line through the pending rest.
TEST(XmlCell, WalkAWorksheet) {
    Book b(kBook);
    xmlexcel.curcol = 7;
    xmlsheet(b.fd, "Inputs  ");
    EXPECT_EQ(xmlexcel.curunit, b.fd);
    EXPECT_EQ(xmlexcel.currow, 0);
    EXPECT_EQ(xmlexcel.curcol, 7);  // left as it was
    EXPECT_EQ(curbuf(), " <WORKSHEET SS:NAME=\"INPUTS\">");

    xmlrow(2);
    EXPECT_EQ(xmlexcel.currow, 2);
    EXPECT_EQ(xmlexcel.curcol, 0);
    EXPECT_EQ(curbuf(), "");
    char label[8];
    xmlccell(1, label);
    EXPECT_EQ(std::string(label, 8), "label   ");
    std::int32_t i = 0;
    xmlicell(2, i);  // " 12"
    EXPECT_EQ(i, 12);
    EXPECT_EQ(curbuf(), "<Cell ss:Index=\"3\"><Data ss:Type=\"Number\">1.5E3</Data></Cell>");  // the second cell of the line
    float r = 0.0f;
    xmlrcell(3, r);
    EXPECT_EQ(r, 1500.0f);
    EXPECT_EQ(xmlrcell2(5), 0.1);  // read in double precision
    EXPECT_EQ(xmlexcel.curcol, 5);

    // A row line that also holds a cell takes its number from the cell's index.
    xmlrow(4);
    EXPECT_EQ(xmlexcel.currow, 4);
    char text[20];
    xmlccell(4, text);
    EXPECT_EQ(std::string(text, 20), "on the row line     ");
    EXPECT_EQ(curbuf(), "</Row>");

    xmlrow(5);  // counted from 4
    EXPECT_EQ(data(1), "first part");  // continued on the next line: joined
    EXPECT_EQ(data(2), "");            // self-closing: no data
    FatalError e = failure([] { xmlicell2(3); });
    EXPECT_EQ(e.kind(), ErrorKind::Number);
    EXPECT_NE(std::string(e.what()).find("abc"), std::string::npos) << e.what();
    EXPECT_NE(e.file().find(b.path), std::string::npos) << e.file();
    EXPECT_EQ(failure([] { xmlrcell2(4); }).kind(), ErrorKind::EndOfFile);  // a blank cell: the read meets its end
    EXPECT_EQ(xmlexcel.curcol, 4);

    // xmlrow2 reports the end of the file and leaves the cursor.
    std::int32_t err = 0;
    xmlrow2(99, err);
    EXPECT_LT(err, 0);
    EXPECT_EQ(xmlexcel.currow, 5);
    EXPECT_EQ(xmlexcel.curcol, 4);
    e = failure([] { xmlrow(99); });
    EXPECT_EQ(e.kind(), ErrorKind::EndOfFile);
    EXPECT_NE(e.file().find(b.path), std::string::npos) << e.file();
}

// Lines that end in CR LF read as those ending in LF: no CR in the pending
// rest, none left after a row tag to be taken as a line, none inside a cell
// continued on the next line.
TEST(XmlCell, CrLfLineEnds) {
    std::string crlf;
    for (const char* c = kBook; *c; ++c) crlf += *c == '\n' ? std::string("\r\n") : std::string(1, *c);
    Book b(crlf);
    xmlsheet(b.fd, "Inputs");
    EXPECT_EQ(curbuf(), " <WORKSHEET SS:NAME=\"INPUTS\">");
    xmlrow(2);
    EXPECT_EQ(curbuf(), "");
    xmlrow(2);  // the same row again takes one line: the first cell's
    EXPECT_EQ(data(1), " 12");
    EXPECT_EQ(curbuf(), "<Cell ss:Index=\"3\"><Data ss:Type=\"Number\">1.5E3</Data></Cell>");
    xmlrow(4);
    EXPECT_EQ(data(4), "on the row line");
    EXPECT_EQ(curbuf(), "</Row>");
    xmlrow(5);
    EXPECT_EQ(data(1), "first part");
}

TEST(XmlCell, CursorRules) {
    const std::string name94(94, 'n');
    Book b(" <Worksheet ss:Name=\"" + name94 + "XY\">\n"
           "   <Row>\n"
           "    <Cell ss:Index=\"1\"><Data ss:Type=\"String\">a</Data></Cell>\n"
           "    <Cell ss:Index=\"5\"><Data ss:Type=\"String\">e</Data></Cell>\n"
           "   </Row>\n"
           "   <Row ss:Index=\"3\">\n"
           "    <Cell ss:Index=\"2\"><Data ss:Type=\"String\">b3</Data></Cell>\n"
           "    <Cell><Data ss:Type=\"String\">c3</Data></Cell>\n"
           "   </Row>\n"
           " </Worksheet>\n");
    // A name past 93 characters is matched on its first characters, without the closing quote.
    xmlsheet(b.fd, name94 + "QQ");
    // Row 0 right after xmlsheet: the worksheet line itself.
    xmlrow(0);
    EXPECT_EQ(xmlexcel.currow, 0);
    EXPECT_EQ(curbuf(), "");
    xmlrow(1);
    xmlrow(1);  // the same row again: one line taken, whatever it holds
    EXPECT_EQ(xmlexcel.currow, 1);
    EXPECT_EQ(data(5), "e");  // the line "<Cell ss:Index=1>" went to the second xmlrow
    // Column 3 after index 5: on past the row's end, counting on from row 3's index 2.
    EXPECT_EQ(data(3), "c3");
    EXPECT_EQ(xmlexcel.currow, 1);  // cells do not look at rows
    EXPECT_EQ(failure([] { data(1); }).kind(), ErrorKind::EndOfFile);

    char lc[6];
    xmllc("ABC Def  xyz", lc);
    EXPECT_EQ(std::string(lc, 6), "abc de");
    xmllc("A[Z]@", lc);
    EXPECT_EQ(std::string(lc, 6), "a[z]@ ");
}

// xmlrow2 returns on a failed read too, with its error number, instead of
// searching on; run in a process of its own that a search without end cannot hold up.
TEST(XmlCellDeathTest, Row2ReturnsOnAReadError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::alarm(10);
            Book b(" <Worksheet ss:Name=\"S\">\n");
            xmlsheet(b.fd, "S");
            const int dir = ::open(std::filesystem::temp_directory_path().c_str(), O_RDONLY | O_DIRECTORY);
            xmlexcel.curunit = dir;
            std::memset(xmlexcel.curbuf, ' ', sizeof xmlexcel.curbuf);
            std::int32_t err = 0;
            xmlrow2(1, err);
            if (dir < 0 || err != EISDIR || xmlexcel.currow != 0) std::exit(4);
            try {
                xmlrow(1);
            } catch (const FatalError& e) {
                std::exit(e.kind() == ErrorKind::Read ? 3 : 5);
            }
            std::exit(6);
        },
        testing::ExitedWithCode(3), "");
}

// A blank cell text or index value ends the read like the end of a record;
// text that is not a number is a read error.
TEST(XmlCell, BlankNumbersAreEndOfFile) {
    struct Case {
        const char* cell;
        ErrorKind kind;
    };
    const Case cases[] = {
        {"<Cell><Data ss:Type=\"Number\"></Data></Cell>", ErrorKind::EndOfFile},
        {"<Cell><Data ss:Type=\"Number\"> \t </Data></Cell>", ErrorKind::EndOfFile},
        {"<Cell ss:Index=\"\"><Data ss:Type=\"Number\">1</Data></Cell>", ErrorKind::EndOfFile},
        {"<Cell ss:Index=\" \"><Data ss:Type=\"Number\">1</Data></Cell>", ErrorKind::EndOfFile},
        {"<Cell ss:Index=\"x\"><Data ss:Type=\"Number\">1</Data></Cell>", ErrorKind::Number},
        {"<Cell><Data ss:Type=\"Number\">1,5</Data></Cell>", ErrorKind::Input},  // reads 1: no error
        {"<Cell><Data ss:Type=\"Number\">\t2.5\t</Data></Cell>", ErrorKind::Input},
    };
    for (const Case& c : cases) {
        Book b(std::string(" <Worksheet ss:Name=\"S\">\n   <Row>\n    ") + c.cell + "\n   </Row>\n");
        xmlsheet(b.fd, "S");
        xmlrow(1);
        ErrorKind got = ErrorKind::Input;
        try {
            const double v = xmlrcell2(1);
            EXPECT_TRUE(v == 1.0 || v == 2.5) << c.cell;
        } catch (const FatalError& e) {
            got = e.kind();
        }
        EXPECT_EQ(got, c.kind) << c.cell;
    }
    Book b(" <Worksheet ss:Name=\"S\">\n   <Row ss:Index=\"\">\n");
    xmlsheet(b.fd, "S");
    EXPECT_EQ(failure([] { xmlrow(1); }).kind(), ErrorKind::EndOfFile);
}

// A walk set up by assigning the cursor (unit and pending line) goes on from
// there without an xmlsheet; the read-ahead of an earlier file under the same
// descriptor number is not used.
TEST(XmlCell, WalkFromAnAssignedCursor) {
    {
        Book first(" <Worksheet ss:Name=\"S\">\n   <Row><Cell><Data>7</Data></Cell></Row>\n");
        xmlsheet(first.fd, "S");
    }
    Book b("   <Row ss:Index=\"4\">\n    <Cell><Data ss:Type=\"Number\">42</Data></Cell>\n   </Row>\n");
    xmlexcel.curunit = b.fd;
    xmlexcel.currow = 0;
    std::memset(xmlexcel.curbuf, ' ', sizeof xmlexcel.curbuf);
    xmlrow(4);
    EXPECT_EQ(xmlicell2(1), 42);
    // Unit 0 with a pending line that holds a cell: the walk takes that line.
    xmlexcel.curunit = 0;
    const std::string pending = "<Cell><Data ss:Type=\"Number\">3</Data></Cell>";
    std::memset(xmlexcel.curbuf, ' ', sizeof xmlexcel.curbuf);
    std::memcpy(xmlexcel.curbuf, pending.data(), pending.size());
    xmlexcel.curcol = 0;
    EXPECT_EQ(xmlicell2(1), 3);
}

TEST(XmlCell, SheetNotFoundIsEndOfFile) {
    Book b(kBook);
    const FatalError e = failure([&] { xmlsheet(b.fd, "Input"); });  // no partial match
    EXPECT_EQ(e.kind(), ErrorKind::EndOfFile);
    EXPECT_NE(e.file().find(b.path), std::string::npos) << e.file();
}
