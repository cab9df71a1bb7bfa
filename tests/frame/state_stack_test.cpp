#include <gtest/gtest.h>

#include "common/frame_fixture.h"
#include "frame/frame_states.h"
#include "frame/loading_state.h"
#include "platform/display.h"
#include "platform/log.h"

namespace pibbet {
namespace {

using Calls = std::vector<std::string>;

// What the stand-in of a level takes, and what no state here takes.
struct LevelArgs {
    int level = 0;
};
struct OtherArgs {};

class StateStackTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        for (StateId id : {State_MainMenu, State_LevelSelect, State_Options, State_Pause,
                           State_Purchase, State_Summary}) {
            Register(id);
        }
        Register<LevelArgs>(State_Gameplay, {.preload = true});
    }
    // Asks the state that was built, not the stack, so it also works for a state that has left the
    // stack and is fading out.
    double Alpha(StateId id) { return Built(id)->displayGroup->alpha; }
    // Valid only once the level state has been built with LevelArgs, since the pointer is used
    // without a check.
    int BuiltLevel() { return Built(State_Gameplay)->args.Get<LevelArgs>()->level; }
};

TEST_F(StateStackTest, PushEntersAndFadesInOver250Ms) {
    game.states.PushState(State_Options);
    EXPECT_EQ(log.Take(), Calls{"s5 enter"});
    EXPECT_EQ(Alpha(State_Options), 0);
    // The fade follows the full frame time: 125 of 250 ms gives 0.5. The 40 ms cap on the step
    // passed to update does not slow it down.
    Frame(125);
    EXPECT_NEAR(Alpha(State_Options), 0.5, 1e-9);
    Frame(125);
    EXPECT_EQ(Alpha(State_Options), 1);
}

TEST_F(StateStackTest, PushingTheTopIdAgainDoesNothing) {
    game.states.PushState(State_Purchase);
    game.states.PushState(State_Purchase);
    EXPECT_EQ(StackIds(), std::vector<int>{State_Purchase});
    // A single enter shows that the second push did not restart the state that was already on top.
    EXPECT_EQ(log.Take(), Calls{"s21 enter"});
}

TEST_F(StateStackTest, IdWithoutStateIsLoggedAndLeavesTheStackAlone) {
    std::vector<std::string> lines;
    SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
    game.states.PushState(State_Options);
    game.states.PushState(State_Leaderboards);
    // The loading state itself exists, but its target does not. The request is refused before
    // anything is pushed, and the message names the target, 28.
    game.states.PushState(State_Loading, LoadingArgs{State_Credits});
    // The sink refers to the local vector above, so it has to be removed before the test ends.
    SetLogSink(nullptr);
    EXPECT_EQ(StackIds(), std::vector<int>{State_Options});
    EXPECT_EQ(lines, (Calls{"state 18 is not available", "state 28 is not available"}));
}

TEST_F(StateStackTest, ArgumentsOfAnotherTypeThanTheIdTakesAreLoggedAndRefused) {
    game.states.PushState(State_MainMenu);
    log.Take();
    std::vector<std::string> lines;
    SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
    game.states.PushState(State_Options, LevelArgs{3});
    game.states.PushState(State_Gameplay);
    game.states.PushState(State_Gameplay, OtherArgs{});
    game.states.PushState(State_Loading, LevelArgs{3});
    // Arguments inside a loading request are checked against the target, here a level state that
    // was given none.
    game.states.PushState(State_Loading, LoadingArgs{State_Gameplay});
    // Refused before the change begins, so the main menu stays on the stack and is not exited.
    game.states.ChangeState(State_Loading, LoadingArgs{State_LevelSelect, LevelArgs{3}});
    game.states.PushState(State_Purchase, LevelArgs{3});
    SetLogSink(nullptr);
    EXPECT_EQ(StackIds(), std::vector<int>{State_MainMenu});
    EXPECT_EQ(log.Take(), Calls{}) << "nothing built, entered or exited";
    // The refused push must not count as a visit in the analytics either.
    EXPECT_EQ(game.globals.analyticsBlackboard.Find("SumVisitShop_1"), nullptr);
    // One message for each of the seven refused requests, in order. For loading requests with a
    // wrong inner argument, the number is the target's, 4 or 2, and not the loading state's 20.
    EXPECT_EQ(
        lines,
        (Calls{"state 5 takes none, not LevelArgs", "state 4 takes LevelArgs, not none",
               "state 4 takes LevelArgs, not OtherArgs",
               "state 20 takes LoadingArgs, not LevelArgs", "state 4 takes LevelArgs, not none",
               "state 2 takes none, not LevelArgs", "state 21 takes none, not LevelArgs"}));
}

