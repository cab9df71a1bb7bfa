/*
 * Pins the vector arithmetic down to the exact double, because equality here has no tolerance.
 * Rotation gets the closest look: it depends on a shortened pi and on the order of the operations,
 * and a more precise pi would change the results.
 */
#include "core/vector2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pibbet {
namespace {

TEST(Vector2, LengthsAndNormalize) {
    Vector2 v(3, 4);
    EXPECT_EQ(v.Length(), 5);
    EXPECT_EQ(v.LengthSquared(), 25);
    v.Normalize();
    EXPECT_EQ(v, Vector2(0.6, 0.8));
    EXPECT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5);
    EXPECT_EQ(Vector2::Distance({3, 4}, {0, 0}), 5);
    // 1 * 3 + 2 * -4 = -5.
    EXPECT_EQ(Vector2::Dot({1, 2}, {3, -4}), -5);
}

// There is no guard for length zero: each component becomes 0 / 0, so callers that may hold a zero
// vector must check first.
TEST(Vector2, NormalizeOfZeroIsNaN) {
    Vector2 v;
    v.Normalize();
    EXPECT_TRUE(std::isnan(v.x) && std::isnan(v.y));
}

TEST(Vector2, RotationsPinTheGamePi) {
    struct Case {
        double degrees;
        Vector2 expected;
    };
    // Exact to the last bit: the game's pi is 3.14159, and (d / 180) * pi in that order.
    const Case cases[] = {
        {0, {1, 0}},
        {90, {1.3267948966775328e-06, 0.9999999999991198}},
        {180, {-0.9999999999964793, std::sin(3.14159)}},
        {45, {std::cos(45.0 / 180 * 3.14159), std::sin(45.0 / 180 * 3.14159)}},
    };
    for (const Case& c : cases) {
        Vector2 v(1, 0);
        v.RotateDegrees(c.degrees);
        EXPECT_EQ(v, c.expected) << c.degrees << " degrees gave " << v.ToString();
    }
    EXPECT_DOUBLE_EQ(DegreesToRadians(1), 0.017453277777777776);
}

// Turning (1, 2) by a quarter gives about (-2, 1). If x were overwritten before y was computed, y
// would come out near -2.
TEST(Vector2, RotateUsesTheOldComponentsForBoth) {
    Vector2 v(1, 2);
    v.Rotate(3.14159 / 2);
    const double c = std::cos(3.14159 / 2), s = std::sin(3.14159 / 2);
    EXPECT_EQ(v, Vector2(1 * c - 2 * s, 1 * s + 2 * c));
}

TEST(Vector2, ArithmeticAndComparison) {
    EXPECT_EQ(Vector2(1, 2) * 0, Vector2(0, 0));
    EXPECT_EQ(Vector2(3, -5) / 2, Vector2(1.5, -2.5));
    EXPECT_EQ(-Vector2(1, -2), Vector2(-1, 2));
    EXPECT_EQ(Vector2(1, 2) + Vector2(3, 4), Vector2(4, 6));
    EXPECT_EQ(Vector2(1, 2) - Vector2(3, 5), Vector2(-2, -3));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2));
    EXPECT_FALSE(Vector2(1, 2) == Vector2(1, 2.0000001));
    EXPECT_TRUE(Vector2(0, -0.0).IsZero());
    // Squaring 1e-300 underflows to 0, so a test by squared length would wrongly call this vector
    // zero.
    EXPECT_FALSE(Vector2(0, 1e-300).IsZero());
    EXPECT_EQ(Vector2::Zero(), Vector2(0, 0));

    Vector2 a(1, 2);
    Vector2 b = Vector2::Copy(a);
    // Changing the copy must leave the source alone.
    b.Set({7, 8});
    EXPECT_EQ(a, Vector2(1, 2));
    EXPECT_EQ(b, Vector2(7, 8));
}

TEST(Vector2, ToStringUsesShortestGeneralForm) {
    EXPECT_EQ(Vector2(3, 4.5).ToString(), "X: 3   Y: 4.5");
    EXPECT_EQ(Vector2(0.1, -2).ToString(), "X: 0.1   Y: -2");
    // Numbers are cut to 14 significant digits, as the third and the 15-digit value show.
    EXPECT_EQ(Vector2(1.0 / 3, 123456789012345.0).ToString(),
              "X: 0.33333333333333   Y: 1.2345678901234e+14");
}

}  // namespace
}  // namespace pibbet
