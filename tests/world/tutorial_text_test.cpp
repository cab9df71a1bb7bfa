/*
 * Runs the tutorial captions on a virtual clock and checks which texts are in the layer as the
 * index moves, by itself or through SetIndex. Play drives both halves of a frame: the captions'
 * own update, then the stage. Index changes show only after some play, because the old lines fade
 * out first.
 */
#include "world/tutorial_text.h"

#include <gtest/gtest.h>

#include "platform/display.h"
#include "world_stage.h"

namespace pibbet {
namespace {

class Captions : public ::testing::Test {
protected:
    Captions() { captions.LoadContent(*view.layer); }

    // Frames of play, each with the captions' update, as the play loop runs them.
    void Play(double seconds) {
        // The small margin stops rounding in the summed steps from adding a frame: 0.1 s is meant
        // to be three steps of 1/30.
        for (double t = 0; t < seconds - 1e-9; t += kStep) {
            captions.Update(kStep);
            view.Frame(kStep * 1000);
        }
    }
    // The texts now in the layer.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& child : view.layer->Children()) {
            if (auto* t = dynamic_cast<const Text*>(child.get())) texts.push_back(t->GetText());
        }
        return texts;
    }

    static constexpr double kStep = 1.0 / 30;
    WorldStage view;
    // Declared after view, since it is built from that stage's tweens.
    TutorialText captions{view.stage.GetTweens(), 100, 300};
};

TEST_F(Captions, TheFirstThreeFollowOneAnotherAndTheFourthWaits) {
    EXPECT_EQ(captions.currentIndex, 1);
    EXPECT_TRUE(captions.LocksSteering());
    Play(0.6);
    EXPECT_EQ(captions.currentIndex, 2);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Meet Pibbet."});
    EXPECT_EQ(captions.currentText->x, 150);
    EXPECT_EQ(captions.currentText->y, 400);
    EXPECT_EQ(captions.currentText->alpha, 1);
    Play(5);
    EXPECT_EQ(captions.currentIndex, 4);
    EXPECT_FALSE(captions.LocksSteering());
    Play(20);
    EXPECT_EQ(captions.currentIndex, 4);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Hold your finger here."});
}

TEST_F(Captions, TwoLinesFadeOutTogetherAndQuickChangesBuildTheLastOnce) {
    Play(6);
    captions.SetIndex(6);
    Play(0.3);
    ASSERT_TRUE(captions.currentTextTwo);
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"So far, so good. Now", "take Pibbet to the exit."}));
    EXPECT_EQ(captions.currentTextTwo->x, captions.currentText->x);
    EXPECT_NEAR(captions.currentTextTwo->y,
                captions.currentText->y + 1.1 * captions.currentText->Height(), 1e-9);

    captions.SetIndex(7);
    Play(0.1);
    // Index 7 is replaced 0.1 s after it was set, so just the text of 8 may remain once the fade
    // ends.
    captions.SetIndex(8);  // while the first line still fades
    Play(0.1);
    EXPECT_TRUE(Shown().size() <= 2);
    Play(0.3);
    EXPECT_EQ(captions.currentIndex, 8);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Good Luck!"});
}

}  // namespace
}  // namespace pibbet
