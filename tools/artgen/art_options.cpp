// The options screen (title, the sound and music frame, the toggle buttons, the credits
// window) and the medal browser (its wall, bubble, arms, hands and the spider watching).
#include <cmath>

#include "catalog.h"
#include "motifs.h"
#include "scenery.h"
#include "spider.h"

namespace pibbet::art {
namespace {

// A glyph's white shape with its ink outline, drawn by the caller's path.
void Stroke(cairo_t* cr, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    InkedStroke(cr, width * 2.2, width, pal::white);
}

// A red bar across a glyph: the thing switched off.
void Slash(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r * 0.9, cy + r * 0.9);
    cairo_line_to(cr, cx + r * 0.9, cy - r * 0.9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    InkedStroke(cr, r * 0.45, r * 0.25, pal::cherry);
}

void Finger(cairo_t* cr, double cx, double cy, double r) {
    // A fingertip pressing, with the ring of its touch.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.35, r * 0.75, M_PI * 1.1, M_PI * 1.9);
    Stroke(cr, r * 0.12);
    RoundRect(cr, cx - r * 0.28, cy - r * 0.9, r * 0.56, r * 1.5, r * 0.28);
    GlyphFill(cr, r * 0.1);
}

void Joystick(cairo_t* cr, double cx, double cy, double r) {
    RoundRect(cr, cx - r * 0.8, cy + r * 0.45, r * 1.6, r * 0.45, r * 0.15);
    GlyphFill(cr, r * 0.1);
    cairo_move_to(cr, cx, cy + r * 0.45);
    cairo_line_to(cr, cx, cy - r * 0.3);
    Stroke(cr, r * 0.16);
    Circle(cr, cx, cy - r * 0.5, r * 0.38);
    Plastic(cr, pal::cherry, cy - r * 0.9, cy - r * 0.1);
    Outline(cr, r * 0.1);
}

void Clock(cairo_t* cr, double cx, double cy, double r) {
    Circle(cr, cx, cy, r * 0.85);
    GlyphFill(cr, r * 0.1);
    cairo_move_to(cr, cx, cy - r * 0.55);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.4, cy + r * 0.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, pal::ink);
    cairo_set_line_width(cr, r * 0.14);
    cairo_stroke(cr);
}

void Buzz(cairo_t* cr, double cx, double cy, double r) {
    // A phone with the wiggles of its buzz either side.
    RoundRect(cr, cx - r * 0.35, cy - r * 0.75, r * 0.7, r * 1.5, r * 0.15);
    GlyphFill(cr, r * 0.1);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + side * r * 0.6, cy - r * 0.45);
        cairo_line_to(cr, cx + side * r * 0.85, cy - r * 0.2);
        cairo_line_to(cr, cx + side * r * 0.6, cy + r * 0.05);
        cairo_line_to(cr, cx + side * r * 0.85, cy + r * 0.3);
        Stroke(cr, r * 0.1);
    }
}

void Shake(cairo_t* cr, double cx, double cy, double r) {
    // Two arrows chasing each other: shaking swaps the controls.
    for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r * 0.65, side > 0 ? M_PI * 1.15 : M_PI * 0.15,
                  side > 0 ? M_PI * 1.85 : M_PI * 0.85);
        Stroke(cr, r * 0.14);
        double a = side > 0 ? M_PI * 1.85 : M_PI * 0.85;
        double tx = cx + std::cos(a) * r * 0.65, ty = cy + std::sin(a) * r * 0.65;
        Polygon(cr, {tx - side * r * 0.3, ty - side * r * 0.05, tx + side * r * 0.15,
                     ty + side * r * 0.35, tx + side * r * 0.2, ty - side * r * 0.25});
        GlyphFill(cr, r * 0.06);
    }
}

void ToggleArt(Catalog& cat, const std::string& base, const Color& color, Glyph glyph, bool off) {
    for (bool pressed : {false, true}) {
        cat.AddPair(base + (pressed ? "_on" : "_off"), 54, 54, [=](Canvas& c) {
            RoundButton(c, off ? color.Darker(0.25) : color, pressed,
                        [glyph, off](cairo_t* cr, double x, double y, double r) {
                            glyph(cr, x, y, r);
                            if (off) Slash(cr, x, y, r);
                        });
        });
    }
}

