// The belt: selections slide the ring the short way round, a drag selects the tool it leaves
// in the centre, and a finger placing on the level keeps the belt still.
#include "editor/tool_belt.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace pibbet {
namespace {

class ToolBeltTest : public EditorTest {
protected:
    void SetUp() override { Open(); }
    ToolBelt& Belt() { return *Editor()->belt; }
    double Slot(int k) const { return W() / 2 - 45 + 90 * k + (k > 0 ? 15 : k < 0 ? -15 : 0); }
};

TEST(CircularDistance, StaysWithinHalfTheRing) {
    EXPECT_EQ(CircularDistance(1, 14), -1);
    EXPECT_EQ(CircularDistance(1, 8), 7);
    EXPECT_EQ(CircularDistance(1, 9), -6);
    EXPECT_EQ(CircularDistance(14, 1), 1);
    EXPECT_EQ(CircularDistance(8, 1), -7);
}

TEST_F(ToolBeltTest, TheLastToolIsOneSlotToTheRight) {
    Belt().SwitchTool(14, false);
    Frames(60);
    EXPECT_DOUBLE_EQ(Belt().LeftOf(14), Slot(0));
    EXPECT_DOUBLE_EQ(Belt().LeftOf(1), Slot(1));
    EXPECT_DOUBLE_EQ(Belt().LeftOf(13), Slot(-1));
    EXPECT_EQ(Editor()->toolName->GetText(), "Non-Stick Tile");
}

TEST_F(ToolBeltTest, SevenSlotsLeftWrapsThroughTheLeftEdge) {
    Belt().SwitchTool(8, false);
    double leftmost = 1e9;
    for (int i = 0; i < 80; ++i) {
        Frame(33);
        leftmost = std::min(leftmost, Belt().LeftOf(9));
    }
    EXPECT_LE(leftmost, -90 + 1e-9);
    EXPECT_DOUBLE_EQ(Belt().LeftOf(8), Slot(0));
    EXPECT_DOUBLE_EQ(Belt().LeftOf(9), Slot(1));
    EXPECT_DOUBLE_EQ(Belt().LeftOf(1), Slot(-7));
    EXPECT_DOUBLE_EQ(Belt().Button(8).image->xScale, ToolBelt::kEnlarged);
    EXPECT_DOUBLE_EQ(Belt().Button(1).image->xScale, 1);
}

TEST_F(ToolBeltTest, ADragSelectsTheToolLeftInTheCentre) {
    const Vector2 grip = ToolAt(1);
    std::vector<Vector2> points;
    // Four slots and the 15 units each newly enlarged tool pushes the rest along.
    for (int k = 0; k <= 42; ++k) points.push_back({grip.x - 10 * k, grip.y});
    Drag(points);
    Frames(40);
    EXPECT_EQ(Belt().currentPlacementTool, 5);
    EXPECT_FALSE(Belt().stopPlacement);
    EXPECT_EQ(Editor()->toolName->GetText(), "Pulse Peg");
}

TEST_F(ToolBeltTest, AShortTouchSelectsTheTouchedToolEvenAfterADrag) {
    const Vector2 grip = ToolAt(3);
    Drag({grip, {grip.x - 20, grip.y}, {grip.x - 40, grip.y}});
    Frames(40);
    EXPECT_EQ(Belt().currentPlacementTool, 3);
}

TEST_F(ToolBeltTest, APlacingFingerKeepsTheBeltStill) {
    stage.Touch(1, TouchPhase::Began, 200, 150);
    Frames(5);  // held: it places and takes the belt
    ASSERT_TRUE(Belt().stopToolChange);
    const Vector2 grip = ToolAt(2);
    const double before = Belt().LeftOf(2);
    stage.Touch(2, TouchPhase::Began, grip.x, grip.y);
    stage.Touch(2, TouchPhase::Moved, grip.x - 200, grip.y);
    EXPECT_DOUBLE_EQ(Belt().LeftOf(2), before);
    stage.Touch(2, TouchPhase::Ended, grip.x - 200, grip.y);
    stage.Touch(1, TouchPhase::Ended, 200, 150);
    Frames(5);
    EXPECT_FALSE(Belt().stopToolChange);
    EXPECT_FALSE(Belt().stopPlacement);
}

}  // namespace
}  // namespace pibbet