TEST_F(StateStackTest, PopFadesOutThenExitsOnce) {
    game.states.PushState(State_MainMenu);
    game.states.PushState(State_Options);
    Frame(250);
    log.Take();

    game.states.PopState();
    EXPECT_EQ(StackIds(), std::vector<int>{State_MainMenu});
    // The popped state leaves the stack at once but is held here until its fade ends, because its
    // display group is still on screen.
    EXPECT_EQ(game.states.exitingState(), Built(State_Options));
    Frame(200);
    EXPECT_EQ(log.Take(),
              (Calls{"s1 input", "s1 update", "s1 draw"}));  // the exiting one gets nothing
    // 200 and 50 ms make up the 250 ms fade. The exit comes at the start of the frame, before the
    // remaining state gets its input.
    Frame(50);
    EXPECT_EQ(log.Take(), (Calls{"s5 exit", "s1 input", "s1 update", "s1 draw"}));
    EXPECT_EQ(game.states.exitingState(), nullptr);
    Frame(300);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "s5 exit"), 0);

    game.states.PopState();
    game.states.PopState();  // empty: nothing
    EXPECT_TRUE(game.states.Empty());
}

TEST_F(StateStackTest, SecondPopWithinTheFadeExitsTheFirstAtOnce) {
    game.states.PushState(State_MainMenu);
    game.states.PushState(State_Options);
    game.states.PushState(State_Purchase);
    log.Take();
    game.states.PopState();
    Frame(100);
    log.Take();
    // Only one state can be fading out. The second pop therefore finishes the first one at once,
    // 100 ms into its fade, and starts a full 250 ms for the options.
    game.states.PopState();
    EXPECT_EQ(log.Take(), Calls{"s21 exit"});
    Frame(249);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "s5 exit"), 0);
    Frame(1);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "s5 exit"), 1);
}

TEST_F(StateStackTest, ChangeStateCrossFadesAndExitsTheOldAfterTheNewEnters) {
    game.states.PushState(State_MainMenu);
    game.states.PushState(State_Options);
    game.states.PushState(State_Purchase);
    log.Take();

    game.states.ChangeState(State_LevelSelect);
    // Every state but the bottom one exits at once; the bottom one fades under the new screen.
    EXPECT_EQ(log.Take(), (Calls{"s21 exit", "s5 exit", "s2 enter"}));
    EXPECT_EQ(StackIds(), std::vector<int>{State_LevelSelect});
    // The main menu has been fading since the change. Its exit is the first call of the frame that
    // completes the 250 ms.
    Frame(250);
    EXPECT_EQ(log.Take()[0], "s1 exit");
}

TEST_F(StateStackTest, AStateThatMovesOnInItsEnterFadesOutNotIn) {
    game.factory.Register(State_Credits, [this](GameFrame& g) {
        struct Bouncer : StandInState {
            using StandInState::StandInState;
            // Changes state while its own push is still under way. The push must then not start a
            // fade in on a state that has already been replaced.
            void Enter() override { game.states.ChangeState(State_MainMenu); }
        };
        return Keep(State_Credits,
                    std::make_shared<Bouncer>(g, State_Credits, log, StandInOptions{}));
    });
    game.states.PushState(State_Credits);
    EXPECT_EQ(StackIds(), std::vector<int>{State_MainMenu});
    Frame(125);
    // Halfway, a fade in and a fade out both stand at 0.5. The exit counted after the second half
    // shows which of the two it was.
    EXPECT_NEAR(Alpha(State_Credits), 0.5, 1e-9);
    Frame(125);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "s28 exit"), 1);
}

