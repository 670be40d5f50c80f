// The one I/O layer: free-format lines, edit-descriptor formats, free-form
// number reading and file units with the system's open semantics.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quor {

// ---------------------------------------------------------------------------
// Free-format lines
//
// One line per write. The line starts with one blank; every later item is
// preceded by one blank, except a text that directly follows another text.
// Texts are written in full, trailing blanks included. Fields:
//   int32   right-aligned in 11 columns
//   int16   right-aligned in 6 columns
//   float   16 columns, 9 significant digits: for 0 and for magnitudes from 0.1
//           to below 1e9 fixed notation right-aligned in 12 columns then 4
//           blanks (1.0 -> "  1.00000000    "); otherwise exponent notation
//           with sign and two exponent digits right-aligned in 16 columns
//           ("  1.00000000E+10"); NaN / Infinity / -Infinity right-aligned in 16.
//   double  25 columns, 17 significant digits: fixed right-aligned in 20
//           columns then 5 blanks for 0 and 0.1 <= |x| < 1e17, otherwise
//           exponent notation with three exponent digits right-aligned in 25.
//   bool    "T" / "F", one column (" T F" for two).
// ---------------------------------------------------------------------------
class ListLine {
public:
    ListLine() = default;
    ListLine& operator<<(std::string_view t);
    ListLine& operator<<(const char* t) { return *this << std::string_view(t); }
    ListLine& operator<<(const std::string& t) { return *this << std::string_view(t); }
    ListLine& operator<<(std::int32_t v);
    ListLine& operator<<(std::int16_t v);
    ListLine& operator<<(float v);
    ListLine& operator<<(double v);
    ListLine& operator<<(bool v);
    // The line without its newline; a write of no items is an empty line.
    std::string_view view() const { return std::string_view(data(), n_); }
    std::string str() const { return std::string(view()); }

private:
    // The line is composed in place: in the object itself while it fits (no
    // allocation for the usual diagnostic record), on the heap beyond that.
    static constexpr std::size_t inline_cap = 256;
    // Space for k more characters at the end.
    char* room(std::size_t k) { return heap_.empty() && n_ + k <= inline_cap ? buf_ + n_ : room_slow(k); }
    char* room_slow(std::size_t k);
    const char* data() const { return heap_.empty() ? buf_ : heap_.data(); }
    // The blank before an item: every item but a text right after a text.
    void sep(bool is_text) {
        if (!any_ || !(is_text && last_text_)) {
            *room(1) = ' ';
            ++n_;
        }
        any_ = true;
        last_text_ = is_text;
    }
    std::size_t n_ = 0;
    bool any_ = false;
    bool last_text_ = false;
    std::string heap_;
    char buf_[inline_cap];
};

// Formatting of single items, shared by ListLine and Format.
std::string list_real(float v);    // the 16-column field above
std::string list_double(double v); // the 25-column field above

// ---------------------------------------------------------------------------
// Edit-descriptor formats: "(A30,1x,3(I4,1x),9(F14.6,1x))".
//
// Descriptors (case-insensitive): A (the text in full), Aw (text cut to its
// first w characters, or right-aligned in w columns), Iw (right-aligned
// integer), Fw.d (fixed with d decimals, right-aligned; "0." gets its leading
// zero when it fits; NaN / Infinity right-aligned, "Inf" when w < 8), nX
// (n blanks, written only when a later item or literal follows on the same
// line: a record ends after the last character written), 'literal' and "literal" strings, and repeat counts on data
// descriptors (16F11.4) and on parenthesised groups (3(I4,1x)). A value that
// does not fit its field prints as w asterisks.
//
// Output stops at the first data descriptor for which no item is left. When
// items remain at the end of the format, the current line is ended and the
// format is taken again from the last top-level group (or from the start when
// there is none), as format reversion does; render() joins such lines with '\n'.
// ---------------------------------------------------------------------------
using FmtItem = std::variant<std::string_view, std::int64_t, float, double>;

class Format {
public:
    explicit Format(std::string_view source);  // parsed once; keep Formats static
    std::string render(std::initializer_list<FmtItem> items) const;
    std::string render(const std::vector<FmtItem>& items) const;
    // The same, appended to out: no allocation once out has the capacity, for
    // writers of many records.
    void render_to(std::string& out, std::initializer_list<FmtItem> items) const;
    const std::string& source() const { return source_; }

    struct Node;  // parsed descriptor tree (implementation detail)

private:
    void render_items(std::string& out, const FmtItem* items, std::size_t n) const;
    std::string source_;
    std::shared_ptr<const Node> root_;
};

