// The acts' backdrops behind play and the calm decorations laid over them. They are kept
// dark and low in contrast, so that pegs, hazards and the spider stand out at phone size.
#include <cmath>

#include "catalog.h"
#include "motifs.h"
#include "scenery.h"

namespace pibbet::art {
namespace {

// Big enough that, scaled up by the play state, it still covers a tablet's view with room
// to drift.
constexpr int kBackdropW = 960, kBackdropH = 720;

void RadialVignette(Canvas& c, double alpha) {
    cairo_pattern_t* p =
        cairo_pattern_create_radial(c.w / 2, c.h / 2, c.h * 0.3, c.w / 2, c.h / 2, c.w * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, alpha);
    cairo_set_source(c.cr, p);
    cairo_paint(c.cr);
    cairo_pattern_destroy(p);
}

void Rivets(cairo_t* cr, double x, double y, double w, double h, const Color& col) {
    for (double rx : {x + 12, x + w - 12})
        for (double ry : {y + 12, y + h - 12}) Circle(cr, rx, ry, 3.5);
    Fill(cr, col);
    cairo_new_path(cr);
}

// Act 1: the machine's front seen from close by, in the dark of the shop: painted panels,
// faint candy stripes and, through a dim window, the gumballs.
void FrontBackdrop(Canvas& c) {
    cairo_t* cr = c.cr;
    Wash(c, Hex(0x3a2146), Hex(0x1e1026));
    cairo_save(cr);
    Stripes(c, Hex(0xffffff, 0.0), Hex(0xffffff, 0.025), 46, 0.5);
    cairo_restore(cr);
    // Panels of the casing with their seams and rivets.
    const Color panel = Hex(0x4a2a58, 0.55), seam = Hex(0x120818, 0.6);
    for (int i = 0; i < 3; ++i) {
        double x = 30 + i * 310, y = 40, w = 280, h = 640;
        RoundRect(cr, x, y, w, h, 24);
        Fill(cr, panel);
        Outline(cr, 4, seam);
        Rivets(cr, x, y, w, h, Hex(0x6a4a78, 0.7));
    }
    // The window onto the gumballs, darkened behind its glass.
    cairo_save(cr);
    RoundRect(cr, 350, 150, 260, 300, 120);
    cairo_clip(cr);
    Canvas window{cr, c.w, c.h, c.s};
    GumballWall(window, 11, 26, 0.88);
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    SetColor(cr, Hex(0x1e1026, 0.55));
    cairo_fill(cr);
    cairo_restore(cr);
    RoundRect(cr, 350, 150, 260, 300, 120);
    Outline(cr, 8, Hex(0x5a3a68, 0.8));
    SetColor(cr, pal::white.Alpha(0.04));
    Polygon(cr, {390, 170, 450, 160, 380, 430, 362, 400});
    cairo_fill(cr);
    RadialVignette(c, 0.45);
}

void Pipe(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Color& col) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    PipeStroke(cr, width, col, 0.06);
}

// Act 2: behind the casing, the pipes and workings that carry the gumballs.
void WorkingsBackdrop(Canvas& c) {
    cairo_t* cr = c.cr;
    Wash(c, Hex(0x123038), Hex(0x08161c));
    const Color pipe = Hex(0x1c4650), thin = Hex(0x183a44);
    for (int i = 0; i < 4; ++i) Pipe(cr, 0, 90 + i * 170, c.w, 90 + i * 170, 34, pipe);
    for (int i = 0; i < 5; ++i) {
        double x = 80 + i * 200;
        Pipe(cr, x, 0, x, c.h, 22, thin);
    }
    // Collars where the pipes cross.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j) {
            double x = 80 + j * 200, y = 90 + i * 170;
            RoundRect(cr, x - 20, y - 24, 40, 48, 6);
            Fill(cr, Hex(0x24545e, 0.8));
            Outline(cr, 2, Hex(0x061418, 0.7));
        }
    RadialVignette(c, 0.5);
}

