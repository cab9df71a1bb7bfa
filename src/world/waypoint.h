// One segment of a moving path: a straight line or a circular arc, followed by a wait at
// its end point.
#pragma once

#include "core/vector2.h"

namespace pibbet {

class MovingComponent;

class Waypoint {
public:
    // Editor-made waypoints use these.
    static constexpr double DefaultDelay = 1;
    static constexpr double DefaultSpeed = 201;

    // type 'L' is a line to point; any other letter an arc about point ('W' clockwise on
    // screen, others anticlockwise) ending at endAngle degrees. Paths come from downloaded
    // levels, so a negative delay or speed is logged and taken as 0.
    Waypoint(char type, double delay, double speed, const Vector2& point, double endAngle = 0);

    bool IsLine() const { return type == 'L'; }

    // Arcs: the circle through previousEnd about centerPos, and the arc's end point.
    void DeriveCircularValues(const Vector2& previousEnd);
    // Moves mover along this segment for up to t seconds; returns the part of t left over.
    double InterpolateTo(MovingComponent& mover, double t);

    char type;
    double delay;
    double speed;  // units/s on a line, degrees/s on an arc
    double rotateSpeed = 0;
    double scaleSpeed = 0;
    Vector2 endPos;
    Vector2 centerPos;
    double endAngle;
    // Time left to wait; 0 until first reached, negative while moving.
    double delayTimer = 0;
    double angleTimer = 0;
    double radius = 0;
    double startAngle = 0;

private:
    double Arrive(MovingComponent& mover, double t, double used);
    void Accumulate(MovingComponent& mover, double seconds) const;
};

// The point at angle degrees on a circle, turned the game's way (0 right, 90 below).
Vector2 PointOnCircle(const Vector2& centre, double radius, double degrees);

}  // namespace pibbet
