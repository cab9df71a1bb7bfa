// The editor's placement, replacement, removal and pipe-joining rules, each case a script of
// steps and the grid it leaves.
#include "editor/editor_level.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "editor/wall_looks.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/stage.h"
#include "world/tile.h"

namespace pibbet {
namespace {

// Added to a pipe's look to stand it upright. The grids below show it as 16384, so a lone standing
// 32 reads 16416.
constexpr int kStanding = Option_StaticRotatedStart;

// One step: place a tool (with a look or direction) at a level point, or remove ("-back",
// "-front") at a cell.
struct Step {
    // In the table below a tool places the type one lower, so tool 4 gives type 3 and the first
    // tool gives type 0. That leaves tool 0 free to mark a removal.
    int tool = 0;  // 0: a removal
    double x = 0, y = 0;
    int look = 2;
    // In degrees: 0 gives the direction 0,-1, 90 gives 1,0 and 270 gives -1,0.
    double direction = 0;
    EditorLayer removeLayer = EditorLayer::Front;
};
Step Place(int tool, double x, double y, int look = 2, double direction = 0) {
    return {tool, x, y, look, direction};
}
// The look and direction are filled in only to reach the last member; Run ignores them for a
// removal.
Step Remove(EditorLayer layer, double x, double y) {
    return {0, x, y, 2, 0, layer};
}

struct Case {
    const char* name;
    std::vector<Step> steps;
    // Every object, back layer first: "type@x,y" with "/shown look" for walls and
    // "^dx,dy" for directed tiles.
    const char* grid;
    // Covers the last step alone. In SamePegChangesNothing the first peg does change the grid, but
    // the expected value is false because the second does not.
    bool lastStepChanged;
    bool playable = false;
};

class EditorLevelTest : public ::testing::TestWithParam<Case> {
protected:
    // Members are built from top to bottom and destroyed in reverse. The level refers to both
    // groups and the groups hang from the stage's root, so this order must stay.
    VirtualClock clock;
    Stage stage{DeviceProfile::Phone(), clock};
    std::shared_ptr<Group> back = Group::Create(&stage.Root());
    std::shared_ptr<Group> front = Group::Create(&stage.Root());
    EditorLevel level{*back, *front, nullptr};

    // Each test gets its own fixture, so every script begins on an empty grid.
    void SetUp() override { level.InitGrid({0, 0, 720, 480}); }

    // Returns whether the step changed the level.
    bool Run(const Step& s) {
        if (s.tool == 0) return level.RemoveEntityAt(s.removeLayer, {s.x, s.y});
        return level.AddEntityAt({s.x, s.y}, {s.tool, s.look, s.direction});
    }

