// The maths of a level's playable area and of the camera over it, on plain boxes, so each
// rule can be checked alone. The play state strings them together.
#pragma once

#include <cstddef>
#include <vector>

#include "core/vector2.h"
#include "world/entity_bounds.h"

namespace pibbet {

// The part of the screen the level is shown in: W is the visible width, H the content height.
struct ViewSize {
    double W = 0;
    double H = 0;
};

// Room left around the level's outermost objects.
inline constexpr double kBoundsPad = 250;
// A level at most this much wider (or taller) than the view is snapped to the view.
inline constexpr double kBoundsSnap = 1.1;
// CenterCamera keeps this far inside the bounds.
inline constexpr double kCentreMargin = 15;
// Share of the view the spider may move in before the camera follows.
inline constexpr double kDeadZoneShare = 0.4;
inline constexpr double kPanSpeed = 200;

// Widens bounds so that it holds point.
void UpdateLevelBounds(BoundsBox& bounds, const Vector2& point);
// The pad around the objects, a level smaller than the view widened to more than the view,
// and one a little larger than the view snapped to it.
BoundsBox PadLevelBounds(BoundsBox bounds, const ViewSize& view);

Vector2 CameraCentre(const BoundsBox& camera);
BoundsBox CameraAround(const Vector2& centre, double halfW, double halfH);

// Follows the spider once it leaves the middle of the view, held inside the bounds.
BoundsBox FollowCamera(BoundsBox camera, const Vector2& spider, const BoundsBox& bounds,
                       const ViewSize& view);
// The view around centre, kept kCentreMargin inside the bounds.
BoundsBox CentredCamera(const Vector2& centre, const BoundsBox& bounds, const ViewSize& view);

// One step of the opening fly-over along path; waypoint is the 1-based number of the point
// last reached. False once the last point has been reached (the camera then keeps its box).
bool PanCameraStep(BoundsBox& camera, std::size_t& waypoint, const std::vector<Vector2>& path,
                   const ViewSize& view, double dt);

// One step of the slide toward target at speed; true on arrival. A camera already on the
// target arrives at once.
bool SlideCentre(Vector2& centre, const Vector2& target, double speed, double dt);

}  // namespace pibbet