// Act 3: the dark inner gears, barely lit.
void GearsBackdrop(Canvas& c) {
    cairo_t* cr = c.cr;
    Wash(c, Hex(0x1a1430), Hex(0x0a0814));
    Dice dice(5);
    for (int i = 0; i < 11; ++i) {
        double r = dice.Range(60, 150), x = dice.Range(0, c.w), y = dice.Range(0, c.h);
        Gear(cr, x, y, r, r * 0.84, 10 + i % 7, r * 0.25);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        Fill(cr, Hex(0x2a2244, 0.6));
        Outline(cr, 3, Hex(0x06040c, 0.6));
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    RadialVignette(c, 0.55);
}

// ---- act 1's decorations: dim parts of the machine's front ----

void Knob(Canvas& c) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = c.w / 2 - 3;
    Circle(cr, cx, cy, r);
    Plastic(cr, Hex(0x5a3a6a, 0.75), cy - r, cy + r);
    Outline(cr, 3, Hex(0x1a0c22, 0.7));
    cairo_rectangle(cr, cx - r * 0.75, cy - r * 0.16, r * 1.5, r * 0.32);
    Plastic(cr, Hex(0x6e4c7e, 0.8), cy - r * 0.16, cy + r * 0.16);
    Outline(cr, 2.5, Hex(0x1a0c22, 0.7));
    Shine(cr, cx - r * 0.3, cy - r * 0.5, r * 0.35, r * 0.15, 0.12);
}

void CoinSlot(Canvas& c) {
    cairo_t* cr = c.cr;
    RoundRect(cr, 3, 3, c.w - 6, c.h - 6, 14);
    Plastic(cr, Hex(0x54365e, 0.7), 3, c.h - 3);
    Outline(cr, 3, Hex(0x1a0c22, 0.7));
    RoundRect(cr, c.w / 2 - 7, 28, 14, 56, 7);
    Fill(cr, Hex(0x120818, 0.85));
    cairo_new_path(cr);
    Circle(cr, c.w / 2, c.h - 38, 16);
    Fill(cr, Hex(0x6a4a78, 0.7));
    Outline(cr, 2.5, Hex(0x1a0c22, 0.7));
}

void Sticker(Canvas& c) {
    Star(c.cr, c.w / 2, c.h / 2, c.w / 2 - 2, c.w * 0.2, 5);
    Fill(c.cr, Hex(0x6a4a6a, 0.55));
    Outline(c.cr, 2, Hex(0x1a0c22, 0.5));
}

void DimGumballs(Canvas& c) {
    cairo_t* cr = c.cr;
    const Color balls[] = {pal::bubblegum, pal::lemon, pal::mint, pal::sky, pal::grape};
    Dice dice(3);
    for (int i = 0; i < 7; ++i) {
        double r = dice.Range(16, 22), x = 26 + i * 28, y = c.h - r - 4 - (i % 2) * 14;
        Circle(cr, x, y, r);
        Plastic(cr, balls[i % 5].Darker(0.8).Alpha(0.7), y - r, y + r);
        Outline(cr, 2, Hex(0x120818, 0.6));
    }
}

}  // namespace

void AddBackdropArt(Catalog& cat) {
    cat.Add("backdrop_act1.png", kBackdropW, kBackdropH, FrontBackdrop);
    cat.Add("backdrop_act2.png", kBackdropW, kBackdropH, WorkingsBackdrop);
    cat.Add("backdrop_act3.png", kBackdropW, kBackdropH, GearsBackdrop);
    cat.Add("front_knob.png", 140, 140, Knob);
    cat.Add("front_coinslot.png", 100, 150, CoinSlot);
    cat.Add("front_sticker.png", 64, 64, Sticker);
    cat.Add("front_gumballs.png", 220, 90, DimGumballs);
}

}  // namespace pibbet::art
