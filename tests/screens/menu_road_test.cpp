// The road from the main menu into a level and back, driven by taps as a player would.
#include <gtest/gtest.h>

#include "common/fakes/fake_game_centre.h"
#include "common/fakes/fake_url_opener.h"
#include "common/frame_fixture.h"
#include "common/stage_capture.h"
#include "common/touches.h"
#include "play/level_list.h"
#include "play/play_args.h"
#include "screens/level_select_state.h"
#include "screens/main_menu_state.h"
#include "screens/screen_states.h"

namespace pibbet {
namespace {

// Drives the main menu and the level select on a simulated stage: taps and keys go in, frames are
// run, and then the state stack or the top screen's own members are read. No test pushes the menu
// at its start, because running frames on an empty stack brings it up. Progress lives in the
// shared playerProgress, so it has to be set with Finish before the screen that reads it opens.
// Some rules, such as the page of a level, are checked without a stage, and the tablet fixture
// repeats the road with its own pictures.
class MenuRoadTest : public FrameTest {
protected:
    explicit MenuRoadTest(DeviceProfile device = DeviceProfile::Phone()) : FrameTest(device) {}
    void SetUp() override {
        FrameTest::SetUp();
        RegisterScreenStates(game.factory);
        // Gameplay is registered with its argument type, so a test can ask Built for the state and
        // read which level was requested.
        Register<GameplayArgs>(State_Gameplay, {.preload = true});
    }
    void Frames(int n) {
        // The step is fixed at a thirtieth of a second whatever the device, so Frames(30) is one
        // second.
        for (int i = 0; i < n; ++i) Frame(1000.0 / 30);
    }
    // The namespace is spelled out because these members hide the free functions of the same name.
    void TapAt(double x, double y) { pibbet::TapAt(stage, x, y); }
    void TapOn(const DisplayObject& object) { pibbet::TapOn(stage, object); }
    template <class T>
    T* Top() {
        // Gives null when another kind of screen is on top, which the tests use to tell where they
        // are.
        return dynamic_cast<T*>(game.states.Top());
    }
    // A best time below zero means unfinished, so any time from zero up marks the level as done.
    void Finish(int level, double time) { game.globals.playerProgress[level].bestTime = time; }
    // Captions come in button order, so comparing the list checks the order of the buttons as well
    // as their presence.
    std::vector<std::string> Captions(const MainMenuState& menu) {
        std::vector<std::string> captions;
        for (const auto& b : menu.textButtons) captions.push_back(b->textPart->GetText());
        return captions;
    }
    std::vector<std::string> Icons(const MainMenuState& menu) {
        std::vector<std::string> icons;
        for (const auto& b : menu.imageButtons) icons.push_back(b->image->File());
        return icons;
    }
    void Capture(const std::string& name) { EXPECT_TRUE(CaptureStage(stage, name)); }
    // Level 1's place among the first page's tiles: after the guided level's, when it ships.
    std::size_t LevelOneTile() { return LevelList::Ships(0, stage.Dirs().resources) ? 1 : 0; }
    // Opens the level select from the main menu, the way a returning player does.
    LevelSelectState* OpenLevelSelect() {
        // Call Finish(1, ...) first: for a new player Play! starts the guided level when it ships,
        // and this would return null. The checks are EXPECT with a return because ASSERT cannot be
        // used in a function that returns a value.
        Frames(10);
        auto* menu = Top<MainMenuState>();
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        TapOn(*menu->textButtons.at(0)->displayGroup);  // Play!
        Frames(30);
        return Top<LevelSelectState>();
    }
};

TEST_F(MenuRoadTest, ANewPlayerStartsWithTheGuidedLevelAndAReturningOneGetsTheLevelSelect) {
    Frames(10);
    auto* menu = Top<MainMenuState>();
    ASSERT_NE(menu, nullptr);
    TapOn(*menu->textButtons.at(0)->displayGroup);
    Frames(30);
    // The guided level is played only once its file ships; until then a new player gets the
    // level select, where level 1 is open, rather than a level that cannot load.
    if (LevelList::Ships(0, stage.Dirs().resources)) {
        ASSERT_NE(Built(State_Gameplay), nullptr);
        const GameplayArgs* push = Built(State_Gameplay)->args.Get<GameplayArgs>();
        ASSERT_NE(push, nullptr);
        EXPECT_EQ(push->level.AsInt(-1), 0);
        EXPECT_EQ(push->returnState, State_LevelSelect);
    } else {
        EXPECT_EQ(Built(State_Gameplay), nullptr);
        auto* select = Top<LevelSelectState>();
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->screens.at(0)->buttons.at(0)->levelIndex, 1) << "no guided-level tile";
        EXPECT_TRUE(select->screens.at(0)->buttons.at(0)->isAvailable);
    }
    // Emptying the stack lets OpenLevelSelect find a fresh main menu, this time with level 1
    // finished, so Play! has to lead to the level select.
    game.states.ClearStates();

