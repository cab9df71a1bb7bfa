/*
 * Carries a position round a closed loop of waypoint segments and stacks nested paths on top of
 * it. AddWaypoint and AddChild build the tree and turn away shapes the later walks could not
 * handle. Update then spends each step's time segment by segment through Advance, while Reset
 * rewinds the loop and replays level time through the same code. Positions and velocities are kept
 * relative to the parent and summed up the parent chain when asked for.
 */
#include "world/moving_component.h"

#include <algorithm>

#include "platform/log.h"
#include "world/entity.h"

namespace pibbet {

// IsStill reads this link, so it has to be set before the entity is filed with InsertObject, or
// the entity lands in the grid of still objects.
void MovingComponent::AddChild(Entity& entity) {
    entity.movingComponent = this;
    childEntity = &entity;
}

bool MovingComponent::AddChild(std::unique_ptr<MovingComponent>&& child) {
    if (!child) return false;
    for (const MovingComponent* up = this; up; up = up->parent) {
        if (up == child.get()) {
            Log("MovingComponent: mover {} cannot be nested in itself or below itself",
                child->id.value_or(-1));
            return false;
        }
    }
    int depth = 0;
    for (const MovingComponent* up = parent; up; up = up->parent) ++depth;
    // With the limit at 32, a path without a parent takes a child of height 30 (0 + 1 + 30 = 31)
    // and refuses one of height 31.
    if (depth + 1 + child->Height() >= MaxNesting) {
        Log("MovingComponent: mover {} would nest more than {} paths deep", child->id.value_or(-1),
            MaxNesting);
        return false;
    }
    // The back pointer does not own; children does. It is set first because child is empty after
    // the move.
    child->parent = this;
    children.push_back(std::move(child));
    return true;
}

bool MovingComponent::AddWaypoint(const Waypoint& waypoint) {
    Waypoint w = waypoint;
    if (!w.IsLine()) {
        if (waypoints.empty()) {
            Log("MovingComponent: a path cannot start with an arc");
            return false;
        }
        // An arc starts where the segment before it ends, so waypoints must be added in path
        // order.
        const Vector2 previousEnd = waypoints.back().endPos;
        if (previousEnd == w.centerPos) {
            Log("MovingComponent: an arc cannot start on its own centre");
            return false;
        }
        w.DeriveCircularValues(previousEnd);
    }
    waypoints.push_back(w);
    if (waypoints.size() == 1) pos = w.endPos;
    return true;
}

// Levels of nested paths below this one (0 without children); bounded by MaxNesting.
int MovingComponent::Height() const {
    int height = 0;
    for (const auto& child : children) height = std::max(height, 1 + child->Height());
    return height;
}

Vector2 MovingComponent::GetPosition() const {
    const Vector2 own = pos.value_or(Vector2::Zero());
    return parent ? own + parent->GetPosition() : own;
}

Vector2 MovingComponent::GetVelocity() const {
    return parent ? currentVelocity + parent->GetVelocity() : currentVelocity;
}

BoundsBox MovingComponent::GetBounds() const {
    if (waypoints.empty()) return {};
    const Vector2 start = waypoints.front().endPos;
    BoundsBox box{start.x, start.y, start.x, start.y};
    for (const Waypoint& w : waypoints) {
        if (w.IsLine()) {
            box.Include(w.endPos);
            continue;
        }
        // the whole circle, however little of it the arc covers
        box.Include(w.centerPos + Vector2(w.radius, 0));
        box.Include(w.centerPos - Vector2(w.radius, 0));
        box.Include(w.centerPos + Vector2(0, w.radius));
        box.Include(w.centerPos - Vector2(0, w.radius));
    }
    // Nested positions are relative, so the reach is the sum of both boxes: own 0 to 100 with a
    // child's -10 to 20 gives -10 to 120. The copy keeps one child's growth out of the next
    // child's sum.
    const BoundsBox own = box;
    for (const auto& child : children) {
        const BoundsBox b = child->GetBounds();
        box.Include({own.left + b.left, own.top + b.top});
        box.Include({own.right + b.right, own.top + b.top});
        box.Include({own.left + b.left, own.bottom + b.bottom});
        box.Include({own.right + b.right, own.bottom + b.bottom});
    }
    return box;
}

void MovingComponent::Advance(double dt) {
    if (waypoints.empty()) {
        currentVelocity = Vector2::Zero();
        return;
    }
    const Vector2 before = pos.value_or(Vector2::Zero());
    const std::size_t count = waypoints.size();
    // The field is public and 1-based; a value outside 1 to count restarts the loop at the first
    // segment.
    if (currentWaypoint < 1 || currentWaypoint > count) currentWaypoint = 1;
    double left = dt;
    double lowest = left;
    std::size_t stalled = 0;
    const double maxVisits = MaxSegmentVisits + MaxSegmentVisitsPerSecond * std::max(dt, 0.0);
    for (double visits = 0;; ++visits) {
        if (visits >= maxVisits) {
            // Logged once per mover, since a path like this would overrun again on later steps.
            if (!reportedOverrun_) {
                Log("MovingComponent: mover {} needs too many segments per step; "
                    "dropping the rest of the step",
                    id.value_or(-1));
                reportedOverrun_ = true;
            }
            break;
        }
        left = waypoints[currentWaypoint - 1].InterpolateTo(*this, left);
        // Written as a negation so that a NaN remainder ends the loop too.
        if (!(left > 0)) break;
        // With 4 segments, 3 goes to 4 and 4 wraps to 1.
        currentWaypoint = currentWaypoint % count + 1;
        // every segment without length or wait: drop the rest of the step
        if (left < lowest) {
            lowest = left;
            stalled = 0;
        } else if (++stalled >= 2 * count) {
            // Two laps without using up any time end the step: 6 visits in a row for 3 segments.
            break;
        }
    }
    const Vector2 after = pos.value_or(Vector2::Zero());
    // v = displacement over the whole step
    currentVelocity = dt == 0 ? Vector2::Zero() : (after - before) / dt;
}

void MovingComponent::Update(double dt) {
    Advance(dt);
    for (const auto& child : children) child->Update(dt);
}

// The replay is one single Advance, so currentVelocity is then the average over the t seconds, not
// the momentary speed, until the next Update.
void MovingComponent::Reset(double t) {
    for (Waypoint& w : waypoints) {
        w.angleTimer = w.startAngle;
        w.delayTimer = 0;
    }
    currentWaypoint = 1;
    if (!waypoints.empty()) pos = waypoints.front().endPos;
    scaleDelta = 0;
    rotationDelta = 0;
    // Nested paths are advanced by their own Reset: updating them here too would be undone.
    Advance(t);
    for (const auto& child : children) child->Reset(t);
}

}  // namespace pibbet
