// Decoding the effects that a level asks for while it loads: the sound half of a cold PreLoad.
// The names come from the game itself, by starting the most crowded built-in level over a
// recording audio fake.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/fakes/fake_analytics.h"
#include "common/fakes/fake_audio.h"
#include "frame/game_frame.h"
#include "platform/audio_decoder.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/stage.h"
#include "play/level_list.h"
#include "play/play_states.h"

namespace pibbet {
namespace {

std::vector<std::string> SoundsALevelLoads(std::string& resources) {
    VirtualClock clock;
    auto scratch = std::filesystem::temp_directory_path() / "pibbet-bench-sounds";
    std::filesystem::create_directories(scratch);
    Stage stage(DeviceProfile::Phone(), clock, Directories::Under(scratch.string()));
    resources = stage.Dirs().resources;
    FakeAudio audio;
    FakeAnalytics analytics;
    GameFrame game(stage, audio, analytics, Settings::FromBuild());
    RegisterPlayStates(game.factory);
    // The last built-in level that ships, the one with the most kinds of objects.
    std::string level;
    for (int index = LevelList::kFirstLevel; index <= LevelList::kLastLevel; ++index) {
        auto file = LevelList::GetLevel(index);
        if (file && std::filesystem::exists(stage.Dirs().Resource(*file))) {
            level = stage.Dirs().Resource(*file);
        }
    }
    if (level.empty()) return {};
    game.startState = StartInLevel(level);
    game.Start(stage);
    for (int i = 0; i < 60; ++i) {
        clock.Advance(stage.Device().FrameMs());
        stage.Frame();
    }
    std::vector<std::string> names;
    for (const std::string& call : audio.calls) {
        if (call.rfind("load ", 0) == 0) names.push_back(call.substr(5));
    }
    return names;
}

void BM_DecodeLevelSounds(benchmark::State& state) {
    std::string resources;
    std::vector<std::string> names = SoundsALevelLoads(resources);
    if (names.empty()) {
        state.SkipWithError("the level loaded no sounds");
        return;
    }
    size_t frames = 0;
    int rate = 0;
    for (auto _ : state) {
        frames = 0;
        for (const std::string& name : names) {
            auto decoder = AudioDecoder::Open(std::filesystem::path(resources) / name);
            if (!decoder) continue;
            rate = decoder->SampleRate();
            frames += decoder->ReadAll().size();
        }
        benchmark::DoNotOptimize(frames);
    }
    state.SetLabel(std::to_string(names.size()) + " files, " + std::to_string(frames) +
                   " frames at " + std::to_string(rate) + " Hz");
}
BENCHMARK(BM_DecodeLevelSounds)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pibbet

BENCHMARK_MAIN();
