#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "play/play_fixture.h"
#include "world/goal.h"

namespace pibbet {
namespace {

std::string DataFile(const std::string& name) {
    return std::string(std::getenv("PIBBET_TEST_DATA")) + "/levels/" + name;
}

ParsedReplay ReadReplay(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return ParseReplay(text.str());
}

// A tap starts the level and lets go: Pibbet falls through the checkpoint and out of the
// level. Back at the checkpoint, a finger held to the right lets it grab the peg beside it
// and swing into the end goal. Every run of the recording ends the same.
using PlayThrough = PlayTest;

TEST_F(PlayThrough, ARecordedRunPastADeathAndACheckpointFinishesInTheSameTimeEveryRun) {
    const std::string level = DataFile("Play_Through.lvl");
    ParsedReplay replay = ReadReplay(DataFile("Play_Through.replay"));
    ASSERT_TRUE(replay.error.empty()) << replay.error;
    std::string outcome;
    for (int run = 0; run < 2; ++run) {
        GameRun game(stage.Dirs().Documents("run" + std::to_string(run)));
        std::string got = PlayBack(level, replay, game);
        GameplayState& play = *game.Play();
        EXPECT_EQ(std::get<double>(*game.game.globals.medalBlackboard.Find("DeathCount")), 1);
        ASSERT_EQ(play.level->checkpoints().size(), 1u);
        EXPECT_TRUE(play.level->checkpoints()[0]->popped);
        EXPECT_EQ(play.level->spider().lastCheckpoint, &play.level->endGoal());
        ASSERT_EQ(got.rfind("finished test ", 0), 0u) << got;
        if (run == 1) {
            EXPECT_EQ(got, outcome);
        }
        outcome = got;
    }
}

}  // namespace
}  // namespace pibbet
