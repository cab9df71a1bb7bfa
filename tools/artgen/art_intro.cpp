// The opening story: a child on the street drops a coin in a gumball machine, and inside it
// Pibbet's capsule shakes until it breaks. Five panels with their overlays, the close-up of
// the machine whose coin the player taps, and the frame the story screens share.
#include <cmath>

#include "catalog.h"
#include "motifs.h"
#include "scenery.h"
#include "spider.h"

namespace pibbet::art {
namespace {

constexpr int kPanelW = 576, kPanelH = 420;  // phone units; a slide's picture
const Color kSkin = Hex(0xffd2a8), kHair = Hex(0x7a4a2a), kShirt = pal::sky;
const Color kBrick = Hex(0xc85a4a), kStreet = Hex(0x8a8fa0);

// Draws in phone units whatever the picture's size; returns the canvas in those units.
Canvas Phone(Canvas& c) {
    cairo_scale(c.cr, c.s, c.s);
    return {c.cr, c.w / c.s, c.h / c.s, 1};
}

// Where the story places an overlay at (ox, oy) from a slide's centre, in the phone units
// this picture is drawn in: the story stretches offsets by its own factors per layout.
struct Spot {
    double x, y;
};
Spot Offset(const Canvas& c, double ox, double oy) {
    const bool tablet = c.s > 1;
    return {ox * (tablet ? 1.42 : 0.98) / c.s, oy * (tablet ? 1.6 : 1.1) / c.s};
}

// A rounded panel edge in ink, like the tutorial cards.
void PanelEdge(Canvas& p) {
    RoundRect(p.cr, 3, 3, p.w - 6, p.h - 6, 22);
    Outline(p.cr, 6);
}

void ClipPanel(Canvas& p) {
    RoundRect(p.cr, 3, 3, p.w - 6, p.h - 6, 22);
    cairo_clip(p.cr);
}

void Coin(cairo_t* cr, double cx, double cy, double r) {
    Circle(cr, cx, cy, r);
    Plastic(cr, pal::gold, cy - r, cy + r);
    Outline(cr, r * 0.14);
    Circle(cr, cx, cy, r * 0.62);
    Outline(cr, r * 0.08, pal::gold.Darker(0.35));
    Shine(cr, cx - r * 0.3, cy - r * 0.4, r * 0.35, r * 0.2, 0.8);
}

// The gumball machine on the street: globe of gumballs on a cherry stand.
void StreetMachine(cairo_t* cr, double cx, double base, double k) {
    RoundRect(cr, cx - 38 * k, base - 110 * k, 76 * k, 110 * k, 10 * k);
    Plastic(cr, pal::cherry, base - 110 * k, base);
    Outline(cr, 3);
    Circle(cr, cx, base - 62 * k, 13 * k);
    Plastic(cr, pal::chrome, base - 75 * k, base - 49 * k);
    Outline(cr, 2);
    Circle(cr, cx, base - 160 * k, 56 * k);
    SetColor(cr, pal::white.Alpha(0.35));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    const Color balls[] = {pal::bubblegum, pal::lemon, pal::mint, pal::tangerine, pal::grape};
    Dice dice(7);
    for (int i = 0; i < 26; ++i) {
        double bx = cx + dice.Range(-50, 50) * k, by = base - 160 * k + dice.Range(-8, 52) * k;
        Circle(cr, bx, by, 11 * k);
        Plastic(cr, balls[i % 5], by - 11 * k, by + 11 * k);
        Outline(cr, 1.2);
    }
    cairo_restore(cr);
    Circle(cr, cx, base - 160 * k, 56 * k);
    Outline(cr, 3);
    Shine(cr, cx - 22 * k, base - 188 * k, 18 * k, 10 * k, 0.7);
}

// The child's head: eyes at (ex, ey) from its centre, shut when `closed`.
void ChildHead(cairo_t* cr, double cx, double cy, double r, bool closed) {
    Circle(cr, cx, cy, r);
    Plastic(cr, kSkin, cy - r, cy + r);
    Outline(cr, 4);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - r * 0.1, r * 1.02, M_PI * 1.05, M_PI * 1.95);
    cairo_close_path(cr);
    Plastic(cr, kHair, cy - r, cy);
    Outline(cr, 4);
    for (int side : {-1, 1}) {
        double ex = cx + side * r * 0.36, ey = cy + r * 0.12;
        if (closed) {
            cairo_new_path(cr);
            cairo_arc(cr, ex, ey - r * 0.04, r * 0.14, M_PI * 0.15, M_PI * 0.85);
            Outline(cr, 4);
        } else {
            Circle(cr, ex, ey, r * 0.14);
            Fill(cr, pal::white);
            Outline(cr, 3);
            Circle(cr, ex + r * 0.03, ey - r * 0.02, r * 0.07);
            Fill(cr, pal::ink);
            cairo_new_path(cr);
        }
    }
    Circle(cr, cx - r * 0.55, cy + r * 0.42, r * 0.12);
    Fill(cr, pal::bubblegum.Alpha(0.5));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.45, r * 0.22, M_PI * 0.15, M_PI * 0.85);
    Outline(cr, 4);
}

