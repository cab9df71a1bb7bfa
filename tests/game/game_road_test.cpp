// The whole game walked by a player's taps, keys and swipes from a fresh start, on each device
// class: the menu's screens, the shop with a purchase, the guided level, every act of the
// level select, a level with its pause menu and power-up bar played to its summary, and the
// custom levels against the fake game server with a download and a rating, and the editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "community/custom_list_state.h"
#include "community/level_listing.h"
#include "community/list_pause_state.h"
#include "editor/level_editor_state.h"
#include "platform/input_recording.h"
#include "play/gameplay_state.h"
#include "play/pause_state.h"
#include "play/summary_state.h"
#include "road_fixture.h"
#include "screens/credits_state.h"
#include "screens/dressing_room_state.h"
#include "screens/level_select_state.h"
#include "screens/main_menu_state.h"
#include "screens/medal_overview_state.h"
#include "screens/options_state.h"
#include "screens/purchase_confirm_state.h"
#include "screens/purchase_panel.h"
#include "screens/purchase_state.h"

namespace pibbet {
namespace {

using testing::ReadFixture;

class WholeGame : public GameRoad {
protected:
    MainMenuState* Menu() {
        auto* menu = RunUntilTop<MainMenuState>(600);
        EXPECT_NE(menu, nullptr) << "the game never reached its main menu";
        Frames(60);  // the menu's entrance
        return menu;
    }
    MainMenuState* BackToMenu() {
        for (int i = 0; i < 4 && !Top<MainMenuState>(); ++i) KeyTo<BaseState>("back");
        EXPECT_NE(Top<MainMenuState>(), nullptr);
        return Top<MainMenuState>();
    }

    // Options, its credits and its dressing room.
    void WalkOptions() {
        ASSERT_TRUE(TapTo<OptionsState>(Caption("Options"), "Options"));
        Capture("options");
        ASSERT_TRUE(TapTo<CreditsState>(Caption("Credits"), "Credits"));
        Frames(120);
        Capture("credits");
        ASSERT_TRUE(TapTo<OptionsState>(&stage.Root(), "a tap on the credits"));
        ASSERT_TRUE(TapTo<DressingRoomState>(Picture("options_btn_dressingroom_off"),
                                             "the dressing room button"));
        Capture("dressing_room");
        ASSERT_TRUE(KeyTo<OptionsState>("back"));
        ASSERT_TRUE(KeyTo<MainMenuState>("back"));
    }

    // Drags the shop's belt, a sweep at a time, until the card stands in the middle.
    void BringIntoView(PurchaseState& shop, int row) {
        const double mid = stage.ContentWidth() / 2, y = stage.ContentHeight() * 0.3;
        for (int sweep = 0; sweep < 60; ++sweep) {
            const PurchasePanel& card = *shop.panelList[row - 1];
            const double x = shop.slideGroup->x + card.displayGroup->x + card.panelImg->Width() / 2;
            const double d = std::clamp(mid - x, -250.0, 250.0);
            if (std::abs(d) < 1) return;
            stage.Touch(0, TouchPhase::Began, mid, y);
            stage.Touch(0, TouchPhase::Moved, mid + d, y);
            stage.Touch(0, TouchPhase::Moved, mid + d, y);  // held: the belt stops
            stage.Touch(0, TouchPhase::Ended, mid + d, y);
            Frames(1);
        }
        ADD_FAILURE() << "row " << row << " never came into view";
    }

    // The shop, a power-up bought and confirmed, the thank-you, and back.
    void WalkShop() {
        game.globals.player.gumdrops = 500;  // a player who has saved up
        auto* shop = TapTo<PurchaseState>(Caption("Gumdrop Shop"), "Gumdrop Shop");
        ASSERT_TRUE(shop);
        Capture("shop");
        constexpr int kBulletTime = 23;
        BringIntoView(*shop, kBulletTime);
        Frames(15);
        Capture("shop_power_up");
        auto* confirm = TapTo<PurchaseConfirmState>(
            shop->panelList[kBulletTime - 1]->buyButton->displayGroup.get(), "the power-up's buy button");
        ASSERT_TRUE(confirm);
        Capture("purchase_confirm");
        TapOn(stage, *confirm->confirmButton->displayGroup);
        Frames(30);
        EXPECT_EQ(game.globals.player.InventoryCount("bulletTime"), 1);
        Capture("purchase_thanks");
        ASSERT_TRUE(TapTo<PurchaseState>(confirm->thanks.okButton->displayGroup.get(), "OK"));
        ASSERT_TRUE(BackToMenu());
    }

    // The medal browser, on the device class that has one.
    void WalkMedals() {
        if (!game.globals.deviceIsAndroid) return;
        ASSERT_TRUE(TapTo<MedalOverviewState>(Picture("btn_achieve_over"), "the medals icon"));
        Frames(60);
        Capture("medals");
        ASSERT_TRUE(KeyTo<MainMenuState>("back"));
    }

    // Plays a recorded run of the level from its first touch, once the level waits for one.
    void PlayRun(GameplayState& play, const std::string& replay) {
        ParsedReplay run = ParseReplay(replay);
        ASSERT_TRUE(run.error.empty()) << run.error;
        ASSERT_TRUE(FramesUntil([&] { return play.internalState == Phase_WaitForTouch; }));
        size_t first = 0;
        while (first < run.frames.size() && run.frames[first].input.empty()) ++first;
        for (size_t i = first; i < run.frames.size() && play.internalState != Phase_Complete; ++i) {
            for (const InputEvent& event : run.frames[i].input) DeliverInput(stage, event);
            clock.Advance(run.frames[i].dt * 1000);
            stage.Frame();
        }
        EXPECT_EQ(play.internalState, Phase_Complete) << "the run did not reach the end goal";
    }

