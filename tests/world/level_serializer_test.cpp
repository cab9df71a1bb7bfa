/*
 * Feeds hand-made bytes and small files to LevelSerializer and checks the level, the written bytes
 * or the error text that comes out. Load turns a list of fields into bytes and those into a
 * LevelData, while Movers, Mover and Peg compose small levels for it. The LevelFiles tests work in
 * a folder of their own, and those that save hand over borrowed pointers. A loaded level keeps its
 * first two objects for the start and end goal of the header, so placed records begin at index 2
 * throughout.
 */
#include "world/level_serializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "world/animation_component.h"
#include "world/byte_fixture.h"
#include "world/level_fixtures.h"

namespace pibbet {
namespace {

using namespace test;

const auto& kAllKinds = kAllStoredKinds;

// EXPECT_TRUE does not end the test, and ASSERT_TRUE cannot be used in a function that returns a
// value. On a decode failure the error is reported and the caller goes on with an empty LevelData.
LevelData Load(const std::vector<Field>& fields, std::span<const EntityKindRow> kinds = kAllKinds) {
    Decoded<LevelData> level = LevelSerializer::LoadFromBytes(Bytes(fields), kinds);
    EXPECT_TRUE(level) << level.error;
    return level ? std::move(*level.value) : LevelData{};
}

// Both at() and the cast to a reference throw on a bad index or another type, so a wrong object
// fails the test instead of being read as something it is not.
const StoredObject& Object(const LevelData& l, std::size_t i) {
    return dynamic_cast<const StoredObject&>(*l.objects.at(i));
}

TEST(LevelSerializer, BuildsEveryRecordOfAHandMadeFile) {
    LevelData l = Load(RichLevel());
    EXPECT_EQ(l.name, "Tubes");
    // Two goals from the header and four placed records. ASSERT stops here because the lines below
    // index into the list.
    ASSERT_EQ(l.objects.size(), 6u);
    EXPECT_EQ(l.objects[0]->type, Type_StartGoal);
    EXPECT_EQ(l.objects[0]->pos, Vector2(100, 200));
    // The goals of the header are stored as bare positions, so the built entities have no id.
    EXPECT_FALSE(l.objects[0]->id);
    EXPECT_EQ(l.objects[1]->type, Type_EndGoal);
    EXPECT_EQ(l.objects[1]->pos, Vector2(900, 200));

    EXPECT_EQ(Object(l, 2).type, Type_PullHook);
    EXPECT_EQ(Object(l, 2).id, 1);
    EXPECT_EQ(Object(l, 2).pos, Vector2(300, 200));
    EXPECT_EQ(Object(l, 3).direction, Vector2(1, 0));  // stored 3: right
    EXPECT_EQ(Object(l, 4).option, 16389);
    EXPECT_EQ(Object(l, 5).direction, Vector2(-1, 0));  // stored 7: left

    // Mover 11 is nested in mover 10, so only 10 is top level.
    ASSERT_EQ(l.movers.size(), 1u);
    const MovingComponent& outer = *l.movers[0];
    EXPECT_EQ(outer.id, 10);
    // The path an entity hangs on is the one that names it directly: object 2 hangs on the outer
    // mover, object 4 on the nested one.
    EXPECT_EQ(l.objects[2]->movingComponent, &outer);
    ASSERT_EQ(outer.children.size(), 1u);
    const MovingComponent& inner = *outer.children[0];
    EXPECT_EQ(inner.id, 11);
    EXPECT_EQ(inner.parent, &outer);
    EXPECT_EQ(l.objects[4]->movingComponent, &inner);
    ASSERT_EQ(outer.waypoints.size(), 3u);
    EXPECT_EQ(outer.waypoints[0].delay, 1.5);
    EXPECT_EQ(outer.waypoints[2].type, 'W');
    EXPECT_EQ(outer.waypoints[2].radius, 100);  // about (300, 300) from (300, 400)
    EXPECT_EQ(outer.waypoints[2].endAngle, 180);
    EXPECT_EQ(inner.waypoints[1].delay, 0.5);

    // Object 3 keeps the sheet of its first record; the second sheet's animation is not in it.
    ASSERT_TRUE(l.objects[4]->animComp);
    const AnimationComponent& tube = *l.objects[4]->animComp;
    EXPECT_EQ(tube.spriteSheetFile, "tubingAnim001");
    ASSERT_EQ(tube.triggers.size(), 1u);
    EXPECT_EQ(tube.triggers[0].second.triggerType, Trigger_Constant);

    ASSERT_TRUE(l.objects[5]->animComp);
    const AnimationComponent& flow = *l.objects[5]->animComp;
    // Triggers are looked up by animation name, and the returned pointer is checked before use
    // because a lookup can come back null.
    const AnimTrigger* contact = flow.FindTrigger("tubingAnim002");
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->triggerType, Trigger_Collision);
    EXPECT_EQ(contact->colliderType, Type_Spider);  // stored as 255
    EXPECT_TRUE(contact->colliders.empty());
    const AnimTrigger* timer = flow.FindTrigger("pulse");
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->period, 2.5);
    // An object that no animation record targets keeps a null animComp.
    EXPECT_FALSE(l.objects[2]->animComp);