    Finish(1, 20);
    ASSERT_NE(OpenLevelSelect(), nullptr);
}

TEST_F(MenuRoadTest, AMenuButtonShowsOnlyOnceItsScreenIsThereAndThenOpensIt) {
    Frames(10);
    auto* menu = Top<MainMenuState>();
    ASSERT_NE(menu, nullptr);
    // Only the buttons of screens that are built show.
    std::vector<std::string> shown{"Play!"};
    for (auto [caption, id] :
         {std::pair{"Gumdrop Shop", State_Purchase}, std::pair{"Options", State_Options},
          std::pair{"Custom Levels", State_CustomList}}) {
        // The expected list follows what the factory has, in the menu's own order, so the check
        // holds whichever of these screens are registered.
        if (game.factory.Has(id)) shown.push_back(caption);
    }
    EXPECT_EQ(Captions(*menu), shown);
    EXPECT_EQ(Icons(*menu), (std::vector<std::string>{"facebook.png", "twitter.png"}))
        << "no game centre, no game-centre buttons";

    FakeGameCentre gameCentre;
    FakeUrlOpener urlOpener;
    game.services.gameCentre = &gameCentre;
    game.services.urlOpener = &urlOpener;
    // The open menu was put together without these screens and services, so they are set up first
    // and the menu is then entered anew. The old pointer must be fetched again after that.
    for (StateId id : {State_Purchase, State_Options, State_CustomList}) Register(id);
    game.states.ChangeState(State_MainMenu);
    Frames(10);
    menu = Top<MainMenuState>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Captions(*menu),
              (std::vector<std::string>{"Play!", "Gumdrop Shop", "Options", "Custom Levels"}));
    struct Case {
        std::size_t button;
        StateId opens;
    };
    // Button 0 is Play!, so the cases start at 1. Each screen is pushed over the menu and popped
    // again, which keeps the menu and its buttons alive for the next case.
    for (Case c : {Case{1, State_Purchase}, Case{2, State_Options}, Case{3, State_CustomList}}) {
        SCOPED_TRACE(c.opens);
        TapOn(*menu->textButtons.at(c.button)->displayGroup);
        Frames(10);
        EXPECT_EQ(StackIds(), (std::vector<int>{State_MainMenu, c.opens}));
        game.states.PopState();
        Frames(10);
    }
    ASSERT_EQ(Icons(*menu),
              (std::vector<std::string>{"btn_achieve_over.png", "btn_leaders_over.png",
                                        "facebook.png", "twitter.png"}));
    // One tap on each icon in row order: the first two must reach the game centre and the last two
    // the URL opener, each recorded in the order tapped.
    for (const auto& icon : menu->imageButtons) TapOn(*icon->displayGroup);
    EXPECT_EQ(gameCentre.shown, (std::vector<std::string>{"achievements", "leaderboards"}));
    EXPECT_EQ(urlOpener.opened, (std::vector<std::string>{game.settings.facebookPageUrl,
                                                          game.settings.twitterPageUrl}));
    game.states.ClearStates();
    Frames(10);
}

