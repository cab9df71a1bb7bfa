// The opening story: its paging, its arrows, the coin and the pop that uncovers the guided
// level; and the road a new player takes to it from the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "common/frame_fixture.h"
#include "common/stage_capture.h"
#include "common/touches.h"
#include "play/gameplay_state.h"
#include "play/play_states.h"
#include "screens/intro_state.h"
#include "screens/main_menu_state.h"
#include "screens/screen_states.h"
#include "widgets/image_button.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {

// Drives the story as a player does: swipes across the middle, taps on what is shown.
class StoryPlayer {
public:
    // Time is moved on by the function passed in, so fixtures with their own Frames can share this
    // class. The stage is held by reference and must outlive the player.
    StoryPlayer(Stage& stage, std::function<void(int)> frames)
        : stage_(stage), frames_(std::move(frames)) {}
    // A negative dx drags to the left, which leads to the next slide. The 15 frames give the page
    // half a second to arrive at the fixtures' 30 frames a second.
    void Swipe(double dx) {
        SwipeAt(stage_, 400, 200, dx);
        frames_(15);
    }
    // Works out the centre first and does not look at the object again, since the tap may destroy
    // it, as it does the story's coin.
    void Tap(const DisplayObject& object) {
        const Bounds b = object.ContentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        stage_.Touch(3, TouchPhase::Began, x, y);
        stage_.Touch(3, TouchPhase::Ended, x, y);
        frames_(15);
    }

private:
    Stage& stage_;
    std::function<void(int)> frames_;
};

// Counts the plays asked for since the start, whether or not they still sound. The match is on
// part of the call, so "medal_shine" needs no file ending, and "coin_shine.wav loop" leaves out
// plays that do not loop.
int Plays(const FakeAudio& audio, const std::string& what) {
    return static_cast<int>(std::count_if(audio.calls.begin(), audio.calls.end(), [&](auto& c) {
        return c.starts_with("play ") && c.find(what) != std::string::npos;
    }));
}

// Looks at the channels, not the call log, so it tells whether the sound is still going; a stopped
// loop would still be counted by Plays. Channels are numbered from 1.
bool Looping(const FakeAudio& audio, const std::string& sound) {
    for (int channel = 1; channel <= kAudioChannels; ++channel) {
        const FakeAudio::Channel& c = audio.At(channel);
        if (c.playing && c.loop == Loop::Forever && c.sound == sound) return true;
    }
    return false;
}

class IntroStory : public FrameTest {
protected:
    explicit IntroStory(DeviceProfile device = DeviceProfile::Phone()) : FrameTest(device) {}
    void SetUp() override {
        FrameTest::SetUp();
        // Counted before the story is pushed, so the timers that belong to the rest of the game
        // are not blamed on it when it leaves.
        baseTimers = stage.GetTimers().Count();
        Register(State_Gameplay);
        RegisterIntroState(game.factory);
        // The story ends by popping itself, so it needs a state beneath it to uncover.
        game.states.PushState(State_Gameplay);
        game.states.PushState(State_Intro);
        Frames(2);
    }
    void Frames(int n) {
        // Thirty frames make one second, which is the scale for the frame counts in these tests.
        for (int i = 0; i < n; ++i) Frame(1000.0 / 30);
    }
    // The cast is unchecked: call this only while the story is on top of the stack.
    IntroState& Story() { return *static_cast<IntroState*>(game.states.Top()); }
    // Takes slide numbers from 1, as currentSlide does, while the list itself counts from 0.
    double X(int slide) { return Story().frame.pager.slides[slide - 1]->x; }
    // An arrow faded to nothing counts as not shown even if its visible flag is set. The tests
    // check that flag separately where the arrow must also ignore taps.
    bool Shown(const ImageButton& arrow) {
        return arrow.displayGroup->isVisible && arrow.displayGroup->alpha > 0;
    }
    // 140 frames are about 4.7 s, which leaves some two thirds of a second over the four the
    // entrance takes.
    void Arrive() { Frames(140); }  // the entrance: 2 s of wait, 2 s of turn
    StoryPlayer player{stage, [this](int n) { Frames(n); }};
    const double W = stage.Device().contentWidth;
    std::size_t baseTimers = 0;
};

