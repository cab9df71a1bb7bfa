// The stories between the acts and at the end, reached as a player reaches them: the last level
// of an act finished, its summary's next button, then swipes and taps through every slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "common/frame_fixture.h"
#include "common/stage_capture.h"
#include "common/touches.h"
#include "common/unloaded_pictures.h"
#include "frame/progress_file.h"
#include "frame/save_files.h"
#include "platform/display.h"
#include "platform/files.h"
#include "play/gameplay_state.h"
#include "play/level_list.h"
#include "play/play_args.h"
#include "play/play_states.h"
#include "play/summary_state.h"
#include "screens/credits_widget.h"
#include "screens/interstitial_one_state.h"
#include "screens/interstitial_two_state.h"
#include "screens/main_menu_state.h"
#include "screens/outro_state.h"
#include "screens/screen_states.h"
#include "widgets/image_button.h"
#include "widgets/text_button.h"
#include "world/spider.h"

namespace pibbet {
namespace {

class StoryRoad : public FrameTest {
protected:
    explicit StoryRoad(DeviceProfile device = DeviceProfile::Phone()) : FrameTest(device) {}
    void SetUp() override {
        // A returning player's profile: every level but the last finished.
        ProgressTable progress{};
        for (int level = 1; level <= 90; ++level) progress[level].bestTime = level < 90 ? 100 : -1;
        ASSERT_TRUE(WriteFileAtomically(stage.Dirs().Documents(kProgressFile),
                                        SerializeProgress(progress)));
        FrameTest::SetUp();
        ASSERT_EQ(FindFirstUnbeatenLevel(game.globals.playerProgress), 90);
        RegisterPlayStates(game.factory);
        RegisterScreenStates(game.factory);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame(1000.0 / 30);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 30)); }
    template <class T>
    T* RunUntilTop(int maxFrames = 300) {
        for (int i = 0; i < maxFrames && !Top<T>(); ++i) Frames(1);
        return Top<T>();
    }
    // The level finished and the summary's next button tapped. A level that ships is played from
    // its tile to its end goal; one still to come is finished as its end goal would finish it.
    template <class Story>
    Story* FinishAndGoOn(int level) {
        SummaryState* summary = LevelList::Ships(level, stage.Dirs().resources)
                                    ? PlayToTheSummary(level)
                                    : PushSummary(level);
        EXPECT_NE(summary, nullptr);
        if (!summary || !summary->nextButton) return nullptr;
        Frames(30);
        TapOn(*summary->nextButton->displayGroup);
        return RunUntilTop<Story>(30);
    }
    SummaryState* PlayToTheSummary(int level) {
        game.states.ChangeState(
            State_Loading, LoadingArgs{State_Gameplay, GameplayArgs{level, State_LevelSelect}});
        auto* play = RunUntilTop<GameplayState>();
        if (!play) return nullptr;
        for (int i = 0; i < 300 && play->internalState != Phase_WaitForTouch; ++i) Frames(1);
        Frames(10);
        stage.Touch(1, TouchPhase::Began, 400, 240);
        stage.Touch(1, TouchPhase::Ended, 400, 240);
        for (int i = 0; i < 100 && play->internalState != Phase_Play; ++i) Frames(1);
        // Straight into the hatch: the road is about what follows the level.
        play->level->spider().pos = play->level->endGoal().pos;
        play->level->spider().vel = {};
        return RunUntilTop<SummaryState>();
    }
    SummaryState* PushSummary(int level) {
        game.states.ChangeState(State_Summary, SummaryArgs{.returnState = State_LevelSelect,
                                                           .time = 60,
                                                           .levelIndex = level,
                                                           .levelName = "Level"});
        return RunUntilTop<SummaryState>(5);
    }
    // A swipe within one frame; Swipe lets the slides settle after it.
    void SwipeNow(double dx) { SwipeAt(stage, 360, 240, dx); }
    void Swipe(double dx) {
        SwipeNow(dx);
        Frames(15);
    }
    void Capture(const std::string& name) {
        EXPECT_TRUE(CaptureStage(stage, "story_" + name + "_" + layout + ".png"));
        std::set<std::string> unloaded;
        CollectUnloaded(stage.Root(), unloaded);
        EXPECT_EQ(unloaded, std::set<std::string>{}) << name;
    }
    int Played(const std::string& sound) const {
        return static_cast<int>(std::count_if(audio.calls.begin(), audio.calls.end(), [&](auto& c) {
            return c.starts_with("play ") && c.find(" " + sound) != std::string::npos;
        }));
    }
    // A finger held on the credits hurries them to "The End", which must come to rest near the
    // top of the screen, whatever the slide that holds them.
    void RollToTheEnd(const CreditsWidget& credits) {
        stage.Touch(4, TouchPhase::Began, 360, 240);
        Seconds(2);
        Capture("outro_credits_rolling");
        for (int i = 0; i < 30 * 120 && !credits.stopScrolling; ++i) Frames(1);
        ASSERT_TRUE(credits.stopScrolling);
        const Bounds end = credits.textLines.back()->ContentBounds();
        const double mark = 0.16 * stage.ContentHeight();
        // They stop on the first frame that brings it to its mark.
        const double lastStep = credits.scrollSpeed / 30;
        EXPECT_LE(end.yMin + end.Height() / 2, mark + 1);
        EXPECT_GT(end.yMin + end.Height() / 2, mark - lastStep - 1);
        EXPECT_GT(end.yMin, 0) << "all of it on the screen";
    }
    void Back() {
        stage.Key("back", KeyPhase::Down);
        stage.Key("back", KeyPhase::Up);
        Frames(3);
    }
    std::string layout = "phone";
};