void Street(Canvas& p) {
    cairo_t* cr = p.cr;
    Wash(p, pal::sky.Lighter(0.3), pal::cream);
    for (int i = 0; i < 5; ++i) {
        double x = i * 140 - 20, top = 60 + (i % 2) * 40;
        cairo_rectangle(cr, x, top, 130, p.h);
        Plastic(cr, i % 2 ? kBrick : pal::tangerine.Lighter(0.3), top, p.h);
        Outline(cr, 3);
        for (int w = 0; w < 2; ++w) {
            RoundRect(cr, x + 20 + w * 55, top + 30, 36, 44, 6);
            Plastic(cr, pal::lemon.Lighter(0.4), top + 30, top + 74);
            Outline(cr, 2);
        }
    }
    cairo_rectangle(cr, 0, p.h - 110, p.w, 110);
    Plastic(cr, kStreet, p.h - 110, p.h);
    Outline(cr, 3);
    for (double x = 30; x < p.w; x += 120) {
        cairo_rectangle(cr, x, p.h - 45, 60, 8);
        Fill(cr, pal::white.Alpha(0.8));
        cairo_new_path(cr);
    }
}

void ChildFigure(cairo_t* cr, double cx, double feet, double k) {
    RoundRect(cr, cx - 26 * k, feet - 110 * k, 52 * k, 70 * k, 16 * k);
    Plastic(cr, kShirt, feet - 110 * k, feet - 40 * k);
    Outline(cr, 3);
    for (int side : {-1, 1}) {
        RoundRect(cr, cx + side * 14 * k - 9 * k, feet - 45 * k, 18 * k, 45 * k, 7 * k);
        Plastic(cr, pal::grape, feet - 45 * k, feet);
        Outline(cr, 3);
    }
    ChildHead(cr, cx, feet - 140 * k, 36 * k, false);
}

// 1: the street, a child with a coin walking up to the machine by the shop.
void PanelStreet(Canvas& c) {
    Canvas p = Phone(c);
    ClipPanel(p);
    Street(p);
    StreetMachine(p.cr, 430, p.h - 100, 1.0);
    ChildFigure(p.cr, 240, p.h - 70, 1.2);
    Coin(p.cr, 290, p.h - 170, 12);
    cairo_reset_clip(p.cr);
    PanelEdge(p);
}

// 2: the child looks up at the machine; its eyes are at (-155, -24) from the centre.
void PanelLook(Canvas& c) {
    const Spot eyes = Offset(c, -155, -24);
    Canvas p = Phone(c);
    ClipPanel(p);
    Street(p);
    StreetMachine(p.cr, 440, p.h + 20, 1.9);
    ChildHead(p.cr, p.w / 2 + eyes.x, p.h / 2 + eyes.y - 11, 95, false);
    cairo_reset_clip(p.cr);
    PanelEdge(p);
}

void BlinkLids(Canvas& c) {
    Canvas p = Phone(c);
    cairo_t* cr = p.cr;
    const double r = 95, cx = p.w / 2, cy = p.h / 2 - 11;
    for (int side : {-1, 1}) {
        double ex = cx + side * r * 0.36, ey = cy + r * 0.12;
        Circle(cr, ex, ey, r * 0.17);
        Fill(cr, kSkin);
        cairo_new_path(cr);
        cairo_arc(cr, ex, ey - r * 0.04, r * 0.14, M_PI * 0.15, M_PI * 0.85);
        Outline(cr, 4);
    }
}

// 3: the child holds the coin up to the machine; the coin shines at (-90, -108).
void PanelCoin(Canvas& c, bool closed) {
    const Spot shine = Offset(c, -90, -108);
    Canvas p = Phone(c);
    cairo_t* cr = p.cr;
    ClipPanel(p);
    Wash(p, pal::lemon.Lighter(0.5), pal::tangerine.Lighter(0.4));
    Sprinkles(p, 40, 5, 0.4);
    ChildHead(cr, p.w / 2 + 110, p.h / 2 + 60, 130, closed);
    // The arm up to the coin.
    cairo_new_path(cr);
    cairo_move_to(cr, p.w / 2 + 20, p.h + 10);
    const double hx = p.w / 2 + shine.x, hy = p.h / 2 + shine.y + 18;
    cairo_curve_to(cr, p.w / 2 - 20, p.h / 2 + 40, hx + 20, hy + 50, hx, hy);
    InkedStroke(cr, 42, 34, kShirt);
    Circle(cr, hx, hy, 26);
    Plastic(cr, kSkin, hy - 26, hy + 26);
    Outline(cr, 3);
    Coin(cr, hx, hy - 18, 28);
    cairo_reset_clip(cr);
    PanelEdge(p);
}

