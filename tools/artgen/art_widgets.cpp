// Buttons, boxes, the sound slider and the toast panel: the controls every screen shares.
#include <cmath>

#include "catalog.h"
#include "motifs.h"

namespace pibbet::art {
namespace {

// "<base>_over" is the resting look and "<base>_click" the pressed one.
void AddRoundButton(Catalog& cat, const std::string& base, int size, Color color, Glyph glyph,
                    bool tablet = true) {
    for (bool pressed : {false, true}) {
        std::string name = base + (pressed ? "_click" : "_over");
        auto draw = [=](Canvas& c) { RoundButton(c, color, pressed, glyph); };
        if (tablet) {
            cat.AddPair(name, size, size, draw);
        } else {
            cat.Add(name + ".png", size, size, draw);
        }
    }
}

void TubeButton(Canvas& c, bool pressed) {
    // A candy tube: a striped cylinder with chrome caps.
    cairo_t* cr = c.cr;
    double lw = 2.5 * c.s, capW = 18 * c.s, y = 6 * c.s, h = c.h - 14 * c.s;
    if (pressed) y += 3 * c.s;
    if (!pressed) {
        RoundRect(cr, lw, y + 5 * c.s, c.w - 2 * lw, h, h / 2);
        SetColor(cr, pal::ink.Alpha(0.3));
        cairo_fill(cr);
    }
    Color body = pressed ? pal::bubblegum.Darker(0.15) : pal::bubblegum;
    RoundRect(cr, capW, y + 3 * c.s, c.w - 2 * capW, h - 6 * c.s, 6 * c.s);
    Plastic(cr, body, y, y + h);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    SetColor(cr, pal::white.Alpha(0.35));
    for (double x = capW - h; x < c.w; x += 22 * c.s) {
        Polygon(cr, {x, y + h, x + 10 * c.s, y + h, x + 10 * c.s + h, y, x + h, y});
        cairo_fill(cr);
    }
    cairo_restore(cr);
    Outline(cr, lw);
    for (double x : {lw, c.w - capW - lw}) {
        RoundRect(cr, x, y, capW, h, 7 * c.s);
        Plastic(cr, pressed ? pal::chrome.Darker(0.15) : pal::chrome, y, y + h);
        Outline(cr, lw);
    }
    if (!pressed) Shine(cr, c.w / 2, y + h * 0.28, c.w * 0.32, h * 0.12, 0.75);
}

void Checkmark(Canvas& c, bool on) {
    cairo_t* cr = c.cr;
    double m = 4 * c.s;
    RoundRect(cr, m, m, c.w - 2 * m, c.h - 2 * m, 9 * c.s);
    Plastic(cr, pal::cream, m, c.h - m);
    Outline(cr, 3 * c.s);
    if (!on) return;
    cairo_new_path(cr);
    cairo_move_to(cr, c.w * 0.22, c.h * 0.5);
    cairo_line_to(cr, c.w * 0.43, c.h * 0.74);
    cairo_line_to(cr, c.w * 0.86, c.h * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, pal::ink);
    cairo_set_line_width(cr, 10 * c.s);
    cairo_stroke_preserve(cr);
    SetColor(cr, pal::lime);
    cairo_set_line_width(cr, 6 * c.s);
    cairo_stroke(cr);
}

// The slider strip: ON on its left half, the knob in the middle, OFF on its right half. Sliding
// it left by half its width less the off offset hides ON behind the frame the options draw.
void SliderStrip(Canvas& c) {
    cairo_t* cr = c.cr;
    double lw = 2 * c.s, h = c.h - 2 * lw;
    RoundRect(cr, lw, lw, c.w - 2 * lw, h, h / 2);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, c.w / 2, c.h);
    Plastic(cr, pal::lime, 0, c.h);
    cairo_new_path(cr);
    cairo_rectangle(cr, c.w / 2, 0, c.w / 2, c.h);
    Plastic(cr, pal::cherry, 0, c.h);
    cairo_new_path(cr);
    cairo_restore(cr);
    Outline(cr, lw);
    Text(cr, "ON", c.w * 0.23, c.h / 2, 15 * c.s, pal::white, 1.5 * c.s);
    Text(cr, "OFF", c.w * 0.77, c.h / 2, 15 * c.s, pal::white, 1.5 * c.s);
    CandyDisc(cr, c.w / 2, c.h / 2, h / 2 + lw, pal::cream, false);
}

void Toast(Canvas& c) {
    // A ticket from the machine: a rounded cream panel with a cherry rim and a window at the
    // left for the medal icon.
    cairo_t* cr = c.cr;
    double lw = 3;
    RoundRect(cr, 4, 6, c.w - 8, c.h - 10, 22);
    SetColor(cr, pal::ink.Alpha(0.35));
    cairo_fill(cr);
    RoundRect(cr, 4, 3, c.w - 8, c.h - 10, 22);
    Plastic(cr, pal::cherry, 3, c.h - 7);
    Outline(cr, lw);
    RoundRect(cr, 12, 10, c.w - 24, c.h - 24, 16);
    Plastic(cr, pal::cream, 10, c.h - 14);
    Outline(cr, 2, pal::cherry.Darker(0.3));
    // Icon window: the icon's top-left sits 15 in from the panel's left and 10 down.
    RoundRect(cr, 15, 10, 96, c.h - 24, 12);
    Fill(cr, pal::aqua.Lighter(0.5));
    cairo_new_path(cr);
    Shine(cr, c.w * 0.55, 20, c.w * 0.3, 8, 0.8);
}

}  // namespace

