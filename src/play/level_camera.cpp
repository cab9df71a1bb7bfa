/*
 * Works out a level's playable box and moves the camera box over it, with no state kept between
 * calls. LevelPlayArea grows a box from the start goal over the end goal, objects and paths, and
 * PadLevelBounds then pads it and fits it to the view. FollowCamera and CentredCamera hold the
 * camera to such a box, handling each axis alone through the span helpers. PanCameraStep and
 * SlideCentre instead move a centre along a straight line at a given speed and take no bounds.
 */
#include "play/level_camera.h"

#include <algorithm>

#include "world/entity.h"
#include "world/level.h"
#include "world/moving_component.h"

namespace pibbet {

BoundsBox LevelPlayArea(const Level& level, const ViewSize& view) {
    const Vector2& start = level.startGoal().pos;
    // Starts as a single point on the start goal; a box starting at zero would drag the origin
    // into every level's area.
    BoundsBox bounds{start.x, start.y, start.x, start.y};
    UpdateLevelBounds(bounds, level.endGoal().pos);
    for (const auto& e : level.objects()) UpdateLevelBounds(bounds, e->pos);
    for (const auto& path : level.paths()) {
        BoundsBox box = path->GetBounds();
        for (const Vector2& corner :
             {Vector2(box.left, box.top), Vector2(box.right, box.top),
              Vector2(box.left, box.bottom), Vector2(box.right, box.bottom)}) {
            UpdateLevelBounds(bounds, corner);
        }
    }
    return PadLevelBounds(bounds, view);
}

// The else branches rely on left <= right and top <= bottom, since a point can then lie beyond
// only one side of each axis.
void UpdateLevelBounds(BoundsBox& bounds, const Vector2& point) {
    if (point.x < bounds.left) {
        bounds.left = point.x;
    } else if (point.x > bounds.right) {
        bounds.right = point.x;
    }
    if (point.y < bounds.top) {
        bounds.top = point.y;
    } else if (point.y > bounds.bottom) {
        bounds.bottom = point.y;
    }
}

namespace {

// Widens [low, high] to more than size when it is narrower, snaps it to size when it is
// only a little wider.
void FitSpan(double& low, double& high, double size) {
    double span = high - low;
    if (span < size) {
        // Each side gets the whole shortfall plus the margin. With size 480, a span of 400 becomes
        // 590 and stays so, while 470 becomes 520, which is under the limit of 528 and is then
        // snapped to 480 below.
        low -= (size - span) + kCentreMargin;
        high += (size - span) + kCentreMargin;
    }
    span = high - low;
    if (span > size && span <= kBoundsSnap * size) {
        double excess = span - size;
        low += excess / 2;
        high -= excess / 2;
    }
}

// Moves [low, high] of the view toward the spider at s once it is within dead of an edge.
void FollowSpan(double& low, double& high, double s, double dead, double size, double boundLow,
                double boundHigh) {
    // With a view 480 wide dead is 192, leaving the middle 96 units free. For low 200 and the
    // spider at 300, low moves to 108. Each branch checks the bound it moves toward and derives
    // the other end from size, so the view never changes its size.
    if (s - low < dead) {
        low = std::max(s - dead, boundLow);
        high = low + size;
    } else if (high - s < dead) {
        low = s + dead - size;
        high = low + size;
        if (high > boundHigh) {
            high = boundHigh;
            low = high - size;
        }
    }
}

void CentreSpan(double& low, double& high, double boundLow, double boundHigh) {
    if (low < boundLow + kCentreMargin) {
        // Both ends move by the same shift, which keeps the size: with boundLow 0 and low -40 the
        // shift is 55 and low ends at 15.
        double shift = boundLow + kCentreMargin - low;
        low += shift;
        high += shift;
    } else if (high > boundHigh - kCentreMargin) {
        double shift = high - (boundHigh - kCentreMargin);
        low -= shift;
        high -= shift;
    }
}

}  // namespace

BoundsBox PadLevelBounds(BoundsBox b, const ViewSize& view) {
    b.left -= kBoundsPad;
    b.top -= kBoundsPad;
    b.right += kBoundsPad;
    b.bottom += kBoundsPad;
    // Fitting comes after padding, so the padded span is what counts: two goals at the same x give
    // 500, which a view of 480 snaps down by 10 on each side.
    FitSpan(b.left, b.right, view.W);
    FitSpan(b.top, b.bottom, view.H);
    return b;
}

Vector2 CameraCentre(const BoundsBox& camera) {
    return {(camera.left + camera.right) / 2, (camera.top + camera.bottom) / 2};
}

BoundsBox CameraAround(const Vector2& centre, double halfW, double halfH) {
    return {centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH};
}

BoundsBox FollowCamera(BoundsBox camera, const Vector2& spider, const BoundsBox& bounds,
                       const ViewSize& view) {
    FollowSpan(camera.left, camera.right, spider.x, kDeadZoneShare * view.W, view.W, bounds.left,
               bounds.right);
    FollowSpan(camera.top, camera.bottom, spider.y, kDeadZoneShare * view.H, view.H, bounds.top,
               bounds.bottom);
    return camera;
}

BoundsBox CentredCamera(const Vector2& centre, const BoundsBox& bounds, const ViewSize& view) {
    BoundsBox camera = CameraAround(centre, view.W / 2, view.H / 2);
    CentreSpan(camera.left, camera.right, bounds.left, bounds.right);
    CentreSpan(camera.top, camera.bottom, bounds.top, bounds.bottom);
    return camera;
}

bool PanCameraStep(BoundsBox& camera, std::size_t& waypoint, const std::vector<Vector2>& path,
                   const ViewSize& view, double dt) {
    if (waypoint >= path.size()) return false;
    Vector2 centre = CameraCentre(camera);
    const Vector2& next = path[waypoint];  // number waypoint + 1
    double step = kPanSpeed * dt;
    Vector2 d = next - centre;
    // Also catches a distance of 0, so Normalize gets a vector with length. Landing on a point
    // drops the rest of the step, and the next call heads for the following point.
    if (d.Length() <= step) {
        ++waypoint;
        centre = next;
        if (waypoint == path.size()) return false;
    } else {
        d.Normalize();
        centre = centre + d * step;
    }
    camera = CameraAround(centre, view.W / 2, view.H / 2);
    return true;
}

bool SlideCentre(Vector2& centre, const Vector2& target, double speed, double dt) {
    Vector2 d = target - centre;
    double length = d.Length();
    // The zero test matters when speed or dt is 0: 0 < 0 is false, and a vector without length
    // would go on to Normalize.
    if (length == 0 || length < speed * dt) {
        centre = target;
        return true;
    }
    d.Normalize();
    centre = centre + d * (speed * dt);
    return false;
}

}  // namespace pibbet
