// The play screen's own panels: the power-up bar down the left edge, the pause panel, and the
// guide orb with its pointing hand of the first level.
#include <cmath>

#include "catalog.h"
#include "motifs.h"

namespace pibbet::art {
namespace {

// The bar is as wide as the title overlay's inset (127 on phones) and as tall as the screen;
// its slots sit at 0.26, 0.49 and 0.72 of the height and the shop button at 0.93.
void PowerUpBar(Canvas& c) {
    cairo_t* cr = c.cr;
    double k = c.s;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, c.w - 28 * k, 0);
    cairo_arc(cr, c.w - 28 * k, 28 * k, 24 * k, -M_PI / 2, 0);
    cairo_line_to(cr, c.w - 4 * k, c.h - 28 * k);
    cairo_arc(cr, c.w - 28 * k, c.h - 28 * k, 24 * k, 0, M_PI / 2);
    cairo_line_to(cr, 0, c.h);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, c.w, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, pal::cherry.Darker(0.2).r, pal::cherry.Darker(0.2).g,
                                     pal::cherry.Darker(0.2).b);
    cairo_pattern_add_color_stop_rgb(p, 1, pal::cherry.Lighter(0.2).r, pal::cherry.Lighter(0.2).g,
                                     pal::cherry.Lighter(0.2).b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, 3 * k);
    for (double f : {0.26, 0.49, 0.72}) {
        Circle(cr, c.w * 0.48, c.h * f, 44 * k);
        Fill(cr, pal::night.Alpha(0.35));
        Outline(cr, 2 * k, pal::cherry.Darker(0.4));
    }
    Text(cr, "Power", c.w * 0.48, c.h * 0.07, 20 * k, pal::white, 2 * k);
    Text(cr, "Ups!", c.w * 0.48, c.h * 0.12, 20 * k, pal::white, 2 * k);
}

void PowerUpSlot(Canvas& c, const Color& color, const Glyph& emblem, bool pressed) {
    RoundButton(c, color, pressed, emblem);
}

void Hourglass(cairo_t* cr, double x, double y, double r) {
    Polygon(cr, {x - r * 0.6, y - r * 0.9, x + r * 0.6, y - r * 0.9, x, y, x + r * 0.6, y + r * 0.9,
                 x - r * 0.6, y + r * 0.9, x, y});
    GlyphFill(cr, r * 0.1);
    Polygon(cr, {x - r * 0.3, y + r * 0.75, x + r * 0.3, y + r * 0.75, x, y + r * 0.35});
    Fill(cr, pal::lemon);
    cairo_new_path(cr);
}

void Bolt(cairo_t* cr, double x, double y, double r) {
    Polygon(cr, {x + r * 0.15, y - r, x - r * 0.55, y + r * 0.1, x - r * 0.05, y + r * 0.1,
                 x - r * 0.25, y + r, x + r * 0.55, y - r * 0.15, x + r * 0.05, y - r * 0.15});
    GlyphFill(cr, r * 0.1);
    Circle(cr, x, y, r * 1.05);
    cairo_move_to(cr, x - r * 0.75, y + r * 0.75);
    cairo_line_to(cr, x + r * 0.75, y - r * 0.75);
    Outline(cr, r * 0.18, pal::cherry);
}

void Rocket(cairo_t* cr, double x, double y, double r) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, M_PI / 4);
    Polygon(cr, {-r * 0.3, r * 0.5, 0, r * 1.1, r * 0.3, r * 0.5});
    Fill(cr, pal::lemon);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -r);
    cairo_curve_to(cr, r * 0.5, -r * 0.6, r * 0.4, r * 0.2, r * 0.32, r * 0.55);
    cairo_line_to(cr, -r * 0.32, r * 0.55);
    cairo_curve_to(cr, -r * 0.4, r * 0.2, -r * 0.5, -r * 0.6, 0, -r);
    GlyphFill(cr, r * 0.1);
    Circle(cr, 0, -r * 0.3, r * 0.16);
    Fill(cr, pal::sky);
    cairo_restore(cr);
    cairo_new_path(cr);
}

