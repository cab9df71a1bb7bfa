// The spider's look in a level layer: where its pictures go, a change of colour in the middle
// of a level, the eye, the drawing rules, the flame, the push-out of blocks, and a captured
// frame of every colour with a hat.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "common/fakes/fake_audio.h"
#include "core/power_ups.h"
#include "platform/renderer.h"
#include "platform/sprite.h"
#include "services/item_catalogues.h"
#include "services/music_man.h"
#include "world/animation_component.h"
#include "world/hook.h"
#include "world/particle_system.h"
#include "world/spider.h"
#include "world/spider_motion.h"
#include "world/world_stage.h"

namespace pibbet {
namespace {

// Checks what a spider shows by reading the display tree back and, in the last test, by sampling
// rendered pixels. LoadContent builds the pictures inside the level layer, calls such as SetColor,
// UpdateEye and LoadFlame then change them, and Draw chooses from the spider's state what is
// visible and where it stands. The fixture holds one layer, one set of power-up flags and one
// spider, made new for each test. The block test works on positions alone and loads no pictures.
// Child numbers start at 1, and a higher number lies further to the front.
constexpr double kFrame = 1.0 / 30;

// A null pointer or an object that is not an Image gives an empty string, so a wrong child shows
// up as a failed comparison instead of a crash.
std::string FileOf(const DisplayObject* object) {
    auto* image = dynamic_cast<const Image*>(object);
    return image ? image->File() : "";
}

// The spider is deliberately left unloaded here: a test can still change its outfit, position or
// goal before LoadContent reads them.
class SpiderLook : public ::testing::Test {
protected:
    SpiderLook() {
        // what the play state's foreground layer already holds
        blockA = Rect::Create(world.layer.get(), 0, 0, 50, 50);
        blockB = Rect::Create(world.layer.get(), 50, 0, 50, 50);
        spider.outfit.hat = 3;  // the fez
    }
    // This body runs before the members are destroyed, so the sheet cache is emptied between tests
    // and no test starts with sheets that another one loaded.
    ~SpiderLook() override { ClearSpriteSheetCache(); }

    // The cast is not checked, so call this only after LoadContent, when visual is the group of
    // body, eye and eyelid.
    Group& Body() { return static_cast<Group&>(*spider.visual); }

