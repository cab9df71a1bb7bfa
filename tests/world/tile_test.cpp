// Tiles met by the spider: the inside test at the edge, boost kicks and their reuse time,
// flow, the slow cap, nonstick letting go, directions, and the beat-level flight.
#include "world/tile.h"

#include <gtest/gtest.h>

#include "level_scene.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "world/animation_component.h"
#include "world/hook.h"

namespace pibbet {
namespace {

// Room for rounding where a velocity is scaled, since a factor such as 0.2 has no exact double.
constexpr double kEps = 1e-9;

// The fixture is itself the scene, so tests reach grid, spider and powerUps directly. Those that
// use the grid add their pieces before StartGrid, then call HandleCollisions by hand to see a
// tile's effect without the motion of a whole frame.
class TileScene : public ::testing::Test, public LevelScene {
protected:
    Tile& AddTile(int type, double x = 0, double y = 0, std::optional<Vector2> dir = {}) {
        return Add<Tile>(x, y, type, dir);
    }
};

// A tile reaches 25 units each way from its centre, so y = 25 lies in both, and the later tile's
// downward flow overwrites the sideways one.
TEST_F(TileScene, OnASharedEdgeBothFlowTilesCountAndTheLaterOneSetsTheAcceleration) {
    AddTile(Type_FlowTile, 0, 0, Tile::RightVec);
    AddTile(Type_FlowTile, 0, 50, Tile::DownVec);
    StartGrid();
    PlaceSpider({0, 25});
    grid.HandleCollisions(spider);
    EXPECT_EQ(spider.acc, Vector2(0, 100));  // down at half strength
    PlaceSpider({0, 25.001});
    // Cleared so that the value left by the previous call cannot satisfy the next check.
    spider.acc = {};
    grid.HandleCollisions(spider);
    EXPECT_EQ(spider.acc, Vector2(0, 100));
    PlaceSpider({25.001, 0});
    spider.acc = {};
    grid.HandleCollisions(spider);
    EXPECT_TRUE(spider.acc.IsZero());  // outside: radius not counted
}

TEST_F(TileScene, FlowReplacesTheAccelerationByItsDirection) {
    struct Case {
        Vector2 dir, acc;
    };
    for (Case c : {Case{Tile::UpVec, {0, -300}}, Case{Tile::DownVec, {0, 100}},
                   Case{Tile::LeftVec, {-200, 0}}, Case{Tile::RightVec, {200, 0}}}) {
        LevelScene scene;
        scene.Add<Tile>(0, 0, Type_FlowTile, c.dir);
        scene.StartGrid();
        // Starts nonzero to tell replacing from adding: an added upward flow would give (7, -293),
        // not (0, -300).
        scene.spider.acc = {7, 7};
        scene.grid.HandleCollisions(scene.spider);
        EXPECT_EQ(scene.spider.acc, c.acc) << c.dir.ToString();
    }
}

TEST_F(TileScene, BoostKicksOnEntryThenOnlyAfterItsReuseTime) {
    Tile& boost = AddTile(Type_BoostTile, 0, 0, Tile::RightVec);
    Tile& next = AddTile(Type_BoostTile, 50, 0, Tile::RightVec);
    StartGrid();
    // Reading the sounds also empties the list, so this drops whatever the setup played.
    Played();
    // Each call places the spider anew; the 0 expected below depends on that leaving it at rest,
    // without the speed of the previous kick.
    auto kickAt = [&](double t, const Vector2& p) {
        PlaceSpider(p);
        spider.currentTime = t;
        grid.HandleCollisions(spider);
        return spider.vel.x;
    };
    EXPECT_EQ(kickAt(1, {0, 0}), 1000);
    EXPECT_EQ(Played(), std::vector<std::string>{"boost.mp3"});
    EXPECT_EQ(boost.animComp->currentAnim, "flash");
    EXPECT_EQ(kickAt(1.15, {0, 0}), 0);  // not more than 0.15 s yet
    EXPECT_EQ(kickAt(1.1500001, {0, 0}), 1000);
    EXPECT_EQ(spider.lastBoostTile, &boost);
    // This is only about 0.01 s after the last kick, but x = 60 is past the first tile's edge at
    // 25 and inside the second's span of 25 to 75. The wait holds for the same tile only.
    EXPECT_EQ(kickAt(1.16, {60, 0}), 1000);  // another tile kicks at once
    EXPECT_EQ(spider.lastBoostTile, &next);
}

TEST_F(TileScene, AnUpwardBoostUnderAFallingSpiderIsCappedInTheSameFrame) {
    AddTile(Type_BoostTile);
    StartGrid();
    PlaceSpider({0, 0});
    spider.vel = {0, 400};
    spider.currentTime = 1;
    grid.HandleCollisions(spider);
    // The kick is added to the fall: 400 - 1000 = -600. The limit of 400 comes in with Update.
    EXPECT_EQ(spider.vel.y, -600);
    spider.Update(kFrame);
    EXPECT_NEAR(spider.vel.Length(), 400, 1e-6);
    EXPECT_LT(spider.vel.y, 0);
}

TEST_F(TileScene, ASlowTileCapsTheSpeedAndLightsWhileTheSpiderIsIn) {
    Tile& slow = AddTile(Type_SlowTile);
    StartGrid();
    Played();
    PlaceSpider({10, 0});
    spider.vel = {300, 400};
    grid.HandleCollisions(spider);
    // The speed of 500 is cut to 100 with its direction kept, so both parts shrink to a fifth.
    EXPECT_NEAR(spider.vel.x, 60, kEps);
    EXPECT_NEAR(spider.vel.y, 80, kEps);
    EXPECT_TRUE(slow.isOn);
    EXPECT_TRUE(slow.onVisual->isVisible);
    EXPECT_FALSE(slow.offVisual->isVisible);
    EXPECT_EQ(Played(), std::vector<std::string>{"tile_bloop.wav"});
    spider.vel = {0, 50};
    grid.HandleCollisions(spider);
    EXPECT_EQ(spider.vel, Vector2(0, 50));
    EXPECT_TRUE(Played().empty());  // already on
    PlaceSpider({30, 0});
    grid.HandleCollisions(spider);
    EXPECT_FALSE(slow.isOn);
    EXPECT_TRUE(slow.offVisual->isVisible);
}

TEST_F(TileScene, InsideANonstickTileEveryArmLetsGoUntilTheSpiderLeaves) {
    // Gives the arms something to catch once the tile no longer holds them off. The later
    // position, y = -35, is 10 units outside the tile and 25 from this hook.
    Add<Hook>(0, -60, Type_PullHook);
    Tile& nonstick = AddTile(Type_NonstickTile, 0, 0);
    StartGrid();
    PlaceSpider({0, 0});
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(nonstick.isOn);
    EXPECT_FALSE(spider.velking);
    for (int i = 0; i < spider.armCount; ++i) EXPECT_EQ(spider.arms[i]->state, Arm::RETRACT);

    // out of the tile, the finger still down (the controls set velking every frame)
    PlaceSpider({0, -35});
    spider.velking = true;
    grid.HandleCollisions(spider);
    EXPECT_FALSE(nonstick.isOn);
    spider.Update(kFrame);
    for (int i = 0; i < 30; ++i) {
        spider.velking = true;
        // Pinned each frame, so that neither falling nor the arm's pull can move the spider while
        // the arm reaches out.
        spider.pos = {0, -35};
        Frame();
    }
    ASSERT_GE(spider.armCount, 1);
    EXPECT_EQ(spider.arms[0]->state, Arm::HOOKED);
}

TEST_F(TileScene, DirectionsTurnThePictureAndOffAxisOnesPointAsGiven) {
    struct Case {
        Vector2 dir;
        double rotation;
    };
    for (Case c : {Case{Tile::UpVec, 0}, Case{Tile::RightVec, 90}, Case{Tile::DownVec, 180},
                   Case{Tile::LeftVec, 270}}) {
        Tile early(0, 0, Type_FlowTile, c.dir);  // turned before the picture exists
        early.LoadContent(*view.layer);
        EXPECT_EQ(early.visual->rotation, c.rotation);
        // The turn kept from before loading is gone once the picture has taken it.
        EXPECT_FALSE(early.rotation);
        Tile late(0, 0, Type_BoostTile);
        late.LoadContent(*view.layer);
        late.SetEffectDirection(c.dir);
        EXPECT_EQ(late.visual->rotation, c.rotation);
    }
    // Directions are stored at unit length: (3, 4) is 5 long and becomes (0.6, 0.8). A zero vector
    // cannot be scaled that way, so it falls back to up.
    Tile scaled(0, 0, Type_BoostTile, Vector2(3, 4));
    EXPECT_EQ(scaled.effectDirection, Vector2(0.6, 0.8));
    Tile none(0, 0, Type_FlowTile, Vector2(0, 0));
    EXPECT_EQ(none.effectDirection, Tile::UpVec);
}

// The editor loads a piece again after a change: the layer keeps the new look only, and a
// directed tile still points its way.
TEST(TileReload, ASecondLoadLeavesOnlyTheNewLook) {
    for (int type : {Type_BoostTile, Type_FlowTile, Type_SlowTile, Type_NonstickTile}) {
        WorldStage view;
        Tile tile(0, 0, type, Tile::RightVec);
        tile.LoadContent(*view.layer);
        const std::size_t once = view.layer->NumChildren();
        tile.LoadContent(*view.layer);
        EXPECT_EQ(view.layer->NumChildren(), once) << type;
        if (!tile.animComp) continue;
        ASSERT_TRUE(tile.animComp->sprite) << type;
        EXPECT_EQ(tile.animComp->sprite->Parent(), view.layer.get());
        EXPECT_EQ(tile.visual->rotation, 90) << type;
    }
}

TEST_F(TileScene, UnderTheBeatLevelFlightNoTileActs) {
    powerUps.beatLevelActive = true;
    // Both tiles lie under the spider. The boost would change vel and the nonstick tile would
    // clear velking, so each check below covers one of them.
    AddTile(Type_BoostTile);
    AddTile(Type_NonstickTile, 0, 0);
    StartGrid();
    PlaceSpider({0, 0});
    spider.currentTime = 1;
    grid.HandleCollisions(spider);
    EXPECT_TRUE(spider.vel.IsZero());
    EXPECT_TRUE(spider.velking);
}

}  // namespace
}  // namespace pibbet
