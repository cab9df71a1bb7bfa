// The main road as a player walks it, with the real screens, level and summary: main menu,
// level select, level 1 played to its end goal, the summary, and back. Nothing on it may miss
// a picture, a sheet, a font or a sound; the frames of each stop are captured for review.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/fakes/fake_alerts.h"
#include "common/frame_fixture.h"
#include "common/stage_capture.h"
#include "common/unloaded_pictures.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "play/controls.h"
#include "play/gameplay_state.h"
#include "play/pause_state.h"
#include "play/play_states.h"
#include "play/summary_state.h"
#include "screens/intro_state.h"
#include "screens/level_select_state.h"
#include "screens/main_menu_state.h"
#include "screens/screen_states.h"
#include "world/animation_component.h"
#include "world/spider.h"

namespace pibbet {
namespace {

bool IsMissingContent(std::string_view line) {
    for (std::string_view mark :
         {"image: missing", "image: cannot read", "sprite:", "audio: cannot load", "text: font"}) {
        if (line.starts_with(mark)) return true;
    }
    return line.find("cannot be played") != std::string_view::npos;
}

class MainRoad : public FrameTest {
protected:
    explicit MainRoad(DeviceProfile device = DeviceProfile::Phone()) : FrameTest(device) {}
    void SetUp() override {
        SetLogSink([this](std::string_view line) {
            if (IsMissingContent(line)) missing.emplace_back(line);
            // A button or key that asked for a screen the game does not have.
            if (line.find("is not available") != std::string_view::npos)
                unavailable.emplace_back(line);
        });
        FrameTest::SetUp();
        game.services.alerts = &alerts;
        RegisterPlayStates(game.factory);
        RegisterScreenStates(game.factory);
        // A returning player, who has been through level 1 and comes back to beat their time.
        game.globals.playerProgress[1].bestTime = 20;
        game.globals.player.currentHat = 2;
    }
    void TearDown() override { SetLogSink(nullptr); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame(1000.0 / 30);
            CollectUnloaded(stage.Root(), unloaded);
        }
    }
    template <class T>
    T* RunUntilTop(int maxFrames = 200) {
        for (int i = 0; i < maxFrames && !Top<T>(); ++i) Frames(1);
        return Top<T>();
    }
    void Capture(const std::string& stop) {
        EXPECT_TRUE(CaptureStage(stage, "mainroad_" + stop + "_" + layout + ".png"));
    }

    // Walks the whole road, capturing each stop.
    void Walk() {
        auto* menu = RunUntilTop<MainMenuState>();
        ASSERT_NE(menu, nullptr);
        Frames(60);  // the menu's own entrance settles
        Capture("1_mainmenu");
        TapOn(*menu->textButtons.at(0)->displayGroup);  // Play!

        auto* select = RunUntilTop<LevelSelectState>();
        ASSERT_NE(select, nullptr);
        Frames(30);
        Capture("2_levelselect");
        const LevelButton* tile = Tile(*select, 1);
        ASSERT_NE(tile, nullptr);
        TapOn(*tile->image);

        auto* play = RunUntilTop<GameplayState>();
        ASSERT_NE(play, nullptr);
        ASSERT_FALSE(play->loadError) << *play->loadError;
        EXPECT_EQ(play->levelIndex, 1);
        for (int i = 0; i < 300 && play->internalState != Phase_WaitForTouch; ++i) Frames(1);
        ASSERT_EQ(play->internalState, Phase_WaitForTouch);
        Frames(10);
        Capture("3_level_title");
        EXPECT_EQ(play->controls->optionButton != nullptr, game.factory.Has(State_Pause))
            << "the pause button shows with the pause menu";
        stage.Key("menu", KeyPhase::Down);
        stage.Key("menu", KeyPhase::Up);
        Frames(3);
        if (game.factory.Has(State_Pause)) {
            ASSERT_NE(Top<PauseState>(), nullptr) << "the menu key opens the pause menu";
            stage.Key("back", KeyPhase::Down);
            stage.Key("back", KeyPhase::Up);
            Frames(15);
        }
        ASSERT_EQ(Top<GameplayState>(), play) << "the menu key does nothing, or the back key "
                                                 "closes the pause menu it opened";
        stage.Touch(1, TouchPhase::Began, 400, 240);
        stage.Touch(1, TouchPhase::Ended, 400, 240);
        for (int i = 0; i < 100 && play->internalState != Phase_Play; ++i) Frames(1);
        ASSERT_EQ(play->internalState, Phase_Play);
        // A finger held up and ahead: the spider reaches for the pegs and swings.
        Vector2 finger = play->level->spider().screenPos + Vector2(140, -70);
        stage.Touch(1, TouchPhase::Began, finger.x, finger.y);
        for (int i = 0; i < 12; ++i) {
            stage.Touch(1, TouchPhase::Moved, finger.x, finger.y);
            Frames(1);
        }
        Capture("4_level_play");
        stage.Touch(1, TouchPhase::Ended, finger.x, finger.y);

        // Straight into the hatch: the road is about what the summary shows, not the swing.
        ASSERT_TRUE(play->level);
        play->level->spider().pos = play->level->endGoal().pos;
        play->level->spider().vel = {};
        Frames(12);
        Capture("4b_level_end");
        // The still body spins into the goal with its hat on, not a frame of the death sheet.
        const Spider& pibbet = play->level->spider();
        ASSERT_EQ(play->internalState, Phase_Complete);
        EXPECT_TRUE(pibbet.visual->isVisible);
        if (pibbet.animComp && pibbet.animComp->sprite) {
            EXPECT_FALSE(pibbet.animComp->sprite->isVisible);
        }
        ASSERT_NE(pibbet.hatTexture, nullptr);
        EXPECT_DOUBLE_EQ(pibbet.hatTexture->x, pibbet.visual->x + pibbet.hatOffset.x);
        auto* summary = RunUntilTop<SummaryState>(300);
        ASSERT_NE(summary, nullptr);
        Frames(90);  // slide-in, medal and counter
        Capture("5_summary");
        // What the summary shows leads on: level 2 ships; no social client, no score share.
        EXPECT_NE(summary->nextButton, nullptr);
        EXPECT_EQ(summary->scoreShareButton, nullptr);
        TapOn(*summary->backButton->displayGroup);

        ASSERT_NE(RunUntilTop<LevelSelectState>(), nullptr);
        Frames(30);
        Capture("6_levelselect_after");
        EXPECT_LT(game.globals.playerProgress[1].bestTime, 20) << "the new best is kept";
        stage.Key("back", KeyPhase::Down);
        stage.Key("back", KeyPhase::Up);
        ASSERT_NE(RunUntilTop<MainMenuState>(), nullptr);
        Frames(30);
    }

