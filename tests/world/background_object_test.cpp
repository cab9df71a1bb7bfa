// Decorations: their half size and what the grid makes of it, the shift onto the level, the
// turn and growth along a path, the watching eyes, and the building from a background file.
#include "world/background_object.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/display.h"
#include "world/obstacle_manager.h"
#include "world_stage.h"

namespace pibbet {
namespace {

constexpr double kEps = 1e-9;

std::string Fixture(const std::string& name) {
    // PIBBET_TEST_DATA has to be set before the tests run, since the path is built straight from
    // its value.
    return std::string(std::getenv("PIBBET_TEST_DATA")) + "/" + name;
}

class DecorationTest : public ::testing::Test {
protected:
    // Every decoration starts at (100, 50). The references handed out stay good when the vector
    // grows, because it holds pointers to the objects. Loading is left to the test, which may
    // first want to hang the decoration on a path.
    BGObject& Decoration(const std::string& image, double scale = 1, double rotation = 0) {
        made.push_back(std::make_unique<BGObject>(100, 50));
        BGObject& d = *made.back();
        d.imagePath = image;
        d.scale = scale;
        d.rotation = rotation;
        return d;
    }
    WorldStage view;
    std::vector<std::unique_ptr<BGObject>> made;
};

TEST_F(DecorationTest, HalfSizeFromTheLargerSideDecidesStillOrMover) {
    // The larger side of the 100 x 40 picture counts for both axes: 100 * 0.5 / 2 = 25. The turn
    // of 30 degrees does not widen it.
    BGObject& small = Decoration(Fixture("decoration_100x40.png"), 0.5, 30);
    small.LoadContent(*view.layer);
    EXPECT_EQ(small.halfSize, Vector2(25, 25));
    EXPECT_TRUE(IsStill(small));
    EXPECT_EQ(small.visual->rotation, 30);
    EXPECT_EQ(small.visual->xScale, 0.5);
    BGObject& large = Decoration(Fixture("decoration_100x40.png"));
    large.LoadContent(*view.layer);
    // At full size the same picture gives 50 and is no longer still, so the limit lies somewhere
    // from 25 up to 50.
    EXPECT_EQ(large.halfSize, Vector2(50, 50));
    EXPECT_FALSE(IsStill(large));
}

TEST_F(DecorationTest, CullingNeverHidesADecoration) {
    BGObject& d = Decoration("darkergear01.png");
    d.LoadContent(*view.layer);
    // Drawing with false is what hides other pieces; a decoration has to ignore it.
    d.Draw(false);
    EXPECT_TRUE(d.visual->isVisible);
}

TEST_F(DecorationTest, AdjustPositionShiftsTheDecorationItsPathAndItsPicture) {
    BGObject& d = Decoration("darkergear01.png");
    MovingComponent path;
    path.AddWaypoint(Waypoint('L', 0, 10, {100, 50}));
    path.AddWaypoint(Waypoint('W', 0, 10, {100, 100}, 90));
    path.AddChild(d);
    d.LoadContent(*view.layer);
    // The shift is added to each stored position: (100, 50) becomes (-200, -150), and the arc's
    // centre (100, 100) becomes (-200, -100). If the path kept its old points, the decoration and
    // its path would disagree.
    d.AdjustPosition({-300, -200});
    EXPECT_EQ(d.pos, Vector2(-200, -150));
    EXPECT_EQ(d.visual->x, -200);
    EXPECT_EQ(d.visual->y, -150);
    EXPECT_EQ(*path.pos, Vector2(-200, -150));
    EXPECT_EQ(path.waypoints[0].endPos, Vector2(-200, -150));
    EXPECT_EQ(path.waypoints[1].centerPos, Vector2(-200, -100));
    Vector2 arcEnd = path.waypoints[1].endPos;
    // An update of no length must leave the shifted position as it is.
    d.Update(0);
    EXPECT_EQ(d.pos, Vector2(-200, -150));
    EXPECT_NEAR(arcEnd.x, -200 + 50 * 0, 1e-3);  // the arc's end moved with its centre
}

TEST_F(DecorationTest, ThePathTurnsAndGrowsItOnTopOfItsOwnLook) {
    BGObject& d = Decoration(Fixture("decoration_100x40.png"), 0.5, 10);
    MovingComponent path;
    Waypoint there('L', 2, 10, {100, 50});
    there.rotateSpeed = 30;
    there.scaleSpeed = 0.25;
    Waypoint back('L', 2, 10, {120, 50});
    back.rotateSpeed = 30;
    back.scaleSpeed = 0.25;
    path.AddWaypoint(there);
    path.AddWaypoint(back);
    path.AddChild(d);
    d.LoadContent(*view.layer);
    // Thirty steps of 0.1 make 3 seconds. The leg of 20 units at speed 10 takes 2 seconds and the
    // delay is 2 more, so the run covers some of both. The path steps before its child.
    for (int i = 0; i < 30; ++i) {
        path.Update(0.1);
        d.Update(0.1);
    }
    // The path's share is added to the decoration's own look: 10 + 90 = 100 degrees, and a scale
    // of 0.5 + 0.75 = 1.25.
    EXPECT_NEAR(d.visual->rotation, 10 + 30 * 3.0, 1e-6);  // moving and waiting alike
    EXPECT_NEAR(d.visual->xScale, 0.5 + 0.25 * 3.0, 1e-6);
    EXPECT_GT(d.halfSize.x, 25);  // grew with the picture
    EXPECT_EQ(d.halfSize.x, d.halfSize.y);
}

TEST_F(DecorationTest, TheKillBlockDecorationWatchesTheSpiderUnscaledAndUnturned) {
    // The scale of 0.5 and the turn of 45 are given only to show that this picture ignores them:
    // its half size stays 50.
    BGObject& d = Decoration(BGObject::kKillBlockImage, 0.5, 45);
    d.LoadContent(*view.layer);
    EXPECT_EQ(d.visual->xScale, 1);
    EXPECT_EQ(d.visual->rotation, 0);
    EXPECT_EQ(d.halfSize, Vector2(50, 50));
    Entity spider(400, 50);
    d.spiderRef = &spider;
    d.Update(0);
    // The irises rest at (0, -8) and move 10 units towards the spider. Straight to the right gives
    // (10, -8); straight above gives (0, -18).
    EXPECT_NEAR(d.irises->x, 10, kEps);
    EXPECT_NEAR(d.irises->y, -8, kEps);
    spider.pos = {100, -300};
    d.Update(0);
    EXPECT_NEAR(d.irises->x, 0, kEps);
    EXPECT_NEAR(d.irises->y, -18, kEps);
    spider.pos = d.pos;  // no direction: the eyes stay
    d.Update(0);
    EXPECT_NEAR(d.irises->y, -18, kEps);
}

TEST(Background, BuildsEachDecorationWithItsPath) {
    BackgroundFileRecords records;
    records.images = {"darkergear01.png", "killblock_lg.png"};
    // The file holds scales in 256ths, so 128 must come out as 0.5 and the growth of 64 below as
    // 0.25. Positions, turns and z are taken as they are.
    DecorationRecord still{
        .image = 1, .x = 10, .y = 20, .scale = 128, .rotation = 45, .z = 1000, .layer = 'F'};
    DecorationRecord moving{.image = 0, .x = 5, .y = 5};
    moving.waypoints.push_back(
        {.kind = 'L', .speed = 10, .rotateSpeed = 30, .scaleSpeed = 64, .x = 5, .y = 5});
    records.decorations = {still, moving};
    Decoded<BackgroundData> built = BuildBackground(records);
    ASSERT_TRUE(built) << built.error;
    ASSERT_EQ(built.value->objects.size(), 2u);
    const BGObject& a = *built.value->objects[0];
    EXPECT_EQ(a.imagePath, "killblock_lg.png");
    EXPECT_EQ(a.pos, Vector2(10, 20));
    EXPECT_EQ(a.scale, 0.5);
    EXPECT_EQ(a.rotation, 45);
    EXPECT_EQ(a.z, 1000);
    EXPECT_EQ(a.parallaxSpeed, 'F');
    EXPECT_FALSE(a.movingComponent);
    // Only the decoration with waypoints gets a mover. The movers are owned by their own list, and
    // the object just points into it.
    ASSERT_EQ(built.value->movers.size(), 1u);
    EXPECT_EQ(built.value->objects[1]->movingComponent, built.value->movers[0].get());
    EXPECT_EQ(built.value->movers[0]->waypoints[0].scaleSpeed, 0.25);

    // With two images the valid indexes are 0 and 1, so 2 is the first one to refuse.
    records.decorations[0].image = 2;  // past the image list
    EXPECT_FALSE(BuildBackground(records));
}

}  // namespace
}  // namespace pibbet
