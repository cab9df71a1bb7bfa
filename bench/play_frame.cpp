// One frame of a running level, as the frame loop runs it: input, the play loop's update
// (clock, paths, objects, collisions, spider, camera) and the draw into the display tree.
// Played on the most crowded built-in level.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "frame/game_frame.h"
#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/stage.h"
#include "play/gameplay_state.h"
#include "play/level_list.h"
#include "play/play_states.h"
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
    RunningLevel()
        : stage(DeviceProfile::Phone(), clock, Directories::Under(Scratch())),
          audio(CreateDeviceAudio(stage.Dirs().resources)),
          analytics(CreateLogAnalytics()),
          game(stage, *audio, *analytics, Settings::FromBuild()) {
        RegisterPlayStates(game.factory);
        level = MostCrowdedLevel(stage.Dirs().resources);
        game.startState = StartInLevel(level);
        game.Start(stage);
        for (int i = 0; i < 60; ++i) Frame();
        Start();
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

}  // namespace
}  // namespace pibbet

BENCHMARK_MAIN();