// The sound and music frame: a cream plate with a window for each switch. The switches are
// centred 40 right of the plate's centre, 28 above and 32 below it (tablets x 1.42, y 1.6);
// a switch shows the part of its strip from 50 left of its centre to 16 right (tablets 75
// and 22).
void SoundFrame(Canvas& c, bool tablet) {
    cairo_t* cr = c.cr;
    double s = c.s, cx = c.w / 2, cy = c.h / 2;
    double sx = tablet ? 1.42 : 1, sy = tablet ? 1.6 : 1;
    double left = tablet ? 75 : 50, right = tablet ? 22 : 16, half = 18 * s;
    RoundRect(cr, 3 * s, 3 * s, c.w - 6 * s, c.h - 6 * s, 22 * s);
    for (double dy : {-28.0, 32.0}) {
        double wx = cx + 40 * sx - left, wy = cy + dy * sy - half;
        RoundRect(cr, wx, wy, left + right, 2 * half, half);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Plastic(cr, pal::cream, 0, c.h);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Outline(cr, 3 * s);
    for (double dy : {-28.0, 32.0}) {
        double wx = cx + 40 * sx - left, wy = cy + dy * sy - half;
        RoundRect(cr, wx, wy, left + right, 2 * half, half);
        Outline(cr, 3 * s);
    }
    Text(cr, "Sound", cx - 62 * sx, cy - 28 * sy, 20 * s, pal::grape, 0, pal::ink, Anchor::Center);
    Text(cr, "Music", cx - 62 * sx, cy + 32 * sy, 20 * s, pal::grape, 0, pal::ink, Anchor::Center);
}

// The credits' window: a cherry frame round a clear window. Its top is where the lines
// leave it, 140 above its centre on every device; its bottom is 130 below (tablets x 1.6).
constexpr double kCreditsW = 400, kCreditsTop = 140, kCreditsBottom = 130;

void CreditsWindowPath(cairo_t* cr, double cx, double cy, double s, double k) {
    RoundRect(cr, cx - (kCreditsW / 2 - 24) * s, cy - kCreditsTop, (kCreditsW - 48) * s,
              kCreditsTop + kCreditsBottom * k, 16 * s);
}

void CreditsFrame(Canvas& c, double k) {
    cairo_t* cr = c.cr;
    double s = c.s, cx = c.w / 2, cy = c.h / 2;
    RoundRect(cr, 3 * s, 3 * s, c.w - 6 * s, c.h - 6 * s, 26 * s);
    CreditsWindowPath(cr, cx, cy, s, k);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Plastic(cr, pal::cherry, 0, c.h);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Outline(cr, 3 * s);
    // The glass: a pale wash, so that the black lines read.
    CreditsWindowPath(cr, cx, cy, s, k);
    Fill(cr, pal::cream.Alpha(0.92));
    Outline(cr, 3 * s);
    Text(cr, "Credits", cx, cy - kCreditsTop - 9 * s, 20 * s, pal::white, 2 * s);
}

void CreditsMask(Canvas& c, double k) {
    SetColor(c.cr, Hex(0x000000));
    cairo_paint(c.cr);
    CreditsWindowPath(c.cr, c.w / 2, c.h / 2, c.s, k);
    Fill(c.cr, pal::white);
    cairo_new_path(c.cr);
}

// The medal browser's wall: the machine's dark inside with shelves of gumballs.
void MedalWall(Canvas& c) {
    Wash(c, pal::night, pal::grape.Darker(0.4));
    GumballWall(c, 44, 26 * c.h / kPhoneH, 0.8);
}

void Bubble(Canvas& c) {
    cairo_t* cr = c.cr;
    double s = c.s;
    cairo_new_path(cr);
    RoundRect(cr, 4 * s, 4 * s, c.w - 8 * s, c.h - 40 * s, 30 * s);
    Polygon(cr, {c.w * 0.3, c.h - 38 * s, c.w * 0.22, c.h - 4 * s, c.w * 0.45, c.h - 38 * s});
    Fill(cr, pal::white);
    cairo_new_path(cr);
    RoundRect(cr, 4 * s, 4 * s, c.w - 8 * s, c.h - 40 * s, 30 * s);
    Outline(cr, 3.5 * s);
    // The tail's outline, then its join with the bubble painted over.
    Polygon(cr, {c.w * 0.3, c.h - 38 * s, c.w * 0.22, c.h - 4 * s, c.w * 0.45, c.h - 38 * s});
    Outline(cr, 3.5 * s);
    cairo_move_to(cr, c.w * 0.3 + 3 * s, c.h - 38 * s);
    cairo_line_to(cr, c.w * 0.45 - 4 * s, c.h - 38 * s);
    SetColor(cr, pal::white);
    cairo_set_line_width(cr, 5 * s);
    cairo_stroke(cr);
}

// A hand's capsule: a clear candy capsule with a number plate at the bottom.
void Capsule(Canvas& c) {
    cairo_t* cr = c.cr;
    double s = c.s;
    RoundRect(cr, 4 * s, 4 * s, c.w - 8 * s, c.h - 8 * s, (c.w - 8 * s) / 2);
    Plastic(cr, pal::aqua.Lighter(0.45), 4 * s, c.h - 4 * s);
    Outline(cr, 3.5 * s);
    RoundRect(cr, c.w * 0.25, c.h * 0.72, c.w * 0.5, c.h * 0.19, 8 * s);
    Plastic(cr, pal::lemon, c.h * 0.72, c.h * 0.91);
    Outline(cr, 2.5 * s);
    Shine(cr, c.w * 0.35, c.h * 0.12, c.w * 0.18, c.h * 0.04, 0.7);
}

// An arm from the pivot (the picture's left edge) out to the hand (its right edge).
void Arm(Canvas& c) {
    cairo_t* cr = c.cr;
    double s = c.s, cy = c.h / 2;
    cairo_rectangle(cr, 0, cy - 7 * s, c.w - 10 * s, 14 * s);
    Plastic(cr, pal::chrome, cy - 7 * s, cy + 7 * s);
    Outline(cr, 2.5 * s);
    for (double x = 30 * s; x < c.w - 20 * s; x += 60 * s) {
        Circle(cr, x, cy, 3 * s);
        Fill(cr, pal::ink.Alpha(0.5));
        cairo_new_path(cr);
    }
    Circle(cr, 12 * s, cy, 11 * s);
    Plastic(cr, pal::cherry, cy - 11 * s, cy + 11 * s);
    Outline(cr, 2.5 * s);
}

void Watcher(Canvas& c) {
    SpiderLook look;
    look.eyeOpen = 1;
    look.lookX = 4;
    look.lookY = -3;
    DrawSpider(c.cr, c.w / 2, c.h * 0.55, 3.2 * c.s, pal::grape, look);
}

}  // namespace