TEST_F(IntroStory, OpensOnlyOnceTheFirstSlideHasTurnedInAndPagesBySwipesOfMoreThanForty) {
    IntroState& story = Story();
    ASSERT_EQ(story.frame.pager.Count(), 5);
    // Only two frames have run since the push, so this swipe, long enough to turn a page later on,
    // falls in the entrance and must be ignored.
    player.Swipe(-200);  // during the entrance
    EXPECT_EQ(story.frame.pager.currentSlide, 1);
    EXPECT_FALSE(Shown(*story.frame.nextButton));
    EXPECT_FALSE(story.frame.nextButton->displayGroup->isVisible) << "an unseen arrow is inert";

    Arrive();
    EXPECT_EQ(X(1), W / 2);
    EXPECT_EQ(story.frame.pager.slides[0]->rotation, 0);
    EXPECT_EQ(story.frame.logo, nullptr);
    EXPECT_TRUE(Shown(*story.frame.nextButton));
    EXPECT_FALSE(Shown(*story.frame.prevButton));

    player.Swipe(-40);  // exactly 40 settles back
    EXPECT_EQ(story.frame.pager.currentSlide, 1);
    EXPECT_EQ(X(1), W / 2);
    player.Swipe(40);
    EXPECT_EQ(X(1), W / 2);
    player.Swipe(-600);  // pages once, however far
    EXPECT_EQ(story.frame.pager.currentSlide, 2);
    // Slides lie one content width apart: the centre of slide 1 moves from W / 2 to W / 2 - W, and
    // slide 2 takes the middle.
    EXPECT_EQ(X(1), -0.5 * W);
    EXPECT_EQ(X(2), W / 2);
    EXPECT_TRUE(Shown(*story.frame.prevButton));

    player.Tap(*story.frame.prevButton->image);
    EXPECT_EQ(story.frame.pager.currentSlide, 1);
    EXPECT_FALSE(story.frame.prevButton->displayGroup->isVisible);
    // Four taps lead from slide 1 to slide 5, where the next arrow goes away and a further swipe
    // has nowhere to turn.
    for (int i = 0; i < 4; ++i) player.Tap(*story.frame.nextButton->image);
    EXPECT_EQ(story.frame.pager.currentSlide, 5);
    EXPECT_FALSE(story.frame.nextButton->displayGroup->isVisible) << "only the coin leads on";
    player.Swipe(-300);
    EXPECT_EQ(story.frame.pager.currentSlide, 5);

    // The back key must not skip the story: both states are still on the stack afterwards.
    stage.Key("back", KeyPhase::Up);
    Frames(10);
    EXPECT_EQ(StackIds(), (std::vector<int>{State_Gameplay, State_Intro}));
}

TEST_F(IntroStory, EachSlidesEffectStartsOnceAndTheCoinCallsOnlyFromTheLastSlide) {
    Arrive();
    IntroState& story = Story();
    player.Swipe(-100);
    Frames(30);
    EXPECT_TRUE(story.blinking);
    EXPECT_EQ(Plays(audio, "oooh.mp3"), 1);
    player.Swipe(-100);
    player.Swipe(100);  // back to the child: no second start
    Frames(10);
    EXPECT_EQ(Plays(audio, "oooh.mp3"), 1);
    // From slide 2 these pass 3 and 4 and stop on 5, where the capsule starts to shake.
    for (int i = 0; i < 3; ++i) player.Swipe(-100);
    EXPECT_EQ(story.frame.pager.currentSlide, 5);
    EXPECT_TRUE(story.jerking);
    Frames(60);
    EXPECT_TRUE(story.moneyShot->isVisible) << "the capsule has broken";
    EXPECT_FALSE(story.jerkFrame->isVisible || story.unjerkFrame->isVisible);
    // One more second, to catch a shake that would go on swapping its two frames over the broken
    // capsule.
    Frames(30);
    EXPECT_TRUE(story.moneyShot->isVisible) << "the shaking stays over";
    // Taken once the blink has been heard, so the silence checked ten seconds later is that of a
    // loop that did sound before.
    const int blinks = Plays(audio, "child_blink.mp3"), shines = Plays(audio, "medal_shine");
    EXPECT_GT(blinks, 0);
    Frames(300);  // the child's loops go on, silently, while the machine is shown
    EXPECT_EQ(Plays(audio, "child_blink.mp3"), blinks);
    EXPECT_EQ(Plays(audio, "medal_shine"), shines);

    EXPECT_EQ(Plays(audio, "coin_shine.wav loop"), 1);
    EXPECT_TRUE(Looping(audio, "coin_shine.wav"));
    // Leaves the last slide for the fourth and comes back, which must not start a second loop over
    // the first.
    player.Swipe(100);
    player.Swipe(-100);
    EXPECT_EQ(Plays(audio, "coin_shine.wav loop"), 1) << "one shine loop however often";
}

