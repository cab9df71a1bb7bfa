// Act 3's decorations: parts of the deep machine that drift behind play. A shade lighter
// than the gears backdrop and no brighter, so pegs, tiles and hazards stay the loudest
// things on screen.
#include <cmath>

#include "catalog.h"

namespace pibbet::art {
namespace {

const Color kMetal = Hex(0x342a52, 0.78);
const Color kMetalLit = Hex(0x3e345e, 0.8);
const Color kShadow = Hex(0x06040c, 0.7);
const Color kDim = Hex(0x4a4068, 0.6);

void FillGear(cairo_t* cr, double cx, double cy, double outer, int teeth, double hole) {
    Gear(cr, cx, cy, outer, outer * 0.84, teeth, hole);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Plastic(cr, kMetal, cy - outer, cy + outer);
    Outline(cr, 3, kShadow);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Hub(cairo_t* cr, double cx, double cy, double r) {
    Circle(cr, cx, cy, r);
    Fill(cr, kMetalLit);
    Outline(cr, 2.5, kShadow);
    Circle(cr, cx, cy, r * 0.35);
    Fill(cr, kShadow);
    cairo_new_path(cr);
}

// A big cog with spokes: the toothed ring is cut away between them.
void Cog(Canvas& c) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = c.w / 2 - 3;
    FillGear(cr, cx, cy, r, 16, r * 0.66);
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        RoundRect(cr, -r * 0.08, -r * 0.7, r * 0.16, r * 0.7, 3);
        Fill(cr, kMetal);
        Outline(cr, 2, kShadow);
        cairo_restore(cr);
    }
    Hub(cr, cx, cy, r * 0.22);
}

// A small gear, to sit meshed against a cog.
void Pinion(Canvas& c) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = c.w / 2 - 3;
    FillGear(cr, cx, cy, r, 9, 0);
    Hub(cr, cx, cy, r * 0.32);
}

// A shaft lying across, held by two bearing blocks.
void Axle(Canvas& c) {
    cairo_t* cr = c.cr;
    double mid = c.h / 2;
    cairo_rectangle(cr, 4, mid - 9, c.w - 8, 18);
    Plastic(cr, kMetal, mid - 9, mid + 9);
    Outline(cr, 2.5, kShadow);
    for (double x : {c.w * 0.22, c.w * 0.78}) {
        RoundRect(cr, x - 18, 6, 36, c.h - 12, 5);
        Plastic(cr, kMetalLit, 6, c.h - 6);
        Outline(cr, 2.5, kShadow);
        Circle(cr, x, mid, 6);
        Fill(cr, kShadow);
        cairo_new_path(cr);
    }
}

// Two pulleys and the belt that runs round them.
void Belt(Canvas& c) {
    cairo_t* cr = c.cr;
    double y = c.h / 2, r0 = c.h / 2 - 6, r1 = r0 * 0.6;
    double x0 = r0 + 6, x1 = c.w - r1 - 10;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y - r0);
    cairo_line_to(cr, x1, y - r1);
    cairo_arc(cr, x1, y, r1, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, x0, y + r0);
    cairo_arc(cr, x0, y, r0, M_PI / 2, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 9);
    SetColor(cr, kShadow);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5);
    SetColor(cr, kDim.Alpha(0.5));
    cairo_stroke(cr);
    for (auto [x, r] : {std::pair{x0, r0 - 5}, std::pair{x1, r1 - 5}}) {
        Circle(cr, x, y, r);
        Plastic(cr, kMetal, y - r, y + r);
        Outline(cr, 2.5, kShadow);
        Hub(cr, x, y, r * 0.3);
    }
}

// A counter wheel: a drum of digits behind a window, as in a meter deep in the works.
void Counter(Canvas& c) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = c.w / 2 - 3;
    Circle(cr, cx, cy, r);
    Plastic(cr, kMetal, cy - r, cy + r);
    Outline(cr, 3, kShadow);
    Circle(cr, cx, cy, r * 0.72);
    Fill(cr, Hex(0x1c1632, 0.85));
    Outline(cr, 2, kShadow);
    for (int d = 0; d < 10; ++d) {
        double a = d * 2 * M_PI / 10 - M_PI / 2;
        cairo_save(cr);
        cairo_translate(cr, cx + r * 0.86 * std::cos(a), cy + r * 0.86 * std::sin(a));
        cairo_rotate(cr, a + M_PI / 2);
        Text(cr, std::to_string(d), 0, 0, r * 0.2, kDim);
        cairo_restore(cr);
    }
    Hub(cr, cx, cy, r * 0.16);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.62);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kDim);
    cairo_stroke(cr);
}

}  // namespace

void AddAct3PropArt(Catalog& cat) {
    cat.Add("gears_cog.png", 180, 180, Cog);
    cat.Add("gears_pinion.png", 80, 80, Pinion);
    cat.Add("gears_axle.png", 240, 60, Axle);
    cat.Add("gears_belt.png", 280, 110, Belt);
    cat.Add("gears_counter.png", 150, 150, Counter);
}

}  // namespace pibbet::art
