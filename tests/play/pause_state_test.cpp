#include "play/pause_state.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "play/play_fixture.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {

// A level where the spider falls through a checkpoint and out of the bottom.
class PauseMenu : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        RegisterPauseState(game.factory);
    }

    GameplayState& OpenFall() {
        GameplayState& s = Open(WriteLevel("Fall", {{Type_StartGoal, 100, 100},
                                                    {Type_EndGoal, 900, 100},
                                                    {Type_CheckpointGoal, 100, 250}}));
        for (Entity* e : s.level->FiledObjects()) {
            if (e->type == Type_CheckpointGoal) checkpoint = e;
        }
        return s;
    }
    // Plays until the spider has passed the checkpoint, then opens the menu.
    PauseState& PauseBelowTheCheckpoint(GameplayState& s) {
        Tap();
        for (int i = 0; i < 200 && s.level->lastCheckpoint() != checkpoint; ++i) Frame();
        EXPECT_EQ(s.level->lastCheckpoint(), checkpoint);
        Frame();
        return OpenMenu();
    }
    PauseState& OpenMenu() {
        Tap(35, 35);  // the pause button
        PauseState* menu = Menu();
        EXPECT_NE(menu, nullptr);
        for (int i = 0; i < 8; ++i) Frame();  // the panel slides in
        return *menu;
    }
    PauseState* Menu() {
        BaseState* top = game.states.Top();
        return top && top->type == State_Pause ? static_cast<PauseState*>(top) : nullptr;
    }
    static void Centre(const ImageButton& b, double& x, double& y) {
        const Bounds box = b.displayGroup->LocalBounds();
        b.displayGroup->StageTransform().Apply((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2,
                                               x, y);
    }
    void Press(const ImageButton& b, TouchPhase end = TouchPhase::Ended) {
        double x, y;
        Centre(b, x, y);
        stage.Touch(7, TouchPhase::Began, x, y);
        stage.Touch(7, end, x, y);
    }
    const Entity* checkpoint = nullptr;
};

TEST_F(PauseMenu, TheLevelStandsStillBeneathItAndResumesWhereItStopped) {
    GameplayState& s = OpenFall();
    Tap();
    for (int i = 0; i < 5; ++i) Frame();
    const Vector2 pos = s.level->spider().pos, vel = s.level->spider().vel;
    const double clock = s.timeAttackTimer;
    PauseState& menu = OpenMenu();
    EXPECT_EQ(menu.levelName, "Fall");
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(s.level->spider().pos, pos);
    EXPECT_EQ(s.level->spider().vel, vel);
    EXPECT_EQ(s.timeAttackTimer, clock);
    EXPECT_EQ(s.internalState, Phase_Play);

    audio.calls.clear();
    Press(*menu.resumeButton);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_TRUE(Played(PauseState::kResumeSound));
    Frame();
    EXPECT_NEAR(s.timeAttackTimer, clock + 0.04, 1e-12);
    EXPECT_GT(s.level->spider().pos.y, pos.y);
}

// A tap on restart, or a hold let go before three seconds, restarts at the checkpoint with
// the clock where it was there; a hold of three seconds restarts at the start with the clock
// at 0.
TEST_F(PauseMenu, RestartGoesBackToTheCheckpointOrAfterAHoldToTheStart) {
    struct Case {
        const char* what;
        int holdFrames;  // 0: a plain tap
        bool atStart;
    };
    for (const Case& c :
         {Case{"tap", 0, false}, Case{"hold of 2 s", 50, false}, Case{"hold of 3 s", 76, true}}) {
        SCOPED_TRACE(c.what);
        GameplayState& s = OpenFall();
        PauseState& menu = PauseBelowTheCheckpoint(s);
        const double checkpointTime = s.level->spider().lastCheckpointTime;
        ASSERT_GT(checkpointTime, 0);
        double x, y;
        Centre(*menu.restartButton, x, y);
        stage.Touch(7, TouchPhase::Began, x, y);
        for (int i = 0; i < c.holdFrames; ++i) Frame();
        if (c.atStart) {
            EXPECT_EQ(Menu(), nullptr) << "the countdown closes the menu";
        } else {
            ASSERT_EQ(Menu(), &menu);
            EXPECT_TRUE(menu.updateCount) << "every press starts the countdown";
            stage.Touch(7, TouchPhase::Ended, x, y);
            EXPECT_FALSE(menu.updateCount);
        }
        EXPECT_EQ(Menu(), nullptr);
        stage.Touch(7, TouchPhase::Ended, x, y);  // the lift after the countdown fires nothing
        const Spider& spider = s.level->spider();
        if (!c.atStart) {
            ASSERT_TRUE(RunUntil(Phase_Dying, 3));
            EXPECT_EQ(spider.deathType, "electrocuted");
        }
        ASSERT_TRUE(RunUntil(Phase_WaitForTouch));
        if (c.atStart) {
            EXPECT_EQ(spider.pos, s.level->startGoal().pos);
            EXPECT_EQ(s.timeAttackTimer, 0);
        } else {
            EXPECT_EQ(spider.pos, checkpoint->pos);
            EXPECT_EQ(s.timeAttackTimer, checkpointTime);
        }
        for (int i = 0; i < 10; ++i) Frame();
        EXPECT_EQ(game.states.Top(), &s) << "one restart, and the level is on top again";
    }
}

