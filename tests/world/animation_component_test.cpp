/*
 * Checks how sprite animations are chosen, timed and shown, first on AnimationComponent alone and
 * then as part of an Entity. The fixture puts a small sprite sheet into the shared cache, so
 * components load it by name. Component and sprite are stepped separately: Update moves the
 * component's timer, and the stage's Frame moves the sprite. A test that needs both to agree has
 * to step both, which is what Run does.
 */
#include "world/animation_component.h"

#include <gtest/gtest.h>

#include "platform/sprite.h"
#include "world/entity.h"
#include "world/log_capture.h"
#include "world/moving_component.h"
#include "world/world_stage.h"

namespace pibbet {
namespace {

// idle loops (2 frames, 200 ms); blink plays once (4 frames, 400 ms); hop once (100 ms).
class Animations : public ::testing::Test {
protected:
    void SetUp() override {
        // Each row gives a name, its frames, the length of one pass in milliseconds and the number
        // of passes, with 0 for endless. "still" has to come first, because a component without a
        // constant trigger shows the first row.
        StoreSpriteSheet("critter", SpriteSheet::FromGrid("critter.png", 10, 10, 8,
                                                          {{"still", {7}, 100, 1},
                                                           {"idle", {1, 2}, 200, 0},
                                                           {"blink", {3, 4, 5, 6}, 400, 1},
                                                           {"hop", {8}, 100, 1}}));
    }
    // The cache outlives a single test, so it is emptied to keep sheets from leaking into the next
    // one.
    void TearDown() override { ClearSpriteSheetCache(); }

    static AnimTrigger Kind(int kind, double period = 0) {
        AnimTrigger t;
        t.triggerType = kind;
        t.period = period;
        return t;
    }

    // Steps the component and its sprite together, in frames of ms.
    void Run(AnimationComponent& anim, double seconds, double ms = 125) {
        // The small margin keeps rounding in t from adding an extra step. The default of 125 ms is
        // 0.125 s, which a double holds exactly, so timers can be compared with exact numbers:
        // 6.875 s is 55 steps.
        for (double t = 0; t < seconds * 1000 - 1e-6; t += ms) {
            // Update takes seconds and Frame takes milliseconds. Update runs first, so an
            // animation it starts already plays during the same step.
            anim.Update(ms / 1000);
            world.Frame(ms);
        }
    }

