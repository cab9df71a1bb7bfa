// The view: zoom keeps the centre, pans follow the fingers, and the grid lines lie on the
// cell borders and cover the visible screen at every scale and position.
#include "editor/editor_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/stage.h"

namespace pibbet {
namespace {

// The view is tested as plain arithmetic between level and screen units, without an editor. The
// first test chains centring, zooming and panning, so each expected edge builds on the one before.
// The grid test then moves one set of lines through several positions and scales, converts each
// line back to level units, and tracks the outermost ones to prove that the screen is covered.
TEST(EditorView, ZoomKeepsTheCentreAndPanMovesTheView) {
    EditorView view(720, 480, 0);
    view.CentreOn({400, -150});
    view.UpdateCameraScale(0.5);
    // Half the screen is 360 by 240; divided by the scale 0.5 it reaches 720 and 480 level units
    // from the centre.
    EXPECT_EQ(view.cameraRect, (BoundsBox{400 - 720, -150 - 480, 400 + 720, -150 + 480}));
    // The pan is in level units: 20 moves the left edge by 20 even at scale 0.5.
    view.UpdateCamera({20, -10});
    EXPECT_DOUBLE_EQ(view.cameraRect.left, 400 - 720 - 20);
    EXPECT_DOUBLE_EQ(view.cameraRect.top, -150 - 480 + 10);
    const Vector2 p = view.ToLevel(100, 60);
    // With the left edge at 400 - 720 - 20 = -340, screen x 100 is level x 200 - 340 = -140.
    EXPECT_DOUBLE_EQ(p.x, 100 / 0.5 + view.cameraRect.left);
    EXPECT_DOUBLE_EQ(p.y, 60 / 0.5 + view.cameraRect.top);
}

struct GridCase {
    double originX, left, top, scale;
};

class GridLines : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridLines, FallOnCellBordersAndCoverTheScreen) {
    const GridCase c = GetParam();
    VirtualClock clock;
    Stage stage(DeviceProfile::Phone(), clock);
    auto layer = Group::Create(&stage.Root());
    const double W = 720, H = 480;
    EditorView view(W, H, c.originX);
    // The lines are built once, before the view moves; the later calls have to shift them into
    // place.
    view.BuildGridLines(*layer);
    view.CentreOn({c.left + W / 2, c.top + H / 2});
    view.UpdateCameraScale(c.scale);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& child : layer->Children()) {
        const auto* line = static_cast<const Line*>(child.get());
        // A vertical line has x = 0 at both ends in its own coordinates; its place on the screen
        // comes from the line's and the layer's positions.
        const bool vertical = line->Points().front().x == 0 && line->Points().back().x == 0;
        const double screen = vertical ? layer->x + line->x : layer->y + line->y;
        const double cameraEdge = vertical ? view.cameraRect.left : view.cameraRect.top;
        // Back in level units the line must sit on an odd multiple of 25.
        const double level = screen / view.scale + cameraEdge;
        EXPECT_NEAR(std::remainder(level - 25, 50), 0, 1e-6) << level;
        (vertical ? minX : minY) = std::min(vertical ? minX : minY, screen);
        (vertical ? maxX : maxY) = std::max(vertical ? maxX : maxY, screen);
    }
    // With originX at -66 the visible width runs from -66 to 786, wider than W on both sides.
    EXPECT_LE(minX, c.originX);
    EXPECT_GE(maxX, W - c.originX);
    EXPECT_LE(minY, 0);
    EXPECT_GE(maxY, H);
}

INSTANTIATE_TEST_SUITE_P(Views, GridLines,
                         ::testing::Values(GridCase{0, 0, 0, 1}, GridCase{0, -37, 12, 0.5},
                                           GridCase{-66, 1234.5, -999, 0.5},
                                           GridCase{-66, -3, 7, 0.75},
                                           GridCase{0, 10001, -20002, 0.63}));

}  // namespace
}  // namespace pibbet
