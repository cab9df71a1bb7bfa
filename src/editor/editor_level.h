// The editor's model of a level: objects on the 50-unit grid, at most one back-layer object
// (goal or tile) and one front-layer object (peg or block) per cell, with the rules for
// placing, replacing and removing them, joining pipe walls and keeping one start and one end.
// The obstacle grid is the only store of placed objects; this class owns them.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/vector2.h"
#include "world/entity.h"
#include "world/level_serializer.h"
#include "world/moving_component.h"
#include "world/obstacle_manager.h"

namespace pibbet {

class Group;
struct WorldContext;

enum class EditorLayer { Back, Front };

// Goals and tiles lie in the back layer; pegs, blocks and every other kind in the front.
EditorLayer LayerOfType(int type);
// The centre of the cell a level point belongs to: whole multiples of 50.
Vector2 SnapToCell(const Vector2& levelPoint);
// Boost and flow directions by the tool's rotation: 0 up, 90 right, 180 down, 270 left.
Vector2 DirectionOfRotation(double degrees);

inline constexpr int kToolCount = 14;

// What the belt has selected: tool n places entity type n - 1.
struct Placement {
    int tool = 1;
    int wallLook = 2;             // base look of a wall
    double directionDegrees = 0;  // boost and flow tiles
};

class EditorLevel {
public:
    // Objects are drawn into the two layers; world goes to every object before it loads.
    EditorLevel(Group& backLayer, Group& frontLayer, const WorldContext* world);
    ~EditorLevel();
    EditorLevel(const EditorLevel&) = delete;
    EditorLevel& operator=(const EditorLevel&) = delete;

    // An opened level: its goals, objects (back and front lists, loaded into the layers) and
    // movers. Goes into the grid with InitGrid.
    void Open(LevelData data);
    // Empties the grid for the view and files every opened object in it.
    void InitGrid(const BoundsBox& cameraRect);
    // The first opened back-layer object, else the first front-layer one: the first view.
    std::optional<Vector2> FirstObjectPosition() const;

    // Places the selection in the cell of a level point. True when the level changed.
    bool AddEntityAt(const Vector2& levelPoint, const Placement& placement);
    // Removes the layer's object of the cell; true when there was one.
    bool RemoveEntityAt(EditorLayer layer, const Vector2& cellCentre);
    void RemoveEntity(Entity& object);

    struct Found {
        Entity* object = nullptr;
        int index = 0;  // 1-based place in the cell's list; 0 when none
    };
    Found FindEntityAt(EditorLayer layer, const Vector2& point) const;
    bool IsPlayable() const { return startGoal && endGoal; }

    // What a save writes: back-layer objects ahead of front-layer ones, and the movers.
    std::vector<const Entity*> GetLevelData() const;
    std::vector<const MovingComponent*> Movers() const;
    const ObstacleManager& Grid() const { return grid_; }
    ObstacleManager& Grid() { return grid_; }

    std::set<int> usedIDs;
    Entity* startGoal = nullptr;
    Entity* endGoal = nullptr;
    std::vector<std::unique_ptr<MovingComponent>> movingComps;
    // Drawn paths of the movers, by mover; the screen draws them.
    std::map<const MovingComponent*, std::shared_ptr<DisplayObject>> waypointVisuals;
    bool somethingDeleted = false;

    static bool IsTube(const Entity& object);
    void AddTube(Entity& piece);
    void RemoveTube(Entity& piece);

private:
    Entity* Adopt(std::unique_ptr<Entity> object);
    void LoadInto(Entity& object);
    void ForgetDisplay(Entity& object);
    void Destroy(Entity& object);
    // The wall of the same base look in the cell next to piece's, before or after it.
    Entity* JoinedNeighbour(const Entity& piece, const Vector2& at, int step) const;
    void ShowTube(Entity& piece, bool joinedBefore, bool joinedAfter);
    int NextFreeId() const;

    Group& backLayer_;
    Group& frontLayer_;
    const WorldContext* world_;
    ObstacleManager grid_;
    std::map<const Entity*, std::unique_ptr<Entity>> owned_;
    // Opened objects until they go into the grid, back list then front list.
    std::vector<Entity*> openedBack_, openedFront_;
};

}  // namespace pibbet
