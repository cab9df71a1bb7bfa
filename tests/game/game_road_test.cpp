// The whole game walked by a player's taps, keys and swipes, on each device class. From a fresh
// start: the menu's screens, the tutorial slideshow, the shop with a purchase, the medal
// browser, the guided level with the no-shake notice and its pause menu, every page of the
// level select, level 1 with its card, power-up bar and pause menu played to its summary, the
// custom levels against the fake game server with a share, a download and a rating, and the
// editor with a level built, test-played and saved. From profiles that have just reached the
// last level of an act: that level played to its summary and the story after it.
#include <gtest/gtest.h>

#include "common/shop_belt.h"
#include "community/custom_list_state.h"
#include "community/level_listing.h"
#include "community/list_pause_state.h"
#include "community/share_states.h"
#include "editor/editor_pause_state.h"
#include "editor/level_editor_state.h"
#include "editor/tool_belt.h"
#include "platform/input_recording.h"
#include "platform/text_field.h"
#include "play/gameplay_state.h"
#include "play/pause_state.h"
#include "play/summary_state.h"
#include "road_fixture.h"
#include "screens/credits_state.h"
#include "screens/dressing_room_state.h"
#include "screens/level_select_state.h"
#include "screens/main_menu_state.h"
#include "screens/medal_overview_state.h"
#include "screens/no_shake_state.h"
#include "screens/options_state.h"
#include "screens/purchase_confirm_state.h"
#include "screens/purchase_panel.h"
#include "screens/purchase_state.h"
#include "screens/tutorial_menu_state.h"

namespace pibbet {
namespace {

// The phone, the tablet, and the phone of the other device class.
const auto kDevices = ::testing::Values("phone", "tablet", "android");
std::string DeviceName(const ::testing::TestParamInfo<const char*>& info) {
    return info.param;
}

// Taps what is on the screen, and fails the walk where it is not.
#define ASSERT_TAP(object, what)                                        \
    do {                                                                \
        const DisplayObject* shown = (object);                          \
        ASSERT_NE(shown, nullptr) << (what) << " is not on the screen"; \
        TapOn(stage, *shown);                                           \
        Frames(30);                                                     \
    } while (0)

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
        ASSERT_TRUE(TapTo<OptionsState>(stage.ContentWidth() / 2, stage.ContentHeight() / 2,
                                        "a tap on the credits"));
        WalkTutorialSlideshow();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(TapTo<DressingRoomState>(Picture("options_btn_dressingroom_off"),
                                             "the dressing room button"));
        Capture("dressing_room");
        ASSERT_TRUE(KeyTo<OptionsState>("back"));
        ASSERT_TRUE(KeyTo<MainMenuState>("back"));
    }

    // The tutorial slideshow: paged by its next button and a swipe, closed by its own button.
    void WalkTutorialSlideshow() {
        auto* slides = TapTo<TutorialMenuState>(Caption("Tutorial"), "Tutorial");
        ASSERT_TRUE(slides);
        Capture("tutorial_slideshow");
        if (slides->pager.Count() > 1) {
            ASSERT_TAP(Picture("btn_play_over"), "the slideshow's next");
            EXPECT_EQ(slides->pager.currentSlide, 2) << "the next button turns the card";
            Swipe(stage.ContentWidth() / 3);
            EXPECT_EQ(slides->pager.currentSlide, 1) << "a swipe turns it back";
        }
        ASSERT_TRUE(TapTo<OptionsState>(Picture("btn_levels_over"), "the slideshow's close"));
    }

    // Shakes enough to switch the controls three times in a level: the notice that shaking
    // switches them, closed by its OK, after which a shake switches nothing.
    void WalkNoShakeNotice() {
        if (stage.Device().IsTablet()) return;  // a tablet is not shaken
        const std::string scheme = game.globals.controlPreference;
        auto shake = [&] {
            stage.Accelerometer({2.0, 1.0, -1.0, true});
            Frames(30);  // past the shake's debounce
        };
        for (int i = 0; i < 3 && !Top<NoShakeState>(); ++i) shake();
        ASSERT_NE(Top<NoShakeState>(), nullptr) << "no notice after three shakes: " << Stack();
        Frames(30);
        Capture("no_shake_notice");
        ASSERT_TRUE(TapTo<GameplayState>(Caption("OK"), "the notice's OK"));
        EXPECT_NE(game.globals.controlPreference, scheme) << "three switches change the scheme";
        shake();
        EXPECT_NE(game.globals.controlPreference, scheme) << "the notice turned shaking off";
    }