    WorldStage world;
};

TEST_F(Animations, LoadingStartsTheIdleOrShowsTheFirstStill) {
    AnimationComponent idle("critter");
    // A constant trigger names the looping animation, and it must be set before LoadContent, which
    // picks what to show first.
    ASSERT_TRUE(idle.SetTrigger("idle", Kind(Trigger_Constant)));
    idle.LoadContent(*world.layer);
    ASSERT_NE(idle.sprite, nullptr);
    EXPECT_EQ(idle.constantAnim, "idle");
    EXPECT_EQ(idle.currentAnim, "idle");
    EXPECT_TRUE(idle.sprite->IsAnimating());

    AnimationComponent plain("critter");
    plain.LoadContent(*world.layer);
    EXPECT_EQ(plain.constantAnim, "");
    EXPECT_EQ(plain.currentAnim, "still");
    EXPECT_EQ(plain.sprite->Sequence(), "still");
    EXPECT_FALSE(plain.sprite->IsAnimating());
}

TEST_F(Animations, TriggerPlaysFromTheStartUnlessAlreadyPlaying) {
    AnimationComponent anim("critter");
    anim.LoadContent(*world.layer);
    anim.Trigger("blink");
    // Blink shows 4 frames in 400 ms, 100 ms each, so 200 ms in it is on its third. A restart
    // would show as frame 1.
    world.Frame(200);
    EXPECT_EQ(anim.sprite->CurrentFrame(), 3);
    anim.Trigger("blink");  // still playing: nothing changes
    EXPECT_EQ(anim.sprite->CurrentFrame(), 3);
    world.Frame(300);
    EXPECT_FALSE(anim.sprite->IsAnimating());
    anim.Trigger("blink");  // ended: again from the start
    EXPECT_EQ(anim.sprite->CurrentFrame(), 1);
    EXPECT_TRUE(anim.sprite->IsAnimating());
    anim.Trigger("hop");  // another name interrupts
    EXPECT_EQ(anim.currentAnim, "hop");
    EXPECT_EQ(anim.sprite->Sequence(), "hop");
}

TEST_F(Animations, TimerBlinksAndTheIdleComesBack) {
    AnimationComponent anim("critter");
    ASSERT_TRUE(anim.SetTrigger("idle", Kind(Trigger_Constant)));
    ASSERT_TRUE(anim.SetTrigger("blink", Kind(Trigger_Timer, 7)));
    anim.LoadContent(*world.layer);
    // One step short of the 7 second period; the next step reaches it exactly, starts the blink
    // and resets the timer.
    Run(anim, 6.875);
    EXPECT_EQ(anim.currentAnim, "idle");
    Run(anim, 0.125);
    EXPECT_EQ(anim.currentAnim, "blink");
    EXPECT_EQ(anim.timer, 0);
    // The blink gets 125 ms in the step that starts it and stands at 500 ms, past its 400, after
    // three more. The fourth step's Update finds it ended and returns to the idle.
    Run(anim, 0.5);  // the blink has ended: idle again on the next update
    EXPECT_EQ(anim.currentAnim, "idle");
    EXPECT_TRUE(anim.sprite->IsAnimating());
    // The timer kept running during the blink: 0.5 + 6.5 makes the next full 7 seconds.
    Run(anim, 6.5);
    EXPECT_EQ(anim.currentAnim, "blink");
}

TEST_F(Animations, TimersShareOneClockThatEachOfThemAdvances) {
    AnimationComponent anim("critter");
    ASSERT_TRUE(anim.SetTrigger("blink", Kind(Trigger_Timer, 4)));
    ASSERT_TRUE(anim.SetTrigger("hop", Kind(Trigger_Timer, 6)));
    ASSERT_TRUE(anim.SetTrigger("idle", Kind(Trigger_Other)));  // stored, never fired
    anim.LoadContent(*world.layer);
    // the clock gains 2 x 0.5 a frame; blink is visited first and reaches 4 first
    for (int i = 0; i < 4; ++i) anim.Update(0.5);
    EXPECT_EQ(anim.timer, 4);
    EXPECT_EQ(anim.currentAnim, "still");
    anim.Update(0.5);
    EXPECT_EQ(anim.currentAnim, "blink");
    EXPECT_EQ(anim.timer, 0.5);  // reset by blink, then advanced by hop
}

TEST_F(Animations, PauseAndPlay) {
    AnimationComponent anim("critter");
    ASSERT_TRUE(anim.SetTrigger("blink", Kind(Trigger_Timer, 1)));
    anim.LoadContent(*world.layer);
    // Pausing while nothing plays is ignored and does not set the flag, so the Play below has
    // nothing to resume.
    anim.Pause();  // nothing animates yet
    EXPECT_FALSE(anim.isPaused);
    anim.Play();
    EXPECT_FALSE(anim.sprite->IsAnimating());

    anim.Trigger("blink");
    anim.Pause();
    EXPECT_TRUE(anim.isPaused);
    EXPECT_FALSE(anim.sprite->IsAnimating());
    // Five seconds is well past the period of 1, so the timer would have moved if the pause did
    // not hold it.
    anim.Update(5);  // paused: the timer stands
    EXPECT_EQ(anim.timer, 0);
    anim.Play();
    EXPECT_FALSE(anim.isPaused);
    EXPECT_TRUE(anim.sprite->IsAnimating());
}

TEST_F(Animations, SheetNamesWithAnExtensionShareTheCacheEntry) {
    AnimationComponent bare("critter"), dotted("critter.lua");
    bare.LoadContent(*world.layer);
    dotted.LoadContent(*world.layer);
    EXPECT_EQ(dotted.SheetKey(), "critter");
    // Compares addresses: both sprites use one sheet object, not equal copies.
    EXPECT_EQ(&bare.sprite->Sheet(), &dotted.sprite->Sheet());

    // The key is worked out from the name alone, so this sheet need not exist. The extension is
    // cut off before the colour is added.
    AnimationComponent spider("pibbet_anims.lua");
    spider.colorExtension = "_grn";
    EXPECT_EQ(spider.SheetKey(), "pibbet_anims_grn");
    AnimationComponent other("critter");
    other.colorExtension = "_grn";  // only the character sheet has colours
    EXPECT_EQ(other.SheetKey(), "critter");
}

TEST_F(Animations, BadNamesFromLevelFilesFailSoft) {
    LogCapture log;
    AnimationComponent anim("tube");
    // An unknown trigger kind is refused and leaves nothing behind in the list.
    EXPECT_FALSE(anim.SetTrigger("x", Kind(7)));
    EXPECT_TRUE(anim.triggers.empty());

    for (const char* name : {"../../etc/passwd", "/tmp/sheet", "no_such_sheet", ""}) {
        AnimationComponent broken(name);
        broken.LoadContent(*world.layer);
        // A failed load leaves the sprite null, so Trigger and Update have to cope with having
        // none.
        EXPECT_EQ(broken.sprite, nullptr) << name;
        broken.Trigger("anything");
        broken.Update(1);
    }
    // At least one line for each of the four names; the exact number is left open.
    EXPECT_GE(log.lines.size(), 4u);

    // the object keeps its still image
    Entity tube(5, 5);
    tube.visual = Group::Create(world.layer.get());
    tube.animComp = std::make_unique<AnimationComponent>("no_such_sheet");
    tube.LoadContent(*world.layer);
    tube.Draw();
    EXPECT_TRUE(tube.visual->isVisible);
}

TEST_F(Animations, ContactStartsTheAnimationOnceWhileItPlays) {
    Entity tube(0, 0), spider(10, 0), other(-10, 0);
    // The box reaches 20 units each way from the origin, and both circles of radius 16 sit 10 from
    // it, so both touch.
    tube.boundsBox = BoundsBox{-20, -20, 20, 20};
    spider.boundsRadius = other.boundsRadius = 16;
    tube.animComp = std::make_unique<AnimationComponent>("critter");
    AnimTrigger contact = Kind(Trigger_Collision);
    contact.colliderType = Type_Spider;
    // Two touching colliders make one check trigger the animation twice, and the second must not
    // restart it.
    contact.colliders = {&spider, &other};
    ASSERT_TRUE(tube.animComp->SetTrigger("blink", contact));
    tube.LoadContent(*world.layer);
    // The sprite is created by LoadContent, so the reference cannot be taken earlier.
    Sprite& sprite = *tube.animComp->sprite;

    tube.CheckCollisionForAnimTrigger();
    EXPECT_EQ(sprite.Sequence(), "blink");
    world.Frame(200);
    tube.CheckCollisionForAnimTrigger();  // both still touch: no restart
    EXPECT_EQ(sprite.CurrentFrame(), 3);
    world.Frame(300);
    // Moved out of reach once the blink has run out; with contact still there, the check would
    // start it again.
    spider.pos = other.pos = {100, 100};
    tube.CheckCollisionForAnimTrigger();
    EXPECT_FALSE(sprite.IsAnimating());
}

TEST_F(Animations, EntityShowsItsSpriteInPlaceOfItsImage) {
    Entity e(30, 40);
    e.visual = Group::Create(world.layer.get());
    e.visual->rotation = -90;
    e.animComp = std::make_unique<AnimationComponent>("critter");
    e.LoadContent(*world.layer);
    Sprite& sprite = *e.animComp->sprite;
    EXPECT_EQ(sprite.x, 30);
    EXPECT_EQ(sprite.y, 40);
    EXPECT_EQ(e.visual->x, 30);
    EXPECT_EQ(sprite.Parent(), world.layer.get());

    // Hiding the entity hides image and sprite alike. Showing it brings back the sprite alone and
    // gives it the image's rotation.
    e.Draw(false);
    EXPECT_FALSE(e.visual->isVisible);
    EXPECT_FALSE(sprite.isVisible);
    e.Draw();
    EXPECT_FALSE(e.visual->isVisible);
    EXPECT_TRUE(sprite.isVisible);
    EXPECT_EQ(sprite.rotation, -90);

    Entity still(0, 0);
    still.visual = Group::Create(world.layer.get());
    still.Draw(false);
    EXPECT_FALSE(still.visual->isVisible);
    still.Draw(true);
    EXPECT_TRUE(still.visual->isVisible);

    // on a path, the image and the sprite go where the path takes the object
    MovingComponent path;
    ASSERT_TRUE(path.AddWaypoint(Waypoint('L', 0, 100, {50, 60})));
    path.AddChild(e);
    // A step of zero time is enough: the path's one waypoint is at (50, 60), and both display
    // objects follow the entity there.
    e.Update(0);
    EXPECT_EQ(e.visual->x, 50);
    EXPECT_EQ(sprite.y, 60);

    // Neither an image nor a component is set, so loading and drawing have to skip both; the test
    // passes by not crashing.
    Entity nothing(0, 0);  // no display objects at all
    nothing.LoadContent(*world.layer);
    nothing.Draw();
}

}  // namespace
}  // namespace pibbet