TEST_F(StoryRoad, AfterLevelThirtyTheStoryLeadsOnToLevelThirtyOne) {
    auto* story = FinishAndGoOn<InterstitialOneState>(30);
    ASSERT_NE(story, nullptr);
    // The story is the only state on the stack: the level and its summary are gone, not waiting
    // underneath.
    EXPECT_EQ(StackIds(), std::vector<int>{State_InterstitialOne});
    StoryFrame& frame = story->story;
    // Nothing pages, and the arrows take no taps, before the first slide has tumbled in.
    Swipe(-200);
    TapOn(*frame.nextButton->displayGroup);
    Frames(2);
    EXPECT_EQ(frame.pager.currentSlide, 1);
    // Together with the frames above this is well over four seconds, enough for the tumble to end
    // and the next arrow to appear. The previous arrow stays hidden, as slide 1 has nothing before
    // it.
    Seconds(4);
    EXPECT_EQ(frame.nextButton->displayGroup->alpha, 1);
    EXPECT_EQ(frame.prevButton->displayGroup->alpha, 0);
    EXPECT_EQ(story->slideOneOverlay->alpha, 1);
    EXPECT_EQ(Played("pop.mp3"), 1);
    Capture("interstitial1_slide1");
    Back();
    EXPECT_EQ(Top<InterstitialOneState>(), story) << "the back key is consumed and does nothing";

    Swipe(-40);  // exactly the threshold: settles back
    EXPECT_EQ(frame.pager.currentSlide, 1);
    Swipe(-120);
    EXPECT_EQ(frame.pager.currentSlide, 2);
    Seconds(3);
    EXPECT_EQ(story->slideTwoFrameTwo->alpha, 1);
    EXPECT_EQ(Played("awooga.mp3"), 1);
    EXPECT_EQ(Played("whip.mp3"), 1);
    // The same arrow that ignored its tap during the tumble now works. The 15 frames let the slide
    // settle before the page number is read.
    TapOn(*frame.nextButton->displayGroup);
    Frames(15);
    EXPECT_EQ(frame.pager.currentSlide, 3);
    // Slide 3 is the last one, so the next arrow is hidden and Continue becomes the only way on.
    EXPECT_EQ(frame.nextButton->displayGroup->alpha, 0);
    Seconds(3);
    EXPECT_EQ(story->continueButton->displayGroup->alpha, 1);
    EXPECT_EQ(story->darkPibbet->alpha, 0);
    EXPECT_EQ(Played("whistle_fall.mp3"), 1);
    Capture("interstitial1_slide3");

    TapOn(*story->continueButton->displayGroup);
    // Five frames is the point of this check: a state in between that took longer would use them
    // up and leave null.
    auto* play = RunUntilTop<GameplayState>(5);
    ASSERT_NE(play, nullptr) << "no loading screen on the way";
    EXPECT_EQ(play->levelIndex, 31);
    // The return state has to survive the detour through the story, so that leaving level 31 still
    // leads to the level select.
    EXPECT_EQ(game.globals.gameplayReturnState, State_LevelSelect);
}

