// Collision shapes of world objects (a circle around the centre, or an axis-aligned box)
// and the contact tests between them.
#pragma once

#include "core/vector2.h"

namespace pibbet {

// Content units, y down: top is the smaller y.
struct BoundsBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    // Grows the box to hold p.
    void Include(const Vector2& p);
    bool operator==(const BoundsBox&) const = default;
};

// Strictly closer than the sum of the radii: circles that just touch do not collide.
bool CirclesTouch(const Vector2& a, double radiusA, const Vector2& b, double radiusB);
// The centre clamped to the box lies within the radius (inclusive); a centre inside is at 0.
bool CircleTouchesBox(const Vector2& centre, double radius, const BoundsBox& box);
// Inclusive: boxes sharing an edge overlap.
bool BoxesOverlap(const BoundsBox& a, const BoundsBox& b);

}  // namespace pibbet
