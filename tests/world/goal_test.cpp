// Goals, the collectible and the capsule met by the spider: the reach of checkpoints and the
// end at their edges, lighting and putting out, the collectible taken once, and the flight.
#include "world/goal.h"

#include <gtest/gtest.h>

#include <cmath>

#include "level_scene.h"
#include "platform/display.h"
#include "world/capsule.h"
#include "world/fly_token.h"
#include "world/hook.h"
#include "world/particle_system.h"

namespace pibbet {
namespace {

constexpr int kHatLevel = 5;
constexpr int kGumdropLevel = 10;

// The cast is not checked, so the object has to be an Image; without an object the name is empty.
std::string FileOf(const std::shared_ptr<DisplayObject>& object) {
    return object ? std::static_pointer_cast<Image>(object)->File() : "";
}

class GoalScene : public ::testing::Test, public LevelScene {};

TEST_F(GoalScene, CheckpointsReachBelowSeventyFiveAndTheEndBelowFortyFive) {
    struct Case {
        int type;
        double distance;
        bool reached;
    };
    for (Case c : {Case{Type_CheckpointGoal, 74.9, true}, Case{Type_CheckpointGoal, 75, false},
                   Case{Type_EndGoal, 44.9, true}, Case{Type_EndGoal, 45, false},
                   Case{Type_StartGoal, 0, false}}) {
        // A new scene for each case, because the spider remembers its last checkpoint.
        LevelScene scene;
        Goal& goal = scene.Add<Goal>(0, 0, c.type);
        scene.StartGrid();
        scene.PlaceSpider({0, c.distance});
        // A time other than 0 shows that reaching a goal also records the moment. Distances must
        // be below the limit, and the start goal does not count even at distance 0.
        scene.spider.currentTime = 12;
        scene.grid.HandleCollisions(scene.spider);
        EXPECT_EQ(scene.spider.lastCheckpoint == &goal, c.reached) << c.type << " " << c.distance;
        EXPECT_EQ(scene.spider.lastCheckpointTime, c.reached ? 12 : 0);
    }
}

TEST_F(GoalScene, ACheckpointReachedLightsWithSoundAndStarsOnce) {
    Add<Hook>(-500, 0, Type_PullHook);  // a first object so the goal's group holds more
    Goal& checkpoint = Add<Goal>(0, 0, Type_CheckpointGoal);
    StartGrid();
    Played();
    grid.HandleCollisions(spider);
    EXPECT_TRUE(checkpoint.popped);
    EXPECT_EQ(FileOf(checkpoint.visual), "original_goal_start.png");
    EXPECT_EQ(view.layer->IndexOf(checkpoint.visual.get()), 2);
    EXPECT_EQ(Played(), std::vector<std::string>{"checkpoint.mp3"});
    ASSERT_TRUE(checkpoint.psystem);
    EXPECT_EQ(checkpoint.psystem->type, ParticleSystem::Type_CheckpointStar);
    // Kept to compare addresses: a second contact must not start new stars.
    ParticleSystem* stars = checkpoint.psystem.get();

    grid.HandleCollisions(spider);  // already the respawn point: nothing
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(checkpoint.psystem.get(), stars);

    int frames = 0;
    // The goal drops its stars itself once they are done; the limit of 300 frames only keeps a
    // failing test from running on. The picture turns 30 degrees a second meanwhile.
    for (; frames < 300 && checkpoint.psystem; ++frames) checkpoint.Update(kFrame);
    EXPECT_FALSE(checkpoint.psystem);
    EXPECT_NEAR(checkpoint.visual->rotation, 30 * kFrame * frames, 1e-9);  // lit ones turn
}

TEST_F(GoalScene, GoingBackToAnEarlierCheckpointLightsItAgain) {
    Goal& first = Add<Goal>(0, 0, Type_CheckpointGoal);
    Goal& second = Add<Goal>(300, 0, Type_CheckpointGoal);
    StartGrid();
    grid.HandleCollisions(spider);
    PlaceSpider(second.pos);
    grid.HandleCollisions(spider);
    first.ResetCheckpoint(false);  // the play state puts out the one before
    EXPECT_FALSE(first.popped);
    EXPECT_EQ(FileOf(first.visual), "checkpoint_off.png");
    Played();
    PlaceSpider(first.pos);
    // The second goal is the spider's last checkpoint by now, so this contact counts as new and
    // lights the first one again.
    grid.HandleCollisions(spider);
    EXPECT_EQ(spider.lastCheckpoint, &first);
    EXPECT_TRUE(first.popped);
    EXPECT_EQ(Played(), std::vector<std::string>{"checkpoint.mp3"});

    second.ResetCheckpoint(false);
    second.ResetCheckpoint(true);  // lit quietly
    EXPECT_TRUE(second.popped);
    EXPECT_TRUE(Played().empty());
    // Contact has lit goals three times, yet there are two rings, so a goal lit again replaces its
    // old ring.
    EXPECT_EQ(view.layer->NumChildren(), 2u + 2u);  // two pictures and two star rings
}

TEST_F(GoalScene, UnderTheBeatLevelFlightGoalsStillReactButTheCollectibleIsNotTaken) {
    powerUps.beatLevelActive = true;
    Goal& checkpoint = Add<Goal>(0, 0, Type_CheckpointGoal);
    FlyToken token(0, 0);
    token.levelIndex = kGumdropLevel;
    token.world = &context;
    token.LoadContent(*view.layer);
    StartGrid();
    grid.HandleCollisions(spider);
    // The token was never added to the scene's objects, so the grid does not know it and the
    // contact is called by hand.
    token.HandleCollision(spider);
    EXPECT_TRUE(checkpoint.popped);
    EXPECT_FALSE(token.grabbed);
    EXPECT_TRUE(posted.empty());
}

TEST_F(GoalScene, TheEndAndStartGoalsTurnOppositeWays) {
    Goal& end = Add<Goal>(0, 0, Type_EndGoal);
    Goal& begin = Add<Goal>(0, 0, Type_StartGoal);
    Goal& unlit = Add<Goal>(0, 0, Type_CheckpointGoal);
    // Half a second at 30 degrees a second makes 15, backwards for the end goal. An unlit
    // checkpoint stands still.
    end.Update(0.5);
    begin.Update(0.5);
    unlit.Update(0.5);
    EXPECT_DOUBLE_EQ(end.visual->rotation, -15);
    EXPECT_DOUBLE_EQ(begin.visual->rotation, 15);
    EXPECT_DOUBLE_EQ(unlit.visual->rotation, 0);
    EXPECT_EQ(end.halfSize, Vector2(37.5, 37.5));
}

class CollectibleScene : public ::testing::Test, public LevelScene {
protected:
    FlyToken& Token(int levelIndex, double x = 0, double y = 0) {
        auto made = std::make_unique<FlyToken>(x, y);
        // The level index decides which reward is shown, or that there is none, so it has to be
        // set before loading.
        made->levelIndex = levelIndex;
        made->world = &context;
        made->LoadContent(*view.layer);
        // Taken before the move; the scene then owns the token, which stays at the same address.
        // The grid is started after that so that it includes the token.
        FlyToken& token = *made;
        objects.push_back(std::move(made));
        StartGrid();
        Played();
        return token;
    }
};

TEST_F(CollectibleScene, TakenWhenTheCircleJustGrazesTheBoxAndOnlyOnce) {
    FlyToken& token = Token(kHatLevel);
    EXPECT_TRUE(token.isHat);
    // The box reaches 15 to the side and the spider's radius is 16. At exactly 31 the token is
    // taken, while goals and blocks need the spider to be strictly closer.
    PlaceSpider({15 + 16.001, 0});
    grid.HandleCollisions(spider);
    EXPECT_FALSE(token.grabbed);
    PlaceSpider({15 + 16, 0});
    grid.HandleCollisions(spider);
    // The second contact in the same place must bring neither another sound nor another message.
    grid.HandleCollisions(spider);
    EXPECT_TRUE(token.grabbed);
    EXPECT_FALSE(token.visual->isVisible);
    EXPECT_EQ(Played(), std::vector<std::string>{"hat_get.mp3"});
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].id, "SubmitCollectible");
    EXPECT_EQ(posted[0].Field("levelIndex").AsInt(), kHatLevel);
    token.Draw(true);
    EXPECT_FALSE(token.visual->isVisible);  // once taken, always hidden
}

