/*
 * Turns drawing functions and their sizes into stored records. Nothing is drawn here: the
 * functions are kept for a later run, so what they capture must still be valid then. AddPair and
 * AddScreen both end in Add, with one record per size.
 */
#include "catalog.h"

#include <cmath>

namespace pibbet::art {

Sequence Run(const std::string& name, int first, int count, int ms, int loops) {
    Sequence seq{name, {}, ms, loops};
    // Run("blink", 2, 2, ...) holds frames 2 and 3; a count of 0 leaves the list empty.
    for (int k = 0; k < count; ++k) seq.frames.push_back(first + k);
    return seq;
}

Sheet GridSheet(const std::string& image, std::vector<std::string> jsons, int frameW, int frameH,
                int count, std::function<void(Canvas&, int)> draw,
                std::vector<Sequence> sequences) {
    Sheet sheet;
    sheet.image = image;
    sheet.jsons = std::move(jsons);
    sheet.frameW = frameW;
    sheet.frameH = frameH;
    sheet.count = count;
    // Drops the offset argument, so the frames stay on the origin.
    sheet.draw = [draw](Canvas& c, int f, FrameOffset&) { draw(c, f); };
    sheet.sequences = std::move(sequences);
    return sheet;
}

void Catalog::Add(const std::string& file, int w, int h, std::function<void(Canvas&)> draw,
                  double s) {
    pictures_.push_back({file, w, h, s, std::move(draw)});
}

void Catalog::AddPair(const std::string& base, int w, int h, std::function<void(Canvas&)> draw) {
    Add(base + ".png", w, h, draw, 1);
    Add(base + "_ipad.png", int(std::lround(w * kTabletScale)), int(std::lround(h * kTabletScale)),
        draw, kTabletScale);
}

void Catalog::AddScreen(const std::string& phone, const std::string& tablet,
                        const std::string& wide, std::function<void(Canvas&)> draw) {
    if (!phone.empty()) Add(phone, kPhoneW, kPhoneH, draw, 1);
    // The scale follows the height, 768 / 480 = 1.6, at which 1024 is 640 phone units wide and not
    // 720.
    if (!tablet.empty()) Add(tablet, kTabletW, kTabletH, draw, double(kTabletH) / kPhoneH);
    if (!wide.empty()) Add(wide, kWideW, kPhoneH, draw, 1);
}

}  // namespace pibbet::art
