// A small writer of XML Spreadsheet 2003 workbooks in the layout the range
// reader expects: the workbook-level names first, one start tag per line, the
// start and end tag of a row each on a line of their own, every cell with its
// data on one line.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quor::examples::wb {

enum class Kind { Real, Int };

// One named range. The destination shape (ix, iy, iz) is laid out as the range
// getters read it: ix * iz rows and iy columns, the rows of block j holding
// index j of the third dimension. A one-dimensional shape can be turned into a
// column (as_column) instead of the row it naturally is.
struct Range {
    std::string name;
    Kind kind = Kind::Real;
    int ix = 1, iy = 1, iz = 1;
    std::string note;                              // label written above the range
    std::function<double(int k, int l, int j)> value;  // element (k, l, j), 1-based
    std::function<std::string(int row)> row_label;  // optional text left of each row
    bool as_column = false;
    // Fixed top-left cell; 0 means "stack below the previous range".
    int row0 = 0, col0 = 0;

    int rows() const;
    int cols() const;
};

// A range stacked below the previous one.
Range make_range(const std::string& name, Kind kind, int ix, int iy, int iz, const std::string& note,
                 std::function<double(int k, int l, int j)> value, std::function<std::string(int row)> row_label = {});

// A cell outside every range (labels and code columns kept for the reader).
struct Cell {
    int row = 0, col = 0;
    bool text = false;
    double number = 0;
    std::string str;
};

struct Sheet {
    std::string name;
    std::vector<Range> ranges;
    std::vector<Cell> extra;
};

// Write the workbook; every value must be finite (an input error otherwise).
void write_spreadsheet(const std::string& path, std::vector<Sheet> sheets);

// The number text written for a value (also used by the tests).
std::string number_text(double v, Kind kind);

}  // namespace quor::examples::wb
