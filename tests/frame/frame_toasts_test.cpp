// Medals earned while the game runs reach the screen as toasts above every state.
#include <gtest/gtest.h>

#include "common/frame_fixture.h"
#include "platform/display.h"

namespace pibbet {
namespace {

class FrameToastsTest : public FrameTest {};

TEST_F(FrameToastsTest, AnEarnedMedalShowsItsToastAboveTheScreens) {
    Register(State_MainMenu);
    Register(State_Options);
    Frame();
    game.globals.medalBlackboard.Post("GameStarted", true);
    Frame();  // the medal check posts the toast...
    EXPECT_TRUE(game.notificationQueue.Empty());
    Frame();  // ...which the frame end after builds
    ASSERT_EQ(game.notificationQueue.Size(), 1u);
    EXPECT_EQ(game.overlayGroup->NumChildren(), 1u);

    game.states.PushState(State_Options);  // a new screen neither stops nor covers it
    int frames = 0;
    while (!game.notificationQueue.Empty() && frames < 200) {
        Frame();
        ++frames;
        EXPECT_GT(stage.Root().IndexOf(game.overlayGroup.get()),
                  stage.Root().IndexOf(Built(State_Options)->displayGroup.get()));
    }
    EXPECT_EQ(frames, 100);  // 4 s of 40 ms frames
    EXPECT_EQ(game.overlayGroup->NumChildren(), 0u);
}

}  // namespace
}  // namespace pibbet
