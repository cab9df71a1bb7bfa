#include <gtest/gtest.h>

#include "common/frame_fixture.h"
#include "common/temp_documents.h"
#include "screens/no_shake_state.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {

class NoShakeNotice : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        Register(State_Gameplay);
        RegisterNoShakeState(game.factory);
        game.globals.player.UseFile(documents.Path("playerData.dat"));
        game.states.PushState(State_Gameplay);
        Frames(10);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Three shakes a second apart, as the third one brings the notice.
    void ShakeThreeTimes() {
        for (int i = 0; i < 3; ++i) {
            clock.Advance(1000);
            stage.Accelerometer({3, 0, 0});
        }
        Frames(10);
    }
    NoShakeState* Notice() {
        BaseState* top = game.states.Top();
        return top && top->type == State_NoShake ? static_cast<NoShakeState*>(top) : nullptr;
    }
    void TapOk(NoShakeState& notice) {
        const Bounds box = notice.okButton->displayGroup->ContentBounds();
        const double x = (box.xMin + box.xMax) / 2, y = (box.yMin + box.yMax) / 2;
        stage.Touch(3, TouchPhase::Began, x, y);
        stage.Touch(3, TouchPhase::Ended, x, y);
    }
    testing::TempDocuments documents;
};

TEST_F(NoShakeNotice, TheThirdShakeTurnsShakingOffForGoodAndSavesIt) {
    ShakeThreeTimes();
    NoShakeState* notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(game.globals.player.shakesToChange);
    EXPECT_TRUE(game.globals.player.gotNoShakeMsg);
    // Saved on entering: a quit now keeps it off.
    const std::string saved = documents.Read("playerData.dat").value_or("");
    EXPECT_NE(saved.find("\nf\nt\n"), std::string::npos) << saved;

    // A double tap on OK closes the notice only.
    TapOk(*notice);
    TapOk(*notice);
    Frames(20);
    EXPECT_EQ(StackIds(), std::vector<int>{State_Gameplay});

    // Shakes do nothing now, and the notice never comes again, even with shaking back on.
    const int switched = game.globals.controlsChanged;
    ShakeThreeTimes();
    EXPECT_EQ(game.globals.controlsChanged, switched);
    game.globals.player.shakesToChange = true;
    ShakeThreeTimes();
    EXPECT_EQ(StackIds(), std::vector<int>{State_Gameplay});
}

TEST_F(NoShakeNotice, TheBackKeyClosesItAsOkDoes) {
    ShakeThreeTimes();
    ASSERT_NE(Notice(), nullptr);
    stage.Key("back", KeyPhase::Up);
    Frames(20);
    EXPECT_EQ(StackIds(), std::vector<int>{State_Gameplay});
    EXPECT_FALSE(game.globals.player.shakesToChange);
}

}  // namespace
}  // namespace pibbet
