// Scripted scenes of the spider among a few pegs: the first frames against values worked out
// by hand, and what must hold over long runs.
#include "world/spider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "core/power_ups.h"
#include "world/hook.h"
#include "world/spider_motion.h"

namespace pibbet {
namespace {

constexpr double kFrame = 1.0 / 30;
constexpr double kEps = 1e-9;

bool IsFinite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A spider at the origin and the pegs of a scene.
struct World {
    Hook& Peg(double x, double y, int type = Type_PullHook) {
        pegs.push_back(std::make_unique<Hook>(x, y, type));
        return *pegs.back();
    }
    // Stands in for the pegs' own grab test: every peg in reach counts and, with the finger
    // down, gets an arm.
    void CollisionPass() {
        for (auto& peg : pegs) {
            Vector2 d = spider.pos - peg->pos;
            if (d.LengthSquared() >= spider.grabRadius * spider.grabRadius) continue;
            ++spider.nearbyHookCount;
            if (spider.velking) spider.AddHook(*peg);
        }
    }
    void Step(double dt = kFrame) {
        CollisionPass();
        spider.Update(dt);
    }
    // Moves an anchor on a path as the pegs' update would.
    static void Move(Hook& peg, const Vector2& by) {
        peg.pos = peg.pos + by;
        peg.distanceMoved = by;
    }

