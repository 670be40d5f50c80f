// Arrays bound to static storage beside the heap arrays they replace.
#include "system/farray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace quor {
namespace {

constexpr Dim Y(1980, 2050);

Array<float, 3> table{static_storage<table, Dim(16), Y, Dim(0, 2)>};
Array<std::int16_t, 1> flags{static_storage<flags, Dim(-3, 3)>};
Array<double, 2> twin{static_storage<twin, Dim(16), Y>};
Array<double, 2> other_twin{static_storage<other_twin, Dim(16), Y>};

// Exactly the bytes of the bounds, no header.
static_assert(sizeof(static_storage<table, Dim(16), Y, Dim(0, 2)>) == 16 * 71 * 3 * sizeof(float));
static_assert(sizeof(static_storage<flags, Dim(-3, 3)>) == 7 * sizeof(std::int16_t));

TEST(StaticArray, KeepsTheBoundsOfItsDefinitionAndStartsAtZero) {
    EXPECT_TRUE(table.is_static());
    EXPECT_EQ(table.size(), 16 * 71 * 3);
    EXPECT_EQ(table.lo(0), 1);
    EXPECT_EQ(table.hi(0), 16);
    EXPECT_EQ(table.lo(1), 1980);
    EXPECT_EQ(table.hi(1), 2050);
    EXPECT_EQ(table.lo(2), 0);
    EXPECT_EQ(table.hi(2), 2);
    EXPECT_EQ(flags.lo(0), -3);
    EXPECT_EQ(flags.hi(0), 3);
    // The storage is the table's own (an element written through the table is
    // there, in column-major order).
    const float* own = static_storage<table, Dim(16), Y, Dim(0, 2)>.data;
    EXPECT_EQ(table.data(), own);
    int nonzero = 0;
    table.view().for_each([&](float v) { nonzero += v != 0.0f; });
    EXPECT_EQ(nonzero, 0);
    for (int k = -3; k <= 3; ++k) EXPECT_EQ(flags(k), 0);

    table(16, 2050, 2) = 7.0f;
    EXPECT_EQ(table.data()[table.size() - 1], 7.0f);
    table(2, 1980, 0) = 5.0f;
    EXPECT_EQ(table.data()[1], 5.0f);
    table.zero();  // what the tests do between runs
    EXPECT_EQ(table(16, 2050, 2), 0.0f);
    EXPECT_EQ(table(2, 1980, 0), 0.0f);
}

TEST(StaticArray, TablesOfTheSameShapeHaveTheirOwnStorage) {
    twin(3, 2000) = 1.5;
    EXPECT_EQ(other_twin(3, 2000), 0.0);
    EXPECT_NE(twin.data(), other_twin.data());
    twin.zero();
}

// Larger than the size from which whole pages are handed back, and not a
// whole number of pages, so that both partial pages at its ends are written.
Array<float, 2> big{static_storage<big, Dim(-2, 16), Dim(1970, 3100)>};

TEST(StaticArray, ZeroingALargeTableClearsEveryElementAndNothingBeside) {
    ASSERT_GT(big.size() * sizeof(float), std::size_t{20 * 4096});
    // Every element distinct and non-zero, the table's pages all in use.
    for (int y = 1970; y <= 3100; ++y)
        for (int r = -2; r <= 16; ++r) big(r, y) = static_cast<float>(1 + (r + 2) + 19 * (y - 1970));
    big.zero();
    int nonzero = 0;
    big.view().for_each([&](float v) { nonzero += v != 0.0f; });
    EXPECT_EQ(nonzero, 0);
    // The table is written again after its pages were handed back.
    big(-2, 1970) = 3.0f;
    big(16, 3100) = 4.0f;
    big(5, 2500) = 5.0f;
    EXPECT_EQ(big.data()[0], 3.0f);
    EXPECT_EQ(big.data()[big.size() - 1], 4.0f);
    EXPECT_EQ(big(5, 2500), 5.0f);
    EXPECT_EQ(big(4, 2500), 0.0f);
    big.zero();
    EXPECT_EQ(big(5, 2500), 0.0f);
}

TEST(StaticArray, ZeroedBytesEndExactlyAtTheirBounds) {
    // A range whose ends lie inside pages, in a buffer of static storage.
    alignas(4096) static unsigned char buf[40 * 4096];
    for (std::size_t odd : {std::size_t{1}, std::size_t{4095}}) {
        std::memset(buf, 0xA5, sizeof buf);
        const std::size_t from = odd, n = sizeof buf - 2 * 4096 - odd + 7;
        zero_static_bytes(buf + from, n);
        std::size_t outside = 0, inside = 0;
        for (std::size_t i = 0; i < sizeof buf; ++i) {
            const bool in = i >= from && i < from + n;
            if (in && buf[i] != 0) ++inside;
            if (!in && buf[i] != 0xA5) ++outside;
        }
        EXPECT_EQ(inside, 0u) << "from " << from;
        EXPECT_EQ(outside, 0u) << "from " << from;
    }
}

// A view visits its elements first index fastest, whatever dimensions hold a
// single index; a fill of a window writes the window and nothing beside it.
TEST(ArrayViews, VisitTheirElementsInColumnMajorOrder) {
    Array<int, 4> a({Dim(2, 5), Dim(1980, 1983), Dim(0, 2), Dim(3)});
    auto code = [](int i, int y, int k, int l) { return i + 10 * (y - 1980) + 100 * k + 1000 * l; };
    for (int l = 1; l <= 3; ++l)
        for (int k = 0; k <= 2; ++k)
            for (int y = 1980; y <= 1983; ++y)
                for (int i = 2; i <= 5; ++i) a(i, y, k, l) = code(i, y, k, l);
    const std::array<std::array<Dim, 4>, 4> windows{{
        {Dim(4, 4), Dim(1981, 1983), Dim(0, 2), Dim(2, 3)},  // a single first index
        {Dim(3, 3), Dim(1982, 1982), Dim(1, 2), Dim(1, 3)},  // two single indexes first
        {Dim(2, 5), Dim(1980, 1980), Dim(2, 2), Dim(1, 2)},  // single indexes inside
        {Dim(5, 5), Dim(1983, 1983), Dim(2, 2), Dim(3, 3)},  // one element
    }};
    for (const auto& w : windows) {
        std::vector<int> want, got;
        for (int l = w[3].lo; l <= w[3].hi; ++l)
            for (int k = w[2].lo; k <= w[2].hi; ++k)
                for (int y = w[1].lo; y <= w[1].hi; ++y)
                    for (int i = w[0].lo; i <= w[0].hi; ++i) want.push_back(code(i, y, k, l));
        a.window(w).for_each([&](int v) { got.push_back(v); });
        EXPECT_EQ(got, want) << "window from " << w[0].lo << ", " << w[1].lo << ", " << w[2].lo << ", " << w[3].lo;
    }
    a.window(windows[0]).fill(-1);
    int filled = 0, kept = 0;
    for (int l = 1; l <= 3; ++l)
        for (int k = 0; k <= 2; ++k)
            for (int y = 1980; y <= 1983; ++y)
                for (int i = 2; i <= 5; ++i) {
                    const bool in = i == 4 && y >= 1981 && l >= 2;
                    filled += in && a(i, y, k, l) == -1;
                    kept += !in && a(i, y, k, l) == code(i, y, k, l);
                }
    EXPECT_EQ(filled, 3 * 3 * 2);
    EXPECT_EQ(kept, 4 * 4 * 3 * 3 - 3 * 3 * 2);
}

TEST(StaticArray, HeapArraysStillResize) {
    Array<float, 2> work({Dim(16), Dim(2022, 2030)});
    EXPECT_FALSE(work.is_static());
    work(16, 2030) = 3.0f;
    work.resize({Dim(16), Dim(2022, 2050)});  // the marine work tables at each call
    EXPECT_EQ(work.hi(1), 2050);
    EXPECT_EQ(work(16, 2030), 0.0f);
    Array<float, 2> moved(std::move(work));
    EXPECT_EQ(moved.hi(1), 2050);
}

using StaticArrayDeathTest = ::testing::Test;
using Table2 = Array<double, 2>;

void move_into_twin() {
    Table2 a({Dim(2), Dim(2)});
    twin = std::move(a);
}
void move_out_of_twin() { Table2 copy(std::move(twin)); }
// A definition copied from another without changing the key.
void bind_to_twins_storage() { Table2 stray{static_storage<twin, Dim(16), Y>}; }

TEST_F(StaticArrayDeathTest, NeitherResizedNorMovedNorShared) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(table.resize({Dim(4), Dim(4), Dim(4)}), "array in static storage: resized");
    EXPECT_DEATH(move_into_twin(), "array in static storage: moved to or from");
    EXPECT_DEATH(move_out_of_twin(), "array in static storage: moved from");
    EXPECT_DEATH(bind_to_twins_storage(), "array in static storage: bound to the storage of another table");
    // Still whole afterwards.
    EXPECT_TRUE(table.is_static());
    EXPECT_EQ(table.size(), 16 * 71 * 3);
}

#ifdef TRN_BOUNDS_CHECK
TEST_F(StaticArrayDeathTest, IndexesAreCheckedAgainstTheStaticBounds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(table(1, 2051, 0), "array index 2051 of dimension 2 outside 1980:2050");
    EXPECT_DEATH(flags(-4), "array index -4 of dimension 1 outside -3:3");
    EXPECT_DEATH(table(17, 1980, 0), "array index 17 of dimension 1 outside 1:16");
}
#endif

}  // namespace
}  // namespace quor
