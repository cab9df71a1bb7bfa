// Blocks met by the spider: push-out, bounce and rub with the impact sound, the contact edge,
// electrocution, the crush between two blocks, the power-ups, and the wall pictures.
#include "world/block.h"

#include <gtest/gtest.h>

#include "level_scene.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "world/animation_component.h"
#include "world/hook.h"
#include "world/moving_component.h"

namespace pibbet {
namespace {

constexpr double kEps = 1e-9;

class BlockScene : public ::testing::Test, public LevelScene {
protected:
    Block& AddBlock(int type, double x = 0, double y = 0) { return Add<Block>(x, y, type); }
    // The spider falling onto the block's top face with the given overlap.
    void FallOnto(const Block& block, double overlap, const Vector2& vel) {
        // y grows downwards and the spider's radius is 16. For a block at the origin the top face
        // is at -25, so an overlap of 8 puts the spider's centre at -33.
        PlaceSpider({block.pos.x, block.boundsBox->top - 16 + overlap});
        spider.vel = vel;
    }
};

TEST_F(BlockScene, FallingOntoAWallBounceAtATenthAndRubs) {
    Block& wall = AddBlock(Type_NormalBlock);
    StartGrid();
    // Played() hands over the sounds since the last call and forgets them; this call drops
    // whatever came before the collision.
    Played();
    FallOnto(wall, 8, {100, 300});
    grid.HandleCollisions(spider);
    // push 8 up; -(vel . push) = 2400
    EXPECT_EQ(Played(), std::vector<std::string>{"wallhit.mp3"});
    // A tenth of the 300 comes back upwards, and the rub takes 7.5 off the sideways 100. The push
    // of 8 lifts the centre from -33 to -41, where the spider touches the face without overlapping
    // it.
    EXPECT_NEAR(spider.vel.y, -30, kEps);
    EXPECT_NEAR(spider.vel.x, 92.5, kEps);
    EXPECT_NEAR(spider.pos.y, -25 - 16, kEps);
    // Each block that pushes is noted for the crush test; one alone does no harm.
    EXPECT_EQ(spider.possiblyCrushingBlocks, std::vector<Entity*>{&wall});
    EXPECT_NEAR(*wall.distanceToPlayer, 8, kEps);
}

TEST_F(BlockScene, ARubberBlockHitFromAboveBouncesAtEightTenths) {
    Block& rubber = AddBlock(Type_RubberBlock);
    StartGrid();
    Played();
    FallOnto(rubber, 4, {0, 300});
    grid.HandleCollisions(spider);
    // Eight tenths of 300 is 240, and the block plays the bounce for the side that was hit.
    EXPECT_NEAR(spider.vel.y, -240, kEps);
    EXPECT_EQ(Played(), std::vector<std::string>{"bounce.mp3"});
    EXPECT_EQ(rubber.animComp->currentAnim, "bounce_up");
}

TEST_F(BlockScene, RubberBlocksBlinkOutOfStep) {
    Block& a = AddBlock(Type_RubberBlock);
    Block& b = AddBlock(Type_RubberBlock, 50, 0);
    for (const Block* r : {&a, &b}) {
        const AnimTrigger* blink = r->animComp->FindTrigger("blink");
        ASSERT_TRUE(blink);
        EXPECT_EQ(blink->triggerType, Trigger_Timer);
        // The timer starts below 5 and the period is at least 5, so no blink is due right after
        // loading. Different periods keep two blocks from blinking together for long.
        EXPECT_TRUE(blink->period >= 5 && blink->period < 10) << blink->period;
        EXPECT_TRUE(r->animComp->timer >= 0 && r->animComp->timer < 5);
        EXPECT_EQ(r->animComp->currentAnim, "idle");
    }
    EXPECT_NE(a.animComp->FindTrigger("blink")->period, b.animComp->FindTrigger("blink")->period);
}

TEST_F(BlockScene, SlowImpactsAreSilentAndComeToRest) {
    Block& wall = AddBlock(Type_NormalBlock);
    StartGrid();
    Played();
    // The impact is the push of 2 times the speed of 15. The sound's threshold therefore lies
    // between this 30 and the 2400 of the fall that is heard.
    FallOnto(wall, 2, {0, 15});  // -(vel . push) = 30
    grid.HandleCollisions(spider);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(spider.vel, Vector2(0, 0));  // -1.5 is at most 2 units/s
}

TEST_F(BlockScene, ContactIsStrictlyCloserThanTheSpidersRadius) {
    Block& wall = AddBlock(Type_NormalBlock);
    StartGrid();
    // The left face is at -25, so the centre is exactly 16 away, which is no contact. The distance
    // is stored even so. At 15.99 the spider is pushed out and a tenth of its 50 comes back.
    PlaceSpider({-25 - 16, 0});
    spider.vel = {50, 0};
    grid.HandleCollisions(spider);
    EXPECT_EQ(spider.vel, Vector2(50, 0));
    EXPECT_EQ(*wall.distanceToPlayer, 16);
    PlaceSpider({-25 - 15.99, 0});
    spider.vel = {50, 0};
    grid.HandleCollisions(spider);
    EXPECT_NEAR(spider.vel.x, -5, kEps);
}

TEST_F(BlockScene, ACentreOnTheEdgeTakesItsSideFromTheLastPositions) {
    Block& wall = AddBlock(Type_NormalBlock);
    StartGrid();
    // The nearest point of the block is the centre itself, which gives no direction to push in.
    // The last positions stand in for it: from (0, 0) to (-30, 0) is 30, more than the radius of
    // 16.
    spider.pos = {-25, 0};  // clamps onto itself: distance 0
    spider.lastPos = {-30, 0};
    grid.HandleCollisions(spider);
    EXPECT_NEAR(*wall.distanceToPlayer, 30, kEps);  // from the block's own last position
    EXPECT_EQ(spider.pos, Vector2(-25, 0));         // too far by that measure: no push
}

TEST_F(BlockScene, AKillBlockElectrocutesAndShocks) {
    Block& kill = AddBlock(Type_KillBlock);
    StartGrid();
    // An overlap of 1 is enough. The velocity must come through unchanged, because the contact
    // kills instead of bouncing.
    FallOnto(kill, 1, {0, 300});
    grid.HandleCollisions(spider);
    EXPECT_TRUE(spider.isDead);
    EXPECT_EQ(spider.deathType, "electrocuted");
    EXPECT_EQ(DeathCount(), 1);
    EXPECT_EQ(spider.vel, Vector2(0, 300));  // no push-out
    ASSERT_TRUE(kill.sprite);
    EXPECT_EQ(kill.sprite->Sequence(), "shock");
    view.Frame(350);  // three passes of 100 ms, then idle again
    EXPECT_EQ(kill.sprite->Sequence(), "idle");
}

TEST_F(BlockScene, UnderPowerDownAKillBlockIsAWall) {
    powerUps.powerDownActive = true;
    // The scene holds no normal block here, so the wall's sound is loaded by hand.
    music.LoadSFX({"wallhit.mp3"});
    Block& kill = AddBlock(Type_KillBlock);
    StartGrid();
    Played();
    // Same fall as onto the plain wall, so the same numbers must come out.
    FallOnto(kill, 8, {100, 300});
    grid.HandleCollisions(spider);
    EXPECT_FALSE(spider.isDead);
    EXPECT_NEAR(spider.vel.y, -30, kEps);
    EXPECT_NEAR(spider.vel.x, 92.5, kEps);
    EXPECT_EQ(Played(), std::vector<std::string>{"wallhit.mp3"});

    kill.ShowDisabledLook(view.stage.GetTweens());
    std::shared_ptr<Group> group = std::static_pointer_cast<Group>(kill.visual);
    // The disabled look gives up the animated sprite, so code that uses it has to allow for its
    // absence.
    EXPECT_FALSE(kill.sprite);
    view.Frame(450);
    EXPECT_EQ(group->NumChildren(), 3u);  // face, eyes, the disabled picture
}

TEST_F(BlockScene, UnderTheBeatLevelFlightBlocksNeverTouch) {
    powerUps.beatLevelActive = true;
    Block& kill = AddBlock(Type_KillBlock);
    StartGrid();
    FallOnto(kill, 8, {0, 300});
    grid.HandleCollisions(spider);
    EXPECT_FALSE(spider.isDead);
    // The block is passed over before any distance is taken. An ordinary near miss would have left
    // one behind.
    EXPECT_FALSE(kill.distanceToPlayer);
}

TEST_F(BlockScene, TwoBlocksOfAColumnCrushButTwoOfARowDoNot) {
    struct Case {
        Vector2 first, second, spider;
        bool crushed;
    };
    // a 30-unit gap between faces; side by side under the spider
    for (Case c : {Case{{0, 0}, {0, 80}, {0, 40}, true}, Case{{0, 0}, {80, 0}, {40, 0}, true},
                   Case{{0, 0}, {50, 0}, {25, -36}, false}}) {
        // A fresh scene for each case, so that neither a death nor the earlier blocks carry over.
        LevelScene scene;
        Block& a = scene.Add<Block>(c.first.x, c.first.y, Type_NormalBlock);
        Block& b = scene.Add<Block>(c.second.x, c.second.y, Type_NormalBlock);
        scene.StartGrid();
        // Centres 80 apart leave 80 - 50 = 30 units for a spider 32 wide, so it overlaps each
        // block by 1 and the pushes oppose each other. In the last case both blocks push it up
        // from 11 units away, and it simply lands on their common edge.
        scene.PlaceSpider(c.spider);
        scene.grid.HandleCollisions(scene.spider);
        EXPECT_EQ(scene.spider.isDead, c.crushed) << c.second.ToString();
        if (!c.crushed) continue;
        EXPECT_EQ(scene.spider.deathType, "crushed");
        EXPECT_EQ(scene.DeathCount(), 1);
        EXPECT_EQ(scene.spider.possiblyCrushingBlocks.size(), 2u);
        // The order in which the grid reports the two blocks is left open.
        EXPECT_TRUE(scene.spider.possiblyCrushingBlocks[0] == &a ||
                    scene.spider.possiblyCrushingBlocks[0] == &b);
    }
}

TEST_F(BlockScene, AMovingWallCarriesARestingSpiderAlong) {
    MovingComponent path;
    path.AddWaypoint(Waypoint('L', 0, 60, {0, 0}));
    path.AddWaypoint(Waypoint('L', 0, 60, {600, 0}));
    Block& wall = AddBlock(Type_NormalBlock);
    path.AddChild(wall);
    StartGrid();
    // The spider starts without sideways speed and half a unit into the wall, so any speed to the
    // right can only come from rubbing against the moving face.
    PlaceSpider({0, -25 - 16 + 0.5});
    for (int i = 0; i < 60; ++i) {
        // The path is not part of the scene and has to be stepped by hand, before the frame that
        // tests for contact.
        path.Update(kFrame);
        Frame();
    }
    EXPECT_GT(spider.vel.x, 10);
    EXPECT_GT(spider.pos.x, 10);
    EXPECT_LT(spider.pos.y, -25);
}

TEST_F(BlockScene, KillBlockEyesFollowTheSpider) {
    Block& kill = AddBlock(Type_KillBlock);
    // This is where the irises sit after loading, before any update has aimed them.
    EXPECT_EQ(kill.irises->x, 2);
    kill.spiderRef = &spider;
    PlaceSpider({100, 0});
    kill.Update(0);
    EXPECT_NEAR(kill.irises->x, 5, kEps);
    EXPECT_NEAR(kill.irises->y, -5, kEps);
    PlaceSpider(kill.pos);  // no direction: the eyes stay
    kill.Update(0);
    EXPECT_NEAR(kill.irises->x, 5, kEps);
}

TEST_F(BlockScene, AFallingSpiderComesToRestOnAWall) {
    AddBlock(Type_NormalBlock, 0, 100);
    StartGrid();
    PlaceSpider({0, 0});
    for (int i = 0; i < 120; ++i) Frame();
    // The top face is at 75, so the centre rests near 59. The margins leave room for the small
    // bounces that gravity keeps causing.
    EXPECT_NEAR(spider.pos.y, 100 - 25 - 16, 1);
    EXPECT_LT(spider.vel.Length(), 6);
    EXPECT_FALSE(spider.isDead);
}

TEST_F(BlockScene, OnAnAnchorRopeTheSpiderSlidesAroundTheBlock) {
    Hook& anchor = Add<Hook>(0, -60, Type_AnchorHook);
    Block& wall = AddBlock(Type_NormalBlock, 30, 0);
    StartGrid();
    PlaceSpider({0, 0});
    // Hooked at (0, 0) below an anchor at (0, -60), the spider hangs on a rope of 60. The method
    // returns the new position, not the shift.
    spider.AddHook(anchor);
    Vector2 push(-6, 0);
    Vector2 moved = spider.PerAnchorCollisionAdjustment(push, wall, anchor);
    // out of the block and still on the rope
    EXPECT_LT(moved.x, 0);
    // The plain push to (-6, 0) would end about 60.3 from the anchor, so the result has to be
    // brought back onto the circle of 60.
    EXPECT_NEAR(Vector2::Distance(moved, anchor.pos), 60, kEps);
    spider.AdjustPosForCollision(push, wall);
    EXPECT_EQ(spider.pos, moved);

    // the block in line between anchor and spider: straight out
    Block& between = AddBlock(Type_NormalBlock, 0, -30);
    PlaceSpider({0, 0});
    // With the push along the rope there is no way round on the circle, so the push is taken whole
    // and the spider ends 66 from the anchor.
    EXPECT_EQ(spider.PerAnchorCollisionAdjustment({0, 6}, between, anchor), Vector2(0, 6));
}

TEST(WallPicture, ByOption) {
    struct Case {
        int option;
        const char* file;
        double rotation;
    };
    // Adding 16384 means a turn of -90, and the rest picks the picture. Numbers are padded to
    // three digits, longer ones are kept whole, and 0 stands for picture 2, unlike the capsule,
    // whose 0 is picture 0.
    for (Case c : {Case{0, "block002.png", 0}, Case{7, "block007.png", 0},
                   Case{42, "block042.png", 0}, Case{1234, "block1234.png", 0},
                   Case{16384 + 7, "block007.png", -90}, Case{16384, "block002.png", -90}}) {
        // Starts at a value that no case expects, so a rotation left unwritten is noticed.
        double rotation = 1;
        EXPECT_EQ(Block::WallImageFile(c.option, &rotation), c.file) << c.option;
        EXPECT_EQ(rotation, c.rotation) << c.option;
    }
}

TEST_F(BlockScene, TheEditorsTrueOptionGoesFirst) {
    Block block(0, 0, Type_NormalBlock);
    block.option = 3;
    // The plain option would give block003.png without a turn, so the two cannot be confused.
    block.trueOption = 16384 + 5;
    block.LoadContent(*view.layer);
    auto image = std::static_pointer_cast<Image>(block.visual);
    EXPECT_EQ(image->File(), "block005.png");
    EXPECT_EQ(image->rotation, -90);
    block.LoadContent(*view.layer);  // a second load replaces the picture
    EXPECT_EQ(view.layer->NumChildren(), 1u);
}

// The editor loads a piece again after a change: the layer keeps the new look only, and the
// rubber block's sprite is the one in the layer.
TEST(BlockReload, ASecondLoadLeavesOnlyTheNewLook) {
    for (int type : {Type_NormalBlock, Type_KillBlock, Type_RubberBlock}) {
        WorldStage view;
        Block block(0, 0, type);
        block.LoadContent(*view.layer);
        // The first load sets the count to compare with, so the test need not know how many
        // pictures each type adds.
        const std::size_t once = view.layer->NumChildren();
        block.LoadContent(*view.layer);
        EXPECT_EQ(view.layer->NumChildren(), once) << type;
        if (type != Type_RubberBlock) continue;
        ASSERT_TRUE(block.animComp->sprite);
        EXPECT_EQ(block.animComp->sprite->Parent(), view.layer.get());
    }
}

}  // namespace
}  // namespace pibbet
