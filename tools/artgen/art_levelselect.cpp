// The level select: one painted backdrop per act, the level tiles and their small medals.
#include <algorithm>
#include <cmath>

#include "catalog.h"
#include "motifs.h"
#include "scenery.h"
#include "spider.h"

namespace pibbet::art {
namespace {

struct ActLook {
    Color top, bottom, panel, trim;
    unsigned seed;
};

const ActLook kActs[] = {
    {Hex(0xffb0d4), Hex(0xd85a9a), pal::cream, pal::cherry, 1},
    {Hex(0x8ae6f0), Hex(0x2a8aa8), Hex(0xe6fbff), pal::aqua.Darker(0.3), 2},
    {Hex(0x6a4aa8), Hex(0x221838), Hex(0xe8defa), pal::grape.Darker(0.3), 3},
};

// The page: five columns of tiles right of the level-0 tile, three rows, a title above.
void ActBackdrop(Canvas& c, int act) {
    cairo_t* cr = c.cr;
    const ActLook& look = kActs[act - 1];
    bool tablet = c.w == kTabletW;
    // Wide phones: the picture is centred on the content area, so it starts 66 to its left.
    double dx = tablet ? 0 : (c.w - kPhoneW) / 2;
    double s = tablet ? 124 : 82, ox = (tablet ? 290 : 230) + dx, oy = tablet ? 200 : 130;
    double k = tablet ? 1.5 : 1;
    Wash(c, look.top, look.bottom);
    if (act == 1) GumballWall(c, look.seed, 30 * k, 0.4);
    if (act == 2) {
        // Pipes crossing the back wall.
        for (int i = 0; i < 6; ++i) {
            double y = (40 + i * 80) * k;
            cairo_rectangle(cr, 0, y, c.w, 26 * k);
            Plastic(cr, pal::aqua.Darker(0.2), y, y + 26 * k);
            for (double x = 60 * k + i * 30 * k; x < c.w; x += 180 * k) {
                cairo_rectangle(cr, x, y - 4 * k, 16 * k, 34 * k);
                Plastic(cr, pal::chrome, y, y + 26 * k);
            }
        }
        cairo_new_path(cr);
    }
    if (act == 3) {
        for (int i = 0; i < 7; ++i) {
            double r = (50 + (i % 3) * 30) * k;
            double x = (i * 130 + 40) * k, y = (i % 2 ? 380 : 90) * k;
            Gear(cr, x, y, r, r * 0.82, 12 + i, r * 0.2);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            Fill(cr, look.top.Lighter(0.1).Alpha(0.6));
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_new_path(cr);
        }
    }
    // The tray the tiles sit in.
    double left = ox - s * 0.6, right = std::min(c.w - 6 * k, ox + 5 * s + s * 0.6);
    double top = oy + s * 0.4, bottom = oy + 3 * s + s * 0.6;
    RoundRect(cr, left + 6 * k, top + 8 * k, right - left, bottom - top, 26 * k);
    SetColor(cr, pal::ink.Alpha(0.3));
    cairo_fill(cr);
    RoundRect(cr, left, top, right - left, bottom - top, 26 * k);
    Plastic(cr, look.panel, top, bottom);
    Outline(cr, 4 * k, look.trim);
    // Title plate.
    double tx = (left + right) / 2, ty = top - 55 * k;
    RoundRect(cr, tx - 110 * k, ty - 30 * k, 220 * k, 60 * k, 30 * k);
    Plastic(cr, look.trim, ty - 30 * k, ty + 30 * k);
    Outline(cr, 3 * k);
    Text(cr, "Act " + std::to_string(act), tx, ty, 40 * k, pal::white, 3 * k);
    // The page markers are white dots drawn over the foot of the picture: a dark track under
    // them keeps them seen on the light walls of acts 1 and 2.
    double r = tablet ? 10 : 6, h = tablet ? kTabletH : kPhoneH;
    double cx = (tablet ? kTabletW : kPhoneW) / 2.0 + dx + 2 * r, cy = h - (10 + r);
    RoundRect(cr, cx - 12 * r, cy - 1.9 * r, 24 * r, 3.8 * r, 1.9 * r);
    SetColor(cr, pal::ink.Alpha(0.55));
    cairo_fill_preserve(cr);
    Outline(cr, 1.5 * k, pal::white.Alpha(0.35));
    // Pibbet peeks in from the left of the tray.
    SpiderLook peek;
    peek.lookX = 4;
    peek.eyeOpen = 0.85;
    DrawSpider(cr, left - 10 * k, bottom - 10 * k, 2.2 * k, pal::grape, peek);
}

// Tiles: a candy button; the number sits a little above the middle, the medals along the foot.
void Tile(Canvas& c, const Color& face, const Color& rim, bool locked) {
    cairo_t* cr = c.cr;
    double k = c.s, m = 3 * k, w = c.w - 2 * m;
    RoundRect(cr, m, m + 3 * k, w, w - 3 * k, 16 * k);
    SetColor(cr, pal::ink.Alpha(0.3));
    cairo_fill(cr);
    RoundRect(cr, m, m, w, w - 3 * k, 16 * k);
    Plastic(cr, rim, m, m + w);
    Outline(cr, 2.5 * k);
    RoundRect(cr, m + 6 * k, m + 6 * k, w - 12 * k, w - 22 * k, 11 * k);
    Plastic(cr, face, m + 6 * k, m + w - 16 * k);
    Outline(cr, 1.5 * k, rim.Darker(0.3));
    if (locked) glyph::Lock(cr, c.w / 2, c.h / 2 - 6 * k, 16 * k);
    Shine(cr, c.w * 0.4, m + 12 * k, w * 0.3, 5 * k, 0.7);
}

}  // namespace

void AddLevelSelectArt(Catalog& cat) {
    for (int act = 1; act <= 3; ++act) {
        std::string base = "levelselect_act" + std::to_string(act);
        cat.AddScreen(base + ".jpg", base + "_ipad.jpg", base + "_ip5.png",
                      [act](Canvas& c) { ActBackdrop(c, act); });
    }
    cat.AddPair("btn_level", 70, 70, [](Canvas& c) { Tile(c, pal::cream, pal::bubblegum, false); });
    cat.AddPair("level0_box", 70, 70, [](Canvas& c) {
        Tile(c, pal::lemon.Lighter(0.5), pal::tangerine, false);
        Star(c.cr, c.w * 0.82, c.h * 0.2, 9 * c.s, 4 * c.s, 5);
        Fill(c.cr, pal::lemon);
        Outline(c.cr, 1.5 * c.s);
    });
    cat.AddPair("btn_levellocked", 70, 70,
                [](Canvas& c) { Tile(c, Hex(0xc8c4d0), Hex(0x8a8496), true); });
    const std::pair<const char*, Color> medals[] = {
        {"medal_bronze", pal::bronze}, {"medal_silver", pal::silver}, {"medal_gold", pal::gold}};
    for (const auto& [name, metal] : medals) {
        Color m = metal;
        cat.AddPair(name, 18, 18,
                    [m](Canvas& c) { Medal(c.cr, c.w / 2, c.h / 2, c.w / 2 - 1, m, false); });
    }
}

}  // namespace pibbet::art