TEST_F(IntroStory, TheCoinOpensTheMachineAndTheStoryPopsToTheLevelBeneath) {
    Arrive();
    IntroState& story = Story();
    for (int i = 0; i < 4; ++i) player.Swipe(-100);
    ASSERT_NE(story.fakeCoin, nullptr);
    // Kept from before the tap, because the coin is gone after it and the second tap needs the
    // same place.
    const Bounds coin = story.fakeCoin->ContentBounds();
    player.Tap(*story.fakeCoin);
    EXPECT_TRUE(story.coinDropped);
    EXPECT_EQ(story.fakeCoin, nullptr);
    const BoardValue* started = game.globals.medalBlackboard.Find("GameStarted");
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(*started, BoardValue(true));
    // The number of entries after the first tap. It must be the same once the further taps and the
    // swipe have been tried.
    const std::size_t posts = game.globals.medalBlackboard.Iterate().size();
    // A second tap where the coin was does nothing, nor does a swipe or the arrow back now.
    stage.Touch(3, TouchPhase::Began, (coin.xMin + coin.xMax) / 2, (coin.yMin + coin.yMax) / 2);
    stage.Touch(3, TouchPhase::Ended, (coin.xMin + coin.xMax) / 2, (coin.yMin + coin.yMax) / 2);
    player.Swipe(200);
    player.Tap(*story.frame.prevButton->image);
    EXPECT_EQ(game.globals.medalBlackboard.Iterate().size(), posts);
    EXPECT_EQ(story.frame.pager.currentSlide, 5);
    EXPECT_FALSE(Looping(audio, "coin_shine.wav")) << "the tap stops the coin's shine";

    // The tap on the coin, the swipe and the tap on the arrow ran 15 frames each, so the checks
    // below come 180 frames, or six seconds, after the coin was tapped.
    Frames(135);  // the drop, the three turns of the knob, the machine's rise
    EXPECT_EQ(story.knobImage->rotation, 360);
    EXPECT_TRUE(story.openDoor->isVisible);
    EXPECT_EQ(Plays(audio, "knob_turning.mp3"), 3);
    // The story pops itself during these five seconds, so from here on only the stack and the
    // sounds are looked at, not the story.
    Frames(150);
    EXPECT_EQ(StackIds(), std::vector<int>{State_Gameplay});
    EXPECT_EQ(Plays(audio, "swoosh.mp3"), 1);
}

TEST_F(IntroStory, LeavesNoDelayOrTweenBehindWhenItGoes) {
    Arrive();
    for (int i = 0; i < 3; ++i) player.Swipe(-100);  // every slide's loop is running
    ASSERT_GT(stage.GetTimers().Count(), baseTimers);
    // Sent as bare touches because Swipe would run 15 frames and let the page arrive. The finger
    // moves 100 to the left, over the limit of forty, so the page is still turning when the state
    // is popped.
    stage.Touch(2, TouchPhase::Began, 400, 200);
    stage.Touch(2, TouchPhase::Ended, 300, 200);  // and a page is on its way
    game.states.PopState();
    Frames(9);  // just past the fade-out, well before the page would arrive
    EXPECT_EQ(StackIds(), std::vector<int>{State_Gameplay});
    // Back to the count from before the story: a delay left running would later call into a state
    // that no longer exists.
    EXPECT_EQ(stage.GetTimers().Count(), baseTimers);
    EXPECT_EQ(stage.GetTweens().Count(), 0u);
    Frames(200);  // nothing of the story fires after it has gone
}