    // Play! on a first run: the guided level, left by its pause menu for the level select.
    LevelSelectState* WalkFirstRun() {
        auto* guided = TapTo<GameplayState>(Caption("Play!"), "Play!", 600);
        if (!guided) return nullptr;
        EXPECT_EQ(guided->levelIndex, 0);
        FramesUntil([&] { return guided->internalState == Phase_WaitForTouch; });
        Frames(30);
        Capture("guided_level");
        if (!KeyTo<PauseState>("menu")) return nullptr;
        Capture("guided_level_pause");
        return TapTo<LevelSelectState>(Picture("btn_levels_over"), "the pause menu's levels button",
                                       600);
    }

    // Every act of the level select, a page at a time, and back to the first.
    void WalkActs(LevelSelectState& select) {
        Capture("level_select_1");
        const int pages = static_cast<int>(select.screens.size());
        for (int page = 2; page <= pages; ++page) {
            Swipe(-stage.ContentWidth() / 3);
            EXPECT_EQ(select.currentScreen, page) << "a swipe turns the page";
            Capture("level_select_" + std::to_string(page));
        }
        for (int page = pages; page > 1; --page) Swipe(stage.ContentWidth() / 3);
        EXPECT_EQ(select.currentScreen, 1);
    }

    // Level 1 with the power-up bar and the pause menu, played to its summary and left.
    void WalkLevel() {
        auto* play = TapTo<GameplayState>(Caption("1"), "level 1's tile", 600);
        ASSERT_TRUE(play);
        FramesUntil([&] { return play->internalState == Phase_WaitForTouch; });
        Frames(10);
        Capture("level_1_title");
        ASSERT_TRUE(KeyTo<PauseState>("menu"));
        Capture("level_1_pause");
        ASSERT_EQ(KeyTo<GameplayState>("back"), play);
        PlayRun(*play, ReadFixture("../../assets/levels/replays/1.replay"));
        auto* summary = RunUntilTop<SummaryState>(400);
        ASSERT_TRUE(summary);
        Frames(90);
        Capture("summary");
        ASSERT_TRUE(TapTo<LevelSelectState>(Picture("btn_levels_over"), "the summary's levels"));
        Capture("level_select_after");
        ASSERT_TRUE(KeyTo<MainMenuState>("back"));
    }

    // The custom levels against the fake server: the global list, a level downloaded and
    // played, rated on its summary; then the editor from the own list.
    void WalkCustomLevels() {
        const std::string level = ReadFixture("levels/Play_Through.lvl");
        ASSERT_FALSE(level.empty());
        fake.AddLevel("Play_Through", "tester", level);
        ASSERT_TRUE(FramesUntil([&] { return game.globals.player.userID != 0; }, 600))
            << "the start-up login never answered";
        auto* list = TapTo<CustomListState>(Caption("Custom Levels"), "Custom Levels");
        ASSERT_TRUE(list);
        Capture("custom_levels_own");
        TapOn(stage, *list->modeSwitch);
        ASSERT_TRUE(FramesUntil([&] { return list->rows.size() == 1; }, 600));
        Frames(20);
        Capture("custom_levels_global");
        auto* menu = TapTo<ListPauseState>(list->rows[0]->displayGroup.get(), "the level's row");
        ASSERT_TRUE(menu);
        Capture("custom_level_menu");
        auto* play = TapTo<GameplayState>(Caption("Play"), "the level's Play", 600);
        ASSERT_TRUE(play);
        PlayRun(*play, ReadFixture("levels/Play_Through.replay"));
        auto* summary = RunUntilTop<SummaryState>(400);
        ASSERT_TRUE(summary);
        Frames(90);
        Capture("custom_level_summary");
        const size_t shown = alerts.shown.size();
        const DisplayObject* like = Picture("btn_likey");
        ASSERT_NE(like, nullptr) << "the summary has no rating";
        TapOn(stage, *like);
        ASSERT_TRUE(FramesUntil([&] { return alerts.shown.size() > shown; }, 600));
        EXPECT_EQ(alerts.Last().title, "Thanks!");
        alerts.Press("OK");
        list = TapTo<CustomListState>(Picture("btn_levels_over"), "the summary's back", 600);
        ASSERT_TRUE(list);
        Frames(20);
        TapOn(stage, *list->modeSwitch);
        Frames(20);
        ASSERT_TRUE(TapTo<LevelEditorState>(Picture("btn_newlevel_off"), "the new level button",
                                            600));
        Frames(60);
        Capture("editor");
    }
};

TEST_P(WholeGame, EveryScreenIsReachedByThePlayersOwnTaps) {
    ASSERT_TRUE(Menu());
    Capture("main_menu");
    WalkOptions();
    if (HasFatalFailure()) return;
    WalkShop();
    if (HasFatalFailure()) return;
    WalkMedals();
    if (HasFatalFailure()) return;
    LevelSelectState* select = WalkFirstRun();
    ASSERT_TRUE(select);
    WalkActs(*select);
    if (HasFatalFailure()) return;
    WalkLevel();
    if (HasFatalFailure()) return;
    WalkCustomLevels();
}

INSTANTIATE_TEST_SUITE_P(Devices, WholeGame, ::testing::Values("phone", "tablet", "android"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace pibbet
