#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/files.h"
#include "play/level_list.h"
#include "play/play_fixture.h"
#include "world/obstacle_manager.h"

namespace pibbet {
namespace {

using GameplayLoad = PlayTest;

TEST_F(GameplayLoad, BuildsLayersBoundsSpiderAndHudBehindTheLoadingScreen) {
    std::string path = WriteLevel(
        "Two_Goals",
        {{Type_StartGoal, 100, 200}, {Type_EndGoal, 1500, 200}, {Type_PullHook, 700, 100}});
    GameplayState& s = Open(path);
    ASSERT_FALSE(s.loadError);
    EXPECT_EQ(s.internalState, Phase_WaitForTouch);
    EXPECT_EQ(s.displayGroup->x, 0);
    // Black backing, six layers, the controls, the clock and its shadow, the title overlay.
    EXPECT_EQ(s.displayGroup->NumChildren(), 1u + 6 + 1 + 2 + 1);
    EXPECT_EQ(s.displayGroup->Children()[7].get(), s.controls->displayGroup.get());
    EXPECT_EQ(s.displayGroup->Children().back().get(), s.tapGuard.get());
    // 100..1500 and 100..200 padded by 250: wide and tall enough to keep.
    EXPECT_EQ(s.level->bounds(), (BoundsBox{-150, -150, 1750, 450}));
    EXPECT_EQ(s.level->spider().pos, Vector2(100, 200));
    EXPECT_EQ(s.levelName, "Two Goals");
    EXPECT_EQ(s.levelNameText->GetText(), "Two Goals");
    EXPECT_EQ(s.musicFile, "Act3a.wav");  // an own file
    EXPECT_FALSE(s.timerDisplay->isVisible);
    EXPECT_EQ(s.staticGears.size(), 4u);  // no background file: the default one
    EXPECT_EQ(s.level->FiledObjects().size(), 3u);
    // Centred on the spider 15 units inside the bounds, then followed up to the bound.
    EXPECT_EQ(s.cameraRect.left, -150);
    s.CenterCamera();
    EXPECT_EQ(s.cameraRect.left, -150 + 15);
}

TEST_F(GameplayLoad, LevelsThatCannotBePlayedSayOopsAndGoBack) {
    const std::string noEnd = WriteLevel("No_End", {{Type_StartGoal, 100, 200}});
    const std::string noStart = WriteLevel("No_Start", {{Type_EndGoal, 100, 200}});
    const std::string damaged = stage.Dirs().Documents("damaged.lvl");
    {
        std::FILE* f = std::fopen(damaged.c_str(), "wb");
        std::fputs("xx", f);
        std::fclose(f);
    }
    struct Case {
        Value level;
        StateId returnState;
    };
    std::vector<Case> cases = {
        {noEnd, State_LevelSelect},
        {noStart, State_LevelSelect},
        {damaged, State_LevelSelect},
        {stage.Dirs().Documents("missing.lvl"), State_LevelSelect},
        {LevelList::kLastLevel + 1, State_LevelSelect},  // past the last built-in level
    };
    // A built-in level whose file is not shipped here, while one is left: the shipped set grows.
    for (int i = LevelList::kLastLevel; i >= 1; --i) {
        if (!LevelList::Ships(i, stage.Dirs().resources)) {
            cases.push_back({i, State_LevelSelect});
            break;
        }
    }
    for (const Case& c : cases) {
        alerts.shown.clear();
        game.states.ChangeState(State_Loading,
                                LoadingArgs{State_Gameplay, GameplayArgs{c.level, c.returnState}});
        for (int i = 0; i < 40; ++i) Frame();
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.Last().title, "Oops!");
        EXPECT_EQ(alerts.Last().buttons, std::vector<std::string>{"OK"});
        EXPECT_EQ(StackIds(), std::vector<int>{c.returnState});
        EXPECT_TRUE(play.expired() || !play.lock()->level) << "no level is kept";
    }
}

// The play layer's own registration: a push sets the level played and the return states
// before the state is built, so the state already chooses its file by the new return state.
TEST_F(GameplayLoad, APushSetsTheLevelPlayedAndTheReturnStatesBeforeTheStateIsBuilt) {
    RegisterPlayStates(game.factory);
    struct Case {
        LoadingArgs push;
        int lastLevelPlayed;
        StateId returnState;
        std::string file;
    };
    const std::string custom = Directories::Join(stage.Dirs().temporary, "custom.lvl");
    const Case cases[] = {
        {{State_Gameplay, GameplayArgs{40, State_CustomList}}, 40, State_CustomList, custom},
        // No return state: the last one stays.
        {{State_Gameplay, GameplayArgs{31}}, 31, State_CustomList, custom},
        // A file is no level played.
        {{State_Gameplay, GameplayArgs{"/docs/Ice.lvl", State_LevelSelect}},
         31,
         State_LevelSelect,
         "/docs/Ice.lvl"},
        {StartInLevel(12), 12, State_LevelSelect,
         Directories::Join(stage.Dirs().resources, *LevelList::GetLevel(12))},
    };
    for (const Case& c : cases) {
        game.states.ChangeState(State_Loading, c.push);
        auto* s = game.states.FindLowest<GameplayState>(State_Gameplay);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->filepath, c.file);
        EXPECT_EQ(game.globals.lastLevelPlayed, c.lastLevelPlayed);
        EXPECT_EQ(game.globals.gameplayReturnState, c.returnState);
        EXPECT_EQ(game.globals.pauseReturnState, c.returnState);
    }
}

TEST_F(GameplayLoad, ChoosesTheFileByTheReturnState) {
    struct Case {
        Value level;
        StateId returnState;
        std::optional<double> index;
        std::string file;
        bool noTutorial;
    };
    const Case cases[] = {
        {12, State_LevelSelect, 12, "/res/Low_Bridge.lvl", false},
        {"/docs/Mine.lvl", State_CustomList, std::nullopt, "/docs/Mine.lvl", true},
        {40, State_CustomList, 40, "/tmp/custom.lvl", true},
        {Value(), State_LevelEditor, std::nullopt, "/tmp/custom.lvl", false},
        // A built-in push after a custom-list visit passes its own return state.
        {3, State_LevelSelect, 3, "/res/Meet_The_Pulse_Peg.lvl", false},
    };
    for (const Case& c : cases) {
        LevelChoice choice = ChooseLevel(c.level, c.returnState, "/res", "/tmp");
        EXPECT_EQ(choice.levelIndex, c.index);
        EXPECT_EQ(choice.filepath, c.file);
        EXPECT_EQ(choice.noTutorial, c.noTutorial);
    }
}

TEST(GameplayMusic, PicksTheActsMusicByIndex) {
    EXPECT_EQ(LevelMusic(std::nullopt), "Act3a.wav");
    EXPECT_EQ(LevelMusic(0.0), "Act2b.wav");
    EXPECT_EQ(LevelMusic(30.0), "Act1a.wav");
    EXPECT_EQ(LevelMusic(40.0), "Act1b.wav");  // also a downloaded level's server id
    EXPECT_EQ(LevelMusic(61.0), "Act3a.wav");
}

TEST_F(GameplayLoad, ABackgroundFileIsLookedUpOnlyUnderAPlainName) {
    // A downloaded level named to reach outside the resources gets the default background.
    std::string path = WriteLevel("..", {{Type_StartGoal, 100, 200}, {Type_EndGoal, 900, 200}});
    GameplayState& s = Open(path);
    ASSERT_FALSE(s.loadError);
    EXPECT_EQ(s.staticGears.size(), 4u);
}

}  // namespace
}  // namespace pibbet