    // The order of these members matters. The spider takes start and powerUps by reference, so
    // both must be built before it and outlive it, and the layer in world must exist before the
    // constructor puts the blocks in.
    WorldStage world;
    PowerUpFlags powerUps;
    std::shared_ptr<Rect> blockA, blockB;
    Entity start{200, 150};
    Spider spider{start, powerUps, nullptr};
    BoundsBox camera{0, 0, 720, 480};
};

TEST_F(SpiderLook, LoadingPutsTheSpiderAroundWhatTheLayerHolds) {
    spider.LoadContent(*world.layer);
    spider.LoadContent(*world.layer);  // a second load replaces the first look
    Group& layer = *world.layer;
    // Two blocks plus five parts of the spider: arm group, body, animation sprite, marker and hat.
    // A second load that left the first look behind would give twelve.
    ASSERT_EQ(layer.NumChildren(), 7u);
    EXPECT_EQ(layer.Child(1), spider.armGroup);
    EXPECT_EQ(layer.Child(2), spider.visual);
    // The blocks were children 1 and 2; the arms and the body are slipped in beneath them, while
    // the sprite, marker and hat go on top.
    EXPECT_EQ(layer.Child(3), blockA);
    EXPECT_EQ(layer.Child(4), blockB);
    EXPECT_EQ(layer.Child(5), spider.animComp->sprite);
    EXPECT_EQ(layer.Child(6), spider.oobIndicatorTexture);
    EXPECT_EQ(layer.Child(7), spider.hatTexture);
    EXPECT_FALSE(spider.oobIndicatorTexture->isVisible);

    ASSERT_EQ(Body().NumChildren(), 3u);
    EXPECT_EQ(FileOf(Body().Child(1).get()), "pibbet_body.png");
    EXPECT_EQ(Body().Child(2), spider.eyeTexture);
    ASSERT_NE(spider.eyeTexture->GetMask(), nullptr);
    EXPECT_EQ(spider.eyeTexture->GetMask()->file, "pibbet_stencil.png");
    EXPECT_EQ(FileOf(Body().Child(3).get()), "pibbet_eyelid.png");
    EXPECT_EQ(spider.eyelidTexture->x, -4);
    EXPECT_EQ(spider.eyelidTexture->y, -6);

    EXPECT_EQ(spider.hatTexture->File(), "hat_fez.png");
    EXPECT_EQ(spider.hatStartOffset, Vector2(-8, -17));
    EXPECT_EQ(spider.armImgPath, "pibbet_arm.png");
    EXPECT_EQ(spider.handImgPath, "pibbet_hand.png");
    EXPECT_TRUE(spider.animComp->sprite->Sheet().ImagePath().ends_with("pibbet_anims.png"));
    const AnimTrigger* idle = spider.animComp->FindTrigger("pibbet_idle_01");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->triggerType, Trigger_Timer);
    EXPECT_GE(idle->period, 15);
    EXPECT_LT(idle->period, 20);
}

TEST_F(SpiderLook, AColourChangeInTheMiddleOfALevel) {
    spider.LoadContent(*world.layer);
    Hook held{200, 120, Type_PullHook}, other{230, 150, Type_PullHook};
    held.LoadContent(*world.layer);
    other.LoadContent(*world.layer);
    // One arm holds a pull peg; another has let go and waits in the pool.
    spider.AddHook(held);
    spider.AddHook(other);
    spider.arms[1]->Retract();
    // Both pegs are 30 units away, and four steps are enough for the first arm to reach its peg
    // and for the second to finish pulling back. The second then no longer counts in armCount but
    // stays in arms for reuse.
    for (int i = 0; i < 4; ++i) spider.Update(kFrame);
    ASSERT_EQ(spider.armCount, 1);
    ASSERT_EQ(spider.arms[0]->state, Arm::HOOKED);
    ASSERT_EQ(spider.arms.size(), 2u);
    EXPECT_EQ(FileOf(held.visual.get()), "pibbet_hand.png");
    spider.Draw(camera);
    // Keeping a pointer to the old sprite lets the test ask it whether it was removed once the
    // component has a new one.
    const auto oldSprite = spider.animComp->sprite;
    const auto pupil = spider.eyeTexture;
    const std::size_t layerSize = world.layer->NumChildren();

    spider.SetColor(5);  // green

    EXPECT_EQ(FileOf(held.visual.get()), "pibbet_hand_grn.png");
    // This walks the whole vector, not just the first armCount entries, because a pooled arm left
    // in the old colour would show it at its next grab.
    for (const auto& arm : spider.arms) {
        EXPECT_EQ(arm->visual->File(), "pibbet_arm_grn.png");
        EXPECT_EQ(arm->handImgPath, "pibbet_hand_grn.png");
    }
    // No Draw has run since the colour change, so the new arm picture must take over visibility
    // and position by itself.
    EXPECT_TRUE(spider.arms[0]->visual->isVisible);
    EXPECT_EQ(spider.arms[0]->visual->x, spider.pos.x);
    EXPECT_FALSE(spider.arms[1]->visual->isVisible);

    EXPECT_TRUE(oldSprite->IsRemoved());
    EXPECT_TRUE(spider.animComp->sprite->Sheet().ImagePath().ends_with("pibbet_anims_grn.png"));
    EXPECT_EQ(spider.animComp->timer, 0);
    EXPECT_NE(spider.animComp->FindTrigger("pibbet_idle_01"), nullptr);
    // The old sprite leaves and the new one enters, so the count stands still; the new one must
    // also go in below the hat, which remains the last child.
    EXPECT_EQ(world.layer->NumChildren(), layerSize);
    EXPECT_EQ(world.layer->Child(static_cast<int>(layerSize)), spider.hatTexture);

    // The pupil has no colour of its own, so the same object stays, still between the new body and
    // the new eyelid.
    EXPECT_EQ(spider.eyeTexture, pupil);
    ASSERT_EQ(Body().NumChildren(), 3u);
    EXPECT_EQ(FileOf(Body().Child(1).get()), "pibbet_body_grn.png");
    EXPECT_EQ(Body().Child(2), pupil);
    EXPECT_EQ(FileOf(Body().Child(3).get()), "pibbet_eyelid_grn.png");

    // The next death already plays in green.
    spider.isDead = true;
    spider.deathType = kDeathElectrocuted;
    spider.PreKill();
    EXPECT_EQ(spider.animComp->sprite->Sequence(), "pibbet_electrocution");
}

TEST_F(SpiderLook, LoadingReadiesTheSoundsOfALevel) {
    FakeAudio audio;
    MusicMan music{audio};
    // The fixture's spider has no MusicMan, so loading sounds needs a spider that is given one.
    Spider heard{start, powerUps, &music};
    heard.LoadContent(*world.layer);
    for (const char* sound :
         {"zapdeath.mp3", "endlevel.mp3", "squish.mp3", "fall1.mp3", "fall2.mp3", "startlevel.mp3",
          "suck.mp3", "fwoomp.mp3", "peg_norm1.mp3", "peg_norm4.mp3", "peg_pulse1.mp3",
          "peg_pulse4.mp3"}) {
        EXPECT_TRUE(music.IsLoaded(sound)) << sound;
    }
}

TEST_F(SpiderLook, UnknownRowsFallBackToTheFirst) {
    // One index lies below the table and one beyond it, which tries both ends of the range check.
    spider.outfit = {.hat = -1, .color = 42};
    spider.LoadContent(*world.layer);
    EXPECT_EQ(spider.bodyTexture->File(), "pibbet_body.png");
    EXPECT_EQ(spider.hatTexture->File(), "hat_none.png");
    EXPECT_EQ(spider.hatStartOffset, Vector2(0, 0));
}

TEST_F(SpiderLook, ThePupilLooksAlongTheMotion) {
    spider.LoadContent(*world.layer);
    struct Case {
        Vector2 vel, pupil;
    };
    // The pupil shifts by 7 units at a speed of 400, in proportion below that: -200 gives -200 /
    // 400 x 7 = -3.5. One call gives the full shift, so no case depends on the one before.
    for (const Case& c :
         {Case{{400, 0}, {7, 0}}, Case{{0, -200}, {0, -3.5}}, Case{{-100, 100}, {-1.75, 1.75}}}) {
        spider.vel = c.vel;
        spider.UpdateEye(kFrame);
        EXPECT_EQ(Vector2(spider.eyeTexture->x, spider.eyeTexture->y), c.pupil);
        // The mask moves with its image, so it is shifted back by the same amount. With the pupil
        // at 7 and the mask at -7 the stencil stays still on the body while the pupil slides
        // behind it.
        const Mask& mask = *spider.eyeTexture->GetMask();
        EXPECT_EQ(Vector2(mask.maskX, mask.maskY), -c.pupil);
    }
}

TEST_F(SpiderLook, AnAnimationStandsInForTheBodyOnlyWhileItPlays) {
    spider.LoadContent(*world.layer);
    Sprite& sprite = *spider.animComp->sprite;
    camera = {100, 50, 820, 530};
    spider.Draw(camera);
    EXPECT_TRUE(spider.visual->isVisible);
    EXPECT_FALSE(sprite.isVisible);
    // The spider at (200, 150) less the camera's corner (100, 50).
    EXPECT_EQ(spider.screenPos, Vector2(100, 100));
    // The hat is placed in level units, so the camera plays no part: 200 - 8 = 192 and 150 - 17 =
    // 133.
    EXPECT_EQ(spider.hatTexture->x, 192);
    EXPECT_EQ(spider.hatTexture->y, 133);

    spider.animComp->Trigger("pibbet_idle_01");
    spider.Draw(camera);
    EXPECT_FALSE(spider.visual->isVisible);
    EXPECT_TRUE(sprite.isVisible);

    world.Frame(2000);
    spider.doNotDrawFrame = true;  // the play state holds a long-drop frame
    // The animation is over by now, but this Draw only uses up the flag and leaves the old picture
    // standing. The swap back to the body comes with the next Draw.
    spider.Draw(camera);
    EXPECT_TRUE(sprite.isVisible);
    EXPECT_FALSE(spider.doNotDrawFrame);
    spider.Draw(camera);
    EXPECT_FALSE(sprite.isVisible);
    EXPECT_TRUE(spider.visual->isVisible);
}

TEST_F(SpiderLook, AboveTheLevelOnlyTheMarkerShows) {
    spider.LoadContent(*world.layer);
    spider.pos = {250, -40};
    spider.isAboveScreen = true;
    camera = {0, 10, 720, 490};
    spider.Draw(camera);
    EXPECT_FALSE(spider.visual->isVisible);
    EXPECT_FALSE(spider.animComp->sprite->isVisible);
    EXPECT_FALSE(spider.hatTexture->isVisible);
    const Image& marker = *spider.oobIndicatorTexture;
    EXPECT_TRUE(marker.isVisible);
    EXPECT_EQ(marker.x, 250);
    // The height is measured from the camera's top edge, not from the spider at -40, so the marker
    // stays in view however high the spider goes. A marker 20 high would stand at 10 + 11 = 21.
    EXPECT_DOUBLE_EQ(marker.y, 10 + 0.55 * marker.Height());

    spider.isAboveScreen = false;
    spider.Draw(camera);
    EXPECT_FALSE(marker.isVisible);
    EXPECT_TRUE(spider.hatTexture->isVisible);
}

TEST_F(SpiderLook, TheFlameAimsAtTheGoalAndFollowsTheSpider) {
    spider.LoadContent(*world.layer);
    Entity goal{300, 250};
    // The goal must be set before LoadFlame, which takes its direction from it.
    spider.endGoal = &goal;
    spider.LoadFlame();
    ASSERT_TRUE(spider.flameAnim && spider.flameTrail && spider.starTrail);
    EXPECT_EQ(spider.flameAnim->Parent(), spider.armGroup.get());
    EXPECT_EQ(spider.flameTrail->displayGroup->Parent(), spider.armGroup.get());
    // From (200, 150) to (300, 250) is equally far right and down, which is 45 degrees with y
    // pointing down. The trails blow the opposite way, along (-1, -1) scaled to length 1.
    EXPECT_NEAR(spider.flameAnim->rotation, 45, 1e-4);
    EXPECT_TRUE(spider.flameAnim->IsAnimating());
    EXPECT_NEAR(spider.flameTrail->awayVec.x, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(spider.starTrail->awayVec.y, -std::sqrt(0.5), 1e-12);
    // Loading leaves the flame and its trails hidden until SetFlameVisibility shows them.
    EXPECT_FALSE(spider.flameAnim->isVisible);
    EXPECT_FALSE(spider.starTrail->displayGroup->isVisible);

    spider.SetFlameVisibility(true);
    powerUps.beatLevelActive = true;
    spider.Update(kFrame);
    spider.Draw(camera);
    EXPECT_TRUE(spider.flameTrail->displayGroup->isVisible);
    EXPECT_EQ(spider.flameAnim->x, spider.pos.x);
    EXPECT_EQ(spider.starTrail->displayGroup->y, spider.pos.y);

    // Respawned beyond the goal, the flame turns round.
    Entity checkpoint{400, 250};
    spider.SetLastCheckpoint(checkpoint);
    // Kill puts the spider at (400, 250), so the goal now lies 100 units to the left. The flame is
    // aimed again without another LoadFlame.
    spider.Kill();
    EXPECT_NEAR(spider.flameAnim->rotation, 180, 1e-3);
    EXPECT_EQ(spider.flameTrail->awayVec, Vector2(1, 0));

    // Standing on the goal itself gives no direction, and no NaN.
    spider.pos = goal.pos;
    spider.LoadFlame();
    // A zero direction falls back to aiming right: no rotation, trails to the left.
    EXPECT_EQ(spider.flameTrail->awayVec, Vector2(-1, 0));
    EXPECT_EQ(spider.flameAnim->rotation, 0);
}

// Straight out with no anchor; around the rope with one; straight again where the block
// stands between anchor and spider.
TEST_F(SpiderLook, BlocksPushTheSpiderAroundItsRopes) {
    Entity block{200, 200};
    // A square of 50 units centred on the block, so the spider at (150, 180) is left of it and
    // (240, 200) right of it.
    block.boundsBox = BoundsBox{175, 175, 225, 225};
    Hook anchor{100, 100, Type_AnchorHook};
    spider.pos = {150, 180};

    spider.AdjustPosForCollision({0, -5}, block);
    EXPECT_EQ(spider.pos, Vector2(150, 175));

    spider.pos = {150, 180};
    // The rope length before the push, the root of 50 x 50 + 80 x 80, about 94.3. The result must
    // lie on that same circle around the anchor, only higher up.
    const double r = Vector2::Distance(spider.pos, anchor.pos);
    Vector2 p = spider.PerAnchorCollisionAdjustment({0, -5}, block, anchor);
    EXPECT_NEAR(Vector2::Distance(p, anchor.pos), r, 1e-9);
    EXPECT_LT(p.y, 180);

    // Going around the rope here would lead through the block, so the push is applied as it is,
    // even though the rope grows from 140 to 144.
    spider.pos = {240, 200};
    EXPECT_EQ(spider.PerAnchorCollisionAdjustment({4, 0}, block, Hook{100, 200, Type_AnchorHook}),
              Vector2(244, 200));

    // Exactly in line between anchor and block: nudged off the line, never NaN.
    spider.pos = {170, 200};
    p = spider.PerAnchorCollisionAdjustment({-3, 0}, block, Hook{100, 200, Type_AnchorHook});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // The push of -3 runs along the rope, so it favours neither side of the circle. The spider
    // still has to leave the line y = 200 while staying 70 from the anchor.
    EXPECT_NEAR(Vector2::Distance(p, {100, 200}), 70, 1e-6);
    EXPECT_NE(p.y, 200);

    // Two anchors: the average of what each allows.
    spider.pos = {150, 180};
    Hook second{200, 100, Type_AnchorHook};
    spider.AddHook(anchor);
    spider.AddHook(second);
    // Both places are worked out before AdjustPosForCollision moves the spider, since each starts
    // from its present position.
    Vector2 a = spider.PerAnchorCollisionAdjustment({0, -5}, block, anchor);
    Vector2 b = spider.PerAnchorCollisionAdjustment({0, -5}, block, second);
    spider.AdjustPosForCollision({0, -5}, block);
    EXPECT_EQ(spider.pos, (a + b) / 2);
}

// Every colour, each with another hat, drawn headless; the picture is kept for a look.
TEST(SpiderColours, EachColourWithAHatIsDrawn) {
    WorldStage world;
    world.layer->SetScale(2);
    PowerUpFlags powerUps;
    BoundsBox camera{0, 0, 720, 480};
    // Each spider gets its start by reference. Held by pointer, the entities keep their addresses
    // while the vector grows, and being declared first they are destroyed after the spiders.
    std::vector<std::unique_ptr<Entity>> starts;
    std::vector<std::unique_ptr<Spider>> spiders;
    for (int colour = 1; colour <= ColorList().Count(); ++colour) {
        starts.push_back(std::make_unique<Entity>(45 + 45 * (colour - 1), 60));
        spiders.push_back(std::make_unique<Spider>(*starts.back(), powerUps, nullptr));
        spiders.back()->outfit = {.hat = colour + 1, .color = colour};
        spiders.back()->LoadContent(*world.layer);
        spiders.back()->vel = {300, -150};
        spiders.back()->UpdateEye(0);
    }
    for (auto& s : spiders) s->Draw(camera);
    world.Frame(0);

    Renderer renderer(world.stage.Device(), Renderer::Target::Headless);
    ASSERT_TRUE(renderer.Ok());
    renderer.SetBackground(Color{90, 90, 90, 255});
    renderer.Draw(world.stage);
    auto dir = std::filesystem::temp_directory_path() / "pibbet-captures";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(renderer.Capture((dir / "spider_colours_hats.png").string()));

    // Content units to pixels. The layer is scaled by 2 as well, so the first spider at (45, 60)
    // is sampled at content point (74, 136), multiplied by these factors.
    const double sx = renderer.Width() / 720.0, sy = renderer.Height() / 480.0;
    Color previous{};
    for (std::size_t i = 0; i < spiders.size(); ++i) {
        SCOPED_TRACE(ColorList()[static_cast<int>(i) + 1].name);
        const Spider& s = *spiders[i];
        Color body = renderer.PixelAt(static_cast<int>((s.pos.x - 8) * 2 * sx),
                                      static_cast<int>((s.pos.y + 8) * 2 * sy));
        EXPECT_NE(body, (Color{90, 90, 90, 255}));
        // Each body is compared with its left neighbour only, so two equal colours further apart
        // would pass.
        EXPECT_NE(body, previous);
        previous = body;
        const Vector2 hat = s.pos + s.hatOffset;
        Bounds hatBox = s.hatTexture->ContentBounds();
        // Content bounds include the layer's scale, so the hat's place in the layer is doubled
        // before the test.
        EXPECT_TRUE(hatBox.Contains(hat.x * 2, hat.y * 2));
    }
    // This test has no fixture, so it has to empty the sheet cache itself.
    ClearSpriteSheetCache();
}

}  // namespace
}  // namespace pibbet
