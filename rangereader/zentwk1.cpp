// The workbook loader: three passes of line-oriented text search over the
// workbook's lines (the workbook-level names, the worksheet, its rows). Not an
// XML parser: the layout that spreadsheet programs write is relied on (one
// start tag per line, a row's start and end tags on lines of their own, each
// cell with its data on one line), and its quirks are kept on purpose: callers'
// workbooks are tuned to them.
#include "rangereader/zentwk1.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <stdexcept>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "system/errors.h"
#include "system/io.h"

namespace quor {

Wk1RngExt wk1_rngext;
Wk1RngDat wk1_rngdat;

namespace {

// The lines of the row being read: views of the workbook's records, refilled
// for every row. Views, not copies: a record is never changed once read.
std::array<std::string_view, max_section_lines> xml_section;
// The ranges whose rows hold the row being read, in range order.
struct RowSpan {
    std::int32_t c0, c1;  // first and last column
    std::int64_t base;    // rngval index of the range's element (this row, column 0)
};
std::array<RowSpan, max_ranges> row_ranges;
// The one-line cells of the row being read, waiting to be stored until all
// its lines are read: a number's value, or a text.
struct RowCell {
    int icol;
    bool number;
    double value;
    std::string_view text;
};
std::array<RowCell, max_section_lines> row_cells;

std::string_view record(std::string_view line) { return line.substr(0, wk1_reclen); }

// string_view::find for the short texts and lines of a workbook: a plain scan
// for the first character beats a library call per candidate on lines of a
// few dozen characters. Same result as find.
inline std::size_t find_in(std::string_view s, std::string_view t, std::size_t from = 0) {
    if (t.empty()) return from <= s.size() ? from : std::string_view::npos;
    if (t.size() > s.size()) return std::string_view::npos;
    const char c = t[0];
    const std::size_t last = s.size() - t.size();
    const char* const sp = s.data();
    const char* const tp = t.data();
    const std::size_t tn = t.size();
    // The texts share their first characters with many others on a line
    // ("ss:Index", "ss:StyleID", "ss:Type"): compare in place, character by
    // character, rather than a library call per candidate.
    for (std::size_t i = from; i <= last; ++i) {
        if (sp[i] != c) continue;
        if (tn > 1 && sp[i + 1] != tp[1]) continue;
        std::size_t j = 1;
        while (j < tn && sp[i + j] == tp[j]) ++j;
        if (j == tn) return i;
    }
    return std::string_view::npos;
}
inline std::size_t find_in(std::string_view s, char c, std::size_t from = 0) {
    for (std::size_t i = from; i < s.size(); ++i)
        if (s[i] == c) return i;
    return std::string_view::npos;
}

// The value of `attr` between its double quotes (empty when absent, empty or unclosed).
std::string_view attr_view(std::string_view line, std::string_view attr) {
    std::size_t p = 0;
    for (;;) {
        p = find_in(line, attr, p);
        if (p == std::string_view::npos) return {};
        if (p + attr.size() < line.size() && line[p + attr.size()] == '"') break;
        ++p;
    }
    const std::size_t v0 = p + attr.size() + 1;
    const std::size_t q = find_in(line, '"', v0);
    if (q == std::string_view::npos) return {};
    return line.substr(v0, q - v0);
}

// A short text built without touching the heap: "<tag", "</parent>", "</tag".
struct ShortText {
    char c[64];
    std::size_t n = 0;
    ShortText& add(std::string_view s) {
        const std::size_t k = std::min(s.size(), sizeof c - n);
        std::memcpy(c + n, s.data(), k);
        n += k;
        return *this;
    }
    ShortText& cut(std::size_t len) {
        n = std::min(n, len);
        return *this;
    }
    std::string_view view() const { return std::string_view(c, n); }
};

// The status findnextxml gives for one record: -1 when it holds neither the
// end text e nor the start text s; otherwise 1, 0 or 3 with `line` the text
// handed to the caller.
int match_record(std::string_view r, std::string_view e, std::string_view s, std::string_view& line) {
    if (find_in(r, e) != std::string_view::npos) {
        line = r;
        return 1;
    }
    const std::size_t k = find_in(r, s);
    if (k == std::string_view::npos) return -1;
    // The tag closes at the '>' that brings the nesting depth back to 0.
    int depth = 1;
    std::size_t i = k + s.size();
    for (; i < r.size() && depth > 0; ++i) {
        if (r[i] == '>')
            --depth;
        else if (r[i] == '<')
            ++depth;
    }
    int iret = 0;
    std::string_view out = r;
    if (depth > 0)
        iret = 3;
    else
        out = r.substr(0, std::min(i + 1, r.size()));  // the character after the '>' stays
    std::size_t b = 0;
    while (b < out.size() && out[b] == ' ') ++b;
    line = b == out.size() ? std::string_view() : out.substr(b);
    return iret;
}

struct SearchTexts {
    ShortText endt, startt;
    SearchTexts(std::string_view tag, std::string_view parent) {
        endt.add("</").add(trim_right(parent)).add(">").cut(20);
        startt.add("<").add(trim_right(tag));
    }
};

// findnextxml without the end-of-file error: -1 at the end of the file.
// `at`, when given, is set to the offset of the line it stopped on.
int find_next(WorkbookUnit& u, std::string_view tag, std::string_view parent, std::string_view& line,
              std::size_t* at = nullptr) {
    const SearchTexts t(tag, parent);
    const std::string_view e = t.endt.view(), s = t.startt.view();
    std::string_view raw;
    for (;;) {
        const std::size_t from = u.position();
        if (!u.next_line(raw)) return -1;
        const int st = match_record(record(raw), e, s, line);
        if (st < 0) continue;
        if (at) *at = from;
        return st;
    }
}

// The end of the line that starts at b (its '\n'; the text's own end is
// followed by one), and whether its record holds "</Row" at or after `from`
// (a place in the line where no "</Row" can begin before). One pass of 16
// characters at a time; the loads may run up to 18 characters past the '\n'.
inline const char* scan_row_line(const char* b, const char* from, bool& endrow) {
    endrow = false;
#if defined(__SSE2__)
    const __m128i nl = _mm_set1_epi8('\n'), lt = _mm_set1_epi8('<'), sl = _mm_set1_epi8('/'), rr = _mm_set1_epi8('R');
    for (const char* p = from;; p += 16) {
        const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
        const unsigned mn = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v0, nl)));
        unsigned mr = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(v0, lt), _mm_cmpeq_epi8(v1, sl)), _mm_cmpeq_epi8(v2, rr))));
        if (mn) mr &= (mn & (0u - mn)) - 1;  // only candidates before the '\n'
        for (; mr && !endrow; mr &= mr - 1) {
            const char* q = p + __builtin_ctz(mr);
            if (q[3] == 'o' && q[4] == 'w' && q - b + 5 <= static_cast<std::ptrdiff_t>(wk1_reclen)) endrow = true;
        }
        if (mn) return p + __builtin_ctz(mn);
    }