TEST_F(StoryRoad, AfterLevelSixtyContinueWaitsForTheHitOnTheGlass) {
    auto* story = FinishAndGoOn<InterstitialTwoState>(60);
    ASSERT_NE(story, nullptr);
    StoryFrame& frame = story->story;
    Seconds(5.5);
    EXPECT_EQ(story->slideOneFrameTwo->alpha, 1);
    EXPECT_EQ(Played("pop.mp3"), 1);
    EXPECT_EQ(Played("powerup.mp3"), 1);
    Capture("interstitial2_slide1");

    // Straight past slide 2 before Pibbet reaches the glass.
    Swipe(-120);
    // Slide 2 is passed after 18 frames, 15 in Swipe and these three, which is 0.6 seconds. That
    // is too short for its animation to end, so slide 3 opens while Continue must still wait.
    Frames(3);
    Swipe(-120);
    ASSERT_EQ(frame.pager.currentSlide, 3);
    EXPECT_EQ(story->continueButton->displayGroup->alpha, 0);
    TapOn(*story->continueButton->displayGroup);
    Frames(2);
    EXPECT_EQ(Top<InterstitialTwoState>(), story) << "a hidden Continue takes no taps";
    // The hit: the crack shows, everything shakes half a second, then Continue fades in.
    for (int i = 0; i < 60 && !story->crack->isVisible; ++i) Frames(1);
    ASSERT_TRUE(story->crack->isVisible);
    EXPECT_GT(story->shakeTimer, 0);
    Seconds(1);
    // At most zero, not exactly zero: the timer falls by whole frames and may step past its end.
    EXPECT_LE(story->shakeTimer, 0);
    // The shake turns both pictures, so each must be put back to exactly 0 or it would stay
    // tilted.
    EXPECT_EQ(story->pibbet->rotation, 0);
    EXPECT_EQ(story->gumballMachine->rotation, 0);
    EXPECT_EQ(story->continueButton->displayGroup->alpha, 1);
    // The child blinks on, with a sound each time while slide 3 is shown.
    Seconds(8);
    // A lower bound, since the test relies only on the blinking repeating and not on how often it
    // does.
    EXPECT_GE(Played("child_blink.mp3"), 2);
    Capture("interstitial2_slide3");

    // Copied out while the story is alive. After the exit the check can ask the timers about the
    // handle without touching the state.
    const TimerHandle blink = story->blinkTimer;
    ASSERT_TRUE(stage.GetTimers().IsPending(blink));
    TapOn(*story->continueButton->displayGroup);
    auto* play = RunUntilTop<GameplayState>(5);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->levelIndex, 61);
    Frames(15);  // the story's fade-out ends in its exit
    EXPECT_FALSE(stage.GetTimers().IsPending(blink)) << "the blink loop ends with the screen";
}

TEST_F(StoryRoad, TheEndingRollsTheCreditsAndATouchAfterThemOpensTheMainMenu) {
    auto* story = FinishAndGoOn<OutroState>(90);
    ASSERT_NE(story, nullptr);
    StoryFrame& frame = story->story;
    Seconds(5);
    EXPECT_EQ(Played("day1.mp3"), 1);
    Capture("outro_slide1");
    for (int slide = 2; slide <= 4; ++slide) {
        Swipe(-120);
        Seconds(1.5);
    }
    // Back and forth does not repeat the sun, moon or rattle.
    Swipe(120);
    Swipe(120);
    Swipe(-120);
    Swipe(-120);
    Seconds(1);
    EXPECT_EQ(frame.pager.currentSlide, 4);
    EXPECT_EQ(Played("day2.mp3"), 1);
    EXPECT_EQ(Played("night.mp3"), 2);
    EXPECT_GE(Played("rattle.mp3"), 1);
    Capture("outro_slide4");
    Swipe(-120);
    Seconds(3);
    EXPECT_FALSE(story->intactDoor->isVisible);
    EXPECT_TRUE(story->pibbet->isVisible);
    EXPECT_EQ(Played("kapow.mp3"), 1);
    Capture("outro_slide5");

    Swipe(-120);
    ASSERT_EQ(frame.pager.currentSlide, 6);
    Frames(2);
    EXPECT_EQ(frame.prevButton, nullptr) << "no way back from the credits";
    Swipe(200);
    EXPECT_EQ(frame.pager.currentSlide, 6);
    ASSERT_NE(story->credits, nullptr);
    Seconds(3);
    Capture("outro_credits");
    // A held finger hurries them; lifted, they go on slower than at first.
    stage.Touch(4, TouchPhase::Began, 360, 240);
    Frames(1);
    EXPECT_EQ(story->credits->scrollSpeed, 200);
    stage.Touch(4, TouchPhase::Ended, 360, 240);
    EXPECT_EQ(story->credits->scrollSpeed, 20);
    RollToTheEnd(*story->credits);
    Capture("outro_the_end");
    stage.Touch(4, TouchPhase::Ended, 360, 240);  // the finger that was down does not leave
    Frames(2);
    EXPECT_EQ(Top<OutroState>(), story);
    TapOn(*story->blackness);
    EXPECT_NE(RunUntilTop<MainMenuState>(30), nullptr);
}