TEST_F(MenuRoadTest, StartLevelOneFromTheLevelSelectAndComeBack) {
    Finish(1, 20);
    LevelSelectState* select = OpenLevelSelect();
    ASSERT_NE(select, nullptr);
    Capture("levelselect_act1_phone.png");
    // The tile belongs to the level select, which the tap replaces, so it must not be used after
    // the frames below.
    const LevelButton& tile = *select->screens.at(0)->buttons.at(LevelOneTile());
    ASSERT_EQ(tile.levelIndex, 1);
    TapOn(*tile.image);
    Frames(30);
    // The level stands alone on the stack: it takes the place of the level select instead of lying
    // over it.
    EXPECT_EQ(StackIds(), std::vector<int>{State_Gameplay});
    EXPECT_EQ(Built(State_Gameplay)->args.Get<GameplayArgs>()->level.AsInt(), 1);

    game.states.ChangeState(State_LevelSelect);  // what the level does when it is left
    Frames(10);
    ASSERT_NE(Top<LevelSelectState>(), nullptr);
    stage.Key("back", KeyPhase::Down);
    stage.Key("back", KeyPhase::Up);
    Frames(20);
    EXPECT_NE(Top<MainMenuState>(), nullptr) << "the emptied stack brings the menu back";
}

TEST_F(MenuRoadTest, EveryLevelUpToTheFirstUnfinishedOneIsOpen) {
    struct Case {
        int finished;  // levels 1..finished have a best time
        int lastOpen;
    };
    for (Case c : {Case{0, 1}, Case{5, 6}, Case{90, 90}}) {
        // All 90 levels are written for each case, so nothing is left from the case before. With 5
        // finished, level 6 is the last open one; with 90 finished there is no 91 to open.
        for (int i = 1; i <= 90; ++i)
            game.globals.playerProgress[i].bestTime = i <= c.finished ? 10.0 : -1.0;
        // This screen never goes on the state stack, so the test itself has to call PreLoad before
        // reading the pages and Exit at the end.
        LevelSelectState select(game);
        select.PreLoad();
        int lastOpen = 0;
        for (auto& page : select.screens) {
            for (auto& b : page->buttons) {
                if (b->isAvailable) lastOpen = std::max(lastOpen, b->levelIndex);
            }
        }
        EXPECT_EQ(lastOpen, c.lastOpen) << c.finished << " finished";
        EXPECT_TRUE(select.screens.at(0)->buttons.at(0)->isAvailable)
            << "the first tile (the guided level, or level 1 until it ships) is always open";
        select.Exit();
    }
}

TEST(LevelSelect, OpensOnThePageOfTheLastLevelPlayed) {
    struct Case {
        int level, page;
    };
    // A page holds 15 levels: 31 gives (31 - 1) / 15 + 1 = 3, while 30 still gives 2. Numbers
    // outside 1 to 90 fall back to page 1.
    for (Case c : {Case{31, 3}, Case{30, 2}, Case{-1, 1}, Case{0, 1}, Case{91, 1}, Case{90, 6},
                   Case{1, 1}}) {
        EXPECT_EQ(LevelSelectState::PageOf(c.level), c.page) << c.level;
    }
}

TEST(LevelSelect, MedalsFollowTheBestTime) {
    LevelTimes t = LevelList::GetTimes(1);
    // A gold time must be the shorter one, or the case just above gold could lie above silver too
    // and expect the wrong count.
    ASSERT_GT(t.silver, t.gold);
    struct Case {
        double best;
        int medals;
    };
    // Both limits are inclusive: a time equal to silver already earns two medals and one equal to
    // gold three. A time of 0 earns only the first, and -1 none.
    for (Case c : {Case{-1, 0}, Case{0, 1}, Case{t.silver + 0.01, 1}, Case{t.silver, 2},
                   Case{t.gold + 0.01, 2}, Case{t.gold, 3}, Case{t.gold / 2, 3}}) {
        EXPECT_EQ(MedalsFor(c.best, t.silver, t.gold), c.medals) << c.best;
    }
}