#else
    const char* p = from;
    for (; *p != '\n'; ++p)
        if (!endrow && p[0] == '<' && p[1] == '/' && p[2] == 'R' && p[3] == 'o' && p[4] == 'w' &&
            p - b + 5 <= static_cast<std::ptrdiff_t>(wk1_reclen))
            endrow = true;
    return p;
#endif
}

// read_section's result when a line runs on past the window.
constexpr int past_window = -2;

// findnextxmlsect without blanking the buffer first: only lines below the
// count returned are ever looked at. The lines are views of the window, read
// in place: -1 when the file ends before the end tag, past_window when a line
// runs on past the window (the caller widens it and reads again).
int read_section(WorkbookUnit& u, std::string_view tag, std::span<std::string_view> section, int maxlines) {
    ShortText endt;
    endt.add("</").add(trim_right(tag));
    const std::string_view e = endt.view();
    const bool row = e == "</Row";
    maxlines = std::min<int>(maxlines, static_cast<int>(section.size()));
    int numlines = 0;
    while (numlines < maxlines) {
        const std::size_t pos = u.position();
        if (pos >= u.size()) return -1;
        const char* const b = u.window().at(pos);
        bool end;
        // A row's lines are each cut and searched in one pass.
        const char* const nl = row ? scan_row_line(b, b, end)
                                   : static_cast<const char*>(std::memchr(b, '\n', static_cast<std::size_t>(u.end_of_window() - b) + 1));
        if (u.runs_past_window(nl)) return past_window;
        u.seek(u.offset_of(nl) + 1);
        const char* le = nl;
        if (le > b && le[-1] == '\r') --le;
        const std::string_view r = record(std::string_view(b, static_cast<std::size_t>(le - b)));
        if (!row) end = find_in(r, e) != std::string_view::npos;
        if (end) return numlines;
        section[static_cast<std::size_t>(numlines++)] = r;
    }
    console(ListLine() << " error: in subroutine FindNextXMLSect, maxlines reached when reading this tag:"
                       << trim_right(tag) << ".");
    console(ListLine() << " The xml file may be malformed or limits have been reached. ");
    console(ListLine() << " May need to increase the size of array xml_section() in the calling routine, ReadRngXML,");
    console(ListLine() << " if you are have worksheet rows with lots of data or lots of columns.");
    return numlines;
}

// parse_celldata on views: the type (9 characters) and the text (254) as cut
// views. False for a Number whose text is not a number; `bad` is then the
// text's first item (empty when it holds none).
bool parse_cell(std::string_view celldata, double& rvalue, std::string_view& lab, std::string_view& type,
                std::string& bad) {
    rvalue = 0.0;
    lab = {};
    type = attr_view(celldata, "ss:Type=").substr(0, 9);
    const std::size_t gt = celldata.rfind('>');
    const std::size_t p = gt == std::string_view::npos ? 0 : gt + 1;
    if (text_eq(type, "Number") && gt != std::string_view::npos) return read_double(celldata.substr(p), rvalue, &bad);
    lab = celldata.substr(std::min(p, celldata.size()), 254);
    return true;
}

bool contains(int n, int irow, int icol) {
    const auto& d = wk1_rngdat.rngdim;
    return d[0][n - 1] <= icol && icol <= d[2][n - 1] && d[1][n - 1] <= irow && irow <= d[3][n - 1];
}

void put(int n, int irow, int icol, float v) {
    const int p = igetloc(n, irow, icol);
    if (p >= 1 && p <= max_elements) wk1_rngdat.rngval[p - 1] = v;
}

void clear_slot(int n) {
    wk1_rngext.rngname[n - 1] = std::string_view();
    for (auto& k : wk1_rngdat.rngdim) k[n - 1] = 0;
    wk1_rngdat.rngloc[n - 1] = 0;
}

