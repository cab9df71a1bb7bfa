// Reads level files into world objects and paths, writes the editor's levels back, and
// reads background files. A load gives the whole level or the reason it failed, never a
// part of one; a save replaces the old file only once the new one is complete.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/vector2.h"
#include "world/background_records.h"
#include "world/entity.h"
#include "world/entity_factory.h"
#include "world/level_records.h"
#include "world/moving_component.h"

namespace pibbet {

// The stored direction bytes 1, 3, 5, 7 are up, right, down, left; anything else is up.
Vector2 DirectionOfStoredByte(std::uint8_t stored);
// The byte for one of the four axis directions; none for any other vector.
std::optional<std::uint8_t> StoredByteOfDirection(const Vector2& direction);

struct LevelData {
    std::string name;
    // [0] the start goal and [1] the end goal, or plain placeholders of Type_NullEntity
    // where the file has none; then one object per record, in file order.
    std::vector<std::unique_ptr<Entity>> objects;
    // Top-level paths only; nested ones hang below their parents.
    std::vector<std::unique_ptr<MovingComponent>> movers;
    // The opening camera pan; none when the file has fewer than two points.
    std::optional<std::vector<Vector2>> panPath;
};

class LevelSerializer {
public:
    static Decoded<LevelData> LoadFromFile(const std::string& path,
                                           std::span<const EntityKindRow> kinds = EntityKinds());
    // The same from bytes in memory, building objects through kinds.
    static Decoded<LevelData> LoadFromBytes(std::span<const std::uint8_t> bytes,
                                            std::span<const EntityKindRow> kinds = EntityKinds());
    // Builds every object, path and animation of records.
    static Decoded<LevelData> Build(const LevelFileRecords& records,
                                    std::span<const EntityKindRow> kinds = EntityKinds());

    // Writes the level at path, replacing any file there only when the whole new file has
    // been written. Fails, leaving the old file alone, for what a level file cannot hold
    // faithfully (an object without an id, a number too large for its field, ...).
    static bool SaveToFile(const std::string& path, const std::string& name,
                           std::span<const Entity* const> objects,
                           std::span<const MovingComponent* const> movers,
                           std::string* error = nullptr);
    // One mover's path, built the way the reader builds it (children not attached); fails
    // for a path with no defined shape.
    static Decoded<std::unique_ptr<MovingComponent>> BuildMoverPath(const LevelMoverRecord& mover);
    // The records SaveToFile writes.
    static Decoded<LevelFileRecords> ToRecords(const std::string& name,
                                               std::span<const Entity* const> objects,
                                               std::span<const MovingComponent* const> movers);

    // The decorations of a background file as records; none for an empty path. A file that
    // fails to read (logged) stands for an empty background. What a decoration's path
    // becomes in the world is BuildDecorationPath.
    static Decoded<BackgroundFileRecords> ReadBackgroundFile(const std::string& path);
    // The path of a decoration with waypoints (none without), rotate and scale speeds
    // included; fails for a path with no defined shape.
    static Decoded<std::unique_ptr<MovingComponent>> BuildDecorationPath(
        const DecorationRecord& decoration);

    static std::unique_ptr<Entity> BuildEntityFromTypeID(int typeId, double x, double y) {
        return pibbet::BuildEntityFromTypeID(typeId, x, y);
    }
    static int ReadShort(std::uint8_t b0, std::uint8_t b1) { return pibbet::ReadShort(b0, b1); }
    static int ReadInt(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
        return pibbet::ReadInt(b0, b1, b2, b3);
    }
    static void WriteInt(std::vector<std::uint8_t>& out, double value, int width) {
        pibbet::WriteInt(out, value, width);
    }
};

}  // namespace pibbet