TEST_F(CollectibleScene, GumdropsSoundTheirOwnWay) {
    Token(kGumdropLevel);
    grid.HandleCollisions(spider);
    EXPECT_EQ(Played(), std::vector<std::string>{"gumdrop.mp3"});
}

TEST_F(CollectibleScene, ACollectibleTakenInAnEarlierPlayStaysHiddenAndInert) {
    FlyToken& token = Token(kGumdropLevel);
    // Set after loading, as for a level whose reward was taken before. Contact then posts nothing
    // and the timer stands still.
    token.grabbed = true;
    token.Draw(true);
    EXPECT_FALSE(token.visual->isVisible);
    grid.HandleCollisions(spider);
    token.Update(1);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(token.timer, 0);
}

TEST_F(CollectibleScene, ALevelWithoutARewardHasNothingToTake) {
    FlyToken& token = Token(7);
    // Being marked as taken from the start makes the token inert with no special case at contact.
    EXPECT_TRUE(token.grabbed);
    EXPECT_FALSE(token.dropImg);
    EXPECT_FALSE(token.visual->isVisible);
    grid.HandleCollisions(spider);
    EXPECT_TRUE(posted.empty());
}

TEST_F(CollectibleScene, ItWobblesAndComesBackIntoViewOnItsOwn) {
    FlyToken& token = Token(kGumdropLevel);
    // Hidden by this call, the token has to show itself again in the update that follows.
    token.Draw(false);
    token.Update(0.25);
    // The wobble is the sine of twice the time, up to 15 degrees either way; the glow turns
    // steadily at 45 degrees a second, so 0.25 s gives 11.25.
    EXPECT_NEAR(token.dropImg->rotation, std::sin(0.5) * 15, 1e-12);
    EXPECT_NEAR(token.glowImg->rotation, 11.25, 1e-12);
    EXPECT_TRUE(token.visual->isVisible);
}