    ASSERT_TRUE(l.panPath);
    EXPECT_EQ(*l.panPath, (std::vector<Vector2>{{100, 200}, {900, 200}}));
}

// Through the game's own factory: the kinds that exist are built, with id and option.
TEST(LevelSerializer, BuildsThroughTheFactory) {
    // clang-format off
    Decoded<LevelData> l = LevelSerializer::LoadFromBytes(
        Bytes({Text("P"), I32(-1), I32(0), I32(-1), I32(0), I16(2),
               U8(Type_KillHook), I16(4), I16(9), I32(50), I32(60),
               U8(Type_AnchorHook), I16(5), I16(0), I32(70), I32(80), I16(0)}));
    // clang-format on
    ASSERT_TRUE(l) << l.error;
    // The two header slots count even though x = -1 leaves both goals out, so the two placed hooks
    // sit at 2 and 3.
    ASSERT_EQ(l.value->objects.size(), 4u);
    EXPECT_EQ(l.value->objects[2]->type, Type_KillHook);
    EXPECT_EQ(l.value->objects[2]->id, 4);
    EXPECT_EQ(l.value->objects[2]->option, 9);
    EXPECT_EQ(l.value->objects[3]->pos, Vector2(70, 80));
}

TEST(LevelSerializer, PlaceholdersAndPanPaths) {
    // An x of -1 marks a goal as absent whatever its y says: 555 and 7 are both dropped and the
    // placeholder stands at (0, 0). After the two zero counts for objects and movers comes a zero
    // for animations, then a pan path with the single point (1, 2).
    LevelData l = Load({Text("A"), I32(-1), I32(555), I32(-1), I32(7), I16(0), I16(0), U8(0), U8(1),
                        I32(1), I32(2)});
    ASSERT_EQ(l.objects.size(), 2u);
    for (const auto& placeholder : l.objects) {
        EXPECT_EQ(placeholder->type, Type_NullEntity);
        EXPECT_EQ(placeholder->pos, Vector2(0, 0));
    }
    EXPECT_FALSE(l.panPath);  // one point is no path
    EXPECT_FALSE(Load(SmallLevel()).panPath);
}

// The goals are fixed at (1, 1) and (2, 2). The counts are passed apart from the records so that a
// test can announce more than it supplies, as the cut file case does. The result ends after the
// movers, with no animations or pan path.
std::vector<Field> Movers(std::vector<Field> objects, int objectCount, std::vector<Field> movers,
                          int moverCount) {
    return std::vector<Field>{Text("M"), I32(1), I32(1), I32(2), I32(2), I16(objectCount)} +
           objects + std::vector{I16(moverCount)} + movers;
}

// The child ids come before the waypoints. The single waypoint is a line with no delay and speed
// 10 that ends at (id, 0), so Mover(7, {}) stands at (7, 0).
std::vector<Field> Mover(int id, std::vector<int> children) {
    std::vector<Field> f = {I16(id), U8(static_cast<int>(children.size()))};
    for (int c : children) f.push_back(I16(c));
    return f + std::vector{U8(1), Letter('L'), I32(0), I32(10), I32(id), I32(0)};
}

