#include "transport/common/invalid_values.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "transport/testsupport/testsupport.h"

namespace quor::trn {
namespace {

using testing::inf_v;
using testing::nan_v;

std::string what(float v, bool consumption) {
    const char* w = fault_of(v, consumption);
    return w ? w : "sound";
}

// The edges of the single-precision range: the largest finite values are
// sound, only the infinities are infinite; a negative value is a fault of
// consumption only, negative zero none.
TEST(InvalidValues, EdgesOfTheRange) {
    const struct {
        float v;
        const char* consumption;
        const char* other;
    } cases[] = {
        {FLT_MAX, "sound", "sound"},
        {-FLT_MAX, "negative", "sound"},
        {std::nextafter(FLT_MAX, 0.0f), "sound", "sound"},
        {inf_v, "infinity", "infinity"},
        {-inf_v, "negative", "infinity"},
        {nan_v, "NaN", "NaN"},
        {-nan_v, "NaN", "NaN"},
        {FLT_TRUE_MIN, "sound", "sound"},
        {-FLT_TRUE_MIN, "negative", "sound"},
        {FLT_MIN, "sound", "sound"},
        {-0.0f, "sound", "sound"},
        {0.0f, "sound", "sound"},
        {-1.0f, "negative", "sound"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(what(c.v, true), c.consumption) << c.v;
        EXPECT_EQ(what(c.v, false), c.other) << c.v;
    }
}

// A sound value writes no line; the largest finite consumption is sound.
TEST(InvalidValues, OnlyFaultsAreTold) {
    testing::Console console;
    EXPECT_FALSE(invalid_value(FLT_MAX, true, "qmgtr", 0, "USA", 2030));
    EXPECT_FALSE(invalid_value(-FLT_MAX, false, "stock", 3, {}, 2031));
    EXPECT_TRUE(invalid_value(-inf_v, false, "stock", 3, {}, 2032));
    EXPECT_TRUE(invalid_value(-FLT_TRUE_MIN, true, "qmgtr", 0, "CAN", 2033));
    EXPECT_EQ(console.text(),
              " stock      3 is infinity in    2032 .\n"
              " qmgtr is negative in CAN in    2033 .\n");
}

}  // namespace
}  // namespace quor::trn
