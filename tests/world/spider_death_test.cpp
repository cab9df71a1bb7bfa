// The spider's deaths frame by frame as the play state drives them, with the game's own
// character sheet; then respawn, restart and checkpoints.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/power_ups.h"
#include "platform/sprite.h"
#include "world/animation_component.h"
#include "world/hook.h"
#include "world/spider.h"
#include "world/world_stage.h"

namespace pibbet {
namespace {

constexpr double kFrameMs = 1000.0 / 30;
constexpr double kFrame = kFrameMs / 1000;

// A spider in a level layer that the play state's frames drive: the stage moves the
// sprites first, then the level and the spider step.
class SpiderDeath : public ::testing::Test {
protected:
    SpiderDeath() {
        spider.outfit.hat = 2;
        spider.LoadContent(*world.layer);
    }
    ~SpiderDeath() override { ClearSpriteSheetCache(); }

    void Frame() {
        world.Frame(kFrameMs);
        spider.Update(kFrame);
        spider.Draw(camera);
    }

    // The hazard's frame: it sets the death, the spider takes its first death step, and the
    // play state sees it and calls PreKill.
    void Die(const char* type) {
        spider.isDead = true;
        spider.deathType = type;
        world.Frame(kFrameMs);
        spider.Update(kFrame);
        if (spider.deathType == kDeathOutOfBounds) spider.outOfBoundsTimer = 1.3;
        spider.PreKill();
        spider.Draw(camera);
    }

    // Runs the death to its end: the animations in the order they started, each with the
    // ms from its start to the next one's (or to doneDying).
    struct Stage {
        std::string anim;
        double ms = 0;
    };
    std::vector<Stage> RunDeath() {
        std::vector<Stage> stages;
        double t = 0;
        std::string last = spider.animComp->currentAnim;
        if (!last.empty()) stages.push_back({last, 0});
        for (int i = 0; i < 300 && !spider.doneDying; ++i) {
            Frame();
            t += kFrameMs;
            const std::string& now = spider.animComp->currentAnim;
            if (now != last && !now.empty()) stages.push_back({now, t});
            last = now;
        }
        EXPECT_TRUE(spider.doneDying);
        for (std::size_t i = 0; i < stages.size(); ++i) {
            double end = i + 1 < stages.size() ? stages[i + 1].ms : t;
            stages[i].ms = end - stages[i].ms;
        }
        if (stages.empty()) stages.push_back({"", t});
        return stages;
    }

