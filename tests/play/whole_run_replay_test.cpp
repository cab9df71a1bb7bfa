// A run recorded by hand in the game's window from start-up, played back headless by this
// build's program: the main menu, Play! (for a player who has finished level 1), the level
// select, level 1 to its end goal, the summary, its level-select button and the back key to
// the main menu.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/temp_documents.h"

namespace pibbet {
namespace {

namespace fs = std::filesystem;
using testing::ReadFixture;
using testing::TempDocuments;

struct Ran {
    int status = -1;
    std::string output;  // stdout and stderr
};

Ran RunGame(const std::string& options) {
    const std::string command = std::string(PIBBET_GAME_PROGRAM) + " " + options + " 2>&1";
    Ran ran;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return ran;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) ran.output += buffer;
    int status = pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

fs::path DataRoot() {
    const char* root = std::getenv("PIBBET_TEST_DATA");
    return root ? fs::path(root) : fs::path("tests/data");
}
std::string DataPath(const std::string& name) {
    return (DataRoot() / name).string();
}

// The player the recording started with: level 1 once beaten (in 2.5 s), so Play! opens the
// level select and level 1 shows no card.
void ReturningPlayer(const TempDocuments& documents) {
    std::string progress = "2.5\n9000\nf\n";
    for (int level = 2; level <= 90; ++level) progress += "-1\n0\nf\n";
    documents.Write("progress.dat", progress);
}

class WholeRunReplay : public ::testing::Test {
protected:
    void SetUp() override { ReturningPlayer(start); }
    // Plays the window's run in a copy of the starting documents, stopping after `frames`
    // (all when negative) and capturing the frame it stops on.
    Ran Play(const TempDocuments& into, long frames) {
        fs::copy(start.dir(), into.dir(),
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        std::string options = "--documents " + into.dir() + " --replay " +
                              DataPath("replays/window_road.replay") + " --capture " +
                              into.Path("seen.png");
        if (frames >= 0) options += " --frames " + std::to_string(frames);
        return RunGame(options);
    }
    TempDocuments start;
};

// The line a replay logs when a level on its way reaches the end goal.
std::string FinishLine(const std::string& output) {
    std::size_t at = output.find("replay: level 1 finished in ");
    return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

TEST_F(WholeRunReplay, PlaysTheWindowsRunBackAlikeEveryTime) {
    const std::string run = ReadFixture("replays/window_road.replay");
    std::size_t frames = 0;
    for (std::size_t at = run.find("\nf "); at != std::string::npos; at = run.find("\nf ", at + 1))
        ++frames;
    // The summary on the way (the level ends in frame 530), and the main menu at the end.
    for (long stop : {600L, -1L}) {
        TempDocuments first, second;
        Ran a = Play(first, stop), b = Play(second, stop);
        ASSERT_EQ(a.status, 0) << a.output;
        ASSERT_EQ(b.status, 0) << b.output;
        EXPECT_NE(FinishLine(a.output), "") << "level 1 was not finished:\n" << a.output;
        EXPECT_EQ(FinishLine(a.output), FinishLine(b.output));
        const std::string captured = first.Read("seen.png").value_or("");
        EXPECT_FALSE(captured.empty());
        EXPECT_EQ(captured, second.Read("seen.png")) << "frame " << stop;
        EXPECT_EQ(first.Read("progress.dat"), second.Read("progress.dat"));
        if (stop < 0) {
            EXPECT_NE(a.output.find("played " + std::to_string(frames) + " frames"),
                      std::string::npos)
                << a.output;
        }
    }
}

// A damaged recording is refused before the game starts, saying what is wrong, and the
// documents it was given stay as they were.
TEST_F(WholeRunReplay, RefusesADamagedRecordingAndTouchesNoSave) {
    const std::string run = ReadFixture("replays/window_road.replay");
    ASSERT_GT(run.size(), 1000u);
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    std::string flipped = run;
    flipped.replace(flipped.find("began 571"), 5, "bagan");
    const Case cases[] = {
        {"cut in a line", run.substr(0, run.find("t 0 began 311") + 9), "line "},
        {"cut after a touch", run.substr(0, run.find("t 0 began 311") + 18), "cut short"},
        {"a mistyped phase", flipped, "line "},
        {"another version", "pibbet-replay 9\n" + run.substr(run.find('\n') + 1), "version"},
    };
    for (const Case& c : cases) {
        TempDocuments documents;
        fs::copy(start.dir(), documents.dir(),
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        const std::optional<std::string> before = documents.Read("progress.dat");
        documents.Write("damaged.replay", c.text);
        Ran ran = RunGame("--documents " + documents.dir() + " --replay " +
                          documents.Path("damaged.replay"));
        EXPECT_EQ(ran.status, 2) << c.what << ": " << ran.output;
        EXPECT_NE(ran.output.find(c.says), std::string::npos) << c.what << ": " << ran.output;
        EXPECT_EQ(documents.Read("progress.dat"), before) << c.what;
    }
}

// A new player's road: Play! on the main menu starts the guided level, the recorded run
// plays it to its exit, and level 1 follows straight away, opening with its tutorial card.
TEST(NewPlayerRoad, PlayStartsTheGuidedLevelAndItsRunHandsOverToLevelOne) {
    TempDocuments fresh;
    Ran ran =
        RunGame("--documents " + fresh.dir() + " --replay " +
                DataPath("replays/new_player_road.replay") + " --capture " + fresh.Path("end.png"));
    ASSERT_EQ(ran.status, 0) << ran.output;
    EXPECT_NE(ran.output.find("replay: level 0 finished in "), std::string::npos) << ran.output;
    EXPECT_NE(ran.output.find("Level start"), ran.output.rfind("Level start"))
        << "level 1 did not start after the guided level:\n"
        << ran.output;
    EXPECT_TRUE(fresh.Exists("end.png"));
}

}  // namespace
}  // namespace pibbet
