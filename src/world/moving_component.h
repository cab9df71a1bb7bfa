// A closed path of waypoints that moves one world object, and may carry nested paths that
// move relative to its own position.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/vector2.h"
#include "world/entity_bounds.h"
#include "world/waypoint.h"

namespace pibbet {

class Entity;

class MovingComponent {
public:
    MovingComponent() = default;
    MovingComponent(const MovingComponent&) = delete;
    MovingComponent& operator=(const MovingComponent&) = delete;

    // Drives entity: its position follows this path. The entity must outlive the path's use.
    void AddChild(Entity& entity);
    // Nests child, which then moves relative to this path. Refuses (logged, child left with
    // the caller) a component that is this one or one of its ancestors, and nesting deeper
    // than MaxNesting.
    bool AddChild(std::unique_ptr<MovingComponent>&& child);
    // Appends a segment. Refuses (logged) an arc as the first segment and an arc whose
    // previous end point lies on its centre: neither has a defined path.
    bool AddWaypoint(const Waypoint& waypoint);

    // Absolute position: the own position plus every parent's.
    Vector2 GetPosition() const;
    Vector2 GetVelocity() const;
    // The box the path can reach, nested paths included.
    BoundsBox GetBounds() const;
    // Advances the path by dt seconds, then the nested paths.
    void Update(double dt);
    // Puts the path (and nested paths) where it is t seconds after the start of the level.
    void Reset(double t);

    std::optional<int> id;
    MovingComponent* parent = nullptr;
    // Relative to the parent's position when nested; none until the first waypoint.
    std::optional<Vector2> pos;
    double rotationDelta = 0;
    double scaleDelta = 0;
    Entity* childEntity = nullptr;
    std::vector<std::unique_ptr<MovingComponent>> children;
    std::vector<Waypoint> waypoints;
    std::size_t currentWaypoint = 1;  // 1-based
    Vector2 currentVelocity;

    // A step visits at most MaxSegmentVisits segments plus MaxSegmentVisitsPerSecond for
    // each second it covers. Authored paths need far fewer (a lap of a tenth of a second is
    // 20 a second) however much level time a reset replays; a downloaded path of tiny,
    // very fast segments would otherwise freeze the game.
    static constexpr double MaxSegmentVisits = 20000;
    static constexpr double MaxSegmentVisitsPerSecond = 1000;
    // Paths on paths on paths: levels nest a few; a downloaded chain of thousands would
    // cost a walk up the chain for every object every frame, and the stack in Reset.
    static constexpr int MaxNesting = 32;

private:
    void Advance(double dt);
    int Height() const;
    bool reportedOverrun_ = false;
};

}  // namespace pibbet