    WorldStage world;
    PowerUpFlags powerUps;
    Entity start{100, 100};
    Spider spider{start, powerUps, nullptr};
    BoundsBox camera{0, 0, 720, 480};
};

// Play times of the sheet; each stage may last up to one frame longer, since its end is
// seen in the first frame after it.
TEST_F(SpiderDeath, EachDeathPlaysItsSequenceAndEnds) {
    struct Case {
        const char* deathType;
        std::vector<Stage> expected;
    };
    const Case cases[] = {
        {kDeathSpiked, {{"pibbet_killpeg_death", 595}, {"pibbet_killpeg_flyaway", 857}}},
        {kDeathElectrocuted, {{"pibbet_electrocution", 548}, {"pibbet_deathskull", 714}}},
        {kDeathOutOfBounds, {{"", 1300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deathType);
        spider.Reset(start);
        spider.animComp->currentAnim.clear();
        Die(c.deathType);
        EXPECT_FALSE(spider.doneDying);
        auto stages = RunDeath();
        ASSERT_EQ(stages.size(), c.expected.size());
        for (std::size_t i = 0; i < stages.size(); ++i) {
            EXPECT_EQ(stages[i].anim, c.expected[i].anim);
            EXPECT_GE(stages[i].ms, c.expected[i].ms - 1e-6);
            EXPECT_LE(stages[i].ms, c.expected[i].ms + kFrameMs + 1e-6);
        }
    }
}

TEST_F(SpiderDeath, TheHatSwaysDownOnlyDuringTheSecondAnimation) {
    Die(kDeathSpiked);
    const Vector2 worn = spider.hatStartOffset;
    while (spider.animComp->currentAnim == "pibbet_killpeg_death") {
        EXPECT_EQ(spider.hatOffset, worn);
        Frame();
    }
    double t = 0;
    while (!spider.doneDying) {
        Frame();
        t += kFrame;
    }
    EXPECT_NEAR(spider.hatOffset.y - worn.y, 20 * spider.hatFallTimer, 1e-9);
    EXPECT_NEAR(spider.hatOffset.x, worn.x - std::sin(4 * spider.hatFallTimer) * 10, 1e-9);
    EXPECT_NEAR(spider.hatFallTimer, 0.857, 2 * kFrame);
    EXPECT_NEAR(spider.hatTexture->y, spider.pos.y + spider.hatOffset.y, 1e-9);
}

// Two still blocks of one column, 20 units between their faces.
TEST_F(SpiderDeath, CrushedSquashesThenPlaysTheSkull) {
    Entity above{100, 60}, below{100, 130};
    spider.pos = {100, 92};
    spider.possiblyCrushingBlocks = {&above, &below};
    Die(kDeathCrushed);
    EXPECT_FALSE(spider.doneDying);

    Frame();
    EXPECT_DOUBLE_EQ(spider.visual->yScale, 0.625);
    EXPECT_DOUBLE_EQ(spider.visual->xScale, 1.1875);
    EXPECT_DOUBLE_EQ(spider.animComp->sprite->yScale, 0.625);
    EXPECT_EQ(spider.pos, Vector2(100, 95));

    auto stages = RunDeath();
    EXPECT_EQ(spider.visual->yScale, 1);
    EXPECT_EQ(spider.visual->xScale, 1);
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0].anim, "pibbet_deathskull");
    EXPECT_GE(stages[0].ms, 714);
    EXPECT_LE(stages[0].ms, 714 + kFrameMs + 1e-6);
    EXPECT_EQ(spider.animComp->currentAnim, "");
}

TEST_F(SpiderDeath, CrushedFollowsAClosingBlockAndEndsWhenItLeavesTheLine) {
    Entity above{100, 60}, below{100, 140};
    spider.possiblyCrushingBlocks = {&above, &below};
    Die(kDeathCrushed);
    std::vector<double> heights;
    for (int i = 0; i < 3; ++i) {
        Frame();
        heights.push_back(spider.visual->yScale);
        below.pos.y -= 8;
    }
    EXPECT_DOUBLE_EQ(heights[0], 0.9375);
    EXPECT_DOUBLE_EQ(heights[1], 0.6875);
    EXPECT_DOUBLE_EQ(heights[2], 0.4375);
    // A block on a curved path slides off the column while it still closes in.
    below.pos.x += 3;
    Frame();
    EXPECT_EQ(spider.visual->yScale, 1);
    EXPECT_EQ(spider.animComp->currentAnim, "pibbet_deathskull");
    RunDeath();
}

TEST_F(SpiderDeath, AWideGapPlaysTheSkullAtOnceAndRowsSquashSideways) {
    Entity left{40, 100}, right{122, 100};  // 32 units between the faces
    spider.possiblyCrushingBlocks = {&left, &right};
    Die(kDeathCrushed);
    Frame();
    EXPECT_EQ(spider.animComp->currentAnim, "pibbet_deathskull");
    EXPECT_EQ(spider.visual->xScale, 1);

    spider.Kill();
    Entity near{100, 100}, far{170, 100};
    spider.possiblyCrushingBlocks = {&near, &far};
    spider.animComp->currentAnim.clear();
    // With no death animation current, the hazard's own frame already squashes.
    Die(kDeathCrushed);
    EXPECT_DOUBLE_EQ(spider.visual->xScale, 0.625);
    EXPECT_DOUBLE_EQ(spider.visual->yScale, 1.1875);
    EXPECT_EQ(spider.pos.x, 135);
}

TEST_F(SpiderDeath, PausingHoldsTheSequence) {
    Die(kDeathElectrocuted);
    for (int i = 0; i < 5; ++i) Frame();
    spider.animComp->Pause();
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_FALSE(spider.doneDying);
    EXPECT_EQ(spider.animComp->currentAnim, "pibbet_electrocution");
    EXPECT_TRUE(spider.animComp->sprite->isVisible);
    spider.animComp->Play();
    RunDeath();
}

TEST_F(SpiderDeath, OutOfBoundsHidesTheSpiderUntilItEnds) {
    Die(kDeathOutOfBounds);
    EXPECT_FALSE(spider.visual->isVisible);
    EXPECT_FALSE(spider.hatTexture->isVisible);
    RunDeath();
    spider.Kill();
    spider.isDead = false;
    spider.Draw(camera);
    EXPECT_TRUE(spider.visual->isVisible);
    EXPECT_TRUE(spider.hatTexture->isVisible);
}

// A restart from the pause menu in the middle of a fall out of the level.
TEST_F(SpiderDeath, ARestartDuringADeathBringsTheWholeSpiderBack) {
    Die(kDeathOutOfBounds);
    Frame();
    spider.Reset(start);
    spider.Draw(camera);
    EXPECT_TRUE(spider.visual->isVisible);

    Entity above{100, 60}, below{100, 130};
    spider.possiblyCrushingBlocks = {&above, &below};
    Die(kDeathCrushed);
    Frame();
    spider.Reset(start);
    EXPECT_EQ(spider.visual->yScale, 1);
    EXPECT_EQ(spider.animComp->sprite->yScale, 1);
}

TEST_F(SpiderDeath, ATubeRescueIsLeftToThePlayState) {
    spider.isDead = true;
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_FALSE(spider.doneDying);
}

TEST_F(SpiderDeath, KillRespawnsAtTheCheckpointStillArmlessAndHatted) {
    Hook peg{130, 100, Type_AnchorHook};
    Entity checkpoint{400, 200};
    spider.AddHook(peg);
    Frame();
    spider.currentTime = 12.5;
    EXPECT_TRUE(spider.SetLastCheckpoint(checkpoint));
    Die(kDeathSpiked);
    EXPECT_EQ(spider.armCount, 0);
    EXPECT_FALSE(spider.arms[0]->visual->isVisible);
    RunDeath();
    spider.vel = {50, 0};
    spider.acc = {0, 9};
    spider.lastBoostTile = &peg;

    spider.Kill();
    EXPECT_TRUE(spider.isDead);
    EXPECT_EQ(spider.deathType, "");
    EXPECT_EQ(spider.pos, checkpoint.pos);
    EXPECT_TRUE(spider.vel.IsZero());
    EXPECT_TRUE(spider.acc.IsZero());
    EXPECT_EQ(spider.armCount, 0);
    EXPECT_TRUE(spider.possiblyCrushingBlocks.empty());
    EXPECT_EQ(spider.lastBoostTile, nullptr);
    EXPECT_EQ(spider.hatOffset, spider.hatStartOffset);
    EXPECT_EQ(spider.hatFallTimer, 0);
    EXPECT_EQ(spider.lastCheckpointTime, 12.5);
}

TEST_F(SpiderDeath, CheckpointsAndAFullRestart) {
    Entity a{300, 100}, b{500, 100};
    spider.currentTime = 4;
    EXPECT_TRUE(spider.SetLastCheckpoint(a));
    spider.currentTime = 9;
    EXPECT_FALSE(spider.SetLastCheckpoint(a));
    EXPECT_EQ(spider.lastCheckpointTime, 4);
    EXPECT_TRUE(spider.SetLastCheckpoint(b));
    EXPECT_EQ(spider.lastCheckpoint, &b);
    EXPECT_EQ(spider.lastCheckpointTime, 9);

    spider.isDead = true;
    spider.Reset(start);
    EXPECT_FALSE(spider.isDead);
    EXPECT_EQ(spider.lastCheckpoint, &start);
    EXPECT_EQ(spider.lastCheckpointTime, 0);
    EXPECT_EQ(spider.currentTime, 0);
    EXPECT_EQ(spider.pos, start.pos);
    // Reaching the start goal again after a restart is no new checkpoint.
    EXPECT_FALSE(spider.SetLastCheckpoint(start));
}

// Without a look (the motion's own tests), a death still ends.
TEST(SpiderDeathWithoutLook, EveryDeathEnds) {
    PowerUpFlags powerUps;
    Entity start{0, 0}, above{0, -35}, below{0, 35};
    for (const char* type : {kDeathSpiked, kDeathElectrocuted, kDeathCrushed, "drowned"}) {
        SCOPED_TRACE(type);
        Spider spider{start, powerUps, nullptr};
        spider.possiblyCrushingBlocks = {&above, &below};
        spider.isDead = true;
        spider.deathType = type;
        spider.Update(kFrame);
        spider.PreKill();
        for (int i = 0; i < 5 && !spider.doneDying; ++i) spider.Update(kFrame);
        EXPECT_TRUE(spider.doneDying);
    }
}

}  // namespace
}  // namespace pibbet