// Leaves slide 4 with its rattle still pending and skips through slide 5. The timers started on
// the way must not fire into the credits, and the roll must keep its usual speed.
TEST_F(StoryRoad, TheCreditsRollAlikeWhenTheLastSlidesAreSweptPastAtOnce) {
    auto* story = FinishAndGoOn<OutroState>(90);
    ASSERT_NE(story, nullptr);
    Seconds(5);
    for (int slide = 2; slide <= 3; ++slide) Swipe(-120);
    SwipeNow(-120);
    // One frame is enough for slide 4 to count as shown and start its rattle timer, yet too short
    // for the timer to fire.
    Frames(1);
    ASSERT_EQ(story->story.pager.currentSlide, 4);
    ASSERT_TRUE(story->rattled);
    // Kept apart from the member, so the check further down asks about this very timer whatever
    // rattleTimer holds by then.
    const TimerHandle firstRattle = story->rattleTimer;
    EXPECT_TRUE(stage.GetTimers().IsPending(firstRattle));
    // Slides 5 and 6 inside the rattle's first delay.
    SwipeNow(-120);
    SwipeNow(-120);
    Frames(1);
    ASSERT_EQ(story->story.pager.currentSlide, 6);
    EXPECT_TRUE(story->creditsStarted);
    EXPECT_FALSE(stage.GetTimers().IsPending(firstRattle));
    EXPECT_FALSE(story->exploded) << "slide 5 was never shown";
    // The last line's starting height. The credits move up 30 units a second, so after three
    // seconds it should be 90 less. The tolerance of 2 covers about two frames of movement, one
    // unit each.
    const double endLine = story->credits->textLines.back()->y;
    Seconds(3);
    EXPECT_FALSE(story->midRattle);
    EXPECT_EQ(Played("rattle.mp3"), 0);
    EXPECT_NEAR(story->credits->textLines.back()->y, endLine - 30 * 3, 2);
}

class TabletStoryRoad : public StoryRoad {
protected:
    // The label is assigned in the body because it is a member of the base class, which an
    // initializer list here cannot name.
    TabletStoryRoad() : StoryRoad(DeviceProfile::Tablet()) { layout = "tablet"; }
};

TEST_F(TabletStoryRoad, TheStoriesFillTheTabletScreen) {
    auto* one = FinishAndGoOn<InterstitialOneState>(30);
    ASSERT_NE(one, nullptr);
    Seconds(3);
    Capture("interstitial1_slide1");
    auto* two = FinishAndGoOn<InterstitialTwoState>(60);
    ASSERT_NE(two, nullptr);
    Seconds(3);
    Swipe(-200);
    Seconds(2);
    Capture("interstitial2_slide2");
    auto* outro = FinishAndGoOn<OutroState>(90);
    ASSERT_NE(outro, nullptr);
    Seconds(5);
    for (int slide = 2; slide <= 6; ++slide) {
        Swipe(-200);
        Seconds(2);
        if (slide < 6) Capture("outro_slide" + std::to_string(slide));
    }
    EXPECT_EQ(outro->story.pager.currentSlide, 6);
    Seconds(4);
    Capture("outro_credits");
    ASSERT_NE(outro->credits, nullptr);
    RollToTheEnd(*outro->credits);
    Capture("outro_the_end");
}

}  // namespace
}  // namespace pibbet
