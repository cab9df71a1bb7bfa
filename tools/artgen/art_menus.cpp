// The main menu (machine front, gears, logo, the spider in his capsule and his eye), the
// loading screens and the launch pictures.
#include <cmath>

#include "catalog.h"
#include "motifs.h"
#include "scenery.h"
#include "spider.h"

namespace pibbet::art {
namespace {

// The main-menu spider, in his group's units (phone; tablets x1.5). The group's origin is the
// eye; place the group at (215, 250) on phones and (305, 400) on tablets, the centre of the
// machine's globe.
constexpr double kGlobeX = 215, kGlobeY = 250, kGlobeR = 150;
const Color kPibbet = pal::grape;

struct Part {
    const char* base;
    double w, h, cx, cy;  // size and centre in group units
};

// Pivots the menu turns them about: right arm left-centre, left leg bottom-centre, right leg
// bottom-left, the rest their centres.
const Part kParts[] = {
    {"capsule_back", 220, 220, 0, 10},     {"leg01_lft_antenna", 28, 48, -24, -74},
    {"leg02_rt_antenna", 28, 48, 24, -74}, {"leg06_lft_arm", 52, 36, -76, 4},
    {"leg03_rt_arm", 52, 36, 80, 4},       {"leg05_lft_leg", 30, 50, -28, 67},
    {"leg04_rt_leg", 30, 50, 31, 67},      {"capsule_front", 220, 220, 0, 10},
};

void Limb(cairo_t* cr, std::initializer_list<double> pts, double width) {
    cairo_new_path(cr);
    auto it = pts.begin();
    cairo_move_to(cr, it[0], it[1]);
    cairo_curve_to(cr, it[2], it[3], it[4], it[5], it[6], it[7]);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, pal::ink);
    cairo_set_line_width(cr, width + 5);
    cairo_stroke_preserve(cr);
    SetColor(cr, kPibbet.Darker(0.1));
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    SetColor(cr, kPibbet.Lighter(0.3));
    cairo_set_line_width(cr, width * 0.3);
    cairo_stroke(cr);
}

void Tip(cairo_t* cr, double x, double y, double r, const Color& c) {
    Circle(cr, x, y, r);
    Plastic(cr, c, y - r, y + r);
    Outline(cr, 2.2);
    Shine(cr, x - r * 0.3, y - r * 0.35, r * 0.35, r * 0.2, 0.8);
}

void DrawPart(cairo_t* cr, const std::string& base) {
    if (base == "capsule_back") {
        CapsuleGlass(cr, 0, 10, 105, false);
        // The body sits low in the capsule; the eye sprite goes over its middle.
        Circle(cr, 0, 8, 58);
        Plastic(cr, kPibbet, -50, 66);
        Outline(cr, 4);
        Shine(cr, -24, -26, 22, 12, 0.65);
        Circle(cr, 0, 0, 33);
        Fill(cr, kPibbet.Darker(0.3));
        cairo_new_path(cr);
    } else if (base == "leg01_lft_antenna" || base == "leg02_rt_antenna") {
        double side = base == "leg01_lft_antenna" ? -1 : 1;
        Limb(cr, {side * 14, -52, side * 18, -70, side * 26, -80, side * 30, -90}, 5);
        Tip(cr, side * 30, -90, 7, pal::lemon);
    } else if (base == "leg06_lft_arm") {
        Limb(cr, {-54, 8, -70, 8, -84, -2, -94, 10}, 9);
        Tip(cr, -96, 12, 6, kPibbet.Lighter(0.2));
    } else if (base == "leg03_rt_arm") {
        Limb(cr, {56, 6, 72, 6, 88, -4, 100, 6}, 9);
        Tip(cr, 102, 8, 6, kPibbet.Lighter(0.2));
    } else if (base == "leg05_lft_leg") {
        Limb(cr, {-28, 52, -30, 64, -30, 76, -32, 84}, 10);
        Tip(cr, -33, 86, 7, kPibbet.Darker(0.2));
    } else if (base == "leg04_rt_leg") {
        Limb(cr, {28, 52, 30, 64, 32, 76, 34, 84}, 10);
        Tip(cr, 35, 86, 7, kPibbet.Darker(0.2));
    } else if (base == "capsule_front") {
        CapsuleGlass(cr, 0, 10, 105, true);
    }
}

// The menu spider's eye: 54 frames of blink01 (look about, slow blink) then 24 of blink02
// (a quick double blink). Cells are 72 across on phones.
void EyeFrame(Canvas& c, int f) {
    cairo_t* cr = c.cr;
    double k = c.s, cx = c.w / 2, cy = c.h / 2;
    double open = 1, lx = 0, ly = 0;
    if (f < 54) {
        double t = f / 53.0;
        if (t < 0.35)
            lx = -9 * std::sin(t / 0.35 * M_PI);
        else if (t < 0.7)
            lx = 9 * std::sin((t - 0.35) / 0.35 * M_PI);
        if (t > 0.72) open = std::abs(std::cos((t - 0.72) / 0.28 * M_PI));
        ly = -2 * std::sin(t * M_PI);
    } else {
        double t = (f - 54) / 23.0;
        open = std::abs(std::cos(t * 2 * M_PI));
    }
    Circle(cr, cx, cy, 30 * k);
    Fill(cr, pal::white);
    Outline(cr, 3.5 * k);
    cairo_save(cr);
    Circle(cr, cx, cy, 28.5 * k);
    cairo_clip(cr);
    Circle(cr, cx + lx * k, cy + ly * k, 13 * k);
    Fill(cr, pal::ink);
    cairo_new_path(cr);
    Circle(cr, cx + (lx - 4.5) * k, cy + (ly - 5) * k, 4 * k);
    Fill(cr, pal::white);
    cairo_new_path(cr);
    // Upper and lower lids meet when the eye shuts.
    double edge = cy - 30 * k + (1 - open) * 32 * k;
    cairo_rectangle(cr, cx - 32 * k, cy - 32 * k, 64 * k, edge - (cy - 32 * k));
    Plastic(cr, kPibbet.Darker(0.05), cy - 32 * k, edge);
    cairo_new_path(cr);
    if (open < 0.99) {
        cairo_move_to(cr, cx - 30 * k, edge);
        cairo_line_to(cr, cx + 30 * k, edge);
        Outline(cr, 3 * k);
    }
    cairo_restore(cr);
    Shine(cr, cx - 12 * k, cy - 18 * k, 9 * k, 4 * k, 0.6);
}

Sheet BlinkSheet(bool tablet) {
    Sheet sheet;
    std::string suffix = tablet ? "_ipad" : "";
    sheet.image = "blink" + suffix + ".png";
    sheet.jsons = {"blink" + suffix + ".json"};
    sheet.s = tablet ? kTabletScale : 1;
    sheet.frameW = sheet.frameH = tablet ? 108 : 72;
    sheet.count = 78;
    sheet.draw = [](Canvas& c, int f, FrameOffset&) { EyeFrame(c, f); };
    Sequence one{"pibbet_blink01" + suffix, {}, 900, 1}, two{"pibbet_blink02" + suffix, {}, 400, 1};
    for (int k = 1; k <= 54; ++k) one.frames.push_back(k);
    for (int k = 55; k <= 78; ++k) two.frames.push_back(k);
    sheet.sequences = {one, two};
    return sheet;
}

// The machine's front: cherry plastic with the globe window (transparent, the gears and the
// spider show through) and a cream panel down the right for the buttons. gx is where the globe
// centre falls in this picture.
void MachineFront(Canvas& c, double gx, double gy, double gr, double s) {
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    Circle(cr, gx, gy, gr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Plastic(cr, pal::cherry, 0, c.h);
    cairo_new_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Candy stripes along the top and bottom rails.
    cairo_save(cr);
    cairo_rectangle(cr, 0, c.h - 26 * s, c.w, 26 * s);
    cairo_clip(cr);
    Stripes(c, pal::cream, pal::bubblegum, 14 * s, 0.6);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, c.h - 26 * s);
    cairo_line_to(cr, c.w, c.h - 26 * s);
    Outline(cr, 3 * s);
    // Chrome ring round the globe, with bolts.
    Circle(cr, gx, gy, gr + 10 * s);
    Circle(cr, gx, gy, gr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Plastic(cr, pal::chrome, gy - gr, gy + gr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Outline(cr, 3 * s);
    for (int k = 0; k < 12; ++k) {
        double a = k * M_PI / 6;
        Circle(cr, gx + std::cos(a) * (gr + 5 * s), gy + std::sin(a) * (gr + 5 * s), 2.5 * s);
    }
    Fill(cr, pal::ink.Alpha(0.6));
    cairo_new_path(cr);
    // Button panel: the text buttons stack here, centred near x = right - 150.
    double px = c.w - 280 * s, pw = 265 * s;
    RoundRect(cr, px, 120 * s, pw, c.h - 160 * s, 24 * s);
    Plastic(cr, pal::cream, 120 * s, c.h);
    Outline(cr, 3 * s);
    // Sprinkles on the plastic, kept off the globe.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, c.w, c.h - 26 * s);
    Circle(cr, gx, gy, gr + 14 * s);
    RoundRect(cr, px - 4 * s, 116 * s, pw + 8 * s, c.h - 152 * s, 26 * s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    Sprinkles(c, int(c.w * c.h / 1800 / s / s), 3, 0.8);
    cairo_restore(cr);
    Shine(cr, c.w * 0.5, 18 * s, c.w * 0.45, 8 * s, 0.35);
}

void LoadingScreen(Canvas& c) {
    cairo_t* cr = c.cr;
    double s = c.h / kPhoneH;
    Wash(c, pal::grape.Darker(0.45), pal::night);
    GumballWall(c, 17, 26 * s, 0.65);
    double cx = c.w / 2;
    RoundRect(cr, cx - 220 * s, 120 * s, 440 * s, 240 * s, 36 * s);
    Plastic(cr, pal::cream, 120 * s, 360 * s);
    Outline(cr, 4 * s);
    Logo(cr, cx, 190 * s, 80 * s);
    SpiderLook look;
    look.eyeOpen = 0.9;
    look.lookX = 3;
    DrawSpider(cr, cx - 110 * s, 300 * s, 1.6 * s, kPibbet, look);
    Text(cr, "Loading...", cx + 30 * s, 300 * s, 34 * s, pal::cherry, 2.5 * s, pal::white);
}

void Splash(Canvas& c) {
    cairo_t* cr = c.cr;
    SetColor(cr, pal::white);
    cairo_paint(cr);
    double cx = c.w / 2;
    Logo(cr, cx, 190, 110);
    SpiderLook look;
    look.eyeOpen = 0.9;
    DrawSpider(cr, cx, 330, 2.6, kPibbet, look);
}

}  // namespace

void AddMenuArt(Catalog& cat) {
    for (const Part& part : kParts) {
        std::string base = part.base;
        Part p = part;
        cat.AddPair(base, int(p.w), int(p.h), [p, base](Canvas& c) {
            cairo_scale(c.cr, c.s, c.s);
            cairo_translate(c.cr, p.w / 2 - p.cx, p.h / 2 - p.cy);
            DrawPart(c.cr, base);
        });
    }
    cat.AddSheet(BlinkSheet(false));
    cat.AddSheet(BlinkSheet(true));

    cat.Add("mainmenu_fgd.png", kPhoneW, kPhoneH,
            [](Canvas& c) { MachineFront(c, kGlobeX, kGlobeY, kGlobeR, 1); });
    // Wide phones: the picture's left edge is the screen's, 66 left of the content area.
    cat.Add("mainmenu_fgd_ip5.png", kWideW, kPhoneH, [](Canvas& c) {
        MachineFront(c, kGlobeX + (kWideW - kPhoneW) / 2.0, kGlobeY, kGlobeR, 1);
    });
    cat.Add("mainmenu_fgd_ipad.png", kTabletW, kTabletH, [](Canvas& c) {
        MachineFront(c, kGlobeX * 1.42, kGlobeY * 1.6, kGlobeR * kTabletScale, kTabletScale);
    });
    cat.AddPair("mainmenu_gear_sm", 90, 90, [](Canvas& c) { MenuGear(c, pal::lemon, 10); });
    cat.AddPair("mainmenu_gear_md", 140, 140, [](Canvas& c) { MenuGear(c, pal::mint, 14); });
    cat.AddPair("mainmenu_gear_lg", 220, 220, [](Canvas& c) { MenuGear(c, pal::sky, 20); });
    // Shown at 0.75 on phones and at its own size on tablets.
    cat.Add("intro_velklogo.png", 360, 150, [](Canvas& c) { Logo(c.cr, c.w / 2, c.h / 2, 120); });
    cat.Add("intro_velklogo_ipad.png", 384, 160,
            [](Canvas& c) { Logo(c.cr, c.w / 2, c.h / 2, 128); });

    cat.AddScreen("loading_screen.jpg", "loading_screen_ipad.jpg", "loading_screen_ip5.png",
                  LoadingScreen);
    cat.Add("Default-Landscape.png", kPhoneW, kPhoneH, Splash);
    cat.Add("Default-Long.png", kWideW, kPhoneH, Splash);
}

}  // namespace pibbet::art
