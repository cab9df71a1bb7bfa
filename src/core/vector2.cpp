#include "core/vector2.h"

#include <fmt/format.h>

#include <cmath>

namespace pibbet {

double Vector2::Length() const {
    return std::sqrt(LengthSquared());
}

void Vector2::Normalize() {
    const double len = Length();
    x /= len;
    y /= len;
}

void Vector2::Rotate(double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // x' = x c - y s, y' = x s + y c, both from the old components
    const double nx = x * c - y * s;
    const double ny = x * s + y * c;
    x = nx;
    y = ny;
}

void Vector2::RotateDegrees(double degrees) {
    Rotate(DegreesToRadians(degrees));
}

std::string Vector2::ToString() const {
    return fmt::format("X: {:.14g}   Y: {:.14g}", x, y);
}

}  // namespace pibbet
