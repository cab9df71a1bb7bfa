/*
 * Composes the path and paint helpers of the drawing kit into finished buttons, medals, candy and
 * glyphs. Bodies are layered from back to front: shadow, plastic face, ink outline, then shine or
 * caption. Most glyphs gather all their parts in one path and hand it to GlyphFill, which inks and
 * whitens it in one go; a few add coloured or stroked details afterwards. Motifs end with an empty
 * path, so the next shape starts clean. Scattered details come from a seeded Dice, so their look
 * depends on the order in which numbers are drawn.
 */
#include "motifs.h"

#include <cmath>

namespace pibbet::art {

// A xorshift step: each number follows from the last state, so equal seeds give equal series.
// State 0 would stay 0. The low 24 bits are divided by 2^24, so the largest result is
// 16777215/16777216, just below 1.
double Dice::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xffffff) / double(0x1000000);
}

// At r = 100 the line is 9 wide and the face has radius 91, so the ink ends at 95.5, the same
// radius as the shadow. The shadow sits 8 lower and the raised face 4 higher, so the shadow
// reaches 12 below the ink. Small discs keep a line of at least 1.5.
void CandyDisc(cairo_t* cr, double cx, double cy, double r, const Color& c, bool pressed) {
    double lw = std::max(1.5, r * 0.09);
    // Drop shadow, gone when pressed so the button sinks into it.
    if (!pressed) {
        Circle(cr, cx, cy + r * 0.08, r - lw / 2);
        SetColor(cr, pal::ink.Alpha(0.35));
        cairo_fill(cr);
        cy -= r * 0.04;
    } else {
        cy += r * 0.03;
    }
    Color face = pressed ? c.Darker(0.18) : c;
    Circle(cr, cx, cy, r - lw);
    Plastic(cr, face, cy - r, cy + r);
    Outline(cr, lw);
    // Outline has cleared the face from the path, so this stroke draws only the pale inner ring.
    Circle(cr, cx, cy, r * 0.78);
    SetColor(cr, face.Lighter(0.2).Alpha(0.5));
    cairo_set_line_width(cr, lw * 0.6);
    cairo_stroke(cr);
    if (!pressed) Shine(cr, cx - r * 0.3, cy - r * 0.45, r * 0.35, r * 0.2, 0.7);
}

