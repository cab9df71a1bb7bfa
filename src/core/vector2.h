// The one 2D value type of the game: positions, velocities, sizes and offsets in content
// units, y pointing down.
#pragma once

#include <ostream>
#include <string>

namespace pibbet {

// The game turns degrees into radians with pi to five places, not the exact pi; paths,
// arms and particles depend on the resulting last bits.
inline constexpr double kGamePi = 3.14159;

struct Vector2 {
    double x = 0;
    double y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(double x_, double y_) : x(x_), y(y_) {}

    void Set(const Vector2& v) {
        x = v.x;
        y = v.y;
    }
    double LengthSquared() const { return x * x + y * y; }
    double Length() const;
    // No zero guard: a zero vector becomes NaN. Callers that can meet one test IsZero first.
    void Normalize();
    // Turns clockwise on screen for a positive angle, in radians.
    void Rotate(double radians);
    void RotateDegrees(double degrees);

    Vector2 Negate() const { return {-x, -y}; }
    Vector2 Add(const Vector2& b) const { return {x + b.x, y + b.y}; }
    Vector2 Sub(const Vector2& b) const { return {x - b.x, y - b.y}; }
    Vector2 Mul(double s) const { return {x * s, y * s}; }
    Vector2 Div(double s) const { return {x / s, y / s}; }
    bool Equals(const Vector2& b) const { return x == b.x && y == b.y; }
    bool IsZero() const { return x == 0 && y == 0; }
    // "X: 3   Y: 4.5"
    std::string ToString() const;

    static Vector2 Zero() { return {0, 0}; }
    static Vector2 Copy(const Vector2& v) { return v; }
    static double Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static double Distance(const Vector2& a, const Vector2& b) { return a.Sub(b).Length(); }

    Vector2 operator-() const { return Negate(); }
    Vector2 operator+(const Vector2& b) const { return Add(b); }
    Vector2 operator-(const Vector2& b) const { return Sub(b); }
    // Only vector * number: a number on the left or two vectors would hide a typo.
    Vector2 operator*(double s) const { return Mul(s); }
    Vector2 operator/(double s) const { return Div(s); }
    bool operator==(const Vector2& b) const { return Equals(b); }
};

// Test failures and logs print the text form.
inline std::ostream& operator<<(std::ostream& out, const Vector2& v) {
    return out << v.ToString();
}

// Degrees to radians and back with the game's pi, in the order the game has always used.
inline double DegreesToRadians(double degrees) {
    return degrees / 180 * kGamePi;
}
inline double RadiansToDegrees(double radians) {
    return radians * 180 / kGamePi;
}

}  // namespace pibbet
