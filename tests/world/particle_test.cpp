#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "world/particle_system.h"
#include "world/world_stage.h"

namespace pibbet {
namespace {

constexpr double kFrame = 1.0 / 30;

int Live(const ParticleSystem& s) {
    int n = 0;
    for (const auto& p : s.particles) n += p != nullptr;
    return n;
}

// Runs frames until the one-shot emitter is finished; returns the seconds it took.
double RunOut(ParticleSystem& s, double limit = 10) {
    double t = 0;
    while (s.particleCount > 0 && t < limit) {
        s.Update(kFrame);
        s.Draw();
        t += kFrame;
    }
    return t;
}

bool Finite(const Particle& p) {
    return std::isfinite(p.alpha) && std::isfinite(p.scale) && std::isfinite(p.pos.x) &&
           std::isfinite(p.pos.y);
}

// What a particle's chance decided at its birth.
using Look = std::tuple<double, double, double, double, int, int, int>;

std::vector<Look> Looks(const ParticleSystem& s) {
    std::vector<Look> looks;
    for (const auto& p : s.particles) {
        looks.emplace_back(p->pos.x, p->pos.y, p->rotation, p->lifeMax, p->tint.r, p->tint.g,
                           p->tint.b);
    }
    return looks;
}

class Particles : public ::testing::Test {
protected:
    WorldStage world;
};

// Fireworks, pows and trails draw from the world's one stream: a second emitter of a kind
// goes on where the first stopped instead of repeating it.
TEST_F(Particles, TwoEmittersOfAKindLookDifferent) {
    for (int kind : {ParticleSystem::Type_StarExplosion, ParticleSystem::Type_ConfettiExplosion,
                     ParticleSystem::Type_FlameTrail, ParticleSystem::Type_StarTrail,
                     ParticleSystem::Type_SpikePeg}) {
        ParticleSystem first(0, 0, kind), second(0, 0, kind);
        first.LoadContent(world.layer.get());
        second.LoadContent(world.layer.get());
        ASSERT_FALSE(first.particles.empty()) << kind;
        EXPECT_NE(Looks(first), Looks(second)) << kind;
    }
}

TEST_F(Particles, CheckpointRingMakesOneStarPerIntervalRoundTheClock) {
    ParticleSystem ring(100, 200, ParticleSystem::Type_CheckpointStar);
    ring.LoadContent(world.layer.get());
    EXPECT_EQ(ring.displayGroup->x, 100);
    EXPECT_EQ(ring.particles.size(), 1u);
    // 0.05 s counted in whole frames of 1/30 s: a new star every second frame
    std::vector<std::size_t> made;
    for (int i = 0; i < 16; ++i) {
        ring.Update(kFrame);
        made.push_back(ring.particles.size());
    }
    EXPECT_EQ(made, (std::vector<std::size_t>{1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8}));
    EXPECT_EQ(ring.counter, 8);
    // up, then each 45 degrees clockwise on screen (y down)
    const Vector2 first = Vector2(0, -300);
    for (int i = 0; i < 8; ++i) {
        Vector2 dir = first;
        dir.RotateDegrees(i * 45);
        dir.Normalize();
        Vector2 flown = ring.particles[i]->pos;
        flown.Normalize();
        EXPECT_NEAR(flown.x, dir.x, 1e-9) << i;
        EXPECT_NEAR(flown.y, dir.y, 1e-9) << i;
    }
    EXPECT_GT(ring.particles[1]->pos.x, 0);  // up-right
    EXPECT_LT(ring.particles[1]->pos.y, 0);
    EXPECT_NEAR(ring.particles[2]->pos.y, 0, 1e-3);  // right, as near as the game's pi goes
    const double rest = RunOut(ring);
    // the eighth star was made 14 frames in and lives 1 s
    EXPECT_NEAR(16 * kFrame + rest, 14 * kFrame + 1, 2 * kFrame);
    EXPECT_EQ(Live(ring), 0);
    EXPECT_EQ(ring.displayGroup->NumChildren(), 0u);
}

TEST_F(Particles, RingStarsFlyOutStopAndFadeAtTheEnd) {
    ParticleSystem ring(0, 0, ParticleSystem::Type_CheckpointStar);
    ring.distanceMultiplier = 3;
    ring.LoadContent(world.layer.get());
    const Particle& star = *ring.particles[0];
    EXPECT_EQ(star.vel.Length(), 900);
    EXPECT_EQ(star.startScale, 3);
    EXPECT_EQ(star.tint, (Color{255, 255, 100, 255}));
    double lowest = 1;
    for (int i = 0; i < 29; ++i) {
        ring.Update(kFrame);
        ASSERT_TRUE(Finite(star));
        if (i < 20) lowest = std::min(lowest, star.alpha);
    }
    EXPECT_NEAR(star.pos.Length(), 180, 30);  // out for about 0.2 s, then still
    EXPECT_EQ(star.vel, Vector2(0, 0));
    EXPECT_GT(lowest, 0.89);  // keeps about its opacity until its last frames
}

TEST_F(Particles, StarBurstIsAllThereAtOnceAndFalls) {
    ParticleSystem burst(0, 0, ParticleSystem::Type_StarExplosion);
    burst.LoadContent(world.layer.get());
    ASSERT_EQ(burst.particles.size(), 15u);
    for (const auto& p : burst.particles) {
        EXPECT_EQ(p->acc, Vector2(0, 200));
        EXPECT_EQ(p->vel, p->pos * 15);
        EXPECT_GE(p->lifeMax, 1);
        EXPECT_LT(p->lifeMax, 2);
        EXPECT_EQ(p->tint, (Color{255, 255, 75, 255}));
    }
    const double took = RunOut(burst);
    EXPECT_EQ(burst.particles.size(), 15u);  // never one more
    EXPECT_GE(took, 1);
    EXPECT_LE(took, 2 + kFrame);
}

TEST_F(Particles, TrailsFillUpThenRecycleWithoutNewImages) {
    struct Case {
        int kind;
        std::size_t start, full;
    };
    for (const Case c : {Case{ParticleSystem::Type_FlameTrail, 20, 40},
                         Case{ParticleSystem::Type_StarTrail, 10, 20}}) {
        ParticleSystem trail(0, 0, c.kind);
        trail.awayVec = {0, 1};
        trail.LoadContent(world.layer.get());
        EXPECT_EQ(trail.particles.size(), c.start);
        for (int i = 0; i < 2 * 40; ++i) trail.Update(kFrame);
        EXPECT_EQ(trail.particles.size(), c.full);
        for (int i = 0; i < 300; ++i) {
            trail.Update(kFrame);
            trail.Draw();
        }
        EXPECT_EQ(trail.particles.size(), c.full);
        EXPECT_EQ(trail.displayGroup->NumChildren(), c.full);
        for (const auto& p : trail.particles) {
            ASSERT_TRUE(Finite(*p));
            EXPECT_EQ(p->startScale, 0.6);
            EXPECT_EQ(p->rotSpeed, 0);
            EXPECT_LT(p->lifeMax, 0.75);
        }
    }
}

TEST_F(Particles, PowHoldsItsSizeAndFadesOnlyAtTheEnd) {
    ParticleSystem pow(0, 0, ParticleSystem::Type_SpikePeg);
    pow.LoadContent(world.layer.get());
    ASSERT_EQ(pow.particles.size(), 1u);
    const Particle& p = *pow.particles[0];
    for (int i = 0; i < 4; ++i) pow.Update(kFrame);  // its first quarter: growing
    EXPECT_GT(p.scale, 0.5);
    EXPECT_LT(p.scale, 1.1);
    for (int i = 0; i < 8; ++i) pow.Update(kFrame);
    EXPECT_NEAR(p.scale, 1, 1e-9);
    EXPECT_GT(p.alpha, 0.8);
    EXPECT_LE(p.visual->alpha, 1);
    RunOut(pow);
    EXPECT_EQ(Live(pow), 0);
}

// Respawns and resets run a step of no time: the end of a life must not give NaN.
TEST_F(Particles, NoNaNAtTheEndsOfLife) {
    for (int kind : {ParticleSystem::Type_SpikePeg, ParticleSystem::Type_CheckpointStar}) {
        ParticleSystem s(0, 0, kind);
        s.LoadContent(world.layer.get());
        Particle& p = *s.particles[0];
        p.life = 0;  // exactly at its end
        s.Update(0);
        ASSERT_NE(s.particles[0], nullptr);
        EXPECT_TRUE(Finite(p)) << kind;
        EXPECT_GE(p.visual->alpha, 0);
        EXPECT_LE(p.visual->alpha, 1);
        s.Update(kFrame);
        EXPECT_EQ(Live(s), 0);
    }

    Particle none;  // a life span of 0 ends at its first update, even one of no time
    none.Update(0);
    EXPECT_TRUE(none.Dead());
    EXPECT_TRUE(Finite(none));

    ParticleSystem trail(0, 0, ParticleSystem::Type_FlameTrail);
    trail.LoadContent(world.layer.get());
    trail.particles[0]->lifeMax = trail.particles[0]->life = 0;
    trail.Update(0);
    EXPECT_TRUE(Finite(*trail.particles[0]));
}

TEST_F(Particles, UnknownKindMakesNothing) {
    ParticleSystem odd(0, 0, 42);
    odd.LoadContent(world.layer.get());
    odd.Update(kFrame);
    EXPECT_TRUE(odd.particles.empty());
    odd.CleanUp();
    EXPECT_EQ(odd.displayGroup, nullptr);
    ParticleSystem unplaced(0, 0, ParticleSystem::Type_StarExplosion);
    unplaced.LoadContent(nullptr);
    EXPECT_EQ(unplaced.displayGroup, nullptr);
    EXPECT_TRUE(unplaced.particles.empty());
}

}  // namespace
}  // namespace pibbet