// 4: inside the machine, Pibbet's capsule among the gumballs; it shakes, then breaks open.
void PanelInside(Canvas& c, int frame) {
    Canvas p = Phone(c);
    cairo_t* cr = p.cr;
    ClipPanel(p);
    Wash(p, pal::night.Lighter(0.2), pal::night);
    GumballWall(p, 23, 30, 0.35);
    const double cx = p.w / 2 + (frame == 1 ? 10 : 0), cy = p.h / 2 + 10;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, frame == 1 ? 0.18 : 0);
    CapsuleGlass(cr, 0, 0, 100, false);
    SpiderLook look;
    look.eyeOpen = frame == 2 ? 1 : 0.8;
    look.lookY = frame == 2 ? -3 : 0;
    look.legSwing = frame == 2 ? 0.5 : (frame == 1 ? -0.3 : 0);
    DrawSpider(cr, 0, 20, 3.2, pal::grape, look);
    if (frame < 2) {
        CapsuleGlass(cr, 0, 0, 100, true);
    } else {
        // The broken half tumbles away.
        cairo_translate(cr, 150, -110);
        cairo_rotate(cr, 0.9);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 70, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        SetColor(cr, pal::white.Alpha(0.35));
        cairo_fill_preserve(cr);
        Outline(cr, 3);
    }
    cairo_restore(cr);
    if (frame == 2) {
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            Star(cr, cx + std::cos(a) * 150, cy + std::sin(a) * 130, 12, 5, 4);
            Fill(cr, pal::lemon);
            Outline(cr, 2);
        }
    }
    cairo_reset_clip(cr);
    PanelEdge(p);
}

// 5: the wall behind the close-up, seen round its mask.
void PanelWall(Canvas& c) {
    Canvas p = Phone(c);
    ClipPanel(p);
    Street(p);
    cairo_reset_clip(p.cr);
    PanelEdge(p);
}

void Mask(Canvas& c) {
    Canvas p = Phone(c);
    SetColor(p.cr, pal::ink);
    cairo_paint(p.cr);
    RoundRect(p.cr, 9, 9, p.w - 18, p.h - 18, 18);
    Fill(p.cr, pal::white);
    cairo_new_path(p.cr);
}

// The machine up close, 640 x 720; its own centre is the group's origin in the story. The
// coin plate sits at y -84, the knob at -50 and the door at +36 from it.
void MachineCloseup(Canvas& c) {
    Canvas p = Phone(c);
    cairo_t* cr = p.cr;
    const double cx = p.w / 2, cy = p.h / 2;
    Street(p);
    Circle(cr, cx, cy - 330, 230);
    SetColor(cr, pal::white.Alpha(0.35));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    Canvas globe{cr, p.w, cy - 100, 1};
    GumballWall(globe, 31, 26, 0.1);
    cairo_restore(cr);
    Circle(cr, cx, cy - 330, 230);
    Outline(cr, 5);
    Shine(cr, cx - 90, cy - 420, 70, 30, 0.6);
    RoundRect(cr, cx - 200, cy - 150, 400, 520, 40);
    Plastic(cr, pal::cherry, cy - 150, cy + 370);
    Outline(cr, 5);
    cairo_save(cr);
    RoundRect(cr, cx - 200, cy - 150, 400, 520, 40);
    cairo_clip(cr);
    Canvas body{cr, p.w, p.h, 1};
    Sprinkles(body, 60, 9, 0.5);
    cairo_restore(cr);
    cairo_rectangle(cr, cx - 215, cy - 165, 430, 30);
    Plastic(cr, pal::chrome, cy - 165, cy - 135);
    Outline(cr, 4);
    // The chute behind the door.
    RoundRect(cr, cx - 66, cy - 80, 136, 160, 20);
    Fill(cr, pal::night);
    Outline(cr, 4);
}

void CoinSlot(Canvas& c) {
    Canvas p = Phone(c);
    RoundRect(p.cr, 4, 4, p.w - 8, p.h - 8, 18);
    Plastic(p.cr, pal::chrome, 4, p.h - 4);
    Outline(p.cr, 4);
    RoundRect(p.cr, p.w / 2 - 20, 12, 40, 9, 4);
    Fill(p.cr, pal::ink);
    cairo_new_path(p.cr);
}

