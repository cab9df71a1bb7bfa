/*
 * Runs MovingComponent paths through Update and Reset and compares positions, velocities and
 * timers with values worked out by hand. Waypoints are added in order, and an arc takes its start
 * from the end of the one before it. Update advances a path by one step, while Reset rewinds it
 * and replays the given time, so both must agree on where a path is. The later tests cover
 * nesting, bounds and malformed input, where refusals are counted through the captured log lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "world/entity.h"
#include "world/log_capture.h"
#include "world/moving_component.h"

namespace pibbet {
namespace {

// Start (0, 0) waiting 1 s, then (100, 0) waiting 0.5 s, both at 100 units/s: a 3.5 s lap.
std::unique_ptr<MovingComponent> TwoLinePath() {
    // EXPECT is used because the ASSERT macros need a function that returns void.
    auto m = std::make_unique<MovingComponent>();
    EXPECT_TRUE(m->AddWaypoint(Waypoint('L', 1, 100, {0, 0})));
    EXPECT_TRUE(m->AddWaypoint(Waypoint('L', 0.5, 100, {100, 0})));
    return m;
}

TEST(MovingPath, FirstStepGoesRoundWithoutMovingAndStartsTheFirstWait) {
    auto m = TwoLinePath();
    m->Update(0.25);
    EXPECT_EQ(m->GetPosition(), Vector2(0, 0));
    // The number counts from 1: while it is n, the path is heading for or waiting at waypoints[n -
    // 1]. Here it waits at waypoints[0], with 0.25 s of its 1 s gone.
    EXPECT_EQ(m->currentWaypoint, 1u);
    EXPECT_EQ(m->waypoints[0].delayTimer, 0.75);
    EXPECT_EQ(m->GetVelocity(), Vector2(0, 0));
}

TEST(MovingPath, LapOfLinesAndWaitsAgainstTheClock) {
    struct Case {
        double time;
        Vector2 expected;
    };
    // wait 1 s at the start, 1 s out, 0.5 s at the end, 1 s back, then the first wait again
    const Case cases[] = {
        {0.5, {0, 0}},   {1.0, {0, 0}},   {1.25, {25, 0}}, {1.5, {50, 0}},
        {2.0, {100, 0}}, {2.5, {100, 0}}, {2.75, {75, 0}}, {3.5, {0, 0}},
        {4.0, {0, 0}},   {5.0, {50, 0}},  {8.5, {50, 0}},
    };
    // The last two times lie beyond one lap: 5.0 is 1.5 s into the second and 8.5 is 1.5 s into
    // the third, so both expect (50, 0).
    for (const Case& c : cases) {
        auto stepped = TwoLinePath();
        // All times are multiples of 0.25, which binary floating point holds exactly. The division
        // therefore gives whole steps, 11 for 2.75, and positions can be compared for equality.
        for (int i = 0; i < static_cast<int>(c.time / 0.25); ++i) stepped->Update(0.25);
        EXPECT_EQ(stepped->GetPosition(), c.expected) << "stepped to " << c.time;

        auto replayed = TwoLinePath();
        replayed->Reset(c.time);
        EXPECT_EQ(replayed->GetPosition(), c.expected) << "reset to " << c.time;
    }
}

TEST(MovingPath, VelocityAfterResetIsOverTheWholeReplayedTime) {
    auto m = TwoLinePath();
    m->Reset(1.5);
    EXPECT_EQ(m->GetPosition(), Vector2(50, 0));
    // The path moved 50 units in the 1.5 s replayed, wait included, which gives about 33.3 units/s
    // although it travels at 100.
    EXPECT_EQ(m->GetVelocity(), Vector2(50 / 1.5, 0));

    m->Update(0.25);
    EXPECT_EQ(m->GetPosition(), Vector2(75, 0));
    EXPECT_EQ(m->GetVelocity(), Vector2(100, 0));
    // A step of no time leaves the position alone and gives a velocity of zero rather than a
    // division by zero.
    m->Update(0);
    EXPECT_EQ(m->GetPosition(), Vector2(75, 0));
    EXPECT_EQ(m->GetVelocity(), Vector2(0, 0));
}

TEST(MovingPath, ResetRewindsAPathThatHasRunOn) {
    auto m = TwoLinePath();
    // 3.7 s in all, past the 3.5 s lap and with the rounding of 0.1 added up. Reset must leave
    // none of it behind to land on (75, 0) exactly.
    for (int i = 0; i < 37; ++i) m->Update(0.1);
    m->Reset(2.75);
    EXPECT_EQ(m->GetPosition(), Vector2(75, 0));
}

TEST(MovingPath, ArcsDeriveTheirCircleFromThePreviousEnd) {
    struct Case {
        char type;
        double endAngle;
        Vector2 end;
    };
    // For an arc the point given is the centre and the speed is in degrees per second; the end
    // point is computed. From (100, 0) about (0, 0) the radius is 100 and the start angle 0, so
    // 'W' to 90 ends near (0, 100) and 'C' to -90 near (0, -100).
    const Case cases[] = {
        {'W', 90, PointOnCircle({0, 0}, 100, 90)},
        {'C', -90, PointOnCircle({0, 0}, 100, -90)},
    };
    for (const Case& c : cases) {
        MovingComponent m;
        ASSERT_TRUE(m.AddWaypoint(Waypoint('L', 0, 100, {100, 0})));
        ASSERT_TRUE(m.AddWaypoint(Waypoint(c.type, 0, 90, {0, 0}, c.endAngle)));
        const Waypoint& arc = m.waypoints[1];
        EXPECT_EQ(arc.radius, 100);
        EXPECT_EQ(arc.startAngle, 0);
        EXPECT_EQ(arc.endPos, c.end);
        // The tolerance is needed because a quarter turn ends at an x of about 1.3e-4, not at 0.
        EXPECT_NEAR(arc.endPos.x, 0, 1e-3);
        EXPECT_NEAR(std::abs(arc.endPos.y), 100, 1e-6);
        EXPECT_EQ(c.end.y > 0, c.type == 'W');  // clockwise on screen is towards +y
    }
    // (1.3267948966775328e-06, 0.9999999999991198) scaled by the radius
    EXPECT_EQ(PointOnCircle({0, 0}, 100, 90), Vector2(1.3267948966775328e-04, 99.99999999991198));
}

TEST(MovingPath, StartAngleStraightAboveTheCentreIsNotQuite270) {
    MovingComponent m;
    ASSERT_TRUE(m.AddWaypoint(Waypoint('L', 0, 100, {0, -50})));
    ASSERT_TRUE(m.AddWaypoint(Waypoint('W', 0, 90, {0, 0}, 360)));
    // Up is towards -y, so the point above the centre lies at 270 degrees clockwise from the
    // right. The computed angle falls just short of that, and the expected value pins this
    // exactly.
    EXPECT_EQ(m.waypoints[1].startAngle, 269.99992398018793);
}

TEST(MovingPath, ClosedPathOfLineAndArcTimedByHand) {
    // (100, 0) waits 0.5 s, a quarter turn about (0, 0) at 90 degrees/s to the bottom, no
    // wait, then a line back to (100, 0) at 100 units/s.
    MovingComponent m;
    ASSERT_TRUE(m.AddWaypoint(Waypoint('L', 0.5, 100, {100, 0})));
    ASSERT_TRUE(m.AddWaypoint(Waypoint('W', 0, 90, {0, 0}, 90)));
    const Vector2 bottom = m.waypoints[1].endPos;
    // Seconds for the way home: about 141.4 units at 100 units/s, so roughly 1.414.
    const double back = Vector2::Distance(bottom, {100, 0}) / 100;

    m.Update(0.5);  // the first wait
    EXPECT_EQ(m.GetPosition(), Vector2(100, 0));
    m.Update(0.5);  // 45 degrees round
    EXPECT_EQ(m.GetPosition(), PointOnCircle({0, 0}, 100, 45));
    EXPECT_EQ(m.waypoints[1].angleTimer, 45);
    m.Update(0.5);  // arrives at the bottom with the step used up
    EXPECT_EQ(m.currentWaypoint, 2u);
    EXPECT_EQ(m.GetPosition(), bottom);
    m.Update(0.5);  // no wait there: half way along the line home
    EXPECT_EQ(m.currentWaypoint, 1u);
    // back * 100 is the length of the line, which makes this a unit vector. Half a second at 100
    // units/s then gives the 50 units below.
    const Vector2 dir = (Vector2(100, 0) - bottom) / (back * 100);
    EXPECT_EQ(m.GetPosition(), bottom + dir * 50);
    // The 0.5 s already travelled is taken off the way home. The extra 0.1 s runs on into the wait
    // within the same step, which leaves 0.4 s.
    m.Update(back - 0.5 + 0.1);  // home, with 0.1 s of the 0.5 s wait gone
    EXPECT_EQ(m.GetPosition(), Vector2(100, 0));
    EXPECT_NEAR(m.waypoints[0].delayTimer, 0.4, 1e-9);
    m.Update(0.75);  // the rest of the wait, then 0.35 s = 31.5 degrees round from the start
    EXPECT_EQ(m.currentWaypoint, 2u);
    EXPECT_NEAR(m.waypoints[1].angleTimer, 31.5, 1e-9);
}

TEST(MovingPath, ArcThatEndsBehindItsDirectionCirclesForEver) {
    MovingComponent m;
    ASSERT_TRUE(m.AddWaypoint(Waypoint('L', 0, 100, {100, 0})));
    // 'W' makes the angle grow from 0, so an end at -90 is never reached.
    ASSERT_TRUE(m.AddWaypoint(Waypoint('W', 0, 90, {0, 0}, -90)));
    m.Update(0.01);
    for (int i = 0; i < 100; ++i) m.Update(1);
    EXPECT_EQ(m.currentWaypoint, 2u);
    // A hundred seconds at 90 degrees/s give 9000. The tolerance covers the 0.9 degrees of the
    // first short step.
    EXPECT_NEAR(m.waypoints[1].angleTimer, 9000, 1);
    EXPECT_NEAR(Vector2::Distance(m.GetPosition(), {0, 0}), 100, 1e-6);
}

TEST(MovingPath, NestedPathsAddTheirParents) {
    auto parent = std::make_unique<MovingComponent>();
    ASSERT_TRUE(parent->AddWaypoint(Waypoint('L', 0, 100, {100, 50})));
    ASSERT_TRUE(parent->AddWaypoint(Waypoint('L', 0, 100, {200, 50})));
    auto child = std::make_unique<MovingComponent>();
    ASSERT_TRUE(child->AddWaypoint(Waypoint('L', 0, 100, {10, 0})));
    // Ownership passes to the parent below, so the raw pointer is what the test keeps to look at
    // the child.
    MovingComponent* nested = child.get();
    ASSERT_TRUE(parent->AddChild(std::move(child)));
    EXPECT_EQ(nested->parent, parent.get());

    // The child's point is relative to its parent: (100, 50) plus (10, 0).
    EXPECT_EQ(nested->GetPosition(), Vector2(110, 50));
    parent->Update(0.25);  // the start has no wait: the first step moves already
    parent->Update(0.25);
    EXPECT_EQ(parent->GetPosition(), Vector2(150, 50));
    EXPECT_EQ(nested->GetPosition(), Vector2(160, 50));
    EXPECT_EQ(nested->GetVelocity(), Vector2(100, 0));
    // pos stays local to the path; only GetPosition adds the parents.
    EXPECT_EQ(nested->pos, Vector2(10, 0));

    parent->Reset(0.75);
    // 75 units along the parent's line, plus the child's 10. With no wait in the replayed 0.75 s,
    // the velocity is the full 100.
    EXPECT_EQ(nested->GetPosition(), Vector2(185, 50));
    EXPECT_EQ(nested->GetVelocity(), Vector2(100, 0));
}

TEST(MovingPath, DrivenEntityFollowsItsPath) {
    auto m = TwoLinePath();
    Entity block(0, 0);
    m->AddChild(block);
    EXPECT_EQ(block.movingComponent, m.get());
    EXPECT_EQ(m->childEntity, &block);
    m->Reset(1.5);
    // The block picks up the path's position in its own Update. The path itself is not stepped, so
    // its velocity from the Reset is kept.
    block.Update(0);
    EXPECT_EQ(block.pos, Vector2(50, 0));
    EXPECT_EQ(block.GetCurrentVelocity(), Vector2(50 / 1.5, 0));
}

// Spinning decorations: one segment that waits at its point for ever.
TEST(MovingPath, OneSegmentOnlySpinsAndGrows) {
    MovingComponent m;
    Waypoint w('L', 1, 0, {5, 5});
    w.rotateSpeed = 90;
    w.scaleSpeed = 0.5;
    ASSERT_TRUE(m.AddWaypoint(w));
    // Two seconds in all: 2 * 90 degrees and 2 * 0.5 of scale. The spin goes on although the path
    // never leaves its point.
    for (int i = 0; i < 4; ++i) m.Update(0.5);
    EXPECT_EQ(m.GetPosition(), Vector2(5, 5));
    EXPECT_EQ(m.rotationDelta, 180);
    EXPECT_EQ(m.scaleDelta, 1);
    // The rotation starts again from zero, so one second gives 90 and not 270.
    m.Reset(1);
    EXPECT_EQ(m.rotationDelta, 90);
}

TEST(MovingPath, BoundsHoldEveryLineEndWholeCirclesAndNestedBoxes) {
    MovingComponent m;
    ASSERT_TRUE(m.AddWaypoint(Waypoint('L', 0, 100, {30, 0})));
    ASSERT_TRUE(m.AddWaypoint(Waypoint('W', 0, 90, {0, 0}, 10)));
    // The arc stops at 10 degrees, yet the box holds the whole circle of radius 30.
    EXPECT_EQ(m.GetBounds(), (BoundsBox{-30, -30, 30, 30}));

    auto child = std::make_unique<MovingComponent>();
    ASSERT_TRUE(child->AddWaypoint(Waypoint('L', 0, 100, {-5, 0})));
    ASSERT_TRUE(child->AddWaypoint(Waypoint('L', 0, 100, {5, 40})));
    ASSERT_TRUE(m.AddChild(std::move(child)));
    // The child's own box, (-5, 0) to (5, 40), is added to that of the parent: -30 - 5 = -35 on
    // the left and 30 + 40 = 70 at the bottom.
    EXPECT_EQ(m.GetBounds(), (BoundsBox{-35, -30, 35, 70}));
}

TEST(MovingPath, MalformedPathsAreRefused) {
    LogCapture log;
    MovingComponent m;
    EXPECT_FALSE(m.AddWaypoint(Waypoint('W', 0, 90, {0, 0}, 90)));  // arc first
    ASSERT_TRUE(m.AddWaypoint(Waypoint('L', 0, 100, {0, 0})));
    EXPECT_FALSE(m.AddWaypoint(Waypoint('W', 0, 90, {0, 0}, 90)));  // on its centre
    // A refused waypoint is not stored, so only the line between the two arcs remains.
    EXPECT_EQ(m.waypoints.size(), 1u);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(MovingPath, MoverCyclesAreRefusedAndLeftWithTheCaller) {
    LogCapture log;
    auto a = std::make_unique<MovingComponent>();
    auto b = std::make_unique<MovingComponent>();
    a->id = 1;
    b->id = 2;
    MovingComponent* bRaw = b.get();
    ASSERT_TRUE(a->AddChild(std::move(b)));
    EXPECT_FALSE(bRaw->AddChild(std::move(a)));  // a is above b
    // std::move by itself takes nothing, and AddChild leaves the pointer alone when it refuses.
    // Had it been taken, the two movers would own each other and never be freed.
    ASSERT_NE(a, nullptr);
    auto self = std::make_unique<MovingComponent>();
    MovingComponent* selfRaw = self.get();
    EXPECT_FALSE(selfRaw->AddChild(std::move(self)));
    ASSERT_NE(self, nullptr);
    EXPECT_TRUE(bRaw->children.empty());
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(MovingPath, NestingIsBoundedWhicheverEndTheChainGrowsFrom) {
    LogCapture log;
    // top down: each new path goes under the last
    auto top = std::make_unique<MovingComponent>();
    MovingComponent* bottom = top.get();
    int depth = 1;
    // The bound of 100 ends the loop even if no nesting is ever refused. Depth starts at 1 for the
    // top path, so it counts the paths in the chain, not the links.
    for (; depth < 100; ++depth) {
        auto next = std::make_unique<MovingComponent>();
        MovingComponent* raw = next.get();
        if (!bottom->AddChild(std::move(next))) break;
        bottom = raw;
    }
    EXPECT_EQ(depth, MovingComponent::MaxNesting);
    // bottom up: each new path takes the chain so far
    auto chain = std::make_unique<MovingComponent>();
    int height = 1;
    for (; height < 100; ++height) {
        auto above = std::make_unique<MovingComponent>();
        // The new parent stands alone here, so a limit on the parent's depth would not catch this;
        // the height of the chain being added must count as well. A refusal leaves the chain with
        // the caller.
        if (!above->AddChild(std::move(chain))) break;
        chain = std::move(above);
    }
    EXPECT_EQ(height, MovingComponent::MaxNesting);
    EXPECT_EQ(log.lines.size(), 2u);
}

// Paths from downloaded levels: each case must end its steps in bounded time without NaN.
TEST(MovingPath, DegenerateInputsEndInBoundedTime) {
    // Set up before the cases, because a Waypoint logs a negative delay or speed as soon as it is
    // constructed.
    LogCapture log;
    struct Case {
        const char* what;
        std::vector<Waypoint> path;
        Vector2 settles;
    };
    // Negative delays and speeds are taken as zero, so those paths stay at their start. In the
    // last case a lap of 2 units at 2147483647 units/s means about a billion laps per second, far
    // too many to walk one by one through the 600 s replayed below.
    const Case cases[] = {
        {"every segment on one point, no waits",
         {Waypoint('L', 0, 100, {7, 7}), Waypoint('L', 0, 100, {7, 7}),
          Waypoint('L', 0, 0, {7, 7})},
         {7, 7}},
        {"negative delay",
         {Waypoint('L', -3, 100, {0, 0}), Waypoint('L', -1, 100, {0, 0})},
         {0, 0}},
        {"negative speed on a line",
         {Waypoint('L', 0, 100, {0, 0}), Waypoint('L', 0, -50, {10, 0})},
         {0, 0}},
        {"zero speed with length never arrives",
         {Waypoint('L', 0, 100, {0, 0}), Waypoint('L', 0, 0, {10, 0})},
         {0, 0}},
        {"negative speed on an arc",
         {Waypoint('L', 0, 100, {10, 0}), Waypoint('W', 0, -90, {0, 0}, 90)},
         {10, 0}},
        {"tiny segments at a huge speed",
         {Waypoint('L', 0, 2147483647.0, {0, 0}), Waypoint('L', 0, 2147483647.0, {1, 0})},
         {}},
    };
    for (const Case& c : cases) {
        MovingComponent m;
        for (const Waypoint& w : c.path) ASSERT_TRUE(m.AddWaypoint(w)) << c.what;
        for (int i = 0; i < 10; ++i) m.Update(0.04);
        m.Reset(600);
        const Vector2 p = m.GetPosition();
        const Vector2 v = m.GetVelocity();
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(v.x) || std::isnan(v.y))
            << c.what;
        // Where the very fast path ends up is not laid down; for it only the absence of NaN is
        // checked.
        if (c.path[0].speed < 1e9) {
            EXPECT_EQ(p, c.settles) << c.what;
        }
    }
    EXPECT_FALSE(log.lines.empty());
}

TEST(MovingPath, FastAuthoredPathRewindsRightLateInALongRun) {
    LogCapture log;
    // a lap of 0.1 s, replayed over twenty minutes
    MovingComponent m;
    ASSERT_TRUE(m.AddWaypoint(Waypoint('L', 0, 200, {0, 0})));
    ASSERT_TRUE(m.AddWaypoint(Waypoint('L', 0, 200, {10, 0})));
    // Twelve thousand laps and 0.025 s more, which at 200 units/s is 5 units out. The tolerance
    // allows for rounding over the long replay.
    m.Reset(1200.025);
    EXPECT_NEAR(m.GetPosition().x, 5, 1e-6);
    EXPECT_TRUE(log.lines.empty());
}

TEST(MovingPath, NegativeDelayAndSpeedAreLoggedAndTakenAsZero) {
    LogCapture log;
    const Waypoint w('L', -1, -5, {0, 0});
    EXPECT_EQ(w.delay, 0);
    EXPECT_EQ(w.speed, 0);
    // One line for the delay and one for the speed.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(MovingPath, ChangedDelayBelowZeroStillEndsTheStep) {
    auto m = TwoLinePath();
    // Set directly, the value does not pass the constructor that turns negative delays into zero,
    // so the step itself has to cope with it.
    m->waypoints[1].delay = -2;  // an editor or caller could set it after construction
    m->Reset(10);
    EXPECT_FALSE(std::isnan(m->GetPosition().x));
}

}  // namespace
}  // namespace pibbet