void clear_store() {
    for (auto& t : wk1_rngext.rngname) t = std::string_view();
    for (auto& t : wk1_rngext.rnglab) t.c.fill(' ');
    std::memset(wk1_rngdat.rngdim, 0, sizeof wk1_rngdat.rngdim);
    std::memset(wk1_rngdat.rngloc, 0, sizeof wk1_rngdat.rngloc);
    std::memset(wk1_rngdat.rngval, 0, sizeof wk1_rngdat.rngval);
    wk1_rngdat.icount = 0;
    wk1_rngdat.istrcount = 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// The workbook unit
// ---------------------------------------------------------------------------

namespace {

// A text to look for, by memchr on one of its characters: the first letter
// of the element name (rarer than '<' or '/').
struct Needle {
    std::string_view t;
    std::size_t key = 0;
    explicit Needle(std::string_view text) : t(text) {
        if (t.size() > 1 && t[0] == '<') key = t.size() > 2 && t[1] == '/' ? 2 : 1;
    }
    char key_char() const { return t[key]; }
};

// What the search keeps before the place it looks at: the start of a line
// holding a text lies at most a record's length before the text.
constexpr std::size_t line_context = wk1_reclen + 4;

}  // namespace

void WorkbookUnit::open(const std::string& path, std::size_t window) {
    close();
    bytes_.open(path, window, window_pad, '\n');
}

void WorkbookUnit::close() {
    bytes_.close();
    scans_.clear();
    wtags_.clear();
    wtags_.shrink_to_fit();
    indexed_to_ = 0;
    pos_ = 0;
}

void WorkbookUnit::fill(std::size_t from, std::size_t n) {
    bytes_.fill(from, n);
    const std::size_t b = bytes_.begin(), e = bytes_.end();
    if (indexed_to_ < b || indexed_to_ >= e) return;  // nothing new next to what is indexed
    // The byte at q, for q from indexed_to_ - 2 on.
    auto at = [&](std::size_t q) { return q >= b ? *bytes_.at(q) : tail_[q + 2 - indexed_to_]; };
    for (std::size_t p = indexed_to_; p < e;) {
        const void* hit = std::memchr(bytes_.at(p), 'W', e - p);
        if (!hit) break;
        const std::size_t h = offset_of(static_cast<const char*>(hit));
        p = h + 1;
        if ((h >= 1 && at(h - 1) == '<') || (h >= 2 && at(h - 1) == '/' && at(h - 2) == '<')) wtags_.push_back(h);
    }
    tail_[0] = e >= 2 ? at(e - 2) : '\0';
    tail_[1] = at(e - 1);
    indexed_to_ = e;
}

WorkbookUnit::Scan& WorkbookUnit::scan_from_start(std::string_view tag, std::string_view parent) {
    for (const auto& s : scans_)
        if (s->tag == tag && s->parent == parent) return *s;
    auto scan = std::make_unique<Scan>();
    scan->tag = std::string(tag);
    scan->parent = std::string(parent);
    scans_.push_back(std::move(scan));
    return *scans_.back();
}

const XmlStop* WorkbookUnit::stop(Scan& scan, std::size_t i) {
    while (scan.stops.size() <= i && !scan.done) find_stop(scan);
    return i < scan.stops.size() ? &scan.stops[i] : nullptr;
}

// The next stop: the next line whose record (its first 512 characters) holds
// either text. Each text is looked for over the file's bytes rather than
// line by line: where its key character is, then where its line starts.
void WorkbookUnit::find_stop(Scan& scan) {
    const SearchTexts st(scan.tag, scan.parent);
    const std::string_view e = st.endt.view(), s = st.startt.view();
    const Needle ns[] = {Needle(e), Needle(s)};
    const char c0 = ns[0].key_char(), c1 = ns[1].key_char();
    const std::size_t n = size();
    // Texts of element names that begin with 'W' are only looked for where the index has one.
    const bool tagged = c0 == 'W' && c1 == 'W' && ns[0].key > 0 && ns[1].key > 0;
    std::size_t ti = tagged ? static_cast<std::size_t>(std::lower_bound(wtags_.begin(), wtags_.end(), scan.from) - wtags_.begin()) : 0;
    std::size_t p = scan.from + std::min(ns[0].key, ns[1].key);  // where the next key character may be
    std::size_t line0 = std::string_view::npos;
    while (line0 == std::string_view::npos) {
        // The next place of a key character, at or after p; n when there is none.
        std::size_t h = n;
        if (tagged) {
            while (ti == wtags_.size() && indexed_to_ < n) {
                const std::size_t back = std::min(indexed_to_, line_context);
                fill(indexed_to_ - back, back + 1);  // reads on, indexing
            }
            if (ti < wtags_.size()) h = wtags_[ti++];
        } else {
            while (p < n) {
                if (p < bytes_.begin() || p >= bytes_.end()) {
                    const std::size_t back = std::min(p - scan.from, line_context);
                    fill(p - back, back + 1);
                }
                const std::size_t wend = bytes_.end();
                if (c0 == c1) {
                    const void* hit = std::memchr(bytes_.at(p), c0, wend - p);
                    h = hit ? offset_of(static_cast<const char*>(hit)) : n;
                } else {
                    for (h = p; h < wend && *bytes_.at(h) != c0 && *bytes_.at(h) != c1;) ++h;
                    if (h == wend) h = n;
                }
                if (h < n) break;
                p = wend;
            }
        }
        if (h >= n) {
            scan.done = scan.eof = true;
            return;
        }
        p = h + 1;
        // The window holds the record's length before the key character and the texts from there.
        const std::size_t back = std::min(h - scan.from, line_context), ahead = e.size() + s.size();
        if (h - back < bytes_.begin() || std::min(h + ahead, n) > bytes_.end()) fill(h - back, back + ahead);
        for (const Needle& nd : ns) {
            if (*bytes_.at(h) != nd.key_char() || h < scan.from + nd.key) continue;
            const std::size_t m = h - nd.key;
            if (n - m < nd.t.size() || std::memcmp(bytes_.at(m), nd.t.data(), nd.t.size()) != 0) continue;
            // Its line starts after the last '\n' among the 512 characters before it.
            const std::size_t lo = std::max(m > wk1_reclen ? m - wk1_reclen : 0, scan.from);
            const void* nl = m > lo ? ::memrchr(bytes_.at(lo), '\n', m - lo) : nullptr;
            std::size_t ls;
            if (nl)
                ls = offset_of(static_cast<const char*>(nl)) + 1;
            else if (lo == scan.from)  // a line start
                ls = scan.from;
            else
                continue;  // beyond the record of its line
            if (m - ls + nd.t.size() > wk1_reclen) continue;
            line0 = ls;
            break;
        }
    }
    const std::size_t saved = pos_;
    pos_ = line0;
    std::string_view raw, line;
    next_line(raw);
    const int status = match_record(record(raw), e, s, line);
    scan.from = pos_;
    pos_ = saved;
    if (status < 0) return;  // cannot be: the record holds one of them
    scan.stops.push_back({line0, scan.from, status, std::string(line)});
    if (status != 0) scan.done = true;
}

// ---------------------------------------------------------------------------
// Helpers of the loader
// ---------------------------------------------------------------------------

int findnextxml(WorkbookUnit& funit, std::string_view tag, std::string_view parent, std::string_view& line) {
    const int st = find_next(funit, tag, parent, line);
    if (st < 0) eof_error(funit.name());
    return st;
}

void findattrxml(std::string_view line, std::string_view attr, std::span<char> value) {
    assign_text(value, attr_view(record(line), attr));
}

void findnextxmlsect(WorkbookUnit& funit, std::string_view tag, std::span<std::string_view> section, int maxlines,
                     int& numlines) {
    const std::size_t n = std::min<std::size_t>(section.size(), static_cast<std::size_t>(std::max(maxlines, 0)));
    for (std::size_t i = 0; i < n; ++i) section[i] = std::string_view();
    const std::size_t from = funit.position();
    funit.hold(from);
    while ((numlines = read_section(funit, tag, section, maxlines)) == past_window) {
        funit.widen(from);
        funit.seek(from);
    }
    if (numlines < 0) eof_error(funit.name());
}

namespace {

// findnextxmlcell.
void next_cell(std::span<const std::string_view> section, int numlines, int& iline, bool& found, int& icol,
               std::string_view& celldata) {
    celldata = std::string_view();
    found = false;
    if (iline < 1) iline = 1;
    numlines = std::min<int>(numlines, static_cast<int>(section.size()));
    while (iline <= numlines) {
        const std::string_view l = record(section[static_cast<std::size_t>(iline - 1)]);
        const std::size_t k = find_in(l, "<Cell");
        if (k == std::string_view::npos) {
            ++iline;
            continue;
        }
        found = true;
        // The usual "<Cell ss:Index=" is the first place the attribute can be.
        constexpr std::string_view lead = "<Cell ss:Index=\"";
        const std::string_view from_cell = l.substr(k);
        std::string_view idx;
        if (from_cell.starts_with(lead)) {
            const std::size_t q = find_in(from_cell, '"', lead.size());
            if (q != std::string_view::npos) idx = from_cell.substr(lead.size(), q - lead.size());
        } else {
            idx = attr_view(from_cell, "ss:Index=");
        }
        idx = idx.substr(0, 16);
        if (len_trim(idx) > 0) {
            std::int32_t v;
            if (read_int(idx, v)) icol = v;  // an unreadable index leaves the column as it was
        } else {
            ++icol;
        }
        // A self-closing cell moves the column on but has no data.
        std::size_t s = k + 1;  // the first '<', '/' or '>' after the "<Cell"
        while (s < l.size() && l[s] != '<' && l[s] != '/' && l[s] != '>') ++s;
        if (s == l.size()) s = std::string_view::npos;
        if (s != std::string_view::npos && l[s] == '/' && s + 1 < l.size() && l[s + 1] == '>') {
            ++iline;
            continue;
        }
        // The data line: the first that ends a Data element, starts a further
        // cell, or ends the row.
        for (int d = iline;; ++d) {
            const std::string_view dl = record(section[static_cast<std::size_t>(d - 1)]);
            const std::size_t p = find_in(dl, "</Data>");
            bool stop = p != std::string_view::npos || d == numlines;
            if (!stop) stop = find_in(dl, "<Cell", d == iline ? k + 1 : 0) != std::string_view::npos;
            if (stop) {
                if (p != std::string_view::npos) celldata = dl.substr(0, p);
                iline = d + 1;
                return;
            }
        }
    }
}

// The shape nearly every cell line of a workbook has, on one line:
//   <blanks><Cell[ ss:Index="digits"][ other attributes]><Data ss:Type="type">value</Data>...
// For such a line, gives what next_cell and parse_cell give for it (column,
// data text, type and the text after the last '>') without their general
// searches; false for any other line, which then takes the general path.
bool plain_cell(std::string_view l, int& icol, std::string_view& celldata, std::string_view& type,
                std::string_view& value) {
    const char* const b = l.data();
    const std::size_t n = l.size();
    std::size_t i = 0;
    while (i < n && b[i] == ' ') ++i;
    constexpr std::string_view cellt = "<Cell", lead = "<Cell ss:Index=\"";
    if (n - i < cellt.size() || std::memcmp(b + i, cellt.data(), cellt.size()) != 0) return false;
    std::int32_t v = 0;
    if (n - i >= lead.size() && std::memcmp(b + i, lead.data(), lead.size()) == 0) {
        i += lead.size();
        const std::size_t d0 = i;
        while (i < n && b[i] >= '0' && b[i] <= '9' && i - d0 < 9) v = v * 10 + (b[i++] - '0');
        if (i == d0 || i >= n || b[i] != '"') return false;
        ++i;
    } else {
        // No index anywhere on the line: the next column.
        if (find_in(l.substr(i), "ss:Index=") != std::string_view::npos) return false;
        i += cellt.size();
        v = icol + 1;
    }
    // Further attributes: none may hold a '<', '/' or type attribute.
    const std::size_t a0 = i;
    while (i < n && b[i] != '>') {
        if (b[i] == '<' || b[i] == '/') return false;
        ++i;
    }
    if (i >= n || find_in(l.substr(a0, i - a0), "ss:Type=") != std::string_view::npos) return false;
    ++i;
    constexpr std::string_view data = "<Data ss:Type=\"";
    if (n - i < data.size() || std::memcmp(b + i, data.data(), data.size()) != 0) return false;
    i += data.size();
    const std::size_t t0 = i;
    while (i < n && b[i] != '"') {
        if (b[i] == '<' || b[i] == '>') return false;
        ++i;
    }
    if (i + 1 >= n || b[i + 1] != '>') return false;
    const std::size_t t1 = i;
    i += 2;
    const std::size_t v0 = i;
    // The value runs to the first "</Data>" and holds no '>'.
    constexpr std::string_view dend = "</Data>";
    std::size_t p = v0;
    for (;; ++p) {
        if (p >= n || b[p] == '>') return false;
        if (b[p] == '<' && n - p >= dend.size() && std::memcmp(b + p, dend.data(), dend.size()) == 0) break;
    }
    icol = v;
    celldata = l.substr(0, p);
    type = l.substr(t0, t1 - t0).substr(0, 9);
    value = l.substr(v0, p - v0);
    return true;
}

// The powers of ten a double holds exactly.
constexpr double exact_pow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A number written [-]digits[.digits] (no blanks, sign '+' or exponent) read
// straight into its correctly rounded value, as the free-form reader reads
// it; false for every other text, which the free-form reader then takes.
bool plain_number(std::string_view v, double& out) {
    const char* p = v.data();
    const char* const e = p + v.size();
    const char* q = p;
    const bool neg = q < e && *q == '-';
    if (neg) ++q;
    std::size_t digits = 0, fraction = 0;
    std::uint64_t m = 0;
    while (q < e && *q >= '0' && *q <= '9') m = m * 10 + static_cast<unsigned>(*q++ - '0'), ++digits;
    if (q < e && *q == '.') {
        ++q;
        while (q < e && *q >= '0' && *q <= '9') m = m * 10 + static_cast<unsigned>(*q++ - '0'), ++digits, ++fraction;
    }
    if (digits == 0 || q != e) return false;
    // At most 15 digits: the digits are exactly a double below 2^53 and 10^fraction
    // is exact too, so one division rounds correctly (the value from_chars gives).
    if (digits <= 15) {
        const double r = static_cast<double>(m) / exact_pow10[fraction];
        out = neg ? -r : r;
        return true;
    }
    double r;
    const auto res = std::from_chars(p, e, r, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != e) return false;
    out = r;
    return true;
}

// The commonest cell line of all, a number with its column and nothing else:
//   <blanks><Cell ss:Index="digits"><Data ss:Type="Number">[-]digits[.digits]</Data>...
// read in one scan, the value as plain_number reads it; false for any other
// line (which then takes plain_cell or the general walk, with the same result).
[[gnu::always_inline]] inline bool number_cell(std::string_view l, int& icol, double& rvalue, const char*& after) {
    // l is a view of the unit's text, where every line ends in a '\n': the
    // loops over blanks and digits stop at the latest there, and what they
    // read past the record's end is refused by the checks after them.
    auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10u; };
    const char* p = l.data();
    const char* const e = p + l.size();
    while (*p == ' ') ++p;
    // Static: texts on the stack, built at each call, are compared much slower.
    static constexpr char lead[] = "<Cell ss:Index=\"";
    constexpr std::ptrdiff_t nlead = sizeof lead - 1;
    if (e - p < nlead || std::memcmp(p, lead, nlead) != 0) return false;
    p += nlead;
    const char* const d0 = p;
    std::uint64_t col = 0;
    while (digit(*p)) col = col * 10 + static_cast<unsigned>(*p++ - '0');
    static constexpr char mid[] = "\"><Data ss:Type=\"Number\">";
    constexpr std::ptrdiff_t nmid = sizeof mid - 1;
    if (p == d0 || p - d0 > 9 || e - p < nmid || std::memcmp(p, mid, nmid) != 0) return false;
    p += nmid;
    const char* const v0 = p;
    const bool neg = *p == '-';
    if (neg) ++p;
    std::uint64_t m = 0;  // wraps beyond 19 digits: such a value is read by plain_number
    const char* const i0 = p;
    while (digit(*p)) m = m * 10 + static_cast<unsigned>(*p++ - '0');
    std::ptrdiff_t digits = p - i0, fraction = 0;
    if (*p == '.') {
        const char* const f0 = ++p;
        while (digit(*p)) m = m * 10 + static_cast<unsigned>(*p++ - '0');
        fraction = p - f0;
        digits += fraction;
    }
    static constexpr char dend[] = "</Data>";
    constexpr std::ptrdiff_t ndend = sizeof dend - 1;
    if (digits == 0 || e - p < ndend || std::memcmp(p, dend, ndend) != 0) return false;
    if (digits <= 15) {
        const double r = static_cast<double>(m) / exact_pow10[fraction];
        rvalue = neg ? -r : r;
    } else if (!plain_number(std::string_view(v0, static_cast<std::size_t>(p - v0)), rvalue)) {
        return false;
    }
    icol = static_cast<int>(col);
    after = p + ndend;
    return true;
}

}  // namespace

