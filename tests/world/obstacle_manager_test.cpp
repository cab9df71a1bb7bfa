// The obstacle grid on small fixture layouts: filing, culling, update reach and the order of
// the collision pass.
#include "world/obstacle_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/power_ups.h"
#include "world/entity.h"
#include "world/hook.h"
#include "world/moving_component.h"
#include "world/spider.h"

namespace pibbet {
namespace {

// Records what the grid asks of it into a log shared by the layout.
class Probe : public Entity {
public:
    // The log is held by reference, so it must outlive the probe.
    Probe(std::string name, double x, double y, std::vector<std::string>& log,
          int type = Type_NullEntity)
        : Entity(x, y), name(std::move(name)), log(log) {
        // The parameter hides the member of the same name, hence the explicit this. Setting the
        // type here means it is in place before Insert files the probe.
        this->type = type;
    }
    void Update(double dt) override { log.push_back("update " + name); }
    void HandleCollision(Spider& spider) override { log.push_back("collide " + name); }
    void Draw(bool visible) override {
        // False is also the starting value, so shown alone cannot tell a probe drawn hidden from
        // one never drawn. Tests that care about the difference read draws as well.
        shown = visible;
        ++draws;
    }

    std::string name;
    std::vector<std::string>& log;
    bool shown = false;
    int draws = 0;
};

const BoundsBox kPhoneView{0, 0, 720, 480};

class Layout : public ::testing::Test {
protected:
    // Makes a probe without filing it, so a test can set halfSize or a movingComponent before the
    // grid or IsStill looks at it.
    Probe& Add(const std::string& name, double x, double y, int type = Type_NullEntity) {
        // Each probe has its own allocation, so the references handed out and the pointers in the
        // grid stay valid when the vector grows.
        objects.push_back(std::make_unique<Probe>(name, x, y, log, type));
        return *objects.back();
    }
    // Files the probe at once, with the halfSize its constructor left. A test whose filing depends
    // on the size uses Add, sets the size and then calls InsertObject itself.
    Probe& Insert(const std::string& name, double x, double y, int type = Type_NullEntity) {
        Probe& probe = Add(name, x, y, type);
        grid.InsertObject(probe);
        return probe;
    }
    // The unchecked cast holds as long as the layout files nothing but probes; a list containing a
    // Hook must not be passed here.
    static std::vector<std::string> Names(const std::vector<Entity*>& list) {
        std::vector<std::string> names;
        for (Entity* e : list) names.push_back(static_cast<Probe*>(e)->name);
        return names;
    }