// The descriptors' own routines, each appending one field to out, for writers
// of many fixed records that compose them directly (no items, no allocation):
// put_a is A (w == 0) or Aw, put_i is Iw, put_f is Fw.d, as a Format writes them.
void put_a(std::string& out, std::string_view t, int w);
void put_i(std::string& out, std::int64_t v, int w);
void put_f(std::string& out, double v, int w, int d);
// The same fields written at p, which has room for them (w characters for Iw
// and Fw.d, w or the text's length for Aw and A); each returns the field's end.
char* put_a(char* p, std::string_view t, int w);
char* put_i(char* p, std::int64_t v, int w);
char* put_f(char* p, double v, int w, int d);
// Fw.d of a float with w and d fixed where it is called, for writers of
// fixed fields by the hundred thousand: the same field as put_f(p, v, W, D),
// cheaper (instantiated for the report's fields F12.3, F8.3, F8.2, F8.1, F8.0).
template <int W, int D>
char* put_f(char* p, float v);

// Fw.d of one value (no leading separator): e.g. fmt_f(0.5f, 8, 2) == "    0.50".
std::string fmt_f(double v, int w, int d);
// Iw of one value: e.g. fmt_i(-12, 4) == " -12"; too wide -> "****".
std::string fmt_i(std::int64_t v, int w);

// ---------------------------------------------------------------------------
// Free-form number reading.
//
// Leading blanks are skipped; the item ends at a blank, a comma, a slash or the
// end of the text. A tab counts as a blank. Repeat counts (3*1.5) and empty
// items are not supported. An integer is an optionally signed run of decimal digits; a
// real is an optionally signed decimal number with optional fraction and
// optional exponent (E or D, optionally signed), or an integer, or "NaN" /
// "Inf" / "Infinity" in any case. A text whose first item is not a number of
// the wanted kind (empty and all-blank texts included) gives false; the item's
// text is put into *bad (when given) for the error message.
// ---------------------------------------------------------------------------
bool read_int(std::string_view text, std::int32_t& out, std::string* bad = nullptr);
bool read_real(std::string_view text, float& out, std::string* bad = nullptr);
bool read_double(std::string_view text, double& out, std::string* bad = nullptr);
// True when the text holds nothing but blanks and tabs (a read of it meets the end of the record).
bool text_is_blank(std::string_view text);
// The same, raising read_error(file, item) when the text holds no such number.
std::int32_t read_int_or_fail(std::string_view text, std::string_view file);
float read_real_or_fail(std::string_view text, std::string_view file);

// ---------------------------------------------------------------------------
// Text units.
//
// Default: opened without a status, for reading and writing sequential
//   records (the output files). A missing file is created empty; an existing
//   file is not emptied on open. The first write replaces the file's whole old
//   content (the file is truncated at that point), so a file that receives no
//   record keeps its old content; later writes follow.
// Append: positioned at the end; a missing file is created.
// Read: an input, opened for reading only; a missing file is a missing-file
//   error and nothing is created.
// Writes are buffered; close() (or the destructor) flushes. A failure to open
// raises open_error (missing_error), a failed write or flush write_error,
// naming the file.
// ---------------------------------------------------------------------------
class TextUnit {
public:
    enum class Mode { Default, Append, Read };

    TextUnit() = default;
    TextUnit(const std::string& path, Mode mode) { open(path, mode); }
    ~TextUnit();
    TextUnit(const TextUnit&) = delete;
    TextUnit& operator=(const TextUnit&) = delete;
    TextUnit(TextUnit&& o) noexcept;
    TextUnit& operator=(TextUnit&& o) noexcept;

    void open(const std::string& path, Mode mode);
    bool is_open() const { return f_ != nullptr; }
    const std::string& name() const { return name_; }

    // Next line without its line end ('\n', and a '\r' before it). False at the
    // end of the file. A read failure raises read_error.
    bool read_line(std::string& line);
    // Next line as a record of reclen characters: padded with blanks or cut.
    bool read_record(std::string& rec, std::size_t reclen);

