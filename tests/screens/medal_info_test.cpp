// The medal on its own screen: a hidden medal keeps its secret until it is earned.
#include <gtest/gtest.h>

#include "common/frame_fixture.h"
#include "platform/display.h"
#include "screens/medal_info_state.h"
#include "screens/screen_states.h"

namespace pibbet {
namespace {

class MedalInfoTest : public FrameTest {
protected:
    void SetUp() override {
        RegisterScreenStates(game.factory);
        Register(State_MainMenu);
    }
};

std::vector<std::string> Texts(const Group& group) {
    std::vector<std::string> texts;
    for (const auto& child : group.Children()) {
        if (auto* text = dynamic_cast<const Text*>(child.get())) texts.push_back(text->GetText());
    }
    return texts;
}

TEST_F(MedalInfoTest, MedalInfoHidesASecretMedalUntilEarnedAndPopsOnBack) {
    game.Start(stage);
    auto& medals = game.globals.medalManager.medalList;
    int secret = 0;
    // Medal numbers start at 1, so 0 can stand for none found, and the search ends once it
    // changes: a hidden medal at index 10 gives 11.
    for (size_t i = 0; i < medals.size() && !secret; ++i) {
        if (medals[i].hidden) secret = static_cast<int>(i) + 1;
    }
    ASSERT_NE(secret, 0);
    game.states.PushState(State_MainMenu);
    game.states.PushState(State_MedalInfo, MedalInfoArgs{secret});
    EXPECT_EQ(Texts(*game.states.Top()->displayGroup)[1], "???");

    EXPECT_TRUE(stage.Key("back", KeyPhase::Up));
    Frame();
    Frame();
    EXPECT_EQ(StackIds(), std::vector<int>{State_MainMenu});

    medals[secret - 1].earned = true;
    game.states.PushState(State_MedalInfo, MedalInfoArgs{secret});
    EXPECT_EQ(Texts(*game.states.Top()->displayGroup)[1], medals[secret - 1].description);
}

}  // namespace
}  // namespace pibbet