    PowerUpFlags powerUps;
    Entity start{0, 0};
    Spider spider{start, powerUps, nullptr};
    std::vector<std::unique_ptr<Hook>> pegs;
};

class Scene : public ::testing::Test, public World {};

TEST_F(Scene, FreeFallFirstFrames) {
    spider.controlInput = {1, 0};  // no arm: steering does nothing
    Step();
    EXPECT_NEAR(spider.vel.y, 5, kEps);
    EXPECT_NEAR(spider.pos.y, 0.16666666666666666, kEps);
    Step();
    // acc = 150 - 0.05 x 5
    EXPECT_NEAR(spider.vel.y, 9.991666666666667, kEps);
    EXPECT_NEAR(spider.pos.y, 0.4997222222222222, kEps);
    EXPECT_EQ(spider.pos.x, 0);
    EXPECT_EQ(spider.vel.x, 0);
    EXPECT_TRUE(spider.acc.IsZero());
}

TEST_F(Scene, PullPegAbovePullsFromTheFirstFrame) {
    Peg(0, -50);
    Step();
    // The arm is still on its way but pulls already: 150 - 2 x 50 x 1.6.
    ASSERT_EQ(spider.armCount, 1);
    EXPECT_EQ(spider.arms[0]->state, Arm::EXTEND);
    EXPECT_NEAR(spider.vel.y, -1.0 / 3, kEps);
    EXPECT_NEAR(spider.pos.y, -1.0 / 90, kEps);
    Step();
    // Now rising toward the peg: the spring is halved.
    EXPECT_NEAR(spider.vel.y, 2.0011481481481486, kEps);
    EXPECT_NEAR(spider.pos.y, 0.05559382716049384, kEps);
}

TEST_F(Scene, LiftingTheFingerDropsEveryForceAtOnce) {
    Peg(0, -50);
    Peg(40, 0, Type_PushHook);
    for (int i = 0; i < 10; ++i) Step();
    ASSERT_EQ(spider.armCount, 2);
    spider.velking = false;
    spider.controlInput = {1, 0};
    Vector2 vel = spider.vel;
    Step();
    // Only gravity and drag.
    Vector2 expected =
        vel + Vector2{-vel.x * motion::DragFactor, 150 - vel.y * motion::DragFactor} * kFrame;
    EXPECT_NEAR(spider.vel.x, expected.x, kEps);
    EXPECT_NEAR(spider.vel.y, expected.y, kEps);
    for (int i = 0; i < spider.armCount; ++i) EXPECT_EQ(spider.arms[i]->state, Arm::RETRACT);
}

TEST_F(Scene, OneStillAnchorKeepsTheSpiderOnItsCircle) {
    Hook& anchor = Peg(0, -60, Type_AnchorHook);
    spider.pos = {40, -20};
    double radius = Vector2::Distance(spider.pos, anchor.pos);
    for (int i = 0; i < 900; ++i) {
        spider.controlInput = Vector2{std::cos(i * 0.1), std::sin(i * 0.05)} * 0.8;
        Step();
        ASSERT_NEAR(Vector2::Distance(spider.pos, anchor.pos), radius, 1e-9) << i;
        ASSERT_LE(spider.vel.Length(), motion::MaxSpeed + kEps);
    }
    EXPECT_NEAR(spider.arms[0]->length, radius, 1e-9);
}

TEST_F(Scene, TwoStillAnchorsHoldTheSpiderExactlyStill) {
    Peg(-40, -40, Type_AnchorHook);
    Peg(40, -40, Type_AnchorHook);
    for (int i = 0; i < 300; ++i) {
        spider.controlInput = Vector2{std::cos(i * 0.3), std::sin(i * 0.2)};
        spider.useSuperFriction = i % 2 == 0;
        Step();
        ASSERT_EQ(spider.pos, Vector2(0, 0)) << i;
        ASSERT_TRUE(spider.vel.IsZero()) << i;
    }
}

TEST_F(Scene, MovingAnchorSnapsToTheCrossingOfTheRopes) {
    Peg(0, -50, Type_AnchorHook);
    Hook& moving = Peg(60, -50, Type_AnchorHook);
    spider.pos = {30, 0};
    CollisionPass();
    Move(moving, {1, 0});
    spider.Update(kFrame);
    // Both ropes sqrt(30^2 + 50^2) long, anchors now 61 apart: x = 30.5, below the anchors.
    EXPECT_NEAR(spider.pos.x, 30.5, kEps);
    EXPECT_NEAR(spider.pos.y, -0.3034206408529556, kEps);
    // The snap's velocity is what the jump took.
    EXPECT_NEAR(spider.vel.x, 0.5 / kFrame, 1e-6);
}

TEST_F(Scene, WeightedAverageOfTheAnchorsMoves) {
    Hook& a = Peg(90, 0, Type_AnchorHook);
    Peg(0, -30, Type_AnchorHook);
    EXPECT_EQ(spider.GetWeightedAverageAnchorPosition(), spider.pos);
    spider.AddHook(a);
    spider.AddHook(*pegs[1]);
    Move(a, {10, 0});
    // d = 90 and 30, T = 120: the moved anchor weighs 3/4.
    Vector2 P = spider.GetWeightedAverageAnchorPosition();
    EXPECT_NEAR(P.x, 7.5, kEps);
    EXPECT_NEAR(P.y, 0, kEps);
}

TEST_F(Scene, ABoostLeavesTheSpiderAtTheSpeedCap) {
    spider.vel = {1000, 0};
    Step();
    EXPECT_NEAR(spider.vel.Length(), motion::MaxSpeed, kEps);
}

TEST_F(Scene, StillWithNoPegInReachForThreeSeconds) {
    // A block under the spider puts it back every frame.
    for (int i = 0; i < 89; ++i) {
        spider.pos = {0, 0};
        Step();
    }
    EXPECT_LT(spider.resetTimer, 3);
    for (int i = 0; i < 2; ++i) {
        spider.pos = {0, 0};
        Step();
    }
    EXPECT_GE(spider.resetTimer, 3);
    // A peg in reach counts as not stuck.
    Peg(0, -70);
    spider.velking = false;
    Step();
    Step();
    EXPECT_EQ(spider.resetTimer, 0);
}

TEST_F(Scene, OneArmPerPegAndArmsAreReused) {
    Hook& peg = Peg(0, -50);
    spider.AddHook(peg);
    spider.AddHook(peg);
    EXPECT_EQ(spider.armCount, 1);
    // Let go: while the arm pulls back the peg cannot be grabbed again.
    spider.velking = false;
    Step();
    spider.AddHook(peg);
    EXPECT_EQ(spider.armCount, 1);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(spider.armCount, 0);
    spider.velking = true;
    Hook& other = Peg(0, 50);
    spider.AddHook(other);
    EXPECT_EQ(spider.armCount, 1);
    EXPECT_EQ(spider.maxArmCount, 1);
    EXPECT_EQ(spider.arms[0]->targetHook, &other);
    EXPECT_EQ(spider.arms[0]->length, 0);
}

TEST_F(Scene, AFinishedArmMakesWayAndTheNextIsUpdatedOnce) {
    Hook& first = Peg(0, -50);
    Hook& second = Peg(50, 0);
    spider.AddHook(first);
    spider.AddHook(second);
    spider.arms[0]->state = Arm::RETRACT;
    spider.arms[0]->length = 1;
    spider.Update(kFrame);
    ASSERT_EQ(spider.armCount, 1);
    EXPECT_EQ(spider.arms[0]->targetHook, &second);
    EXPECT_DOUBLE_EQ(spider.arms[0]->length, Arm::ExtendSpeed * kFrame);
    EXPECT_EQ(spider.arms[1]->targetHook, nullptr);
}

TEST_F(Scene, BeatLevelFlight) {
    Entity goal(700, 0);
    powerUps.beatLevelActive = true;
    Peg(0, -50);
    spider.Update(0.1);  // no peg, gravity or drag acts in flight
    EXPECT_EQ(spider.pos.y, 0);
    spider.endGoal = &goal;
    spider.Update(0.1);
    EXPECT_NEAR(spider.pos.x, 70, kEps);
    EXPECT_NEAR(spider.vel.x, motion::FlightSpeed, kEps);
    spider.pos = goal.pos;
    spider.Update(0.1);
    EXPECT_EQ(spider.pos, goal.pos);
}

TEST_F(Scene, ARespawnStepOfZeroIsSafe) {
    Hook& anchor = Peg(0, -50, Type_AnchorHook);
    Hook& other = Peg(30, -40, Type_AnchorHook);
    Step();
    Move(anchor, {2, 0});
    Move(other, {0, 1});
    spider.resetTimer = 2;
    spider.Update(0);
    EXPECT_TRUE(IsFinite(spider.pos));
    EXPECT_TRUE(IsFinite(spider.vel));
    EXPECT_EQ(spider.resetTimer, 0);
}

TEST_F(Scene, AFarAnchorLetsGoButHoldsUntilItsArmIsBack) {
    Hook& nearAnchor = Peg(0, -50, Type_AnchorHook);
    Hook& farAnchor = Peg(80, -30, Type_AnchorHook);  // 85.4 away, beyond 82.5
    spider.AddHook(nearAnchor);
    spider.AddHook(farAnchor);
    spider.Update(kFrame);
    // Still held between the two, but the far arm is on its way back.
    EXPECT_EQ(spider.pos, Vector2(0, 0));
    ASSERT_EQ(spider.armCount, 2);
    EXPECT_EQ(spider.arms[1]->state, Arm::RETRACT);
    EXPECT_TRUE(spider.arms[1]->isHooked);
    spider.Update(kFrame);
    // Back: the spider swings on the near rope alone.
    ASSERT_EQ(spider.armCount, 1);
    EXPECT_EQ(spider.arms[0]->targetHook, &nearAnchor);
    EXPECT_NEAR(Vector2::Distance(spider.pos, nearAnchor.pos), 50, 1e-9);
}

TEST_F(Scene, AnAnchorJustInsideElevenTenthsOfTheGrabRadiusStaysHeld) {
    Peg(0, -50, Type_AnchorHook);
    Hook& edge = Peg(82.4, 0, Type_AnchorHook);  // 82.5 is the limit
    spider.AddHook(*pegs[0]);
    spider.AddHook(edge);
    spider.Update(kFrame);
    ASSERT_EQ(spider.armCount, 2);
    EXPECT_EQ(spider.arms[1]->state, Arm::EXTEND);
    EXPECT_EQ(spider.pos, Vector2(0, 0));
}

// Held from farther than the grab radius (the other anchor of two has just let go, or a
// block pushed the spider out): the rope is cut to 75 in the step.
TEST_F(Scene, ARopeIsNeverLongerThanTheGrabRadius) {
    Hook& anchor = Peg(0, -80, Type_AnchorHook);
    spider.AddHook(anchor);
    spider.Update(kFrame);
    EXPECT_NEAR(Vector2::Distance(spider.pos, anchor.pos), Spider::kGrabRadius, 1e-9);
    EXPECT_NEAR(spider.arms[0]->length, Spider::kGrabRadius, 1e-9);
}

// The arms are updated before the steering looks at them: an arm that finishes pulling back
// in this step leaves no arm to steer by.
TEST_F(Scene, AnArmThatFinishesInTheStepGivesNoSteering) {
    spider.AddHook(Peg(0, -50));
    spider.arms[0]->state = Arm::RETRACT;
    spider.arms[0]->length = 1;
    spider.controlInput = {1, 0};
    spider.Update(kFrame);
    EXPECT_EQ(spider.armCount, 0);
    EXPECT_EQ(spider.vel.x, 0);
}

TEST_F(Scene, ADeadSpiderDoesNotMove) {
    spider.isDead = true;
    spider.vel = {10, 10};
    Step();
    EXPECT_EQ(spider.pos, Vector2(0, 0));
}

// A lively scene: every kind of peg, steering that turns, the finger lifted now and then,
// frame steps between 0.02 and 0.04 s, and walls that bounce the spider back.
void RunPlayground(World& world, int frames, const std::function<void()>& onFrame) {
    const int kinds[] = {Type_PullHook, Type_PushHook, Type_AnchorHook, Type_KillHook};
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 4; ++j) world.Peg(-180 + 90 * i, -135 + 90 * j, kinds[(i + 2 * j) % 4]);
    }
    Spider& s = world.spider;
    for (int i = 0; i < frames; ++i) {
        s.velking = i % 45 >= 8;
        double t = i * 0.033;
        s.controlInput = Vector2{std::cos(t * 1.3), std::sin(t * 0.7)} * 0.9;
        if (i % 97 < 5) s.controlInput = Vector2::Zero();
        s.useSuperFriction = s.controlInput.IsZero();
        // Stands in for the blocks around the scene.
        if (std::abs(s.pos.x) > 250) {
            s.pos.x = std::copysign(250, s.pos.x);
            s.vel.x = -0.5 * s.vel.x;
        }
        if (std::abs(s.pos.y) > 200) {
            s.pos.y = std::copysign(200, s.pos.y);
            s.vel.y = -0.5 * s.vel.y;
        }
        world.Step(0.02 + (i % 11) * 0.002);
        onFrame();
        if (::testing::Test::HasFatalFailure()) return;
    }
}

