// The medal browser: its wheel's arithmetic, the bubble, and the wheel turned through every
// medal by drags as a player gives them; it opens from the main menu on the Android class.
#include <gtest/gtest.h>

#include <set>

#include "common/fakes/fake_game_centre.h"
#include "screens/main_menu_state.h"
#include "screens/medal_overview_state.h"
#include "screens/shop_fixture.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {

using Wheel = MedalOverviewState;

// Checks the medal wheel in two layers: its static arithmetic by tables, then a browser opened in
// a running game and turned by touches on the stage. A browser test lets Open push the screen and
// settle it, sends a drag with Flick, runs frames with Wait until the wheel rests, and only then
// reads currentID or the hands. The later fixtures reuse these helpers with another device
// profile, or with a fake game centre behind the main menu.
TEST(MedalWheel, PlacesTurnIntoAnglesAndWrapRoundTheFifteenMedals) {
    struct Angle {
        double place, degrees;
    };
    // One place is 39.6 degrees, counted from 168.12 at place 0: place 4 gives 168.12 + 158.4 =
    // 326.52, and negative places turn the other way.
    for (Angle a : {Angle{0, 168.12}, Angle{1, 207.72}, Angle{4, 326.52}, Angle{-1, 128.52}})
        EXPECT_NEAR(Wheel::AngleOf(a.place), a.degrees, 1e-9) << a.place;
    struct Wrap {
        int medal, places, result;
    };
    // Medals run from 1 to 15 with no 0: 11 + 5 = 16 wraps to 1, 5 - 5 = 0 becomes 15, and 10 + 5
    // stays 15.
    for (Wrap w : {Wrap{15, 5, 5}, Wrap{11, 5, 1}, Wrap{10, 5, 15}, Wrap{3, -5, 13}, Wrap{6, -5, 1},
                   Wrap{5, -5, 15}})
        EXPECT_EQ(Wheel::WrapMedal(w.medal, w.places), w.result) << w.medal << w.places;
    struct Round {
        double place, result;
    };
    // Halves round upwards on both sides of zero: -0.5 gives 0 and -1.5 gives -1, where std::round
    // would give -1 and -2.
    for (Round r : {Round{0.5, 1}, Round{-0.5, 0}, Round{1.49, 1}, Round{-1.5, -1}, Round{3.5, 4}})
        EXPECT_EQ(Wheel::RoundPlace(r.place), r.result) << r.place;
}

class MedalBrowserTest : public ShopFixture {
protected:
    explicit MedalBrowserTest(DeviceProfile device = DeviceProfile::Phone())
        : ShopFixture(device) {}
    MedalOverviewState* Open() {
        game.states.PushState(State_MedalOverview);
        Wait(600);
        return Top<MedalOverviewState>();
    }
    // The time is cut down to whole frames of the device: with 40 ms frames, 500 ms would run 12
    // of them.
    void Wait(double ms) { Frames(static_cast<int>(ms / stage.Device().FrameMs())); }
    std::string BubbleText(const MedalOverviewState& browser) {
        std::string text;
        for (const auto& child : browser.textGroup->Children()) {
            // The kind is checked first because the static_cast below has no check of its own.
            // Each text is followed by a bar, so the expected strings end in one.
            if (child->Kind() == ObjectKind::Text)
                text += static_cast<const Text&>(*child).GetText() + "|";
        }
        return text;
    }
    // A finger's drag down the screen by dy, released where it stops.
    void Flick(double dy) {
        // The start point is a fraction of the content size, so the same drag works on phone and
        // tablet. A positive dy brings the next medal, a negative one the medal before.
        const double x = stage.ContentWidth() * 0.6, y = stage.ContentHeight() * 0.3;
        stage.Touch(0, TouchPhase::Began, x, y);
        stage.Touch(0, TouchPhase::Moved, x, y + dy);
        stage.Touch(0, TouchPhase::Ended, x, y + dy);
    }
};

TEST_F(MedalBrowserTest, ItOpensOnSweetVictoryWithLocksOnTheMedalsNotEarned) {
    game.globals.medalManager.medalList[0].earned = true;
    MedalOverviewState* browser = Open();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(BubbleText(*browser), "Sweet Victory|Collect your first prize|in game.|");
    std::vector<int> medals;
    for (const auto& hand : browser->hands) medals.push_back(hand.medal);
    // The current medal is the second hand, with medal 15 before it. Medal 1 is therefore
    // medalList[0] but hands[1], the one hand here checked to have no lock.
    EXPECT_EQ(medals, (std::vector<int>{15, 1, 2, 3, 4}));
    EXPECT_FALSE(browser->hands[1].lock->isVisible);
    EXPECT_TRUE(browser->hands[2].lock->isVisible);
    Capture("medal_browser_phone.png");
}

