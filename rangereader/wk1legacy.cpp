// Small utilities kept from the worksheet reader's earlier binary-file days: A1
// cell addresses, clean-up of stored texts, and a cell store for every range.
#include <algorithm>
#include <string>

#include "rangereader/zentwk1.h"
#include "system/io.h"

namespace quor {

// Turns zero-based cell corners into A1 text, blanks unwanted characters in fixed-width fields,
// and puts a value into the ranges that hold a cell. strrng drives the address helpers: wk1_col
// and lefti each fill a small field and report its used length, which wrtstr needs to join the
// parts without padding. setrng works on the shared wk1_rngdat instead.
Wk1Code wk1_code;

namespace {

// A negative n gives an empty view; cast without the clamp, it would become a huge length and take
// all of s.
std::string_view head(std::string_view s, int n) { return s.substr(0, static_cast<std::size_t>(std::clamp<int>(n, 0, static_cast<int>(s.size())))); }

// Letter number k (A = 1 ... Z = 26); anything else has no letter.
char letter(int k) { return k >= 1 && k <= 26 ? static_cast<char>('A' + k - 1) : '*'; }

}  // namespace

void setrng(int irow, int icol, double rvalue, std::int16_t ivalue, char type) {
    const auto& d = wk1_rngdat.rngdim;
    const float v = (type == 'R' || type == 'r') ? static_cast<float>(rvalue) : static_cast<float>(ivalue);
    // At least range 1 is looked at, loaded or not.
    const int last = std::clamp<int>(wk1_rngdat.icount, 1, max_ranges);
    for (int n = 1; n <= last; ++n) {
        if (!(d[0][n - 1] <= icol && icol <= d[2][n - 1] && d[1][n - 1] <= irow && irow <= d[3][n - 1])) continue;
        const int p = igetloc(n, irow, icol);
        // igetloc counts from 1. In a cleared range 1 only cell (0, 0) matches, at position 0,
        // which the check drops.
        if (p >= 1 && p <= max_elements) wk1_rngdat.rngval[p - 1] = v;
    }
}

void lefti(std::span<char> c, int i, int& l) {
    l = i <= 9 ? 1 : i <= 99 ? 2 : i <= 999 ? 3 : 4;
    // A number the field cannot show (negative, above 9999) prints as asterisks.
    assign_text(c, fmt_i(i, l));
}

// Blanks everything from the first blank, NUL or byte 255 up to character n, so text after a gap
// is lost.
void trimrng(std::span<char> zstring, int n) {
    const std::size_t m = std::min<std::size_t>(zstring.size(), static_cast<std::size_t>(std::max(n, 0)));
    std::size_t i = 0;
    while (i < m && zstring[i] != ' ' && zstring[i] != '\0' && static_cast<unsigned char>(zstring[i]) != 255) ++i;
    std::fill(zstring.begin() + static_cast<std::ptrdiff_t>(i), zstring.begin() + static_cast<std::ptrdiff_t>(m), ' ');
}

// Works back from character n and stops at the first other character, so a NUL before a blank or
// letter stays.
void stripz(std::span<char> zstring, int n) {
    std::size_t i = std::min<std::size_t>(zstring.size(), static_cast<std::size_t>(std::max(n, 0)));
    while (i > 0 && (zstring[i - 1] == '\0' || static_cast<unsigned char>(zstring[i - 1]) == 255)) zstring[--i] = ' ';
}

void wk1_col(int icol, std::span<char> col, int& j) {
    // Subtracting 1 keeps multiples of 26 under the right first letter: 52 gives q = 1, r = 0, so
    // AZ; 53 gives q = 2, r = 1, so BA. Past 702 the first letter becomes an asterisk.
    const int q = (icol - 1) / 26, r = icol % 26;
    const char second = r == 0 ? 'Z' : letter(r);
    if (q == 0) {
        const char t[1] = {second};
        assign_text(col, std::string_view(t, 1));
        j = 1;
    } else {
        const char t[2] = {letter(q), second};
        assign_text(col, std::string_view(t, 2));
        j = 2;
    }
}

void wrtstr(std::span<char> wstring, std::string_view scol, int lscol, std::string_view csrow, int lsrow,
            std::string_view ecol, int lecol, std::string_view cerow, int lerow, int ibyte) {
    std::string s(head(scol, lscol));
    s += head(csrow, lsrow);
    if (ibyte == 1) {
        s += "..";
        s += head(ecol, lecol);
        s += head(cerow, lerow);
    }
    assign_text(wstring, s);
}

void strrng(int isc, int isr, int iec, int ier, char byte, std::span<char> rngstring) {
    char scol[2], ecol[2], srow[4], erow[4];
    int js, je, ls, le;
    // Corners count from 0, the helpers from 1: (26, 99) to (51, 998) gives AA100..AZ999.
    wk1_col(isc + 1, scol, js);
    wk1_col(iec + 1, ecol, je);
    lefti(srow, isr + 1, ls);
    lefti(erow, ier + 1, le);
    wrtstr(rngstring, std::string_view(scol, 2), js, std::string_view(srow, 4), ls, std::string_view(ecol, 2), je,
           std::string_view(erow, 4), le, static_cast<unsigned char>(byte));
}

}  // namespace quor
