#include "catalog.h"

#include <cmath>

namespace pibbet::art {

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
    if (!tablet.empty()) Add(tablet, kTabletW, kTabletH, draw, double(kTabletH) / kPhoneH);
    if (!wide.empty()) Add(wide, kWideW, kPhoneH, draw, 1);
}

}  // namespace pibbet::art
