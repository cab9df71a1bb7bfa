/*
 * Compiles the text of a background into its records, one statement at a time. Parse, from the
 * SourceLines base, is given Statement to run for statements and Finish for the end. Decoration
 * opens a new record, and Waypoint adds to the latest one, so the order of lines in the text
 * carries meaning. Faults go through Fail, and the code after such a call counts on it not
 * returning. Finish tries the encoder on the result before Run hands the records out.
 */
#include "levelc/background_source.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "levelc/source_lines.h"
#include "world/level_serializer.h"

namespace pibbet {
namespace {

const std::map<std::string_view, char> kLayers = {
    {"slow", 'S'}, {"fast", 'F'}, {"level", 'L'}, {"backdrop", 'B'}};

class Compiler : SourceLines {
public:
    using SourceLines::SourceLines;

    Decoded<BackgroundFileRecords> Run() {
        std::string error;
        if (!Parse([this] { Statement(); }, [this] { Finish(); }, error)) {
            return {std::nullopt, error};
        }
        // Moves the records out, so a Compiler serves for one Run.
        return {std::move(background_), {}};
    }

private:
    std::int16_t Short(std::string_view what, long long lo = -32768) {
        // The bounds given to Integer are what make the narrowing cast lossless; a caller may
        // raise the lower one, as speed does with 0.
        return static_cast<std::int16_t>(Integer(what, lo, 32767));
    }
    std::int32_t Int32(std::string_view what) {
        return static_cast<std::int32_t>(Integer(what, INT32_MIN, INT32_MAX));
    }

    void Statement() {
        std::string_view keyword = Keyword();
        if (keyword == "decoration") {
            Decoration();
        } else if (keyword == "line" || keyword == "arc") {
            Waypoint();
        } else {
            Fail(fmt::format("unknown statement '{}'", keyword));
        }
    }

    void Decoration() {
        DecorationRecord d;
        std::string image = Text("an image file");
        auto& images = background_.images;
        auto found = std::find(images.begin(), images.end(), image);
        if (found == images.end()) {
            // The index is stored in one byte; with at most 255 images it runs from 0 to 254.
            if (images.size() == 255) Fail("more than 255 images");
            // Inserting may move the vector's storage, so found has to be taken anew before the
            // index is worked out. A file named again reuses its first index: a, b, a gives 0, 1,
            // 0.
            found = images.insert(images.end(), image);
        }
        d.image = static_cast<std::uint8_t>(found - images.begin());
        d.x = Int32("x");
        d.y = Int32("y");
        bool layered = false;
        // Options may come in any order, and a repeated one overwrites the earlier value. A scale
        // of 0.5 is kept as 128, in 256ths.
        while (More()) {
            if (Accept("layer")) {
                std::string_view name = Word("slow, fast, level or backdrop");
                auto layer = kLayers.find(name);
                if (layer == kLayers.end()) Fail(fmt::format("unknown layer '{}'", name));
                d.layer = layer->second;
                layered = true;
            } else if (Accept("scale")) {
                d.scale = static_cast<std::int16_t>(In256ths("scale", -32768, 32767));
            } else if (Accept("rotation")) {
                d.rotation = Short("rotation");
            } else if (Accept("z")) {
                d.z = Short("z");
            } else {
                Fail(fmt::format("unexpected '{}'", Peek()));
            }
        }
        if (!layered) Fail("a decoration needs its layer");
        if (background_.decorations.size() == 32767) Fail("more than 32767 decorations");
        background_.decorations.push_back(std::move(d));
    }

    void Waypoint() {
        if (background_.decorations.empty()) Fail("a path line outside a decoration");
        // The reference holds because nothing is added to the decorations while a waypoint is
        // read.
        DecorationRecord& d = background_.decorations.back();
        PathPoint p = ReadPathPoint(d.waypoints.empty(), -32768, 32767);
        DecorationWaypointRecord w;
        w.kind = p.kind;
        w.x = p.x;
        w.y = p.y;
        w.endAngle = static_cast<std::int16_t>(p.endAngle);
        // Defaults go in before the options are read, so only the options named on the line
        // replace them.
        w.delay = PathPoint::kDefaultDelay;
        w.speed = PathPoint::kDefaultSpeed;
        while (More()) {
            if (Accept("delay")) {
                w.delay = static_cast<std::int16_t>(In256ths("delay", 0, 32767));
            } else if (Accept("speed")) {
                w.speed = Short("speed", 0);
            } else if (Accept("spin")) {
                w.rotateSpeed = Short("spin");
            } else if (Accept("grow")) {
                w.scaleSpeed = static_cast<std::int16_t>(In256ths("grow", -32768, 32767));
            } else {
                Fail(fmt::format("unexpected '{}'", Peek()));
            }
        }
        if (d.waypoints.size() == 255) Fail("more than 255 waypoints");
        d.waypoints.push_back(w);
        // The reader derives each arc from the point before it; check the shape the same way.
        if (!LevelSerializer::BuildDecorationPath(d)) {
            Fail("this arc is centred on the point it starts from");
        }
    }

    void Finish() {
        At(0);
        // The bytes are thrown away; encoding here only turns a limit of the file format into a
        // compile error.
        Decoded<std::vector<std::uint8_t>> bytes = EncodeBackgroundFile(background_);
        if (!bytes) Fail(bytes.error);
    }

    BackgroundFileRecords background_;
};

}  // namespace

Decoded<BackgroundFileRecords> CompileBackgroundSource(std::string_view text,
                                                       std::string_view fileName) {
    return Compiler(text, fileName).Run();
}

}  // namespace pibbet
