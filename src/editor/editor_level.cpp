/*
 * Keeps the editor's objects in step across four places: the owning map, the grid, the two drawn
 * layers and the goal and id records. Open adopts and loads a level's objects but only lists them;
 * InitGrid must follow to file them in the grid, which searches, edits and saves read. AddEntityAt
 * clears the cell's layer, builds and sets up the new object, then loads and files it. Removal
 * undoes each of these and frees the object last. Pipe walls also refresh the neighbours they join
 * or leave.
 */
#include "editor/editor_level.h"

#include <algorithm>
#include <cmath>

#include "editor/wall_looks.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "world/animation_component.h"
#include "world/entity_factory.h"
#include "world/world_context.h"

namespace pibbet {
namespace {

bool IsGoal(int type) {
    return type == Type_StartGoal || type == Type_EndGoal;
}

bool HasDirection(int type) {
    return type == Type_BoostTile || type == Type_FlowTile;
}

}  // namespace

EditorLayer LayerOfType(int type) {
    switch (type) {
        case Type_StartGoal:
        case Type_CheckpointGoal:
        case Type_EndGoal:
        case Type_BoostTile:
        case Type_SlowTile:
        case Type_FlowTile:
        case Type_NonstickTile:
            return EditorLayer::Back;
        default:
            return EditorLayer::Front;
    }
}

// Adding half a cell before the floor rounds to the nearest centre: 30 gives floor(55 / 50) = 1,
// so 50. Floor, unlike truncation, keeps cells left of zero the same width: -26 gives -50.
Vector2 SnapToCell(const Vector2& p) {
    return {std::floor((p.x + 25) / kGridCellSize) * kGridCellSize,
            std::floor((p.y + 25) / kGridCellSize) * kGridCellSize};
}

Vector2 DirectionOfRotation(double degrees) {
    // Whole turns drop out and a negative remainder is lifted into 0 to 3: 450 gives 5 % 4 = 1,
    // right; -90 gives -1, then 3, left.
    int quarter = static_cast<int>(std::lround(degrees / 90)) % 4;
    if (quarter < 0) quarter += 4;
    constexpr Vector2 kDirections[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    return kDirections[quarter];
}

EditorLevel::EditorLevel(Group& backLayer, Group& frontLayer, const WorldContext* world)
    : backLayer_(backLayer), frontLayer_(frontLayer), world_(world) {}

EditorLevel::~EditorLevel() {
    // The grid holds plain pointers, and owned_, declared after it, is destroyed first. Clearing
    // here keeps it from outliving the objects it points to.
    grid_.Clear();
}

// Takes ownership and sets the world, which must happen before the object loads. The returned
// pointer stays good until Destroy erases the map entry.
Entity* EditorLevel::Adopt(std::unique_ptr<Entity> object) {
    Entity* raw = object.get();
    raw->world = world_;
    owned_[raw] = std::move(object);
    return raw;
}

void EditorLevel::LoadInto(Entity& object) {
    object.LoadContent(LayerOfType(object.type) == EditorLayer::Back ? backLayer_ : frontLayer_);
}

void EditorLevel::Open(LevelData data) {
    auto& objects = data.objects;
    // The header's goals come first; a placeholder stands where the file has none.
    for (int k = 1; k >= 0; --k) {
        // Slot 0 is for the start and slot 1 for the end. The pointers are taken before the loop
        // below moves ownership out of the list.
        if (static_cast<int>(objects.size()) <= k || !objects[k]) continue;
        if (objects[k]->type == (k == 0 ? Type_StartGoal : Type_EndGoal)) {
            (k == 0 ? startGoal : endGoal) = objects[k].get();
        }
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        std::unique_ptr<Entity>& object = objects[i];
        if (!object || object->type == Type_NullEntity) continue;
        // The first two slots reserve no id.
        if (i >= 2 && object->id) usedIDs.insert(*object->id);
        Entity* raw = Adopt(std::move(object));
        if (LayerOfType(raw->type) == EditorLayer::Back) {
            openedBack_.push_back(raw);
        } else {
            // The opened option is the exact look, so it is kept as trueOption. The base look
            // replaces it in option, which is what JoinedNeighbour compares.
            if (raw->option) {
                raw->trueOption = raw->option;
                raw->option = GetOption(*raw->option);
            }
            openedFront_.push_back(raw);
        }
    }
    for (Entity* object : openedBack_) LoadInto(*object);
    for (Entity* object : openedFront_) LoadInto(*object);
    // An opened level's checkpoints are drawn over its pegs and blocks.
    for (Entity* object : openedBack_) {
        if (object->type == Type_CheckpointGoal && object->visual) {
            frontLayer_.Insert(object->visual);
        }
    }
    // Moving the vector leaves each mover at its address, which Destroy relies on to find a
    // rider's path.
    movingComps = std::move(data.movers);
}

// Useful only between Open and InitGrid, which empties both lists.
std::optional<Vector2> EditorLevel::FirstObjectPosition() const {
    if (!openedBack_.empty()) return openedBack_.front()->pos;
    if (!openedFront_.empty()) return openedFront_.front()->pos;
    return std::nullopt;
}

void EditorLevel::InitGrid(const BoundsBox& cameraRect) {
    grid_.Init(cameraRect);
    // Objects on paths are filed where they stand: the editor never moves them.
    auto insertStill = [this](Entity* object) {
        MovingComponent* path = std::exchange(object->movingComponent, nullptr);
        grid_.InsertObject(*object);
        object->movingComponent = path;
    };
    for (Entity* object : openedFront_) insertStill(object);
    for (Entity* object : openedBack_) insertStill(object);
    // The grid holds the objects from here on; another InitGrid would have none of them to file.
    openedFront_.clear();
    openedBack_.clear();
}

int EditorLevel::NextFreeId() const {
    // Takes the lowest gap: with 1, 2 and 4 in use the answer is 3.
    int id = 1;
    while (usedIDs.count(id)) ++id;
    return id;
}

EditorLevel::Found EditorLevel::FindEntityAt(EditorLayer layer, const Vector2& point) const {
    std::vector<Entity*> cell = grid_.GetObjectsAround(point, 0, 0);
    for (std::size_t i = 0; i < cell.size(); ++i) {
        // The index counts the cell's whole list, not just the layer: a peg listed after a tile
        // has index 2.
        if (LayerOfType(cell[i]->type) == layer) return {cell[i], static_cast<int>(i) + 1};
    }
    return {};
}

bool EditorLevel::AddEntityAt(const Vector2& levelPoint, const Placement& placement) {
    const Vector2 at = SnapToCell(levelPoint);
    const int kind = placement.tool - 1;
    const EditorLayer layer = LayerOfType(kind);
    if (Entity* old = FindEntityAt(layer, at).object) {
        // Walls of different base looks count as different objects, so one replaces the other.
        // Direction tiles are replaced even by their own kind, since the new one may point
        // elsewhere.
        const bool sameWall = kind != Type_NormalBlock || old->option == placement.wallLook;
        if (old->type == kind && !HasDirection(kind) && sameWall) return false;
        // A replacement is no deletion.
        const bool deletedBefore = somethingDeleted;
        RemoveEntity(*old);
        somethingDeleted = deletedBefore;
    }
    std::unique_ptr<Entity> built = BuildEntityFromTypeID(kind, at.x, at.y);
    if (!built) return false;
    Entity& object = *Adopt(std::move(built));
    // A replaced object other than a goal has already given its id back: with 1 to 4 in use,
    // replacing number 3 yields 3 again.
    object.id = NextFreeId();
    usedIDs.insert(*object.id);

    if (kind == Type_StartGoal || kind == Type_EndGoal) {
        Entity*& goal = kind == Type_StartGoal ? startGoal : endGoal;
        // The old goal itself goes, whatever else its cell holds.
        if (goal) RemoveEntity(*goal);
        // Set after the removal, because RemoveEntity clears the pointer when the old goal goes.
        goal = &object;
    }
    if (HasDirection(kind))
        object.SetEffectDirection(DirectionOfRotation(placement.directionDegrees));
    if (kind == Type_NormalBlock) {
        object.option = placement.wallLook;
        // The piece isn't in the grid yet, so AddTube can't find it there and tells the neighbours
        // about it directly.
        if (IsTubeLook(placement.wallLook)) AddTube(object);
    }
    // Direction, look and pipe shape have to be settled before this, as loading makes the picture.
    LoadInto(object);
    grid_.InsertObject(object);
    return true;
}

void EditorLevel::ForgetDisplay(Entity& object) {
    if (object.visual) object.visual->Remove();
    object.visual.reset();
    if (object.animComp && object.animComp->sprite) {
        object.animComp->sprite->Remove();
        object.animComp->sprite.reset();
    }
}

void EditorLevel::Destroy(Entity& object) {
    // A path whose only rider goes has nothing left to move: it goes with it.
    if (MovingComponent* path = object.movingComponent) {
        // The drawn path is keyed by the mover's address, so it goes before the mover can be
        // freed.
        if (auto drawn = waypointVisuals.find(path); drawn != waypointVisuals.end()) {
            if (drawn->second) drawn->second->Remove();
            waypointVisuals.erase(drawn);
        }
        path->childEntity = nullptr;
        object.movingComponent = nullptr;
        // A path linked to a parent or children stays, even without a rider.
        if (!path->parent && path->children.empty()) {
            std::erase_if(movingComps, [path](const auto& m) { return m.get() == path; });
        }
    }
    // Frees the object, so the caller's reference is dead afterwards.
    owned_.erase(&object);
}

void EditorLevel::RemoveEntity(Entity& object) {
    const bool front = LayerOfType(object.type) == EditorLayer::Front;
    // Done first, while the piece still has its place and look, from which its neighbours are
    // found.
    if (front && IsTube(object)) RemoveTube(object);
    if (&object == startGoal) startGoal = nullptr;
    if (&object == endGoal) endGoal = nullptr;
    ForgetDisplay(object);
    // Must come before Destroy, or the grid would keep a pointer to a freed object.
    grid_.RemoveObject(object);
    // Goal ids stay taken: the file's header keeps goals without one.
    if (object.id && !IsGoal(object.type)) usedIDs.erase(*object.id);
    somethingDeleted = true;
    Destroy(object);
}

bool EditorLevel::RemoveEntityAt(EditorLayer layer, const Vector2& cellCentre) {
    Entity* object = FindEntityAt(layer, cellCentre).object;
    if (!object) return false;
    RemoveEntity(*object);
    return true;
}

bool EditorLevel::IsTube(const Entity& object) {
    return object.type == Type_NormalBlock && object.option && IsTubeLook(*object.option);
}

// step -1: the cell before the piece along its axis, +1: the one after it.
Entity* EditorLevel::JoinedNeighbour(const Entity& piece, const Vector2& at, int step) const {
    // The piece must have an option. For a standing pipe "before" is the cell below, as y points
    // down: from y 100, step -1 looks at 150.
    const bool standing = IsStandingTube(*piece.option);
    const Vector2 next = standing ? Vector2{at.x, at.y - step * kGridCellSize}
                                  : Vector2{at.x + step * kGridCellSize, at.y};
    Entity* other = FindEntityAt(EditorLayer::Front, next).object;
    if (!other || other == &piece || other->type != Type_NormalBlock) return nullptr;
    return other->option == piece.option ? other : nullptr;
}

// Changes only the recorded look; the caller has to load the piece again for it to show.
void EditorLevel::ShowTube(Entity& piece, bool joinedBefore, bool joinedAfter) {
    piece.trueOption = GetTrueOption(*piece.option, PipeCaseOf(joinedBefore, joinedAfter));
}

void EditorLevel::AddTube(Entity& piece) {
    const Vector2 at = SnapToCell(piece.pos);
    Entity* before = JoinedNeighbour(piece, at, -1);
    Entity* after = JoinedNeighbour(piece, at, +1);
    if (before) {
        // The side facing the new piece is given as joined; only the far side is looked up. The
        // neighbour's own end or middle shape follows from both.
        ShowTube(*before, JoinedNeighbour(*before, SnapToCell(before->pos), -1) != nullptr, true);
        LoadInto(*before);
    }
    if (after) {
        ShowTube(*after, true, JoinedNeighbour(*after, SnapToCell(after->pos), +1) != nullptr);
        LoadInto(*after);
    }
    // The piece itself is not loaded here; AddEntityAt does that next.
    ShowTube(piece, before != nullptr, after != nullptr);
}

void EditorLevel::RemoveTube(Entity& piece) {
    const Vector2 at = SnapToCell(piece.pos);
    if (Entity* before = JoinedNeighbour(piece, at, -1)) {
        // The piece is still in the grid and a lookup would find it, so its side is passed as
        // open. Taking the middle of three pipes leaves two single ones.
        ShowTube(*before, JoinedNeighbour(*before, SnapToCell(before->pos), -1) != nullptr, false);
        LoadInto(*before);
    }
    if (Entity* after = JoinedNeighbour(piece, at, +1)) {
        ShowTube(*after, false, JoinedNeighbour(*after, SnapToCell(after->pos), +1) != nullptr);
        LoadInto(*after);
    }
}

std::vector<const Entity*> EditorLevel::GetLevelData() const {
    std::vector<const Entity*> back, front;
    // Reads the grid alone, so opened objects appear only after InitGrid. The pointers are
    // borrowed and end with their objects.
    for (const Entity* object : grid_.GetAllObjects()) {
        (LayerOfType(object->type) == EditorLayer::Back ? back : front).push_back(object);
    }
    back.insert(back.end(), front.begin(), front.end());
    return back;
}

std::vector<const MovingComponent*> EditorLevel::Movers() const {
    std::vector<const MovingComponent*> out;
    for (const auto& mover : movingComps) out.push_back(mover.get());
    return out;
}

}  // namespace pibbet