// The fields are type, id, option, x and y.
std::vector<Field> Peg(int id) {
    return {U8(3), I16(id), I16(0), I32(0), I32(0)};
}

TEST(LevelSerializer, ChildResolution) {
    // An object id wins over a mover id of the same value.
    LevelData l = Load(Movers(Peg(7), 1, Mover(1, {7}) + Mover(7, {}), 2));
    // Id 7 names both the peg and the second mover. The peg is taken as the child, so mover 7 is
    // carried by nobody and stays top level, which makes two movers.
    EXPECT_EQ(l.objects[2]->movingComponent, l.movers[0].get());
    EXPECT_EQ(l.movers.size(), 2u);

    // A mover naming itself gets no child.
    l = Load(Movers({}, 0, Mover(4, {4}), 1));
    ASSERT_EQ(l.movers.size(), 1u);
    EXPECT_TRUE(l.movers[0]->children.empty());

    // Two movers naming each other: the first carries the second; the link back is skipped.
    l = Load(Movers({}, 0, Mover(1, {2}) + Mover(2, {1}), 2));
    ASSERT_EQ(l.movers.size(), 1u);
    EXPECT_EQ(l.movers[0]->id, 1);
    ASSERT_EQ(l.movers[0]->children.size(), 1u);
    EXPECT_TRUE(l.movers[0]->children[0]->children.empty());

    // A and B both name C, then C names A: C stays with its first parent and the loop back
    // is refused, so the paths form a tree that updates and resets in finite time.
    l = Load(Movers({}, 0, Mover(1, {3}) + Mover(2, {3}) + Mover(3, {1}), 3));
    // Mover 3 is nested in mover 1, which leaves 1 and 2 at the top level, the latter without a
    // child.
    ASSERT_EQ(l.movers.size(), 2u);
    EXPECT_EQ(l.movers[0]->children.size(), 1u);
    EXPECT_TRUE(l.movers[1]->children.empty());
    EXPECT_TRUE(l.movers[0]->children[0]->children.empty());
    for (auto& m : l.movers) {
        // The results do not matter here. What is tested is that the calls return, which a loop in
        // the nesting would prevent.
        m->Update(0.5);
        m->Reset(3);
        m->GetBounds();
    }

    // An id that names nothing is skipped.
    l = Load(Movers({}, 0, Mover(1, {99}), 1));
    EXPECT_TRUE(l.movers[0]->children.empty());
    EXPECT_EQ(l.movers[0]->childEntity, nullptr);
}

TEST(LevelSerializer, AnimationRecordsThatChangeNothing) {
    // One peg with id 1 and one animation record; only the sheet name and the target id vary.
    auto withAnimation = [](std::string sheet, int target) {
        return Movers(Peg(1), 1, {}, 0) +
               std::vector{U8(1), Text(sheet), Text("a"), U8(0), U8(1), I16(target)};
    };
    // No object has id 42, so the record finds nothing to attach to and the level still loads.
    EXPECT_FALSE(Load(withAnimation("tubingAnim001", 42)).objects[2]->animComp);
    // A sheet name that could step out of the resource folder is never handed on.
    EXPECT_FALSE(Load(withAnimation("../../secrets", 1)).objects[2]->animComp);
    // The same record with a plain sheet name and an existing target does attach, which shows that
    // the two results above come from the one value changed in each.
    EXPECT_TRUE(Load(withAnimation("tubingAnim001", 1)).objects[2]->animComp);
}