void findnextxmlcell(std::span<const std::string_view> section, int numlines, int& iline, bool& found, int& icol,
                     std::string_view& celldata) {
    next_cell(section, numlines, iline, found, icol, celldata);
}

void parse_celldata(std::string_view celldata, double& rvalue, FixedText<254>& lab, FixedText<9>& typedata,
                    std::string_view file) {
    std::string_view l, t;
    std::string bad;
    if (!parse_cell(record(celldata), rvalue, l, t, bad)) number_error(file, bad.empty() ? trim_right(celldata) : std::string_view(bad));
    lab = l;
    typedata = t;
}

void parse_rangestr(std::string_view rangestr, int& iscol, int& isrow, int& iecol, int& ierow, std::string_view file) {
    iscol = isrow = iecol = ierow = 0;
    constexpr std::size_t reflen = 127;
    const std::string_view ref = rangestr.substr(0, reflen);  // blank beyond its end
    auto at = [&](std::size_t i) { return i < ref.size() ? ref[i] : ' '; };
    auto read = [&](std::string_view t) { return read_int_or_fail(t, file); };

    const std::size_t bang = ref.find("!R");
    std::size_t s = bang == std::string_view::npos ? 1 : bang + 2;
    const std::size_t c1 = ref.find('C', s);
    if (c1 == std::string_view::npos || c1 == s) return;
    isrow = read(ref.substr(s, c1 - s));

    s = c1 + 1;
    std::size_t e = ref.find_first_of(": ", s);
    if (e == std::string_view::npos) {
        if (ref.size() >= reflen) return;  // the field is full: neither a ':' nor a blank
        e = ref.size();
    }
    if (e == s) return;
    iscol = read(ref.substr(s, e - s));

    const char after = at(e + 1);
    if (after == ' ' || after == '"') {
        ierow = isrow;
        iecol = iscol;
        return;
    }
    s = e + 2;
    const std::size_t c2 = ref.find('C', std::min(s, ref.size()));
    if (c2 == std::string_view::npos) number_error(file, trim_right(ref));
    ierow = read(ref.substr(s, c2 - s));
    iecol = read(trim_right(ref.substr(c2 + 1)));
}