    // Every sound the road asked for must decode from the resource folder.
    void CheckSounds() {
        std::unique_ptr<Audio> device = CreateDeviceAudio(stage.Dirs().resources);
        std::set<std::string> asked;
        for (const std::string& call : audio.calls) {
            for (std::string_view verb : {"load ", "stream "}) {
                if (call.starts_with(verb)) asked.insert(call.substr(verb.size()));
            }
        }
        // A sound that was never loaded plays nothing and logs nothing: these must be asked for.
        for (const char* heard : {"MenuMusic.wav", "menuclick.mp3", "Act1a.wav", "startlevel.mp3",
                                  "endlevel.mp3", "peg_norm1.mp3"}) {
            EXPECT_TRUE(asked.count(heard)) << heard << " was never loaded";
        }
        for (const std::string& name : asked) {
            bool stream = std::find(audio.calls.begin(), audio.calls.end(), "stream " + name) !=
                          audio.calls.end();
            EXPECT_TRUE(stream ? device->LoadStream(name) : device->LoadSound(name)) << name;
        }
    }

    static const LevelButton* Tile(const LevelSelectState& select, int level) {
        for (const auto& page : select.screens) {
            for (const auto& tile : page->buttons) {
                if (tile->levelIndex == level) return tile.get();
            }
        }
        return nullptr;
    }

    // A first run: Play! leads to a screen that opens, the guided level or, until it ships,
    // the level select.
    void WalkAsANewPlayer() {
        game.globals.playerProgress[1].bestTime = -1;
        auto* menu = RunUntilTop<MainMenuState>();
        ASSERT_NE(menu, nullptr);
        Frames(30);
        TapOn(*menu->textButtons.at(0)->displayGroup);
        for (int i = 0;
             i < 200 && !Top<GameplayState>() && !Top<LevelSelectState>() && !Top<IntroState>();
             ++i)
            Frames(1);
        // The guided level opens with the story over it.
        if (Top<IntroState>()) {
            ASSERT_EQ(game.states.Snapshot().size(), 2u);
            auto* play = dynamic_cast<GameplayState*>(game.states.Snapshot().front().get());
            ASSERT_NE(play, nullptr) << "the story is not over the level";
            EXPECT_EQ(play->levelIndex, 0);
            return;
        }
        if (auto* play = Top<GameplayState>()) {
            EXPECT_EQ(play->levelIndex, 0);
            EXPECT_FALSE(play->loadError) << *play->loadError;
            return;
        }
        auto* select = Top<LevelSelectState>();
        ASSERT_NE(select, nullptr) << "Play! opened nothing";
        EXPECT_EQ(Tile(*select, 0), nullptr) << "the guided level does not ship";
        ASSERT_NE(Tile(*select, 1), nullptr);
        EXPECT_TRUE(Tile(*select, 1)->isAvailable);
        Frames(30);
        Capture("0_new_player_levelselect");
    }

    void WalkAndCheck() {
        Walk();
        CheckSounds();
        EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
        EXPECT_TRUE(unloaded.empty()) << ::testing::PrintToString(unloaded);
        EXPECT_TRUE(unavailable.empty()) << ::testing::PrintToString(unavailable);
    }

    std::string layout = "phone";
    FakeAlerts alerts;
    std::vector<std::string> missing, unavailable;
    std::set<std::string> unloaded;
};

TEST_F(MainRoad, PhoneWalksTheRoadWithAllItsPicturesAndSounds) {
    WalkAndCheck();
}

TEST_F(MainRoad, ANewPlayersPlayOpensAScreenThatWorks) {
    WalkAsANewPlayer();
    EXPECT_TRUE(unavailable.empty()) << ::testing::PrintToString(unavailable);
}

class TabletMainRoad : public MainRoad {
protected:
    TabletMainRoad() : MainRoad(DeviceProfile::Tablet()) { layout = "tablet"; }
};

TEST_F(TabletMainRoad, TabletWalksTheRoadWithAllItsPicturesAndSounds) {
    WalkAndCheck();
}

}  // namespace
}  // namespace pibbet