    // Walls print the look they show, not the one they were placed with: a pipe placed as 32 may
    // print 18. Since the result is compared as text, a direction must be exact; a stray 6e-17 or
    // a negative zero would print differently and fail.
    std::string Describe() const {
        std::ostringstream out;
        for (const Entity* e : level.GetLevelData()) {
            if (out.tellp() > 0) out << ' ';
            out << e->type << '@' << e->pos.x << ',' << e->pos.y;
            if (e->type == Type_NormalBlock) out << '/' << e->ShownOption();
            if (auto d = e->GetEffectDirection()) out << '^' << d->x << ',' << d->y;
        }
        return out.str();
    }
};

TEST_P(EditorLevelTest, LeavesTheGrid) {
    const Case& c = GetParam();
    bool changed = false;
    // Overwritten on purpose, so that only the last step's answer is left.
    for (const Step& s : c.steps) changed = Run(s);
    EXPECT_EQ(Describe(), c.grid);
    EXPECT_EQ(changed, c.lastStepChanged);
    EXPECT_EQ(level.IsPlayable(), c.playable);
}

const EditorLayer kBack = EditorLayer::Back;
const EditorLayer kFront = EditorLayer::Front;

// Snapping goes to multiples of 50: 74 / 50 = 1.48 gives 50, and -26 / 50 = -0.52 gives -50. A run
// of look 32 shows 18 at its first pipe, 20 in between and 19 at its last; look 33 uses 23, 27 and
// 24. Standing runs count from the bottom up, so the top pipe shows 16384 + 19 = 16403. A pipe
// left without a neighbour of its kind and orientation returns to its base look. The case names
// become test names, so they must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Rules, EditorLevelTest,
    ::testing::Values(
        Case{"SnapsToTheNearestCellCentre", {Place(4, 74, -26)}, "3@50,-50", true},
        Case{"PegOverATileKeepsBoth", {Place(11, 0, 0), Place(4, 0, 0)}, "10@0,0^0,-1 3@0,0", true},
        Case{"SamePegChangesNothing", {Place(4, 0, 0), Place(4, 10, 10)}, "3@0,0", false},
        Case{"SpikePegReplacesPeg", {Place(4, 0, 0), Place(6, 0, 0)}, "5@0,0", true},
        Case{"BoostOnBoostReplaces", {Place(11, 0, 0), Place(11, 0, 0)}, "10@0,0^0,-1", true},
        Case{"BoostTakesTheDirection",
             {Place(11, 0, 0, 2, 90), Place(13, 50, 0, 2, 270)},
             "10@0,0^1,0 12@50,0^-1,0",
             true},
        Case{
            "SameWallLookChangesNothing", {Place(8, 0, 0, 2), Place(8, 0, 0, 2)}, "7@0,0/2", false},
        Case{"OtherWallLookReplaces", {Place(8, 0, 0, 2), Place(8, 0, 0, 5)}, "7@0,0/5", true},
        Case{"ASecondStartMovesIt", {Place(1, 0, 0), Place(1, 100, 0)}, "0@100,0", true},
        Case{"StartOnTheEndRemovesTheEnd",
             {Place(1, 0, 0), Place(3, 100, 0), Place(1, 100, 0)},
             "0@100,0",
             true},
        Case{"StartAndEndArePlayable",
             {Place(1, 0, 0), Place(3, 100, 0)},
             "0@0,0 2@100,0",
             true,
             true},
        Case{"CheckpointsMayRepeat", {Place(2, 0, 0), Place(2, 50, 0)}, "1@0,0 1@50,0", true},
        Case{"LyingPipesJoin",
             {Place(8, 0, 0, 32), Place(8, 50, 0, 32), Place(8, 100, 0, 32)},
             "7@0,0/18 7@50,0/20 7@100,0/19",
             true},
        Case{"RemovingTheMiddleSplitsTheRun",
             {Place(8, 0, 0, 32), Place(8, 50, 0, 32), Place(8, 100, 0, 32), Remove(kFront, 50, 0)},
             "7@0,0/32 7@100,0/32",
             true},
        Case{"OtherPipeKindDoesNotJoin",
             {Place(8, 0, 0, 32), Place(8, 50, 0, 32), Place(8, 100, 0, 32), Place(8, 150, 0, 33)},
             "7@0,0/18 7@50,0/20 7@100,0/19 7@150,0/33",
             true},
        Case{"StandingPipesJoinUpwards",
             {Place(8, 0, 100, kStanding + 32), Place(8, 0, 50, kStanding + 32),
              Place(8, 0, 0, kStanding + 32)},
             "7@0,0/16403 7@0,50/16404 7@0,100/16402",
             true},
        Case{"LyingOverAStandingRunSplitsIt",
             {Place(8, 0, 100, kStanding + 32), Place(8, 0, 50, kStanding + 32),
              Place(8, 0, 0, kStanding + 32), Place(8, 0, 50, 32)},
             "7@0,0/16416 7@0,50/32 7@0,100/16416",
             true},
        Case{"PipeBJoinsItsOwnKind",
             {Place(8, 0, 0, 33), Place(8, 50, 0, 33), Place(8, 100, 0, 33)},
             "7@0,0/23 7@50,0/27 7@100,0/24",
             true},
        Case{"Look57NeverJoins",
             {Place(8, 0, 0, 57), Place(8, 50, 0, 57), Place(8, 100, 0, 57)},
             "7@0,0/57 7@50,0/57 7@100,0/57",
             true},
        Case{"APegBreaksARun",
             {Place(8, 0, 0, 32), Place(4, 50, 0), Place(8, 100, 0, 32)},
             "7@0,0/32 3@50,0 7@100,0/32",
             true},
        Case{"RemovingAnEmptyCellChangesNothing", {Remove(kFront, 0, 0)}, "", false},
        Case{"RemovingTheBackKeepsTheFront",
             {Place(11, 0, 0), Place(4, 0, 0), Remove(kBack, 0, 0)},
             "3@0,0",
             true},
        Case{"RemovingTheStartMakesItUnplayable",
             {Place(1, 0, 0), Place(3, 100, 0), Remove(kBack, 0, 0)},
             "2@100,0",
             true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Gives the plain tests a suite of their own, as gtest does not allow TEST_F and TEST_P in one
// suite. They have no parameter, so GetParam must not be called in them.
class EditorIdsTest : public EditorLevelTest {};

TEST_F(EditorIdsTest, TheSmallestFreeIdIsTakenAgain) {
    // Three pegs take the ids 1, 2 and 3. Removing the middle one frees 2, which the next object
    // gets instead of 4.
    for (int x : {0, 50, 100}) level.AddEntityAt({double(x), 0}, {4});
    level.RemoveEntityAt(EditorLayer::Front, {50, 0});
    level.AddEntityAt({200, 0}, {9});
    auto found = level.FindEntityAt(EditorLayer::Front, {200, 0});
    // Stops the test here, before a null object is read.
    ASSERT_NE(found.object, nullptr);
    EXPECT_EQ(found.object->id, 2);
    EXPECT_EQ(found.index, 1);
}

TEST_F(EditorIdsTest, AReplacementIsNoDeletionButAMovedGoalIs) {
    level.AddEntityAt({0, 0}, {4});
    level.AddEntityAt({0, 0}, {6});
    EXPECT_FALSE(level.somethingDeleted);
    level.AddEntityAt({0, 0}, {1});
    // A level holds one start, so this second one removes the first at 0,0, and that counts as a
    // deletion. Swapping the peg for a spike peg in the same cell did not.
    level.AddEntityAt({100, 0}, {1});
    EXPECT_TRUE(level.somethingDeleted);
}

TEST(WallLooks, ShownShapesMapBackToTheirBase) {
    // These four bases have joined shapes, so the optional can be read without a check. As an
    // example, base 32 with both neighbours shows 20, and GetOption(20) must lead back to 32.
    for (int base : {32, 33, kStanding + 32, kStanding + 33}) {
        for (PipeCase c :
             {PipeCase::Alone, PipeCase::AfterOnly, PipeCase::BeforeOnly, PipeCase::Both}) {
            EXPECT_EQ(GetOption(*GetTrueOption(base, c)), base);
        }
    }
    // Look 57 has no joined shapes, so the result is empty even with a neighbour on both sides.
    EXPECT_FALSE(GetTrueOption(57, PipeCase::Both));
    EXPECT_FALSE(IsTubeLook(57));
    EXPECT_FALSE(IsTubeLook(40));
    // A look that is not a pipe shape is its own base.
    EXPECT_EQ(GetOption(15), 15);
    EXPECT_EQ(WallLookOfRow(kTutorialLookRow), 15);
}

}  // namespace
}  // namespace pibbet
