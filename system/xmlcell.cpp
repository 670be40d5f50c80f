#include "system/xmlcell.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "system/errors.h"
#include "system/io.h"

namespace quor {

XmlExcel xmlexcel;

namespace {

constexpr std::size_t linelen = sizeof(XmlExcel::curbuf);

// Read-ahead of one descriptor.
struct FdReader {
    int fd = -1;
    bool attached = false;
    char buf[1 << 16];
    std::size_t pos = 0, len = 0;
    off_t end_off = -1;  // the descriptor's offset after our last read (-1: not seekable)
    dev_t dev = 0;
    ino_t ino = 0;
};
FdReader rd;

// The line taken last, its lower-cased copy, and the cell being gathered.
char line[linelen];
char lline[linelen];
char cell[linelen];
char lcell[linelen];

std::string_view view(const char* p, std::size_t n = linelen) { return std::string_view(p, n); }

bool all_blank(const char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != ' ') return false;
    return true;
}

void lower(const char* src, char* dst, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const char c = src[i];
        dst[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
}

// "path (unit N)" for messages.
std::string unit_label() {
    const int fd = xmlexcel.curunit;
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    const std::string unit = "unit " + std::to_string(fd);
    if (n <= 0) return unit;
    return std::string(path, static_cast<std::size_t>(n)) + " (" + unit + ")";
}

[[noreturn]] void fail_read(int err) { read_error(unit_label(), std::strerror(err)); }

void attach(int fd) {
    rd.fd = fd;
    rd.attached = true;
    rd.pos = rd.len = 0;
    rd.end_off = ::lseek(fd, 0, SEEK_CUR);
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        rd.dev = st.st_dev;
        rd.ino = st.st_ino;
    }
}

// xmlsheet: keep the read-ahead of this descriptor only while the descriptor
// still stands where the reader left it, in the same file.
void attach_for_sheet(int fd) {
    if (!rd.attached || rd.fd != fd) return attach(fd);
    const off_t cur = ::lseek(fd, 0, SEEK_CUR);
    if (cur == -1) return;  // a pipe or terminal: nothing else could have moved it
    struct stat st {};
    const bool same = ::fstat(fd, &st) == 0 && st.st_dev == rd.dev && st.st_ino == rd.ino;
    if (!same || cur != rd.end_off) attach(fd);
}

// Next line of the file into `line` (cut or padded to 3000). 0 after a line,
// -1 at the end of the file, the error number after a failed read.
int read_line() {
    if (!rd.attached || rd.fd != xmlexcel.curunit) attach(xmlexcel.curunit);
    std::size_t n = 0, raw = 0;
    bool any = false;
    for (;;) {
        if (rd.pos == rd.len) {
            ssize_t k;
            do k = ::read(rd.fd, rd.buf, sizeof rd.buf);
            while (k < 0 && errno == EINTR);
            if (k < 0) return errno != 0 ? errno : EIO;
            if (k == 0) {
                if (!any) return -1;
                break;  // a last line without a line end
            }
            rd.pos = 0;
            rd.len = static_cast<std::size_t>(k);
            if (rd.end_off >= 0) rd.end_off += k;
        }
        any = true;
        const char* s = rd.buf + rd.pos;
        const std::size_t avail = rd.len - rd.pos;
        const char* nl = static_cast<const char*>(std::memchr(s, '\n', avail));
        const std::size_t take = nl ? static_cast<std::size_t>(nl - s) : avail;
        const std::size_t keep = std::min(take, linelen - n);
        std::memcpy(line + n, s, keep);
        n += keep;
        raw += take;
        rd.pos += take + (nl ? 1 : 0);
        if (nl) break;
    }
    if (n == raw && n > 0 && line[n - 1] == '\r') --n;
    std::memset(line + n, ' ', linelen - n);
    return 0;
}

enum class Took { Buffer, File, End, Error };

// Take the next line: the pending rest of the last one, or else the next line of the file.
Took take_line(int& status) {
    if (!all_blank(xmlexcel.curbuf, linelen)) {
        std::memcpy(line, xmlexcel.curbuf, linelen);
        std::memset(xmlexcel.curbuf, ' ', linelen);
        return Took::Buffer;
    }
    status = read_line();
    return status == 0 ? Took::File : status < 0 ? Took::End : Took::Error;
}

// take_line where the end of the file and a failed read end the call.
void take_line_or_fail() {
    int status = 0;
    const Took t = take_line(status);
    if (t == Took::End) eof_error(unit_label());
    if (t == Took::Error) fail_read(status);
}

// A walk needs a unit: refused only while the cursor is as the module loads it
// (unit 0 and an empty line), so a walk that a script set up by assigning the
// cursor goes on from there.
void require_sheet(const char* routine) {
    // The unit may have been assigned (or its number reused for another file)
    // since the last call: the read-ahead is kept only where it still belongs.
    auto go_on = [] { attach_for_sheet(xmlexcel.curunit); };
    if (xmlexcel.curunit != 0) return go_on();
    for (char c : xmlexcel.curbuf)
        if (c != '\0' && c != ' ') return go_on();
    input_error(unit_label(), std::string(routine) + " called before xmlsheet: no worksheet is being read");
}

// A number read from a cell or an index: a blank text meets the end of its
// record (an end-of-file error), any other text that is not a number is a
// read error.
[[noreturn]] void bad_number(std::string_view t) {
    if (text_is_blank(t)) eof_error(unit_label());
    number_error(unit_label(), t);
}

// The integer between the first two double quotes after position p of text t.
std::int32_t index_value(std::string_view t, std::size_t p) {
    const std::size_t q1 = t.find('"', p);
    const std::size_t q2 = q1 == std::string_view::npos ? q1 : t.find('"', q1 + 1);
    if (q2 == std::string_view::npos) number_error(unit_label(), trim_right(t.substr(p)));
    const std::string_view v = t.substr(q1 + 1, q2 - q1 - 1);
    std::int32_t out = 0;
    if (!read_int(v, out)) bad_number(v);
    return out;
}

std::int32_t plus1(std::int32_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + 1u); }