TEST(LevelSerializer, RefusesWholeLevelsItCannotBuild) {
    // Covers the goal types 0 and 2, so the goals of the header can be built and the peg of type 3
    // is what fails.
    const EntityKindRow onlyGoals[] = {{0, 2, &MakeKind<StoredObject>}};
    struct Case {
        const char* what;
        std::vector<Field> fields;
        std::span<const EntityKindRow> kinds;
        std::string error;
    };
    // In the arc case the line ends at (5, 5) and the arc is centred there too, which leaves a
    // radius of zero and no start angle. The cut file announces two objects but holds one, so the
    // two bytes of the mover count are read as the start of a second record and the data runs out.
    const Case cases[] = {
        {"no kinds at all", SmallLevel(), {}, "No goal object can be built"},
        {"a kind not yet in the factory", Movers(Peg(1), 1, {}, 0), onlyGoals,
         "Object type 3 cannot be built"},
        {"an arc centred on its start",
         Movers({}, 0,
                {I16(1), U8(0), U8(2), Letter('L'), I32(0), I32(1), I32(5), I32(5), Letter('W'),
                 I32(0), I32(1), I32(5), I32(5), I32(90)},
                1),
         kAllKinds, "Mover 1 has an arc centred on its start"},
        {"a cut file", Movers(Peg(1), 2, {}, 0), kAllKinds, std::string(kNeedShortBytes)},
    };
    for (const Case& c : cases) {
        Decoded<LevelData> l = LevelSerializer::LoadFromBytes(Bytes(c.fields), c.kinds);
        EXPECT_FALSE(l) << c.what;
        EXPECT_EQ(l.error, c.error) << c.what;
    }
}

// Gives each test an empty folder and deletes it with its content afterwards, also when the test
// has failed.
class LevelFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests of this fixture running side by
        // side do not touch each other's files, and a test that counts the files finds only its
        // own.
        dir_ =
            std::filesystem::temp_directory_path() /
            ("pibbet_levels_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    // Binary mode keeps line ends as they are on every platform. A file that cannot be opened
    // yields an empty vector.
    static std::vector<std::uint8_t> ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir_;
};

// The pointers are borrowed and keep the order of the list. They hold only as long as the owning
// vector keeps its elements.
std::vector<const Entity*> Pointers(const std::vector<std::unique_ptr<Entity>>& v) {
    std::vector<const Entity*> out;
    for (const auto& e : v) out.push_back(e.get());
    return out;
}

// Lists top-level movers only; nested ones are reached through the children of their parents.
std::vector<const MovingComponent*> Pointers(
    const std::vector<std::unique_ptr<MovingComponent>>& v) {
    std::vector<const MovingComponent*> out;
    for (const auto& m : v) out.push_back(m.get());
    return out;
}

// What the editor hands over: goals in the list with the placed objects, one path.
TEST_F(LevelFiles, WritesTheEditorsLevelByteForByte) {
    // The goals stand between the other objects on purpose of the check below: types 0 and 2 must
    // move to the header wherever they are listed, and the object count must then be 2, not 4.
    std::vector<std::unique_ptr<Entity>> objects;
    objects.push_back(std::make_unique<StoredObject>(200, 300, 3));
    objects.back()->id = 2;
    objects.push_back(std::make_unique<StoredObject>(100, 200, 0));
    objects.back()->id = 1;
    auto tile = std::make_unique<StoredObject>(250, 300, 12);
    tile->id = 3;
    // Down on screen, stored as 5, between 3 for right and 7 for left.
    tile->direction = {0, 1};
    objects.push_back(std::move(tile));
    objects.push_back(std::make_unique<StoredObject>(300, 200, 2));
    objects.back()->id = 4;
    auto mover = std::make_unique<MovingComponent>();
    mover->id = 1;
    // Delays are written in 1/256 s: 1.5 becomes 384 here, and the 1 of the next waypoint becomes
    // 256.
    mover->AddWaypoint(Waypoint('L', 1.5, 201, {200, 300}));
    mover->AddWaypoint(Waypoint('L', 1, 201, {200, 400}));
    // The object is passed by reference and stays owned by the objects list. In the file the link
    // is its id, 2.
    mover->AddChild(*objects[0]);
    std::vector<std::unique_ptr<MovingComponent>> movers;
    movers.push_back(std::move(mover));

    ASSERT_TRUE(
        LevelSerializer::SaveToFile(Path("a.lvl"), "A", Pointers(objects), Pointers(movers)));
    // clang-format off
    EXPECT_EQ(ReadAll(Path("a.lvl")),
              Bytes({Text("A"), I32(100), I32(200), I32(300), I32(200), I16(2),
                     U8(3), I16(2), I16(0), I32(200), I32(300),
                     U8(12), I16(3), I16(0), I32(250), I32(300), U8(5),
                     I16(1),
                     I16(1), U8(1), I16(2), U8(2),
                     Letter('L'), I32(384), I32(201), I32(200), I32(300),
                     Letter('L'), I32(256), I32(201), I32(200), I32(400)}));
    // clang-format on
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);  // no leftovers
}