void setrng2(int irow, int icol, double rvalue, std::int16_t ivalue, char type, int& irng) {
    if (irng < 1) irng = 1;
    const int icount = wk1_rngdat.icount;
    for (int n = irng; n <= icount; ++n) {
        if (!contains(n, irow, icol)) continue;
        put(n, irow, icol, (type == 'R' || type == 'r') ? static_cast<float>(rvalue) : static_cast<float>(ivalue));
        irng = n + 1;
        return;
    }
    irng = icount + 1;
}

void setrngc(int irow, int icol, std::string_view lab, int l) {
    const std::string_view text = lab.substr(0, static_cast<std::size_t>(std::max(l, 0)));
    auto& d = wk1_rngdat;
    for (int n = 1; n <= d.icount; ++n) {
        if (!contains(n, irow, icol)) continue;
        ++d.istrcount;
        put(n, irow, icol, static_cast<float>(d.istrcount));
        if (d.istrcount < max_strings) {
            wk1_rngext.rnglab[d.istrcount - 1] = text;
            if (text.find("0.0") != std::string_view::npos) {
                std::string w = " Warning: 0.0 as string in range:";
                w += wk1_rngext.rngname[n - 1].view();
                w += ' ';
                w += fmt_i(d.istrcount, 5);
                w += text;
                console_line(w);
            }
        } else if (d.istrcount == max_strings) {
            wk1_rngext.rnglab[max_strings - 1] = text;
            console(ListLine() << " maximum number of strings reached : " << static_cast<std::int32_t>(max_strings));
            console(ListLine() << " I guess I'll just have to ignor the rest");
        }
    }
}