TEST_F(MenuRoadTest, ASwipeOfFortyUnitsSpringsBackAndOneMoreTurnsThePage) {
    Finish(1, 20);
    LevelSelectState* select = OpenLevelSelect();
    ASSERT_NE(select, nullptr);
    // The finger travels in two moves and lifts where it stopped, so dx is the whole distance. The
    // frames afterwards let the page finish sliding before its place is read.
    auto swipe = [&](double dx) {
        stage.Touch(0, TouchPhase::Began, 400, 300);
        stage.Touch(0, TouchPhase::Moved, 400 + dx / 2, 300);
        stage.Touch(0, TouchPhase::Moved, 400 + dx, 300);
        stage.Touch(0, TouchPhase::Ended, 400 + dx, 300);
        Frames(20);
    };
    swipe(-40);
    EXPECT_EQ(select->currentScreen, 1);
    EXPECT_EQ(select->screens[0]->displayGroup->x, 0);
    // Pages lie side by side, one background width plus a gap of 20 apart. The screens list counts
    // from 0, while currentScreen counts from 1.
    EXPECT_EQ(select->screens[1]->displayGroup->x, select->bgWidth + 20);
    // Dragging left goes forward, and 41 is just past the limit that 40 does not cross.
    swipe(-41);
    EXPECT_EQ(select->currentScreen, 2);
    EXPECT_EQ(select->screens[1]->displayGroup->x, 0);
    EXPECT_EQ(select->screens[0]->displayGroup->x, -(select->bgWidth + 20));
    EXPECT_EQ(select->screenMarkers[1]->alpha, 1);
    EXPECT_NEAR(select->screenMarkers[0]->alpha, 0.3, 1e-9);
    swipe(41);
    EXPECT_EQ(select->currentScreen, 1);
    swipe(41);
    EXPECT_EQ(select->currentScreen, 1) << "no page before the first";
}

TEST_F(MenuRoadTest, EachActHasItsBackgroundWhileItsPagesShow) {
    // With every level finished, all pages show open tiles in the pictures.
    for (int i = 1; i <= 90; ++i) Finish(i, 999);
    LevelSelectState* select = OpenLevelSelect();
    ASSERT_NE(select, nullptr);
    Capture("mainmenu_phone_levelselect_all_open.png");
    for (int page = 2; page <= 6; ++page) {
        select->NextScreen();
        Frames(20);
        // Each act has two pages: pages 1 and 2 give act 1, 3 and 4 act 2, 5 and 6 act 3. An x of
        // 360 is where the background of the act being shown must stand.
        int act = (page + 1) / 2;
        EXPECT_EQ(select->backgrounds[act - 1].image->x, 360) << "page " << page;
        if (page % 2 == 1) Capture("levelselect_act" + std::to_string(act) + "_phone.png");
    }
}

class TabletMenuRoadTest : public MenuRoadTest {
protected:
    TabletMenuRoadTest() : MenuRoadTest(DeviceProfile::Tablet()) {}
};

TEST_F(TabletMenuRoadTest, MenuAndLevelSelectUseTheTabletPictures) {
    Frames(10);
    Capture("mainmenu_tablet.png");
    Finish(1, 20);
    LevelSelectState* select = OpenLevelSelect();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->backgrounds[0].image->File(), "levelselect_act1_ipad.jpg");
    EXPECT_EQ(select->bgWidth, 1024);
    EXPECT_EQ(select->screenMarkers[0]->radius, 10);
    // The picture is taken before the page turns, so pages 1, 3 and 5 each show a new act. The
    // sixth NextScreen is called on page 6 and must change nothing.
    for (int page = 1; page <= 6; ++page) {
        if (page % 2 == 1)
            Capture("levelselect_act" + std::to_string((page + 1) / 2) + "_tablet.png");
        select->NextScreen();
        Frames(20);
    }
    EXPECT_EQ(select->currentScreen, 6) << "no page after the last";
}

}  // namespace
}  // namespace pibbet
