// One frame of a running level, as the frame loop runs it: input, the play loop's update
// (clock, paths, objects, collisions, spider, camera) and the draw into the display tree;
// then the software renderer's picture of such a frame, and of the main menu. Played on the
// most crowded built-in level. "frame%" is the share of the phone's frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "frame/frame_states.h"
#include "frame/game_frame.h"
#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/renderer.h"
#include "platform/stage.h"
#include "play/gameplay_state.h"
#include "play/level_list.h"
#include "play/play_states.h"
#include "screens/screen_states.h"
#include "world/level.h"
#include "world/spider.h"

namespace pibbet {
namespace {

// The largest shipped level file stands for the most crowded one.
std::string MostCrowdedLevel(const std::string& resources) {
    std::string best;
    std::uintmax_t size = 0;
    for (int index = LevelList::kFirstLevel; index <= LevelList::kLastLevel; ++index) {
        auto file = LevelList::GetLevel(index);
        if (!file) continue;
        std::filesystem::path path = std::filesystem::path(resources) / *file;
        std::error_code error;
        std::uintmax_t bytes = std::filesystem::file_size(path, error);
        if (error || bytes <= size) continue;
        size = bytes;
        best = path.string();
    }
    return best;
}

struct RunningLevel {
    explicit RunningLevel(bool inLevel = true)
        : stage(DeviceProfile::Phone(), clock, Directories::Under(Scratch())),
          audio(CreateDeviceAudio(stage.Dirs().resources)),
          analytics(CreateLogAnalytics()),
          game(stage, *audio, *analytics, Settings::FromBuild()) {
        RegisterFrameStates(game.factory);
        RegisterPlayStates(game.factory);
        RegisterScreenStates(game.factory);
        level = MostCrowdedLevel(stage.Dirs().resources);
        if (inLevel) game.startState = StartInLevel(level);
        game.Start(stage);
        // Past the menu's entrance.
        for (int i = 0; i < 120; ++i) Frame();
        if (inLevel) Start();
    }
    static std::string Scratch() {
        auto dir = std::filesystem::temp_directory_path() / "pibbet-bench-play";
        std::filesystem::create_directories(dir);
        return dir.string();
    }
    void Frame() {
        clock.Advance(stage.Device().FrameMs());
        stage.Frame();
    }
    GameplayState* Play() { return game.states.FindLowest<GameplayState>(State_Gameplay); }
    // From the title overlay into play, a finger held to the right of the spider.
    void Start() {
        stage.Touch(1, TouchPhase::Ended, 0, 0);
        if (GameplayState* play = Play()) play->FullReset();
        stage.Touch(1, TouchPhase::Began, 600, 200);
        Frame();
    }

    VirtualClock clock;
    Stage stage;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Analytics> analytics;
    GameFrame game;
    std::string level;
};

void BM_PlayFrame(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    RunningLevel run;
    if (!run.Play() || run.Play()->loadError) {
        state.SkipWithError("no level to play in the resource folder");
        return;
    }
    for (auto _ : state) {
        run.Frame();
        if (run.Play()->internalState != Phase_Play) {
            state.PauseTiming();
            run.Start();
            state.ResumeTiming();
        }
    }
    state.SetLabel(std::filesystem::path(run.level).filename().string() + ", " +
                   std::to_string(run.Play()->level->objects().size()) + " objects");
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

// The time of one iteration as a percentage of the device's frame.
void ReportBudget(benchmark::State& state, const RunningLevel& run) {
    state.counters["frame%"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * run.stage.Device().FrameMs() / 1000.0 / 100.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The software renderer's picture of each frame of the level in play (the update untimed):
// headless as captured (turns smooth), and as a window without GPU draws it.
void BM_DrawLevelFrame(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    RunningLevel run;
    if (!run.Play() || run.Play()->loadError) {
        state.SkipWithError("no level to play in the resource folder");
        return;
    }
    Renderer renderer(run.stage.Device(), Renderer::Target::Headless);
    renderer.SetSmoothTurns(state.range(0) == 0);
    state.SetLabel(state.range(0) == 0 ? "as captured" : "window without GPU");
    renderer.Draw(run.stage);
    for (auto _ : state) {
        state.PauseTiming();
        run.Frame();
        if (run.Play()->internalState != Phase_Play) run.Start();
        state.ResumeTiming();
        renderer.Draw(run.stage);
    }
    ReportBudget(state, run);
}
BENCHMARK(BM_DrawLevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DrawMenuFrame(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    RunningLevel run(false);
    Renderer renderer(run.stage.Device(), Renderer::Target::Headless);
    renderer.Draw(run.stage);
    for (auto _ : state) {
        state.PauseTiming();
        run.Frame();
        state.ResumeTiming();
        renderer.Draw(run.stage);
    }
    ReportBudget(state, run);
}
BENCHMARK(BM_DrawMenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pibbet

BENCHMARK_MAIN();
