// The guided first level: the captions introduce the spider while the steering waits, and the
// orb leads it through its three spots, fading its walls in behind it and out of its way.
#include <gtest/gtest.h>

#include "play/play_fixture.h"
#include "world/block.h"
#include "world/tutorial_text.h"
#include "world/tutorial_waypoint.h"

namespace pibbet {
namespace {

class GuidedLevel : public PlayTest {
protected:
    TutorialWaypoint& StartPlaying() {
        GameplayState& s = Open(0);
        EXPECT_NE(s.tutWypt, nullptr);
        Tap();
        for (int i = 0; i < 3; ++i) Frame();
        EXPECT_EQ(s.internalState, Phase_Play);
        return *s.tutWypt;
    }
    // The spider put on the orb where it is shown, for one frame of play.
    void TouchOrb(TutorialWaypoint& orb) {
        orb.Update(0);  // where the screen shows it now
        Spider& spider = Play().level->spider();
        spider.pos = spider.lastPos = orb.pos;
        spider.vel = Vector2::Zero();
        Frame();
    }
    // The spider well away from every spot.
    void MoveAway() {
        Spider& spider = Play().level->spider();
        spider.pos = spider.lastPos = Vector2(100, 300);
        spider.vel = Vector2::Zero();
    }
    static double WallAlpha(const TutorialWaypoint& orb, int i) {
        return orb.wallList[i - 1]->visual->alpha;
    }
};

TEST_F(GuidedLevel, TheCaptionsHoldTheSteeringBackForTheirFirstSeconds) {
    StartPlaying();
    GameplayState& s = Play();
    ASSERT_TRUE(s.tutText);
    stage.Touch(1, TouchPhase::Began, 600, 100);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(s.level->spider().velking);
    EXPECT_LE(s.tutText->currentIndex, 3);
    for (int i = 0; i < 150 && s.tutText->LocksSteering(); ++i) Frame();
    EXPECT_EQ(s.tutText->currentIndex, 4);
    EXPECT_NEAR(s.timeAttackTimer, 5.1, 0.1);
    Frame();
    EXPECT_TRUE(s.level->spider().velking);
}

TEST_F(GuidedLevel, TheOrbLeadsThroughItsSpotsAndItsWallsFollow) {
    TutorialWaypoint& orb = StartPlaying();
    ASSERT_EQ(orb.wallList.size(), 9u);
    const Vector2 start = Play().level->startGoal().pos;
    EXPECT_EQ(orb.Spot(1), start + Vector2(800, -50));
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(WallAlpha(orb, i), i <= 6 ? 0 : 1) << i;

    // Not seen yet, but there to touch.
    EXPECT_EQ(orb.group->alpha, 0.01);
    TouchOrb(orb);
    EXPECT_EQ(orb.currentLocation, 2);
    EXPECT_EQ(orb.desiredPos, orb.Spot(2));
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_EQ(Play().tutText->currentIndex, 5);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(WallAlpha(orb, i), 1) << i;
    EXPECT_EQ(WallAlpha(orb, 4), 0);

    TouchOrb(orb);
    EXPECT_EQ(orb.currentLocation, 3);
    EXPECT_EQ(Play().tutText->currentIndex, 6);

    // The countdown runs from the first touch, on or off the orb.
    TouchOrb(orb);
    EXPECT_EQ(Play().tutText->currentIndex, 7);
    MoveAway();
    for (int i = 0; i < 70; ++i) Frame();
    EXPECT_EQ(orb.currentLocation, 3);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(orb.currentLocation, 4);
    EXPECT_EQ(Play().tutText->currentIndex, 8);
    for (int i = 0; i < 12; ++i) Frame();
    for (int i = 7; i <= 9; ++i) EXPECT_EQ(WallAlpha(orb, i), 0) << i;
    // It leaves within a second, for good.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(orb.Gone());
}

// A restart from the start (the pause menu's long hold) meets the orb and the captions as
// they first were: the first spot's walls would otherwise shut the start out.
TEST_F(GuidedLevel, ARestartBringsTheOrbAndItsWallsBackToTheStart) {
    TutorialWaypoint& orb = StartPlaying();
    TouchOrb(orb);
    for (int i = 0; i < 12; ++i) Frame();
    ASSERT_EQ(WallAlpha(orb, 1), 1);
    Play().FullReset();
    Frame();
    EXPECT_EQ(orb.currentLocation, 1);
    EXPECT_EQ(orb.desiredPos, orb.Spot(1));
    EXPECT_EQ(orb.group->alpha, 0.01);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(WallAlpha(orb, i), i <= 6 ? 0 : 1) << i;
    EXPECT_EQ(Play().tutText->currentIndex, 1);
    EXPECT_TRUE(Play().tutText->LocksSteering());
}

TEST_F(GuidedLevel, TheOrbWaitsInsideTheScreenUntilItsSpotComesIntoView) {
    TutorialWaypoint& orb = StartPlaying();
    const double lx = Play().foregroundLayer->x;
    const double W = stage.ContentWidth();
    ASSERT_GT(lx + orb.desiredPos.x + TutorialWaypoint::kEdgeX, W);
    EXPECT_EQ(orb.pos.x, W - TutorialWaypoint::kEdgeX - lx);
    EXPECT_EQ(orb.pos.y, orb.desiredPos.y);
}

}  // namespace
}  // namespace pibbet
