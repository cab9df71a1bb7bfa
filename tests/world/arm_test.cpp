// An arm's states on a spider that stands still: reach, hold, let go, pull back, and what the
// peg and the speaker hear of it.
#include "world/arm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/fakes/fake_audio.h"
#include "core/power_ups.h"
#include "platform/display.h"
#include "services/music_man.h"
#include "world/hook.h"
#include "world/spider.h"
#include "world/spider_motion.h"

namespace pibbet {
namespace {

// A peg that writes down the looks it is asked for.
class LookingPeg : public Hook {
public:
    using Hook::Hook;
    // Records the request instead of changing any picture, as "grabbed hand.png" or "released
    // hand.png", so tests can compare the order of looks and the hand used.
    void SetVisualGrabbed(bool grabbed, Group* armGroup, const std::string& handImgPath) override {
        looks.push_back((grabbed ? "grabbed " : "released ") + handImgPath);
    }
    std::vector<std::string> looks;
};

// Holds a spider at the origin that is never updated, so an arm moves only when a test steps it.
// Sounds go to a fake that logs each call as text.
class ArmTest : public ::testing::Test {
protected:
    ArmTest() {
        std::vector<std::string> sounds{"anchor.mp3"};
        for (int k = 1; k <= 4; ++k) {
            sounds.push_back("peg_norm" + std::to_string(k) + ".mp3");
            sounds.push_back("peg_pulse" + std::to_string(k) + ".mp3");
        }
        music.LoadSFX(sounds);
        // Forgets the calls made by loading, so that what is logged from here on comes from the
        // arms.
        audio.calls.clear();
        spider.handImgPath = "hand.png";
    }
    Arm& Grab(LookingPeg& peg) {
        // The spider makes the arm itself and puts it last in its list, which is where it is
        // picked up.
        spider.AddHook(peg);
        return *spider.arms[spider.armCount - 1];
    }
    // Updates until the arm leaves its state; the number of updates it took.
    int UpdatesUntilLeaving(Arm& arm, double dt) {
        Arm::State from = arm.state;
        int updates = 0;
        // Also ends when the arm has no peg left, or after 1000 updates, so an arm that gets stuck
        // gives a wrong count instead of hanging the test.
        while (arm.state == from && arm.targetHook && updates < 1000) {
            arm.Update(dt);
            ++updates;
        }
        return updates;
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> played;
        // Keeps what follows the last space of a "play" call, which is the sound's file name.
        for (const auto& call : audio.calls)
            if (call.rfind("play", 0) == 0) played.push_back(call.substr(call.rfind(' ') + 1));
        return played;
    }