    // The shop, a power-up bought and confirmed, the thank-you, and back.
    void WalkShop() {
        game.globals.player.gumdrops = 500;  // a player who has saved up
        auto* shop = TapTo<PurchaseState>(Caption("Gumdrop Shop"), "Gumdrop Shop");
        ASSERT_TRUE(shop);
        Capture("shop");
        constexpr int kBulletTime = 23;
        BringIntoView(stage, *shop, kBulletTime, [this] { Frames(1); });
        Frames(15);
        Capture("shop_power_up");
        auto* confirm = TapTo<PurchaseConfirmState>(
            shop->panelList[kBulletTime - 1]->buyButton->displayGroup.get(),
            "the power-up's buy button");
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

    // Plays a recorded run of the level, once the level waits for a touch, from the frame of
    // its input event number `from` (0: its first touch).
    void PlayRun(GameplayState& play, const std::string& replay, size_t from = 0) {
        ParsedReplay run = ParseReplay(replay);
        ASSERT_TRUE(run.error.empty()) << run.error;
        ASSERT_TRUE(FramesUntil([&] { return play.internalState == Phase_WaitForTouch; }));
        size_t first = 0;
        for (size_t events = 0; first < run.frames.size(); ++first) {
            events += run.frames[first].input.size();
            if (events > from) break;
        }
        for (size_t i = first; i < run.frames.size() && play.internalState != Phase_Complete; ++i) {
            for (InputEvent event : run.frames[i].input) {
                // The runs were recorded on the phone's layout: a finger on the same spot of
                // the screen.
                if (auto* touch = std::get_if<TouchEvent>(&event)) {
                    const double sx = stage.ContentWidth() / 720, sy = stage.ContentHeight() / 480;
                    touch->x *= sx, touch->y *= sy, touch->xStart *= sx, touch->yStart *= sy;
                }
                DeliverInput(stage, event);
            }
            clock.Advance(run.frames[i].dt * 1000);
            stage.Frame();
        }
        // The other layouts' camera lets the last swing land a little later than it was recorded.
        FramesUntil([&] { return play.internalState == Phase_Complete; }, 150);
        EXPECT_EQ(play.internalState, Phase_Complete) << "the run did not reach the end goal";
    }

    // Play! on a first run: the guided level, left by its pause menu for the level select.
    void WalkFirstRun() {
        ASSERT_TAP(Caption("Play!"), "Play!");
        // The opening story plays over the guided level: paged by swipes to the machine, whose
        // coin a tap drops.
        if (game.factory.Has(State_Intro)) {
            FramesUntil([&] { return game.states.Top()->type == State_Intro; }, 600);
            Frames(30);
            Capture("opening_story");
            for (int i = 0; i < 10 && !Picture("intro_coin"); ++i) Swipe(-stage.ContentWidth() / 3);
            Frames(30);
            Capture("opening_story_coin");
            ASSERT_TAP(Picture("intro_coin"), "the story's coin");
        }
        auto* guided = RunUntilTop<GameplayState>(600);
        EXPECT_NE(guided, nullptr) << "Play! did not lead to the guided level: " << Stack();
        ASSERT_TRUE(guided);
        EXPECT_EQ(guided->levelIndex, 0);
        FramesUntil([&] { return guided->internalState == Phase_WaitForTouch; });
        Frames(30);
        Capture("guided_level");
        WalkNoShakeNotice();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(KeyTo<PauseState>("menu"));
        Capture("guided_level_pause");
        // The shakes left the stick on: the pause menu's options put the finger back.
        if (game.globals.controlPreference != "P") {
            ASSERT_TRUE(TapTo<OptionsState>(Caption("Options"), "the pause menu's Options"));
            ASSERT_TAP(Picture("btn_joystick_off"), "the stick's toggle");
            Capture("options_from_pause");
            ASSERT_TRUE(KeyTo<PauseState>("back"));
            EXPECT_EQ(game.globals.controlPreference, "P");
        }
        select = TapTo<LevelSelectState>(Picture("btn_levels_over"),
                                         "the pause menu's levels button", 600);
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

    // Level 1 with its tutorial card and the power-up bar, played by its recorded run (whose
    // first tap takes the card away) to its summary, and left.
    void WalkLevel() {
        ASSERT_TAP(Caption("1"), "level 1's tile");
        auto* play = RunUntilTop<GameplayState>(600);
        if (!play && game.factory.Has(State_Tutorial)) {
            FramesUntil([&] { return game.states.Top()->type == State_Tutorial; }, 600);
            play = game.states.FindLowest<GameplayState>(State_Gameplay);
        }
        ASSERT_TRUE(play) << "level 1's tile did not lead to the level: " << Stack();
        EXPECT_EQ(play->levelIndex, 1);
        Frames(30);
        if (Top<GameplayState>() != play) {
            Capture("level_1_card");
            // As the recorded run does it: its first press and release take the card away.
            TapAt(stage.ContentWidth() / 2, stage.ContentHeight() / 2);
        }
        ASSERT_EQ(RunUntilTop<GameplayState>(), play) << Stack();
        FramesUntil([&] { return play->internalState == Phase_WaitForTouch; });
        Frames(10);
        EXPECT_NE(play->pupSelector, nullptr) << "the bought power-up shows no bar";
        Capture("level_1_power_ups");
        ASSERT_TRUE(KeyTo<PauseState>("menu"));
        Capture("level_1_pause");
        ASSERT_EQ(KeyTo<GameplayState>("back"), play);
        Frames(15);
        PlayRun(*play, ReadFixture("../../assets/levels/replays/1.replay"), 2);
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
        // One own level beaten before, so the browser opens on a list and no editor tour.
        documents.Write("documents/listing.dat", "TTFMy_Level\n");
        documents.Write("documents/My_Level.lvl", level);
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
        ASSERT_TRUE(TapTo<ShareState>(Picture("btn_share_off"), "the level's Share"));
        Capture("share_level");
        ASSERT_TRUE(KeyTo<ListPauseState>("back"));
        auto* play = TapTo<GameplayState>(Picture("btn_play_off_lg"), "the level's Play", 600);
        ASSERT_TRUE(play);
        PlayRun(*play, ReadFixture("levels/Play_Through.replay"));
        auto* summary = RunUntilTop<SummaryState>(400);
        ASSERT_TRUE(summary);
        Frames(90);
        Capture("custom_level_summary");
        const size_t shown = alerts.shown.size();
        const DisplayObject* like = Picture("btn_likey_sm.png");
        if (!like) like = Picture("btn_likey");
        ASSERT_NE(like, nullptr) << "the summary has no rating";
        ASSERT_TAP(like, "the like");
        ASSERT_TRUE(FramesUntil([&] { return alerts.shown.size() > shown; }, 600));
        EXPECT_EQ(alerts.Last().title, "Thanks!");
        alerts.Press("OK");
        list = TapTo<CustomListState>(Picture("btn_levels_over"), "the summary's back", 600);
        ASSERT_TRUE(list);
        ASSERT_TRUE(FramesUntil([&] { return list->rows.size() == 1; }, 600));
        TapOn(stage, *list->modeSwitch);
        ASSERT_TRUE(FramesUntil([&] { return list->listMode == 0 && list->cells.size() == 1; }));
        Frames(20);
        auto* editor =
            TapTo<LevelEditorState>(Picture("btn_newlevel_off"), "the new level button", 600);
        ASSERT_TRUE(editor);
        WalkEditor();
    }

    LevelSelectState* select = nullptr;

    void TapAt(double x, double y) {
        pibbet::TapAt(stage, x, y);
        Frames(40);
    }
    // The wrench tab brings the top bar down when it has hidden itself.
    void ShowTopBar(const LevelEditorState& editor) {
        if (editor.topBarHidden)
            ASSERT_TAP(Picture("leveleditor_uppernav_wrench_tab.png"), "the wrench tab");
    }
    std::string EditorBar(const std::string& name) const {
        return "leveleditor_uppernav_" + name + (stage.Device().IsTablet() ? "_ipad" : "_iphone");
    }
    // A level built by taps, test-played to its summary-free pause and back, saved by name
    // and left for the browser, which lists it.
    void WalkEditor() {
        Frames(60);  // past the top bar's first hiding
        auto* editor = Top<LevelEditorState>();
        const double W = stage.ContentWidth(), H = stage.ContentHeight();
        TapAt(0.3 * W, 0.5 * H);  // the start, the first tool
        TapAt(editor->belt->LeftOf(3) + 45, H - 45);
        TapAt(0.7 * W, 0.5 * H);  // the end
        TapAt(editor->belt->LeftOf(4) + 45, H - 45);
        for (double x : {0.4, 0.5, 0.6}) TapAt(x * W, 0.35 * H);  // a row of pegs
        ASSERT_TRUE(editor->level->IsPlayable());
        Capture("editor_level");
        ShowTopBar(*editor);
        auto* play = TapTo<GameplayState>(Picture(EditorBar("play")), "the editor's play", 600);
        ASSERT_TRUE(play);
        FramesUntil([&] { return play->internalState == Phase_WaitForTouch; });
        Capture("editor_test_play");
        ASSERT_TRUE(KeyTo<PauseState>("menu"));
        editor = TapTo<LevelEditorState>(Picture("btn_wrench_over"), "the pause's wrench", 600);
        ASSERT_TRUE(editor);
        Frames(60);
        ASSERT_TRUE(editor->level->IsPlayable()) << "the test play came back to the level";
        auto* save = KeyTo<EditorPauseState>("menu");
        ASSERT_TRUE(save);
        ASSERT_NE(save->textBox, nullptr);
        const TextField& field = *save->textBox;
        TapAt(field.left + field.width / 2, field.top + field.height / 2);
        for (size_t i = field.GetText().size(); i > 0; --i) nativeUi.Fields().Backspace();
        nativeUi.Fields().TypeText("Road_Level");
        Frames(5);
        Capture("editor_save");
        ASSERT_TAP(Caption("Save"), "the dialog's Save");
        FramesUntil([&] { return documents.Exists("documents/Road_Level.lvl"); });
        EXPECT_TRUE(documents.Exists("documents/Road_Level.lvl"))
            << "the named save wrote no level";
        ASSERT_TRUE(RunUntilTop<LevelEditorState>());
        Frames(30);
        ShowTopBar(*Top<LevelEditorState>());
        auto* list = TapTo<CustomListState>(Picture(EditorBar("quit")), "the editor's quit", 600);
        ASSERT_TRUE(list);
        EXPECT_TRUE(FramesUntil([&] { return list->cells.size() == 2; }))
            << "the saved level is not listed with the other";
        Frames(30);
        Capture("custom_levels_saved");
    }

    // A profile that has beaten every level before `level` and keeps a Beat A Level, as the
    // game writes them.
    void BeatenUpTo(int level) const {
        std::string progress;
        for (int i = 1; i <= 90; ++i) progress += i < level ? "20\n100\nf\n" : "-1\n0\nf\n";
        documents.Write("documents/progress.dat", progress);
        documents.Write("documents/playerData.dat",
                        "0\n0\nbulletTime:0,powerDown:0,beatLevel:1,pegLegs:0,checkpoint:0,"
                        "grapple:0,\n1,\n1,\nf\nt\nf\n0A1B2C3D-4E5F-4A7B-C8D9-E0F1A2B3C4D5\n");
    }

    // The act's last level, from its tile, beaten with the power-up (the recorded runs hold
    // on the phone's layout only) to the summary, whose next button leads to the story that
    // follows, where the game has it.
    void WalkActEnd(int level, StateId story, const std::string& stop) {
        ASSERT_TRUE(Menu());
        auto* select = TapTo<LevelSelectState>(Caption("Play!"), "Play!", 600);
        ASSERT_TRUE(select);
        const int page = (level - 1) / 15 + 1;
        for (int i = 0; i < 6 && select->currentScreen != page; ++i)
            Swipe((select->currentScreen < page ? -1 : 1) * stage.ContentWidth() / 3);
        ASSERT_EQ(select->currentScreen, page);
        ASSERT_TAP(Caption(std::to_string(level)), "the tile of level " + std::to_string(level));
        GameplayState* play = nullptr;
        FramesUntil(
            [&] {
                play = game.states.FindLowest<GameplayState>(State_Gameplay);
                return play && play->preloaded && game.states.Top()->type != State_Loading;
            },
            600);
        ASSERT_TRUE(play) << Stack();
        Frames(30);
        if (Top<GameplayState>() != play)
            TapAt(stage.ContentWidth() / 2, stage.ContentHeight() / 2);
        ASSERT_EQ(RunUntilTop<GameplayState>(), play) << Stack();
        ASSERT_TRUE(FramesUntil([&] { return play->internalState == Phase_WaitForTouch; }));
        Frames(10);
        ASSERT_TAP(Picture("powerup_btn_beatlevel_off"), "the bar's Beat A Level");
        Capture("beat_a_level_" + std::to_string(level));
        if (play->internalState == Phase_WaitForTouch)
            TapAt(0.6 * stage.ContentWidth(), 0.5 * stage.ContentHeight());
        auto* summary = RunUntilTop<SummaryState>(900);
        ASSERT_TRUE(summary) << "Beat A Level did not finish the level: " << Stack();
        Frames(90);
        Capture("summary_" + std::to_string(level));
        if (!game.factory.Has(story)) {
            EXPECT_EQ(summary->nextButton, nullptr) << "a next button that leads nowhere";
            return;
        }
        ASSERT_NE(summary->nextButton, nullptr);
        TapOn(stage, *summary->nextButton->displayGroup);
        ASSERT_TRUE(FramesUntil([&] { return game.states.Top()->type == story; }, 600)) << Stack();
        Frames(60);
        Capture(stop);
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
    WalkFirstRun();
    ASSERT_TRUE(select);
    WalkActs(*select);
    if (HasFatalFailure()) return;
    WalkLevel();
    if (HasFatalFailure()) return;
    WalkCustomLevels();
}

INSTANTIATE_TEST_SUITE_P(Devices, WholeGame, kDevices, DeviceName);

// The end of each act, from a profile that has just reached its last level.
template <int kLevel>
class ActEnd : public WholeGame {
protected:
    void WriteSaves() override {
        road = "level" + std::to_string(kLevel);
        BeatenUpTo(kLevel);
    }
};
using WholeGameFirstActsEnd = ActEnd<30>;
using WholeGameSecondActsEnd = ActEnd<60>;
using WholeGameLastLevel = ActEnd<90>;

TEST_P(WholeGameFirstActsEnd, LeadsToTheStoryBetweenTheActs) {
    WalkActEnd(30, State_InterstitialOne, "act_1_story");
}
TEST_P(WholeGameSecondActsEnd, LeadsToTheStoryBetweenTheActs) {
    WalkActEnd(60, State_InterstitialTwo, "act_2_story");
}
TEST_P(WholeGameLastLevel, LeadsToTheEnding) {
    WalkActEnd(90, State_Outro, "ending");
}

INSTANTIATE_TEST_SUITE_P(Devices, WholeGameFirstActsEnd, kDevices, DeviceName);
INSTANTIATE_TEST_SUITE_P(Devices, WholeGameSecondActsEnd, kDevices, DeviceName);
INSTANTIATE_TEST_SUITE_P(Devices, WholeGameLastLevel, kDevices, DeviceName);

}  // namespace
}  // namespace pibbet
