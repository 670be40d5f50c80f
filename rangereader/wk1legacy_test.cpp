/*
 * Checks the address, clean-up and store helpers against known inputs and results. Text fields are
 * compared at full width, so padding counts as well as text. The store test works on the global
 * wk1_rngdat, which it clears first, and its steps build on one another.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "rangereader/wk1_fixture.h"
#include "rangereader/zentwk1.h"

using namespace quor;

namespace {
std::string str(std::span<const char> s) { return std::string(s.begin(), s.end()); }
}  // namespace

TEST(Legacy, CellAddresses) {
    const struct {
        int isc, isr, iec, ier;
        char byte;
        const char* text;
    } cases[] = {
        {0, 0, 2, 9, '\x01', "A1..C10"},
        {0, 0, 2, 9, 'x', "A1"},
        {26, 99, 51, 998, '\x01', "AA100..AZ999"},
        {701, 9998, 701, 9998, '\x01', "ZZ9999..ZZ9999"},
    };
    for (const auto& c : cases) {
        char out[16];
        // Filled with q so that any character strrng leaves unwritten shows in the comparison.
        std::memset(out, 'q', sizeof out);
        strrng(c.isc, c.isr, c.iec, c.ier, c.byte, out);
        EXPECT_EQ(str(out), padded(c.text, 16)) << c.text;
    }

    // The columns sit on both sides of a change of first letter (26 and 27, 52 and 53); 702 is the
    // last that two letters can name.
    const struct {
        int icol;
        const char* col;
        int j;
    } cols[] = {{1, "A ", 1}, {26, "Z ", 1}, {27, "AA", 2}, {52, "AZ", 2}, {53, "BA", 2}, {702, "ZZ", 2}};
    for (const auto& c : cols) {
        char col[2] = {'q', 'q'};
        int j = 0;
        wk1_col(c.icol, col, j);
        EXPECT_EQ(str(col), c.col) << c.icol;
        EXPECT_EQ(j, c.j) << c.icol;
    }

    const struct {
        int i;
        const char* c;
        int l;
    } nums[] = {{7, "7   ", 1}, {10, "10  ", 2}, {999, "999 ", 3}, {1000, "1000", 4}, {1234, "1234", 4}};
    for (const auto& n : nums) {
        char c[4] = {'q', 'q', 'q', 'q'};
        int l = 0;
        lefti(c, n.i, l);
        EXPECT_EQ(str(c), n.c) << n.i;
        EXPECT_EQ(l, n.l) << n.i;
    }
}

TEST(Legacy, TextCleanUp) {
    const struct {
        // Texts with an inner NUL are given a length, since a plain literal would end there; the
        // literal after \xff is split because the escape would take C and D as further hex digits.
        std::string in;
        int n;
        void (*f)(std::span<char>, int);
        std::string out;
    } cases[] = {
        {"AB CD", 5, trimrng, "AB   "},
        {std::string("AB\0CD", 5), 5, trimrng, "AB   "},
        {"AB\xff" "CD", 5, trimrng, "AB   "},
        {"AB CD", 3, trimrng, "AB CD"},  // only the first n characters
        {"ABCD", 4, trimrng, "ABCD"},
        {std::string("X\0\0", 3), 3, stripz, "X  "},
        {std::string("X\0 \0\xff", 5), 5, stripz, std::string("X\0   ", 5)},  // stops at the blank
        {std::string("X\0\0", 3), 2, stripz, std::string("X \0", 3)},
    };
    for (const auto& c : cases) {
        std::string s = c.in;
        c.f(s, c.n);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

// setrng stores into every loaded range that holds the cell, and looks at
// range 1 even when nothing is loaded.
TEST(Legacy, SetRngStoresIntoEveryRange) {
    std::memset(&wk1_rngdat, 0, sizeof wk1_rngdat);
    wk1fix::define_range(1, 1, 1, 2, 3, 1);  // rows 1-2, columns 1-3
    setrng(2, 3, 4.5, 9, 'R');
    // Position 1 + (2 - 1) * 3 + (3 - 1) = 6, so index 5.
    EXPECT_EQ(wk1_rngdat.rngval[5], 4.5f) << "icount 0: range 1 is still looked at";

    wk1fix::define_range(2, 2, 2, 3, 3, 7);  // rows 2-3, columns 2-3
    wk1fix::define_range(3, 5, 5, 5, 5, 11);
    wk1_rngdat.icount = 3;
    // The cell lies in ranges 1 and 2, at positions 6 and 7 + 1 = 8, so indexes 5 and 7.
    setrng(2, 3, 1.25, 9, 'r');
    EXPECT_EQ(wk1_rngdat.rngval[5], 1.25f);
    EXPECT_EQ(wk1_rngdat.rngval[7], 1.25f);
    setrng(2, 2, 1.25, -3, 'I');
    EXPECT_EQ(wk1_rngdat.rngval[4], -3.0f);
    EXPECT_EQ(wk1_rngdat.rngval[6], -3.0f);
    setrng(9, 9, 8.0, 0, 'R');  // in no range
    // Index 10 is range 3's single element; index 11 lies past all three ranges.
    for (int p = 10; p < 12; ++p) EXPECT_EQ(wk1_rngdat.rngval[p], 0.0f);
}