// White goes first at double width, and the core then covers its middle: width 4 leaves 2 of white
// on each side. The first stroke must keep the path for the second.
void Spark(cairo_t* cr, const Color& core, double width) {
    SetColor(cr, pal::white);
    cairo_set_line_width(cr, width * 2);
    cairo_stroke_preserve(cr);
    SetColor(cr, core);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Both widths are full line widths, so the ink shows by half their difference on each side.
void InkedStroke(cairo_t* cr, double inkWidth, double width, const Color& c) {
    SetColor(cr, pal::ink);
    cairo_set_line_width(cr, inkWidth);
    cairo_stroke_preserve(cr);
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The stroke is doubled and drawn first; the white fill then hides its inner half, leaving
// lineWidth of ink outside the shape. It also hides ink where parts overlap, so they merge into
// one figure. All parts must therefore be in the path before the call, which clears it.
void GlyphFill(cairo_t* cr, double lineWidth) {
    SetColor(cr, pal::ink);
    cairo_set_line_width(cr, lineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColor(cr, pal::white);
    cairo_fill(cr);
}

void RoundButton(Canvas& c, const Color& color, bool pressed, const Glyph& glyph) {
    double r = std::min(c.w, c.h) / 2;
    CandyDisc(c.cr, c.w / 2, c.h / 2, r, color, pressed);
    // Repeats the shifts CandyDisc gives its face, so the glyph moves with it; change both
    // together. On a 200 pixel canvas the glyph's centre is at 96 when raised and 103 when
    // pressed.
    double cy = c.h / 2 + (pressed ? r * 0.03 : -r * 0.04);
    // An empty function is allowed and leaves the button blank.
    if (glyph) glyph(c.cr, c.w / 2, cy, r * 0.5);
}

void PillButton(Canvas& c, const Color& color, bool pressed, const std::string& caption,
                double size) {
    cairo_t* cr = c.cr;
    double lw = std::max(1.5, c.h * 0.06);
    // The extra 0.06 of the height leaves room for the shadow. At height 100 the line is 6 and the
    // face 82 high: raised it covers 6 to 88 with its shadow down to 94, pressed it covers 11 to
    // 93.
    double x = lw, y = lw, w = c.w - 2 * lw, h = c.h - 2 * lw - c.h * 0.06;
    if (pressed) y += c.h * 0.05;
    if (!pressed) {
        RoundRect(cr, x, y + c.h * 0.06, w, h, h / 2);
        SetColor(cr, pal::ink.Alpha(0.35));
        cairo_fill(cr);
    }
    Color face = pressed ? color.Darker(0.18) : color;
    RoundRect(cr, x, y, w, h, h / 2);
    Plastic(cr, face, y, y + h);
    Outline(cr, lw);
    if (!pressed) Shine(cr, x + w * 0.3, y + h * 0.25, w * 0.25, h * 0.14, 0.7);
    // Centred on the face, not the canvas, so the caption sinks with the button. size is in phone
    // units and is scaled here.
    if (!caption.empty()) Text(cr, caption, c.w / 2, y + h / 2, size * c.s, pal::white, 2 * c.s);
}

void Gumdrop(cairo_t* cr, double cx, double cy, double size, const Color& c) {
    // A sugared dome: round top, flat bottom.
    double w = size, h = size * 0.9;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, cy + h / 2);
    cairo_curve_to(cr, cx - w * 0.55, cy - h * 0.1, cx - w * 0.3, cy - h / 2, cx, cy - h / 2);
    cairo_curve_to(cr, cx + w * 0.3, cy - h / 2, cx + w * 0.55, cy - h * 0.1, cx + w / 2,
                   cy + h / 2);
    // The base bulges slightly: its lowest point lies about 0.56 h below the centre, against 0.5 h
    // at the corners.
    cairo_curve_to(cr, cx + w * 0.2, cy + h * 0.58, cx - w * 0.2, cy + h * 0.58, cx - w / 2,
                   cy + h / 2);
    cairo_close_path(cr);
    Plastic(cr, c, cy - h / 2, cy + h / 2);
    Outline(cr, std::max(1.0, size * 0.06));
    // Seeded by size, so gumdrops of equal size carry the same sugar pattern wherever they stand.
    Dice dice(unsigned(size * 7) + 3);
    for (int i = 0; i < 9; ++i) {
        // Angle and distance are drawn in this order; swapping them would change the pattern. The
        // distance is a share of width and height and stays below 0.32, which keeps the grains
        // inside the dome.
        double a = dice.Range(0, 2 * M_PI), d = dice.Range(0, 0.32);
        Circle(cr, cx + std::cos(a) * d * w, cy + std::sin(a) * d * h + h * 0.05, size * 0.035);
        SetColor(cr, pal::white.Alpha(0.75));
        cairo_fill(cr);
    }
    Shine(cr, cx - w * 0.15, cy - h * 0.22, w * 0.18, h * 0.12, 0.8);
}

void Medal(cairo_t* cr, double cx, double cy, double r, const Color& metal, bool ribbon) {
    double lw = std::max(1.0, r * 0.1);
    // The bands come first, because they reach down to half a radius above the centre and the disc
    // must cover their ends. The blue one crosses over the red one. They rise two radii above the
    // centre, so the caller has to leave that room.
    if (ribbon) {
        Polygon(cr, {cx - r * 0.9, cy - r * 2.0, cx - r * 0.2, cy - r * 2.0, cx + r * 0.35,
                     cy - r * 0.5, cx - r * 0.35, cy - r * 0.5});
        Plastic(cr, pal::cherry, cy - r * 2, cy);
        Outline(cr, lw * 0.8);
        Polygon(cr, {cx + r * 0.9, cy - r * 2.0, cx + r * 0.2, cy - r * 2.0, cx - r * 0.35,
                     cy - r * 0.5, cx + r * 0.35, cy - r * 0.5});
        Plastic(cr, pal::sky, cy - r * 2, cy);
        Outline(cr, lw * 0.8);
    }
    Circle(cr, cx, cy, r);
    Plastic(cr, metal, cy - r, cy + r);
    Outline(cr, lw);
    Star(cr, cx, cy, r * 0.6, r * 0.27, 5);
    Fill(cr, metal.Lighter(0.35));
    Outline(cr, lw * 0.6, metal.Darker(0.35));
    Shine(cr, cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.22, 0.8);
}

void Stripes(Canvas& c, const Color& a, const Color& b, double width, double slant) {
    cairo_t* cr = c.cr;
    SetColor(cr, a);
    cairo_paint(cr);
    SetColor(cr, b);
    // Each step is two widths, so colour a shows between the bands. The start lies far enough left
    // for slanted bands to cover the lower left corner: with height 100, slant 0.5 and width 20
    // the first runs from -90 at the top to -40 at the bottom. width must be above zero or the
    // loop would not end.
    for (double x = -c.h * slant - width * 2; x < c.w + width * 2; x += width * 2) {
        Polygon(cr, {x, 0, x + width, 0, x + width + c.h * slant, c.h, x + c.h * slant, c.h});
        cairo_fill(cr);
    }
}

void Sprinkles(Canvas& c, int count, unsigned seed, double alpha) {
    const Color colors[] = {pal::bubblegum, pal::lemon,     pal::mint,
                            pal::sky,       pal::tangerine, pal::white};
    Dice dice(seed);
    cairo_t* cr = c.cr;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        // Each sprinkle uses four numbers: x, y, angle and colour. Changing that order or number
        // changes every later sprinkle.
        double x = dice.Range(0, c.w), y = dice.Range(0, c.h), a = dice.Range(0, M_PI);
        // Half the length: at scale 1 a sprinkle is 10 long, plus its round ends.
        double len = 5 * c.s;
        // Range stays below 6, so the index is 0 to 5 and fits the six colours.
        SetColor(cr, colors[int(dice.Range(0, 6))].Alpha(alpha));
        cairo_set_line_width(cr, 3 * c.s);
        cairo_move_to(cr, x - std::cos(a) * len, y - std::sin(a) * len);
        cairo_line_to(cr, x + std::cos(a) * len, y + std::sin(a) * len);
        cairo_stroke(cr);
    }
}

void CardFrame(cairo_t* cr, double w, double h) {
    RoundRect(cr, 6, 8, w - 12, h - 12, 26);
    SetColor(cr, pal::ink.Alpha(0.35));
    cairo_fill(cr);
    RoundRect(cr, 4, 4, w - 12, h - 12, 26);
    Plastic(cr, pal::cherry, 4, h);
    Outline(cr, 4);
    // Leaves a border of 12 units on every side of the page. The insets are fixed and do not grow
    // with w and h, so both must be well above 36.
    RoundRect(cr, 16, 16, w - 36, h - 36, 16);
    Fill(cr, pal::cream);
    // Fill keeps its path; without this the page outline would become part of the caller's next
    // shape.
    cairo_new_path(cr);
}

namespace glyph {

void Back(cairo_t* cr, double cx, double cy, double r) {
    Polygon(cr, {cx - r, cy, cx - r * 0.1, cy - r * 0.8, cx - r * 0.1, cy - r * 0.35, cx + r * 0.9,
                 cy - r * 0.35, cx + r * 0.9, cy + r * 0.35, cx - r * 0.1, cy + r * 0.35,
                 cx - r * 0.1, cy + r * 0.8});
    GlyphFill(cr, r * 0.12);
}

void Pause(cairo_t* cr, double cx, double cy, double r) {
    RoundRect(cr, cx - r * 0.7, cy - r * 0.8, r * 0.5, r * 1.6, r * 0.15);
    RoundRect(cr, cx + r * 0.2, cy - r * 0.8, r * 0.5, r * 1.6, r * 0.15);
    GlyphFill(cr, r * 0.12);
}

void Play(cairo_t* cr, double cx, double cy, double r) {
    Polygon(cr, {cx - r * 0.6, cy - r * 0.9, cx + r * 0.95, cy, cx - r * 0.6, cy + r * 0.9});
    GlyphFill(cr, r * 0.12);
}

void Restart(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    // An open ring, out along the outer arc and back along the inner one, covering 324 degrees and
    // leaving a gap of 36 at the top.
    cairo_arc(cr, cx, cy, r * 0.8, -M_PI * 0.35, M_PI * 1.45);
    cairo_arc_negative(cr, cx, cy, r * 0.4, M_PI * 1.45, -M_PI * 0.35);
    cairo_close_path(cr);
    double a = -M_PI * 0.35;
    double tx = cx + std::cos(a) * r * 0.6, ty = cy + std::sin(a) * r * 0.6;
    // The arrowhead sits on the ring's middle radius at its starting end. It is wound the same way
    // as the ring, so the overlap stays filled.
    Polygon(cr,
            {tx - r * 0.45, ty - r * 0.5, tx + r * 0.55, ty - r * 0.1, tx - r * 0.1, ty + r * 0.6});
    GlyphFill(cr, r * 0.12);
}

void Grid(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Boxes of 0.5 r at a pitch of 0.65 r span exactly -0.9 r to 0.9 r.
            RoundRect(cr, cx - r * 0.9 + i * r * 0.65, cy - r * 0.9 + j * r * 0.65, r * 0.5,
                      r * 0.5, r * 0.1);
        }
    }
    GlyphFill(cr, r * 0.1);
}