int igetloc(int i, int irow, int icol) {
    if (i < 1 || i > max_ranges) return 0;
    const auto& d = wk1_rngdat;
    const std::int64_t p = static_cast<std::int64_t>(d.rngloc[i - 1]) +
                           (static_cast<std::int64_t>(irow) - d.rngdim[1][i - 1]) *
                               (static_cast<std::int64_t>(d.rngdim[2][i - 1]) - d.rngdim[0][i - 1] + 1) +
                           (static_cast<std::int64_t>(icol) - d.rngdim[0][i - 1]);
    return p < INT32_MIN || p > INT32_MAX ? 0 : static_cast<int>(p);
}

// ---------------------------------------------------------------------------
// The load
// ---------------------------------------------------------------------------

namespace {

// The usual start line of a row, <Row ss:Index="digits"> alone on its line
// after blanks, read at once: the row's index and where the line after it
// begins. False for any other line, or one that runs on past the window,
// which findnextxml then reads (with the same result for this one).
bool plain_row_start(const WorkbookUnit& u, std::int32_t& index, std::size_t& after) {
    static constexpr char lead[] = "<Row ss:Index=\"";
    constexpr std::ptrdiff_t nlead = sizeof lead - 1;
    const std::size_t pos = u.position();
    const InputWindow& w = u.window();
    if (pos < w.begin() || pos >= w.end()) return false;
    // The window's '\n' and the bytes after it stop every scan below.
    const char* const b = w.at(pos);
    const char* p = b;
    while (*p == ' ') ++p;
    if (std::memcmp(p, lead, nlead) != 0) return false;
    p += nlead;
    const char* const d0 = p;
    std::int32_t v = 0;
    while (p - d0 < 9 && static_cast<unsigned>(*p - '0') < 10u) v = v * 10 + (*p++ - '0');
    if (p == d0 || p[0] != '"' || p[1] != '>' || p + 2 - b > static_cast<std::ptrdiff_t>(wk1_reclen)) return false;
    const char* nl = p + 2;
    if (*nl == '\r') ++nl;
    if (*nl != '\n' || u.runs_past_window(nl)) return false;
    index = v;
    after = u.offset_of(nl) + 1;
    return true;
}

// The stops of a load that name where in the workbook it was: the workbook,
// the worksheet, and the row and column where there is one.
struct Place {
    const WorkbookUnit& unit;
    std::string_view sheet;
    std::string at(std::string_view where = {}) const {
        std::string m = unit.name() + ": worksheet " + std::string(trim_right(sheet));
        if (!where.empty()) m += (where[0] == ',' ? "" : " ") + std::string(where);
        return m;
    }
    // The file ends before what the load was looking for.
    [[noreturn]] void ends(std::string_view where, std::string_view what) const {
        if (unit.size() == 0) throw FatalError(ErrorKind::EndOfFile, unit.name(), unit.name() + ": the file is empty");
        throw FatalError(ErrorKind::EndOfFile, unit.name(), at(where) + ": the file ends " + std::string(what));
    }
    [[noreturn]] void ends_in_row(int irow) const {
        ends(", row " + std::to_string(irow), "inside the row, before its end tag </Row>");
    }
    // A Number cell whose text is not a number; `bad` its first item. The
    // first loaded range that holds the cell is named with it.
    [[noreturn]] void not_a_number(int irow, int icol, std::string_view bad) const {
        std::string m = at(", row " + std::to_string(irow) + ", column " + std::to_string(icol));
        for (int n = 1; n <= wk1_rngdat.icount; ++n)
            if (contains(n, irow, icol)) {
                m += " (range " + std::string(trim_right(wk1_rngext.rngname[n - 1].view())) + ")";
                break;
            }
        m += bad.empty() ? ": the cell of type Number holds no number" : ": the cell holds '" + std::string(bad) + "', not a number";
        throw FatalError(ErrorKind::Number, unit.name(), m);
    }
};

}  // namespace

