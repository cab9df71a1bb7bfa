/*
 * Builds the layered machine picture and turns its gears. Drawing order is creation order:
 * backdrop, gears, then the front that covers them. The caller keeps the returned gears and passes
 * them to TurnGears each frame.
 */
#include "screens/menu_machine.h"

#include "platform/stage.h"

namespace pibbet {
namespace {

struct GearPlace {
    const char* base;
    double x, y, rotSpeed;
};
// Phone places; tablets multiply x by 1.42 and y by 1.6.
constexpr GearPlace kGears[] = {
    {"mainmenu_gear_sm", 120, 150, 15},
    {"mainmenu_gear_lg", 270, 310, -5},
    {"mainmenu_gear_md", 110, 340, 10},
    {"mainmenu_gear_md", 320, 150, -10},
};

}  // namespace

std::vector<Gear> AddMenuMachine(Stage& stage, Group* parent) {
    const bool tablet = stage.Device().IsTablet();
    const double sx = tablet ? 1.42 : 1, sy = tablet ? 1.6 : 1;
    // Spans the visible width from the screen's own left edge, not just the content area.
    auto background =
        Rect::Create(parent, stage.ScreenOriginX(), 0, stage.VisibleWidth(), stage.ContentHeight());
    background->fill = Color{40, 22, 60, 255};
    std::vector<Gear> gears;
    for (const GearPlace& g : kGears) {
        auto image = Image::Create(parent, ImageVariant(g.base, stage.Device()));
        image->x = g.x * sx;
        image->y = g.y * sy;
        gears.push_back({image, g.rotSpeed});
    }
    std::shared_ptr<Image> front;
    // The wide-screen front starts at the screen origin, the other two at the content's corner.
    if (tablet) {
        front = Image::Create(parent, "mainmenu_fgd_ipad.png");
        front->PlaceTopLeft(0, 0);
    } else if (stage.Device().IsWideScreen()) {
        front = Image::Create(parent, "mainmenu_fgd_ip5.png");
        front->PlaceTopLeft(stage.ScreenOriginX(), 0);
    } else {
        front = Image::Create(parent, "mainmenu_fgd.png");
        front->PlaceTopLeft(0, 0);
    }
    return gears;
}

// Scaling by dt keeps the speed independent of the frame rate: 15 degrees a second for 0.1 seconds
// turns a gear by 1.5 degrees.
void TurnGears(std::vector<Gear>& gears, double dt) {
    for (Gear& g : gears) g.image->rotation += g.rotSpeed * dt;
}

}  // namespace pibbet
