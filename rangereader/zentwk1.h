// The workbook range reader: loads the named ranges of one worksheet of an
// XML Spreadsheet 2003 workbook into the range store, and copies a named range
// into an array of the caller's shape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "system/farray.h"
#include "system/text.h"

namespace quor {

// One stop of the element search (findnextxml): the line it stopped on, its
// status and the line as handed to the caller.
struct XmlStop {
    std::size_t line;       // offset of the line's first character in text()
    std::size_t next;       // offset of the line after it
    int iret;               // 0, 1 or 3 (see findnextxml)
    std::string_view text;  // the line as findnextxml returns it
};

// An input workbook opened for reading: the whole file is read once into memory
// and every pass of every load scans that text; lines are cut from it as they
// are read (no index of lines is kept). A missing file is created empty when
// opened (open without status). Not copyable (views point into the text);
// moving keeps them valid.
class WorkbookUnit {
public:
    WorkbookUnit() = default;
    explicit WorkbookUnit(const std::string& path) { open(path); }
    WorkbookUnit(const WorkbookUnit&) = delete;
    WorkbookUnit& operator=(const WorkbookUnit&) = delete;
    // A unit moved from is left closed.
    WorkbookUnit(WorkbookUnit&& o) noexcept { *this = std::move(o); }
    WorkbookUnit& operator=(WorkbookUnit&& o) noexcept {
        if (this != &o) {
            open_ = std::exchange(o.open_, false);
            name_ = std::move(o.name_);
            o.name_.clear();
            text_ = std::move(o.text_);
            size_ = std::exchange(o.size_, 0);
            pos_ = std::exchange(o.pos_, 0);
            scans_ = std::move(o.scans_);
            o.scans_.clear();
            wtags_ = std::move(o.wtags_);
            o.wtags_.clear();
        }
        return *this;
    }

    void open(const std::string& path);
    void close();
    bool is_open() const { return open_; }
    const std::string& name() const { return name_; }
    // The file's text. It is followed in memory by a '\n' and at least 32
    // further readable bytes, so a scan may read ahead of a line's end.
    std::string_view text() const { return std::string_view(text_.get(), size_); }

    // Sequential reading by lines (without their line ends): the offset of
    // the next line to read, and back to the start.
    std::size_t position() const { return pos_; }
    void rewind() { pos_ = 0; }
    void seek(std::size_t offset) { pos_ = offset; }
    // The next line, or false at the end of the file.
    bool next_line(std::string_view& line) {
        if (pos_ >= size_) return false;
        const char* const b = text_.get() + pos_;
        const char* const nl = static_cast<const char*>(std::memchr(b, '\n', size_ - pos_ + 1));  // the '\n' after the text stops it
        const char* e = nl;
        if (e > b && e[-1] == '\r') --e;
        line = std::string_view(b, static_cast<std::size_t>(e - b));
        pos_ = static_cast<std::size_t>(nl - text_.get()) + 1;
        return true;
    }