TEST_F(StateStackTest, InputGuardSwallowsTouchesWhileThePoppedStateFades) {
    game.states.PushState(State_MainMenu);
    int touches = 0;
    auto button = Rect::Create(Built(State_MainMenu)->displayGroup.get(), 100, 100, 50, 50);
    // The comma expression counts the touch and then returns true to report it as handled.
    button->AddTouchListener([&](const TouchEvent&) { return ++touches, true; });
    game.states.PushState(State_Options);
    Frame(250);

    stage.Touch(1, TouchPhase::Began, 120, 120);  // nothing of the top screen lies there
    EXPECT_EQ(touches, 1);
    game.states.PopState();
    // The same point as before, but now the popped screen is still fading, so the button below
    // must not react until the 250 ms are over.
    stage.Touch(2, TouchPhase::Began, 120, 120);
    stage.Touch(2, TouchPhase::Ended, 120, 120);
    EXPECT_EQ(touches, 1);
    Frame(250);
    stage.Touch(3, TouchPhase::Began, 120, 120);
    EXPECT_EQ(touches, 2);
}

TEST_F(StateStackTest, OverlayStaysAboveEveryPushedState) {
    game.states.PushState(State_MainMenu);
    game.states.PushState(State_Options);
    const auto& children = stage.Root().Children();
    // Guards the index below, which reads the last child but one.
    ASSERT_GE(children.size(), 3u);
    // Later children are drawn on top, so a pushed state has to go in below the border and the
    // overlay.
    EXPECT_EQ(children.back(), game.overlayGroup);
    EXPECT_EQ(children[children.size() - 2], game.bleedBorder);
}

TEST_F(StateStackTest, LoadingScreenPreloadsAfterATenthAndEntersAfterHalfASecond) {
    game.states.PushState(State_MainMenu);
    game.states.ChangeState(State_Loading, LoadingArgs{State_Gameplay, LevelArgs{5}});
    // The target is built and put on the stack below the loading screen straight away, but it is
    // not entered yet.
    EXPECT_EQ(StackIds(), (std::vector<int>{State_Gameplay, State_Loading}));
    auto* loading = dynamic_cast<LoadingState*>(game.states.Top());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->displayGroup->alpha, 1);  // shown at once, no fade
    EXPECT_EQ(Alpha(State_Gameplay), 1);
    EXPECT_EQ(BuiltLevel(), 5) << "the target is built from the request's own arguments";
    log.Take();

    int preloadFrame = 0, enterFrame = 0;
    for (int frame = 1; frame <= 20; ++frame) {
        Frame(40);
        for (const std::string& c : log.Take()) {
            // Zero means "not seen yet", which is why frames are counted from 1.
            if (c == "s4 preload") preloadFrame = frame;
            if (c == "s4 enter") enterFrame = frame;
            // Beneath the loading screen the target is only drawn.
            if (enterFrame == 0 && c.rfind("s4", 0) == 0) {
                EXPECT_TRUE(c == "s4 draw" || c == "s4 preload") << c;
            }
        }
    }
    // With 40 ms frames, a tenth of a second is first passed in frame 3 (120 ms) and half a second
    // in frame 13 (520 ms, after 480 in frame 12).
    EXPECT_EQ(preloadFrame, 3);
    EXPECT_EQ(enterFrame, 13);
    EXPECT_EQ(StackIds(), std::vector<int>{State_Gameplay});
}

TEST_F(StateStackTest, TargetThatNeverFinishesItsPreloadStaysBehindTheLoadingScreen) {
    Register(State_LevelEditor, {.preload = true, .preloadFinishes = false});
    game.states.PushState(State_Loading, LoadingArgs{State_LevelEditor});
    // Two seconds in all, four times the usual wait. Time alone must not let the target in, and
    // its preload is started only once.
    for (int i = 0; i < 50; ++i) Frame(40);
    EXPECT_EQ(StackIds(), (std::vector<int>{State_LevelEditor, State_Loading}));
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "s11 preload"), 1);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "s11 enter"), 0);
}

TEST_F(StateStackTest, LoadingScreenLeavesKeysToTheSystemAndTheTargetGetsNone) {
    game.states.PushState(State_Loading, LoadingArgs{State_Gameplay, LevelArgs{1}});
    // False hands the key back to the system. The empty log shows that it did not fall through to
    // the level underneath either.
    EXPECT_FALSE(stage.Key("back", KeyPhase::Up));
    EXPECT_EQ(log.Take(), Calls{});
}

