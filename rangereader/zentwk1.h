// The workbook range reader: loads the named ranges of one worksheet of an
// XML Spreadsheet 2003 workbook into the range store, and copies a named range
// into an array of the caller's shape.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "system/farray.h"
#include "system/text.h"

namespace quor {

// An input workbook opened for reading: the whole file is read once into memory
// and every pass of every load scans that text. A missing file is created empty
// when opened (open without status).
class WorkbookUnit {
public:
    WorkbookUnit() = default;
    explicit WorkbookUnit(const std::string& path) { open(path); }
    void open(const std::string& path);
    void close();
    bool is_open() const { return open_; }
    const std::string& name() const { return name_; }
    // Lines of the file (without line ends), in order.
    const std::vector<std::string_view>& lines() const { return lines_; }

private:
    bool open_ = false;
    std::string name_;
    std::string text_;
    std::vector<std::string_view> lines_;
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

// Empty the store and load the ranges of worksheet `sheet` (console messages as
// the reader reports them).
void readrngxml(WorkbookUnit& funit, std::string_view sheet);

// Copy the named range into the destination; its extents are (ix, iy, iz) and
// it may be any strided view (a window of a larger array included). Element
// (k, l, j) of the destination is vname(lo0 + k - 1, lo1 + l - 1, lo2 + j - 1).
void getrngr(std::string_view namedin, const ArrayView<float, 3>& vname);
void getrngi(std::string_view namedin, const ArrayView<std::int16_t, 3>& vname);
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

}  // namespace quor
