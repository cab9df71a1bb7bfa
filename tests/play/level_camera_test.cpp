#include "play/level_camera.h"

#include <gtest/gtest.h>

namespace pibbet {
namespace {

const ViewSize kPhone{720, 480};

TEST(LevelBounds, PadWidenAndSnapToTheView) {
    struct Case {
        BoundsBox objects;
        BoundsBox bounds;
    };
    const Case cases[] = {
        // 100 wide padded to 600 < 720: widened to 2 x 720 - 600 + 30 around its centre.
        {{0, 0, 100, 1000}, {-250 - 135, -250, 350 + 135, 1250}},
        // 756 = 1.05 x 720 after the pad: snapped to exactly 720.
        {{0, 0, 256, 1000}, {-250 + 18, -250, 506 - 18, 1250}},
        // 864 = 1.2 x 720: kept.
        {{0, 0, 364, 1000}, {-250, -250, 614, 1250}},
    };
    for (const Case& c : cases) EXPECT_EQ(PadLevelBounds(c.objects, kPhone), c.bounds);
}

TEST(LevelBounds, GrowOnEachAxisApart) {
    BoundsBox b{0, 0, 0, 0};
    UpdateLevelBounds(b, {-10, 20});
    UpdateLevelBounds(b, {30, -40});
    EXPECT_EQ(b, (BoundsBox{-10, -40, 30, 20}));
}

TEST(LevelCamera, FollowsOutsideTheDeadZoneAndStopsAtTheBounds) {
    const BoundsBox bounds{0, 0, 2000, 480};
    BoundsBox camera{0, 0, 720, 480};
    // 0.4 x 720 = 288: a spider at 431 is still in the middle; at 433 the camera moves.
    EXPECT_EQ(FollowCamera(camera, {431, 240}, bounds, kPhone), camera);
    EXPECT_EQ(FollowCamera(camera, {433, 240}, bounds, kPhone), (BoundsBox{1, 0, 721, 480}));
    // At the right bound it stops, and the spider goes on towards the edge.
    EXPECT_EQ(FollowCamera({1280, 0, 2000, 480}, {1900, 240}, bounds, kPhone),
              (BoundsBox{1280, 0, 2000, 480}));
    // Centring keeps 15 inside the bounds.
    EXPECT_EQ(CentredCamera({100, 240}, {0, -100, 2000, 580}, kPhone),
              (BoundsBox{15, 0, 735, 480}));
    EXPECT_EQ(CentredCamera({1990, 570}, {0, -100, 2000, 580}, kPhone),
              (BoundsBox{1265, 85, 1985, 565}));
}

TEST(LevelCamera, PanVisitsEveryPointAtItsSpeedAndReportsTheLast) {
    const std::vector<Vector2> path{{360, 240}, {560, 240}, {560, 440}};
    BoundsBox camera = CameraAround(path[0], 360, 240);
    std::size_t waypoint = 1;
    EXPECT_TRUE(PanCameraStep(camera, waypoint, path, kPhone, 0.5));
    EXPECT_EQ(CameraCentre(camera), Vector2(460, 240));
    EXPECT_TRUE(PanCameraStep(camera, waypoint, path, kPhone, 0.5));
    EXPECT_EQ(waypoint, 2u);
    EXPECT_EQ(CameraCentre(camera), Vector2(560, 240));
    EXPECT_TRUE(PanCameraStep(camera, waypoint, path, kPhone, 0.5));
    EXPECT_FALSE(PanCameraStep(camera, waypoint, path, kPhone, 0.5));
    EXPECT_EQ(CameraCentre(camera), Vector2(560, 340));  // kept for the frame of arrival
}

TEST(LevelCamera, SlideArrivesAtOnceWhenAlreadyThere) {
    Vector2 centre{100, 100};
    EXPECT_TRUE(SlideCentre(centre, {100, 100}, 0, 0.04));
    EXPECT_EQ(centre, Vector2(100, 100));
    EXPECT_FALSE(SlideCentre(centre, {200, 100}, 200, 0.04));
    EXPECT_EQ(centre, Vector2(108, 100));
}

}  // namespace
}  // namespace pibbet
