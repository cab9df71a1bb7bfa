// The records of a level file (".lvl") as plain values, and their exact bytes. The game's
// reader and writer and the level compiler all go through here, so the layout has one home.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "world/level_records_bytes.h"

namespace pibbet {

// Stored types of object records run 0 to 15 (start goal to capsule).
inline constexpr int kLastStoredObjectType = 15;
// A contact trigger stores the spider as 255 in place of its type id.
inline constexpr std::uint8_t kStoredSpiderCollider = 255;
// The record's header goal coordinate meaning "no goal".
inline constexpr std::int32_t kNoGoal = -1;
// Trigger kinds as stored.
enum StoredTriggerKind : std::uint8_t {
    StoredTrigger_Constant = 0,
    StoredTrigger_Collision = 1,
    StoredTrigger_Timer = 2,
    StoredTrigger_Other = 3,
};

// Boost (10) and flow (12) tiles carry a direction byte after their record.
bool HasDirectionByte(int type);

struct LevelObjectRecord {
    std::uint8_t type = 0;
    std::int16_t id = 0;
    std::int16_t option = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t direction = 0;  // only written and read for boost and flow tiles

    bool operator==(const LevelObjectRecord&) const = default;
};

// "L" a line to (x, y); any other letter an arc about (x, y) ending at endAngle.
struct LevelWaypointRecord {
    char kind = 'L';
    std::int32_t delay = 0;  // 1/256 s
    std::int32_t speed = 0;  // units or degrees per second
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t endAngle = 0;  // arcs only

    bool IsLine() const { return kind == 'L'; }
    bool operator==(const LevelWaypointRecord&) const = default;
};

struct LevelMoverRecord {
    std::int16_t id = 0;
    std::vector<std::int16_t> childIds;  // objects first, then movers of the same id
    std::vector<LevelWaypointRecord> waypoints;

    bool operator==(const LevelMoverRecord&) const = default;
};

struct LevelAnimationRecord {
    std::string sheet;
    std::string animation;
    std::uint8_t triggerKind = StoredTrigger_Constant;
    std::uint8_t colliderType = 0;  // contact: stored collider type
    std::int16_t period = 0;        // timer: 1/256 s
    std::string triggerName;        // named trigger
    std::vector<std::int16_t> targetIds;

    bool operator==(const LevelAnimationRecord&) const = default;
};

struct LevelPointRecord {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const LevelPointRecord&) const = default;
};

struct LevelFileRecords {
    std::string name;
    std::int32_t startX = kNoGoal;
    std::int32_t startY = kNoGoal;
    std::int32_t endX = kNoGoal;
    std::int32_t endY = kNoGoal;
    std::vector<LevelObjectRecord> objects;
    std::vector<LevelMoverRecord> movers;
    // The two optional tail sections: absent, or present (maybe empty). A file that has pan
    // points always carries an animation count too.
    std::optional<std::vector<LevelAnimationRecord>> animations;
    std::optional<std::vector<LevelPointRecord>> panPoints;

    bool operator==(const LevelFileRecords&) const = default;
};

// The whole file or the first fault found; bytes after the pan points are ignored.
Decoded<LevelFileRecords> ParseLevelFile(std::span<const std::uint8_t> bytes);

// The bytes of a level file, or the reason the records cannot be stored faithfully (a text
// or count too long for its field, or records the reader would refuse).
Decoded<std::vector<std::uint8_t>> EncodeLevelFile(const LevelFileRecords& records);

}  // namespace pibbet