void Wrench(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -M_PI / 4);
    RoundRect(cr, -r * 0.18, -r * 0.3, r * 0.36, r * 1.25, r * 0.15);
    cairo_new_sub_path(cr);
    // The head is an arc open towards the shaft; the lines after it cut a slot 0.24 r wide through
    // to the top. The shaft closes the lower end of the slot and joins the two jaws.
    cairo_arc(cr, 0, -r * 0.55, r * 0.45, M_PI * 0.5 + 0.4, M_PI * 2.5 - 0.4);
    cairo_line_to(cr, r * 0.12, -r * 0.45);
    cairo_line_to(cr, r * 0.12, -r * 1.0);
    cairo_line_to(cr, -r * 0.12, -r * 1.0);
    cairo_line_to(cr, -r * 0.12, -r * 0.45);
    cairo_close_path(cr);
    cairo_restore(cr);
    // The path survives cairo_restore, so the turned shape is painted here in the caller's
    // coordinates.
    GlyphFill(cr, r * 0.12);
}

void Trophy(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.7, cy - r * 0.85);
    cairo_line_to(cr, cx + r * 0.7, cy - r * 0.85);
    cairo_curve_to(cr, cx + r * 0.7, cy + r * 0.1, cx + r * 0.3, cy + r * 0.3, cx + r * 0.12,
                   cy + r * 0.35);
    cairo_line_to(cr, cx + r * 0.12, cy + r * 0.6);
    cairo_line_to(cr, cx + r * 0.5, cy + r * 0.6);
    cairo_line_to(cr, cx + r * 0.5, cy + r * 0.9);
    cairo_line_to(cr, cx - r * 0.5, cy + r * 0.9);
    cairo_line_to(cr, cx - r * 0.5, cy + r * 0.6);
    cairo_line_to(cr, cx - r * 0.12, cy + r * 0.6);
    cairo_line_to(cr, cx - r * 0.12, cy + r * 0.35);
    cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.3, cx - r * 0.7, cy + r * 0.1, cx - r * 0.7,
                   cy - r * 0.85);
    cairo_close_path(cr);
    GlyphFill(cr, r * 0.12);
    cairo_new_path(cr);
    cairo_arc(cr, cx - r * 0.7, cy - r * 0.45, r * 0.3, M_PI / 2, M_PI * 1.5);
    // Starts a separate piece at the top of the right handle; without it a line would join the two
    // handles across the cup.
    cairo_move_to(cr, cx + r * 0.7, cy - r * 0.75);
    cairo_arc(cr, cx + r * 0.7, cy - r * 0.45, r * 0.3, -M_PI / 2, M_PI / 2);
    InkedStroke(cr, r * 0.3, r * 0.12, pal::white);
}