// xmlrow and xmlrow2; error is null for xmlrow. False when xmlrow2 met a failed read.
bool to_row(std::int32_t xrow, std::int32_t* error) {
    do {
        int status = 0;
        Took t;
        if (error && all_blank(xmlexcel.curbuf, linelen)) {
            *error = 0;
            t = take_line(status);
            if (t == Took::End || t == Took::Error) {
                *error = t == Took::End ? -1 : status;
                return false;
            }
        } else {
            take_line_or_fail();
        }
        lower(line, lline, linelen);
        const std::string_view ll = view(lline);
        if (ll.find("<row") != std::string_view::npos) {
            const std::size_t ix = ll.find("index=");
            xmlexcel.currow = ix != std::string_view::npos ? index_value(view(line), ix + 6) : plus1(xmlexcel.currow);
        }
    } while (xmlexcel.currow != xrow);
    xmlexcel.curcol = 0;
    const std::string_view ll = view(lline);
    const std::size_t r = ll.find("<row");
    const std::size_t gt = ll.find('>', r == std::string_view::npos ? 0 : r);
    std::memset(xmlexcel.curbuf, ' ', linelen);
    if (gt != std::string_view::npos && !all_blank(line + gt + 1, linelen - gt - 1))
        std::memcpy(xmlexcel.curbuf, line + gt + 1, linelen - gt - 1);
    return true;
}

}  // namespace

void xmllc(std::string_view ztext, std::span<char> xtext) {
    assign_text(xtext, ztext);
    lcase(xtext);
}

