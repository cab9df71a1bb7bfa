/*
 * Checks which tutorial cards are chosen for a given progress, and how the slideshow pages through
 * them. The card list is tested first as a plain function of the progress table and the device.
 * The fixture then opens the screen above an options state with five levels finished, so the
 * paging tests work on seven slides. Swipes and button presses both change the same pager, whose
 * page number also decides which arrows are visible.
 */
#include <gtest/gtest.h>

#include "common/frame_fixture.h"
#include "common/stage_capture.h"
#include "common/touches.h"
#include "platform/display.h"
#include "screens/tutorial_menu_state.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {

// The list is the finger card plus one card for each level up to the first unfinished one: none
// finished gives 2 and five finished give 7. With every level finished it ends at 19, as there are
// not 90 cards.
TEST(SlideshowCards, RunFromTheFingerCardToTheFirstLevelNotFinished) {
    struct Case {
        const char* what;
        int finishedUpTo;  // levels 1..n finished
        double time;
        std::size_t count;
    };
    const Case cases[] = {
        {"no level finished", 0, 2.5, 2},
        {"levels 1 to 5", 5, 2.5, 7},
        {"1 to 5 with a power-up only", 5, 0, 7},
        {"every level", 90, 2.5, 19},
    };
    for (const Case& c : cases) {
        ProgressTable progress{};
        // Unfinished has to be written as -1, because a time of 0 counts as finished: the third
        // case expects the same 7 cards with it.
        for (auto& p : progress) p.bestTime = -1;
        for (int i = 1; i <= c.finishedUpTo; ++i) progress[i].bestTime = c.time;
        std::vector<std::string> cards = SlideshowCards(progress, DeviceProfile::Phone());
        EXPECT_EQ(cards.size(), c.count) << c.what;
        EXPECT_EQ(cards.front(), "tute_finger_pibbet.png") << c.what;
    }
    ProgressTable fresh{};
    for (auto& p : fresh) p.bestTime = -1;
    // The tablet gets the same two cards under names ending in _ipad.
    EXPECT_EQ(
        SlideshowCards(fresh, DeviceProfile::Tablet()),
        (std::vector<std::string>{"tute_finger_pibbet_ipad.png", "tute_get_to_hatch_ipad.png"}));
}

class Slideshow : public FrameTest {
protected:
    explicit Slideshow(DeviceProfile device = DeviceProfile::Phone()) : FrameTest(device) {}
    void SetUp() override {
        FrameTest::SetUp();
        Register(State_Options);
        RegisterTutorialMenuState(game.factory);
        for (auto& p : game.globals.playerProgress) p.bestTime = -1;
        // Must come before the push below, since the card list depends on the progress at the time
        // the screen is made.
        for (int i = 1; i <= 5; ++i) game.globals.playerProgress[i].bestTime = 3;
        // Lies underneath so that closing the slideshow has a state to return to.
        game.states.PushState(State_Options);
        game.states.PushState(State_TutorialMenu);
        Frames(12);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The cast is unchecked, so call this only while the tutorial menu is on top.
    TutorialMenuState& Show() { return *static_cast<TutorialMenuState*>(game.states.Top()); }
    void Swipe(double dx) {
        SwipeAt(stage, 400, 200, dx);
        Frames(12);
    }
    void Press(const ImageButton& b) {
        // Aims at the middle of what the button draws, so the press follows it to wherever the
        // layout puts it.
        const Bounds box = b.displayGroup->ContentBounds();
        const double x = (box.xMin + box.xMax) / 2, y = (box.yMin + box.yMax) / 2;
        stage.Touch(3, TouchPhase::Began, x, y);
        stage.Touch(3, TouchPhase::Ended, x, y);
        Frames(12);
    }
};

TEST_F(Slideshow, PagesBySwipesOfMoreThanFortyAndByItsButtons) {
    TutorialMenuState& show = Show();
    ASSERT_EQ(show.pager.Count(), 7);
    const double W = stage.Device().contentWidth;
    // Slides stand side by side, one screen width apart, with the current one centred at W / 2.
    // The slides vector counts from 0 while currentSlide counts from 1.
    EXPECT_EQ(show.pager.slides[0]->x, W / 2);
    EXPECT_EQ(show.pager.slides[1]->x, 1.5 * W);
    EXPECT_EQ(show.prevButton->displayGroup->alpha, 0);
    EXPECT_EQ(show.nextButton->displayGroup->alpha, 1);

    Swipe(-40);  // exactly 40 settles back
    EXPECT_EQ(show.pager.currentSlide, 1);
    EXPECT_EQ(show.pager.slides[0]->x, W / 2);
    // One unit past the threshold turns the page, and the whole row moves left by W: slide 1 goes
    // from W / 2 to -W / 2.
    Swipe(-41);
    EXPECT_EQ(show.pager.currentSlide, 2);
    EXPECT_EQ(show.pager.slides[0]->x, -0.5 * W);
    EXPECT_EQ(show.pager.slides[1]->x, W / 2);
    EXPECT_EQ(show.prevButton->displayGroup->alpha, 1);

    Press(*show.prevButton);
    EXPECT_EQ(show.pager.currentSlide, 1);
    EXPECT_EQ(show.prevButton->displayGroup->alpha, 0);
    for (int i = 0; i < 6; ++i) Press(*show.nextButton);
    EXPECT_EQ(show.pager.currentSlide, 7);
    EXPECT_EQ(show.nextButton->displayGroup->alpha, 0);
    Swipe(-300);  // nothing after the last
    EXPECT_EQ(show.pager.currentSlide, 7);
    EXPECT_EQ(show.pager.slides[6]->x, W / 2);

    // Only the close button leaves; the back key keeps the slideshow on top.
    stage.Key("back", KeyPhase::Up);
    Frames(12);
    EXPECT_EQ(game.states.Top()->type, State_TutorialMenu);
    Press(*show.closeButton);
    EXPECT_EQ(StackIds(), std::vector<int>{State_Options});
}

class TabletSlideshow : public Slideshow {
protected:
    TabletSlideshow() : Slideshow(DeviceProfile::Tablet()) {}
};

// Every card and button picture is there, on both layouts; a page of each is kept for review.
TEST_F(Slideshow, ShowsItsPicturesOnThePhone) {
    // On slide 2 of 7 both arrows are shown, so the captured page has the two of them.
    Swipe(-100);
    for (const auto& card : Show().pager.slides)
        EXPECT_TRUE(static_cast<const Image&>(*card).Loaded());
    EXPECT_TRUE(Show().nextButton->image->Loaded());
    EXPECT_TRUE(CaptureStage(stage, "slideshow_phone.png"));
}

TEST_F(TabletSlideshow, ShowsItsPicturesOnTheTablet) {
    Swipe(-100);
    for (const auto& card : Show().pager.slides)
        EXPECT_TRUE(static_cast<const Image&>(*card).Loaded());
    EXPECT_TRUE(Show().prevButton->image->Loaded());
    EXPECT_TRUE(CaptureStage(stage, "slideshow_tablet.png"));
}

}  // namespace
}  // namespace pibbet