void Podium(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    // All three blocks end at cy + 0.9 r. The gaps of 0.05 r between them are narrower than the
    // ink, which fills them as dividing lines.
    cairo_rectangle(cr, cx - r * 0.9, cy - r * 0.1, r * 0.55, r);
    cairo_rectangle(cr, cx - r * 0.3, cy - r * 0.8, r * 0.6, r * 1.7);
    cairo_rectangle(cr, cx + r * 0.35, cy + r * 0.2, r * 0.55, r * 0.7);
    GlyphFill(cr, r * 0.1);
}

void Globe(cairo_t* cr, double cx, double cy, double r) {
    Circle(cr, cx, cy, r * 0.85);
    GlyphFill(cr, r * 0.12);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Squeezes the circle into a meridian 0.34 r to each side. The scale is undone before
    // stroking, or the line would be thinner at the sides than at the top.
    cairo_scale(cr, 0.4, 1);
    cairo_arc(cr, 0, 0, r * 0.85, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_move_to(cr, cx - r * 0.85, cy);
    cairo_line_to(cr, cx + r * 0.85, cy);
    // At this height the disc is about 0.72 r wide to each side, so the parallels end just inside
    // its rim.
    cairo_move_to(cr, cx - r * 0.7, cy - r * 0.45);
    cairo_line_to(cr, cx + r * 0.7, cy - r * 0.45);
    cairo_move_to(cr, cx - r * 0.7, cy + r * 0.45);
    cairo_line_to(cr, cx + r * 0.7, cy + r * 0.45);
    Outline(cr, r * 0.1, pal::sky.Darker(0.3));
}

void Share(cairo_t* cr, double cx, double cy, double r) {
    RoundRect(cr, cx - r * 0.8, cy - r * 0.2, r * 1.6, r * 1.05, r * 0.15);
    GlyphFill(cr, r * 0.12);
    // Drawn after the box is finished, so the arrow's shaft lies over its front.
    Polygon(cr, {cx, cy - r * 1.0, cx + r * 0.5, cy - r * 0.45, cx + r * 0.18, cy - r * 0.45,
                 cx + r * 0.18, cy + r * 0.35, cx - r * 0.18, cy + r * 0.35, cx - r * 0.18,
                 cy - r * 0.45, cx - r * 0.5, cy - r * 0.45});
    Fill(cr, pal::tangerine);
    Outline(cr, r * 0.1);
}

void Lock(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    // The shackle's half circle ends level with the top of the body. The body is painted later and
    // covers the lower halves of the open ends' strokes.
    cairo_arc(cr, cx, cy - r * 0.2, r * 0.45, M_PI, 2 * M_PI);
    SetColor(cr, pal::ink);
    cairo_set_line_width(cr, r * 0.38);
    cairo_stroke_preserve(cr);
    SetColor(cr, pal::chrome);
    cairo_set_line_width(cr, r * 0.2);
    cairo_stroke(cr);
    RoundRect(cr, cx - r * 0.75, cy - r * 0.2, r * 1.5, r * 1.1, r * 0.2);
    Plastic(cr, pal::gold, cy - r * 0.2, cy + r * 0.9);
    Outline(cr, r * 0.12);
    Circle(cr, cx, cy + r * 0.25, r * 0.15);
    Fill(cr, pal::ink);
    cairo_new_path(cr);
}

void Plus(cairo_t* cr, double cx, double cy, double r) {
    double t = r * 0.28;
    Polygon(cr, {cx - t,        cy - r * 0.85, cx + t,        cy - r * 0.85, cx + t, cy - t,
                 cx + r * 0.85, cy - t,        cx + r * 0.85, cy + t,        cx + t, cy + t,
                 cx + t,        cy + r * 0.85, cx - t,        cy + r * 0.85, cx - t, cy + t,
                 cx - r * 0.85, cy + t,        cx - r * 0.85, cy - t,        cx - t, cy - t});
    GlyphFill(cr, r * 0.1);
}

// Plus is drawn round the origin of axes turned by 45 degrees. Turning does not change lengths, so
// both signs get the same size and ink width.
void Cross(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, M_PI / 4);
    Plus(cr, 0, 0, r);
    cairo_restore(cr);
}

}  // namespace glyph
void MenuGear(Canvas& c, const Color& col, int teeth) {
    // The outline adds 1.5 phone units outside r, so half a unit stays free at the canvas edge.
    // The canvas should be at least as high as it is wide.
    double r = c.w / 2 - 2 * c.s;
    Gear(c.cr, c.w / 2, c.h / 2, r, r * 0.84, teeth, r * 0.18);
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_EVEN_ODD);
    Plastic(c.cr, col, 0, c.h);
    // The fill rule stays on the context, so it is put back to cairo's default for later drawing.
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_WINDING);
    Outline(c.cr, 3 * c.s);
    // These five discs, 72 degrees apart, are painted in a darker tone, not cut out; only the hub
    // is open.
    for (int k = 0; k < 5; ++k) {
        double a = k * 2 * M_PI / 5;
        Circle(c.cr, c.w / 2 + std::cos(a) * r * 0.5, c.h / 2 + std::sin(a) * r * 0.5, r * 0.13);
    }
    Fill(c.cr, col.Darker(0.3));
    cairo_new_path(c.cr);
}

}  // namespace pibbet::art