TEST_F(StateStackTest, LoadingRequestForAStateWithoutPreloadPushesItAtOnceWithoutFade) {
    // Without a preload there is nothing to wait for, so no loading screen is built and the target
    // starts fully visible.
    game.states.PushState(State_Loading, LoadingArgs{State_LevelSelect});
    EXPECT_EQ(StackIds(), std::vector<int>{State_LevelSelect});
    EXPECT_EQ(log.Take(), Calls{"s2 enter"});
    EXPECT_EQ(Alpha(State_LevelSelect), 1);
}

TEST_F(StateStackTest, LoadingRequestOverALoadingScreenIsRefused) {
    game.states.PushState(State_Loading, LoadingArgs{State_Gameplay, LevelArgs{1}});
    // Refused as a whole: the level waiting below keeps its first arguments, level 1.
    game.states.PushState(State_Loading, LoadingArgs{State_Gameplay, LevelArgs{2}});
    EXPECT_EQ(StackIds(), (std::vector<int>{State_Gameplay, State_Loading}));
    EXPECT_EQ(BuiltLevel(), 1);
}

TEST_F(StateStackTest, FirstFramePushesTheMainMenuAndSoDoesAnyFrameThatFindsTheStackEmpty) {
    Frame();
    EXPECT_EQ(StackIds(), std::vector<int>{State_MainMenu});
    // The frame itself pushed the menu, so its fade in has not advanced yet.
    EXPECT_EQ(Alpha(State_MainMenu), 0);
    game.states.ChangeState(State_LevelSelect);
    // The stack is empty for a moment here. The next frame fills it again instead of running with
    // no state.
    game.states.PopState();  // the level select's back key
    Frame();
    EXPECT_EQ(StackIds(), std::vector<int>{State_MainMenu});
}

TEST_F(StateStackTest, TimeStepIsCappedAt40Ms) {
    game.states.PushState(State_MainMenu);
    Frame(20);
    EXPECT_DOUBLE_EQ(Built(State_MainMenu)->lastDt, 0.02);
    // A long stall reaches update as 0.04 s, so the game slows down instead of jumping ahead.
    // Shorter frames pass through unchanged.
    Frame(1500);
    EXPECT_DOUBLE_EQ(Built(State_MainMenu)->lastDt, 0.04);
}

TEST_F(StateStackTest, FrameRunsTopInputAndUpdateThenEveryDrawBottomFirst) {
    game.states.PushState(State_MainMenu);
    game.states.PushState(State_Options);
    log.Take();
    Frame();
    EXPECT_EQ(log.Take(), (Calls{"s5 input", "s5 update", "s1 draw", "s5 draw"}));

    // A top state that pops itself in its update: the draw goes to what is left.
    Built(State_Options)->onUpdate = [&] { game.states.PopState(); };
    // The draw list is taken after the update, so the state that popped itself is not drawn
    // through the stack any more.
    Frame();
    EXPECT_EQ(log.Take(), (Calls{"s5 input", "s5 update", "s1 draw"}));
}

TEST_F(StateStackTest, KeysGoToTheTopStateExceptVolumeKeys) {
    EXPECT_FALSE(stage.Key("back", KeyPhase::Up));  // empty stack
    game.states.PushState(State_MainMenu);
    game.states.PushState(State_Options);
    log.Take();
    EXPECT_TRUE(stage.Key("back", KeyPhase::Up));
    // Volume keys stay with the system: the result is false and the top state's log shows no call.
    EXPECT_FALSE(stage.Key("volumeUp", KeyPhase::Down));
    EXPECT_EQ(log.Take(), Calls{"s5 key back"});
}

class TabletStackTest : public FrameTest {
protected:
    TabletStackTest() : FrameTest(DeviceProfile::Tablet()) {}
};

TEST_F(TabletStackTest, DeviceClassAndFlagsAtStartUp) {
    EXPECT_TRUE(game.globals.deviceIsIPad);
    EXPECT_FALSE(game.globals.deviceIsAndroid);
    EXPECT_FALSE(game.globals.vibrateOn);
    // A tablet has no bleed border, so code that uses it has to expect null. The overlay is still
    // the last child.
    EXPECT_EQ(game.bleedBorder, nullptr);
    EXPECT_EQ(stage.Root().Children().back(), game.overlayGroup);
}