void AddOptionsArt(Catalog& cat) {
    cat.AddPair("options_title", 240, 56, [](Canvas& c) {
        RoundRect(c.cr, 3 * c.s, 3 * c.s, c.w - 6 * c.s, c.h - 6 * c.s, 22 * c.s);
        Plastic(c.cr, pal::grape, 0, c.h);
        Outline(c.cr, 3 * c.s);
        Text(c.cr, "Options", c.w / 2, c.h / 2, 30 * c.s, pal::white, 2.5 * c.s);
    });
    cat.Add("options_soundmusic_frame.png", 240, 150, [](Canvas& c) { SoundFrame(c, false); });
    cat.Add(
        "options_soundmusic_frame_ipad.png", 360, 225, [](Canvas& c) { SoundFrame(c, true); },
        kTabletScale);
    ToggleArt(cat, "btn_switch", pal::lemon, Shake, false);
    ToggleArt(cat, "btn_noswitch", pal::lemon, Shake, true);
    ToggleArt(cat, "btn_finger", pal::bubblegum, Finger, false);
    ToggleArt(cat, "btn_joystick", pal::sky, Joystick, false);
    ToggleArt(cat, "btn_timer", pal::mint, Clock, false);
    ToggleArt(cat, "btn_notimer", pal::mint, Clock, true);
    ToggleArt(cat, "btn_vibrate", pal::tangerine, Buzz, false);
    ToggleArt(cat, "btn_novibrate", pal::tangerine, Buzz, true);
    cat.Add("options_credits_frame.png", 400, 340, [](Canvas& c) { CreditsFrame(c, 1); });
    cat.Add(
        "options_credits_frame_ipad.png", 600, 544, [](Canvas& c) { CreditsFrame(c, 1.6); },
        kTabletScale);
    cat.Add("credits_window_mask.png", 400, 340, [](Canvas& c) { CreditsMask(c, 1); });
    cat.Add(
        "credits_window_mask_ipad.png", 600, 544, [](Canvas& c) { CreditsMask(c, 1.6); },
        kTabletScale);

    cat.AddScreen("achievement_bgd.png", "achievement_bgd_ipad.png", "achievement_bgd_ip5.png",
                  MedalWall);
    cat.AddPair("achievement_bubble", 300, 230, Bubble);
    cat.AddPair("achievement_capsule", 124, 160, Capsule);
    cat.AddPair("achievement_arm", 345, 24, Arm);
    cat.AddPair("achievement_pibbet", 200, 170, Watcher);
}

}  // namespace pibbet::art
