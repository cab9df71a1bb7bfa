/*
 * Checks that recorded input, played into a fresh game, gives the same result every time. One test
 * records a live run to a file, parses it and plays it back through PlayBack; another writes the
 * recording by hand. Each run is a GameRun with its own documents directory, so nothing saved by
 * one reaches the next.
 */
#include "play/replay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "play/play_fixture.h"

namespace pibbet {
namespace {

class Replays : public PlayTest {
protected:
    std::string ReadAll(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// A run with a checkpoint and a death, recorded and played back twice: the same world,
// frame for frame.
TEST_F(Replays, APlayedBackRunEndsWhereTheRecordedOneDid) {
    const std::string level = WriteLevel(
        "Fall",
        {{Type_StartGoal, 100, 100}, {Type_EndGoal, 900, 100}, {Type_CheckpointGoal, 100, 250}});
    const std::string file = stage.Dirs().Documents("run.replay");
    GameRun recorded(stage.Dirs().Documents("a"));
    {
        // The recorder lives only in this block, so the recording is over before the file is read
        // below.
        InputRecorder recorder(recorded.stage, file);
        recorded.Start(level);
        for (int i = 0; i < 40; ++i) recorded.Frame();
        recorded.stage.Touch(1, TouchPhase::Began, 400, 240);
        recorded.stage.Touch(1, TouchPhase::Ended, 400, 240);
        for (int i = 0; i < 150; ++i) recorded.Frame();
        // This finger is never lifted and the end goal is not reached, so the playback stops in
        // the play phase.
        recorded.stage.Touch(2, TouchPhase::Began, 300, 200);
        for (int i = 0; i < 30; ++i) recorded.Frame();
    }
    GameplayState& a = *recorded.Play();
    ASSERT_GE(a.level->spider().lastCheckpointTime,
              0.1);  // the checkpoint was reached and a death happened
    for (int copy = 0; copy < 2; ++copy) {
        GameRun replayed(stage.Dirs().Documents("b" + std::to_string(copy)));
        EXPECT_EQ(PlayBack(level, ParseReplay(ReadAll(file)), replayed), "stopped in Phase_Play");
        GameplayState& b = *replayed.Play();
        // Positions and times are compared exactly, without a tolerance, so the slightest drift
        // between the runs fails.
        EXPECT_EQ(b.level->spider().pos, a.level->spider().pos);
        EXPECT_EQ(b.timeAttackTimer, a.timeAttackTimer);
        EXPECT_EQ(b.level->spider().lastCheckpointTime, a.level->spider().lastCheckpointTime);
        EXPECT_EQ(b.internalState, a.internalState);
    }
}

TEST_F(Replays, ReachingTheEndGoalFinishesWithTheLevelTime) {
    const std::string level =
        WriteLevel("Drop", {{Type_StartGoal, 100, 100}, {Type_EndGoal, 100, 260}});
    // A header, 30 frames, a tap to start and up to 200 frames for the fall to the goal 160 below.
    std::string recording = "pibbet-replay 2\n";
    for (int i = 0; i < 30; ++i) recording += "f 0.04\n";
    recording += "t 1 began 400 240\nt 1 ended 400 240\n";
    for (int i = 0; i < 200; ++i) recording += "f 0.04\n";
    GameRun first(stage.Dirs().Documents("a")), second(stage.Dirs().Documents("b"));
    std::string outcome = PlayBack(level, ParseReplay(recording), first);
    EXPECT_EQ(outcome.rfind("finished test ", 0), 0u) << outcome;
    EXPECT_EQ(PlayBack(level, ParseReplay(recording), second), outcome);
}

TEST(ReplayOptionsTest, TakesItsOptionsOutOfTheCommandLine) {
    char a0[] = "pibbet", a1[] = "--replay", a2[] = "r.txt", a3[] = "--headless";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    int argc = 4;
    // Both the option and its value are taken out: argc drops from 4 to 2 and --headless moves
    // from index 3 to 1.
    ReplayOptions options = ExtractReplayOptions(argc, argv);
    EXPECT_EQ(options.replay, "r.txt");
    EXPECT_EQ(argc, 2);
    EXPECT_STREQ(argv[1], "--headless");
}

}  // namespace
}  // namespace pibbet