    // The stops of findnextxml(tag, parent) run from the start of the file up
    // to its first non-zero status. The text does not change while the unit is
    // open, so every load of the unit sees the same stops: they are found once
    // and kept. `eof` tells that the run met the end of the file after the last
    // stop. The reference stays valid until the unit is closed.
    struct Scan {
        std::string tag, parent;
        std::vector<XmlStop> stops;
        bool eof = false;
    };
    const Scan& scan_from_start(std::string_view tag, std::string_view parent);

private:
    bool open_ = false;
    std::string name_;
    std::unique_ptr<char[]> text_;  // held by pointer so that moving the unit keeps the views valid
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
    std::vector<std::unique_ptr<Scan>> scans_;
    std::vector<std::size_t> wtags_;  // where a 'W' begins an element name ("<W", "</W"), found as the file is read
};

// The range store.
struct Wk1RngExt {
    FixedText<16> rngname[380];
    FixedText<50> rnglab[10000];
};
struct Wk1RngDat {
    std::int32_t rngdim[5][380];  // rngdim[k-1][n-1] is rngdim(n,k)
    std::int32_t rngloc[380];
    float rngval[150000];
    std::int32_t icount;
    std::int32_t istrcount;
};
extern Wk1RngExt wk1_rngext;
extern Wk1RngDat wk1_rngdat;

// Limits of the store and of the row buffer.
inline constexpr int max_ranges = 380;
inline constexpr int max_elements = 150000;
inline constexpr int max_strings = 10000;
inline constexpr int max_section_lines = 512;
// Every workbook line is taken as a record of this many characters.
inline constexpr std::size_t wk1_reclen = 512;

// How a load ended. Anything but `loaded` left the sheet's ranges without
// their cells (all 0) or without a place in the store; the reader has told it
// on the console, and `what` says it in words for a caller that needed them.
enum class SheetStatus { loaded, no_ranges, no_sheet, too_many_ranges, too_many_elements, bad_row_index };
struct SheetLoad {
    SheetStatus status = SheetStatus::loaded;
    std::string what;
};

// Empty the store and load the ranges of worksheet `sheet` (console messages as
// the reader reports them). A workbook that ends before what a pass looks for
// is an end-of-file error, and a Number cell whose text is not a number a read
// error, each naming the workbook, the worksheet and, where there is one, the
// row, the column and the range that holds the cell.
SheetLoad readrngxml(WorkbookUnit& funit, std::string_view sheet);

// What a loading needs of a workbook and did not get: a worksheet that did not
// load whole, a range asked for and not found. The loading reports each load
// (sheet) and each range it asks for after its getter call (range); stop()
// then ends the run with one input error that names the workbook and every
// such worksheet and range, when there is one. A range that may be absent is
// left to the getter's console message.
class WorkbookNeeds {
public:
    explicit WorkbookNeeds(std::string workbook) : workbook_(std::move(workbook)) {}
    void sheet(std::string_view sheet, SheetLoad load);
    void range(std::string_view range, bool may_be_absent = false);
    void stop() const;

private:
    struct Sheet {
        std::string name;
        SheetLoad load;
        std::vector<std::string> ranges, missing;
    };
    std::string workbook_;
    std::vector<Sheet> sheets_;
};

// ---- Helpers of the loader (exposed for tests) ----------------------------
// Lines are 512-character records: a line is cut to 512 and counts as padded
// with blanks beyond its end. Results that are lines are views of the record.

// Read lines until the start tag "<tag" or the end tag "</parent>". Returns the
// status: 0 start tag found, 1 end tag of parent found (line as read), 3 start
// tag found but not closed on its line, 99 read error. The end of the file is
// an end-of-file error naming the file. `line` is what the caller reads the
// attributes from: leading blanks removed, and cut one character after the
// '>' that closes the tag.
int findnextxml(WorkbookUnit& funit, std::string_view tag, std::string_view parent, std::string_view& line);
// The value of attribute `attr` (name including "=") between its double quotes,
// cut or blank-padded to the length of `value`; blank when absent or unclosed.
void findattrxml(std::string_view line, std::string_view attr, std::span<char> value);
// Read the lines of the current element up to the line holding "</tag" (read,
// not kept) into section[0 .. numlines-1]; at most maxlines lines.
void findnextxmlsect(WorkbookUnit& funit, std::string_view tag, std::span<std::string_view> section, int maxlines,
                     int& numlines);
// Advance to the next cell of the row buffer (lines 1-based in iline), update
// the column and return the text of its data line (blank view when none).
void findnextxmlcell(std::span<const std::string_view> section, int numlines, int& iline, bool& found, int& icol,
                     std::string_view& celldata);
// Split a cell text into its data type, value (type Number) and text. A Number
// whose text is not a number is a read error naming `file` and the text.
void parse_celldata(std::string_view celldata, double& rvalue, FixedText<254>& lab, FixedText<9>& typedata,
                    std::string_view file = {});
// Read an absolute R1C1 reference (=Sheet!R2C3:R10C8 or =Sheet!R2C3). A row or
// column that is not an integer is a read error naming `file` and the text.
void parse_rangestr(std::string_view rangestr, int& iscol, int& isrow, int& iecol, int& ierow,
                    std::string_view file = {});
// Store a value into the first range, from irng on, that contains the cell;
// irng becomes that range + 1 (icount + 1 when none does).
void setrng2(int irow, int icol, double rvalue, std::int16_t ivalue, char type, int& irng);
// Give the text (its first l characters) a string number in every range that contains the cell.
void setrngc(int irow, int icol, std::string_view lab, int l);

// ---- Getters ---------------------------------------------------------------

// Copy the named range into the destination; its extents are (ix, iy, iz) and
// it may be any strided view (a window of a larger array included). Element
// (k, l, j) of the destination is vname(lo0 + k - 1, lo1 + l - 1, lo2 + j - 1).
void getrngr(std::string_view namedin, const ArrayView<float, 3>& vname);
void getrngi(std::string_view namedin, const ArrayView<std::int16_t, 3>& vname);
// The value the workbook held for an element that getrngi filled with another
// value (NaN, an infinity, a value wrapped into 16 bits or rounded to a whole
// number), while the element still holds what getrngi stored; false for any
// other element. Every such element is kept, however many there are.
bool workbook_value_of(const std::int16_t* element, float& value);
// Texts: ix*iy*iz texts of textlen characters stored back to back in column-major order.
void getrngc(std::string_view namedin, std::span<char> vname, int textlen, int ix, int iy, int iz);

// Convenience: views of rank 1 or 2 are passed with the missing extents 1.
template <class T>
ArrayView<T, 3> as3(const ArrayView<T, 1>& v) {
    return ArrayView<T, 3>(v.data(), {v.lo(0), 1, 1}, {v.extent(0), 1, 1}, {v.strides()[0], 0, 0});
}
template <class T>
ArrayView<T, 3> as3(const ArrayView<T, 2>& v) {
    return ArrayView<T, 3>(v.data(), {v.lo(0), v.lo(1), 1}, {v.extent(0), v.extent(1), 1},
                           {v.strides()[0], v.strides()[1], 0});
}

// Helpers of the getters, exposed for tests.
int ifindrng(std::string_view named);
int igetname(std::string_view rng);
int isetdflg(int irng, int ix, int iy, int iz);
void fsetxyz(int irng, int ix, int iy, int iz, int& x, int& y, int& z, int dimflag);
int igetloc(int i, int irow, int icol);

// ---- Legacy utilities (A1 cell addresses, stored texts) --------------------

struct Wk1Code {
    FixedText<9> record[257];
    FixedText<26> recnam[257];
};
extern Wk1Code wk1_code;

// Store rvalue (type 'R' or 'r') or ivalue into the cell's element of every
// loaded range that contains it.
void setrng(int irow, int icol, double rvalue, std::int16_t ivalue, char type);
// i left-aligned in c (4 characters) with 1 to 4 digits; l the digits used.
void lefti(std::span<char> c, int i, int& l);
// From the first blank, NUL or code-255 character of the first n on, blanks up to n.
void trimrng(std::span<char> zstring, int n);
// Trailing NUL and code-255 characters of the first n become blanks.
void stripz(std::span<char> zstring, int n);
// The spreadsheet letters of column icol in col (2 characters); j the letters used.
void wk1_col(int icol, std::span<char> col, int& j);
// wstring (16 characters) <- start letters and digits, and with ibyte = 1 ".." and the end ones.
void wrtstr(std::span<char> wstring, std::string_view scol, int lscol, std::string_view csrow, int lsrow,
            std::string_view ecol, int lecol, std::string_view cerow, int lerow, int ibyte);
// The A1 address text of a range given from 0 (byte of code 1: first..last; otherwise the first cell).
void strrng(int isc, int isr, int iec, int ier, char byte, std::span<char> rngstring);

}  // namespace quor