std::uint64_t StateHash(const Spider& s) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    auto mix = [&hash](double value) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 8; ++i) {
            hash ^= (bits >> (8 * i)) & 0xff;
            hash *= 1099511628211ull;
        }
    };
    for (double v : {s.pos.x, s.pos.y, s.vel.x, s.vel.y, s.lastPos.x, s.lastPos.y, s.resetTimer})
        mix(v);
    mix(s.armCount);
    for (int i = 0; i < s.armCount; ++i) mix(s.arms[i]->length);
    return hash;
}

TEST(LongRun, PropertiesHoldEveryFrame) {
    World world;
    const Spider& spider = world.spider;
    int framesWithArms = 0;
    RunPlayground(world, 3000, [&] {
        ASSERT_TRUE(IsFinite(spider.pos));
        ASSERT_TRUE(IsFinite(spider.vel));
        ASSERT_TRUE(spider.acc.IsZero());
        ASSERT_LE(spider.vel.Length(), motion::MaxSpeed + kEps);
        ASSERT_LE(spider.armCount, spider.maxArmCount);
        ASSERT_EQ(spider.maxArmCount, static_cast<int>(spider.arms.size()));
        std::set<const Hook*> held;
        for (int i = 0; i < spider.armCount; ++i) {
            ASSERT_NE(spider.arms[i]->targetHook, nullptr);
            held.insert(spider.arms[i]->targetHook);
        }
        // Never two arms on one peg.
        ASSERT_EQ(held.size(), static_cast<size_t>(spider.armCount));
        if (spider.armCount > 0) ++framesWithArms;
    });
    // The scene is lively: the spider spent time on pegs.
    EXPECT_GT(framesWithArms, 300);
}