DeviceProfile OtherPhone() {
    DeviceProfile device = DeviceProfile::Phone();
    // Only the model name differs from the phone profile, so the flags checked below follow from
    // that name.
    device.modelName = "Nexus One";
    return device;
}

class OtherModelStackTest : public FrameTest {
protected:
    OtherModelStackTest() : FrameTest(OtherPhone()) {}
};

TEST_F(OtherModelStackTest, AModelNeitherIPadNorIPhoneCountsAsAnAndroidPhone) {
    EXPECT_TRUE(game.globals.deviceIsAndroid);
    EXPECT_FALSE(game.globals.deviceIsIPad);
    EXPECT_TRUE(game.globals.vibrateOn);
}

TEST_F(StateStackTest, PhoneFlagsAtStartUp) {
    EXPECT_FALSE(game.globals.deviceIsIPad);
    EXPECT_FALSE(game.globals.deviceIsAndroid);
    EXPECT_TRUE(game.globals.vibrateOn);
    EXPECT_FALSE(game.globals.timerOn);
    EXPECT_EQ(game.globals.lastLevelPlayed, -1);
    EXPECT_TRUE(audio.ambient);
    // Exactly one key means that analytics was started once, with the value from the build.
    EXPECT_EQ(analytics.keys, std::vector<std::string>{Settings::FromBuild().analyticsKey});
}

}  // namespace
}  // namespace pibbet

namespace pibbet {
namespace {

class FrameStatesTest : public FrameTest {
protected:
    // Does not call FrameTest::SetUp. The tests call game.Start themselves, so that they can set
    // the start state first.
    void SetUp() override {
        RegisterFrameStates(game.factory);
        Register(State_MainMenu);
        Register<LevelArgs>(State_Gameplay, {.preload = true});
    }
};

TEST_F(FrameStatesTest, SplashShowsAtOnceForTwoSecondsThenChangesToTheMainMenu) {
    game.Start(stage);
    game.states.PushState(State_SplashScreen);
    EXPECT_EQ(game.states.Top()->displayGroup->alpha, 1);
    EXPECT_FALSE(stage.Key("back", KeyPhase::Up));
    // 49 frames of 40 ms make 1960 ms, just short of two seconds. The next frame reaches 2000 ms
    // and changes the state.
    for (int i = 0; i < 49; ++i) Frame(40);
    EXPECT_EQ(StackIds(), std::vector<int>{State_SplashScreen});
    Frame(40);
    EXPECT_EQ(StackIds(), std::vector<int>{State_MainMenu});
}

TEST_F(FrameStatesTest, StartLevelOpensTheLevelBehindTheLoadingScreen) {
    // Has to be set before Start, which takes its first state from here.
    game.startState = LoadingArgs{State_Gameplay, LevelArgs{12}};
    game.Start(stage);
    EXPECT_EQ(StackIds(), (std::vector<int>{State_Gameplay, State_Loading}));
    EXPECT_EQ(Built(State_Gameplay)->args.Get<LevelArgs>()->level, 12);
}

}  // namespace
}  // namespace pibbet

namespace pibbet {
namespace {

class WidePhoneStackTest : public FrameTest {
protected:
    WidePhoneStackTest() : FrameTest(DeviceProfile::WidePhone()) {}
};

TEST_F(WidePhoneStackTest, LoadingPictureStartsAtTheScreensLeftEdgeAndFitsTheVisibleWidth) {
    // Registered without LevelArgs here, so the loading request below may leave out the level.
    Register(State_Gameplay, {.preload = true});
    game.states.PushState(State_Loading, LoadingArgs{State_Gameplay});
    const auto& children = game.states.Top()->displayGroup->Children();
    ASSERT_FALSE(children.empty());
    Bounds box = children.front()->ContentBounds();
    // On a wide phone the screen reaches left of stage coordinate 0. A picture placed at 0 would
    // leave a gap there and fail the next check.
    EXPECT_LT(stage.ScreenOriginX(), 0);
    EXPECT_NEAR(box.xMin, stage.ScreenOriginX(), 1e-9);
    EXPECT_LE(box.Width(), stage.VisibleWidth() + 1e-9);
}

}  // namespace
}  // namespace pibbet
