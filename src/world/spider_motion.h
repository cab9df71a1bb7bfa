// The spider's motion maths: one free function per step of its physics, on plain values,
// so each step can be checked alone. The spider strings them together in its Update.
#pragma once

#include <optional>

#include "core/vector2.h"

namespace pibbet::motion {

// Steering acceleration per unit of input.
inline constexpr double InputForce = 50;
// Peg spring: acceleration = 2 x the vector from the spider to the peg.
inline constexpr double SpringFactor = 2;
// Steering assist added to a peg force.
inline constexpr double AssistFactor = 0.6;
// Share of a peg force taken away when it works with the motion.
inline constexpr double DampingFactor = 0.5;
// Factor on the upward (negative y) part of a peg force.
inline constexpr double UpBoost = 1.6;
inline constexpr double DragFactor = 0.05;
// Extra drag while the finger rests in the control's dead zone and an arm is out.
inline constexpr double SuperFriction = 2;
inline constexpr double MaxSpeed = 400;
inline constexpr double Gravity = 150;
// Speed of the beat-level flight to the end goal.
inline constexpr double FlightSpeed = 700;
// The spider, its arms and particles turn radians into degrees with pi taken as 3.14159.
inline constexpr double DegreesPerRadian = 180 / kGamePi;

// (x, y) -> (y, -x).
inline Vector2 Perp(const Vector2& v) {
    return {v.y, -v.x};
}

// The stuck timer after a step: it runs while no peg is in reach and the spider barely
// moves. A step of dt 0 counts as moving.
double StuckTimer(double resetTimer, const Vector2& lastPos, const Vector2& pos,
                  int nearbyHookCount, double dt);

// Gravity and air drag added to the acceleration the collision pass left.
Vector2 AddGravityAndDrag(const Vector2& acc, const Vector2& vel);

// The player's steering; only called while an arm is out and the finger is down.
Vector2 AddSteering(const Vector2& acc, const Vector2& vel, const Vector2& c,
                    bool useSuperFriction);

// The force of one held pull, push or kill peg. toPeg is peg position minus spider
// position, pegMoved the peg's displacement this frame, c the control input.
Vector2 PegForce(const Vector2& toPeg, const Vector2& pegMoved, bool isPush, const Vector2& c,
                 const Vector2& vel);

// Hanging from two anchors of which one moved: the crossing of the two rope circles nearest
// the spider. a and b are the anchors' current positions, aBefore and bBefore where they
// were before this frame's move. None when the circles do not cross in two points.
std::optional<Vector2> RopeCrossing(const Vector2& a, const Vector2& aBefore, const Vector2& b,
                                    const Vector2& bBefore, const Vector2& pos);

// Hanging from one anchor: what is left of acc and vel once their parts along the rope are
// removed, plus the pull after a moving anchor; and the rope length for the rope step.
struct RopeHold {
    Vector2 acc;
    Vector2 vel;
    double length = 0;
};
// anchorShift is the anchor's move this frame. None when the spider sits exactly on the
// anchor (no rope direction): acc, vel and pos then stay as they are for the frame.
std::optional<RopeHold> HoldOnRope(const Vector2& anchor, const Vector2& anchorShift,
                                   const Vector2& pos, const Vector2& acc, const Vector2& vel,
                                   double dt);

// Euler step with the speed cap.
struct Motion {
    Vector2 pos;
    Vector2 vel;
};
Motion Integrate(const Vector2& pos, const Vector2& vel, const Vector2& acc, double dt);

// Jump to a snap target; the velocity is what the jump took, left as it was for dt 0.
Motion SnapTo(const Vector2& target, const Motion& motion, double dt);

// The spider put back on its rope: length from the anchor, on the line from the anchor
// through pos; unchanged when it sits exactly on the anchor.
Vector2 KeepOnRope(const Vector2& anchor, const Vector2& pos, double length);

// One step of the beat-level flight toward target; no move when already there.
Motion FlyToward(const Vector2& target, const Motion& motion, double dt);

}  // namespace pibbet::motion