void AddWidgetArt(Catalog& cat) {
    for (bool pressed : {false, true}) {
        cat.AddPair(pressed ? "btn_tube_click" : "btn_tube_over", 230, 70,
                    [=](Canvas& c) { TubeButton(c, pressed); });
        cat.AddPair(pressed ? "checkmark_on" : "checkmark_off", 44, 44,
                    [=](Canvas& c) { Checkmark(c, pressed); });
    }
    cat.AddPair("options_soundmusic_onoff", 100, 36, SliderStrip);
    // Toast: centred on its origin; the icon's top-left is at (-255, -45), the texts at x 44.
    cat.Add("achievement_popup.png", 540, 120, Toast);

    AddRoundButton(cat, "btn_back", 64, pal::aqua, glyph::Back);
    AddRoundButton(cat, "btn_pause", 48, pal::aqua, glyph::Pause);
    AddRoundButton(cat, "btn_achieve", 60, pal::lemon, glyph::Trophy);
    AddRoundButton(cat, "btn_leaders", 60, pal::sky, glyph::Podium);
    AddRoundButton(cat, "btn_levels", 64, pal::aqua, glyph::Grid);
    AddRoundButton(cat, "btn_wrench", 64, pal::tangerine, glyph::Wrench);
    AddRoundButton(cat, "btn_restart", 64, pal::lemon, glyph::Restart);
    AddRoundButton(cat, "btn_play", 64, pal::lime, glyph::Play);
    AddRoundButton(cat, "btn_reverse", 64, pal::lime,
                   [](cairo_t* cr, double cx, double cy, double r) {
                       // Play, pointing back.
                       cairo_save(cr);
                       cairo_translate(cr, cx, cy);
                       cairo_scale(cr, -1, 1);
                       glyph::Play(cr, 0, 0, r);
                       cairo_restore(cr);
                   });

    // Publish (globe) and share buttons of the summary, off = resting, on = pressed.
    for (bool pressed : {false, true}) {
        std::string state = pressed ? "_on_sm" : "_off_sm";
        cat.AddPair("btn_globe" + state, 64, 64,
                    [=](Canvas& c) { RoundButton(c, pal::sky, pressed, glyph::Globe); });
        cat.AddPair("btn_share" + state, 64, 64,
                    [=](Canvas& c) { RoundButton(c, pal::grape, pressed, glyph::Share); });
    }
    cat.AddPair("btn_facebook_share", 120, 44,
                [](Canvas& c) { PillButton(c, Hex(0x4a6fd0), false, "Share", 22); });

    // Maker's pages: a plain letter and a plain bird on rounded tiles.
    auto facebook = [](Canvas& c) {
        RoundRect(c.cr, 3 * c.s, 3 * c.s, c.w - 6 * c.s, c.h - 6 * c.s, 10 * c.s);
        Plastic(c.cr, Hex(0x4a6fd0), 0, c.h);
        Outline(c.cr, 2.5 * c.s);
        Text(c.cr, "f", c.w * 0.55, c.h * 0.55, 38 * c.s, pal::white, 1.5 * c.s);
    };
    auto twitter = [](Canvas& c) {
        cairo_t* cr = c.cr;
        RoundRect(cr, 3 * c.s, 3 * c.s, c.w - 6 * c.s, c.h - 6 * c.s, 10 * c.s);
        Plastic(cr, Hex(0x4ab8f0), 0, c.h);
        Outline(cr, 2.5 * c.s);
        double s = c.s;
        Circle(cr, 28 * s, 19 * s, 7 * s);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 10 * s, 18 * s);
        cairo_curve_to(cr, 12 * s, 32 * s, 24 * s, 36 * s, 34 * s, 24 * s);
        cairo_line_to(cr, 22 * s, 22 * s);
        cairo_close_path(cr);
        Polygon(cr, {34 * s, 16 * s, 41 * s, 15 * s, 35 * s, 21 * s});
        GlyphFill(cr, 1.2 * s);
    };
    // The share screens take the "_ipad" pair on phones and a larger one on tablets.
    using Draw = std::function<void(Canvas&)>;
    for (auto [base, draw] : {std::pair<const char*, Draw>{"facebook", facebook},
                              std::pair<const char*, Draw>{"twitter", twitter}}) {
        cat.AddPair(base, 48, 48, draw);
        cat.Add(std::string(base) + "_bigipad.png", 108, 108, draw, 108.0 / 48);
    }

    // The play screen's stick: a well and a knob, used as they stand on every device.
    cat.Add("joystick_bottom.png", 200, 200, [](Canvas& c) {
        cairo_t* cr = c.cr;
        Circle(cr, 100, 100, 96);
        SetColor(cr, pal::night.Alpha(0.35));
        cairo_fill_preserve(cr);
        Outline(cr, 4, pal::white.Alpha(0.5));
        Circle(cr, 100, 100, 24);
        Outline(cr, 3, pal::white.Alpha(0.3));
        for (int i = 0; i < 4; ++i) {
            double a = i * M_PI / 2;
            double x = 100 + std::cos(a) * 78, y = 100 + std::sin(a) * 78;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a);
            Polygon(cr, {8, 0, -5, -9, -5, 9});
            SetColor(cr, pal::white.Alpha(0.5));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    });
    cat.Add("joystick_top.png", 72, 72,
            [](Canvas& c) { CandyDisc(c.cr, 36, 36, 34, pal::bubblegum.Alpha(0.9), false); });
}

}  // namespace pibbet::art
