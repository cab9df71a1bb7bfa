/*
 * Splits objects into still ones, filed by cell in an ordered map, and movers in a flat list, so
 * that updating, drawing and contact can skip distant still objects. Init comes first: until then
 * InsertObject drops what it is given and the passes do nothing. DrawAll shifts the camera range,
 * and the next UpdateAll works on that range. A still object's cell is fixed when it is filed,
 * while a mover's is worked out afresh at each query.
 */
#include "world/obstacle_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "world/entity.h"
#include "world/spider.h"

namespace pibbet {

namespace {

// Cells stay well inside int so that a range of a few cells around one never overflows,
// even for a corrupt position far outside any level.
constexpr double kCellLimit = 1 << 28;
// Must stay the reciprocal of kGridCellSize, which sets the camera margins.
constexpr double kCellScale = 0.02;  // 1 / 50
constexpr double kStillDecorationHalfSize = 25;

int CellIndex(double coordinate) {
    // Floor, not truncation, keeps the cells on either side of zero apart: -10 gives -1 and 10
    // gives 0.
    double cell = std::floor(coordinate * kCellScale);
    // Clamping lets NaN through, and converting NaN to int is undefined.
    if (std::isnan(cell)) return 0;
    return static_cast<int>(std::clamp(cell, -kCellLimit, kCellLimit));
}

// Wholly outside the rectangle, with no margin.
bool BoxOutside(const Entity& object, const BoundsBox& rect) {
    return object.pos.x + object.halfSize.x < rect.left ||
           object.pos.y + object.halfSize.y < rect.top ||
           object.pos.x - object.halfSize.x > rect.right ||
           object.pos.y - object.halfSize.y > rect.bottom;
}

}  // namespace

GridCell CellOf(const Vector2& point) {
    return {CellIndex(point.x), CellIndex(point.y)};
}

GridRange CameraCellRange(const BoundsBox& cameraRect) {
    // A view from x = 10 to 980 covers columns -1 (from -40) to 21 (from 1080).
    GridCell topLeft = CellOf({cameraRect.left - kGridCellSize, cameraRect.top - kGridCellSize});
    GridCell bottomRight =
        CellOf({cameraRect.right + 2 * kGridCellSize, cameraRect.bottom + 2 * kGridCellSize});
    return {topLeft.column, topLeft.row, bottomRight.column, bottomRight.row};
}

bool IsStill(const Entity& object) {
    if (object.movingComponent) return false;
    if (object.type == Type_TutorialWaypoint) return false;
    if (object.type == Type_BGObject) {
        // Larger decorations become movers, which DrawAll tests by their box instead of by the
        // cell of their centre.
        return object.halfSize.x <= kStillDecorationHalfSize &&
               object.halfSize.y <= kStillDecorationHalfSize;
    }
    return true;
}

void OrderNearestFirst(std::vector<Entity*>& objects) {
    for (size_t i = 0; i + 1 < objects.size(); ++i) {
        if (!objects[i]->distanceToPlayer) continue;
        for (size_t j = i + 1; j < objects.size(); ++j) {
            const auto& there = objects[j]->distanceToPlayer;
            // Distances 5, none, 3 become 3, none, 5. The distance at i is read again on each pass
            // because a swap puts another object there.
            if (there && *there < *objects[i]->distanceToPlayer) std::swap(objects[i], objects[j]);
        }
    }
}

void ObstacleManager::Init(const BoundsBox& cameraRect) {
    Clear();
    gridCamera = CameraCellRange(cameraRect);
    // Equal ranges give CullStaticGrid nothing to do; InsertObject sets the first visibility
    // itself.
    prevGridCamera = gridCamera;
    initialized = true;
}

void ObstacleManager::InsertObject(Entity& object) {
    if (!initialized) return;
    GridCell cell = CellOf(object.pos);
    if (IsStill(object)) {
        staticGrid[{cell.column, cell.row}].push_back(&object);
    } else {
        movers.push_back(&object);
    }
    object.Draw(gridCamera.Contains(cell));
}

void ObstacleManager::Clear() {
    staticGrid.clear();
    movers.clear();
    nearby.clear();
}

template <typename Fn>
void ObstacleManager::ForEachInRange(int left, int right, int top, int bottom, Fn&& fn) const {
    // CullStaticGrid relies on this: a side that did not shrink yields an inverted range.
    if (left > right || top > bottom) return;
    // Walk only the cells that exist: a range may be wide after a long camera jump.
    auto it = staticGrid.lower_bound({left, top});
    while (it != staticGrid.end() && it->first.first <= right) {
        auto [column, row] = it->first;
        // Keys sort by column, then row. For rows 5 to 8, cell (1, 2) jumps to (1, 5) and cell (1,
        // 9) jumps to (2, 5).
        if (row < top) {
            it = staticGrid.lower_bound({column, top});
            continue;
        }
        if (row > bottom) {
            if (column == INT_MAX) break;
            it = staticGrid.lower_bound({column + 1, top});
            continue;
        }
        // fn must not file or remove still objects, as changing this list or erasing its cell
        // would break the walk.
        for (Entity* object : it->second) fn(*object);
        ++it;
    }
}

void ObstacleManager::AppendObjectsAround(const GridCell& centre, int dx, int dy,
                                          std::vector<Entity*>& out) const {
    ForEachInRange(centre.column - dx, centre.column + dx, centre.row - dy, centre.row + dy,
                   [&out](Entity& object) { out.push_back(&object); });
    for (Entity* mover : movers) {
        if (mover->type == Type_BGObject) continue;
        GridCell cell = CellOf(mover->pos);
        // The cell limit keeps these differences well inside int.
        if (std::abs(cell.column - centre.column) <= dx && std::abs(cell.row - centre.row) <= dy)
            out.push_back(mover);
    }
}

std::vector<Entity*> ObstacleManager::GetObjectsAround(const Vector2& point, int dx, int dy) const {
    std::vector<Entity*> around;
    if (initialized) AppendObjectsAround(CellOf(point), dx, dy, around);
    return around;
}

void ObstacleManager::UpdateAll(double dt) {
    if (!initialized) return;
    // Still objects outside the range stand frozen until the camera brings their cell back in.
    ForEachInRange(gridCamera.left, gridCamera.right, gridCamera.top, gridCamera.bottom,
                   [dt](Entity& object) { object.Update(dt); });
    for (Entity* mover : movers) mover->Update(dt);
}

void ObstacleManager::HandleCollisions(Spider& spider) {
    if (!initialized) return;
    // Two cells each way: the spider's reach and any block it can touch.
    constexpr int kReach = 2;
    nearby.clear();
    AppendObjectsAround(CellOf(spider.pos), kReach, kReach, nearby);
    OrderNearestFirst(nearby);
    // Runs over a copied list, so removing an object from the grid does not disturb it; Clear
    // would, since it empties nearby.
    for (Entity* object : nearby) object->HandleCollision(spider);
}

void ObstacleManager::ShowCells(int left, int right, int top, int bottom, bool visible) {
    ForEachInRange(left, right, top, bottom, [visible](Entity& object) { object.Draw(visible); });
}

void ObstacleManager::CullStaticGrid() {
    if (!initialized) return;
    const GridRange& C = gridCamera;
    const GridRange& P = prevGridCamera;
    // One side per axis, the low side first: a range that grows on both sides at once (the
    // closing zoom) leaves its high side as it was.
    if (C.left < P.left) {
        // Showing comes before hiding. If the columns jump from 0..20 to -50..-30 with the rows
        // unchanged, this shows -50..0 and the next call hides -29..20, which takes back the
        // excess.
        ShowCells(C.left, P.left, C.top, C.bottom, true);
        ShowCells(C.right + 1, P.right, P.top, P.bottom, false);
    } else if (C.right > P.right) {
        ShowCells(P.right, C.right, C.top, C.bottom, true);
        ShowCells(P.left, C.left - 1, P.top, P.bottom, false);
    }
    // Shown strips span the new range on the other axis and hidden strips the old one, so a
    // diagonal move covers its corners.
    if (C.top < P.top) {
        ShowCells(C.left, C.right, C.top, P.top, true);
        ShowCells(P.left, P.right, C.bottom + 1, P.bottom, false);
    } else if (C.bottom > P.bottom) {
        ShowCells(C.left, C.right, P.bottom, C.bottom, true);
        ShowCells(P.left, P.right, P.top, C.top - 1, false);
    }
}

void ObstacleManager::DrawAll(const BoundsBox& cameraRect) {
    if (!initialized) return;
    // Saved before the range is overwritten, since culling works from the difference between the
    // two.
    prevGridCamera = gridCamera;
    gridCamera = CameraCellRange(cameraRect);
    CullStaticGrid();
    for (Entity* mover : movers) mover->Draw(!BoxOutside(*mover, cameraRect));
}

void ObstacleManager::RemoveObject(const Entity& object) {
    if (!initialized) return;
    // The cell comes from the current position, so a still object has to be removed before its pos
    // changes; otherwise it is not found and stays filed.
    GridCell cell = CellOf(object.pos);
    auto found = staticGrid.find({cell.column, cell.row});
    if (found == staticGrid.end()) return;
    auto& objects = found->second;
    auto it = std::find(objects.begin(), objects.end(), &object);
    if (it == objects.end()) return;
    objects.erase(it);
    // Dropping empty cells keeps the range walks down to occupied ones.
    if (objects.empty()) staticGrid.erase(found);
}

std::vector<Entity*> ObstacleManager::GetAllObjects() const {
    std::vector<Entity*> all;
    if (!initialized) return all;
    for (const auto& [cell, objects] : staticGrid)
        all.insert(all.end(), objects.begin(), objects.end());
    all.insert(all.end(), movers.begin(), movers.end());
    return all;
}

}  // namespace pibbet
