// Pegs met by the spider: the spiked death at its edge, grabs and what the power-ups change,
// the anchor's turn, the held looks, the spin and pulse, and a peg riding a path.
#include "world/hook.h"

#include <gtest/gtest.h>

#include "level_scene.h"
#include "platform/display.h"
#include "world/moving_component.h"
#include "world/particle_system.h"

namespace pibbet {
namespace {

// Inheriting from LevelScene lets a test use spider, grid, view and powerUps directly, and each
// TEST_F starts with a new scene.
class PegScene : public ::testing::Test, public LevelScene {
protected:
    // Starts the grid at once, so it holds only the objects added so far. A test that adds another
    // peg afterwards has to call StartGrid again, which inserts them all.
    Hook& Peg(int type, double x = 0, double y = 0) {
        Hook& peg = Add<Hook>(x, y, type);
        StartGrid();
        return peg;
    }
};

TEST_F(PegScene, KillPegSpikesBelowTwentyTwoUnitsAndIsGrabbedFromThere) {
    struct Case {
        double distance;
        bool dies;
    };
    // The edge is strict: 21.9 units kills, while exactly 22 already counts as a grab.
    for (Case c : {Case{21.9, true}, Case{22, false}, Case{40, false}}) {
        SCOPED_TRACE(c.distance);
        // A new scene for each distance, hiding the fixture's own, so a death or an arm from one
        // case cannot reach the next.
        LevelScene scene;
        Hook& peg = scene.Add<Hook>(0, 0, Type_KillHook);
        scene.StartGrid();
        // Played also clears the recorded calls, so the check below sees only what the contact
        // itself played.
        scene.Played();
        scene.PlaceSpider({c.distance, 0});
        scene.grid.HandleCollisions(scene.spider);
        EXPECT_EQ(scene.spider.isDead, c.dies);
        if (c.dies) {
            EXPECT_EQ(scene.spider.deathType, "spiked");
            EXPECT_EQ(scene.DeathCount(), 1);
            EXPECT_EQ(scene.Played(), std::vector<std::string>{"peg_kill.mp3"});
            ASSERT_TRUE(peg.particleEffect);
            EXPECT_EQ(peg.particleEffect->type, ParticleSystem::Type_SpikePeg);
            // The burst sits at the spider's centre, not at the peg's, which is (0, 0) here.
            EXPECT_EQ(peg.particleEffect->center, Vector2(c.distance, 0));
            EXPECT_EQ(scene.spider.armCount, 0);  // no grab
        } else {
            EXPECT_EQ(scene.spider.deathType, "");
            EXPECT_EQ(scene.DeathCount(), 0);
            EXPECT_EQ(scene.spider.nearbyHookCount, 1);
            EXPECT_EQ(scene.spider.armCount, 1);
        }
    }
}

// At 60 units the spider is inside the grab reach of 75 but outside the deadly 22, so the arm has
// to bring it in.
TEST_F(PegScene, AKillPegGrabbedFromAfarPullsTheSpiderOntoItsSpikes) {
    Peg(Type_KillHook, 0, 0);
    PlaceSpider({0, -60});
    int frames = 0;
    // Ends at the death or after 90 frames, which is three seconds of play.
    for (; frames < 90 && !spider.isDead; ++frames) Frame();
    EXPECT_TRUE(spider.isDead);
    EXPECT_EQ(spider.deathType, "spiked");
    // More than one frame shows that the pull did the killing, not the first contact.
    EXPECT_GT(frames, 1);
}

TEST_F(PegScene, TheSpikeBurstGoesOnceItsParticleIsGone) {
    Hook& peg = Peg(Type_KillHook);
    PlaceSpider({5, 0});
    grid.HandleCollisions(spider);
    ASSERT_TRUE(peg.particleEffect);
    // Only the peg is updated, so no second contact can start another burst. The limit of 300
    // frames, ten seconds, keeps a burst that never ends from hanging the test.
    for (int i = 0; i < 300 && peg.particleEffect; ++i) peg.Update(kFrame);
    EXPECT_FALSE(peg.particleEffect);
}

// The spider starts 1 unit from the peg, far inside the 22 that would normally kill it, so its
// survival over ten frames comes from the flag alone.
TEST_F(PegScene, UnderPowerDownAKillPegIsHeldAndPullsLikeAPullPeg) {
    powerUps.powerDownActive = true;
    Hook& peg = Peg(Type_KillHook, 0, -40);
    std::shared_ptr<DisplayObject> look = peg.visual;
    // A hand picture is set so that the peg could show one; the check on the look then proves that
    // a kill peg does not use it.
    spider.handImgPath = "pibbet_hand.png";
    PlaceSpider({0, -39});
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(spider.isDead);
    EXPECT_EQ(DeathCount(), 0);
    ASSERT_EQ(spider.armCount, 1);
    EXPECT_EQ(spider.arms[0]->state, Arm::HOOKED);
    EXPECT_EQ(peg.visual, look);  // no hand: the look goes by the peg's own kind
    EXPECT_TRUE(peg.connected);
}

TEST_F(PegScene, UnderTheBeatLevelFlightNoPegReacts) {
    powerUps.beatLevelActive = true;
    Peg(Type_KillHook);
    Add<Hook>(30, 0, Type_PullHook);
    // Peg started the grid before the pull peg existed, so it is started again to take in both. At
    // 1 and 29 units the spider would otherwise be spiked by one and could grab the other.
    StartGrid();
    PlaceSpider({1, 0});
    grid.HandleCollisions(spider);
    EXPECT_FALSE(spider.isDead);
    EXPECT_EQ(spider.nearbyHookCount, 0);
    EXPECT_EQ(spider.armCount, 0);
}

TEST_F(PegScene, GrabReachIsStrictlyBelowSeventyFive) {
    Peg(Type_PullHook);
    PlaceSpider({74.9, 0});
    grid.HandleCollisions(spider);
    EXPECT_EQ(spider.nearbyHookCount, 1);
    EXPECT_EQ(spider.armCount, 1);
    // Both counts go back to zero so that the values left by the 74.9 contact cannot be mistaken
    // for a result at 75.
    spider.nearbyHookCount = 0;
    spider.armCount = 0;
    PlaceSpider({75, 0});
    grid.HandleCollisions(spider);
    EXPECT_EQ(spider.nearbyHookCount, 0);
    EXPECT_EQ(spider.armCount, 0);
}

TEST_F(PegScene, WithTheFingerUpPegsInReachCountButGetNoArm) {
    Peg(Type_PushHook);
    // Being in reach and getting an arm are separate: without velking the peg is still counted,
    // but no arm goes out.
    spider.velking = false;
    PlaceSpider({50, 0});
    grid.HandleCollisions(spider);
    EXPECT_EQ(spider.nearbyHookCount, 1);
    EXPECT_EQ(spider.armCount, 0);
}

TEST_F(PegScene, CulledPegsTakeNoContact) {
    Hook& peg = Peg(Type_KillHook);
    // Drawing with false marks the peg as culled. The spider then stands right on its centre,
    // where a live kill peg would spike it.
    peg.Draw(false);
    PlaceSpider({0, 0});
    grid.HandleCollisions(spider);
    EXPECT_FALSE(spider.isDead);
    EXPECT_EQ(spider.nearbyHookCount, 0);
}

TEST_F(PegScene, AnAnchorTurnsItsLowerSideToTheSpider) {
    struct Case {
        Vector2 spider;
        double rotation;
    };
    Hook& anchor = Peg(Type_AnchorHook);
    EXPECT_EQ(anchor.halfSize, Vector2(20, 20));
    // A spider straight below gives 0, and the angle grows through left (90), above (180) and
    // right (270). The last case lies a hair to the right of straight below and gives almost 360,
    // so the turn is not wrapped back to 0.
    for (Case c : {Case{{0, 50}, 0}, Case{{-50, 0}, 90}, Case{{0, -50}, 180}, Case{{50, 0}, 270},
                   Case{{1e-9, 1}, 360}}) {
        PlaceSpider(c.spider);
        grid.HandleCollisions(spider);
        EXPECT_NEAR(anchor.visual->rotation, c.rotation, 1e-6) << c.spider.ToString();
    }
    PlaceSpider(anchor.pos);  // no direction: the turn stays
    grid.HandleCollisions(spider);
    EXPECT_NEAR(anchor.visual->rotation, 360, 1e-6);
}

TEST_F(PegScene, AHeldAnchorClosesAboveTheArmsAndKeepsFacingTheSpider) {
    // The spider's layer holds the arms first and the body second, so a picture placed just after
    // the arm group lies over the arms and under the body.
    auto spiderLayer = Group::Create(&view.stage.Root());
    spider.armGroup = Group::Create(spiderLayer.get());
    auto body = Group::Create(spiderLayer.get());
    Hook& anchor = Peg(Type_AnchorHook, 0, -40);
    std::shared_ptr<DisplayObject> open = anchor.visual;
    PlaceSpider({0, 0});
    for (int i = 0; i < 5; ++i) Frame();
    ASSERT_EQ(spider.arms[0]->state, Arm::HOOKED);
    EXPECT_FALSE(open->isVisible);
    ASSERT_EQ(anchor.visual->Parent(), spiderLayer.get());
    EXPECT_EQ(spiderLayer->IndexOf(anchor.visual.get()),
              spiderLayer->IndexOf(spider.armGroup.get()) + 1);
    EXPECT_EQ(std::static_pointer_cast<Image>(anchor.visual)->File(), "anchorpeg_closed.png");

    // The peg is at (0, -40), so the spider is now 40 units straight to its right, which is the
    // 270 case. The closed picture must turn just as the open one does.
    PlaceSpider({40, -40});
    grid.HandleCollisions(spider);
    EXPECT_NEAR(anchor.visual->rotation, 270, 1e-6);
    // Letting go puts the open picture back within this call, and it takes over the turn made
    // while the closed one was showing.
    spider.arms[0]->Retract();
    EXPECT_EQ(anchor.visual, open);
    EXPECT_TRUE(open->isVisible);
    EXPECT_NEAR(open->rotation, 270, 1e-6);
    EXPECT_EQ(spiderLayer->NumChildren(), 2u);  // the closed picture is gone
}

TEST_F(PegScene, AHeldPullPegShowsTheHandWhereThePegIs) {
    Hook& peg = Peg(Type_PullHook);
    std::shared_ptr<DisplayObject> normal = peg.visual;
    peg.SetVisualGrabbed(true, nullptr, "pibbet_hand_grn.png");
    auto hand = std::static_pointer_cast<Image>(peg.visual);
    EXPECT_EQ(hand->File(), "pibbet_hand_grn.png");
    EXPECT_EQ(hand->Parent(), view.layer.get());
    EXPECT_FALSE(normal->isVisible);
    // a colour change rebuilds the look, never stacks it
    peg.SetVisualGrabbed(false, nullptr, "pibbet_hand_grn.png");
    peg.SetVisualGrabbed(true, nullptr, "pibbet_hand_red.png");
    // The move is made on the hand picture; on release the normal look must take over that
    // position, or the peg would jump back.
    peg.visual->x = 12;
    peg.SetVisualGrabbed(false, nullptr, "pibbet_hand_red.png");
    EXPECT_EQ(peg.visual, normal);
    EXPECT_TRUE(normal->isVisible);
    EXPECT_EQ(normal->x, 12);
    // One child means that both hands have left the layer and only the normal look remains.
    EXPECT_EQ(view.layer->NumChildren(), 1u);
}

TEST_F(PegScene, KillPegsSpinUnlessHeldAndPushRingsPulse) {
    Hook& kill = Add<Hook>(0, 0, Type_KillHook);
    Hook& push = Add<Hook>(100, 0, Type_PushHook);
    kill.Update(0.5);
    EXPECT_DOUBLE_EQ(kill.visual->rotation, 90);
    kill.connected = true;
    kill.Update(0.5);
    EXPECT_DOUBLE_EQ(kill.visual->rotation, 90);

    ASSERT_EQ(push.rings.size(), 3u);
    // The rings grow by 5 units a second, and a ring that reaches 15 starts again at 0.5.
    push.Update(1);  // radii 10, 15 -> restart, 20 -> restart
    EXPECT_DOUBLE_EQ(push.rings[0].radius, 10);
    EXPECT_DOUBLE_EQ(push.rings[0].image->alpha, 1);
    EXPECT_DOUBLE_EQ(push.rings[1].radius, 0.5);
    push.Update(0.4);  // 12: fading
    EXPECT_NEAR(push.rings[0].image->xScale, 12.0 / 15, 1e-12);
    // The fade runs from radius 10, where 3 - 3 * 10 / 15 is 1, to radius 15, where it is 0. At 12
    // the alpha is 0.6 and the scale 0.8.
    EXPECT_NEAR(push.rings[0].image->alpha, 3 - 3 * 12.0 / 15, 1e-12);
}

TEST_F(PegScene, APegOnAPathReportsItsWholeMoveOfTheFrame) {
    MovingComponent path;
    path.AddWaypoint(Waypoint('L', 0, 100, {0, 0}));
    path.AddWaypoint(Waypoint('L', 1, 100, {10, 0}));
    Hook& peg = Add<Hook>(0, 0, Type_AnchorHook);
    path.AddChild(peg);
    // The path moves first and the peg is updated after it: 100 units a second for 0.05 seconds
    // gives the 5 units reported.
    path.Update(0.05);
    peg.Update(0.05);
    EXPECT_EQ(peg.distanceMoved, Vector2(5, 0));
    path.Update(0.1);  // reaches the waypoint and waits
    peg.Update(0.1);
    EXPECT_EQ(peg.pos, Vector2(10, 0));
    // A tenth of a second would cover 10 units, but only 5 are left to the waypoint. The next
    // frame falls within the wait there, so its move is zero.
    EXPECT_EQ(peg.distanceMoved, Vector2(5, 0));
    path.Update(0.1);
    peg.Update(0.1);
    EXPECT_TRUE(peg.distanceMoved.IsZero());
}

TEST_F(PegScene, PowerDownSwapsTheKillPegPictureForItsDisabledOne) {
    Hook& peg = Peg(Type_KillHook);
    std::shared_ptr<DisplayObject> spiked = peg.visual;
    peg.ShowDisabledLook(view.stage.GetTweens());
    auto disabled = std::static_pointer_cast<Image>(peg.visual);
    EXPECT_EQ(disabled->File(), "killpeg_disabled.png");
    // The new picture is there at once but fully transparent. It fades in through the stage's
    // tweens, which view.Frame drives, and the spiked one is gone by the end.
    EXPECT_EQ(disabled->alpha, 0);
    view.Frame(450);
    EXPECT_EQ(disabled->alpha, 1);
    EXPECT_TRUE(spiked->IsRemoved());
    // culling now hides and shows the new picture
    grid.DrawAll(BoundsBox{5000, 5000, 5100, 5100});
    EXPECT_FALSE(disabled->isVisible);
}

}  // namespace
}  // namespace pibbet
