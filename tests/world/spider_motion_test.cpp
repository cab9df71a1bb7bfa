// The motion steps one by one, against values worked out by hand.
#include "world/spider_motion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pibbet::motion {
namespace {

constexpr double kEps = 1e-9;

void ExpectNear(const Vector2& expected, const Vector2& actual, double eps = kEps) {
    EXPECT_NEAR(expected.x, actual.x, eps);
    EXPECT_NEAR(expected.y, actual.y, eps);
}

TEST(SpiderMotion, StuckTimerRunsOnlyWhenStillWithNoPegInReach) {
    Vector2 here{100, 100};
    // 0.1 units in 1/30 s is 3 units/s: still.
    EXPECT_DOUBLE_EQ(StuckTimer(1.0, here, {100, 100.1}, 0, 1.0 / 30), 1.0 + 1.0 / 30);
    // 0.2 units in 1/30 s is 6 units/s: moving.
    EXPECT_EQ(StuckTimer(1.0, here, {100, 100.2}, 0, 1.0 / 30), 0);
    // Either side of 5 units/s: 4.9 is still, 5 itself is moving.
    EXPECT_DOUBLE_EQ(StuckTimer(1.0, here, {100, 102.45}, 0, 0.5), 1.5);
    EXPECT_EQ(StuckTimer(1.0, here, {100, 102.5}, 0, 0.5), 0);
    EXPECT_EQ(StuckTimer(1.0, here, here, 1, 1.0 / 30), 0);
    // The step after a respawn counts as moving.
    EXPECT_EQ(StuckTimer(2.5, here, here, 0, 0), 0);
}

TEST(SpiderMotion, GravityDragAndSteering) {
    ExpectNear({-5, 145}, AddGravityAndDrag({0, 0}, {100, 100}));
    // A flow tile's acceleration is kept under gravity.
    ExpectNear({30, 150}, AddGravityAndDrag({30, 0}, {0, 0}));
    ExpectNear({50, 0}, AddSteering({0, 0}, {10, 0}, {1, 0}, false));
    ExpectNear({30, 0}, AddSteering({0, 0}, {10, 0}, {1, 0}, true));
}

struct PegCase {
    const char* name;
    Vector2 toPeg, pegMoved;
    bool isPush;
    Vector2 c, vel, expected;
};

TEST(SpiderMotion, PegForceCases) {
    const PegCase cases[] = {
        // 2 x 50 up, boosted by 1.6.
        {"pull above, still", {0, -50}, {0, 0}, false, {0, 0}, {0, 0}, {0, -160}},
        // Moving toward the peg halves it.
        {"pull above, rising", {0, -50}, {0, 0}, false, {0, 0}, {0, -10}, {0, -80}},
        // Moving away keeps it.
        {"pull above, falling", {0, -50}, {0, 0}, false, {0, 0}, {0, 10}, {0, -160}},
        // d = -100 becomes 200: F + c 200 0.6 = 100 - 120.
        {"input against the pull", {50, 0}, {0, 0}, false, {-1, 0}, {0, 0}, {-20, 0}},
        // d = 100: assist 60 along c; sideways motion along q = perp(c) = (0, -1) with the
        // force across it (q . F = 0) is not damped.
        {"input with the pull", {50, 0}, {0, 0}, false, {1, 0}, {0, 30}, {160, 0}},
        // A peg moving right drags the spider after it: F = (100 + 3, 0).
        {"moving pull peg", {50, 0}, {3, 0}, false, {0, 0}, {0, 0}, {103, 0}},
        // Level push peg, up input: F.y = -1.75 x 10 x -1 = 17.5, reversed to
        // (-80, -17.5), plus c (c . F) = (0, -17.5): (-80, -35); up boost: -56; assist
        // c x 56 x 0.6 = (0, -33.6).
        {"push level, up input", {40, 5}, {0, 0}, true, {0, -1}, {0, 0}, {-80, -89.6}},
        // Level push peg, no input: no vertical force at all.
        {"push level, no input", {40, 5}, {0, 0}, true, {0, 0}, {0, 0}, {-80, 0}},
        // Far below the spider: plain reversed spring, pushing up: (0, -100) x 1.6.
        {"push below", {0, 50}, {0, 0}, true, {0, 0}, {0, 0}, {0, -160}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ExpectNear(test.expected,
                   PegForce(test.toPeg, test.pegMoved, test.isPush, test.c, test.vel));
    }
}

TEST(SpiderMotion, PegForceCancelsMotionAgainstTheInput) {
    // c = (1, 0), F = (100, 0), vel = (-40, 0): p = (1, 0), w = -40, F += p x 40 -> 140,
    // plus the assist 100 x 0.6 -> 200.
    ExpectNear({200, 0}, PegForce({50, 0}, {0, 0}, false, {1, 0}, {-40, 0}));
    // A force working with motion across the input is halved: c = (1, 0), q = (0, -1),
    // F = (0, -160) boosted, vel up: (q . F)(q . vel) > 0.
    ExpectNear({0, -80}, PegForce({0, -50}, {0, 0}, false, {1, 0}, {0, -20}));
}

TEST(SpiderMotion, RopeCrossingPicksTheNearerPoint) {
    // B at the origin stays, A moves from (100, 0) to (110, 0); both ropes are sqrt(5000)
    // long, so the circles cross at x = 55, y = +-sqrt(5000 - 55^2).
    auto P = RopeCrossing({110, 0}, {100, 0}, {0, 0}, {0, 0}, {50, 50});
    ASSERT_TRUE(P);
    ExpectNear({55, std::sqrt(5000.0 - 55 * 55)}, *P);
    auto above = RopeCrossing({110, 0}, {100, 0}, {0, 0}, {0, 0}, {50, -50});
    ASSERT_TRUE(above);
    ExpectNear({55, -std::sqrt(5000.0 - 55 * 55)}, *above);
}

TEST(SpiderMotion, RopeCrossingTieTakesTheUpperPoint) {
    // The spider on the line between the anchors is as near to both crossings.
    auto P = RopeCrossing({90, 0}, {100, 0}, {0, 0}, {0, 0}, {50, 0});
    ASSERT_TRUE(P);
    ExpectNear({45, -std::sqrt(2500.0 - 45 * 45)}, *P);
}

TEST(SpiderMotion, RopeCrossingNeedsTwoPoints) {
    // Too far apart, one inside the other, and two anchors on one spot.
    EXPECT_FALSE(RopeCrossing({200, 0}, {190, 0}, {0, 0}, {0, 0}, {50, 0}));
    EXPECT_FALSE(RopeCrossing({10, 0}, {12, 0}, {0, 0}, {0, 0}, {100, 0}));
    EXPECT_FALSE(RopeCrossing({0, 0}, {1, 0}, {0, 0}, {0, 0}, {30, 40}));
}

TEST(SpiderMotion, RopeCrossingNearTangencyIsNeverNaN) {
    // Circles that barely cross: the arc cosine's argument can round past 1.
    for (int k = 1; k < 2000; ++k) {
        double r = 10 + k * 0.037;
        double D = 2 * r * (1 - 1e-15 * (k % 7 + 1));
        Vector2 b{k * 0.3, -k * 0.11};
        Vector2 a = b + Vector2{D * 0.6, D * 0.8};
        Vector2 pos = b + Vector2{r * 0.6, r * 0.8} + Vector2{1e-9, -1e-9};
        auto P = RopeCrossing(a, a, b, b, pos);
        if (!P) continue;
        ASSERT_FALSE(std::isnan(P->x) || std::isnan(P->y)) << k;
    }
}

TEST(SpiderMotion, HoldOnRopeKeepsOnlyTheCrossParts) {
    // Anchor straight above: the rope is vertical, t = perp((0, -1)) = (-1, 0).
    auto hold = HoldOnRope({0, -50}, {0, 0}, {0, 0}, {20, 145}, {30, 10}, 1.0 / 30);
    ASSERT_TRUE(hold);
    ExpectNear({20, 0}, hold->acc);
    ExpectNear({30, 0}, hold->vel);
    EXPECT_DOUBLE_EQ(hold->length, 50);
}

TEST(SpiderMotion, HoldOnRopeFollowsAMovingAnchor) {
    // The anchor moved from (0, -50) to (30, -50): the rope keeps its old length 50 and the
    // spider is pulled toward A - n L with n toward the anchor's new place.
    double dt = 0.1;
    auto hold = HoldOnRope({30, -50}, {30, 0}, {0, 0}, {0, 0}, {0, 0}, dt);
    ASSERT_TRUE(hold);
    EXPECT_DOUBLE_EQ(hold->length, 50);
    double len = std::sqrt(30.0 * 30 + 50 * 50);
    Vector2 n{30 / len, -50 / len};
    Vector2 target = Vector2{30, -50} - n * 50;
    ExpectNear(target * 0.6 / (dt * dt), hold->acc, 1e-6);
    // With dt 0 the pull is left out, and the rope length still is the old one.
    auto still = HoldOnRope({30, -50}, {30, 0}, {0, 0}, {0, 0}, {0, 0}, 0);
    ASSERT_TRUE(still);
    ExpectNear({0, 0}, still->acc);
    EXPECT_DOUBLE_EQ(still->length, 50);
}

TEST(SpiderMotion, HoldOnRopeOnTheAnchorChangesNothing) {
    EXPECT_FALSE(HoldOnRope({5, 5}, {0, 0}, {5, 5}, {0, 150}, {1, 1}, 0.03));
}

TEST(SpiderMotion, IntegrateCapsTheSpeed) {
    Motion m = Integrate({0, 0}, {300, 0}, {3000, 0}, 0.1);
    ExpectNear({400, 0}, m.vel);
    ExpectNear({40, 0}, m.pos);
    Motion slow = Integrate({0, 0}, {0, 0}, {0, 150}, 1.0 / 30);
    ExpectNear({0, 5}, slow.vel);
    ExpectNear({0, 5.0 / 30}, slow.pos);
}

TEST(SpiderMotion, SnapAndRopeGuards) {
    Motion snapped = SnapTo({10, 0}, {{0, 0}, {1, 2}}, 0.5);
    ExpectNear({10, 0}, snapped.pos);
    ExpectNear({20, 0}, snapped.vel);
    Motion atRest = SnapTo({10, 0}, {{0, 0}, {1, 2}}, 0);
    ExpectNear({10, 0}, atRest.pos);
    ExpectNear({1, 2}, atRest.vel);

    ExpectNear({0, 75}, KeepOnRope({0, 0}, {0, 100}, 75));
    ExpectNear({3, 4}, KeepOnRope({3, 4}, {3, 4}, 75));
}

TEST(SpiderMotion, FlightHeadsForTheGoalAt700) {
    Motion m = FlyToward({100, 0}, {{0, 0}, {0, 0}}, 0.1);
    ExpectNear({700, 0}, m.vel);
    ExpectNear({70, 0}, m.pos);
    Motion there = FlyToward({100, 0}, {{100, 0}, {5, 5}}, 0.1);
    ExpectNear({100, 0}, there.pos);
    ExpectNear({5, 5}, there.vel);
}

}  // namespace
}  // namespace pibbet::motion
