// The objects of the level being played or edited, filed so that each frame only those near
// the camera are updated and culled, and only those near the spider are offered contact.
// Still objects sit in a sparse grid of 50-unit cells; the rest are movers in a list.
// The grid does not own the objects: whoever fills it must Clear it before they go.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "core/vector2.h"
#include "world/entity_bounds.h"

namespace pibbet {

class Entity;
class Spider;

inline constexpr double kGridCellSize = 50;

// A cell by column and row; either may be negative.
struct GridCell {
    int column = 0;
    int row = 0;
    bool operator==(const GridCell&) const = default;
};

// An inclusive range of cells.
struct GridRange {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Contains(const GridCell& cell) const {
        return cell.column >= left && cell.column <= right && cell.row >= top && cell.row <= bottom;
    }
    bool operator==(const GridRange&) const = default;
};

// floor(x / 50) per axis.
GridCell CellOf(const Vector2& point);
// The camera's cell range: one cell of margin before the view, two after it.
GridRange CameraCellRange(const BoundsBox& cameraRect);
// Still objects are filed in the grid; objects on paths, large decorations and the guide
// orb are movers.
bool IsStill(const Entity& object);

class ObstacleManager {
public:
    // Empties the grid for the screen that calls it and sets the camera range.
    void Init(const BoundsBox& cameraRect);
    // Files the object and shows it when its cell lies in the camera range, else hides it.
    void InsertObject(Entity& object);
    void Clear();
    // The objects of the cells within dx columns and dy rows of point's cell, column by
    // column, then the movers (decorations left out) whose current cell is that close.
    std::vector<Entity*> GetObjectsAround(const Vector2& point, int dx, int dy) const;
    // Still objects of the camera range, then every mover.
    void UpdateAll(double dt);
    // Offers the spider to the objects around it, blocks nearest first.
    void HandleCollisions(Spider& spider);
    // Shows and hides the still objects of the cells that entered or left the camera range.
    void CullStaticGrid();
    void DrawAll(const BoundsBox& cameraRect);
    // Editor only: the first occurrence in the cell of the object's current position.
    void RemoveObject(const Entity& object);
    // Still objects cell by cell (column, then row), then the movers.
    std::vector<Entity*> GetAllObjects() const;

    bool initialized = false;
    GridRange gridCamera;
    GridRange prevGridCamera;

private:
    using Cells = std::map<std::pair<int, int>, std::vector<Entity*>>;

    void AppendObjectsAround(const GridCell& centre, int dx, int dy,
                             std::vector<Entity*>& out) const;
    // Calls fn on each object of the existing cells in the range, column by column, each
    // column's rows ascending, each cell in insertion order.
    template <typename Fn>
    void ForEachInRange(int left, int right, int top, int bottom, Fn&& fn) const;
    void ShowCells(int left, int right, int top, int bottom, bool visible);

    Cells staticGrid;
    std::vector<Entity*> movers;
    // Reused by every collision pass so that a frame allocates nothing.
    std::vector<Entity*> nearby;
};

// The order of the collision pass: among the positions that objects with a distance hold,
// nearest first; the others keep their places. A selection-style swap sort, kept as it is
// because the order decides push-outs and crushes.
void OrderNearestFirst(std::vector<Entity*>& objects);

}  // namespace pibbet
