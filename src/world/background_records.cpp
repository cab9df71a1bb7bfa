/*
 * Turns the bytes of a background file into plain records and back. Reading is nested: the image
 * names, then each decoration with its waypoints, all through one ByteReader. The first failed
 * read returns false up to ParseBackgroundFile, which drops the partial records and gives the
 * reader's error. The encoder writes the same fields in the same order and then parses its own
 * output, so a change of field order or width must be made on both sides.
 */
#include "world/background_records.h"

#include <fmt/format.h>

namespace pibbet {

bool IsDecorationLayer(char layer) {
    return layer == 'S' || layer == 'F' || layer == 'L' || layer == 'B';
}

namespace {

bool ReadWaypoint(ByteReader& r, int index, bool first, DecorationWaypointRecord& w) {
    if (!r.Letter(w.kind, "a waypoint kind") || !r.Short(w.delay) || !r.Short(w.speed) ||
        !r.Short(w.rotateSpeed) || !r.Short(w.scaleSpeed) || !r.Int(w.x) || !r.Int(w.y)) {
        return false;
    }
    // Any kind but "L" counts as an arc and has two more bytes here, so the kind must be known
    // before the record's length is.
    if (!w.IsLine() && !r.Short(w.endAngle)) return false;
    // An arc stores a centre and an end angle but no start point, so it cannot open a path.
    if (first && !w.IsLine()) {
        return r.Fail(fmt::format("Decoration {} starts its path with an arc", index));
    }
    // Zero passes for delay and speed. The turn and growth speeds are not checked, as they may run
    // either way.
    if (w.delay < 0) return r.Fail(fmt::format("Decoration {} has a negative delay", index));
    if (w.speed < 0) return r.Fail(fmt::format("Decoration {} has a negative speed", index));
    return true;
}

bool ReadDecoration(ByteReader& r, int index, std::size_t imageCount, DecorationRecord& d) {
    if (!r.Byte(d.image, "an image index")) return false;
    // With 3 images the indices 0 to 2 pass; with none, every decoration fails.
    if (d.image >= imageCount) {
        return r.Fail(
            fmt::format("Decoration {} names image {} of {}", index, d.image, imageCount));
    }
    if (!r.Int(d.x) || !r.Int(d.y) || !r.Short(d.scale) || !r.Short(d.rotation) || !r.Short(d.z) ||
        !r.Letter(d.layer, "a layer letter")) {
        return false;
    }
    // The byte is reported as a number from 0 to 255, since it may not be printable.
    if (!IsDecorationLayer(d.layer)) {
        return r.Fail(fmt::format("Decoration {} has layer byte {}", index,
                                  static_cast<unsigned char>(d.layer)));
    }
    std::uint8_t n = 0;
    if (!r.Byte(n, "a waypoint count")) return false;
    for (int i = 0; i < n; ++i) {
        if (!ReadWaypoint(r, index, i == 0, d.waypoints.emplace_back())) return false;
    }
    return true;
}

bool ReadBackground(ByteReader& r, BackgroundFileRecords& b) {
    std::uint8_t images = 0;
    if (!r.Byte(images, "the image count")) return false;
    for (int i = 0; i < images; ++i) {
        if (!r.Text(b.images.emplace_back(), "an image name")) return false;
    }
    std::int16_t count = 0;
    if (!r.Short(count)) return false;
    // The count is a signed short, so 32767 is the most a file can hold, the same limit the
    // encoder checks.
    if (count < 0) return r.Fail(fmt::format("Negative decoration count {}", count));
    for (int i = 0; i < count; ++i) {
        if (!ReadDecoration(r, i, b.images.size(), b.decorations.emplace_back())) return false;
    }
    return true;
}

}  // namespace

Decoded<BackgroundFileRecords> ParseBackgroundFile(std::span<const std::uint8_t> bytes) {
    ByteReader r(bytes);
    BackgroundFileRecords b;
    if (!ReadBackground(r, b)) return {std::nullopt, r.Error()};
    return {std::move(b), {}};
}

Decoded<std::vector<std::uint8_t>> EncodeBackgroundFile(const BackgroundFileRecords& b) {
    // The counts are checked before they are narrowed to their stored width, where a larger one
    // would not fit.
    if (b.images.size() > 255) return {std::nullopt, "More than 255 image names"};
    if (b.decorations.size() > 32767) return {std::nullopt, "More than 32767 decorations"};
    ByteWriter w;
    w.Byte(static_cast<int>(b.images.size()));
    for (const std::string& name : b.images) {
        if (!w.Text(name)) return {std::nullopt, fmt::format("Image name {} is too long", name)};
    }
    w.Short(static_cast<int>(b.decorations.size()));
    for (const DecorationRecord& d : b.decorations) {
        if (d.waypoints.size() > 255) return {std::nullopt, "More than 255 decoration waypoints"};
        w.Byte(d.image);
        w.Int(d.x);
        w.Int(d.y);
        w.Short(d.scale);
        w.Short(d.rotation);
        w.Short(d.z);
        w.Byte(static_cast<unsigned char>(d.layer));
        w.Byte(static_cast<int>(d.waypoints.size()));
        for (const DecorationWaypointRecord& p : d.waypoints) {
            w.Byte(static_cast<unsigned char>(p.kind));
            w.Short(p.delay);
            w.Short(p.speed);
            w.Short(p.rotateSpeed);
            w.Short(p.scaleSpeed);
            w.Int(p.x);
            w.Int(p.y);
            if (!p.IsLine()) w.Short(p.endAngle);
        }
    }
    // Puts the records through the reader's own rules, such as the image index, layer letter and
    // arc-first checks, so bytes the parser would refuse are not returned.
    Decoded<BackgroundFileRecords> check = ParseBackgroundFile(w.Bytes());
    if (!check) return {std::nullopt, check.error};
    return {std::move(w.Bytes()), {}};
}

}  // namespace pibbet
