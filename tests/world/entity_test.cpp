/*
 * Checks what the pieces of a level share: contact between their shapes, animations started by
 * contact, the picture chosen by an option number, and building from a type id. Circle and Box
 * give a placed entity its shape, and Touches is then asked from both sides. The factory runs
 * first with a small table of the test's own, then with the game's table by default. LogCapture
 * gathers the log lines, so tests can count the complaints about bad options and ids.
 */
#include "world/entity.h"

#include <gtest/gtest.h>

#include "world/animation_component.h"
#include "world/entity_factory.h"
#include "world/log_capture.h"

namespace pibbet {
namespace {

// Returns the entity so that calls can be nested to give it both shapes.
Entity& Circle(Entity& e, double radius) {
    e.boundsRadius = radius;
    return e;
}

Entity& Box(Entity& e, double halfW, double halfH) {
    // The box is stored in level coordinates and does not follow pos, so place the entity first.
    e.boundsBox = BoundsBox{e.pos.x - halfW, e.pos.y - halfH, e.pos.x + halfW, e.pos.y + halfH};
    return e;
}

TEST(Entity, NewIsAPlainStaticObject) {
    Entity e(10, 20);
    EXPECT_EQ(e.type, Type_NullEntity);
    EXPECT_EQ(e.pos, Vector2(10, 20));
    EXPECT_EQ(e.halfSize, Vector2(0, 0));
    EXPECT_FALSE(e.id || e.option || e.trueOption || e.boundsRadius || e.boundsBox);
    EXPECT_EQ(e.movingComponent, nullptr);
    EXPECT_EQ(e.animComp, nullptr);
    EXPECT_EQ(e.GetCurrentVelocity(), Vector2(0, 0));
    // Without a path or an animation an update changes nothing.
    e.Update(0.04);
    EXPECT_EQ(e.pos, Vector2(10, 20));
}

TEST(Entity, ContactBetweenShapes) {
    struct Case {
        const char* what;
        Vector2 a, b;
        double radiusA, radiusB;  // 0: a 20 x 20 box instead
        bool touches;
    };
    // The edge rules differ: two circles must overlap, so 66 = 16 + 50 is no contact, while shapes
    // that just meet a box do touch, as -26 + 16 = -10 is the box's left side. Beyond a corner the
    // true distance counts: from (22, 22) to (10, 10) is about 17, more than the radius of 2.
    const Case cases[] = {
        {"circles exactly the sum of the radii apart", {0, 0}, {66, 0}, 16, 50, false},
        {"circles just inside", {0, 0}, {65.9, 0}, 16, 50, true},
        {"circle exactly its radius left of a box", {-26, 5}, {0, 0}, 16, 0, true},
        {"circle a hair further", {-26.001, 5}, {0, 0}, 16, 0, false},
        {"circle centre inside a box", {3, 3}, {0, 0}, 1, 0, true},
        {"circle beyond a corner", {22, 22}, {0, 0}, 2, 0, false},
        {"boxes sharing an edge", {0, 0}, {20, 0}, 0, 0, true},
        {"boxes with a gap", {0, 0}, {20.001, 0}, 0, 0, false},
        {"boxes sharing a corner", {0, 0}, {20, 20}, 0, 0, true},
    };
    for (const Case& c : cases) {
        Entity a(c.a.x, c.a.y), b(c.b.x, c.b.y);
        c.radiusA ? Circle(a, c.radiusA) : Box(a, 10, 10);
        c.radiusB ? Circle(b, c.radiusB) : Box(b, 10, 10);
        // whichever of the two carries the trigger
        EXPECT_EQ(a.Touches(b), c.touches) << c.what;
        EXPECT_EQ(b.Touches(a), c.touches) << c.what;
    }
}

TEST(Entity, ARadiusWinsOverABoxAndNoShapeNeverTouches) {
    Entity a(0, 0), b(30, 0), shapeless(0, 0);
    // The box would reach b, 30 units away, but the two radii add up to only 10. The shapeless
    // entity shares a's centre and still touches nothing.
    Box(Circle(a, 5), 100, 100);  // collides as the small circle
    Circle(b, 5);
    EXPECT_FALSE(a.Touches(b));
    EXPECT_FALSE(a.Touches(shapeless));
    EXPECT_FALSE(shapeless.Touches(a));
}

TEST(Entity, ContactTriggersFireOncePerFrameForAnyCollider) {
    Entity tube(0, 0), spider(0, 0), far(500, 0);
    Box(tube, 20, 20);
    Circle(spider, 16);
    Circle(far, 16);
    tube.animComp = std::make_unique<AnimationComponent>("tubingAnim001");
    AnimTrigger contact;
    contact.triggerType = Trigger_Collision;
    contact.colliderType = Type_Spider;
    // The first collider is out of reach, so a miss must not end the search. The spider is listed
    // twice to cover a duplicate.
    contact.colliders = {&far, &spider, &spider};
    ASSERT_TRUE(tube.animComp->SetTrigger("tubingAnim001", contact));

    tube.CheckCollisionForAnimTrigger();
    EXPECT_EQ(tube.animComp->currentAnim, "tubingAnim001");

    // Cleared so that a wrong second start would show; the only collider left is 500 units away.
    tube.animComp->currentAnim.clear();
    tube.animComp->triggers[0].second.colliders = {&far};
    tube.CheckCollisionForAnimTrigger();
    EXPECT_EQ(tube.animComp->currentAnim, "");
}

TEST(Entity, ImageOptionRule) {
    LogCapture log;
    struct Case {
        const char* prefix;
        int option;
        const char* file;
        double rotation;
    };
    // 16384 adds the turn, so 16383 is the highest plain number and keeps its five digits.
    const Case cases[] = {
        {"capsule", 0, "capsule000.png", 0},   {"capsule", 16384, "capsule000.png", -90},
        {"block", 5, "block005.png", 0},       {"block", 16384 + 5, "block005.png", -90},
        {"block", 16383, "block16383.png", 0}, {"block", 123, "block123.png", 0},
        {"block", -5, "block000.png", 0},  // from a damaged file
    };
    for (const Case& c : cases) {
        const OptionLook look = LookForOption(c.option);
        EXPECT_EQ(OptionImageFile(c.prefix, look.image), c.file) << c.option;
        EXPECT_EQ(look.rotation, c.rotation) << c.option;
    }
    // Only the negative option is reported, and it falls back to picture 0.
    EXPECT_EQ(log.lines.size(), 1u);

    Entity wall(0, 0);
    EXPECT_EQ(wall.ShownOption(), 0);
    wall.option = 3;
    EXPECT_EQ(wall.ShownOption(), 3);
    // The true option goes before the option, and with neither set the answer is 0.
    wall.trueOption = 16384 + 7;
    EXPECT_EQ(wall.ShownOption(), 16384 + 7);
}

// The smallest entity with the constructor that MakeKind calls; it keeps the id so the tests can
// see which one was passed on.
struct Kind : Entity {
    Kind(double x, double y, int typeId) : Entity(x, y) { type = typeId; }
};

TEST(EntityFactory, BuildsFromItsTableAndRefusesOtherIds) {
    LogCapture log;
    // One row covers a range of ids with both ends included, and the maker receives the id asked
    // for.
    const EntityKindRow table[] = {{Type_StartGoal, Type_EndGoal, &MakeKind<Kind>}};
    auto start = BuildEntityFromTypeID(Type_StartGoal, 4, 5, table);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->type, Type_StartGoal);
    EXPECT_EQ(start->pos, Vector2(4, 5));
    EXPECT_FALSE(start->id || start->option);
    EXPECT_EQ(BuildEntityFromTypeID(Type_EndGoal, 0, 0, table)->type, Type_EndGoal);
    EXPECT_TRUE(log.lines.empty());

