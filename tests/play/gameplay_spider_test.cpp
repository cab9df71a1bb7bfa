// The running level and its spider: the real death sequences set the respawn's moment, the
// dressing room's choices are worn at once, the beat-level flame lights with play, and the
// end sequence and the rescue fly the spider's pictures without the drawing snapping them
// back.
#include <gtest/gtest.h>

#include "platform/sprite.h"
#include "play/play_fixture.h"
#include "services/item_catalogues.h"
#include "world/animation_component.h"

namespace pibbet {
namespace {

class GameplaySpider : public PlayTest {
protected:
    // An empty level with the goal 800 units away at the start's height: an unsteered spider meets
    // nothing, so whatever happens to it is brought about by the test.
    GameplayState& OpenFlat() {
        return Open(WriteLevel("Flat", {{Type_StartGoal, 100, 100}, {Type_EndGoal, 900, 100}}));
    }
    static constexpr double kFrameSeconds = 0.04;  // the fixture's frame
};

TEST_F(GameplaySpider, AnElectrocutionPlaysBothAnimationsBeforeTheSpiderComesBack) {
    GameplayState& s = OpenFlat();
    // Asked for before the tap, so the death comes as soon as play begins and needs no deadly
    // obstacle in the level.
    game.SendMessage(Message("KillSpider"));
    Tap();
    ASSERT_TRUE(RunUntil(Phase_Dying));
    ASSERT_TRUE(s.level->spider().animComp);
    EXPECT_EQ(s.level->spider().animComp->currentAnim, "pibbet_electrocution");
    int frames = 0;
    // Counts the frames spent dying, with a cap of 200 so that a sequence that never ends fails
    // the test instead of hanging it. Frame 20 is at 0.8 s, after the sparks end at 0.548 and
    // before the skull ends at 1.262.
    while (s.internalState == Phase_Dying && frames < 200) {
        Frame();
        ++frames;
        if (frames == 20) {
            EXPECT_EQ(s.level->spider().animComp->currentAnim, "pibbet_deathskull");
        }
    }
    // 0.548 s of sparks, then 0.714 s of skull.
    EXPECT_NEAR(frames * kFrameSeconds, 1.26, 2 * kFrameSeconds);
    EXPECT_EQ(s.internalState, Phase_WaitForTouch);
    EXPECT_FALSE(s.level->spider().isDead);
    EXPECT_EQ(s.level->spider().pos, Vector2(100, 100));
    EXPECT_EQ(s.level->spider().hatOffset, s.level->spider().hatStartOffset);
}

TEST_F(GameplaySpider, TheDressingRoomsHatAndColourAreWornAtOnce) {
    GameplayState& s = OpenFlat();
    Player& player = game.globals.player;
    // The choice is stored before the message is sent, because the message carries no index and
    // the level has to look it up in the player. No frame runs before the checks, so the change
    // must be immediate.
    player.currentHat = 2;
    game.SendMessage(Message("CurrentHatChanged"));
    ASSERT_TRUE(s.level->spider().hatTexture);
    EXPECT_EQ(s.level->spider().hatTexture->File(), HatList()[2].imgPath);

    player.currentColor = 2;
    game.SendMessage(Message("CurrentColorChanged"));
    EXPECT_EQ(s.level->spider().armImgPath, ColorList()[2].armImg);
    ASSERT_TRUE(s.level->spider().bodyTexture);
    EXPECT_EQ(s.level->spider().bodyTexture->File(), ColorList()[2].bodyImg);
}

TEST_F(GameplaySpider, TheBeatLevelFlameWaitsForPlayAndTheSpiderFliesAboveTheBlocks) {
    GameplayState& s = OpenFlat();
    game.SendMessage(Message("ActivatePowerUp", {{"type", "beatLevel"}}));
    ASSERT_TRUE(s.level->spider().flameAnim);
    EXPECT_FALSE(s.level->spider().flameAnim->isVisible);
    EXPECT_EQ(s.level->spider().endGoal, &s.level->endGoal());
    // The last child of a group is drawn on top, so the hat ends up above everything else in the
    // foreground layer.
    EXPECT_EQ(s.foregroundLayer->Children().back(), s.level->spider().hatTexture);
    Tap();
    Frame();
    ASSERT_EQ(s.internalState, Phase_Play);
    EXPECT_TRUE(s.level->spider().flameAnim->isVisible);
}

TEST_F(GameplaySpider, TheEndSequenceFliesThePicturesToTheGoal) {
    GameplayState& s =
        Open(WriteLevel("Drop", {{Type_StartGoal, 100, 100}, {Type_EndGoal, 100, 260}}));
    Tap();
    ASSERT_TRUE(RunUntil(Phase_Complete));
    // The spider touches the goal's edge before its centre at 260, which leaves a stretch for the
    // end sequence to fly.
    const double touchedAt = s.level->spider().pos.y;
    ASSERT_LT(touchedAt, 260);
    // Twelve frames, 0.48 s: late enough for the pictures to have moved, early enough that they
    // have not yet arrived.
    for (int i = 0; i < 0.45 / kFrameSeconds; ++i) Frame();
    const Spider& spider = s.level->spider();
    EXPECT_GT(spider.visual->y, touchedAt);
    EXPECT_LT(spider.visual->y, 260);
    // The hat rides on the body, turning and shrinking.
    EXPECT_EQ(Vector2(spider.hatTexture->x, spider.hatTexture->y),
              Vector2(spider.visual->x, spider.visual->y) + spider.hatOffset);
    EXPECT_GT(spider.hatTexture->rotation, 0);
    EXPECT_LT(spider.hatTexture->xScale, 1);
}

TEST_F(GameplaySpider, TheTubeTakesTheHatAwayAndTheRespawnPutsItBack) {
    GameplayState& s = OpenFlat();
    Tap();
    Frame();
    s.level->spider().resetTimer = 3;
    ASSERT_TRUE(RunUntil(Phase_Transport));
    // Waits for the tube to take the hat, which is done by moving its offset to exactly -1000, far
    // above the body, while the texture stays in place for the respawn.
    for (int i = 0; i < 100 && s.level->spider().hatOffset.y > -1000; ++i) Frame();
    EXPECT_EQ(s.level->spider().hatOffset.y, -1000);
    ASSERT_TRUE(RunUntil(Phase_WaitForTouch, 100));
    // The respawn restores the offset, but the texture only follows when the next frame places it,
    // so one frame is needed before its position is compared.
    Frame();
    EXPECT_EQ(s.level->spider().hatOffset, s.level->spider().hatStartOffset);
    const Vector2 hat(s.level->spider().hatTexture->x, s.level->spider().hatTexture->y);
    EXPECT_EQ(hat, Vector2(s.level->spider().visual->x, s.level->spider().visual->y) +
                       s.level->spider().hatStartOffset);
}

}  // namespace
}  // namespace pibbet
