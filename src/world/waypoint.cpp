#include "world/waypoint.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "world/moving_component.h"

namespace pibbet {
namespace {

double NotNegative(double value, const char* what) {
    if (value >= 0) return value;
    Log("Waypoint: {} {} is negative, using 0", what, value);
    return 0;
}

}  // namespace

Vector2 PointOnCircle(const Vector2& centre, double radius, double degrees) {
    Vector2 arm(radius, 0);
    arm.RotateDegrees(degrees);
    return centre + arm;
}

Waypoint::Waypoint(char type_, double delay_, double speed_, const Vector2& point, double endAngle_)
    : type(type_),
      delay(NotNegative(delay_, "delay")),
      speed(NotNegative(speed_, "speed")),
      endPos(point),
      centerPos(point),
      endAngle(endAngle_) {}

void Waypoint::DeriveCircularValues(const Vector2& previousEnd) {
    radius = Vector2::Distance(centerPos, previousEnd);
    // Rounding cannot push the ratio past 1 in theory; the clamp keeps acos defined anyway.
    const double ratio = std::clamp((previousEnd.x - centerPos.x) / radius, -1.0, 1.0);
    startAngle = RadiansToDegrees(std::acos(ratio));
    if (previousEnd.y < centerPos.y) startAngle = 360 - startAngle;
    endPos = PointOnCircle(centerPos, radius, endAngle);
    angleTimer = startAngle;
}

void Waypoint::Accumulate(MovingComponent& mover, double seconds) const {
    mover.rotationDelta += rotateSpeed * seconds;
    mover.scaleDelta += scaleSpeed * seconds;
}

double Waypoint::Arrive(MovingComponent& mover, double t, double used) {
    // A negative delay would start a wait that never begins: the arrival would repeat for ever.
    delayTimer = std::max(delay, 0.0);
    mover.pos = endPos;
    Accumulate(mover, used);
    // used can exceed t by a rounding step; a negative rest would lengthen the wait
    return InterpolateTo(mover, std::max(t - used, 0.0));
}

double Waypoint::InterpolateTo(MovingComponent& mover, double t) {
    if (delayTimer >= 0) {
        delayTimer -= t;
        if (delayTimer < 0) {
            angleTimer = startAngle;
            Accumulate(mover, t + delayTimer);
            return -delayTimer;
        }
        Accumulate(mover, t);
        return 0;
    }
    const double v = std::max(speed, 0.0);
    const double s = v * t;
    if (IsLine()) {
        const Vector2 pos = mover.pos.value_or(endPos);
        const Vector2 diff = endPos - pos;
        const double d = diff.Length();
        if (d <= s) return Arrive(mover, t, d == 0 ? 0 : d / v);
        // pos moves by s along the unit direction to the end point
        mover.pos = pos + diff / d * s;
    } else {
        const double r = std::abs(endAngle - angleTimer);
        if (r <= s) return Arrive(mover, t, r == 0 ? 0 : r / v);
        angleTimer += type == 'W' ? s : -s;
        mover.pos = PointOnCircle(centerPos, radius, angleTimer);
    }
    Accumulate(mover, t);
    return 0;
}

}  // namespace pibbet