    for (int id : {-1, 3, 16, 96, 97, 98, 99, 255}) {
        EXPECT_EQ(BuildEntityFromTypeID(id, 0, 0, table), nullptr) << id;
    }
    // One line for each of the eight refused ids.
    EXPECT_EQ(log.lines.size(), 8u);
}

TEST(EntityFactory, TheGameTableBuildsEachPegType) {
    // Relies on the peg types having consecutive ids.
    for (int id = Type_PullHook; id <= Type_AnchorHook; ++id) {
        auto peg = BuildEntityFromTypeID(id, 7, 8);
        ASSERT_NE(peg, nullptr) << id;
        EXPECT_EQ(peg->type, id);
        EXPECT_EQ(peg->pos, Vector2(7, 8));
    }
}

TEST(EntityFactory, TheGameTableBuildsNothingForKindsThatAreNeverStored) {
    LogCapture log;
    const int neverStored[] = {
        Type_Spider, Type_TutorialWaypoint, Type_BGObject, Type_Tutorial, Type_NullEntity, 100, -7};
    for (int id : neverStored) {
        // Such ids must give null, not a plain entity in their place.
        EXPECT_EQ(BuildEntityFromTypeID(id, 0, 0), nullptr) << id;
    }
}

}  // namespace
}  // namespace pibbet
