/*
 * Lays blocks of computed values out on sheets and writes them, with a name pointing at each
 * block, as an XML spreadsheet. The work runs in two passes: the first places every range, fills a
 * sparse grid per sheet and checks the layout, and the second only prints what the first
 * collected. A range's row and column counts, its rectangle and the loop that fills it all rest on
 * the same shape rule, so they have to change together.
 */
#include "examples/workbook_xml.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "system/errors.h"
#include "system/io.h"

namespace quor::examples::wb {

// Turning into a column applies only when iz is 1 and ix or iy is 1 too, so ix * iy is then the
// length of the list. Shape (1, 5, 1) is one row of five cells, or five rows of one with
// as_column. Shape (1, 1, 5) fails the test but already gives five rows and one column.
int Range::rows() const {
    const bool one_d = (iy == 1 && iz == 1) || (ix == 1 && iz == 1);
    if (one_d && as_column) return ix * iy;
    return ix * iz;
}

int Range::cols() const {
    const bool one_d = (iy == 1 && iz == 1) || (ix == 1 && iz == 1);
    if (one_d && as_column) return 1;
    return iy;
}

// The result keeps as_column false and row0 and col0 zero, so it is stacked; a caller wanting a
// column or a fixed place sets those fields afterwards.
Range make_range(const std::string& name, Kind kind, int ix, int iy, int iz, const std::string& note,
                 std::function<double(int, int, int)> value, std::function<std::string(int)> row_label) {
    Range g;
    g.name = name;
    g.kind = kind;
    g.ix = ix;
    g.iy = iy;
    g.iz = iz;
    g.note = note;
    g.value = std::move(value);
    g.row_label = std::move(row_label);
    return g;
}

// Int rounds halves away from zero, and adding 0.0 also clears the sign there: -0.4 rounds to -0
// and prints as "0". Other values keep nine significant digits, so 1.0 / 3 prints as 0.333333333.
std::string number_text(double v, Kind kind) {
    char buf[40];
    if (kind == Kind::Int) {
        std::snprintf(buf, sizeof buf, "%.0f", std::round(v) + 0.0);
    } else {
        std::snprintf(buf, sizeof buf, "%.9g", v + 0.0);  // + 0.0 turns -0 into 0
    }
    return buf;
}

namespace {

// Works in one pass over the input, so the ampersand of an entity just added is not escaped again.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

struct OutCell {
    bool text = false;
    std::string body;  // number text or escaped string
};

struct Rect {
    int r1, c1, r2, c2;
    bool contains(int r, int c) const { return r >= r1 && r <= r2 && c >= c1 && c <= c2; }
    // All four edges are inclusive, so two rectangles sharing a single cell overlap, while those
    // in adjacent rows do not.
    bool overlaps(const Rect& o) const { return r1 <= o.r2 && o.r1 <= r2 && c1 <= o.c2 && o.c1 <= c2; }
};

// Some spreadsheet programs turn the column of an R1C1 reference into letters
// wrongly when it is a multiple of 26 (Z, AZ, ...) or needs three letters, and
// so shift the named range; ranges keep their edges off those columns.
bool name_safe_column(int c) { return c % 26 != 0 && c < 702; }

// A single cell is written as one corner, such as =S!R2C2, and a larger block as two, such as
// =S!R2C2:R4C5.
std::string reference(const std::string& sheet, const Rect& q) {
    std::string ref = "=" + sheet + "!R" + std::to_string(q.r1) + "C" + std::to_string(q.c1);
    if (q.r1 != q.r2 || q.c1 != q.c2) ref += ":R" + std::to_string(q.r2) + "C" + std::to_string(q.c2);
    return ref;
}

}  // namespace

void write_spreadsheet(const std::string& path, std::vector<Sheet> sheets) {
    struct Placed {
        const Sheet* sheet;
        const Range* range;
        Rect rect;
    };
    // Entries point into sheets, so that vector and the ranges in it must not be resized or
    // reordered before the names are written.
    std::vector<Placed> placed;
    // Ordered maps hold only the filled cells and later yield rows and columns in ascending order.
    std::vector<std::map<int, std::map<int, OutCell>>> grids(sheets.size());

    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const Sheet& sh = sheets[s];
        auto& grid = grids[s];
        std::vector<Rect> rects;
        // Next free row for a stacked range; ranges with a fixed place do not move it.
        int cur = 1;
        for (const Range& rg : sh.ranges) {
            int top, left;
            if (rg.row0 > 0) {
                top = rg.row0;
                left = rg.col0;
                if (!name_safe_column(left) || !name_safe_column(left + rg.cols() - 1))
                    input_error(path, "range " + rg.name + " starts or ends in column " +
                                          std::to_string(name_safe_column(left) ? left + rg.cols() - 1 : left) +
                                          ", which spreadsheet programs misread in a name's reference");
            } else {
                grid[cur][1] = OutCell{true, escape(rg.name)};
                if (!rg.note.empty()) grid[cur][2] = OutCell{true, escape(rg.note)};
                top = cur + 1;
                // Column 1 stays free for row labels. With 25 columns, a start at 2 would end at
                // 26, so the range moves to 3 and ends at 27.
                left = 2;
                while (!name_safe_column(left) || !name_safe_column(left + rg.cols() - 1)) ++left;
                // Leaves one empty row between stacked ranges: with cur at 1 and three rows of
                // values, these fill rows 2 to 4 and the next name goes in row 6.
                cur = top + rg.rows() + 1;
            }
            Rect q{top, left, top + rg.rows() - 1, left + rg.cols() - 1};
            for (const Rect& o : rects)
                if (q.overlaps(o)) input_error(path, "range " + rg.name + " overlaps another range");
            rects.push_back(q);
            placed.push_back({&sh, &rg, q});

            const bool one_d = (rg.iy == 1 && rg.iz == 1) || (rg.ix == 1 && rg.iz == 1);
            for (int j = 1; j <= rg.iz; ++j)
                for (int k = 1; k <= rg.ix; ++k)
                    for (int l = 1; l <= rg.iy; ++l) {
                        const double v = rg.value(k, l, j);
                        if (!std::isfinite(v))
                            input_error(path, "range " + rg.name + " has a value that is not finite at (" +
                                                  std::to_string(k) + "," + std::to_string(l) + "," +
                                                  std::to_string(j) + ")");
                        int row, col;
                        if (one_d && rg.as_column) {
                            // One of k and l is always 1 here, so the sum steps down the column
                            // whichever dimension is the long one.
                            row = top + (k - 1) + (l - 1);
                            col = left;
                        } else {
                            // Blocks of the third dimension follow one another downwards: with ix
                            // = 2, element (1, l, 2) lands in row top + 2.
                            row = top + (j - 1) * rg.ix + (k - 1);
                            col = left + (l - 1);
                        }
                        grid[row][col] = OutCell{false, number_text(v, rg.kind)};
                    }
            if (rg.row_label)
                for (int i = 1; i <= rg.rows(); ++i)
                    if (left > 1) grid[top + i - 1][left - 1] = OutCell{true, escape(rg.row_label(i))};
        }
        for (const Cell& c : sh.extra) {
            for (const Rect& q : rects)
                if (q.contains(c.row, c.col))
                    input_error(path, "a label cell of sheet " + sh.name + " lies inside a range");
            grid[c.row][c.col] = c.text ? OutCell{true, escape(c.str)} : OutCell{false, number_text(c.number, Kind::Real)};
        }
        // Labels must stay outside the ranges: a text cell inside one would be
        // stored as a string number.
        for (auto& [r, cols] : grid)
            for (auto& [c, cell] : cols)
                if (cell.text)
                    for (const Rect& q : rects)
                        if (q.contains(r, c))
                            input_error(path, "a label of sheet " + sh.name + " lies inside a range");
    }

