// Per-frame cost of the moving paths of a busy level, of rewinding them after a death late
// in a long run, and of the beat-level flight's flame trail.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "world/moving_component.h"
#include "world/particle_system.h"

namespace pibbet {
namespace {

// 100 movers of a square with an arc corner and waits, each carrying one nested path.
std::vector<std::unique_ptr<MovingComponent>> BusyLevel() {
    std::vector<std::unique_ptr<MovingComponent>> movers;
    for (int i = 0; i < 100; ++i) {
        auto m = std::make_unique<MovingComponent>();
        const double x = i * 60.0;
        m->AddWaypoint(Waypoint('L', 0.5, 201, {x, 0}));
        m->AddWaypoint(Waypoint('L', 0.25, 201, {x + 200, 0}));
        m->AddWaypoint(Waypoint('W', 0, 90, {x + 200, 100}, 90));
        m->AddWaypoint(Waypoint('L', 1, 150, {x, 200}));
        auto nested = std::make_unique<MovingComponent>();
        nested->AddWaypoint(Waypoint('L', 0.1, 100, {0, 0}));
        nested->AddWaypoint(Waypoint('L', 0.1, 100, {0, 50}));
        m->AddChild(std::move(nested));
        movers.push_back(std::move(m));
    }
    return movers;
}

void BM_PathsFrame(benchmark::State& state) {
    auto movers = BusyLevel();
    for (auto _ : state) {
        for (auto& m : movers) m->Update(1.0 / 30);
        benchmark::DoNotOptimize(movers.front()->GetPosition());
    }
}
BENCHMARK(BM_PathsFrame);

// A death ten minutes in: every path replays 600 s in one step.
void BM_PathsResetLate(benchmark::State& state) {
    auto movers = BusyLevel();
    for (auto _ : state) {
        for (auto& m : movers) m->Reset(600);
        benchmark::DoNotOptimize(movers.front()->GetPosition());
    }
}
BENCHMARK(BM_PathsResetLate);

void BM_FlameTrailFrame(benchmark::State& state) {
    ParticleSystem trail(0, 0, ParticleSystem::Type_FlameTrail);
    for (int i = 0; i < 40; ++i) trail.CreateParticle();
    for (auto _ : state) {
        trail.Update(1.0 / 30);
        trail.Draw();
    }
}
BENCHMARK(BM_FlameTrailFrame);

}  // namespace
}  // namespace pibbet

BENCHMARK_MAIN();
