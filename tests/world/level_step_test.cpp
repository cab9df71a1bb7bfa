// Determinism of a level's step: a level stepped a fixed number of frames with a scripted
// steering must give the same hash of the world (spider position and velocity, every
// object's position) on every build of one machine. The levels are frozen copies of six
// built-in levels as they were when the hashes were taken on the play state's own step,
// before the Level class took it over (tests/data/levels/stepped): the built-in levels
// themselves may be reworked, these must not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/power_ups.h"
#include "world/entity.h"
#include "world/level.h"
#include "world/level_serializer.h"
#include "world/spider.h"
#include "world/world_context.h"
#include "world_stage.h"

namespace pibbet {
namespace {

std::uint64_t Mix(std::uint64_t h, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) {
        h ^= (bits >> (8 * i)) & 0xff;
        h *= 1099511628211ull;
    }
    return h;
}

// A built-in level stepped through Level::Step with a scripted steering: toward the end
// goal, wobbling, the finger lifted for 6 frames of every 40 and braking for 4 of every 50.
struct SteppedLevel {
    explicit SteppedLevel(const std::string& file) {
        LevelSetup setup;
        setup.world = &context;
        setup.powerUps = &powerUps;
        setup.objectLayer = view.layer.get();
        setup.foregroundLayer = view.layer.get();
        LevelLoad load = Level::FromFile(
            std::string(std::getenv("PIBBET_TEST_DATA")) + "/levels/stepped/" + file, setup);
        EXPECT_TRUE(load) << load.error;
        level = std::move(load.level);
        level->FileObjects(Camera());
    }
    BoundsBox Camera() const {
        const Vector2 p = level->spider().pos;
        return {p.x - 360, p.y - 240, p.x + 360, p.y + 240};
    }
    Steering Steer(int i) const {
        Steering steering;
        steering.superFriction = i % 50 < 4;
        if (i % 40 < 6) return steering;
        Vector2 d = level->endGoal().pos - level->spider().pos;
        if (!d.IsZero()) d.Normalize();
        d = d + Vector2{std::cos(i * 0.05), std::sin(i * 0.031)} * 0.4;
        if (d.Length() > 1) d.Normalize();
        steering.direction = d;
        return steering;
    }
    void Frame(int i) {
        constexpr double dt = 1.0 / 30;
        level->Step(dt, {Steer(i), i * dt, false});
        level->DrawObjects(Camera());
    }
    std::uint64_t Hash() const {
        const Spider& spider = level->spider();
        std::uint64_t h = 14695981039346656037ull;
        for (double v : {spider.pos.x, spider.pos.y, spider.vel.x, spider.vel.y}) h = Mix(h, v);
        for (const auto& e : level->objects()) h = Mix(Mix(h, e->pos.x), e->pos.y);
        return h;
    }

    WorldStage view;
    PowerUpFlags powerUps;
    WorldContext context;
    std::unique_ptr<Level> level;
};

TEST(LevelStep, ThreeHundredFramesOfSixFrozenLevelsHashAsBefore) {
    struct Case {
        const char* file;
        std::uint64_t hash;
    };
    // Taken on the play state's step before the Level took it over (see the commit).
    const Case cases[] = {
        {"Running_Jump.lvl", 0x3a3bd3939495e3f1},
        {"Sample_Paths.lvl", 0xc452b84fa7aa9d0d},
        {"Watch_Your_Step.lvl", 0x1c46b0aae444f3de},
        {"Five_Tentacle_Discount.lvl", 0x394c4763d3ba79f6},
        {"U-Turn.lvl", 0x08b4dc634bed7a59},
        {"Hello_Killy.lvl", 0x1421a9166462d3fa},
    };
    for (const Case& c : cases) {
        SteppedLevel w(c.file);
        for (int i = 0; i < 300; ++i) w.Frame(i);
        EXPECT_EQ(w.Hash(), c.hash) << c.file;
    }
}

TEST(LevelStep, RefusesWhatThePlayStateRefuses) {
    WorldStage view;
    PowerUpFlags powerUps;
    LevelSetup setup;
    setup.powerUps = &powerUps;
    setup.objectLayer = setup.foregroundLayer = view.layer.get();
    EXPECT_EQ(Level::FromFile("", setup).error, "no level file");
    EXPECT_FALSE(Level::FromFile(::testing::TempDir() + "missing.lvl", setup));
    LevelData noStart;
    noStart.objects.push_back(std::make_unique<Entity>(0, 0));
    EXPECT_EQ(Level::FromData(std::move(noStart), setup).error, "the level has no start goal");
    LevelData noEnd;
    noEnd.objects.push_back(LevelSerializer::BuildEntityFromTypeID(Type_StartGoal, 0, 0));
    noEnd.objects.push_back(std::make_unique<Entity>(0, 0));
    EXPECT_EQ(Level::FromData(std::move(noEnd), setup).error, "the level has no end goal");
    EXPECT_TRUE(view.layer->Children().empty()) << "a failed load puts nothing in the layers";
}

}  // namespace
}  // namespace pibbet