    // The output is opened only once every sheet has passed its checks.
    TextUnit out(path, TextUnit::Mode::Default);
    out.write_line("<?xml version=\"1.0\"?>");
    out.write_line("<?mso-application progid=\"Excel.Sheet\"?>");
    out.write_line(
        "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
        "xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
        "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\" "
        "xmlns:html=\"http://www.w3.org/TR/REC-html40\">");
    out.write_line(" <Names>");
    for (const Placed& p : placed)
        out.write_line("  <NamedRange ss:Name=\"" + p.range->name + "\" ss:RefersTo=\"" +
                       reference(p.sheet->name, p.rect) + "\"/>");
    out.write_line(" </Names>");
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        out.write_line(" <Worksheet ss:Name=\"" + sheets[s].name + "\">");
        out.write_line("  <Table>");
        // Empty rows and cells are not written, so each row and cell carries its explicit index to
        // keep its position.
        for (const auto& [r, cols] : grids[s]) {
            out.write_line("   <Row ss:Index=\"" + std::to_string(r) + "\">");
            for (const auto& [c, cell] : cols)
                out.write_line("    <Cell ss:Index=\"" + std::to_string(c) + "\"><Data ss:Type=\"" +
                               (cell.text ? "String" : "Number") + "\">" + cell.body + "</Data></Cell>");
            out.write_line("   </Row>");
        }
        out.write_line("  </Table>");
        out.write_line(" </Worksheet>");
    }
    out.write_line("</Workbook>");
    out.close();
}

}  // namespace quor::examples::wb