void Knob(Canvas& c) {
    Canvas p = Phone(c);
    cairo_t* cr = p.cr;
    const double cx = p.w / 2, cy = p.h / 2, r = p.w / 2 - 4;
    Circle(cr, cx, cy, r);
    Plastic(cr, pal::chrome, cy - r, cy + r);
    Outline(cr, 4);
    RoundRect(cr, cx - r * 0.9, cy - 11, r * 1.8, 22, 11);
    Plastic(cr, pal::chrome.Darker(0.15), cy - 11, cy + 11);
    Outline(cr, 3);
    Circle(cr, cx, cy, 10);
    Plastic(cr, pal::cherry, cy - 10, cy + 10);
    Outline(cr, 3);
    Shine(cr, cx - r * 0.35, cy - r * 0.5, r * 0.3, r * 0.15);
}

void Door(Canvas& c, bool open) {
    Canvas p = Phone(c);
    cairo_t* cr = p.cr;
    if (open) {
        // Flap lifted up: the dark chute below it.
        RoundRect(cr, 6, p.h * 0.45, p.w - 12, p.h * 0.5, 14);
        Fill(cr, Hex(0x0c0814));
        Outline(cr, 4);
        RoundRect(cr, 2, 4, p.w - 4, p.h * 0.38, 14);
        Plastic(cr, pal::chrome, 4, p.h * 0.38);
        Outline(cr, 4);
        return;
    }
    RoundRect(cr, 4, 4, p.w - 8, p.h - 8, 16);
    Plastic(cr, pal::chrome, 4, p.h - 4);
    Outline(cr, 4);
    RoundRect(cr, p.w / 2 - 24, p.h - 26, 48, 12, 6);
    Fill(cr, pal::ink.Alpha(0.6));
    cairo_new_path(cr);
}

void Glow(Canvas& c) {
    Canvas p = Phone(c);
    cairo_t* cr = p.cr;
    const double cx = p.w / 2, cy = p.h / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, p.w / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.2, 0);
    cairo_set_source(cr, g);
    Star(cr, cx, cy, p.w / 2, p.w / 6, 8);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Arrow(Canvas& c, bool next) {
    Canvas p = Phone(c);
    cairo_t* cr = p.cr;
    const double tip = next ? p.w - 5 : 5, back = next ? 5 : p.w - 5;
    Polygon(cr, {back, 6, tip, p.h / 2, back, p.h - 6});
    Plastic(cr, pal::lemon, 6, p.h - 6);
    Outline(cr, 4);
    Shine(cr, (tip + back) / 2, p.h * 0.3, p.w * 0.15, p.h * 0.12, 0.6);
}

void Background(Canvas& c) {
    Wash(c, pal::grape.Darker(0.4), pal::night);
    GumballWall(c, 41, 24 * c.h / kPhoneH, 0.7);
}

}  // namespace

void AddIntroArt(Catalog& cat) {
    cat.AddScreen("intro_bgd.png", "intro_bgd_ipad.png", "intro_bgd_ip5.png", Background);
    cat.AddPair("tallarrow_prev", 44, 120, [](Canvas& c) { Arrow(c, false); });
    cat.AddPair("tallarrow_next", 44, 120, [](Canvas& c) { Arrow(c, true); });
    cat.AddPair("intro_panel01", kPanelW, kPanelH, PanelStreet);
    cat.AddPair("intro_panel02", kPanelW, kPanelH, PanelLook);
    cat.AddPair("intro_blink", 110, 50, BlinkLids);
    cat.AddPair("intro_panel03", kPanelW, kPanelH, [](Canvas& c) { PanelCoin(c, false); });
    cat.AddPair("intro_panel03b", kPanelW, kPanelH, [](Canvas& c) { PanelCoin(c, true); });
    cat.AddPair("intro_panel04", kPanelW, kPanelH, [](Canvas& c) { PanelInside(c, 0); });
    cat.AddPair("intro_panel04b", kPanelW, kPanelH, [](Canvas& c) { PanelInside(c, 1); });
    cat.AddPair("intro_panel04c", kPanelW, kPanelH, [](Canvas& c) { PanelInside(c, 2); });
    cat.AddPair("intro_panel05", kPanelW, kPanelH, PanelWall);
    cat.AddPair("intro_outro_mask", kPanelW, kPanelH, Mask);
    cat.AddPair("outro_machine_closeup", 640, 720, MachineCloseup);
    cat.AddPair("intro_coin", 44, 44, [](Canvas& c) {
        Canvas p = Phone(c);
        Coin(p.cr, p.w / 2, p.h / 2, p.w / 2 - 3);
    });
    cat.AddPair("intro_glow", 130, 130, Glow);
    cat.AddPair("intro_coinslot", 170, 70, CoinSlot);
    cat.AddPair("intro_knob", 100, 100, Knob);
    cat.AddPair("outro_door_intact", 130, 110, [](Canvas& c) { Door(c, false); });
    cat.AddPair("intro_dooropen", 130, 190, [](Canvas& c) { Door(c, true); });
}

}  // namespace pibbet::art