void xmlsheet(std::int32_t funit, std::string_view xsheet) {
    xmlexcel.curunit = funit;
    attach_for_sheet(funit);
    // Name="<sheet>", kept to 100 characters and lower-cased: a longer name is
    // matched on its first characters, without the closing quote.
    std::string pat = "Name=\"";
    pat += trim_right(xsheet);
    pat += '"';
    pat.resize(std::min<std::size_t>(pat.size(), 100));
    lcase(std::span<char>(pat.data(), pat.size()));
    const std::string_view p = trim_right(pat);
    for (;;) {
        const int status = read_line();
        if (status < 0) eof_error(unit_label());
        if (status > 0) fail_read(status);
        lower(line, lline, linelen);
        const std::string_view ll = view(lline);
        if (ll.find("<worksheet") != std::string_view::npos && ll.find(p) != std::string_view::npos) break;
    }
    xmlexcel.currow = 0;
    std::memcpy(xmlexcel.curbuf, line, linelen);
}

void xmlrow(std::int32_t xrow) {
    require_sheet("xmlrow");
    to_row(xrow, nullptr);
}

void xmlrow2(std::int32_t xrow, std::int32_t& error) {
    require_sheet("xmlrow2");
    to_row(xrow, &error);
}

void xmldata(std::int32_t xcol, FixedText<200>& xdata) {
    require_sheet("xmldata");
    std::size_t cellend = linelen;
    do {
        // The first line that holds a cell; the cell starts at its "<cell".
        std::size_t k;
        for (;;) {
            take_line_or_fail();
            lower(line, lline, linelen);
            k = view(lline).find("<cell");
            if (k != std::string_view::npos) break;
        }
        std::memcpy(cell, line + k, linelen - k);
        std::memset(cell + linelen - k, ' ', k);
        lower(cell, lcell, linelen);
        // A cell continued on the following lines is joined with them.
        while (view(lcell).find("</cell") == std::string_view::npos && view(lcell).find("/>") == std::string_view::npos) {
            const int status = read_line();
            if (status < 0) eof_error(unit_label());
            if (status > 0) fail_read(status);
            const std::size_t m = len_trim(view(cell));
            std::memcpy(cell + m, line, linelen - m);
            lower(cell, lcell, linelen);
        }
        const std::string_view lc = view(lcell);
        const std::size_t ce = lc.find("</cell");
        const std::size_t gt = lc.find('>', ce != std::string_view::npos ? ce : lc.find("/>"));
        std::memset(xmlexcel.curbuf, ' ', linelen);
        cellend = linelen;
        if (gt != std::string_view::npos) {
            cellend = gt + 1;
            std::memcpy(xmlexcel.curbuf, cell + cellend, linelen - cellend);
        }
        const std::size_t ix = lc.substr(0, cellend).find("index=");
        xmlexcel.curcol =
            ix != std::string_view::npos ? index_value(view(cell, cellend), ix + 6) : plus1(xmlexcel.curcol);
    } while (xmlexcel.curcol != xcol);

    const std::string_view lc = view(lcell, cellend);
    std::string_view data;
    if (const std::size_t d = lc.find("<data"); d != std::string_view::npos)
        if (const std::size_t gt = lc.find('>', d); gt != std::string_view::npos)
            if (const std::size_t e = lc.find("</data", gt + 1); e != std::string_view::npos)
                data = view(cell, cellend).substr(gt + 1, e - gt - 1);
    xdata = data;
}

void xmlccell(std::int32_t xcol, std::span<char> adata) {
    FixedText<200> t;
    xmldata(xcol, t);
    if (!adata.empty()) assign_text(adata, t.trimmed());
}

void xmlicell(std::int32_t xcol, std::int32_t& adata) { adata = xmlicell2(xcol); }

void xmlrcell(std::int32_t xcol, float& adata) {
    FixedText<200> t;
    xmldata(xcol, t);
    if (!read_real(t.trimmed(), adata)) bad_number(t.trimmed());
}

std::int32_t xmlicell2(std::int32_t xcol) {
    FixedText<200> t;
    xmldata(xcol, t);
    std::int32_t v = 0;
    if (!read_int(t.trimmed(), v)) bad_number(t.trimmed());
    return v;
}

double xmlrcell2(std::int32_t xcol) {
    FixedText<200> t;
    xmldata(xcol, t);
    double v = 0.0;
    if (!read_double(t.trimmed(), v)) bad_number(t.trimmed());
    return v;
}

}  // namespace quor
