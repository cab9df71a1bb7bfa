// The records of a background file (".bg") as plain values, and their exact bytes. The
// game only reads these files; the encoder serves the content tools and the tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "world/level_records_bytes.h"

namespace pibbet {

// True for the four layer letters: "S" slow and "F" fast parallax, "L" the level's own
// background layer, "B" a full-screen backdrop.
bool IsDecorationLayer(char layer);

struct DecorationWaypointRecord {
    char kind = 'L';
    std::int16_t delay = 0;        // 1/256 s
    std::int16_t speed = 0;        // units or degrees per second
    std::int16_t rotateSpeed = 0;  // degrees per second
    std::int16_t scaleSpeed = 0;   // 1/256 per second
    std::int32_t x = 0;            // line: end point; arc: centre
    std::int32_t y = 0;
    std::int16_t endAngle = 0;  // arcs only

    bool IsLine() const { return kind == 'L'; }
    bool operator==(const DecorationWaypointRecord&) const = default;
};

struct DecorationRecord {
    std::uint8_t image = 0;  // index into the image names
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int16_t scale = 256;  // 1/256
    std::int16_t rotation = 0;
    std::int16_t z = 0;
    char layer = 'L';
    std::vector<DecorationWaypointRecord> waypoints;

    bool operator==(const DecorationRecord&) const = default;
};

struct BackgroundFileRecords {
    std::vector<std::string> images;
    std::vector<DecorationRecord> decorations;

    bool operator==(const BackgroundFileRecords&) const = default;
};

// The whole file or the first fault found.
Decoded<BackgroundFileRecords> ParseBackgroundFile(std::span<const std::uint8_t> bytes);

// The bytes of a background file, or why the records cannot be stored or would be refused.
Decoded<std::vector<std::uint8_t>> EncodeBackgroundFile(const BackgroundFileRecords& records);

}  // namespace pibbet