// Pause panel, top-left at the panel group's origin; the buttons stand at (75, 209),
// (166, 142), (237, 242) and the Options button at (140, height - 80).
void PausePanel(Canvas& c) {
    cairo_t* cr = c.cr;
    double k = c.h / kPhoneH;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, c.w - 40 * k, 0);
    cairo_curve_to(cr, c.w, 60 * k, c.w - 10 * k, c.h - 60 * k, c.w - 40 * k, c.h);
    cairo_line_to(cr, 0, c.h);
    cairo_close_path(cr);
    Plastic(cr, pal::grape, 0, c.h);
    Outline(cr, 4 * k);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, c.w - 40 * k, 0);
    cairo_curve_to(cr, c.w, 60 * k, c.w - 10 * k, c.h - 60 * k, c.w - 40 * k, c.h);
    cairo_line_to(cr, 0, c.h);
    cairo_close_path(cr);
    cairo_clip(cr);
    Sprinkles(c, 40, 4, 0.5);
    cairo_restore(cr);
    // A track of candy dots linking the three round buttons.
    const double spots[][2] = {{75, 209}, {166, 142}, {237, 242}};
    for (const auto& s : spots) {
        Circle(cr, s[0] * k, s[1] * k, 42 * k);
        Fill(cr, pal::night.Alpha(0.3));
        Outline(cr, 2 * k, pal::grape.Lighter(0.4));
    }
    RoundRect(cr, 20 * k, 10 * k, c.w - 70 * k, 50 * k, 25 * k);
    Fill(cr, pal::night.Alpha(0.35));
    cairo_new_path(cr);
    Text(cr, "Paused", 140 * k, 310 * k, 30 * k, pal::white, 2.5 * k);
}

// The guide orb of the first level: a glowing bubble the spider is led to.
void GuideOrb(Canvas& c) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = c.w / 2 - 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.2, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.8, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0.55, 0.95, 0.75, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.55, 0.95, 0.75, 0);
    Circle(cr, cx, cy, r);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Circle(cr, cx, cy, r * 0.55);
    Outline(cr, 3, pal::white.Alpha(0.8));
    Shine(cr, cx - r * 0.2, cy - r * 0.25, r * 0.2, r * 0.12, 0.9);
}

// A pointing finger in a white glove, tip at the top-left.
void Hand(Canvas& c) {
    cairo_t* cr = c.cr;
    double k = c.w / 80;
    cairo_scale(cr, k, k);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 10);
    cairo_curve_to(cr, 18, 4, 26, 6, 26, 12);
    cairo_line_to(cr, 32, 34);
    cairo_curve_to(cr, 40, 30, 46, 34, 46, 38);
    cairo_curve_to(cr, 54, 34, 60, 38, 60, 44);
    cairo_curve_to(cr, 68, 42, 72, 48, 70, 56);
    cairo_curve_to(cr, 68, 70, 58, 76, 46, 76);
    cairo_curve_to(cr, 32, 76, 26, 68, 24, 60);
    cairo_line_to(cr, 14, 14);
    cairo_close_path(cr);
    Plastic(cr, pal::white, 4, 76);
    Outline(cr, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 46, 40);
    cairo_line_to(cr, 48, 52);
    cairo_move_to(cr, 60, 46);
    cairo_line_to(cr, 60, 56);
    Outline(cr, 2);
}

}  // namespace

void AddPlayArt(Catalog& cat) {
    cat.AddPair("powerup_bar", 124, 480, PowerUpBar);
    struct Slot {
        const char* base;
        Color color;
        Glyph emblem;
    };
    const Slot slots[] = {{"powerup_btn_bullettime", pal::sky, Hourglass},
                          {"powerup_btn_powerdown", pal::chrome, Bolt},
                          {"powerup_btn_beatlevel", pal::tangerine, Rocket}};
    for (const Slot& slot : slots) {
        for (bool pressed : {false, true}) {
            Slot s = slot;
            cat.AddPair(std::string(s.base) + (pressed ? "_on" : "_off"), 80, 80,
                        [s, pressed](Canvas& c) { PowerUpSlot(c, s.color, s.emblem, pressed); });
        }
    }
    // "Get more" shop buttons in three sizes: small on the phone bar, medium on the tablet bar
    // and in the phone dressing room, large in the tablet dressing room.
    const std::pair<const char*, double> sizes[] = {{"sm", 1}, {"md", 1.5}, {"lg", 2.25}};
    for (const auto& [size, k] : sizes) {
        for (bool pressed : {false, true}) {
            std::string name =
                std::string("btn_getmore_") + (pressed ? "on_" : "off_") + size + ".png";
            double scale = k;
            cat.Add(
                name, int(std::lround(100 * k)), int(std::lround(36 * k)),
                [scale, pressed](Canvas& c) {
                    c.s = scale;
                    PillButton(c, pal::lime, pressed, "Get More", 16);
                },
                k);
        }
    }
    cat.Add("pausemenu_graphic.png", 300, kPhoneH, PausePanel);
    cat.Add("pausemenu_graphic_ipad.png", 480, kTabletH, PausePanel, 1.6);
    // The guide orb and its hand exist in one size for every device.
    cat.Add("waypoint_ipad.png", 100, 100, GuideOrb);
    cat.Add("hand_ipad.png", 80, 80, Hand);
    cat.Add("hand.png", 56, 56, Hand);
}

}  // namespace pibbet::art