SheetLoad readrngxml(WorkbookUnit& funit, std::string_view sheet) {
    if (!funit.is_open()) input_error("workbook", "a worksheet was asked for before the workbook was opened");
    const Place place{funit, sheet};
    const std::string sheet_name(trim_right(sheet));
    const std::string_view fname = trim_right(std::string_view(funit.name()).substr(0, 88));
    console(ListLine() << " Reading XML workbook file " << fname);

    funit.rewind();
    clear_store();
    auto& d = wk1_rngdat;
    std::int64_t nextfree = 1;

    // Pass 1: the workbook-level names. Every load of the unit meets the same
    // NamedRange lines, so they are found once and kept with the unit.
    {
        WorkbookUnit::Scan& names = funit.scan_from_start("NamedRange", "Names");
        for (std::size_t i = 0;; ++i) {
            const XmlStop* const at = funit.stop(names, i);
            if (!at) {
                if (names.eof) place.ends({}, "inside the workbook's names, before their end tag </Names>");
                break;
            }
            const XmlStop& st = *at;
            if (st.iret == 1) {
                console(ListLine() << " Number of globally named-ranges for this sheet:" << d.icount);
                break;
            }
            if (st.iret != 0) break;
            FixedText<16> name(attr_view(st.text, "ss:Name="));
            low2up(name.span(), name.size());
            const FixedText<127> ref(attr_view(st.text, "ss:RefersTo="));
            if (ref.view().find(sheet) == std::string_view::npos) continue;
            int isc, isr, iec, ier;
            try {
                parse_rangestr(ref.view(), isc, isr, iec, ier, funit.name());
            } catch (const FatalError& e) {
                if (e.kind() != ErrorKind::Number) throw;
                throw FatalError(ErrorKind::Number, funit.name(),
                                 funit.name() + ": range " + std::string(trim_right(name.view())) + " refers to '" +
                                     std::string(trim_right(ref.view())) +
                                     "', which is not a reference of the form =Sheet!R2C3:R10C8 or =Sheet!R2C3");
            }

            if (++d.icount > max_ranges) {
                d.icount = max_ranges;
                console(ListLine() << " ERROR: Maximum number of ranges in an input exceeded.");
                console(ListLine() << "        workbook name: " << fname);
                console(ListLine() << "        range limit: " << static_cast<std::int32_t>(max_ranges));
                return {SheetStatus::too_many_ranges, "more than " + std::to_string(max_ranges) +
                                                          " named ranges refer to worksheet " + sheet_name +
                                                          ", so none of its cells is read"};
            }
            const int n = d.icount;
            // A reversed (in rows, columns or both) or huge rectangle has no
            // place in the store: it is refused like a range that overflows it,
            // and the next free position never moves backwards or past the end.
            const std::int64_t nrows = static_cast<std::int64_t>(ier) - isr + 1;
            const std::int64_t ncols = static_cast<std::int64_t>(iec) - isc + 1;
            const bool fits = nrows > 0 && ncols > 0 && nrows < max_elements && ncols < max_elements &&
                              nextfree + nrows * ncols <= max_elements;
            const std::int64_t count = fits ? nrows * ncols : 0;
            if (!fits) {
                console(ListLine() << " ERROR: Maximum number of range elements in");
                console(ListLine() << "        an input worksheet was exceeded.");
                console(ListLine() << "        worksheet range name: " << name.view());
                console(ListLine() << "        elements limit: " << static_cast<std::int32_t>(max_elements));
                clear_slot(n);
                --d.icount;
                return {SheetStatus::too_many_elements,
                        "the named ranges that refer to worksheet " + sheet_name + " hold more than " +
                            std::to_string(max_elements - 1) + " cells from range " +
                            std::string(trim_right(name.view())) + " on, so none of its cells is read"};
            }
            wk1_rngext.rngname[n - 1] = name.view();
            d.rngdim[0][n - 1] = isc;
            d.rngdim[1][n - 1] = isr;
            d.rngdim[2][n - 1] = iec;
            d.rngdim[3][n - 1] = ier;
            d.rngdim[4][n - 1] = static_cast<std::int32_t>(count);
            d.rngloc[n - 1] = static_cast<std::int32_t>(nextfree);
            nextfree += count;
        }
    }
    if (d.icount == 0) {
        console(ListLine() << "ERROR: no named ranges identified in the workbook for sheet " << trim_right(sheet));
        return {SheetStatus::no_ranges, "no named range of the workbook refers to worksheet " + sheet_name};
    }

    // Pass 2: the worksheet, from the start again.
    funit.rewind();
    std::size_t sheet_next = 0;  // the line after the worksheet's start tag
    {
        WorkbookUnit::Scan& ws = funit.scan_from_start("Worksheet", "Workbook");
        bool found = false;
        // The name is read from every stop, a start tag continued on the next
        // line (status 3) included; the search ends at the first non-zero status.
        for (std::size_t i = 0;; ++i) {
            const XmlStop* const st = funit.stop(ws, i);
            if (!st) {
                if (ws.eof) place.ends({}, "before the worksheet and before the workbook's end tag </Workbook>");
                break;
            }
            if (text_eq(attr_view(st->text, "ss:Name=").substr(0, 31), sheet)) {
                found = true;
                sheet_next = st->next;
                break;
            }
            if (st->iret != 0) break;
        }
        if (!found) {
            console(ListLine() << "Error: Worksheet not found in workbook.  Sheet=" << trim_right(sheet));
            return {SheetStatus::no_sheet, "the workbook has no worksheet " + sheet_name};
        }
        console(ListLine() << " Identified Worksheet, name: " << trim_right(sheet) << " in the workbook");
    }

    // Pass 3: the rows of the worksheet.
    funit.seek(sheet_next);
    std::int32_t irow = 0;
    for (;;) {
        // A row is read in place, from its start tag's line on; when a line of
        // it runs on past the window, the window is widened from there and the
        // row read again.
        const std::int32_t irow_before = irow;
        std::size_t row_at = 0;
        auto again = [&] {
            funit.widen(row_at);
            funit.seek(row_at);
            irow = irow_before;
        };
        std::string_view line;
        std::int32_t index;
        std::size_t after;
        const bool plain = plain_row_start(funit, index, after);
        if (plain) {
            row_at = funit.position();
            funit.seek(after);
        }
        const int st = plain ? 0 : find_next(funit, "Row", "Worksheet", line, &row_at);
        if (st < 0)
            place.ends(irow > 0 ? ", after row " + std::to_string(irow) : std::string(),
                       "before the worksheet's end tag </Worksheet>");
        if (st != 0) break;
        const std::string_view idx = plain ? std::string_view() : attr_view(line, "ss:Index=").substr(0, 16);
        if (plain) {
            irow = index;
        } else if (len_trim(idx) > 0) {
            std::int32_t v;
            if (!read_int(idx, v)) {
                console(ListLine() << "Error: Read Error, irow= " << irow << " line=" << trim_right(line));
                return {SheetStatus::bad_row_index, "worksheet " + sheet_name + ": the row after row " +
                                                        std::to_string(irow) + " has the index '" +
                                                        std::string(trim_right(idx)) +
                                                        "', not a number, so the rows from there on are not read"};
            }
            irow = v;
        } else {
            ++irow;
        }
        // A self-closing row is counted and has no cells.
        const std::size_t k = plain ? std::string_view::npos : find_in(line, "<Row");
        if (k != std::string_view::npos) {
            const std::string_view rest = line.substr(k + 4);
            const std::size_t sc = rest.find("/>");
            if (sc != std::string_view::npos && rest.substr(0, sc).find('<') == std::string_view::npos) continue;
        }
        // A number goes into every range that holds its cell, in range order:
        // only the ranges that hold the row can.
        // For each, the columns it spans and where its element of column 0
        // of this row would be (the position rule of igetloc, 0-based).
        int nrow = 0;
        for (int n = 1; n <= d.icount; ++n)
            if (d.rngdim[1][n - 1] <= irow && irow <= d.rngdim[3][n - 1]) {
                RowSpan& r = row_ranges[static_cast<std::size_t>(nrow++)];
                r.c0 = d.rngdim[0][n - 1];
                r.c1 = d.rngdim[2][n - 1];
                r.base = static_cast<std::int64_t>(d.rngloc[n - 1]) - 1 +
                         (static_cast<std::int64_t>(irow) - d.rngdim[1][n - 1]) * (static_cast<std::int64_t>(r.c1) - r.c0 + 1) -
                         r.c0;
            }
        auto store_number = [&](int icol, double rvalue) {
            const float v = static_cast<float>(rvalue);
            for (int i = 0; i < nrow; ++i) {
                const RowSpan& r = row_ranges[static_cast<std::size_t>(i)];
                if (r.c0 <= icol && icol <= r.c1) {
                    const std::int64_t at = r.base + icol;
                    if (at >= 0 && at < max_elements) d.rngval[at] = v;
                }
            }
        };
        // The row's lines. The usual one-line cells are read as they come, as
        // long as their columns rise (so no cell of the row lands on a place
        // written before), and are stored in order once the row's lines are
        // all read (after its buffer-limit message; not at all when the file
        // ends inside the row). From the first other line on, the rest of the
        // row is kept and walked as before; the walk only looks ahead.
        int icol = 0, kept = 0, ncells = 0;
        bool ended = false, past = false;
        const InputWindow& w = funit.window();
        while (kept < max_section_lines) {
            const std::size_t pos = funit.position();
            if (pos >= funit.size()) place.ends_in_row(irow);
            const char* const b = w.at(pos);
            // number_cell matches nothing across a line end: it may look past it.
            const std::string_view l(b, std::min(wk1_reclen, w.end() - pos));
            int col = icol;
            double rvalue = 0.0;
            const char* tail;
            std::string_view cell, type, value;
            bool number = true;
            if (!number_cell(l, col, rvalue, tail)) {
                // The general one-line shape is looked for within the line's record only.
                const char* le = static_cast<const char*>(std::memchr(b, '\n', w.end() - pos + 1));
                if (le > b && le[-1] == '\r') --le;
                const std::string_view r(b, std::min(wk1_reclen, static_cast<std::size_t>(le - b)));
                if (!plain_cell(r, col, cell, type, value)) break;
                if (text_eq(type, "Number")) {
                    if (!plain_number(value, rvalue)) break;  // the walk reads it (or stops the run)
                } else {
                    number = false;
                }
                tail = value.data() + value.size() + 7;  // after its "</Data>"
            }
            if (col <= icol) break;
            // The usual end of the line, past which no "</Row" can begin in its record.
            static constexpr char cell_end[] = "</Cell>\n";
            bool endrow = false;
            const char* const nl = std::memcmp(tail, cell_end, 8) == 0 ? tail + 7 : scan_row_line(b, tail, endrow);
            if (funit.runs_past_window(nl)) {
                past = true;
                break;
            }
            funit.seek(funit.offset_of(nl) + 1);
            if (endrow) {  // the row's end tag: the line is not kept, its cell is lost
                ended = true;
                break;
            }
            ++kept;
            icol = col;
            if (number)
                row_cells[static_cast<std::size_t>(ncells++)] = {icol, true, rvalue, {}};
            else if (text_eq(type, "String"))
                row_cells[static_cast<std::size_t>(ncells++)] = {icol, false, 0.0, trim_right(value.substr(0, 254))};
        }
        auto store_cells = [&] {
            for (int i = 0; i < ncells; ++i) {
                const RowCell& c = row_cells[static_cast<std::size_t>(i)];
                if (c.number)
                    store_number(c.icol, c.value);
                else
                    setrngc(irow, c.icol, c.text, static_cast<int>(c.text.size()));
            }
        };
        if (past) {
            again();
            continue;
        }
        if (ended) {
            store_cells();
            continue;
        }
        const int numlines = read_section(funit, "Row", xml_section, max_section_lines - kept);
        if (numlines == past_window) {
            again();
            continue;
        }
        if (numlines < 0) place.ends_in_row(irow);
        store_cells();
        int iline = 0;
        while (iline <= numlines) {
            const int before = icol;
            std::string_view cell, lab, type, value;
            double rvalue = 0.0;
            if (iline < 1) iline = 1;
            const char* tail;
            if (iline <= numlines && number_cell(xml_section[static_cast<std::size_t>(iline - 1)], icol, rvalue, tail)) {
                ++iline;
                if (icol <= 0 || icol == before) continue;
                type = "Number";
            } else if (iline <= numlines && plain_cell(xml_section[static_cast<std::size_t>(iline - 1)], icol, cell, type, value)) {
                ++iline;
                if (icol <= 0 || icol == before) continue;
                if (text_eq(type, "Number")) {
                    std::string bad;
                    if (!plain_number(value, rvalue) && !read_double(value, rvalue, &bad)) place.not_a_number(irow, icol, bad);
                } else {
                    lab = value.substr(0, 254);
                }
            } else {
                bool found;
                next_cell(xml_section, numlines, iline, found, icol, cell);
                if (icol <= 0 || icol == before) continue;
                if (len_trim(cell) == 0) continue;  // an empty cell: its elements stay 0
                std::string bad;
                if (!parse_cell(cell, rvalue, lab, type, bad)) place.not_a_number(irow, icol, bad);
            }
            if (text_eq(type, "Number")) {
                store_number(icol, rvalue);
            } else if (text_eq(type, "String")) {
                const std::string_view t = trim_right(lab);
                setrngc(irow, icol, t, static_cast<int>(t.size()));
            }
        }
    }
    return {};
}

