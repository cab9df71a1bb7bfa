/*
 * Grows boxes and tests circles and boxes for contact, by plain comparisons without any stored
 * state.
 */
#include "world/entity_bounds.h"

#include <algorithm>

namespace pibbet {

void BoundsBox::Include(const Vector2& p) {
    // A default box already holds the origin, so a box around points must start at the first of
    // them.
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
}

bool CirclesTouch(const Vector2& a, double radiusA, const Vector2& b, double radiusB) {
    return Vector2::Distance(a, b) < radiusA + radiusB;
}

bool CircleTouchesBox(const Vector2& centre, double radius, const BoundsBox& box) {
    // max/min rather than std::clamp: a box turned inside out must not be undefined behaviour
    const Vector2 nearest(std::max(box.left, std::min(centre.x, box.right)),
                          std::max(box.top, std::min(centre.y, box.bottom)));
    // For a box turned inside out the outer max decides, giving its left or top.
    return Vector2::Distance(centre, nearest) <= radius;
}

bool BoxesOverlap(const BoundsBox& a, const BoundsBox& b) {
    return a.right >= b.left && a.bottom >= b.top && b.right >= a.left && b.bottom >= a.top;
}

}  // namespace pibbet