// Read, write, read again: the same records come back, arcs and nesting included.
TEST_F(LevelFiles, RoundTripKeepsObjectsAndPaths) {
    LevelData first = Load(RichLevelHead());
    ASSERT_TRUE(LevelSerializer::SaveToFile(Path("r.lvl"), first.name, Pointers(first.objects),
                                            Pointers(first.movers)));
    Decoded<LevelData> second = LevelSerializer::LoadFromFile(Path("r.lvl"), kAllKinds);
    ASSERT_TRUE(second) << second.error;
    // Both levels are flattened to records before the comparison, since the loaded objects are
    // linked by pointers that differ from one load to the next.
    Decoded<LevelFileRecords> a =
        LevelSerializer::ToRecords(first.name, Pointers(first.objects), Pointers(first.movers));
    Decoded<LevelFileRecords> b = LevelSerializer::ToRecords(
        second.value->name, Pointers(second.value->objects), Pointers(second.value->movers));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a.value, *b.value);
    LevelFileRecords expected = RichLevelRecords();
    // SaveToFile is given a name, objects and movers only, so animations and pan points cannot
    // come back and are taken out of the expected records.
    expected.animations.reset();
    expected.panPoints.reset();
    EXPECT_EQ(*a.value, expected);
}

TEST_F(LevelFiles, ExtraGoalsStayRecordsAndTheCountMatches) {
    std::vector<std::unique_ptr<Entity>> objects;
    for (int i = 0; i < 3; ++i) {
        // The goals lie at x = 0, 10 and 20. The first fills the header slot, the other two are
        // written as ordinary records and return at indices 2 and 3.
        objects.push_back(std::make_unique<StoredObject>(10 * i, 0, Type_StartGoal));
        objects.back()->id = i + 1;
    }
    ASSERT_TRUE(LevelSerializer::SaveToFile(Path("g.lvl"), "G", Pointers(objects), {}));
    Decoded<LevelData> back = LevelSerializer::LoadFromFile(Path("g.lvl"), kAllKinds);
    ASSERT_TRUE(back) << back.error;
    ASSERT_EQ(back.value->objects.size(), 4u);  // header start, placeholder end, two records
    EXPECT_EQ(back.value->objects[1]->type, Type_NullEntity);
    EXPECT_EQ(back.value->objects[3]->pos, Vector2(20, 0));
}

