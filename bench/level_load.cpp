// A built-in level's PreLoad, as the loading screen runs it: the level file, its objects,
// background, controls, HUD and sounds. Cold is the first level of a run (a fresh sound
// device, no picture decoded yet); warm is a later one. "frame%" is the share of the phone's frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "frame/game_frame.h"
#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/image_files.h"
#include "platform/stage.h"
#include "play/gameplay_state.h"
#include "play/play_states.h"

namespace pibbet {
namespace {

struct Session {
    Session()
        : stage(DeviceProfile::Phone(), clock, Directories::Under(Scratch())),
          audio(CreateDeviceAudio(stage.Dirs().resources)),
          analytics(CreateLogAnalytics()),
          game(stage, *audio, *analytics, Settings::FromBuild()) {
        RegisterPlayStates(game.factory);
    }
    static std::string Scratch() {
        auto dir = std::filesystem::temp_directory_path() / "pibbet-bench-load";
        std::filesystem::create_directories(dir);
        return dir.string();
    }
    // One PreLoad of the level, timed; false when it cannot be played.
    bool Load(int level, double& seconds) {
        GameplayState play(game, Value(level));
        auto start = std::chrono::steady_clock::now();
        play.PreLoad();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Left as the game leaves a level, so that the next load starts on an empty stage.
        play.Exit();
        stage.Frame();
        return !play.loadError;
    }

    VirtualClock clock;
    Stage stage;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Analytics> analytics;
    GameFrame game;
};

void Report(benchmark::State& state) {
    state.counters["frame%"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * DeviceProfile::Phone().FrameMs() / 1000.0 / 100.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LevelLoadCold(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ForgetImages();
        auto session = std::make_unique<Session>();
        double seconds = 0;
        bool ok = session->Load(level, seconds);
        state.SetIterationTime(seconds);
        session.reset();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the level cannot be loaded");
            return;
        }
    }
    Report(state);
}
BENCHMARK(BM_LevelLoadCold)->DenseRange(1, 10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LevelLoadWarm(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    const int level = static_cast<int>(state.range(0));
    Session session;
    double seconds = 0;
    session.Load(level, seconds);
    for (auto _ : state) {
        if (!session.Load(level, seconds)) {
            state.SkipWithError("the level cannot be loaded");
            return;
        }
        state.SetIterationTime(seconds);
    }
    Report(state);
}
BENCHMARK(BM_LevelLoadWarm)->DenseRange(1, 10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pibbet

BENCHMARK_MAIN();
