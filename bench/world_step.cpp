// The world's per-frame work on a crowded level through Level::Step: the paths, the grid's
// updates of the objects near the camera, the collision pass around the spider, the contact
// animations and the spider's motion step, then the culling for the camera.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/power_ups.h"
#include "world/entity.h"
#include "world/hook.h"
#include "world/level.h"
#include "world/level_serializer.h"
#include "world/spider.h"

namespace pibbet {
namespace {

// A peg with the grab test of the real ones: in reach it counts, with the finger down it
// gets an arm.
class GrabbingPeg : public Hook {
public:
    using Hook::Hook;
    void HandleCollision(Spider& spider) override {
        Vector2 d = spider.pos - pos;
        if (d.LengthSquared() >= spider.grabRadius * spider.grabRadius) return;
        ++spider.nearbyHookCount;
        if (spider.velking) spider.AddHook(*this);
    }
};

// A block that measures its distance to the spider, as the collision order needs.
class MeasuringBlock : public Entity {
public:
    MeasuringBlock(double x, double y) : Entity(x, y) {
        type = Type_NormalBlock;
        halfSize = {25, 25};
    }
    void HandleCollision(Spider& spider) override {
        Vector2 c{std::clamp(spider.pos.x, pos.x - 25, pos.x + 25),
                  std::clamp(spider.pos.y, pos.y - 25, pos.y + 25)};
        distanceToPlayer = Vector2::Distance(spider.pos, c);
    }
};

class Mover : public Entity {
public:
    Mover(double x, double y) : Entity(x, y) { type = Type_TutorialWaypoint; }
    void Update(double dt) override { pos.x += 10 * dt; }
};

// 120 x 24 cells, two thirds of them filled: a ceiling of pegs over rows of blocks, and 40
// movers; a Level of its own, stepped as the play loop steps it.
struct CrowdedLevel {
    CrowdedLevel() {
        LevelData data;
        data.name = "Crowded";
        data.objects.push_back(LevelSerializer::BuildEntityFromTypeID(Type_StartGoal, 300, 300));
        data.objects.push_back(LevelSerializer::BuildEntityFromTypeID(Type_EndGoal, 5900, 300));
        for (int column = 0; column < 120; ++column) {
            for (int row = 0; row < 24; ++row) {
                double x = column * 50 + 25, y = row * 50 + 25;
                if ((column + row) % 3 == 0) continue;
                if (row < 12) {
                    int kind = Type_PullHook + (column + 2 * row) % 4;
                    data.objects.push_back(std::make_unique<GrabbingPeg>(x, y, kind));
                } else {
                    data.objects.push_back(std::make_unique<MeasuringBlock>(x, y));
                }
            }
        }
        for (int i = 0; i < 40; ++i)
            data.objects.push_back(std::make_unique<Mover>(i * 150.0, 300));
        LevelSetup setup;
        setup.powerUps = &powerUps;
        level = std::move(Level::FromData(std::move(data), setup).level);
        level->FileObjects(View());
    }
    Spider& spider() { return level->spider(); }
    BoundsBox View() {
        const Vector2& p = spider().pos;
        return {p.x - 360, p.y - 240, p.x + 360, p.y + 240};
    }
    void Frame(int i) {
        constexpr double dt = 1.0 / 30;
        StepInput input;
        if (i % 40 >= 6)
            input.steering.direction = Vector2{std::cos(i * 0.05), std::sin(i * 0.031)} * 0.8;
        input.levelTime = i * dt;
        level->Step(dt, input);
        Spider& s = spider();
        if (s.pos.x < 100 || s.pos.x > 5900 || s.pos.y < 100 || s.pos.y > 1100) {
            s.pos = {300.0 + (i % 50) * 100, 300};
            s.vel = Vector2::Zero();
        }
        level->DrawObjects(View());
    }

    PowerUpFlags powerUps;
    std::unique_ptr<Level> level;
};

void BM_WorldFrame(benchmark::State& state) {
    CrowdedLevel level;
    int i = 0;
    for (auto _ : state) {
        level.Frame(i++);
        benchmark::DoNotOptimize(level.spider().pos);
    }
    state.SetLabel("one frame: Level::Step (updates, collisions, motion) and culling");
}
BENCHMARK(BM_WorldFrame);

// Level::Step alone, the camera's culling left out (the objects near the start stay the
// ones updated). Replaces the old motion-only figure, which reached into the grid.
void BM_LevelStepOnly(benchmark::State& state) {
    CrowdedLevel level;
    StepInput input;
    input.steering.direction = Vector2{0.6, -0.3};
    int i = 0;
    for (auto _ : state) {
        level.level->Step(1.0 / 30, input);
        if (++i % 200 == 0) level.spider().pos = {300.0 + (i % 50) * 100, 300};
        benchmark::DoNotOptimize(level.spider().pos);
    }
}
BENCHMARK(BM_LevelStepOnly);

}  // namespace
}  // namespace pibbet

BENCHMARK_MAIN();