TEST(Capsule, PictureByOptionAndATurnOfFifteenToThirtyDegrees) {
    WorldStage view;
    struct Case {
        int option;
        const char* file;
        double rotation;
    };
    for (Case c : {Case{0, "capsule000.png", 0}, Case{3, "capsule003.png", 0},
                   Case{16384 + 2, "capsule002.png", -90}}) {
        Capsule capsule(0, 0);
        capsule.option = c.option;
        capsule.LoadContent(*view.layer);
        auto image = std::static_pointer_cast<Image>(capsule.visual);
        EXPECT_EQ(image->File(), c.file);
        EXPECT_EQ(image->rotation, c.rotation);
        EXPECT_EQ(capsule.halfSize, Vector2(image->Width() / 2, image->Height() / 2));
        // The speed differs from capsule to capsule and may have either sign, so only its range
        // and its being a whole number are checked.
        double speed = std::abs(capsule.rotSpeed);
        EXPECT_TRUE(speed >= 15 && speed <= 30 && speed == std::floor(speed)) << capsule.rotSpeed;
        capsule.Update(0.5);
        // The turn adds to the one from the option: at 20 degrees a second, a capsule that starts
        // at -90 would stand at -80 after half a second.
        EXPECT_DOUBLE_EQ(image->rotation, c.rotation + capsule.rotSpeed * 0.5);
        // The contact radius is fixed and does not follow the picture's size.
        EXPECT_EQ(capsule.boundsRadius, 23);
    }
}

}  // namespace
}  // namespace pibbet
