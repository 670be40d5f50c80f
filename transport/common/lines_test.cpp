#include "transport/common/lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quor::trn {
namespace {

// A table with lower bounds other than 1 in every dimension, filled with
// values that name their indexes.
Array<float, 4> numbered() {
    Array<float, 4> a({Dim(2, 4), Dim(1980, 1983), Dim(0, 2), Dim(-1, 1)});
    for (int l = -1; l <= 1; ++l)
        for (int k = 0; k <= 2; ++k)
            for (int j = 1980; j <= 1983; ++j)
                for (int i = 2; i <= 4; ++i) a(i, j, k, l) = static_cast<float>(1000 * i + (j - 1980) * 100 + k * 10 + l);
    return a;
}

TEST(Lines, EveryDimensionKeepsTheTablesIndexesAndElements) {
    const auto a = numbered();
    const auto d0 = line<0>(a, 3, 1981, 2, 0);
    const auto d1 = line<1>(a, 3, 1982, 2, 0);
    const auto d2 = line<2>(a, 3, 1981, 1, -1);
    const auto d3 = line<3>(a, 4, 1983, 0, 1);
    // Any index of the dimension names the line; it keeps the whole dimension.
    EXPECT_EQ(d0.lo(0), 2);
    EXPECT_EQ(d0.hi(0), 4);
    EXPECT_EQ(d1.lo(0), 1980);
    EXPECT_EQ(d1.hi(0), 1983);
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(&d0(i), &a(i, 1981, 2, 0));
    for (int j = 1980; j <= 1983; ++j) EXPECT_EQ(&d1(j), &a(3, j, 2, 0));
    for (int k = 0; k <= 2; ++k) EXPECT_EQ(&d2(k), &a(3, 1981, k, -1));
    for (int l = -1; l <= 1; ++l) EXPECT_EQ(&d3(l), &a(4, 1983, 0, l));

    // A line of a view (a window) uses the view's strides.
    const auto w = a.window({Dim(3, 4), Dim(1981, 1982), Dim(1, 2), Dim(0, 1)});
    const auto wl = line<0>(w, 4, 1982, 1, 1);
    EXPECT_EQ(wl.lo(0), 3);
    for (int i = 3; i <= 4; ++i) EXPECT_EQ(&wl(i), &a(i, 1982, 1, 1));
}

TEST(Lines, PlanesAndBlocks) {
    const auto a = numbered();
    const auto p = plane<1, 3>(a, 2, 1980, 1, -1);
    for (int j = 1980; j <= 1983; ++j)
        for (int l = -1; l <= 1; ++l) EXPECT_EQ(&p(j, l), &a(2, j, 1, l));
    const auto q = plane<0, 2>(a, 4, 1983, 2, 1);
    for (int i = 2; i <= 4; ++i)
        for (int k = 0; k <= 2; ++k) EXPECT_EQ(&q(i, k), &a(i, 1983, k, 1));

    // Zeroing one slice of the last index leaves the others alone.
    auto b = numbered();
    zero_slice(b, 0);
    for (int l = -1; l <= 1; ++l)
        for (int k = 0; k <= 2; ++k)
            for (int j = 1980; j <= 1983; ++j)
                for (int i = 2; i <= 4; ++i) EXPECT_EQ(b(i, j, k, l), l == 0 ? 0.0f : a(i, j, k, l));

    b.fill(1.0f);
    b.view().for_each([](float v) { EXPECT_EQ(v, 1.0f); });

    // A line cleared where not zero ends all +0 (a -0 and a not-a-number
    // included), and the rest of the table keeps its values.
    auto c = numbered();
    const auto cl = line<1>(c, 3, 1980, 1, 0);
    cl(1981) = -0.0f;
    cl(1982) = std::numeric_limits<float>::quiet_NaN();
    clear_unless_zero(cl);
    for (int j = 1980; j <= 1983; ++j) {
        EXPECT_EQ(c(3, j, 1, 0), 0.0f) << j;
        EXPECT_FALSE(std::signbit(c(3, j, 1, 0))) << j;
        EXPECT_EQ(c(3, j, 2, 0), a(3, j, 2, 0)) << j;
        EXPECT_EQ(c(2, j, 1, 0), a(2, j, 1, 0)) << j;
    }
}

}  // namespace
}  // namespace quor::trn
