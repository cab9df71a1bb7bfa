// Art generator: draws every picture and sprite sheet of the game into the resource folder.
//   artgen --out DIR [--shard K/N] [--only TEXT] [--contact-sheet FILE] [--cell PIXELS]
// A shard draws every N-th recipe, so the build can run several at once; each shard lists the
// files it wrote in "art<K>.manifest", which the build uses as its stamp and the tests read.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalog.h"
#include "output.h"

using namespace pibbet::art;

namespace {

// Binary mode keeps line ends as written on every platform. A stream that failed to open stays
// failed, so the result is then false.
bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

}  // namespace

// Parses the options, fills the catalogue, refuses clashing names, then draws and writes the
// chosen recipes. Returns 2 for bad arguments and 1 for a name clash or a failed write. A failed
// write does not stop the run, so the remaining pictures are still drawn.
int main(int argc, char** argv) {
    std::string outDir = ".", only, contactPath;
    int shard = 0, shards = 1, cell = 128;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the following argument as the option's value and moves i past it, so the loop does
        // not read it as an option.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--out") {
            outDir = next();
        } else if (arg == "--only") {
            only = next();
        } else if (arg == "--contact-sheet") {
            contactPath = next();
        } else if (arg == "--cell") {
            // atoi gives 0 for text that is no number, so the floor of 32 catches that as well as
            // sizes that are too small.
            cell = std::max(32, std::atoi(next().c_str()));
        } else if (arg == "--shard") {
            // K counts from 0, so four shards are 0/4 to 3/4 and 4/4 is refused. Requiring at
            // least one shard also keeps the modulo in wanted from dividing by zero.
            if (std::sscanf(next().c_str(), "%d/%d", &shard, &shards) != 2 || shards < 1 ||
                shard < 0 || shard >= shards) {
                std::fprintf(stderr, "artgen: --shard wants K/N with 0 <= K < N\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "artgen: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }

    // The whole catalogue is filled even for a single shard. A recipe's position decides its
    // shard, so the order of these calls must be the same in every process that shares the work.
    Catalog cat;
    AddWidgetArt(cat);
    AddMenuArt(cat);
    AddLevelSelectArt(cat);
    AddWorldArt(cat);
    AddBackdropArt(cat);
    AddAct2PropArt(cat);
    AddAct3PropArt(cat);
    AddSpiderArt(cat);
    AddHatArt(cat);
    AddSummaryArt(cat);
    AddMedalArt(cat);
    AddTutorialArt(cat);
    AddPlayArt(cat);
    AddEditorArt(cat);
    AddCommunityArt(cat);
    AddShopArt(cat);
    AddOptionsArt(cat);
    AddStoryActArt(cat);
    AddIntroArt(cat);

    // Shards draw at the same time: a name drawn twice would be won by whichever ends last.
    std::set<std::string> names;
    auto unique = [&](const std::string& name) {
        if (names.insert(name).second) return true;
        std::fprintf(stderr, "artgen: %s is drawn by two recipes\n", name.c_str());
        return false;
    };
    bool unclashed = true;
    // unique stands left of && so that it runs for every name, and all clashes are reported
    // instead of just the first. Pictures, sheet images and JSON files share one set because they
    // share one folder.
    for (const Picture& pic : cat.pictures()) unclashed = unique(pic.file) && unclashed;
    for (const Sheet& sheet : cat.sheets()) {
        unclashed = unique(sheet.image) && unclashed;
        for (const std::string& name : sheet.jsons) unclashed = unique(name) && unclashed;
    }
    // Leaves before anything has been written.
    if (!unclashed) return 1;

    std::unique_ptr<ContactSheet> contact;
    if (!contactPath.empty()) contact = std::make_unique<ContactSheet>(cell);
    // --only overrides sharding and matches any part of the name; a sheet is matched by its image
    // name, not by its JSON files. Otherwise shard 1 of 3 takes positions 1, 4, 7 and so on.
    auto wanted = [&](size_t index, const std::string& name) {
        if (!only.empty()) return name.find(only) != std::string::npos;
        return int(index % shards) == shard;
    };

    std::string manifest;
    bool failed = false;
    // Runs on from pictures into sheets and also counts skipped recipes. After 10 pictures the
    // first sheet has position 10, so with four shards it belongs to shard 2.
    size_t index = 0;
    for (const Picture& pic : cat.pictures()) {
        if (!wanted(index++, pic.file)) continue;
        cairo_surface_t* surface = RenderPicture(pic);
        if (!SaveSurface(surface, outDir + "/" + pic.file)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", pic.file.c_str());
            failed = true;
        }
        manifest += pic.file + "\n";
        if (contact) contact->Take(pic.file, surface);
        cairo_surface_destroy(surface);
    }
    for (const Sheet& sheet : cat.sheets()) {
        if (!wanted(index++, sheet.image)) continue;
        std::string json;
        // One rendering serves all JSON names of the sheet: the text it yields is written under
        // each of them.
        cairo_surface_t* surface = RenderSheet(sheet, json);
        if (!SaveSurface(surface, outDir + "/" + sheet.image)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", sheet.image.c_str());
            failed = true;
        }
        manifest += sheet.image + "\n";
        for (const std::string& name : sheet.jsons) {
            // Sheets that share one frame layout differ only in the picture they name.
            std::string text = json;
            if (!WriteText(outDir + "/" + name, text)) failed = true;
            manifest += name + "\n";
        }
        if (contact) {
            contact->Take(sheet.image, surface);
            // The middle frame of every animation, big enough to judge.
            int columns = cairo_image_surface_get_width(surface) / sheet.frameW;
            for (const Sequence& seq : sheet.sequences) {
                // Frame numbers count from 1. For frames 5, 6, 7, 8 the middle entry is 7, giving
                // f = 6. A sequence needs at least one frame here.
                int f = seq.frames[seq.frames.size() / 2] - 1;
                cairo_surface_t* cell =
                    cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet.frameW, sheet.frameH);
                cairo_t* cr = cairo_create(cell);
                // Slides the sheet so that the wanted frame lands on the origin, and the small
                // surface cuts off the rest. With 8 columns, f = 10 is column 2 of row 1, so the
                // shift is two frames left and one up.
                cairo_set_source_surface(cr, surface, -(f % columns) * sheet.frameW,
                                         -(f / columns) * sheet.frameH);
                cairo_paint(cr);
                cairo_destroy(cr);
                contact->Take(sheet.image + ":" + seq.name, cell);
                cairo_surface_destroy(cell);
            }
        }
        cairo_surface_destroy(surface);
    }
    if (contact && !contact->Save(contactPath)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", contactPath.c_str());
        failed = true;
    }
    // A run with --only covers a selection, not a shard, so it leaves the shard's manifest alone.
    if (only.empty() &&
        !WriteText(outDir + "/art" + std::to_string(shard) + ".manifest", manifest)) {
        failed = true;
    }
    return failed ? 1 : 0;
}
