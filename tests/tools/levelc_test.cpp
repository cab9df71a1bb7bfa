/*
 * Compiles level source text and compares the result with hand-written records, then feeds in
 * broken sources and compares the exact error text. Both tests go through CompileLevelSource,
 * whose Decoded result holds either a value or an error. The last test takes the other direction:
 * it reads finished level files from the folder named by PIBBET_ASSETS through LevelSerializer,
 * and so depends on the build having put them there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "levelc/level_source.h"
#include "world/level_fixtures.h"
#include "world/level_serializer.h"

namespace pibbet {
namespace {

TEST(LevelSource, CompilesEveryStatement) {
    const char* source = R"(# comments and blank lines are skipped

name Two_Words
start 10 20
end 30 40
object 1 BoostTile 100 -200 direction left   # trailing comment
object 2 NormalBlock 0 0 option 5 turned
object 3 FlowTile 0 0
mover 7
  drive 1
  nest 8
  line 100 -200
  arc ccw 100 -100 to 90 delay 0.1 speed 45
mover 8
  drive 2 3
  line 0 0 delay 1.5 speed 0
animation tubingAnim001 idle constant targets 1
animation s a contact RubberBlock targets 2 3
animation s b contact spider targets 2
animation s c timer 2.5 targets 3
animation s d named open targets 3
pan 1 2
pan 3 4
)";
    // The second argument is just the name that error messages start with; the text itself comes
    // from the string above.
    Decoded<LevelFileRecords> l = CompileLevelSource(source, "t.level");
    ASSERT_TRUE(l) << l.error;
    LevelFileRecords expected;
    expected.name = "Two_Words";
    expected.startX = 10;
    expected.startY = 20;
    expected.endX = 30;
    expected.endY = 40;
    // Kind names become numbers, here 10, 7 and 12, followed by the id, the options and the
    // position. "option 5 turned" packs into one number, 16384 + 5 = 16389. The last field is the
    // direction: left is stored as 7, and the FlowTile, which states none, gets 1.
    expected.objects = {{10, 1, 0, 100, -200, 7}, {7, 2, 16389, 0, 0, 0}, {12, 3, 0, 0, 0, 1}};
    // Driven objects and nested movers share one id list, so "drive 1" and "nest 8" give {1, 8}.
    // Delays are stored in 1/256 of a second: 1.5 becomes 384 and 0.1 becomes 25.6, rounded to 26.
    // A line that states neither delay nor speed gets 256, which is one second, and 201.
    expected.movers = {{7, {1, 8}, {{'L', 256, 201, 100, -200, 0}, {'C', 26, 45, 100, -100, 90}}},
                       {8, {2, 3}, {{'L', 384, 0, 0, 0, 0}}}};
    std::vector<LevelAnimationRecord> anims = {
        test::Animation("tubingAnim001", "idle", StoredTrigger_Constant, {1}),
        test::Animation("s", "a", StoredTrigger_Collision, {2, 3}),
        test::Animation("s", "b", StoredTrigger_Collision, {2}),
        test::Animation("s", "c", StoredTrigger_Timer, {3}),
        test::Animation("s", "d", StoredTrigger_Other, {3})};
    // Both contact animations store the same trigger kind and differ in the collider type, which
    // is 9 for RubberBlock. A timer's period uses the same 1/256 scale as delays: 2.5 becomes 640.
    anims[1].colliderType = 9;
    anims[2].colliderType = kStoredSpiderCollider;
    anims[3].period = 640;
    anims[4].triggerName = "open";
    expected.animations = anims;
    expected.panPoints = std::vector<LevelPointRecord>{{1, 2}, {3, 4}};
    EXPECT_EQ(*l.value, expected);
}

TEST(LevelSource, BadSourcesSayWhereAndWhat) {
    struct Case {
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {"start 1 2\n", "b.level:1: the level has no name"},
        {"name A\nname B\n", "b.level:2: the level is already named"},
        {"name A\nfly 1 2\n", "b.level:2: unknown statement 'fly'"},
        {"name A\nobject 1 Spider 0 0\n", "b.level:2: unknown kind 'Spider'"},
        {"name A\nobject 1 PullHook 0\n", "b.level:2: 'object' needs y"},
        {"name A\nobject 1 PullHook 0 zero\n", "b.level:2: y 'zero' is not a whole number"},
        {"name A\nobject 40000 PullHook 0 0\n",
         "b.level:2: an object id 40000 is outside -32768 to 32767"},
        {"name A\nobject 1 PullHook 0 0 direction up\n", "b.level:2: a PullHook has no direction"},
        {"name A\nobject 1 PullHook 0 0\nobject 1 PushHook 0 0\n", "b.level:3: a second object 1"},
        {"name A\nline 0 0\n", "b.level:2: 'line' outside a mover"},
        {"name A\nmover 1\n  arc cw 0 0 to 9\n",
         "b.level:3: a path starts with a line, not an arc"},
        {"name A\nmover 1\n  line 0 0\n  arc cw 0 0 to 9\n",
         "b.level:4: this arc is centred on the point it starts from"},
        {"name A\nmover 1\n  line 0 0 delay -1\n", "b.level:3: delay -1 is negative"},
        {"name A\nmover 1\n  line 0 0 speed -1\n",
         "b.level:3: speed -1 is outside 0 to 2147483647"},
        {"name A\nmover 1\n", "b.level:2: mover 1 has no waypoints"},
        {"name A\nmover 1\n  drive 5\n  line 0 0\n", "b.level:3: no object 5 to drive"},
        {"name A\nobject 2 PullHook 0 0\nmover 1\n  nest 2\n  line 0 0\nmover 2\n  line 0 0\n",
         "b.level:4: 2 is an object's id, not only a mover's"},
        {"name A\nmover 1\n  nest 1\n  line 0 0\n", "b.level:3: mover 1 would ride on itself"},
        {"name A\nmover 1\n  nest 2\n  line 0 0\nmover 2\n  nest 1\n  line 0 0\n",
         "b.level:6: mover 1 would ride on itself"},
        {"name A\nmover 1\n  nest 3\n  line 0 0\nmover 2\n  nest 3\n  line 0 0\nmover 3\n  line 0 "
         "0\n",
         "b.level:6: mover 3 is nested twice"},
        {"name A\nanimation s a sometimes targets 1\n", "b.level:2: unknown trigger 'sometimes'"},
        {"name A\nanimation s a constant targets 4\n", "b.level:2: no object 4"},
        {"name A\nobject 1 PullHook 0 0\nanimation s a constant\n",
         "b.level:3: an animation needs 'targets' and object ids"},
        {"name A\npan 1 2\n", "b.level:2: a pan path needs two points or more"},
    };
    for (const Case& c : cases) {
        Decoded<LevelFileRecords> l = CompileLevelSource(c.source, "b.level");
        EXPECT_FALSE(l) << c.source;
        EXPECT_EQ(l.error, c.error) << c.source;
    }
}

// The sample levels compiled by the build load whole, paths and animations included.
TEST(LevelSource, BuiltLevelsLoad) {
    const char* assets = std::getenv("PIBBET_ASSETS");
    // An unset variable fails the test instead of skipping it, and stops it before the null
    // pointer reaches the directory iterator.
    ASSERT_TRUE(assets);
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assets)) {
        if (entry.path().extension() != ".lvl") continue;
        Decoded<LevelData> l =
            LevelSerializer::LoadFromFile(entry.path().string(), test::kAllStoredKinds);
        EXPECT_TRUE(l) << entry.path() << ": " << l.error;
        ++levels;
    }
    // Without this count a folder with no levels in it would pass, as the loop would check
    // nothing.
    EXPECT_GE(levels, 2);

    Decoded<LevelData> paths = LevelSerializer::LoadFromFile(
        (std::filesystem::path(assets) / "Sample_Paths.lvl").string(), test::kAllStoredKinds);
    ASSERT_TRUE(paths) << paths.error;
    EXPECT_EQ(paths.value->name, "Sample_Paths");
    // The sizes are asserted, not just expected, because the lines below index into these lists.
    ASSERT_EQ(paths.value->movers.size(), 2u);
    ASSERT_EQ(paths.value->movers[1]->children.size(), 1u);
    EXPECT_EQ(paths.value->movers[1]->children[0]->childEntity->id, 5);

    Decoded<LevelData> tubes = LevelSerializer::LoadFromFile(
        (std::filesystem::path(assets) / "Sample_Tubes.lvl").string(), test::kAllStoredKinds);
    ASSERT_TRUE(tubes) << tubes.error;
    ASSERT_TRUE(tubes.value->panPath);
    EXPECT_EQ(tubes.value->panPath->size(), 3u);
    EXPECT_TRUE(tubes.value->objects[2]->animComp);
}

}  // namespace
}  // namespace pibbet