// A new player's road from the main menu: Play! starts the guided level, the story runs over
// it, and the coin uncovers it.
class NewPlayerStory : public FrameTest {
protected:
    // The layout goes into the names of the captured pictures, so phone and tablet do not
    // overwrite each other's.
    explicit NewPlayerStory(DeviceProfile device = DeviceProfile::Phone())
        : FrameTest(device), layout(device.IsTablet() ? "tablet" : "phone") {}
    void SetUp() override {
        // A profile of a player who has finished nothing.
        std::ofstream progress(stage.Dirs().documents + "/progress.dat");
        // Each level takes three lines, and a best time of -1 marks it as not finished. With level
        // 1 unfinished, Play! leads to the guided level.
        for (int level = 1; level <= 90; ++level) progress << "-1\n0\nf\n";
        // Closed by hand so that the text is on disk before FrameTest::SetUp runs; left to its
        // destructor, the stream could hold it back until the end of this method.
        progress.close();
        FrameTest::SetUp();
        RegisterPlayStates(game.factory);
        RegisterScreenStates(game.factory);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame(1000.0 / 30);
    }
    // Steps one frame at a time and stops as soon as the wanted screen is on top. The default
    // limit is ten seconds, after which the result is null.
    template <class T>
    T* RunUntilTop(int maxFrames = 300) {
        for (int i = 0; i < maxFrames && !Top<T>(); ++i) Frames(1);
        return Top<T>();
    }
    // Each ASSERT leaves this method when it fails, so no later step uses a screen that never
    // came.
    void Walk() {
        auto* menu = RunUntilTop<MainMenuState>();
        ASSERT_NE(menu, nullptr);
        Frames(60);
        TapOn(*menu->textButtons.at(0)->displayGroup);  // Play!
        IntroState* story = RunUntilTop<IntroState>();
        ASSERT_NE(story, nullptr) << "Play! did not open the story";
        StoryPlayer player{stage, [this](int n) { Frames(n); }};
        // The story takes no swipes until its entrance is over, so the first page turn has to wait
        // for it.
        Frames(140);
        // Uses both ways of paging: slides 2 and 4 are reached by a swipe, 3 and 5 by the next
        // arrow. The slide is checked after each step, so a missed page stops the walk where it
        // happened.
        for (int slide = 2; slide <= 5; ++slide) {
            if (slide % 2) {
                player.Tap(*story->frame.nextButton->image);
            } else {
                player.Swipe(-120);
            }
            ASSERT_EQ(story->frame.pager.currentSlide, slide);
            if (slide == 2) {
                EXPECT_TRUE(story->blinkImage->isVisible) << "the child blinks on arrival";
                EXPECT_TRUE(CaptureStage(stage, "intro_slide2_" + layout + ".png"));
            }
        }
        Frames(20);
        EXPECT_TRUE(CaptureStage(stage, "intro_slide5_" + layout + ".png"));
        player.Tap(*story->fakeCoin);
        // With the 15 frames of the tap this is 3.5 s after the coin, while the machine is still
        // at work and the story has not yet popped.
        Frames(90);
        EXPECT_TRUE(CaptureStage(stage, "intro_zoom_" + layout + ".png"));
        // The level lies under the story all along but counts as top only once the story has
        // popped, so this waits for the end of the machine's scene.
        auto* play = RunUntilTop<GameplayState>();
        ASSERT_NE(play, nullptr) << "the story did not give way to the level";
        EXPECT_EQ(play->levelIndex, 0);
        // One state left means the story is gone from the stack and not merely covered.
        EXPECT_EQ(game.states.Snapshot().size(), 1u);
        EXPECT_NE(game.globals.medalBlackboard.Find("GameStarted"), nullptr);
        Frames(20);
        EXPECT_TRUE(CaptureStage(stage, "intro_level0_" + layout + ".png"));
    }
    std::string layout;
};

TEST_F(NewPlayerStory, PlayOnThePhoneLeadsThroughTheStoryIntoTheGuidedLevel) {
    Walk();
}

// The test framework builds fixtures without arguments, so the tablet needs a class of its own to
// pass its profile on.
class TabletNewPlayerStory : public NewPlayerStory {
protected:
    TabletNewPlayerStory() : NewPlayerStory(DeviceProfile::Tablet()) {}
};

TEST_F(TabletNewPlayerStory, PlayOnTheTabletLeadsThroughTheStoryIntoTheGuidedLevel) {
    Walk();
}

}  // namespace
}  // namespace pibbet
