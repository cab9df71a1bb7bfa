/*
 * Turns the bytes of a level file into records and back. Reading runs one way through the file:
 * each helper takes its fields from a shared ByteReader and returns false at the first fault,
 * whose reason stays in the reader until ParseLevelFile hands it out. Writing checks lengths and
 * counts first, then emits the same fields in the same order, then parses its own output. The two
 * halves must change together, since no field carries a tag and one extra byte shifts all that
 * follow.
 */
#include "world/level_records.h"

#include <fmt/format.h>

namespace pibbet {

bool HasDirectionByte(int type) {
    return type == 10 || type == 12;
}

namespace {

// Counts are signed 16-bit, so the bytes FF FF arrive as -1. That is refused here, because a loop
// up to -1 would run zero times and pass for an empty list.
bool ReadCount(ByteReader& r, std::string_view what, int& n) {
    std::int16_t c = 0;
    if (!r.Short(c)) return false;
    if (c < 0) return r.Fail(fmt::format("Negative {} count {}", what, c));
    n = c;
    return true;
}

bool ReadObject(ByteReader& r, LevelObjectRecord& o) {
    if (!r.Byte(o.type, "an object type")) return false;
    // Tested before the other fields, since the type also decides whether a direction byte
    // follows: an object takes 13 bytes, or 14 for types 10 and 12.
    if (o.type > kLastStoredObjectType) {
        return r.Fail(fmt::format("Object type {} is not 0 to {}", o.type, kLastStoredObjectType));
    }
    if (!r.Short(o.id) || !r.Short(o.option) || !r.Int(o.x) || !r.Int(o.y)) return false;
    return !HasDirectionByte(o.type) || r.Byte(o.direction, "a tile direction");
}

// The mover must hold just the waypoints read before this one: an empty list is how the first is
// recognised, and the first must be a line. A line takes 17 bytes and an arc 21, so the kind has
// to be read before the end angle.
bool ReadWaypoint(ByteReader& r, const LevelMoverRecord& m, LevelWaypointRecord& w) {
    if (!r.Letter(w.kind, "a waypoint kind") || !r.Int(w.delay) || !r.Int(w.speed) || !r.Int(w.x) ||
        !r.Int(w.y)) {
        return false;
    }
    if (!w.IsLine() && !r.Int(w.endAngle)) return false;
    if (m.waypoints.empty() && !w.IsLine()) {
        return r.Fail(fmt::format("Mover {} starts with an arc", m.id));
    }
    // A negative wait would make the path arrive again and again within one step.
    if (w.delay < 0) return r.Fail(fmt::format("Mover {} has a negative delay", m.id));
    // A negative speed moves away from the end point for ever.
    if (w.speed < 0) return r.Fail(fmt::format("Mover {} has a negative speed", m.id));
    return true;
}

// Child ids are taken as they stand, without a check that they name anything, and zero children is
// fine. Zero waypoints is refused.
bool ReadMover(ByteReader& r, LevelMoverRecord& m) {
    std::uint8_t children = 0, waypoints = 0;
    if (!r.Short(m.id) || !r.Byte(children, "a child count")) return false;
    for (int i = 0; i < children; ++i) {
        std::int16_t id = 0;
        if (!r.Short(id)) return false;
        m.childIds.push_back(id);
    }
    if (!r.Byte(waypoints, "a waypoint count")) return false;
    if (waypoints == 0) return r.Fail(fmt::format("Mover {} has no waypoints", m.id));
    for (int i = 0; i < waypoints; ++i) {
        LevelWaypointRecord w;
        if (!ReadWaypoint(r, m, w)) return false;
        m.waypoints.push_back(w);
    }
    return true;
}

bool ReadAnimation(ByteReader& r, LevelAnimationRecord& a) {
    if (!r.Text(a.sheet, "a sheet name") || !r.Text(a.animation, "an animation name") ||
        !r.Byte(a.triggerKind, "a trigger kind")) {
        return false;
    }
    // Holds the outcome of the kind's own data, so one test after the switch covers the three
    // kinds that have any.
    bool data = true;
    switch (a.triggerKind) {
        case StoredTrigger_Constant:
            break;
        case StoredTrigger_Collision:
            data = r.Byte(a.colliderType, "a collider type");
            break;
        case StoredTrigger_Timer:
            data = r.Short(a.period);
            break;
        case StoredTrigger_Other:
            data = r.Text(a.triggerName, "a trigger name");
            break;
        // The width of an unknown kind's data is unknown: reading on would misparse the rest.
        default:
            return r.Fail(fmt::format("Unknown trigger kind {}", a.triggerKind));
    }
    std::uint8_t targets = 0;
    if (!data || !r.Byte(targets, "a target count")) return false;
    for (int i = 0; i < targets; ++i) {
        std::int16_t id = 0;
        if (!r.Short(id)) return false;
        a.targetIds.push_back(id);
    }
    return true;
}

bool ReadLevel(ByteReader& r, LevelFileRecords& l) {
    if (!r.Text(l.name, "the level name") || !r.Int(l.startX) || !r.Int(l.startY) ||
        !r.Int(l.endX) || !r.Int(l.endY)) {
        return false;
    }
    int n = 0;
    if (!ReadCount(r, "object", n)) return false;
    for (int i = 0; i < n; ++i) {
        if (!ReadObject(r, l.objects.emplace_back())) return false;
    }
    if (!ReadCount(r, "mover", n)) return false;
    for (int i = 0; i < n; ++i) {
        if (!ReadMover(r, l.movers.emplace_back())) return false;
    }
    // A file may end right after the movers; both tail sections then stay absent.
    if (r.AtEnd()) return true;
    std::uint8_t count = 0;
    // The result needs no test: AtEnd was just false, so one byte remains. The same holds for the
    // pan point count below.
    r.Byte(count, "the animation count");
    // Set even for a count of zero, which keeps an empty section distinct from an absent one.
    l.animations.emplace();
    for (int i = 0; i < count; ++i) {
        if (!ReadAnimation(r, l.animations->emplace_back())) return false;
    }
    if (r.AtEnd()) return true;
    r.Byte(count, "the pan point count");
    l.panPoints.emplace();
    for (int i = 0; i < count; ++i) {
        LevelPointRecord& p = l.panPoints->emplace_back();
        if (!r.Int(p.x) || !r.Int(p.y)) return false;
    }
    return true;
}

// Gives a message when n is over the limit and nothing when it fits: with a limit of 255, 255
// passes and 256 does not.
std::optional<std::string> TooLong(std::size_t n, std::size_t limit, std::string_view what) {
    if (n <= limit) return std::nullopt;
    return fmt::format("{} {} is more than a level file holds ({})", what, n, limit);
}

// Everything a field's width cannot hold, found before a byte is written.
std::optional<std::string> FindOverflow(const LevelFileRecords& l) {
    if (auto e = TooLong(l.name.size(), 255, "Level name length")) return e;
    // Counts of objects and movers are read back as signed: 40000 would return as 40000 - 65536 =
    // -25536.
    if (auto e = TooLong(l.objects.size(), 32767, "Object count")) return e;
    if (auto e = TooLong(l.movers.size(), 32767, "Mover count")) return e;
    for (const LevelMoverRecord& m : l.movers) {
        if (auto e = TooLong(m.childIds.size(), 255, "Child count")) return e;
        if (auto e = TooLong(m.waypoints.size(), 255, "Waypoint count")) return e;
    }
    if (l.animations) {
        if (auto e = TooLong(l.animations->size(), 255, "Animation count")) return e;
        for (const LevelAnimationRecord& a : *l.animations) {
            if (auto e = TooLong(a.sheet.size(), 255, "Sheet name length")) return e;
            if (auto e = TooLong(a.animation.size(), 255, "Animation name length")) return e;
            if (auto e = TooLong(a.triggerName.size(), 255, "Trigger name length")) return e;
            if (auto e = TooLong(a.targetIds.size(), 255, "Target count")) return e;
        }
    }
    if (l.panPoints) {
        if (auto e = TooLong(l.panPoints->size(), 255, "Pan point count")) return e;
    }
    return std::nullopt;
}

// Field order mirrors ReadAnimation. A kind outside the four writes no data of its own, and the
// parse at the end of EncodeLevelFile refuses it.
void WriteAnimation(ByteWriter& w, const LevelAnimationRecord& a) {
    w.Text(a.sheet);
    w.Text(a.animation);
    w.Byte(a.triggerKind);
    if (a.triggerKind == StoredTrigger_Collision) w.Byte(a.colliderType);
    if (a.triggerKind == StoredTrigger_Timer) w.Short(a.period);
    if (a.triggerKind == StoredTrigger_Other) w.Text(a.triggerName);
    w.Byte(static_cast<int>(a.targetIds.size()));
    for (std::int16_t id : a.targetIds) w.Short(id);
}

}  // namespace

Decoded<LevelFileRecords> ParseLevelFile(std::span<const std::uint8_t> bytes) {
    ByteReader r(bytes);
    LevelFileRecords level;
    if (!ReadLevel(r, level)) return {std::nullopt, r.Error()};
    return {std::move(level), {}};
}

Decoded<std::vector<std::uint8_t>> EncodeLevelFile(const LevelFileRecords& l) {
    if (auto e = FindOverflow(l)) return {std::nullopt, *e};
    ByteWriter w;
    w.Text(l.name);
    w.Int(l.startX);
    w.Int(l.startY);
    w.Int(l.endX);
    w.Int(l.endY);
    w.Short(static_cast<int>(l.objects.size()));
    for (const LevelObjectRecord& o : l.objects) {
        w.Byte(o.type);
        w.Short(o.id);
        w.Short(o.option);
        w.Int(o.x);
        w.Int(o.y);
        if (HasDirectionByte(o.type)) w.Byte(o.direction);
    }
    w.Short(static_cast<int>(l.movers.size()));
    for (const LevelMoverRecord& m : l.movers) {
        w.Short(m.id);
        w.Byte(static_cast<int>(m.childIds.size()));
        for (std::int16_t id : m.childIds) w.Short(id);
        w.Byte(static_cast<int>(m.waypoints.size()));
        for (const LevelWaypointRecord& p : m.waypoints) {
            w.Byte(static_cast<unsigned char>(p.kind));
            w.Int(p.delay);
            w.Int(p.speed);
            w.Int(p.x);
            w.Int(p.y);
            if (!p.IsLine()) w.Int(p.endAngle);
        }
    }
    // Pan points alone still need an animation count in front, or the reader would take their
    // count for it: three pan points without animations give the bytes 0, 3 and then the
    // coordinates.
    if (l.animations || l.panPoints) {
        const auto& anims = l.animations ? *l.animations : std::vector<LevelAnimationRecord>{};
        w.Byte(static_cast<int>(anims.size()));
        for (const LevelAnimationRecord& a : anims) WriteAnimation(w, a);
    }
    if (l.panPoints) {
        w.Byte(static_cast<int>(l.panPoints->size()));
        for (const LevelPointRecord& p : *l.panPoints) {
            w.Int(p.x);
            w.Int(p.y);
        }
    }
    // Never hand out a file that our own reader would refuse.
    Decoded<LevelFileRecords> check = ParseLevelFile(w.Bytes());
    // Catches records that fit their fields yet break a rule of the reader, such as a mover
    // without waypoints.
    if (!check) return {std::nullopt, check.error};
    return {std::move(w.Bytes()), {}};
}

}  // namespace pibbet
