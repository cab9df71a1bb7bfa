// The mouse's wheel and right-button drag reach the game as a two-finger touch stream.
#include "platform/mouse_stand_in.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "platform/display.h"
#include "stage_fixture.h"

namespace pibbet {
namespace {

struct MouseStandInTest : StageFixture {
    std::vector<TouchEvent> seen;
    std::shared_ptr<Rect> area = Rect::Create(&stage->Root(), 0, 0, 720, 480);
    MouseStandIn mouse{*stage};

    void SetUp() override {
        area->AddTouchListener([this](const TouchEvent& e) {
            seen.push_back(e);
            return true;
        });
    }
    // The gap between the two fingers after the last event of the given phase.
    double GapAfter(TouchPhase phase) const {
        std::map<int, double> x;
        for (const TouchEvent& e : seen) {
            if (e.phase == phase) x[e.id] = e.x;
        }
        return std::abs(x[MouseStandIn::kFirstFinger] - x[MouseStandIn::kSecondFinger]);
    }
};

TEST_F(MouseStandInTest, TheWheelPinchesTogetherUpAndApartDown) {
    mouse.Wheel(300, 200, 2);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, TouchPhase::Began);
    EXPECT_NE(seen[0].id, seen[1].id);
    EXPECT_EQ(seen[5].phase, TouchPhase::Ended);
    EXPECT_GT(GapAfter(TouchPhase::Began), GapAfter(TouchPhase::Moved));
    EXPECT_DOUBLE_EQ(GapAfter(TouchPhase::Began) - GapAfter(TouchPhase::Moved),
                     4 * MouseStandIn::kWheelTravel);

    seen.clear();
    mouse.Wheel(300, 200, -1);
    EXPECT_LT(GapAfter(TouchPhase::Began), GapAfter(TouchPhase::Moved));
    // Both fingers stay about the pointer.
    for (const TouchEvent& e : seen) EXPECT_NEAR(e.x, 300, 30);
}

TEST_F(MouseStandInTest, ARightDragMovesTwoFingersTogether) {
    mouse.RightDown(100, 100);
    mouse.RightMove(160, 130);
    mouse.Wheel(160, 130, 1);  // no pinch inside a drag
    mouse.RightUp(160, 130);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_DOUBLE_EQ((seen[2].x + seen[3].x) / 2, 160);
    EXPECT_DOUBLE_EQ(seen[2].y, 130);
    EXPECT_DOUBLE_EQ(GapAfter(TouchPhase::Began), GapAfter(TouchPhase::Moved));
    EXPECT_EQ(seen[4].phase, TouchPhase::Ended);
    EXPECT_FALSE(mouse.Dragging());
}

}  // namespace
}  // namespace pibbet