    std::vector<std::string> log;
    std::vector<std::unique_ptr<Probe>> objects;
    // Declared last and so destroyed first, before the probes it points to; log, declared first,
    // goes last.
    ObstacleManager grid;
};

TEST(GridCells, CellOfAPoint) {
    struct Case {
        Vector2 point;
        GridCell cell;
    };
    // Cells are 50 units wide and round down, not toward zero: 49.9 is still cell 0, 50 opens cell
    // 1, and -0.1 is in cell -1. The last point gives 125 / 50 = 2.5, column 2, and 260 / 50 =
    // 5.2, row 5.
    const Case cases[] = {
        {{49.9, 0}, {0, 0}}, {{50, 0}, {1, 0}},    {{-0.1, 0}, {-1, 0}},
        {{0, -50}, {0, -1}}, {{125, 260}, {2, 5}},
    };
    for (const auto& c : cases) EXPECT_EQ(CellOf(c.point), c.cell) << c.point.ToString();
}

TEST(GridCells, WildPositionsStayInRange) {
    // 1e300 / 50 does not fit an int, so the result has to be limited before it is converted. The
    // checks ask for the right sign and a size beyond 2^27, leaving the exact limit open; NaN goes
    // to cell 0.
    GridCell far = CellOf({1e300, -1e300});
    EXPECT_GT(far.column, 1 << 27);
    EXPECT_LT(far.row, -(1 << 27));
    EXPECT_EQ(CellOf({std::nan(""), 0}), (GridCell{0, 0}));
}

TEST(GridCells, CameraRangeHasOneCellBeforeAndTwoAfter) {
    // The right edge 720 lies in column 14 and the bottom 480 in row 9; two more cells give 16 and
    // 11, and one cell before 0 gives -1.
    EXPECT_EQ(CameraCellRange(kPhoneView), (GridRange{-1, -1, 16, 11}));
    // A shift of one cell moves both column ends: 50 is column 1, less one is 0, and 770 is column
    // 15, plus two is 17.
    EXPECT_EQ(CameraCellRange({50, 0, 770, 480}), (GridRange{0, -1, 17, 11}));
}

TEST_F(Layout, WhatIsStill) {
    MovingComponent path;
    Probe& onPath = Add("path", 0, 0);
    // This probe has the default type, so the path alone is what makes it count as moving.
    onPath.movingComponent = &path;
    Probe& wide = Add("wide", 0, 0, Type_BGObject);
    // One long side is enough: 30 exceeds half a cell although 10 does not. The next probe, at
    // exactly half a cell (25) both ways, is still.
    wide.halfSize = {30, 10};
    Probe& small = Add("small", 0, 0, Type_BGObject);
    small.halfSize = {25, 25};
    EXPECT_FALSE(IsStill(onPath));
    EXPECT_FALSE(IsStill(wide));
    EXPECT_TRUE(IsStill(small));
    EXPECT_FALSE(IsStill(Add("orb", 0, 0, Type_TutorialWaypoint)));
    EXPECT_TRUE(IsStill(Add("peg", 0, 0, Type_PullHook)));
}

// Objects inserted before Init are neither drawn, updated nor returned by the queries.
TEST_F(Layout, NothingBeforeTheFirstInit) {
    Probe& peg = Insert("peg", 10, 10);
    EXPECT_EQ(peg.draws, 0);
    EXPECT_TRUE(grid.GetObjectsAround({10, 10}, 2, 2).empty());
    EXPECT_TRUE(grid.GetAllObjects().empty());
    grid.UpdateAll(0.1);
    grid.DrawAll(kPhoneView);
    EXPECT_TRUE(log.empty());
}

TEST_F(Layout, InsertShowsByCell) {
    grid.Init(kPhoneView);
    Probe& near = Insert("near", 100, 100);
    Probe& edge = Insert("edge", 849, 100);  // column 16, the last of the range
    Probe& far = Insert("far", 900, 100);    // column 18
    Probe& farMover = Insert("farMover", 900, 100, Type_TutorialWaypoint);
    EXPECT_TRUE(near.shown);
    EXPECT_TRUE(edge.shown);
    EXPECT_FALSE(far.shown);
    EXPECT_FALSE(farMover.shown);
}

TEST_F(Layout, UpdateAllReachesTheCameraRangeAndEveryMover) {
    grid.Init(kPhoneView);
    // Inserted against the column order, so the expected log can come only from the walk over
    // cells. "out" is in column 40, past the last column 16, and gets no update, while the mover
    // gets one far outside the view.
    Insert("b", 60, 10);
    Insert("a", 10, 60);
    Insert("a2", 10, 60);
    Insert("out", 2000, 10);
    Insert("mover", 5000, 5000, Type_TutorialWaypoint);
    grid.UpdateAll(1.0 / 30);
    // Column 0 before column 1; a cell's objects in insertion order; movers last.
    EXPECT_EQ(log, (std::vector<std::string>{"update a", "update a2", "update b", "update mover"}));
}

TEST_F(Layout, ObjectsAroundGoColumnByColumnThenMovers) {
    grid.Init(kPhoneView);
    Insert("c1r0", 60, 10);
    Insert("c0r1", 10, 60);
    Insert("c0r0", 10, 10);
    Insert("c3r0", 160, 10);  // outside dx = 1
    Insert("orb", 60, 60, Type_TutorialWaypoint);
    Probe& deco = Add("deco", 60, 60, Type_BGObject);
    // Too large to be still, so it is not filed by cell. Its centre is inside the queried range,
    // yet the first list below leaves it out: background objects are no part of the collision
    // gathering.
    deco.halfSize = {100, 100};
    grid.InsertObject(deco);
    Insert("farOrb", 500, 60, Type_TutorialWaypoint);
    // The point is in cell (1, 1), so the range is columns 0 to 2 and rows 0 to 2. The three still
    // probes were inserted in the reverse of the order expected here.
    EXPECT_EQ(Names(grid.GetObjectsAround({60, 60}, 1, 1)),
              (std::vector<std::string>{"c0r0", "c0r1", "c1r0", "orb"}));
    // With a reach of 0 just cell (1, 0) counts; the orb, one row lower, drops out.
    EXPECT_EQ(Names(grid.GetObjectsAround({60, 10}, 0, 0)), (std::vector<std::string>{"c1r0"}));
    EXPECT_EQ(Names(grid.GetObjectsAround({60, 60}, 0, 0)), (std::vector<std::string>{"orb"}));
}

TEST_F(Layout, ObjectsAroundMatchesACellByCellWalk) {
    // A sparse, uneven layout: the walk over existing cells must give what a walk over
    // every cell of the range gives.
    grid.Init(kPhoneView);
    for (int k = 0; k < 400; ++k) {
        // Columns run from -8 to 14 and rows from -6 to 12. No two k share a cell, because the
        // pair repeats only after 23 * 19 = 437 steps.
        int column = (k * 37) % 23 - 8, row = (k * 11) % 19 - 6;
        // Leaves out every column and row divisible by 5, so the walk meets whole gaps, such as
        // column 0, as well as single empty cells.
        if ((column * row) % 5 == 0) continue;
        // The offsets stay within 10 to 39 and 5 to 44, so a probe never spills into the next
        // cell.
        Insert(std::to_string(k), column * 50 + 10 + k % 30, row * 50 + 5 + k % 40);
    }
    for (int q = 0; q < 60; ++q) {
        Vector2 point{(q * 97) % 1300 - 450.0, (q * 53) % 1000 - 350.0};
        // Runs through all 16 pairs of reaches from 0 to 3, so wide and narrow ranges are both
        // tried.
        int dx = q % 4, dy = (q / 4) % 4;
        GridCell centre = CellOf(point);
        std::vector<std::string> expected;
        for (int column = centre.column - dx; column <= centre.column + dx; ++column) {
            for (int row = centre.row - dy; row <= centre.row + dy; ++row) {
                for (const auto& probe : objects) {
                    if (CellOf(probe->pos) == GridCell{column, row})
                        expected.push_back(probe->name);
                }
            }
        }
        ASSERT_EQ(Names(grid.GetObjectsAround(point, dx, dy)), expected) << q;
    }
}

TEST_F(Layout, MovingTheViewRightCullsOnlyTheCellsThatCrossed) {
    grid.Init(kPhoneView);
    Probe& leftmost = Insert("col-1", -10, 100);
    Probe& first = Insert("col0", 10, 100);
    Probe& col16 = Insert("col16", 810, 100);
    Probe& col17 = Insert("col17", 860, 100);
    Probe& col17below = Insert("col17below", 860, 600);  // row 12: outside the rows
    // Inserting into an initialised grid already draws, so the counts are cleared to leave just
    // what DrawAll does.
    for (Probe* p : {&leftmost, &first, &col16, &col17, &col17below}) p->draws = 0;

    // The columns go from -1..16 to 0..17 with the rows unchanged: column -1 leaves and column 17
    // enters.
    grid.DrawAll({50, 0, 770, 480});
    EXPECT_FALSE(leftmost.shown);
    EXPECT_EQ(leftmost.draws, 1);
    EXPECT_EQ(first.draws, 0);  // stays in range: not touched
    EXPECT_TRUE(col16.shown);
    EXPECT_TRUE(col17.shown);
    EXPECT_EQ(col17below.draws, 0);

    // The same rectangle again changes nothing.
    for (Probe* p : {&leftmost, &first, &col16, &col17}) p->draws = 0;
    grid.DrawAll({50, 0, 770, 480});
    for (Probe* p : {&leftmost, &first, &col16, &col17}) EXPECT_EQ(p->draws, 0) << p->name;
}

TEST_F(Layout, MovingTheViewDownAndLeft) {
    grid.Init({500, 500, 1220, 980});           // columns 9 to 26, rows 9 to 21
    Probe& top = Insert("top", 600, 460);       // row 9
    Probe& above = Insert("above", 600, 410);   // row 8
    Probe& right = Insert("right", 1340, 600);  // column 26
    grid.DrawAll({450, 550, 1170, 1030});       // columns 8 to 25, rows 10 to 22
    EXPECT_FALSE(right.shown);                  // left move hides column 26
    EXPECT_FALSE(top.shown);                    // down move hides row 9
    EXPECT_FALSE(above.shown);                  // never shown
}

TEST_F(Layout, AZoomOutLeavesTheHighSideAsItWas) {
    grid.Init(kPhoneView);                       // columns -1 to 16, rows -1 to 11
    Probe& lowSide = Insert("low", -60, 100);    // column -2
    Probe& highSide = Insert("high", 860, 100);  // column 17
    Probe& bottom = Insert("bottom", 100, 610);  // row 12
    EXPECT_FALSE(lowSide.shown);
    EXPECT_FALSE(highSide.shown);
    EXPECT_FALSE(bottom.shown);
    // Grow by one cell on every side: only the low sides are shown.
    grid.DrawAll({-50, -50, 770, 530});
    EXPECT_TRUE(lowSide.shown);
    EXPECT_FALSE(highSide.shown);
    EXPECT_FALSE(bottom.shown);
}

TEST_F(Layout, AFarJumpLeavesNothingHiddenInTheNewRange) {
    // A respawn moves the camera across the level in one frame; a hidden peg or block near
    // the spider would take no contact.
    grid.Init(kPhoneView);
    for (int column = -5; column < 100; ++column) {
        for (int row = -5; row < 40; row += 2) Insert("o", column * 50 + 25, row * 50 + 25);
    }
    // The first jump shares no column or row with the starting range. The second, to columns 1..18
    // and rows 29..41, overlaps the first in rows but not in columns; the return overlaps in
    // columns but not in rows.
    const BoundsBox jumps[] = {{3000, 1000, 3720, 1480}, {100, 1500, 820, 1980}, kPhoneView};
    for (const BoundsBox& view : jumps) {
        grid.DrawAll(view);
        GridRange range = CameraCellRange(view);
        for (const auto& probe : objects) {
            if (range.Contains(CellOf(probe->pos))) {
                ASSERT_TRUE(probe->shown) << view.left;
            }
        }
    }
}

TEST_F(Layout, MoversAreCulledByTheirBoxWithNoMargin) {
    grid.Init(kPhoneView);
    Probe& justIn = Insert("justIn", -10, 100, Type_TutorialWaypoint);
    justIn.halfSize = {10, 10};  // right edge at 0: touches the view
    // Its right edge is at -0.5, half a unit short of the view. A still object there would be in
    // column -1 and shown, since the cell range has a margin.
    Probe& justOut = Insert("justOut", -10.5, 100, Type_TutorialWaypoint);
    justOut.halfSize = {10, 10};
    Probe& below = Insert("below", 100, 491, Type_TutorialWaypoint);
    // The top edge is 491 - 10 = 481, one unit under the view's bottom at 480.
    below.halfSize = {10, 10};
    grid.DrawAll(kPhoneView);
    EXPECT_TRUE(justIn.shown);
    EXPECT_FALSE(justOut.shown);
    EXPECT_FALSE(below.shown);
}

TEST(CollisionOrder, BlocksNearestFirstOthersKeepTheirPlaces) {
    std::vector<std::string> log;
    Probe peg("peg", 0, 0, log), far("far", 0, 0, log), near("near", 0, 0, log),
        tile("tile", 0, 0, log), mid("mid", 0, 0, log);
    far.distanceToPlayer = 12;
    near.distanceToPlayer = 5;
    mid.distanceToPlayer = 8;
    // The blocks hold places 1, 3 and 4 with distances 12, 5 and 8. Sorting refills those same
    // places with 5, 8 and 12, while peg and tile, whose distance was never set, stay at 0 and 2.
    std::vector<Entity*> order{&peg, &far, &tile, &near, &mid};
    OrderNearestFirst(order);
    EXPECT_EQ(order, (std::vector<Entity*>{&peg, &near, &tile, &mid, &far}));

    // Equal distances are never swapped.
    Probe a("a", 0, 0, log), b("b", 0, 0, log);
    a.distanceToPlayer = 3;
    b.distanceToPlayer = 3;
    std::vector<Entity*> tie{&a, &b};
    OrderNearestFirst(tie);
    EXPECT_EQ(tie, (std::vector<Entity*>{&a, &b}));
}

TEST_F(Layout, CollisionPassOffersTheSpiderAroundIt) {
    PowerUpFlags powerUps;
    Entity start(100, 100);
    Spider spider(start, powerUps, nullptr);
    grid.Init(kPhoneView);
    Insert("peg", 110, 100);
    Probe& far = Insert("far", 140, 140);
    // The distances are set by hand because a probe's HandleCollision just logs. "far" shares the
    // spider's cell (2, 2) and "near" is in column 3, so cell order alone would offer "far" first.
    far.distanceToPlayer = 12;
    Probe& near = Insert("near", 160, 100);
    near.distanceToPlayer = 5;
    Insert("outside", 260, 100);  // three columns away
    grid.HandleCollisions(spider);
    // Gathered as peg, far, near: the two blocks swap, the peg keeps its place.
    EXPECT_EQ(log, (std::vector<std::string>{"collide peg", "collide near", "collide far"}));
}

// A peg 70 units off, within the grab radius, lies two cells away: the pass must look that
// far for the spider to grab it.
TEST_F(Layout, CollisionPassReachesPegsTwoCellsAway) {
    PowerUpFlags powerUps;
    Entity start(100, 100);  // cell (2, 2)
    Spider spider(start, powerUps, nullptr);
    grid.Init(kPhoneView);
    Hook left(30, 100, Type_PullHook);   // cell (0, 2)
    Hook above(100, 30, Type_PullHook);  // cell (2, 0)
    grid.InsertObject(left);
    grid.InsertObject(above);
    grid.HandleCollisions(spider);
    EXPECT_EQ(spider.nearbyHookCount, 2);
    // Stops the test here if an arm is missing, before the arms are read. The left peg gets the
    // first arm because column 0 is gathered before column 2.
    ASSERT_EQ(spider.armCount, 2);
    EXPECT_EQ(spider.arms[0]->targetHook, &left);
    EXPECT_EQ(spider.arms[1]->targetHook, &above);
}

TEST_F(Layout, RemoveTakesTheFirstOccurrenceInTheCurrentCell) {
    grid.Init(kPhoneView);
    Probe& a = Insert("a", 10, 10);
    Insert("b", 20, 20);
    // Files the same object a second time; the grid keeps both entries, so the cell holds a, b, a.
    grid.InsertObject(a);
    Probe& moved = Insert("moved", 30, 30);
    // The entry stays in cell (0, 0) while the removal looks in cell (6, 6) and finds nothing. An
    // object must therefore be removed before its position changes cell.
    moved.pos = {300, 300};
    grid.RemoveObject(moved);  // not in the cell of its position now
    grid.RemoveObject(a);
    EXPECT_EQ(Names(grid.GetAllObjects()), (std::vector<std::string>{"b", "a", "moved"}));
}

TEST_F(Layout, AllObjectsCellByCellThenMovers) {
    grid.Init(kPhoneView);
    Insert("mover", 0, 0, Type_TutorialWaypoint);
    // A y of -40 is row -1; column 2 still comes after both probes of column 0, since columns
    // decide before rows.
    Insert("c2", 110, -40);
    Insert("cm1", -10, 400);
    Insert("c0b", 10, 300);
    Insert("c0a", 10, 10);
    EXPECT_EQ(Names(grid.GetAllObjects()),
              (std::vector<std::string>{"cm1", "c0a", "c0b", "c2", "mover"}));
    // A second Init empties the grid, movers included; the probes themselves live on in objects.
    grid.Init(kPhoneView);
    EXPECT_TRUE(grid.GetAllObjects().empty());
}

}  // namespace
}  // namespace pibbet
