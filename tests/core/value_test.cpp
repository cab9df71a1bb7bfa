/*
 * Checks that AsInt cuts a number toward zero and gives the fallback for anything that is not a
 * number or does not fit an int.
 */
#include "core/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pibbet {
namespace {

// Numbers from a server reply or a file may be anything a double holds.
TEST(Value, AsIntDropsTheFractionAndRefusesWhatNoIntHolds) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        Value value;
        int expected;
    };
    // The range applies after the cut: 2147483647.9 becomes 2147483647 and fits, while
    // 2147483648.0 does not. The text "12" is not parsed.
    for (const Case& c : {Case{12, 12},
                          {2.7, 2},
                          {-2.7, -2},
                          {-0.5, 0},
                          {2147483647.0, 2147483647},
                          {2147483647.9, 2147483647},
                          {-2147483648.0, -2147483647 - 1},
                          {2147483648.0, -9},
                          {-2147483649.0, -9},
                          {1e12, -9},
                          {-1e300, -9},
                          {kNaN, -9},
                          {-kNaN, -9},
                          {kInf, -9},
                          {-kInf, -9},
                          {"12", -9},
                          {true, -9},
                          {Value(), -9}}) {
        // No row has -9 as its true result, so a refusal cannot be mistaken for the real 0 that
        // -0.5 gives.
        EXPECT_EQ(c.value.AsInt(-9), c.expected) << c.value.AsNumber(std::nan(""));
    }
    EXPECT_EQ(Value(1e12).AsInt(), 0);  // the default fallback
}

}  // namespace
}  // namespace pibbet
