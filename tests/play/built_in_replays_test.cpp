// Every built-in level with a recorded run is played through the game itself, headless, as
// a player would see it: the run must still reach the end goal, at or under the level's gold
// time and not under 0.85 of its best time, so that the medal times mean what they say.
// Levels with a collectible also keep a run that takes it on the way.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "play/level_list.h"

namespace pibbet {
namespace {

namespace fs = std::filesystem;

struct Recorded {
    int level;
    const char* file;  // in assets/levels/replays
};
constexpr Recorded kRecorded[] = {
    {1, "1.replay"},   {2, "2.replay"},   {3, "3.replay"},
    {4, "4.replay"},   {5, "5.replay"},   {5, "5-collectible.replay"},
    {6, "6.replay"},   {7, "7.replay"},   {8, "8.replay"},
    {9, "9.replay"},   {10, "10.replay"}, {10, "10-collectible.replay"},
    {11, "11.replay"}, {12, "12.replay"}, {13, "13.replay"},
    {14, "14.replay"}, {15, "15.replay"}, {15, "15-collectible.replay"},
    {16, "16.replay"}, {17, "17.replay"}, {18, "18.replay"},
    {19, "19.replay"}, {20, "20.replay"}, {20, "20-collectible.replay"},
    {21, "21.replay"}, {22, "22.replay"}, {23, "23.replay"},
    {24, "24.replay"}, {25, "25.replay"}, {25, "25-collectible.replay"},
    {26, "26.replay"}, {27, "27.replay"}, {28, "28.replay"},
    {29, "29.replay"}, {30, "30.replay"}, {30, "30-collectible.replay"},
    {31, "31.replay"}, {32, "32.replay"}, {33, "33.replay"},
    {34, "34.replay"}, {35, "35.replay"}, {35, "35-collectible.replay"},
    {36, "36.replay"}, {37, "37.replay"}, {38, "38.replay"},
    {39, "39.replay"}, {40, "40.replay"}, {40, "40-collectible.replay"},
    {41, "41.replay"}, {42, "42.replay"}, {43, "43.replay"},
    {44, "44.replay"}, {45, "45.replay"}, {45, "45-collectible.replay"},
    {46, "46.replay"}, {47, "47.replay"}, {48, "48.replay"},
    {49, "49.replay"}, {50, "50.replay"}, {50, "50-collectible.replay"},
    {51, "51.replay"}, {52, "52.replay"}, {53, "53.replay"},
    {54, "54.replay"}, {55, "55.replay"}, {55, "55-collectible.replay"},
    {56, "56.replay"}, {57, "57.replay"}, {58, "58.replay"},
    {59, "59.replay"}, {60, "60.replay"}, {60, "60-collectible.replay"},
    {61, "61.replay"}, {62, "62.replay"}, {63, "63.replay"},
    {64, "64.replay"}, {65, "65.replay"}, {65, "65-collectible.replay"},
    {66, "66.replay"}, {67, "67.replay"}, {68, "68.replay"},
    {69, "69.replay"}, {70, "70.replay"}, {70, "70-collectible.replay"},
    {71, "71.replay"}, {72, "72.replay"}, {73, "73.replay"},
    {74, "74.replay"}, {75, "75.replay"}, {75, "75-collectible.replay"},
    {76, "76.replay"}, {77, "77.replay"}, {78, "78.replay"},
    {79, "79.replay"}, {80, "80.replay"}, {80, "80-collectible.replay"},
    {81, "81.replay"}, {82, "82.replay"}, {83, "83.replay"},
    {84, "84.replay"}, {85, "85.replay"}, {85, "85-collectible.replay"},
    {86, "86.replay"}, {87, "87.replay"}, {88, "88.replay"},
    {89, "89.replay"}, {90, "90.replay"}, {90, "90-collectible.replay"},
};

fs::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? fs::path(value) : fs::path();
}

// The game's output for a replay of level n, played by the program of this build.
std::string PlayReplay(int n, const std::string& file) {
    const fs::path game = PIBBET_GAME_PROGRAM;
    if (!fs::exists(game)) return "no game program at " + game.string();
    fs::path replay = FromEnv("PIBBET_TEST_DATA").parent_path().parent_path() / "assets" /
                      "levels" / "replays" / file;
    std::string command = game.string() + " --headless --level " + std::to_string(n) +
                          " --replay " + replay.string() + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "cannot start " + command;
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    return out;
}

// The game refuses at start a recording it cannot read whole or a run it could not keep.
TEST(ReplayCommandLine, RefusesARunItCannotReadOrKeep) {
    const fs::path game = PIBBET_GAME_PROGRAM;
    ASSERT_TRUE(fs::exists(game)) << game;
    for (const char* options :
         {"--replay /dev/zero", "--frames 5 --record /nonexistent/x.replay"}) {
        std::string command =
            game.string() + " --headless --level 1 " + options + " >/dev/null 2>&1";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << options;
        EXPECT_EQ(WEXITSTATUS(status), 2) << options;
    }
}

class BuiltInReplay : public ::testing::TestWithParam<Recorded> {};

TEST_P(BuiltInReplay, FinishesInsideTheMedalWindow) {
    const int n = GetParam().level;
    std::string out = PlayReplay(n, GetParam().file);
    int level = -1;
    double seconds = -1;
    std::size_t at = out.find("finished ");
    ASSERT_NE(at, std::string::npos) << GetParam().file << " did not finish:\n" << out;
    ASSERT_EQ(std::sscanf(out.c_str() + at, "finished %d %lf", &level, &seconds), 2) << out;
    EXPECT_EQ(level, n);
    LevelTimes times = LevelList::GetTimes(n);
    EXPECT_LE(seconds, times.gold) << "level " << n << " no longer earns gold";
    EXPECT_GE(seconds, 0.85 * times.best) << "level " << n << " is beaten too fast";
    if (std::string_view(GetParam().file).find("collectible") != std::string_view::npos)
        EXPECT_NE(out.find("with the collectible"), std::string::npos)
            << GetParam().file << " no longer takes the collectible:\n"
            << out;
}

// The guided first level has no medals: its run only has to reach the exit, through the
// orb's three spots, within a minute.
TEST(GuidedLevelReplay, FinishesThroughTheOrbsSpots) {
    std::string out = PlayReplay(0, "0.replay");
    double seconds = -1;
    std::size_t at = out.find("finished 0 ");
    ASSERT_NE(at, std::string::npos) << "the guided level's run did not finish:\n" << out;
    ASSERT_EQ(std::sscanf(out.c_str() + at, "finished 0 %lf", &seconds), 1) << out;
    EXPECT_LE(seconds, 60);
}

INSTANTIATE_TEST_SUITE_P(ActOne, BuiltInReplay, ::testing::ValuesIn(kRecorded),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return "level" + name;
                         });

}  // namespace
}  // namespace pibbet