// ---------------------------------------------------------------------------
// What a loading needed
// ---------------------------------------------------------------------------

void WorkbookNeeds::sheet(std::string_view sheet, SheetLoad load) {
    sheets_.push_back({std::string(trim_right(sheet)), std::move(load), {}, {}});
}

void WorkbookNeeds::range(std::string_view range, bool may_be_absent) {
    if (sheets_.empty()) throw std::logic_error("a range was asked for before any worksheet was loaded");
    Sheet& s = sheets_.back();
    s.ranges.emplace_back(trim_right(range));
    if (s.load.status != SheetStatus::loaded || may_be_absent) return;
    FixedText<16> named(s.ranges.back());
    low2up(named.span(), len_trim(named.view()));
    if (igetname(named.view()) < 0) s.missing.push_back(s.ranges.back());
}

namespace {

// "A", "A, B and C", or the first few and how many more.
std::string listed(const std::vector<std::string>& names) {
    constexpr std::size_t shown = 8;
    std::string t;
    const std::size_t n = names.size() > shown + 1 ? shown : names.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) t += i + 1 == names.size() ? " and " : ", ";
        t += names[i];
    }
    if (n < names.size()) t += " and " + std::to_string(names.size() - n) + " more";
    return t;
}

}  // namespace

void WorkbookNeeds::stop() const {
    std::string m;
    for (const Sheet& s : sheets_) {
        std::string item;
        if (s.load.status != SheetStatus::loaded)
            item = s.load.what + " (the loading reads " + (s.ranges.size() == 1 ? "the range " : "the ranges ") +
                   listed(s.ranges) + " from it)";
        else if (!s.missing.empty())
            item = "worksheet " + s.name + (s.missing.size() == 1 ? " has no range " : " has none of the ranges ") +
                   listed(s.missing);
        if (item.empty()) continue;
        if (!m.empty()) m += "; ";
        m += item;
    }
    if (!m.empty()) input_error(workbook_, m);
}

}  // namespace quor
