/*
 * Converts between level files and the live entities and movers of the game. Loading goes from
 * bytes to records to Build, which makes the goals, the objects and the mover paths, and links
 * children once every id is known. Saving runs the other way: ToRecords flattens objects and mover
 * trees into records with ids, EncodeLevelFile makes the bytes and SaveToFile writes them. Faults
 * travel as a Decoded without a value, and the functions that take a path log them. Ids tie both
 * directions together, so the lookup order in ResolveChildren and the id choice in ToRecords must
 * agree.
 */
#include "world/level_serializer.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <string_view>

#include "platform/files.h"
#include "platform/log.h"
#include "world/animation_component.h"
#include "world/waypoint.h"

namespace pibbet {
namespace {

// Far above any real level (the largest built-in ones are a few kilobytes), low enough that
// a hostile download cannot make the reader hold gigabytes.
constexpr std::uintmax_t kMaxFileBytes = 32u << 20;

// Y grows downward, so up is negative.
const Vector2 kUp{0, -1}, kRight{1, 0}, kDown{0, 1}, kLeft{-1, 0};

Decoded<std::vector<std::uint8_t>> ReadBytes(const std::string& path, std::string_view what) {
    std::error_code ec;
    // The size is asked for before reading, so an oversized file is refused without being loaded
    // into memory.
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return {std::nullopt, fmt::format("Cannot open {} {}", what, path)};
    if (size > kMaxFileBytes) {
        return {std::nullopt, fmt::format("{} {} is {} bytes, too large", what, path, size)};
    }
    std::optional<std::string> text = ReadFile(path);
    if (!text) return {std::nullopt, fmt::format("Cannot read {} {}", what, path)};
    return {std::vector<std::uint8_t>(text->begin(), text->end()), {}};
}

// Stands in for a goal the file does not have, so that slots 0 and 1 of the object list are filled
// either way.
std::unique_ptr<Entity> Placeholder() {
    return std::make_unique<Entity>(0, 0);
}

// Builds the path alone; child ids are left to ResolveChildren. Stored delays count 1/256 s, so
// 384 becomes 1.5 s, while speed and coordinates are taken unscaled. One refused waypoint fails
// the whole mover.
Decoded<std::unique_ptr<MovingComponent>> BuildPath(const LevelMoverRecord& m) {
    auto mover = std::make_unique<MovingComponent>();
    mover->id = m.id;
    for (const LevelWaypointRecord& w : m.waypoints) {
        Waypoint waypoint(w.kind, w.delay / 256.0, w.speed, Vector2(w.x, w.y), w.endAngle);
        if (!mover->AddWaypoint(waypoint)) {
            return {std::nullopt, fmt::format("Mover {} has an arc centred on its start", m.id)};
        }
    }
    return {std::move(mover), {}};
}

// Fills all fields whatever the kind; in a parsed record, those the kind does not use hold their
// defaults. A stored collider of 255 becomes Type_Spider, and other values pass through as type
// ids.
AnimTrigger TriggerOf(const LevelAnimationRecord& a) {
    AnimTrigger t;
    t.triggerType = a.triggerKind;
    t.colliderType =
        a.colliderType == kStoredSpiderCollider ? int{Type_Spider} : int{a.colliderType};
    t.period = a.period / 256.0;
    t.otherName = a.triggerName;
    return t;
}

// Faults here do not fail the level: an unusable sheet name skips the record, an unknown target id
// skips that target. A target without an animation component gets one for the record's sheet; one
// that already shows the same sheet keeps its component and has the trigger set on it.
void ApplyAnimation(const LevelAnimationRecord& a, const std::map<int, Entity*>& objectsById) {
    if (!IsSheetName(a.sheet)) {
        Log("Level: skipped the animation {} of an unusable sheet name", a.animation);
        return;
    }
    for (std::int16_t target : a.targetIds) {
        auto found = objectsById.find(target);
        if (found == objectsById.end()) continue;
        Entity& e = *found->second;
        if (!e.animComp) {
            e.animComp = std::make_unique<AnimationComponent>(a.sheet);
        } else if (e.animComp->spriteSheetFile != a.sheet) {
            // Its own sheet has none of the record's animations.
            Log("Level: object {} already shows {}, not {}", target, e.animComp->spriteSheetFile,
                a.sheet);
            continue;
        }
        e.animComp->SetTrigger(a.animation, TriggerOf(a));
    }
}

// Children are resolved once every record is read: a child id may name a mover that
// comes later in the file. An object id wins over a mover id of the same value.
void ResolveChildren(const std::vector<LevelMoverRecord>& records,
                     std::vector<std::unique_ptr<MovingComponent>>& owned,
                     const std::map<int, Entity*>& objectsById) {
    // Plain pointers are kept next to the owners, because handing a mover to its parent empties
    // its slot in owned, and its own children must still be added afterwards.
    std::vector<MovingComponent*> movers;
    std::map<int, std::size_t> moverById;
    for (std::size_t i = 0; i < owned.size(); ++i) {
        movers.push_back(owned[i].get());
        // With duplicate mover ids the first record keeps the id, as emplace does not overwrite.
        moverById.emplace(records[i].id, i);
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (std::int16_t child : records[i].childIds) {
            if (auto o = objectsById.find(child); o != objectsById.end()) {
                movers[i]->AddChild(*o->second);
                continue;
            }
            auto m = moverById.find(child);
            if (m == moverById.end()) continue;
            // One parent each: a second parent would leave the mover in two child lists, and
            // a loop through those lists never ends.
            if (!owned[m->second]) continue;
            if (!movers[i]->AddChild(std::move(owned[m->second]))) continue;
        }
    }
}

// Rounds down, so 12.7 gives 12 and -0.5 gives -1. NaN, infinities and values outside 32 bits
// return false and leave out untouched; the range test comes before the cast, which would be
// undefined for them.
bool ToInt32(double value, std::int32_t& out) {
    double f = std::floor(value);
    if (!std::isfinite(f) || f < std::numeric_limits<std::int32_t>::min() ||
        f > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    out = static_cast<std::int32_t>(f);
    return true;
}

bool ToInt16(double value, std::int16_t& out) {
    std::int32_t v = 0;
    if (!ToInt32(value, v) || v < -32768 || v > 32767) return false;
    out = static_cast<std::int16_t>(v);
    return true;
}

template <class T>
Decoded<T> Failure(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

// Fails rather than clips when a value does not fit, so a save stops instead of storing a
// different object. Fractions of a position are still rounded down by ToInt32.
Decoded<LevelObjectRecord> ObjectRecordOf(const Entity& e) {
    LevelObjectRecord r;
    if (e.type < 0 || e.type > kLastStoredObjectType) {
        return Failure<LevelObjectRecord>(
            fmt::format("An object of type {} cannot be stored", e.type));
    }
    r.type = static_cast<std::uint8_t>(e.type);
    if (!e.id || !ToInt16(*e.id, r.id)) {
        return Failure<LevelObjectRecord>(
            fmt::format("An object of type {} has no storable id", e.type));
    }
    // trueOption wins over option when both are set, and 0 stands for neither.
    if (!ToInt16(e.trueOption.value_or(e.option.value_or(0)), r.option)) {
        return Failure<LevelObjectRecord>(
            fmt::format("Object {} has an option out of range", r.id));
    }
    if (!ToInt32(e.pos.x, r.x) || !ToInt32(e.pos.y, r.y)) {
        return Failure<LevelObjectRecord>(fmt::format("Object {} lies out of range", r.id));
    }
    if (HasDirectionByte(e.type)) {
        std::optional<Vector2> direction = e.GetEffectDirection();
        if (!direction) {
            return Failure<LevelObjectRecord>(fmt::format("Tile {} has no direction", r.id));
        }
        std::optional<std::uint8_t> b = StoredByteOfDirection(*direction);
        if (!b) {
            return Failure<LevelObjectRecord>(
                fmt::format("Tile {} points off the four axes", r.id));
        }
        r.direction = *b;
    }
    return {r, {}};
}

// The inverse of BuildPath: a delay of 1.5 s becomes 384. A line stores its end point and an arc
// its centre in the same two fields; the end angle is converted for arcs only and stays 0 for
// lines. moverId serves the message.
Decoded<LevelWaypointRecord> WaypointRecordOf(const Waypoint& w, int moverId) {
    LevelWaypointRecord r;
    r.kind = w.type;
    const Vector2& point = w.IsLine() ? w.endPos : w.centerPos;
    bool ok = ToInt32(w.delay * 256, r.delay) && ToInt32(w.speed, r.speed) &&
              ToInt32(point.x, r.x) && ToInt32(point.y, r.y) &&
              (w.IsLine() || ToInt32(w.endAngle, r.endAngle));
    if (!ok)
        return Failure<LevelWaypointRecord>(
            fmt::format("Mover {} has a value out of range", moverId));
    return {r, {}};
}

// Every mover once, parents before the movers nested in them.
void CollectMovers(const MovingComponent* m, std::vector<const MovingComponent*>& out,
                   std::set<const MovingComponent*>& seen) {
    // The insert doubles as the visited test, so a mover listed on its own and also nested in
    // another is taken once, and null is skipped.
    if (!m || !seen.insert(m).second) return;
    out.push_back(m);
    for (const auto& child : m->children) CollectMovers(child.get(), out, seen);
}

}  // namespace

Vector2 DirectionOfStoredByte(std::uint8_t stored) {
    switch (stored) {
        case 3:
            return kRight;
        case 5:
            return kDown;
        case 7:
            return kLeft;
        // Up covers byte 1 and every value that is not 3, 5 or 7. A byte of 0 is thus read as up
        // and saved as 1 by StoredByteOfDirection.
        default:
            return kUp;
    }
}

std::optional<std::uint8_t> StoredByteOfDirection(const Vector2& d) {
    if (d == kUp) return 1;
    if (d == kRight) return 3;
    if (d == kDown) return 5;
    if (d == kLeft) return 7;
    return std::nullopt;
}

Decoded<std::unique_ptr<MovingComponent>> LevelSerializer::BuildMoverPath(
    const LevelMoverRecord& mover) {
    return BuildPath(mover);
}

Decoded<LevelData> LevelSerializer::LoadFromFile(const std::string& path,
                                                 std::span<const EntityKindRow> kinds) {
    Decoded<std::vector<std::uint8_t>> bytes = ReadBytes(path, "level file");
    Decoded<LevelData> level =
        bytes ? LoadFromBytes(*bytes.value, kinds) : Failure<LevelData>(bytes.error);
    if (!level) Log("Level {} not loaded: {}", path, level.error);
    return level;
}

Decoded<LevelData> LevelSerializer::LoadFromBytes(std::span<const std::uint8_t> bytes,
                                                  std::span<const EntityKindRow> kinds) {
    Decoded<LevelFileRecords> records = ParseLevelFile(bytes);
    if (!records) return Failure<LevelData>(records.error);
    return Build(*records.value, kinds);
}

Decoded<LevelData> LevelSerializer::Build(const LevelFileRecords& records,
                                          std::span<const EntityKindRow> kinds) {
    // Built into temporaries and handed over only when all of it succeeded.
    LevelData level;
    level.name = records.name;
    // Only x decides whether there is a goal; with x at -1, y is not looked at.
    auto goal = [&](std::int32_t x, std::int32_t y, int type) {
        return x == kNoGoal ? Placeholder() : pibbet::BuildEntityFromTypeID(type, x, y, kinds);
    };
    // The order is fixed: start goal in slot 0, end goal in slot 1, then the objects in file
    // order.
    level.objects.push_back(goal(records.startX, records.startY, Type_StartGoal));
    level.objects.push_back(goal(records.endX, records.endY, Type_EndGoal));
    if (!level.objects[0] || !level.objects[1]) {
        return Failure<LevelData>("No goal object can be built");
    }
    std::map<int, Entity*> objectsById;  // the first object of each id
    for (const LevelObjectRecord& r : records.objects) {
        std::unique_ptr<Entity> e = pibbet::BuildEntityFromTypeID(r.type, r.x, r.y, kinds);
        if (!e) return Failure<LevelData>(fmt::format("Object type {} cannot be built", r.type));
        e->id = r.id;
        e->option = r.option;
        if (HasDirectionByte(r.type)) {
            e->SetEffectDirection(DirectionOfStoredByte(r.direction));
        }
        // The pointer is taken before the move and stays good, as moving a unique_ptr does not
        // move the entity. The two header goals are not entered, so no child or target id can
        // reach them.
        objectsById.emplace(r.id, e.get());
        level.objects.push_back(std::move(e));
    }
    std::vector<std::unique_ptr<MovingComponent>> movers;
    for (const LevelMoverRecord& m : records.movers) {
        Decoded<std::unique_ptr<MovingComponent>> path = BuildPath(m);
        if (!path) return Failure<LevelData>(path.error);
        movers.push_back(std::move(*path.value));
    }
    if (records.animations) {
        for (const LevelAnimationRecord& a : *records.animations) ApplyAnimation(a, objectsById);
    }
    ResolveChildren(records.movers, movers, objectsById);
    // Movers that became children left null slots behind; the ones still here are the roots.
    for (std::unique_ptr<MovingComponent>& m : movers) {
        if (m) level.movers.push_back(std::move(m));
    }
    if (records.panPoints && records.panPoints->size() >= 2) {
        level.panPath.emplace();
        for (const LevelPointRecord& p : *records.panPoints) level.panPath->emplace_back(p.x, p.y);
    }
    return {std::move(level), {}};
}

Decoded<LevelFileRecords> LevelSerializer::ToRecords(
    const std::string& name, std::span<const Entity* const> objects,
    std::span<const MovingComponent* const> movers) {
    LevelFileRecords records;
    records.name = name;
    const Entity* start = nullptr;
    const Entity* end = nullptr;
    for (const Entity* e : objects) {
        if (!start && e->type == Type_StartGoal) start = e;
        if (!end && e->type == Type_EndGoal) end = e;
    }
    if ((start &&
         (!ToInt32(start->pos.x, records.startX) || !ToInt32(start->pos.y, records.startY))) ||
        (end && (!ToInt32(end->pos.x, records.endX) || !ToInt32(end->pos.y, records.endY)))) {
        return Failure<LevelFileRecords>("A goal lies out of range");
    }
    // Any further goal is kept as an ordinary record, which the reader accepts; the count
    // is that of the records actually written.
    std::map<const MovingComponent*, std::vector<std::int16_t>> driven;
    std::set<int> objectIds;
    for (const Entity* e : objects) {
        if (e == start || e == end) continue;
        Decoded<LevelObjectRecord> r = ObjectRecordOf(*e);
        if (!r) return Failure<LevelFileRecords>(r.error);
        records.objects.push_back(*r.value);
        objectIds.insert(r.value->id);
        // Remembers which stored ids each mover drives, to be joined to its record below. The
        // header goals are skipped above since they have no id in the file.
        if (e->movingComponent) driven[e->movingComponent].push_back(r.value->id);
    }

    std::vector<const MovingComponent*> all;
    std::set<const MovingComponent*> seen;
    for (const MovingComponent* m : movers) CollectMovers(m, all, seen);
    // A nested mover is found by its id, so it needs one that no object and no other mover
    // holds; mover ids mean nothing else, so a missing or clashing one is replaced.
    std::map<const MovingComponent*, std::int16_t> moverIds;
    std::set<int> usedMoverIds;
    int nextFree = 1;
    for (const MovingComponent* m : all) {
        std::int16_t id = 0;
        // An object may share its id with a root mover but not with a nested one, because
        // ResolveChildren looks among objects first. With objects 1 and 2, a nested mover of id 2
        // is given 3, and a later mover whose own id is 3 then moves on to 4 if that is free.
        bool usable = m->id && ToInt16(*m->id, id) && !usedMoverIds.count(id) &&
                      !(m->parent && objectIds.count(id));
        if (!usable) {
            while (usedMoverIds.count(nextFree) || objectIds.count(nextFree)) ++nextFree;
            if (nextFree > 32767) return Failure<LevelFileRecords>("No mover id is left");
            id = static_cast<std::int16_t>(nextFree);
        }
        usedMoverIds.insert(id);
        moverIds[m] = id;
    }
    // A second pass, because a child's id may have been replaced and must be settled before its
    // parent lists it.
    for (const MovingComponent* m : all) {
        LevelMoverRecord r;
        r.id = moverIds[m];
        r.childIds = driven[m];
        for (const auto& child : m->children) r.childIds.push_back(moverIds[child.get()]);
        for (const Waypoint& w : m->waypoints) {
            Decoded<LevelWaypointRecord> wr = WaypointRecordOf(w, r.id);
            if (!wr) return Failure<LevelFileRecords>(wr.error);
            r.waypoints.push_back(*wr.value);
        }
        records.movers.push_back(std::move(r));
    }
    return {std::move(records), {}};
}

bool LevelSerializer::SaveToFile(const std::string& path, const std::string& name,
                                 std::span<const Entity* const> objects,
                                 std::span<const MovingComponent* const> movers,
                                 std::string* error) {
    Decoded<LevelFileRecords> records = ToRecords(name, objects, movers);
    Decoded<std::vector<std::uint8_t>> bytes =
        records ? EncodeLevelFile(*records.value)
                : Failure<std::vector<std::uint8_t>>(records.error);
    // An empty reason means success from here on; it is filled by a failed conversion, a failed
    // encoding or a failed write.
    std::string reason = bytes.error;
    if (bytes) {
        std::string_view view(reinterpret_cast<const char*>(bytes.value->data()),
                              bytes.value->size());
        if (!WriteFileAtomically(path, view)) reason = fmt::format("Cannot write {}", path);
    }
    if (reason.empty()) return true;
    Log("Level {} not saved: {}", path, reason);
    if (error) *error = reason;
    return false;
}

Decoded<BackgroundFileRecords> LevelSerializer::ReadBackgroundFile(const std::string& path) {
    // An empty path counts as success: default records and no log line.
    if (path.empty()) return {BackgroundFileRecords{}, {}};
    Decoded<std::vector<std::uint8_t>> bytes = ReadBytes(path, "background file");
    Decoded<BackgroundFileRecords> b =
        bytes ? ParseBackgroundFile(*bytes.value) : Failure<BackgroundFileRecords>(bytes.error);
    if (!b) Log("Background {} not loaded: {}", path, b.error);
    return b;
}

Decoded<std::unique_ptr<MovingComponent>> LevelSerializer::BuildDecorationPath(
    const DecorationRecord& d) {
    // No waypoints is a success that holds a null mover, so callers must test the pointer as well
    // as the result.
    if (d.waypoints.empty()) return {std::unique_ptr<MovingComponent>(), {}};
    auto mover = std::make_unique<MovingComponent>();
    // Differs from BuildPath in the two extra rates: scaleSpeed is stored in 1/256, so 128 becomes
    // 0.5, and rotateSpeed is taken as it is.
    for (const DecorationWaypointRecord& w : d.waypoints) {
        Waypoint waypoint(w.kind, w.delay / 256.0, w.speed, Vector2(w.x, w.y), w.endAngle);
        waypoint.rotateSpeed = w.rotateSpeed;
        waypoint.scaleSpeed = w.scaleSpeed / 256.0;
        if (!mover->AddWaypoint(waypoint)) {
            return Failure<std::unique_ptr<MovingComponent>>(
                "A decoration's arc is centred on its start");
        }
    }
    return {std::move(mover), {}};
}

}  // namespace pibbet
