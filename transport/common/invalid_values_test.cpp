#include "transport/common/invalid_values.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "transport/testsupport/testsupport.h"

using namespace quor::trn;
using quor::trn::testing::inf_v;
using quor::trn::testing::nan_v;

namespace {

// The inline test of a sound value and the fault named for it agree at every
// edge: zeros of both signs, subnormals, the largest finite values, the
// infinities and not-a-number, as consumption and as another value.
TEST(InvalidValues, TheFaultOfEveryEdgeValue) {
    const float big = std::numeric_limits<float>::max(), tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float v;
        const char* consumption;  // the fault as consumption, nullptr when sound
        const char* other;        // as another value
    };
    const Case cases[] = {
        {0.0f, nullptr, nullptr},          {-0.0f, nullptr, nullptr},      {tiny, nullptr, nullptr},
        {-tiny, "negative", nullptr},      {1.5f, nullptr, nullptr},       {-1.5f, "negative", nullptr},
        {big, nullptr, nullptr},           {-big, "negative", nullptr},    {inf_v, "infinity", "infinity"},
        {-inf_v, "negative", "infinity"},  {nan_v, "NaN", "NaN"},          {-nan_v, "NaN", "NaN"},
        {std::nextafter(big, 0.0f), nullptr, nullptr},                     {FLT_MIN, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        for (const bool consumption : {true, false}) {
            const char* want = consumption ? c.consumption : c.other;
            const char* got = fault_of(c.v, consumption);
            EXPECT_EQ(got ? std::string(got) : "", want ? std::string(want) : "") << c.v << " consumption " << consumption;
            EXPECT_EQ(sound_value(c.v, consumption), want == nullptr) << c.v << " consumption " << consumption;
            quor::trn::testing::Console con;
            EXPECT_EQ(invalid_value(c.v, consumption, "qmgtr consumption", 0, "USA", 2030), want != nullptr) << c.v;
            const std::vector<std::string> lines = con.lines();
            if (want == nullptr) {
                EXPECT_TRUE(lines.empty()) << c.v;
            } else {
                ASSERT_EQ(lines.size(), 1u) << c.v;
                EXPECT_EQ(lines[0], std::string(" qmgtr consumption is ") + want + " in USA in    2030 .");
            }
        }
    }
}

// A sound value writes no line; the largest finite consumption is sound.
TEST(InvalidValues, OnlyFaultsAreTold) {
    quor::trn::testing::Console console;
    EXPECT_FALSE(invalid_value(FLT_MAX, true, "qmgtr", 0, "USA", 2030));
    EXPECT_FALSE(invalid_value(-FLT_MAX, false, "stock", 3, {}, 2031));
    EXPECT_TRUE(invalid_value(-inf_v, false, "stock", 3, {}, 2032));
    EXPECT_TRUE(invalid_value(-FLT_TRUE_MIN, true, "qmgtr", 0, "CAN", 2033));
    EXPECT_EQ(console.text(),
              " stock      3 is infinity in    2032 .\n"
              " qmgtr is negative in CAN in    2033 .\n");
}

}  // namespace
