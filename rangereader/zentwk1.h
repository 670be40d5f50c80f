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
#include "system/io.h"
#include "system/text.h"

namespace quor {

// One stop of the element search (findnextxml): the line it stopped on, its
// status and the line as handed to the caller.
struct XmlStop {
    std::size_t line;  // offset in the file of the line's first character
    std::size_t next;  // offset of the line after it
    int iret;          // 0, 1 or 3 (see findnextxml)
    std::string text;  // the line as findnextxml returns it
};

// An input workbook opened for reading. The file is read through a window of
// its bytes that moves on as the passes read on (InputWindow), so memory does
// not grow with the workbook; every pass of every load reads the lines from
// there, cut as they are read (no index of lines is kept). A missing file is a
// missing-file error (nothing is created). Not copyable; a unit moved from is
// left closed.
class WorkbookUnit {
public:
    // The bytes held at a time, to begin with: a row that does not fit makes it larger.
    static constexpr std::size_t default_window = std::size_t{1} << 18;
    // Bytes after the window: a '\n' that ends its last line, then room for
    // scans that read ahead of a line's end.
    static constexpr std::size_t window_pad = 64;

    WorkbookUnit() = default;
    explicit WorkbookUnit(const std::string& path, std::size_t window = default_window) { open(path, window); }
    WorkbookUnit(WorkbookUnit&&) noexcept = default;
    WorkbookUnit& operator=(WorkbookUnit&&) noexcept = default;

    void open(const std::string& path, std::size_t window = default_window);
    void close();
    bool is_open() const { return bytes_.is_open(); }
    const std::string& name() const { return bytes_.name(); }
    std::size_t size() const { return bytes_.size(); }

    // Sequential reading by lines (without their line ends): the offset of
    // the next line to read, and back to the start.
    std::size_t position() const { return pos_; }
    void rewind() { pos_ = 0; }
    void seek(std::size_t offset) { pos_ = offset; }
    // The next line, or false at the end of the file. The line is a view of
    // the window, valid until the window moves: the next read of a line may
    // move it.
    bool next_line(std::string_view& line) {
        if (pos_ >= bytes_.size()) return false;
        if (pos_ < bytes_.begin() || pos_ >= bytes_.end()) fill(pos_, 1);
        const char* b = bytes_.at(pos_);
        const char* nl = static_cast<const char*>(std::memchr(b, '\n', bytes_.end() - pos_ + 1));  // the '\n' after the window stops it
        while (runs_past_window(nl)) {
            widen(pos_);
            b = bytes_.at(pos_);
            nl = line_end(b);
        }
        const char* e = nl;
        if (e > b && e[-1] == '\r') --e;
        line = std::string_view(b, static_cast<std::size_t>(e - b));
        pos_ = offset_of(nl) + 1;
        return true;
    }

    // Readers that keep views of several lines read them in place: the bytes
    // [window().begin(), window().end()) of the file, followed by a '\n'. A
    // line whose '\n' is that one, short of the file's end, runs on past the
    // window: such a reader widens it from the first line it keeps (the
    // window then starts there and holds more) and reads those lines again.
    const InputWindow& window() const { return bytes_; }
    const char* end_of_window() const { return bytes_.at(bytes_.end()); }
    std::size_t offset_of(const char* p) const { return bytes_.begin() + static_cast<std::size_t>(p - bytes_.at(bytes_.begin())); }
    bool runs_past_window(const char* nl) const { return nl == end_of_window() && bytes_.end() < bytes_.size(); }
    void widen(std::size_t from) { fill(from, bytes_.end() - from + 1); }
    // The window holds the byte at `offset` (or reaches the file's end there).
    void hold(std::size_t offset) { fill(offset, 1); }

    // The stops of findnextxml(tag, parent) run from the start of the file up
    // to its first non-zero status. The file does not change while the unit
    // is open, so every load of the unit sees the same stops: they are found
    // as far as a load asks for them, and kept.
    struct Scan {
        std::string tag, parent;
        std::vector<XmlStop> stops;
        bool done = false;     // every stop is found
        bool eof = false;      // the run met the end of the file after the last stop
        std::size_t from = 0;  // where the search goes on
    };
    Scan& scan_from_start(std::string_view tag, std::string_view parent);
    // Stop i of the scan (from 0), or null when it has fewer (see eof).
    const XmlStop* stop(Scan& scan, std::size_t i);

private:
    // The line's '\n': the next one in the window, or the one after it.
    const char* line_end(const char* b) const {
        return static_cast<const char*>(std::memchr(b, '\n', static_cast<std::size_t>(end_of_window() - b) + 1));
    }
    void find_stop(Scan& scan);
    // InputWindow::fill, and the element names the new bytes begin with 'W'
    // added to the index.
    void fill(std::size_t from, std::size_t n);

    InputWindow bytes_;
    std::size_t pos_ = 0;
    std::vector<std::unique_ptr<Scan>> scans_;
    // Where a 'W' begins an element name ("<W", "</W") in the file's bytes
    // [0, indexed_to_), noted as they are read: the worksheet and workbook
    // tags are looked for there, so the search does not read the worksheets
    // the passes have read already. tail_ holds the two bytes before indexed_to_.
    std::vector<std::size_t> wtags_;
    std::size_t indexed_to_ = 0;
    char tail_[2] = {};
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
