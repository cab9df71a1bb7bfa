// The summary reached the way a player reaches it: a level played to its end goal.
#include <gtest/gtest.h>

#include "common/stage_capture.h"
#include "platform/files.h"
#include "play/play_fixture.h"
#include "play/summary_state.h"

namespace pibbet {
namespace {

class SummaryRoad : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        RegisterSummaryState(game.factory);
    }
    // Returns null when the summary is not on top within 120 frames of completion, so callers
    // assert on the result before using it.
    SummaryState* PlayToTheSummary() {
        Tap();
        EXPECT_TRUE(RunUntil(Phase_Complete));
        for (int i = 0; i < 120 && !dynamic_cast<SummaryState*>(game.states.Top()); ++i) Frame();
        return dynamic_cast<SummaryState*>(game.states.Top());
    }
};

TEST_F(SummaryRoad, AnOwnLevelWithUnderscoresIsMarkedBeatenUnderItsFileName) {
    // A line is three flags followed by the file name. Beating the level turns the second flag
    // from F to T.
    ASSERT_TRUE(WriteFileAtomically(stage.Dirs().Documents("listing.dat"), "TFFMy_Drop\n"));
    std::string path =
        WriteLevel("My_Drop", {{Type_StartGoal, 100, 100}, {Type_EndGoal, 100, 260}});
    Open(path, State_CustomList);
    SummaryState* summary = PlayToTheSummary();
    ASSERT_NE(summary, nullptr);
    // The shown name has a space where the file name has an underscore, so the listing has to be
    // searched by the key; the shown name would match no line.
    EXPECT_EQ(summary->levelName, "My Drop");
    EXPECT_EQ(summary->LevelKey(), "My_Drop");
    EXPECT_NE(summary->publishButton, nullptr);
    Frame();
    Frame();
    EXPECT_EQ(ReadFile(stage.Dirs().Documents("listing.dat")), "TTFMy_Drop\n");
}

TEST_F(SummaryRoad, TheNextButtonStartsTheNextLevelWithoutTheLoadingScreen) {
    Open(WriteLevel("Drop", {{Type_StartGoal, 100, 100}, {Type_EndGoal, 100, 260}}));
    // Kept only to compare addresses, since this play state is gone once the next level starts.
    GameplayState* before = &Play();
    // As the end of built-in level 5 pushes it.
    game.states.PushState(State_Summary, SummaryArgs{.returnState = State_LevelSelect,
                                                     .time = 9.5,
                                                     .levelIndex = 5,
                                                     .levelName = "Five Tentacle Discount"});
    auto* summary = dynamic_cast<SummaryState*>(game.states.Top());
    ASSERT_NE(summary, nullptr);
    for (int i = 0; i < 30; ++i) Frame();
    Bounds b = summary->nextButton->displayGroup->ContentBounds();
    stage.Touch(0, TouchPhase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    stage.Touch(0, TouchPhase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    // One frame is enough because the next level is entered directly.
    Frame();
    ASSERT_NE(play.lock().get(), before);
    GameplayState& next = Play();
    EXPECT_EQ(next.levelIndex, 6);
    EXPECT_TRUE(next.filepath.ends_with(*LevelList::GetLevel(6)));
    // The button passes no return state, so the one from the first level stays in force.
    EXPECT_EQ(game.globals.gameplayReturnState, State_LevelSelect);
}

}  // namespace
}  // namespace pibbet