TEST_F(PauseMenu, TheCountdownShowsTheSecondsLeftAndASlideOffTheButtonStopsIt) {
    GameplayState& s = OpenFall();
    PauseState& menu = PauseBelowTheCheckpoint(s);
    double x, y;
    Centre(*menu.restartButton, x, y);
    stage.Touch(7, TouchPhase::Began, x, y);
    Frame();
    EXPECT_EQ(menu.textCounter->GetText(), "3");
    EXPECT_EQ(menu.dropCounter->GetText(), "3");
    for (int i = 0; i < 26; ++i) Frame();
    EXPECT_EQ(menu.textCounter->GetText(), "2");
    EXPECT_EQ(menu.resetMsg->alpha, 1);
    stage.Touch(7, TouchPhase::Moved, x + 45, y);
    EXPECT_FALSE(menu.updateCount);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(Menu(), &menu) << "a stopped countdown restarts nothing";
    EXPECT_EQ(menu.resetMsg->alpha, 0);
    EXPECT_EQ(menu.resetMsg->x, 0);
}

TEST_F(PauseMenu, TheBackKeyResumesWithoutTheResumeSoundAndExitLeavesForTheReturnState) {
    GameplayState& s = OpenFall();
    Tap();
    Frame();
    OpenMenu();
    audio.calls.clear();
    stage.Key("back", KeyPhase::Down);
    stage.Key("back", KeyPhase::Up);
    Frame();
    Frame();  // a posted message is handled at the end of the next frame
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_FALSE(Played(PauseState::kResumeSound));
    for (int i = 0; i < 10; ++i) Frame();

    PauseState& menu = OpenMenu();
    Press(*menu.exitButton);
    Frame();
    EXPECT_EQ(StackIds(), std::vector<int>{State_LevelSelect});
    (void)s;
}

TEST_F(PauseMenu, TheMenuKeyOpensItOnlyOverTheLevel) {
    GameplayState& s = OpenFall();
    stage.Key("menu", KeyPhase::Up);
    Frame();
    Frame();  // a posted message is handled at the end of the next frame
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->levelName, "Fall");
    stage.Key("menu", KeyPhase::Up);  // the menu answers this key itself: nothing opens
    Frame();
    Frame();
    EXPECT_EQ(game.states.Size(), 2u);
    game.states.PopState();
    for (int i = 0; i < 10; ++i) Frame();

    // Asked for, but the summary came up before the request was handled.
    stage.Key("menu", KeyPhase::Up);
    game.states.PushState(State_Summary, SummaryArgs{});
    Frame();
    Frame();
    EXPECT_EQ(game.states.Top()->type, State_Summary);
    (void)s;
}

// The title names the built-in level by its index; an own level file by its name alone.
TEST_F(PauseMenu, TheTitleGivesTheIndexOfABuiltInLevel) {
    Open(3);
    Tap();  // the bar lies over the pause button until play starts
    for (int i = 0; i < 8; ++i) Frame();
    PauseState& menu = OpenMenu();
    EXPECT_EQ(menu.levelIndex, 3.0);
    bool found = false;
    for (const auto& child : menu.panel->Children()) {
        if (auto* t = dynamic_cast<Text*>(child.get()))
            found |= t->GetText() == "3 - Meet The Pulse Peg";
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace pibbet
