// Every built-in level with a recorded run is played through the game itself, headless, as
// a player would see it: the run must still reach the end goal, at or under the level's gold
// time and not under 0.85 of its best time, so that the medal times mean what they say.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "play/level_list.h"

namespace pibbet {
namespace {

namespace fs = std::filesystem;

constexpr int kRecordedLevels = 10;

fs::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? fs::path(value) : fs::path();
}

// The game's output for the replay of level n, or what went wrong.
std::string PlayReplay(int n) {
    fs::path game = FromEnv("PIBBET_ASSETS").parent_path() / "pibbet";
    fs::path replay =
        FromEnv("PIBBET_TEST_DATA").parent_path().parent_path() / "assets" / "levels" / "replays" /
        (std::to_string(n) + ".replay");
    fs::path documents = fs::path(::testing::TempDir()) / ("replay" + std::to_string(n));
    fs::create_directories(documents);
    std::string command = game.string() + " --headless --documents " + documents.string() +
                          " --level " + std::to_string(n) + " --replay " + replay.string() +
                          " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "cannot start " + command;
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    return out;
}

class BuiltInReplay : public ::testing::TestWithParam<int> {};

TEST_P(BuiltInReplay, FinishesInsideTheMedalWindow) {
    const int n = GetParam();
    std::string out = PlayReplay(n);
    int level = -1;
    double seconds = -1;
    std::size_t at = out.find("finished ");
    ASSERT_NE(at, std::string::npos) << "level " << n << " did not finish:\n" << out;
    ASSERT_EQ(std::sscanf(out.c_str() + at, "finished %d %lf", &level, &seconds), 2) << out;
    EXPECT_EQ(level, n);
    LevelTimes times = LevelList::GetTimes(n);
    EXPECT_LE(seconds, times.gold) << "level " << n << " no longer earns gold";
    EXPECT_GE(seconds, 0.85 * times.best) << "level " << n << " is beaten too fast";
}

INSTANTIATE_TEST_SUITE_P(ActOne, BuiltInReplay, ::testing::Range(1, kRecordedLevels + 1));

}  // namespace
}  // namespace pibbet