    void write_line(std::string_view line);
    void write_line(const ListLine& line) { write_line(line.view()); }
    // A line composed straight into the unit's buffer: line_space(n) gives room
    // for n characters, the writer puts the line there and end_line(end), with
    // end past its last character, adds the line end.
    char* line_space(std::size_t n) {
        if (wlim_ - wpos_ > n) return wbuf_.get() + wpos_;
        return line_space_slow(n);
    }
    void end_line(char* end) {
        *end = '\n';
        wpos_ = static_cast<std::size_t>(end - wbuf_.get()) + 1;
    }
    void flush();
    void close();

private:
    void start_writing();
    char* line_space_slow(std::size_t n);
    void drain();  // the unit's buffer into the stream
    bool drain_quietly();
    std::FILE* f_ = nullptr;
    std::string name_;
    Mode mode_ = Mode::Default;
    bool written_ = false;
    bool reading_ = false;
    std::string rbuf_;
    std::unique_ptr<char[]> buf_;  // stdio buffer of the open file
    std::unique_ptr<char[]> wbuf_;  // lines written, not yet handed to the stream
    std::size_t wcap_ = 0;
    std::size_t wpos_ = 0;
    // wcap_ while the unit is open and writing, else 0 (and then wpos_ is 0):
    // line_space's one test for room.
    std::size_t wlim_ = 0;
};

// The console: write_line to standard output (progress lines, warnings).
void console_line(std::string_view line);
inline void console(const ListLine& l) { console_line(l.view()); }

// ---------------------------------------------------------------------------
// Whole-file helpers and binary streams.
// ---------------------------------------------------------------------------

// Read the whole file (an input: a missing file is a missing-file error and
// nothing is created). Anything but a regular file (a pipe, a device, a
// directory) and other open failures raise open_error.
std::string read_whole_file(const std::string& path);

// The same read into a buffer of its own, with `pad` zero bytes after the
// text, without a copy.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
};
FileBytes read_whole_file(const std::string& path, std::size_t pad);

// An input file read through a window of its bytes: one buffer of its own,
// filled by positioned reads, so that memory does not grow with the file and
// nothing in the file can end the process (a file cut short while it is read is
// an error, not a fault). The file is opened as read_whole_file opens it. The
// window is followed in memory by `pad` readable bytes: the first `end_byte`,
// the rest 0 (room for scans that read ahead of its end). A file whose size or
// time of change is no longer what it was at the open, when the window is
// filled, is a read error naming the file: its bytes read before and after
// the change could not be told apart.
class InputWindow {
public:
    InputWindow() = default;
    InputWindow(const InputWindow&) = delete;
    InputWindow& operator=(const InputWindow&) = delete;
    InputWindow(InputWindow&& o) noexcept { *this = std::move(o); }
    InputWindow& operator=(InputWindow&& o) noexcept;
    ~InputWindow() { close(); }

    // `window` is the buffer's size to begin with; a fill of more makes it larger.
    void open(const std::string& path, std::size_t window, std::size_t pad, char end_byte);
    void close();
    bool is_open() const { return fd_ >= 0; }
    const std::string& name() const { return name_; }
    std::size_t size() const { return size_; }     // the file's size at the open
    // The window holds the file's bytes [begin(), end()).
    std::size_t begin() const { return win_; }
    std::size_t end() const { return win_ + len_; }
    const char* at(std::size_t off) const { return buf_.get() + (off - win_); }
    // Makes the bytes [from, from + n), as far as the file reaches, lie in
    // the window. When they do not, the window moves to start at `from` and
    // is filled from there as far as the buffer holds (those bytes it held
    // already are kept, not read again), which invalidates pointers into it.
    void fill(std::size_t from, std::size_t n);

private:
    void check_unchanged(bool cut_short);
    int fd_ = -1;
    std::string name_;
    std::size_t size_ = 0, cap_ = 0, pad_ = 0;
    char end_byte_ = 0;
    std::int64_t mtime_ns_ = 0;
    std::unique_ptr<char[]> buf_;
    std::size_t win_ = 0, len_ = 0;
};

// Opens a regular file for reading and writing without emptying it; a missing
// file is created empty (create) or is a missing-file error. A file that may
// only be read is opened for reading when may_read_only, else it is an open
// error; anything but a regular file is refused with an open error naming it.
// Returns the descriptor.
int open_regular(const std::string& path, bool may_read_only, bool create = true);

// Binary stream of an existing file opened for reading and writing
// (open_regular: a file that may only be read is an open error, a missing one a
// missing-file error); it is not emptied.
class BinaryStream {
public:
    explicit BinaryStream(const std::string& path);
    // The descriptor, for writes at an offset before the stream is used.
    int descriptor() const;
    ~BinaryStream();
    BinaryStream(const BinaryStream&) = delete;
    BinaryStream& operator=(const BinaryStream&) = delete;
    // Exactly n bytes from the current position, or eof_error.
    void read(void* dst, std::size_t n);
    void write(const void* src, std::size_t n);
    void close();
    const std::string& name() const { return name_; }

private:
    enum class Op { None, Read, Write };
    std::FILE* f_ = nullptr;
    std::string name_;
    Op last_ = Op::None;  // stdio needs a seek between a read and a write
    bool wrote_ = false;
};

}  // namespace quor
