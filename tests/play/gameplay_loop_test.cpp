/*
 * Runs whole levels frame by frame and checks how the gameplay state moves between its phases:
 * waiting for a touch, playing, dying, transport by the tube, completion and the opening fly-over.
 * Each test writes a small level or opens the sample one, taps to start, then advances frames of
 * 0.04 s until the phase it wants. With no steering the spider simply falls, so where the goals
 * stand decides what happens to it. Restarts and kills are asked for by messages, as the menus
 * would.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "play/play_fixture.h"
#include "world/obstacle_manager.h"

namespace pibbet {
namespace {

class GameplayLoop : public PlayTest {
protected:
    // Gives -1 when the count is not on the blackboard at all, so a test that expects 0 also
    // proves that the entry was set.
    double DeathCount() {
        const BoardValue* v = game.globals.medalBlackboard.Find("DeathCount");
        return v ? std::get<double>(*v) : -1;
    }
};

TEST_F(GameplayLoop, TheWorldStandsStillUntilTheTouchThatStartsPlay) {
    GameplayState& s =
        Open(WriteLevel("Wait", {{Type_StartGoal, 100, 100}, {Type_EndGoal, 900, 100}}));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(s.internalState, Phase_WaitForTouch);
    EXPECT_EQ(s.level->spider().pos, Vector2(100, 100));
    EXPECT_EQ(s.timeAttackTimer, 0);
    Tap();
    // The first frame after the tap only changes the phase. The second is the first to move the
    // world, which is why the clock then shows one frame, 0.04, and not two.
    Frame();
    EXPECT_EQ(s.internalState, Phase_Play);
    EXPECT_FALSE(s.tapGuard->isVisible);
    Frame();
    EXPECT_GT(s.level->spider().pos.y, 100);
    EXPECT_NEAR(s.timeAttackTimer, 0.04, 1e-12);
}

// Falls through a checkpoint, out of the level, and comes back at the checkpoint with the
// clock set back to the moment it got there.
TEST_F(GameplayLoop, AFallOutOfTheLevelRespawnsAtTheLastCheckpointWithItsTime) {
    // The checkpoint is straight below the start and the end goal far to the side, so an unsteered
    // fall touches the first and misses the second.
    GameplayState& s = Open(WriteLevel(
        "Fall",
        {{Type_StartGoal, 100, 100}, {Type_EndGoal, 900, 100}, {Type_CheckpointGoal, 100, 250}}));
    const Entity* checkpoint = nullptr;
    for (Entity* e : s.level->FiledObjects()) {
        if (e->type == Type_CheckpointGoal) checkpoint = e;
    }
    Tap();
    ASSERT_TRUE(RunUntil(Phase_Dying));
    EXPECT_EQ(s.level->lastCheckpoint(), checkpoint);
    EXPECT_EQ(s.level->spider().deathType, "outOfBounds");
    EXPECT_EQ(DeathCount(), 1);
    EXPECT_GT(s.shakeTimer, 0);
    const double checkpointTime = s.level->spider().lastCheckpointTime;
    EXPECT_GT(checkpointTime, 0);
    // The clock runs on between the checkpoint and the death. The respawn below must therefore
    // bring back the stored time exactly, not keep the later one.
    EXPECT_GT(s.timeAttackTimer, checkpointTime);

    ASSERT_TRUE(RunUntil(Phase_WaitForTouch));
    EXPECT_EQ(s.level->spider().pos, checkpoint->pos);
    EXPECT_FALSE(s.level->spider().isDead);
    EXPECT_EQ(s.timeAttackTimer, checkpointTime);
    EXPECT_TRUE(s.tapGuard->isVisible);
    // Still 1: the death is counted when it happens, and the respawn must not count it again.
    EXPECT_EQ(DeathCount(), 1);
}

TEST_F(GameplayLoop, TheEndGoalZoomsOntoItAndHandsTheRunToTheSummary) {
    GameplayState& s =
        Open(WriteLevel("Drop", {{Type_StartGoal, 100, 100}, {Type_EndGoal, 100, 260}}));
    Tap();
    ASSERT_TRUE(RunUntil(Phase_Complete));
    const double time = s.timeAttackTimer;
    EXPECT_GT(time, 0);
    EXPECT_TRUE(std::get<bool>(*game.globals.medalBlackboard.Find("LevelBeaten")));
    // Fourteen frames are 0.56 s, just past the slide's end, so zoom and fade are checked near
    // their final values.
    for (int i = 0; i < 14; ++i) Frame();  // the slide takes half a second
    EXPECT_FALSE(s.slideCamera);
    EXPECT_NEAR(s.displayGroup->xScale, 1.5, 0.05);
    EXPECT_LT(s.controls->displayGroup->alpha, 0.05);
    EXPECT_TRUE(std::isfinite(s.cameraRect.left));
    EXPECT_EQ(s.timeAttackTimer, time);  // the clock stopped at the goal

    for (int i = 0; i < 40 && !Built(State_Summary); ++i) Frame();
    ASSERT_TRUE(Built(State_Summary));
    const SummaryArgs& finish = *Built(State_Summary)->args.Get<SummaryArgs>();
    EXPECT_EQ(finish.returnState, State_LevelSelect);
    EXPECT_EQ(finish.time, time);
    EXPECT_FALSE(finish.powerUpUsed);
    EXPECT_EQ(finish.levelIndex, std::nullopt);  // an own level file has no index
    EXPECT_EQ(finish.levelName, "Drop");
    EXPECT_FALSE(finish.gotFlyToken);
    EXPECT_EQ(finish.levelKey, std::nullopt) << "only an own level of the custom list";
    // Frozen under the summary.
    EXPECT_EQ(StackIds(), (std::vector<int>{State_Gameplay, State_Summary}));

    // The summary's replay: back to normal scale, no star, no white pegs, the HUD back.
    game.SendMessage(Message("ResetLevel"));
    // No frame runs between the message and these checks, so the reset must be finished by the
    // time SendMessage returns.
    EXPECT_EQ(s.internalState, Phase_WaitForTouch);
    EXPECT_EQ(s.displayGroup->xScale, 1);
    EXPECT_FALSE(s.punchStar);
    EXPECT_TRUE(s.whitePegList.empty());
    EXPECT_TRUE(s.level->particles().empty());
    EXPECT_EQ(s.controls->displayGroup->alpha, 1);
    EXPECT_EQ(s.level->spider().pos, Vector2(100, 100));
    EXPECT_EQ(s.timeAttackTimer, 0);
}

TEST_F(GameplayLoop, AGoalAlreadyUnderTheCameraCentreEndsTheSlideAtOnce) {
    GameplayState& s =
        Open(WriteLevel("Here", {{Type_StartGoal, 100, 100}, {Type_EndGoal, 900, 100}}));
    // With the target exactly at the camera's centre the way to it has no length, and dividing by
    // that length would turn the camera's position into NaN. The slide must report its end and
    // leave the camera finite.
    s.slideSpeed = 0;
    s.zoomSpeed = 1;
    EXPECT_TRUE(s.SlideCamera(CameraCentre(s.cameraRect), 0.04));
    EXPECT_TRUE(std::isfinite(s.cameraRect.left) && std::isfinite(s.cameraRect.top));
}

TEST_F(GameplayLoop, APowerUpMakesTheFinishTimeZero) {
    Open(WriteLevel("Drop", {{Type_StartGoal, 100, 100}, {Type_EndGoal, 100, 260}}));
    Tap();
    Frame();
    // Set in the middle of the run: a power-up that was not there at the start still takes the
    // finish time away. The 200 frames below, 8 s, leave room for the fall, the end sequence and
    // the summary.
    game.globals.powerUps.powerDownActive = true;
    for (int i = 0; i < 200 && !Built(State_Summary); ++i) Frame();
    ASSERT_TRUE(Built(State_Summary));
    const SummaryArgs& finish = *Built(State_Summary)->args.Get<SummaryArgs>();
    EXPECT_EQ(finish.time, 0);
    EXPECT_TRUE(finish.powerUpUsed);
}

TEST_F(GameplayLoop, AStuckSpiderIsFetchedByTheTubeAndARestartLeavesNoTube) {
    GameplayState& s =
        Open(WriteLevel("Stuck", {{Type_StartGoal, 100, 100}, {Type_EndGoal, 900, 100}}));
    Tap();
    Frame();
    // Sets the stuck timer by hand instead of waiting for it. The next frame enters the transport
    // phase, and the one after it builds the tube.
    s.level->spider().resetTimer = 3;
    Frame();
    ASSERT_EQ(s.internalState, Phase_Transport);
    Frame();
    ASSERT_TRUE(s.transportTube);
    EXPECT_TRUE(s.level->spider().isDead);
    // The restart comes in the middle of the rescue, so both the tube and its animation state must
    // go, or they would carry on into the new run.
    game.SendMessage(Message("ResetLevel"));
    EXPECT_FALSE(s.transportTube);
    EXPECT_FALSE(s.transportAnimState);
    EXPECT_EQ(s.internalState, Phase_WaitForTouch);

    // A whole rescue: no death counted, back at the checkpoint and waiting.
    Tap();
    Frame();
    s.level->spider().resetTimer = 3;
    ASSERT_TRUE(RunUntil(Phase_Transport));
    ASSERT_TRUE(RunUntil(Phase_WaitForTouch, 100));
    EXPECT_EQ(s.level->spider().pos, Vector2(100, 100));
    EXPECT_FALSE(s.level->spider().isDead);
    // The spider is marked dead while the tube carries it, yet a rescue must leave the death count
    // alone.
    EXPECT_EQ(DeathCount(), 0);
}

TEST_F(GameplayLoop, ThePauseRestartElectrocutesTheSpiderOnTheNextPlayFrame) {
    GameplayState& s =
        Open(WriteLevel("Kill", {{Type_StartGoal, 100, 100}, {Type_EndGoal, 900, 100}}));
    // Sent while the level still waits, the kill is only remembered: the phase stays, the tap
    // starts play, and the first frame run in play carries it out.
    game.SendMessage(Message("KillSpider"));
    EXPECT_EQ(s.internalState, Phase_WaitForTouch);
    Tap();
    Frame();
    EXPECT_EQ(s.internalState, Phase_Play);
    Frame();
    EXPECT_EQ(s.internalState, Phase_Dying);
    EXPECT_EQ(s.level->spider().deathType, "electrocuted");
}

TEST_F(GameplayLoop, ThePauseButtonAndMenuKeyOpenThePauseMenuOnceItIsThere) {
    const std::string level =
        WriteLevel("Menu", {{Type_StartGoal, 100, 100}, {Type_EndGoal, 900, 100}});
    auto menuKey = [this] {
        stage.Key("menu", KeyPhase::Down);
        stage.Key("menu", KeyPhase::Up);
        Frame();
        Frame();
    };
    // No pause menu yet: no button, and the key asks for nothing.
    Open(level);
    EXPECT_EQ(Play().controls->optionButton, nullptr);
    menuKey();
    EXPECT_EQ(StackIds(), std::vector<int>{State_Gameplay});

    Register(State_Pause);
    // The button is made, or left out, when the level opens, so the level has to be opened again
    // after the pause menu is registered.
    Open(level);
    menuKey();
    EXPECT_EQ(game.states.Top()->type, State_Pause);

    Open(level);
    ASSERT_NE(Play().controls->optionButton, nullptr);
    Bounds b = Play().controls->optionButton->displayGroup->ContentBounds();
    Tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    Frame();
    EXPECT_EQ(game.states.Top()->type, State_Pause);
}

TEST_F(GameplayLoop, LeavingTheLevelLetsItsLevelGo) {
    GameplayState& s =
        Open(WriteLevel("Leave", {{Type_StartGoal, 100, 100}, {Type_EndGoal, 900, 100}}));
    EXPECT_FALSE(s.level->FiledObjects().empty());
    game.states.ChangeState(State_LevelSelect);
    for (int i = 0; i < 10; ++i) Frame();
    // After this the reference above must not be used. An expired pointer proves that nothing,
    // such as a listener or the state stack, still holds the gameplay state and its level.
    EXPECT_TRUE(play.expired());
}

}  // namespace
}  // namespace pibbet

namespace pibbet {
namespace {

// The sample level opens with a fly-over from its end goal back to its start.
TEST_F(GameplayLoop, ATouchDuringTheFlyOverFadesStraightIntoPlay) {
    // PIBBET_ASSETS must be set, as the sample level is read from there.
    GameplayState& s = Open(std::string(std::getenv("PIBBET_ASSETS")) + "/Sample_Tubes.lvl");
    ASSERT_FALSE(s.loadError) << *s.loadError;
    ASSERT_EQ(s.internalState, Phase_Pan);
    EXPECT_FALSE(s.level->spider().visual->isVisible);
    const Vector2 before = CameraCentre(s.cameraRect);
    Frame();
    // The fly-over moves the camera at 200 units a second, so one frame covers 8.
    EXPECT_NEAR(Vector2::Distance(CameraCentre(s.cameraRect), before), 200 * 0.04, 1e-9);
    Tap();
    Frame();
    EXPECT_EQ(s.internalState, Phase_Fade);
    // No second tap is given: the touch that cut the fly-over short also starts play, without a
    // stop in the waiting phase.
    ASSERT_TRUE(RunUntil(Phase_Play, 60));
    EXPECT_NEAR(s.shading->alpha, 0.5, 0.1);
    EXPECT_TRUE(s.level->spider().visual->isVisible);
    EXPECT_LT(Vector2::Distance(CameraCentre(s.cameraRect), s.level->spider().pos), 400);
}

}  // namespace
}  // namespace pibbet
