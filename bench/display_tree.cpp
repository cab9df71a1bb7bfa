// The platform's per-frame costs for a level-sized tree: tweens, hit-testing, and drawing
// headless.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/display.h"
#include "platform/renderer.h"
#include "platform/stage.h"

namespace pibbet {
namespace {

// A stage of layers holding n rectangles and texts spread over twice the content width.
struct Scene {
    // Members are built in declaration order, so the clock must stay above the stage, whose
    // constructor is handed it.
    VirtualClock clock;
    Stage stage;
    explicit Scene(int n)
        : stage(DeviceProfile::Phone(), clock,
                Directories::Under(
                    (std::filesystem::temp_directory_path() / "pibbet_bench").string())) {
        for (int layer = 0; layer < 4; ++layer) {
            auto g = Group::Create(&stage.Root());
            for (int i = 0; i < n / 4; ++i) {
                // The multipliers scatter the rectangles without randomness, so each run gets the
                // same scene: x falls in -360..1079 and y in 0..479. For i = 40, x is 1480 % 1440
                // - 360 = -320 and y is 2120 % 480 = 200.
                auto r = Rect::Create(g.get(), (i * 37) % 1440 - 360, (i * 53) % 480, 40, 40);
                r->rotation = i % 90;
                r->AddTouchListener([](const TouchEvent&) { return false; });
                // Texts come on top of n: 1000 gives four layers of 250 rectangles and 25 texts
                // each, 1100 objects in all.
                if (i % 10 == 0) Text::Create(g.get(), "Pibbet", r->x, r->y, "appleberry", 24);
            }
        }
    }
};

void BM_HitTest(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(scene.stage.HitTest(360, 240));
}
BENCHMARK(BM_HitTest)->Arg(200)->Arg(1000);

void BM_TweensPerFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (const auto& layer : scene.stage.Root().Children())
        for (const auto& obj : static_cast<Group&>(*layer).Children())
            scene.stage.GetTweens().To(obj, {.x = 1000, .alpha = 0, .time = 1e9});
    for (auto _ : state) {
        scene.clock.Advance(33);
        scene.stage.Frame();
    }
}
BENCHMARK(BM_TweensPerFrame)->Arg(200)->Arg(1000);

void BM_DrawHeadless(benchmark::State& state) {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Scene scene(static_cast<int>(state.range(0)));
    Renderer renderer(scene.stage.Device(), Renderer::Target::Headless);
    for (auto _ : state) renderer.Draw(scene.stage);
}
BENCHMARK(BM_DrawHeadless)->Arg(200)->Arg(1000);

}  // namespace
}  // namespace pibbet

BENCHMARK_MAIN();