TEST_F(LevelFiles, AFailedSaveLeavesTheOldFile) {
    std::vector<std::unique_ptr<Entity>> good;
    good.push_back(std::make_unique<StoredObject>(1, 2, Type_PullHook));
    good.back()->id = 1;
    ASSERT_TRUE(LevelSerializer::SaveToFile(Path("k.lvl"), "K", Pointers(good), {}));
    const std::vector<std::uint8_t> before = ReadAll(Path("k.lvl"));

    struct Case {
        const char* what;
        std::string name;
        // Spoils one thing in a level that could otherwise be saved, so the error can only come
        // from that change.
        std::function<void(Entity&)> spoil;
        std::string error;
    };
    // Ids are stored in 16 signed bits, so 40000 is beyond the largest value, 32767, and 1e12 does
    // not fit a 32-bit coordinate. The direction (0.6, 0.8) has length 1 but lies between the
    // axes, for which a tile has no stored value.
    const Case cases[] = {
        {"no id", "K", [](Entity& e) { e.id.reset(); }, "An object of type 3 has no storable id"},
        {"id too large", "K", [](Entity& e) { e.id = 40000; },
         "An object of type 3 has no storable id"},
        {"position NaN", "K", [](Entity& e) { e.pos.x = std::nan(""); },
         "Object 1 lies out of range"},
        {"position too far", "K", [](Entity& e) { e.pos.y = 1e12; }, "Object 1 lies out of range"},
        {"name too long", std::string(300, 'n'), [](Entity&) {},
         "Level name length 300 is more than a level file holds (255)"},
        {"tile off the axes", "K",
         [](Entity& e) {
             e.type = Type_BoostTile;
             static_cast<StoredObject&>(e).direction = {0.6, 0.8};
         },
         "Tile 1 points off the four axes"},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<Entity>> bad;
        // A new object for each case keeps one change from reaching the next. It is a
        // StoredObject, which the static_cast in the tile case relies on.
        bad.push_back(std::make_unique<StoredObject>(1, 2, Type_PullHook));
        bad.back()->id = 1;
        c.spoil(*bad.back());
        std::string error;
        EXPECT_FALSE(LevelSerializer::SaveToFile(Path("k.lvl"), c.name, Pointers(bad), {}, &error))
            << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        // Each failed save aims at the same path as the good one, so equal bytes mean the old file
        // was neither cut short nor replaced.
        EXPECT_EQ(ReadAll(Path("k.lvl")), before) << c.what;
    }
}

TEST_F(LevelFiles, NestedMoverIdsThatWouldMisreadAreReplaced) {
    // The nested mover's id 5 is also an object's, so the reader would take the object.
    std::vector<std::unique_ptr<Entity>> objects;
    objects.push_back(std::make_unique<StoredObject>(0, 0, Type_PullHook));
    objects.back()->id = 5;
    auto outer = std::make_unique<MovingComponent>();
    outer->id = 1;
    outer->AddWaypoint(Waypoint('L', 0, 10, {0, 0}));
    auto inner = std::make_unique<MovingComponent>();
    inner->id = 5;
    inner->AddWaypoint(Waypoint('L', 0, 10, {5, 0}));
    // The inner mover carries the very object whose id it shares. Were 5 written for both, the
    // outer mover's child list would lead to the object, and the inner mover would come back as a
    // second top-level one.
    inner->AddChild(*objects[0]);
    outer->AddChild(std::move(inner));
    std::vector<std::unique_ptr<MovingComponent>> movers;
    movers.push_back(std::move(outer));

    ASSERT_TRUE(
        LevelSerializer::SaveToFile(Path("n.lvl"), "N", Pointers(objects), Pointers(movers)));
    Decoded<LevelData> back = LevelSerializer::LoadFromFile(Path("n.lvl"), kAllKinds);
    ASSERT_TRUE(back) << back.error;
    ASSERT_EQ(back.value->movers.size(), 1u);
    ASSERT_EQ(back.value->movers[0]->children.size(), 1u);
    // The object must hang on the nested mover again, not on the outer one. Ids are not compared,
    // as the nested one may change.
    EXPECT_EQ(back.value->objects[2]->movingComponent, back.value->movers[0]->children[0].get());
}

TEST_F(LevelFiles, MissingAndOversizedFiles) {
    Decoded<LevelData> l = LevelSerializer::LoadFromFile(Path("none.lvl"), kAllKinds);
    EXPECT_FALSE(l);
    EXPECT_EQ(l.error, "Cannot open level file " + Path("none.lvl"));

    // A sparse file: its size alone is refused before anything is read.
    std::ofstream(Path("big.lvl")).put('x');
    // Grows the one-byte file to 64 MiB without writing the data.
    std::filesystem::resize_file(Path("big.lvl"), 64u << 20);
    l = LevelSerializer::LoadFromFile(Path("big.lvl"), kAllKinds);
    EXPECT_FALSE(l);
    // Only part of the message is compared, so the rest of its wording may change.
    EXPECT_NE(l.error.find("too large"), std::string::npos) << l.error;
}

}  // namespace
}  // namespace pibbet
