#include "play/tutorial_state.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "play/level_list.h"
#include "play/play_fixture.h"

namespace pibbet {
namespace {

class TutorialCard : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        RegisterTutorialState(game.factory);
    }
    TutorialState* Card() {
        BaseState* top = game.states.Top();
        return top && top->type == State_Tutorial ? static_cast<TutorialState*>(top) : nullptr;
    }
    // Through the loading screen until the level is entered, with what it put over itself.
    void Start(const Value& level, StateId returnState = State_LevelSelect) {
        game.states.ChangeState(State_Loading,
                                LoadingArgs{State_Gameplay, GameplayArgs{level, returnState}});
        for (int i = 0; i < 40 && !(play.lock() && game.states.Top()->type != State_Loading); ++i) {
            Frame();
        }
        ASSERT_TRUE(play.lock());
    }
    // Until the card has faded in and taken its place.
    void Settle() {
        for (int i = 0; i < 12; ++i) Frame();
    }
};

TEST_F(TutorialCard, ComesUpOverALevelWithACardUntilThatLevelIsFinished) {
    struct Case {
        Value level;
        double best;
        StateId returnState;
        bool card;
    };
    const Case cases[] = {
        {Value(1), -1, State_LevelSelect, true},   {Value(22), -1, State_LevelSelect, true},
        {Value(1), 2.5, State_LevelSelect, false},  // finished
        {Value(1), 0, State_LevelSelect, false},    // finished with a power-up
        {Value(7), -1, State_LevelSelect, false},   // no card
        {Value(1), -1, State_CustomList, false},    // a server level that shares the number
    };
    // The server's level 1 downloaded, which is built-in level 1's file.
    std::filesystem::copy_file(stage.Dirs().Resource("Easy_Goings.lvl"),
                               stage.Dirs().Temporary("custom.lvl"));
    Register(State_CustomList);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level.AsInt());
        game.globals.playerProgress[c.level.AsInt()].bestTime = c.best;
        Start(c.level, c.returnState);
        Settle();
        TutorialState* card = Card();
        EXPECT_EQ(card != nullptr, c.card);
        if (card) {
            EXPECT_EQ(card->levelIndex, c.level.AsInt());
            ASSERT_EQ(card->images.size(), 1u);
            EXPECT_EQ(card->images[0]->File(),
                      *LevelList::GetTutorialString(c.level.AsInt()) + ".png");
        }
        game.globals.playerProgress[c.level.AsInt()].bestTime = -1;
    }
}

TEST_F(TutorialCard, SlidesInAndOneTapClosesItOnce) {
    Start(1);
    TutorialState* card = Card();
    ASSERT_NE(card, nullptr);
    const double W = stage.Device().contentWidth;
    EXPECT_GT(card->images[0]->x, W / 2);  // on its way in from the right
    Settle();
    EXPECT_EQ(card->images[0]->x, W / 2);
    EXPECT_EQ(card->images[0]->y, stage.ContentHeight() / 2);

    // The level beneath stands still: the tap that closes the card does not start it.
    stage.Key("back", KeyPhase::Up);
    Frame();
    EXPECT_EQ(Card(), card);
    Tap();
    EXPECT_TRUE(card->hasBeenPopped);
    card->Continue();  // a second tap during the fade
    Settle();
    EXPECT_EQ(game.states.Top(), &Play());
    EXPECT_EQ(game.states.Size(), 1u);
    EXPECT_EQ(Play().internalState, Phase_WaitForTouch);
}

TEST(TutorialCardFiles, NameTheDeviceVariantOfEachCard) {
    struct Case {
        std::string text;
        DeviceProfile device;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"tute_orbs", DeviceProfile::Phone(), {"tute_orbs.png"}},
        {"tute_orbs", DeviceProfile::Tablet(), {"tute_orbs_ipad.png"}},
        {"one|two", DeviceProfile::Phone(), {"one.png", "two.png"}},
        {"one|two", DeviceProfile::Tablet(), {"one_ipad.png", "two_ipad.png"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CardFiles(c.text, c.device), c.files) << c.text;
}

}  // namespace
}  // namespace pibbet
