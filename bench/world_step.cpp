// The world's per-frame work on a crowded level: the grid's updates of the objects near the
// camera, the collision pass around the spider, and the spider's motion step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/power_ups.h"
#include "world/entity.h"
#include "world/hook.h"
#include "world/obstacle_manager.h"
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

struct CrowdedLevel {
    CrowdedLevel() {
        grid.Init(View());
        // 120 x 24 cells, two thirds of them filled: a ceiling of pegs over rows of blocks.
        for (int column = 0; column < 120; ++column) {
            for (int row = 0; row < 24; ++row) {
                double x = column * 50 + 25, y = row * 50 + 25;
                if ((column + row) % 3 == 0) continue;
                if (row < 12) {
                    int kind = Type_PullHook + (column + 2 * row) % 4;
                    objects.push_back(std::make_unique<GrabbingPeg>(x, y, kind));
                } else {
                    objects.push_back(std::make_unique<MeasuringBlock>(x, y));
                }
                grid.InsertObject(*objects.back());
            }
        }
        for (int i = 0; i < 40; ++i) {
            objects.push_back(std::make_unique<Mover>(i * 150.0, 300));
            grid.InsertObject(*objects.back());
        }
        spider.pos = {300, 300};
    }
    BoundsBox View() const {
        return {spider.pos.x - 360, spider.pos.y - 240, spider.pos.x + 360, spider.pos.y + 240};
    }
    void Frame(int i) {
        constexpr double dt = 1.0 / 30;
        spider.velking = i % 40 >= 6;
        spider.controlInput = Vector2{std::cos(i * 0.05), std::sin(i * 0.031)} * 0.8;
        grid.UpdateAll(dt);
        grid.HandleCollisions(spider);
        spider.Update(dt);
        if (spider.pos.x < 100 || spider.pos.x > 5900 || spider.pos.y < 100 ||
            spider.pos.y > 1100) {
            spider.pos = {300.0 + (i % 50) * 100, 300};
            spider.vel = Vector2::Zero();
        }
        grid.DrawAll(View());
    }

    PowerUpFlags powerUps;
    Entity start{300, 300};
    Spider spider{start, powerUps, nullptr};
    std::vector<std::unique_ptr<Entity>> objects;
    ObstacleManager grid;
};

void BM_WorldFrame(benchmark::State& state) {
    CrowdedLevel level;
    int i = 0;
    for (auto _ : state) {
        level.Frame(i++);
        benchmark::DoNotOptimize(level.spider.pos);
    }
    state.SetLabel("one frame: updates, collisions, motion, culling");
}
BENCHMARK(BM_WorldFrame);

void BM_SpiderMotionOnly(benchmark::State& state) {
    CrowdedLevel level;
    int i = 0;
    for (auto _ : state) {
        level.grid.HandleCollisions(level.spider);
        level.spider.Update(1.0 / 30);
        if (++i % 200 == 0) level.spider.pos = {300.0 + (i % 50) * 100, 300};
        benchmark::DoNotOptimize(level.spider.pos);
    }
}
BENCHMARK(BM_SpiderMotionOnly);

}  // namespace
}  // namespace pibbet

BENCHMARK_MAIN();