TEST(LongRun, MovingAnchorsNeverGiveNaN) {
    // Anchors riding circles, two of them on one spot: the rope crossings, the weighted
    // snap and the moving rope all get exercised.
    World world;
    Hook& a = world.Peg(-40, -40, Type_AnchorHook);
    Hook& b = world.Peg(40, -40, Type_AnchorHook);
    Hook& c = world.Peg(40, -40, Type_AnchorHook);
    Hook& d = world.Peg(0, 60, Type_AnchorHook);
    Spider& spider = world.spider;
    for (int i = 0; i < 3000; ++i) {
        double t = i * 0.05;
        World::Move(a, Vector2{std::cos(t), std::sin(t)} * 2);
        World::Move(b, Vector2{-std::sin(t * 0.7), std::cos(t * 0.7)} * 1.5);
        World::Move(c, b.pos - c.pos);
        World::Move(d, Vector2{std::sin(t * 1.3), 0} * 3);
        spider.velking = i % 60 >= 5;
        spider.controlInput = Vector2{std::cos(t * 2), std::sin(t * 3)} * 0.7;
        world.Step(i % 50 == 0 ? 0 : 1.0 / 30);
        ASSERT_TRUE(IsFinite(spider.pos)) << i;
        ASSERT_TRUE(IsFinite(spider.vel)) << i;
        ASSERT_LE(spider.armCount, 4);
        if (spider.armCount == 0 && std::abs(spider.pos.y) > 150) spider.pos = {0, 0};
    }
}

TEST(LongRun, SameStepsGiveTheSameRun) {
    World first, second;
    RunPlayground(first, 2000, [] {});
    RunPlayground(second, 2000, [] {});
    EXPECT_EQ(StateHash(first.spider), StateHash(second.spider));
    // Recorded on this build; a change means the motion itself changed. If that was meant,
    // record the new value.
    EXPECT_EQ(StateHash(first.spider), 3162558101360573358ull);
}

}  // namespace
}  // namespace pibbet
