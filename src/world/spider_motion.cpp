#include "world/spider_motion.h"

#include <algorithm>
#include <cmath>

namespace pibbet::motion {

namespace {

// Below this speed, with no peg in reach, the spider counts as stuck.
constexpr double kStuckSpeed = 5;
// Push pegs level with the spider follow the input vertically instead.
constexpr double kPushLevelBand = 20;
constexpr double kPushInputLift = 1.75;
// Share of the way to a moving anchor's target made up in one step.
constexpr double kAnchorFollow = 0.6;

Vector2 Unit(const Vector2& v) {
    Vector2 u = v;
    u.Normalize();
    return u;
}

// Steering shapes a peg force: input against the pull gets a doubled assist, motion across
// the input is cancelled, and a force working with the sideways motion is halved.
Vector2 SteerPegForce(Vector2 F, const Vector2& c, const Vector2& vel) {
    // d = c . F
    double d = Vector2::Dot(c, F);
    if (d < 0) d = -2 * d;
    if (d > 0) {
        double length = F.Length();
        if (length > 0) {
            Vector2 u = F / length;
            // p = c (c . u), w = p . vel
            Vector2 p = c * Vector2::Dot(c, u);
            double w = Vector2::Dot(p, vel);
            if (w < 0) F = F + p * -w;
        }
    }
    // The damping test sits outside "d > 0": with d = 0 the assist adds nothing, but a force
    // still working with the sideways motion is halved, as it is with no input at all.
    F = F + c * d * AssistFactor;
    Vector2 q = Perp(c);
    if (Vector2::Dot(q, F) * Vector2::Dot(q, vel) > 0) F = F * (1 - DampingFactor);
    return F;
}

}  // namespace

double StuckTimer(double resetTimer, const Vector2& lastPos, const Vector2& pos,
                  int nearbyHookCount, double dt) {
    if (dt <= 0) return 0;
    double moved = Vector2::Distance(lastPos, pos);
    if (nearbyHookCount == 0 && moved / dt < kStuckSpeed) return resetTimer + dt;
    return 0;
}

Vector2 AddGravityAndDrag(const Vector2& acc, const Vector2& vel) {
    Vector2 withGravity{acc.x, acc.y + Gravity};
    // acc -= vel k_drag
    return withGravity - vel * DragFactor;
}

Vector2 AddSteering(const Vector2& acc, const Vector2& vel, const Vector2& c,
                    bool useSuperFriction) {
    // acc += c F_input
    Vector2 steered = acc + c * InputForce;
    if (useSuperFriction) steered = steered - vel * SuperFriction;
    return steered;
}

Vector2 PegForce(const Vector2& toPeg, const Vector2& pegMoved, bool isPush, const Vector2& c,
                 const Vector2& vel) {
    // F = k_spring (peg - pos)
    Vector2 F = toPeg * SpringFactor;
    if (isPush) {
        if (std::abs(F.y) < kPushLevelBand) F.y = -kPushInputLift * std::abs(F.y) * c.y;
        F = -F;
        // F += c (c . F)
        F = F + c * Vector2::Dot(c, F);
    }
    F = F + pegMoved;
    if (F.y < 0) F.y = F.y * UpBoost;
    if (!c.IsZero()) return SteerPegForce(F, c, vel);
    if (Vector2::Dot(vel, F) > 0) F = F * (1 - DampingFactor);
    return F;
}

std::optional<Vector2> RopeCrossing(const Vector2& a, const Vector2& aBefore, const Vector2& b,
                                    const Vector2& bBefore, const Vector2& pos) {
    double r1 = Vector2::Distance(pos, aBefore);
    double r2 = Vector2::Distance(pos, bBefore);
    double D = Vector2::Distance(a, b);
    // Two crossing points only when |r1 - r2| < D < r1 + r2; D = 0 never crosses.
    if (!(std::abs(r1 - r2) < D && D < r1 + r2)) return std::nullopt;
    // cos(theta) = (r2^2 + D^2 - r1^2) / (2 r2 D), clamped: rounding near tangency can
    // leave [-1, 1] and give NaN.
    double cosTheta = (r2 * r2 + D * D - r1 * r1) / (2 * r2 * D);
    double theta = std::acos(std::clamp(cosTheta, -1.0, 1.0));
    Vector2 u = Unit(a - b) * r2;
    Vector2 turnedUp = u;
    turnedUp.Rotate(theta);
    Vector2 turnedDown = u;
    turnedDown.Rotate(-theta);
    Vector2 P1 = b + turnedUp;
    Vector2 P2 = b + turnedDown;
    double d1 = Vector2::Distance(P1, pos);
    double d2 = Vector2::Distance(P2, pos);
    if (d1 < d2) return P1;
    if (d2 < d1) return P2;
    return P1.y < P2.y ? P1 : P2;
}

std::optional<RopeHold> HoldOnRope(const Vector2& anchor, const Vector2& anchorShift,
                                   const Vector2& pos, const Vector2& acc, const Vector2& vel,
                                   double dt) {
    Vector2 toAnchor = anchor - pos;
    double L = toAnchor.Length();
    if (L == 0) return std::nullopt;
    Vector2 n = toAnchor / L;
    Vector2 t = Perp(n);
    // Keep only the parts across the rope: t (t . v)
    RopeHold hold{t * Vector2::Dot(t, acc), t * Vector2::Dot(t, vel), L};
    if (!anchorShift.IsZero()) {
        hold.length = Vector2::Distance(pos, anchor - anchorShift);
        if (dt > 0) {
            // acc += (A - n L - pos) 0.6 / dt^2
            Vector2 lag = anchor - n * hold.length - pos;
            hold.acc = hold.acc + lag * kAnchorFollow / (dt * dt);
        }
    }
    return hold;
}

Motion Integrate(const Vector2& pos, const Vector2& vel, const Vector2& acc, double dt) {
    // v += a dt, capped at MaxSpeed; p += v dt
    Vector2 v = vel + acc * dt;
    if (v.Length() > MaxSpeed) v = Unit(v) * MaxSpeed;
    return {pos + v * dt, v};
}

Motion SnapTo(const Vector2& target, const Motion& motion, double dt) {
    if (dt <= 0) return {target, motion.vel};
    // v = (P - pos) / dt, uncapped
    return {target, (target - motion.pos) / dt};
}

Vector2 KeepOnRope(const Vector2& anchor, const Vector2& pos, double length) {
    Vector2 fromAnchor = pos - anchor;
    double distance = fromAnchor.Length();
    if (distance == 0) return pos;
    // pos = A + unit(pos - A) L
    return anchor + fromAnchor / distance * length;
}

Motion FlyToward(const Vector2& target, const Motion& motion, double dt) {
    Vector2 toTarget = target - motion.pos;
    double distance = toTarget.Length();
    if (distance == 0) return motion;
    // v = unit(target - pos) v_flight
    Vector2 v = toTarget / distance * FlightSpeed;
    return {motion.pos + v * dt, v};
}

}  // namespace pibbet::motion
