/*
 * Shape functions append closed outlines to the current cairo path without painting, so several
 * shapes can be gathered and painted as one. The paint functions then use that path: Plastic and
 * Fill colour it and keep it, and Outline strokes it and clears it, hence the usual order of
 * shape, fill, outline. Shine and Text build paths of their own and need an empty one on entry,
 * because cairo_save does not set the caller's path aside. Colours are plain values with channels
 * from 0 to 1.
 */
#include "draw.h"

#include <algorithm>
#include <cmath>

namespace pibbet::art {

Color Color::Lighter(double t) const {
    return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
}

Color Color::Darker(double t) const {
    return {r * (1 - t), g * (1 - t), b * (1 - t), a};
}

// Reads rgb as 0xRRGGBB: 0xff8c2a gives 1.0, 0.549 and 0.165. Bits above the lowest 24 are masked
// off, so opacity comes from a alone.
Color Hex(unsigned rgb, double a) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

void SetColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 100 x 20 box asked for radius 26 gets 10 and
    // becomes a pill.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    // Four quarter turns, clockwise on screen from the top right. Cairo joins each arc to the end
    // of the last with a straight line, which makes the sides.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // y grows downwards, so -pi/2 puts the first tip at the top; turn is in radians. Five
        // points give ten corners, 36 degrees apart, alternating between outer and inner.
        double a = turn - M_PI / 2 + i * M_PI / points;
        double r = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Gear(cairo_t* cr, double cx, double cy, double outer, double inner, int teeth, double hole) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth; ++i) {
        double step = 2 * M_PI / teeth;
        double a = i * step;
        // Each tooth: rise, flat top, fall, flat root; tapered so it reads as a gear at any size.
        cairo_line_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
        // With 12 teeth a step is 30 degrees: the flat top runs from 3.6 to 11.4 degrees, the fall
        // ends at 15, and the root is the straight line to the next tooth at 30.
        cairo_line_to(cr, cx + outer * std::cos(a + step * 0.12),
                      cy + outer * std::sin(a + step * 0.12));
        cairo_line_to(cr, cx + outer * std::cos(a + step * 0.38),
                      cy + outer * std::sin(a + step * 0.38));
        cairo_line_to(cr, cx + inner * std::cos(a + step * 0.5),
                      cy + inner * std::sin(a + step * 0.5));
    }
    cairo_close_path(cr);
    if (hole > 0) {
        cairo_new_sub_path(cr);
        // Wound against the teeth, so the hole stays open under the winding fill rule as well as
        // the even-odd one.
        cairo_arc_negative(cr, cx, cy, hole, 2 * M_PI, 0);
        cairo_close_path(cr);
    }
}

void Polygon(cairo_t* cr, std::initializer_list<double> xy) {
    cairo_new_sub_path(cr);
    // Takes the numbers as x, y pairs; a last number without a partner is ignored.
    for (auto it = xy.begin(); it != xy.end() && it + 1 != xy.end(); it += 2) {
        cairo_line_to(cr, *it, *(it + 1));
    }
    cairo_close_path(cr);
}

void Plastic(cairo_t* cr, const Color& c, double top, double bottom) {
    // top and bottom are y positions in the caller's coordinates, normally the edges of the shape.
    // Beyond them the end colours simply continue.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    Color hi = c.Lighter(0.35), lo = c.Darker(0.25);
    cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, c.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void Fill(cairo_t* cr, const Color& c) {
    SetColor(cr, c);
    cairo_fill_preserve(cr);
}

// The line is centred on the path, so half its width lies outside the shape. Width, join and cap
// stay set on the context and carry over to later strokes.
void Outline(cairo_t* cr, double width, const Color& c) {
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    // A zero scale would give cairo a matrix it cannot invert and put the context into an error
    // state, which stops all later drawing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Circle and gradient are both built at unit size and stretched together, so the fade reaches
    // zero exactly at the rim of the ellipse.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

double Text(cairo_t* cr, const std::string& text, double x, double y, double size,
            const Color& fill, double outline, const Color& outlineColor, Anchor anchor) {
    cairo_save(cr);
    cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Aligns the visible ink, not the pen origin. With x = 100, bearing 2 and width 40 the pen
    // starts at 78 and the ink covers 80 to 120.
    double left = x - ext.x_bearing - ext.width / 2;
    if (anchor == Anchor::Left) left = x - ext.x_bearing;
    if (anchor == Anchor::Right) left = x - ext.x_bearing - ext.width;
    // y is the vertical centre of the ink
    double base = y - ext.y_bearing - ext.height / 2;
    cairo_move_to(cr, left, base);
    cairo_text_path(cr, text.c_str());
    if (outline > 0) {
        SetColor(cr, outlineColor);
        // Doubled because the fill drawn next covers the inner half, leaving the full outline
        // width outside the letters.
        cairo_set_line_width(cr, outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    return ext.x_advance;
}

}  // namespace pibbet::art