TEST_F(MedalBrowserTest, AShortFlickSnapsBackAndAHiddenMedalReadsQuestionMarks) {
    MedalOverviewState* browser = Open();
    ASSERT_NE(browser, nullptr);
    Flick(6);
    Wait(500);
    for (const auto& hand : browser->hands) EXPECT_EQ(hand.position, hand.destination);
    EXPECT_EQ(browser->currentID, 1);

    // This changes the bubble without turning the wheel.
    browser->SetMedalInfo(11);  // Hang Time, hidden
    Wait(600);
    EXPECT_EQ(BubbleText(*browser), "Hang Time|???|");
}

TEST_F(MedalBrowserTest, TheWheelTurnsThroughAllFifteenMedalsAndBack) {
    MedalOverviewState* browser = Open();
    ASSERT_NE(browser, nullptr);
    std::vector<int> shown{browser->currentID};
    for (int turn = 0; turn < 15; ++turn) {
        Flick(96);  // about one place
        // The wheel has to come to rest before currentID is read, or the next drag would start
        // from a wheel still turning.
        Wait(1500);
        shown.push_back(browser->currentID);
        if (turn == 6) Capture("medal_browser_turned_phone.png");
    }
    // Fifteen turns give sixteen entries, counting the medal shown at the start, and the last one
    // is medal 1 again.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1}));
    Flick(-96);
    Wait(1500);
    EXPECT_EQ(browser->currentID, 15) << "backwards past medal 1";
    stage.Key("back", KeyPhase::Down);
    stage.Key("back", KeyPhase::Up);
    Wait(500);
    EXPECT_EQ(Top<MedalOverviewState>(), nullptr);
}

// The main menu's achievements button: the medal browser on the Android class, the game
// centre's own view on the other.
class MedalButtonTest : public MedalBrowserTest {
protected:
    explicit MedalButtonTest(DeviceProfile device) : MedalBrowserTest(device) {}
    void SetUp() override {
        MedalBrowserTest::SetUp();
        // This has to be set before TapAchievements builds the main menu, since the menu leaves
        // out its game-centre buttons when there is no game centre.
        game.services.gameCentre = &gameCentre;
    }
    void TapAchievements() {
        game.states.ChangeState(State_MainMenu);
        Wait(600);
        auto* menu = Top<MainMenuState>();
        ASSERT_NE(menu, nullptr);
        for (auto& icon : menu->imageButtons) {
            // The button is found by the start of its picture's file name, so neither its place in
            // the row nor the rest of the name matters.
            if (icon->image->File().starts_with("btn_achieve_over")) TapOn(*icon->displayGroup);
        }
        Wait(600);
    }
    FakeGameCentre gameCentre;
};

class AndroidMedalButtonTest : public MedalButtonTest {
protected:
    AndroidMedalButtonTest() : MedalButtonTest(*DeviceProfile::Named("android")) {}
};

TEST_F(AndroidMedalButtonTest, OpensTheMedalBrowser) {
    TapAchievements();
    ASSERT_NE(Top<MedalOverviewState>(), nullptr);
    EXPECT_TRUE(gameCentre.shown.empty());
    Capture("medal_browser_android.png");
}

class AppleMedalButtonTest : public MedalButtonTest {
protected:
    AppleMedalButtonTest() : MedalButtonTest(DeviceProfile::Phone()) {}
};

TEST_F(AppleMedalButtonTest, ShowsTheGameCentresAchievements) {
    TapAchievements();
    EXPECT_EQ(Top<MedalOverviewState>(), nullptr);
    EXPECT_EQ(gameCentre.shown, std::vector<std::string>{"achievements"});
}

class TabletMedalBrowserTest : public MedalBrowserTest {
protected:
    TabletMedalBrowserTest() : MedalBrowserTest(DeviceProfile::Tablet()) {}
};

TEST_F(TabletMedalBrowserTest, TurnsOnTheTabletToo) {
    MedalOverviewState* browser = Open();
    ASSERT_NE(browser, nullptr);
    Capture("medal_browser_tablet.png");
    Flick(96);
    Wait(1500);
    EXPECT_EQ(browser->currentID, 2);
}

}  // namespace
}  // namespace pibbet