    FakeAudio audio;
    MusicMan music{audio};
    PowerUpFlags powerUps;
    // The spider is built from the members above it, so they have to stay declared before it.
    Entity start{0, 0};
    Spider spider{start, powerUps, &music};
};

TEST_F(ArmTest, ReachesAPegSeventyUnitsAwayInFourteenHundredths) {
    LookingPeg peg(70, 0, Type_PullHook);
    Arm& arm = Grab(peg);
    EXPECT_TRUE(arm.isHooked);  // acts on the spider already
    // 14 updates of 0.01 s for 70 units is 5 units an update, or 500 a second.
    EXPECT_EQ(UpdatesUntilLeaving(arm, 0.01), 14);
    EXPECT_EQ(arm.state, Arm::HOOKED);
    EXPECT_DOUBLE_EQ(arm.length, 70);
    EXPECT_EQ(peg.looks, (std::vector<std::string>{"grabbed hand.png"}));
    EXPECT_TRUE(peg.connected);
    ASSERT_EQ(Played().size(), 1u);
    // Checks the start of the name only, since the number after it can be any of the loaded
    // variants.
    EXPECT_EQ(Played()[0].rfind("peg_norm", 0), 0u);
}

TEST_F(ArmTest, GrabSoundsByPegKind) {
    struct Case {
        int type;
        std::string prefix;
    };
    const Case cases[] = {{Type_AnchorHook, "anchor.mp3"},
                          {Type_PushHook, "peg_pulse"},
                          {Type_PullHook, "peg_norm"},
                          {Type_KillHook, "peg_norm"}};
    for (const auto& c : cases) {
        audio.calls.clear();
        LookingPeg peg(10, 0, c.type);
        // Built directly instead of through the spider, so each case has a fresh arm and the
        // spider's own list stays out of it.
        Arm arm(spider, peg, "arm.png", "hand.png");
        // At 500 units a second, 0.1 s covers 50, so the peg 10 away is grabbed in this one
        // update.
        arm.Update(0.1);
        ASSERT_EQ(Played().size(), 1u) << c.prefix;
        const std::string played = Played()[0];
        EXPECT_EQ(played.rfind(c.prefix, 0), 0u) << played;
        if (c.type != Type_AnchorHook) {
            // The character after the prefix is the variant: "peg_norm3.mp3" gives 3. The anchor
            // has a single sound and no number.
            int k = played[c.prefix.size()] - '0';
            EXPECT_TRUE(k >= 1 && k <= 4) << played;
        }
    }
}

TEST_F(ArmTest, APegOutOfReachIsLetGo) {
    for (bool holding : {false, true}) {
        LookingPeg peg(60, 0, Type_PullHook);
        Arm arm(spider, peg, "arm.png", "hand.png");
        // Updates of 0.05 s reach out 25 units each, so the peg at 60 is held after the third.
        if (holding) UpdatesUntilLeaving(arm, 0.05);
        // 76 is just out of reach: other tests grab pegs at 70 and 74. The limit applies both
        // while the arm is reaching and while it holds.
        peg.pos = {76, 0};
        arm.Update(0.01);
        EXPECT_EQ(arm.state, Arm::RETRACT) << holding;
        EXPECT_FALSE(arm.isHooked);
        EXPECT_FALSE(peg.connected);
        // Only a held peg had its look to drop.
        EXPECT_EQ(peg.looks.size(), holding ? 2u : 0u);
    }
}

TEST_F(ArmTest, AnAnchorIsNeverLetGoByDistance) {
    LookingPeg anchor(60, 0, Type_AnchorHook);
    Arm arm(spider, anchor, "arm.png", "hand.png");
    UpdatesUntilLeaving(arm, 0.05);
    // The same kind of move lets go of an ordinary peg at 76; an anchor stays held even at 200.
    anchor.pos = {200, 0};
    arm.Update(0.05);
    EXPECT_EQ(arm.state, Arm::HOOKED);
    EXPECT_TRUE(arm.isHooked);
}

TEST_F(ArmTest, AHeldArmOfSeventyFiveIsBackAfterSeventyFiveThousandths) {
    LookingPeg peg(74, 0, Type_PullHook);
    Arm arm(spider, peg, "arm.png", "hand.png");
    UpdatesUntilLeaving(arm, 0.05);
    // Sets a round length by hand: pulling back covers 1000 units a second, twice the reaching
    // speed, so updates of 0.025 s take it from 75 to 50, 25 and 0.
    arm.length = 75;
    arm.Retract();
    EXPECT_TRUE(arm.isHooked);  // a retraction keeps it
    EXPECT_FALSE(peg.connected);
    EXPECT_EQ(peg.looks.back(), "released hand.png");
    arm.Update(0.025);
    // Still on its peg while it pulls back; the peg counts as held again.
    EXPECT_TRUE(peg.connected);
    arm.Update(0.025);
    EXPECT_NE(arm.targetHook, nullptr);
    arm.Update(0.025);
    // The arm gives up its peg only once it is fully back; a null target is how the end of the
    // retraction shows.
    EXPECT_EQ(arm.targetHook, nullptr);
}

TEST_F(ArmTest, HandSwapsOnlyWhileHeld) {
    LookingPeg peg(30, 0, Type_PullHook);
    Arm arm(spider, peg, "arm.png", "hand.png");
    // While the arm is still reaching, the peg shows no hand, so there is nothing to swap.
    arm.SwapHandGraphic();
    EXPECT_TRUE(peg.looks.empty());
    UpdatesUntilLeaving(arm, 0.05);
    arm.handImgPath = "hand_grn.png";
    arm.SwapHandGraphic();
    // The swap is a release followed by a new grab, and both already carry the new picture's name.
    EXPECT_EQ(peg.looks, (std::vector<std::string>{"grabbed hand.png", "released hand_grn.png",
                                                   "grabbed hand_grn.png"}));
}

TEST_F(ArmTest, DrawsStretchedFromTheSpiderTowardThePeg) {
    auto layer = Group::Create(nullptr);
    // The group has to be set before the arm is made, because the arm's picture is put into it on
    // construction.
    spider.armGroup = Group::Create(layer.get());
    spider.pos = {10, 10};
    LookingPeg peg(10, 50, Type_PullHook);
    Arm arm(spider, peg, "arm.png", "hand.png");
    ASSERT_TRUE(arm.visual);
    EXPECT_EQ(arm.visual->Parent(), spider.armGroup.get());
    // With the reference point at the left middle, the picture stretches and turns around the
    // spider's end.
    EXPECT_EQ(arm.visual->GetReferencePoint(), ReferencePoint::CenterLeft);
    arm.Draw();
    EXPECT_FALSE(arm.visual->isVisible);  // length 0
    // Length turns into a horizontal scale: 45.5 gives 0.5, so a scale of 1 stands for 91 units.
    arm.length = 45.5;
    arm.Draw();
    EXPECT_TRUE(arm.visual->isVisible);
    EXPECT_DOUBLE_EQ(arm.visual->xScale, 0.5);
    EXPECT_EQ(arm.visual->x, 10);
    EXPECT_EQ(arm.visual->y, 10);
    // Straight down: pi/2 in the game's degrees.
    EXPECT_DOUBLE_EQ(arm.visual->rotation, std::atan2(40.0, 0.0) * motion::DegreesPerRadian);
}

}  // namespace
}  // namespace pibbet
