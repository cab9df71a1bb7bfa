// The things a level is built of: pegs, blocks, tiles, goals, the collectible, capsules,
// tubes, particles and the default backdrop behind them.
#include <cmath>
#include <string>

#include "catalog.h"
#include "motifs.h"
#include "scenery.h"

namespace pibbet::art {
namespace {

// Pads to at least three digits for the file names, so 7 gives "007" and 57 gives "057"; a longer
// number is not cut.
std::string Number(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}

// ---- pegs ----

// A peg: a candy knob inside a pale rim, so it reads against any dark backdrop.
void CandyPeg(Canvas& c, const Color& col) {
    // Sizes follow the canvas width: on the 26 x 26 pegs the rim radius is 12 and the knob radius
    // 9, which leaves a pale band 3 wide. The height only sets the centre, so the canvas should be
    // square.
    double cx = c.w / 2, cy = c.h / 2, rim = c.w / 2 - 1, r = rim - 3;
    Circle(c.cr, cx, cy, rim);
    Fill(c.cr, pal::cream.Alpha(0.9));
    // Fill leaves its path in place (the outline after the later fill relies on that), so the rim
    // circle is dropped here; otherwise it would be shaded together with the knob.
    cairo_new_path(c.cr);
    Circle(c.cr, cx, cy, r);
    Plastic(c.cr, col, cy - r, cy + r);
    Outline(c.cr, 2.5);
    Circle(c.cr, cx, cy, r * 0.42);
    Fill(c.cr, col.Lighter(0.55));
    Outline(c.cr, 1.5, col.Darker(0.35));
    Shine(c.cr, cx - r * 0.3, cy - r * 0.4, r * 0.4, r * 0.25, 0.8);
}

// The kill peg must never pass for a peg to grab: larger, warning yellow blades on a red
// core, inside a red glow.
void SpikePeg(Canvas& c, const Color& col, const Color& spikes, const Color& glow) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, reach = c.w / 2 - 1;
    // The glow keeps one hue and loses only its opacity towards the edge. The disabled peg passes
    // a glow of zero alpha, so the same steps then leave no halo.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, reach * 0.3, cx, cy, reach);
    cairo_pattern_add_color_stop_rgba(p, 0, glow.r, glow.g, glow.b, glow.a);
    cairo_pattern_add_color_stop_rgba(p, 1, glow.r, glow.g, glow.b, 0);
    Circle(cr, cx, cy, reach);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern once it is the source, so the local one
    // can be released.
    cairo_pattern_destroy(p);
    // The tips reach 0.92 and the notches 0.42 of the radius. The core has 0.4, so it stays just
    // inside the notches: 8.4 against 8.8 on the 44 wide peg.
    Star(cr, cx, cy, reach * 0.92, reach * 0.42, 8);
    Plastic(cr, spikes, cy - reach, cy + reach);
    Outline(cr, 2);
    double core = reach * 0.4;
    Circle(cr, cx, cy, core);
    Plastic(cr, col, cy - core, cy + core);
    Outline(cr, 2);
    // A cross on the core: this one hurts.
    cairo_move_to(cr, cx - core * 0.45, cy - core * 0.45);
    cairo_line_to(cr, cx + core * 0.45, cy + core * 0.45);
    cairo_move_to(cr, cx + core * 0.45, cy - core * 0.45);
    cairo_line_to(cr, cx - core * 0.45, cy + core * 0.45);
    Outline(cr, 2.5, pal::ink);
    Shine(cr, cx - core * 0.35, cy - core * 0.45, core * 0.35, core * 0.2, 0.7);
}

// Anchor peg: a clamp whose jaws open downward (the side that faces the spider).
void AnchorPeg(Canvas& c, bool closed) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2;
    // Opening angle in radians, about 26 degrees for each jaw. The sizes in this function are
    // fixed around the centre and do not grow with the canvas.
    double open = closed ? 0.0 : 0.45;
    for (int side : {-1, 1}) {
        // Each jaw is drawn with its hinge at the origin, 4 units off centre. The matching restore
        // keeps one jaw's shift and turn from adding to the other's.
        cairo_save(cr);
        cairo_translate(cr, cx + side * 4, cy);
        // Positive angles turn clockwise because y grows downward, so the right jaw needs a
        // negative angle and the left a positive one. Both tips, near y = 17, then swing outward.
        cairo_rotate(cr, -side * open);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -2);
        cairo_curve_to(cr, side * 12, -2, side * 13, 12, side * 3, 17);
        cairo_line_to(cr, side * 1, 13);
        cairo_curve_to(cr, side * 7, 9, side * 6, 3, 0, 3);
        cairo_close_path(cr);
        Plastic(cr, pal::chrome, -2, 17);
        Outline(cr, 1.8);
        cairo_restore(cr);
    }
    // The hub comes after the jaws so that it covers both hinges.
    Circle(cr, cx, cy - 3, 9);
    Plastic(cr, pal::tangerine, cy - 12, cy + 6);
    Outline(cr, 2);
    Circle(cr, cx, cy - 3, 3);
    Fill(cr, pal::ink);
    cairo_new_path(cr);
    Shine(cr, cx - 3, cy - 7, 3.5, 2, 0.8);
}

// ---- blocks ----

struct BlockStyle {
    Color color;
    int pattern;  // 0 dots, 1 stripes, 2 swirl, 3 rivets, 4 grid, 5 stars, 6 wafer
};

// Block picture n takes entry n - 1 and AddWorldArt counts to 12, so the table must keep at least
// 12 entries. Entry 1 is also what DrawWorldObject shows. Reordering the entries changes the look
// behind existing picture names.
const BlockStyle kBlocks[] = {
    {pal::aqua, 3},   {pal::bubblegum, 0}, {pal::lemon, 1},     {pal::mint, 2},
    {pal::grape, 0},  {pal::chrome, 3},    {pal::tangerine, 4}, {pal::sky, 5},
    {pal::cherry, 1}, {Hex(0x8a5a3c), 6},  {Hex(0x3c3448), 4},  {Hex(0xf0c890), 6},
};

void CandyBlock(Canvas& c, const BlockStyle& style) {
    cairo_t* cr = c.cr;
    // The outer box follows the canvas, but the patterns below use fixed positions for a 50 x 50
    // block, so another size would need those numbers changed too.
    double m = 1, w = c.w - 2 * m;
    RoundRect(cr, m, m, w, w, 7);
    Plastic(cr, style.color, m, m + w);
    cairo_save(cr);
    // Some patterns run past the edges and are trimmed to the rounded square here. Clearing the
    // path next keeps the square itself out of the pattern's fill.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    Color mark = style.color.Lighter(0.45).Alpha(0.8);
    Color dark = style.color.Darker(0.25).Alpha(0.7);
    // A pattern outside 0 to 6 matches no case and leaves the block plain.
    switch (style.pattern) {
        case 0:
            // The middle row is shifted 4 to the right: rows 0 and 2 have dots at x = 12, 25, 38
            // and row 1 at 16, 29, 42.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) Circle(cr, 12 + i * 13 + (j % 2) * 4, 12 + j * 13, 2.5);
            Fill(cr, mark);
            break;
        case 1:
            // Bands 7 wide with gaps of 7, leaning 50 to the right over the height. Starting at
            // -50 covers the top left corner: that band runs from x = -50 at the bottom to 0 at
            // the top.
            for (double x = -50; x < 50; x += 14)
                Polygon(cr, {x, 50, x + 7, 50, x + 57, 0, x + 50, 0});
            Fill(cr, mark);
            break;
        case 2:
            cairo_move_to(cr, 25, 25);
            // The radius grows by 1.4 per radian, so two and a half turns end near 22, short of
            // the block's half width of 25.
            for (double a = 0; a < 5 * M_PI; a += 0.2)
                cairo_line_to(cr, 25 + a * 1.4 * std::cos(a), 25 + a * 1.4 * std::sin(a));
            Outline(cr, 3, mark);
            break;
        case 3:
            for (double x : {8.0, 42.0})
                for (double y : {8.0, 42.0}) Circle(cr, x, y, 2.8);
            Fill(cr, dark);
            // Without this the rivets would still be in the path and get the pale outline meant
            // for the plate.
            cairo_new_path(cr);
            RoundRect(cr, 14, 14, 22, 22, 4);
            Outline(cr, 2, mark);
            break;
        case 4:
            for (double x = 12.5; x < 50; x += 12.5) {
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x, 50);
                cairo_move_to(cr, 0, x);
                cairo_line_to(cr, 50, x);
            }
            Outline(cr, 1.5, dark);
            break;
        case 5:
            Star(cr, 25, 25, 13, 6, 5);
            Fill(cr, mark);
            break;
        case 6:
            for (double x = 0; x < 60; x += 8) {
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x - 50, 50);
                cairo_move_to(cr, x - 50, 0);
                cairo_line_to(cr, x, 50);
            }
            Outline(cr, 1.5, dark);
            break;
    }
    cairo_restore(cr);
    Outline(cr, 2);
    // This inner highlight spans 5 to 45 on a 50 wide block (w is 48, less 8), so it stays
    // centred.
    RoundRect(cr, 5, 5, w - 8, w - 8, 5);
    SetColor(cr, pal::white.Alpha(0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    Shine(cr, 16, 10, 11, 4, 0.6);
}

// Kill block casing: a hazard frame with a window over the dark core and its eyes.
void KillCasing(cairo_t* cr, double cx, double cy, double size, double window) {
    // Size is the outer edge and window the edge of the square opening, both centred on the given
    // point. The opening is not filled, so what lies beneath shows through; a window of 0 gives
    // the closed casing of the disabled block.
    double h = size / 2;
    RoundRect(cr, cx - h, cy - h, size, size, size * 0.12);
    cairo_new_sub_path(cr);
    double wh = window / 2;
    // The negative width makes this rectangle run from its right edge leftwards, against the
    // frame's direction. Under the winding rule the two cancel and the opening stays empty; a
    // positive width would fill it. A window of 36 runs from cx + 18 to cx - 18.
    cairo_rectangle(cr, cx + wh, cy - wh, -window, window);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Plastic(cr, pal::lemon, cy - h, cy + h);
    cairo_save(cr);
    // The clip uses the same path and fill rule, so it keeps the stripes out of the window as well
    // as inside the frame.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    SetColor(cr, pal::ink.Alpha(0.85));
    double stripe = size * 0.16;
    // Stripes and gaps are both 16% of the size and lean by one full size over the height. For
    // size 50 they are 8 wide and repeat every 16; the first, at x = -50, reaches the top left
    // corner.
    for (double x = -size; x < size * 2; x += stripe * 2) {
        Polygon(cr, {cx - h + x, cy + h, cx - h + x + stripe, cy + h, cx - h + x + stripe + size,
                     cy - h, cx - h + x + size, cy - h});
        cairo_fill(cr);
    }
    cairo_restore(cr);
    Outline(cr, 2);
    cairo_rectangle(cr, cx - wh, cy - wh, window, window);
    Outline(cr, 2);
    for (double x : {cx - h + size * 0.1, cx + h - size * 0.1})
        for (double y : {cy - h + size * 0.1, cy + h - size * 0.1}) Circle(cr, x, y, size * 0.035);
    Fill(cr, pal::chrome);
    cairo_new_path(cr);
}

void KillSpark(cairo_t* cr, double cx, double cy, double reach, int frame) {
    // The seed depends only on the frame number, so redrawing a frame gives the same bolts. The
    // rolls are taken in sequence: adding or removing one changes the bolts that come after it.
    Dice dice(frame * 31 + 7);
    for (int b = 0; b < 5; ++b) {
        double a = dice.Range(0, 2 * M_PI);
        // Bolts start at 22, beneath the 50 wide casing that is painted afterwards with a half
        // width of 25. They end at 70% to 100% of reach, at most 48 on the sheet, so their points
        // stay within the 100 wide cell.
        double r0 = 22, r1 = reach * dice.Range(0.7, 1);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
        for (int k = 1; k <= 4; ++k) {
            // Four equal steps outward: with r1 = 42 the points lie at 27, 32, 37 and 42. Each
            // turns by up to 0.25 radians from the bolt's own line and not from the last point, so
            // the bolt zigzags without drifting away.
            double r = r0 + (r1 - r0) * k / 4, j = dice.Range(-0.25, 0.25);
            cairo_line_to(cr, cx + std::cos(a + j) * r, cy + std::sin(a + j) * r);
        }
        Spark(cr, pal::sky, 2);
    }
}

void AngryEyes(Canvas& c, double r) {
    cairo_t* cr = c.cr;
    for (int side : {-1, 1}) {
        // The eyes sit a quarter of the width either side of the centre, at 7.5 and 22.5 in the 30
        // wide picture, and slightly low to leave height for the brows.
        double x = c.w / 2 + side * (c.w / 4), y = c.h / 2 + r * 0.2;
        Circle(cr, x, y, r);
        Fill(cr, pal::white);
        Outline(cr, r * 0.2);
        Circle(cr, x, y + r * 0.2, r * 0.45);
        Fill(cr, pal::cherry);
        cairo_new_path(cr);
        // Brows slant down to the middle: cross.
        Polygon(cr, {x - side * r * 1.2, y - r * 1.3, x + side * r * 1.2, y - r * 0.35,
                     x + side * r * 1.2, y - r * 1.4, x - side * r * 1.2, y - r * 1.6});
        Fill(cr, pal::ink);
        cairo_new_path(cr);
    }
}

// Rubber block: a wobbly jelly with a face; dent is how far the given side is pushed in.
void Jelly(Canvas& c, int side, double dent, bool blink) {
    cairo_t* cr = c.cr;
    // The body is 48 across whatever the canvas; in the 64 wide frames that leaves 8 all round for
    // sides that bulge out.
    double cx = c.w / 2, cy = c.h / 2, h = 24;
    double top = cy - h, bottom = cy + h, left = cx - h, right = cx + h;
    // Sides are 0 top, 1 bottom, 2 right and 3 left; a positive dent goes inward and a negative
    // one bulges out. A hit on the bottom also lifts the top by 0.3 of the dent, 2.7 for a dent of
    // 9, with the comparison acting as a factor of 0 or 1.
    double dT = side == 0 ? dent : -0.3 * std::abs(dent) * (side == 1), dB = side == 1 ? dent : 0,
           dR = side == 2 ? dent : 0, dL = side == 3 ? dent : 0;
    cairo_new_path(cr);
    cairo_move_to(cr, left + 6, top);
    // The dent moves both control points, so the middle of the edge moves three quarters of it,
    // 6.75 for a dent of 9. The edge's end points stay put, and the other three sides work the
    // same way.
    cairo_curve_to(cr, cx - 8, top + dT, cx + 8, top + dT, right - 6, top);
    cairo_curve_to(cr, right + 1, top, right, top + 1, right, top + 6);
    cairo_curve_to(cr, right - dR, cy - 8, right - dR, cy + 8, right, bottom - 6);
    cairo_curve_to(cr, right, bottom + 1, right + 1, bottom, right - 6, bottom);
    cairo_curve_to(cr, cx + 8, bottom - dB, cx - 8, bottom - dB, left + 6, bottom);
    cairo_curve_to(cr, left - 1, bottom, left, bottom - 1, left, bottom - 6);
    cairo_curve_to(cr, left + dL, cy + 8, left + dL, cy - 8, left, top + 6);
    cairo_curve_to(cr, left, top - 1, left - 1, top, left + 6, top);
    cairo_close_path(cr);
    Plastic(cr, pal::lime, top, bottom);
    Outline(cr, 2);
    Shine(cr, cx - 9, top + 8, 10, 4, 0.7);
    for (int s : {-1, 1}) {
        double ex = cx + s * 9, ey = cy - 2;
        if (blink) {
            cairo_new_path(cr);
            cairo_move_to(cr, ex - 4, ey);
            cairo_line_to(cr, ex + 4, ey);
            Outline(cr, 2);
        } else {
            Circle(cr, ex, ey, 3.2);
            Fill(cr, pal::ink);
            cairo_new_path(cr);
            Circle(cr, ex - 1, ey - 1, 1);
            Fill(cr, pal::white);
            cairo_new_path(cr);
        }
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 5, 5, 0.2, M_PI - 0.2);
    Outline(cr, 1.8);
}

void BounceFrame(Canvas& c, int f) {
    if (f == 0) return Jelly(c, 0, 0, false);
    // Frames 1 and 2 are the same closed-eyed picture.
    if (f <= 2) return Jelly(c, 0, 0, true);
    // From frame 3 on, each side has four frames: frame 9 gives side 1 and step 2, a dent of -4 on
    // the bottom. The order of sides must match the sequences in AddWorldArt, and 18 is the last
    // frame that dents a side.
    int side = (f - 3) / 4, k = (f - 3) % 4;
    const double dents[] = {9, 4, -4, -1};  // in, less, springs out, settles
    Jelly(c, side, dents[k], false);
}

// ---- tiles ----

void TileBase(cairo_t* cr, const Color& col, double alpha) {
    // The coordinates are fixed for a 50 x 50 tile, as in the tile painters that build on this
    // one.
    RoundRect(cr, 1, 1, 48, 48, 6);
    Plastic(cr, col.Alpha(alpha), 1, 49);
    Outline(cr, 2, col.Darker(0.5));
}

void Chevron(cairo_t* cr, double cx, double cy, double w, const Color& col) {
    // The tip is half a w above cy and the arms end 0.85 w below it. With w = 10 the mark is 20
    // wide and runs from cy - 5 to cy + 8.5.
    Polygon(cr, {cx - w, cy + w * 0.5, cx, cy - w * 0.5, cx + w, cy + w * 0.5, cx + w * 0.6,
                 cy + w * 0.85, cx, cy + w * 0.15, cx - w * 0.6, cy + w * 0.85});
    Fill(cr, col);
    Outline(cr, 1.2);
}

// Flow tile: a current drifting upward (the tile turns to point it elsewhere).
void FlowFrame(Canvas& c, int f) {
    cairo_t* cr = c.cr;
    TileBase(cr, pal::aqua, 0.55);
    cairo_save(cr);
    RoundRect(cr, 3, 3, 44, 44, 5);
    cairo_clip(cr);
    // Chevrons are 18 apart and rise 3 a frame, so six frames cover exactly one spacing and the
    // chevrons loop without a jump. The one at k = -1 starts below the tile at y = 58 and is at 43
    // by frame 5; without it the bottom would run empty.
    for (int k = -1; k < 3; ++k) {
        double y = 40 - k * 18 - f * 3;
        Chevron(cr, 25, y, 10, pal::white.Alpha(0.75));
    }
    Dice dice(9);
    for (int b = 0; b < 6; ++b) {
        // The fixed seed gives the same six bubbles in each frame. Adding 100 keeps the value
        // positive, as fmod keeps a minus sign: a bubble at 20 gives 96 in frame 4 and wraps to
        // 46, near the bottom.
        double x = dice.Range(6, 44), y = std::fmod(dice.Range(0, 50) - f * 6 + 100, 50);
        Circle(cr, x, y, dice.Range(1.2, 2.6));
        Outline(cr, 1, pal::white.Alpha(0.8));
    }
    cairo_restore(cr);
}

// Boost tile: chevrons light up one after another; the flash is all of them, bright.
void BoostFrame(Canvas& c, int f) {
    cairo_t* cr = c.cr;
    bool flash = f >= 5;
    TileBase(cr, flash ? pal::lemon.Lighter(0.4) : pal::tangerine, 0.9);
    for (int k = 0; k < 3; ++k) {
        // Frame 0 lights no chevron, frames 1 to 3 light one each from the bottom up, and frame 4
        // lights all three.
        bool lit = flash || (f % 5) == k + 1 || ((f % 5) == 4);
        Chevron(cr, 25, 36 - k * 12, 12, lit ? pal::white : pal::lemon.Darker(0.1));
    }
    if (flash) Shine(cr, 25, 25, 24, 24, f == 5 ? 0.8 : 0.5);
}

void SyrupTile(Canvas& c, int variant, bool on) {
    cairo_t* cr = c.cr;
    const Color cols[] = {Hex(0xe0a040), Hex(0xd86a9a), Hex(0x9a6ad8)};
    // There is no range check, so variant must be 0, 1 or 2.
    Color col = cols[variant];
    TileBase(cr, on ? col.Lighter(0.25) : col, 0.85);
    // The seed uses the variant and not the state, so the on and off pictures have their blobs in
    // the same places and only the colours change when the tile is switched.
    Dice dice(variant * 17 + 3);
    for (int b = 0; b < 5; ++b) {
        double x = dice.Range(10, 40), y = dice.Range(10, 40), r = dice.Range(2.5, 6);
        Circle(cr, x, y, r);
        Fill(cr, col.Lighter(on ? 0.6 : 0.35));
        Outline(cr, 1, col.Darker(0.3));
        Shine(cr, x - r * 0.3, y - r * 0.4, r * 0.4, r * 0.25, 0.8);
    }
    // Drips off the bottom edge.
    cairo_new_path(cr);
    for (int d = 0; d < 3; ++d) {
        double x = 10 + d * 15 + variant * 2;
        cairo_move_to(cr, x - 3, 46);
        cairo_curve_to(cr, x - 3, 50, x, 50, x, 49);
    }
    if (on) {
        RoundRect(cr, 3, 3, 44, 44, 5);
        Outline(cr, 2.5, pal::white.Alpha(0.85));
    }
}

void SlickTile(Canvas& c, bool on) {
    cairo_t* cr = c.cr;
    TileBase(cr, on ? pal::sky.Lighter(0.45) : pal::sky.Lighter(0.2), 0.85);
    cairo_new_path(cr);
    // Each streak leans 12 to the right, which is also the spacing, so one ends straight above the
    // foot of the next.
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 8 + k * 12, 40);
        cairo_line_to(cr, 20 + k * 12, 10);
    }
    Outline(cr, 2.5, pal::white.Alpha(0.8));
    Star(cr, 38, 12, 6, 2, 4);
    Fill(cr, pal::white);
    cairo_new_path(cr);
    if (on) {
        Star(cr, 13, 36, 5, 1.6, 4);
        Fill(cr, pal::white);
        cairo_new_path(cr);
        RoundRect(cr, 3, 3, 44, 44, 5);
        Outline(cr, 2.5, pal::white.Alpha(0.9));
    }
}

// ---- goals ----

void Hatch(Canvas& c, const Color& ring, const Color& glow, bool swirl) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = c.w / 2 - 2;
    Circle(cr, cx, cy, r);
    Plastic(cr, pal::chrome, cy - r, cy + r);
    Outline(cr, 2.5);
    // Eight bolts, 45 degrees apart, at 0.86 r: midway between the coloured ring's edge at 0.72 r
    // and the rim.
    for (int k = 0; k < 8; ++k) {
        double a = k * M_PI / 4;
        Circle(cr, cx + std::cos(a) * r * 0.86, cy + std::sin(a) * r * 0.86, r * 0.05);
    }
    Fill(cr, pal::ink.Alpha(0.5));
    cairo_new_path(cr);
    Circle(cr, cx, cy, r * 0.72);
    Plastic(cr, ring, cy - r, cy + r);
    Outline(cr, 2);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0, glow.Lighter(0.7).r, glow.Lighter(0.7).g,
                                      glow.Lighter(0.7).b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, glow.r, glow.g, glow.b, 1);
    Circle(cr, cx, cy, r * 0.55);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, 2);
    if (swirl) {
        cairo_new_path(cr);
        for (int arm = 0; arm < 3; ++arm) {
            cairo_move_to(cr, cx, cy);
            // Each arm turns 3 radians on its way out, and the arms start a third of a turn apart.
            // They go no further than 0.5 r, which keeps them inside the glow's 0.55 r.
            for (double t = 0; t < 1; t += 0.05) {
                double a = arm * 2 * M_PI / 3 + t * 3, d = t * r * 0.5;
                cairo_line_to(cr, cx + std::cos(a) * d, cy + std::sin(a) * d);
            }
        }
        Outline(cr, 2.5, pal::white.Alpha(0.8));
    }
    Shine(cr, cx - r * 0.3, cy - r * 0.45, r * 0.35, r * 0.15, 0.7);
}

void GumdropGlow(Canvas& c) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2;
    // The rays are 30 degrees apart and about 14 wide. They share one path, so a single fill gives
    // them a common gradient, which fades to nothing at the tips of the square picture.
    for (int k = 0; k < 12; ++k) {
        double a = k * M_PI / 6;
        Polygon(cr, {cx, cy, cx + std::cos(a - 0.12) * cx, cy + std::sin(a - 0.12) * cy,
                     cx + std::cos(a + 0.12) * cx, cy + std::sin(a + 0.12) * cy});
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, cx);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.3, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Gumball capsule with a little toy inside, the machine's decorations.
void Capsule(Canvas& c, int n) {
    cairo_t* cr = c.cr;
    const Color tops[] = {pal::bubblegum, pal::lemon,     pal::mint,
                          pal::sky,       pal::tangerine, pal::grape};
    double cx = c.w / 2, cy = c.h / 2, r = c.w / 2 - 2;
    Circle(cr, cx, cy, r);
    Fill(cr, pal::white.Alpha(0.35));
    cairo_new_path(cr);
    cairo_save(cr);
    Circle(cr, cx, cy, r);
    cairo_clip(cr);
    // The rectangle covers the canvas from the middle down, and the clip trims it to a half disc.
    cairo_rectangle(cr, 0, cy, c.w, c.h);
    // The colour is picked by remainder, so n must not be negative. The toy's colour lies 2 or 3
    // places further round the six and so differs from this half of the shell: n = 4 gives a
    // tangerine shell with a lemon ball.
    Plastic(cr, tops[n % 6], cy, cy + r);
    cairo_new_path(cr);
    // The toy: a star, a heart-ish gumdrop or a ball, by number.
    if (n % 3 == 0)
        Star(cr, cx, cy, r * 0.45, r * 0.2, 5);
    else if (n % 3 == 1)
        Circle(cr, cx, cy, r * 0.35);
    else
        Gumdrop(cr, cx, cy, r * 0.8, tops[(n + 2) % 6]);
    Plastic(cr, tops[(n + 3) % 6], cy - r * 0.4, cy + r * 0.4);
    Outline(cr, 1.5);
    // The clip is lifted before the seam and rim are drawn, or the outer half of the rim's stroke
    // would be cut off.
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    Outline(cr, 1.5);
    Circle(cr, cx, cy, r);
    Outline(cr, 2);
    Shine(cr, cx - r * 0.35, cy - r * 0.5, r * 0.35, r * 0.18, 0.9);
}

// Pneumatic tube pieces of the machine, a gumball whooshing through (kinds 1-6).
void TubeFrame(Canvas& c, int kind, int f) {
    cairo_t* cr = c.cr;
    double t = f / 7.0;
    // The path is rebuilt for each use because cairo_stroke empties it. Its direction is also the
    // ball's direction of travel.
    auto path = [&]() {
        cairo_new_path(cr);
        switch (kind) {
            case 1:
                cairo_move_to(cr, 0, 50);
                cairo_line_to(cr, 100, 50);
                break;
            case 2:
                cairo_move_to(cr, 50, 0);
                cairo_line_to(cr, 50, 100);
                break;
            case 3:
                // Left to bottom: a quarter circle round the bottom left corner, from (0, 50) to
                // (50, 100).
                cairo_move_to(cr, 0, 50);
                cairo_arc(cr, 0, 100, 50, -M_PI / 2, 0);
                break;
            case 4:
                // Top to right, round the top right corner. The angle falls from pi to pi / 2,
                // which needs the negative arc; the plain one would go the long way round.
                cairo_move_to(cr, 50, 0);
                cairo_arc_negative(cr, 100, 0, 50, M_PI, M_PI / 2);
                break;
            case 5:
                // Right to bottom. cairo_arc_negative lowers the end angle by full turns until it
                // is below the start, so pi counts as -pi and the arc is a quarter, ending at (50,
                // 100).
                cairo_move_to(cr, 100, 50);
                cairo_arc_negative(cr, 100, 100, 50, -M_PI / 2, M_PI);
                break;
            default:
                cairo_move_to(cr, 50, 100);
                cairo_arc(cr, 0, 100, 50, 0, -M_PI / 2);
                break;
        }
    };
    path();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    SetColor(cr, pal::ink);
    cairo_set_line_width(cr, 34);
    cairo_stroke(cr);
    path();
    SetColor(cr, pal::aqua.Lighter(0.55).Alpha(0.9));
    // A width of 29 over the 34 wide ink leaves a dark wall of 2.5 on each side.
    cairo_set_line_width(cr, 29);
    cairo_stroke(cr);
    // The ball rides the centre line: find the point t along it.
    path();
    // Flattening turns arcs into short straight pieces whose lengths can be added up. The copy
    // belongs to this function and must be destroyed after the search.
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    double total = 0;
    double px = 0, py = 0, bx = 50, by = 50;
    // The first pass only measures the length; the second walks the path again until it has
    // covered the share t. On the straight piece in frame 3 that is 3/7 of 100, so the ball sits
    // at 42.9.
    for (int pass = 0; pass < 2; ++pass) {
        double run = 0;
        // An entry is a header followed by its points, and length counts both. Move and line
        // entries have one point, at d[1]; closing a path would add an entry without one, so these
        // paths must stay open.
        for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
            cairo_path_data_t* d = &flat->data[i];
            double x = d[1].point.x, y = d[1].point.y;
            if (d->header.type == CAIRO_PATH_LINE_TO) {
                double seg = std::hypot(x - px, y - py);
                // The test on seg prevents a division by zero: in frame 0 the target distance is
                // 0, which a piece of no length would also satisfy.
                if (pass == 1 && run + seg >= total * t && seg > 0) {
                    double k = (total * t - run) / seg;
                    bx = px + (x - px) * k;
                    by = py + (y - py) * k;
                    // Marks the ball as found, since break leaves only the inner loop.
                    pass = 2;
                    break;
                }
                run += seg;
            }
            px = x;
            py = y;
        }
        total = run;
        if (pass == 2) break;
    }
    cairo_path_destroy(flat);
    cairo_new_path(cr);
    // The last of the eight frames shows the tube empty, after the ball has gone through.
    if (f < 7) {
        Circle(cr, bx, by, 10);
        Plastic(cr, pal::bubblegum, by - 10, by + 10);
        Outline(cr, 1.5);
    }
    // The streak is drawn after the ball and passes over it, which puts the ball behind the glass.
    path();
    SetColor(cr, pal::white.Alpha(0.45));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// ---- the default backdrop ----

void DarkerBackdrop(Canvas& c) {
    cairo_t* cr = c.cr;
    // The outer radius is 0.7 of the width, 504 on the 720 x 680 picture. The corners lie about
    // 495 from the centre, so the shading keeps darkening right into them.
    cairo_pattern_t* p =
        cairo_pattern_create_radial(c.w / 2, c.h * 0.45, 40, c.w / 2, c.h / 2, c.w * 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.22, 0.16, 0.36);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.07, 0.05, 0.13);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // A wall of gumballs far behind the glass.
    GumballWall(c, 21, 19, 0.8);
    // Glass reflections.
    SetColor(cr, pal::white.Alpha(0.05));
    Polygon(cr, {c.w * 0.1, 0, c.w * 0.3, 0, c.w * 0.1, c.h, -c.w * 0.1, c.h});
    cairo_fill(cr);
    // The second pane leans by the same fifth of the width. cairo_fill keeps the source colour, so
    // it is not set again.
    Polygon(cr, {c.w * 0.55, 0, c.w * 0.62, 0, c.w * 0.42, c.h, c.w * 0.35, c.h});
    cairo_fill(cr);
}

void DarkGear(Canvas& c, int teeth) {
    double r = c.w / 2 - 1;
    Gear(c.cr, c.w / 2, c.h / 2, r, r * 0.82, teeth, r * 0.22);
    // Even-odd filling leaves a contour inside another one open whatever its direction. The rule
    // stays on the context, so it is set back to winding afterwards.
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill(c.cr, Hex(0x3a2e52, 0.85));
    Outline(c.cr, 2, Hex(0x1a1228));
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_WINDING);
    Circle(c.cr, c.w / 2, c.h / 2, r * 0.55);
    Outline(c.cr, 3, Hex(0x4a3e66, 0.8));
}

}  // namespace

void DrawWorldObject(Canvas& c, int type) {
    // The looks repeat those registered in AddWorldArt, so a colour changed in one place must be
    // changed in the other to keep them alike. An unknown type leaves the canvas untouched.
    switch (type) {
        case 0:
            Hatch(c, pal::lime, pal::mint, false);
            break;
        case 1:
            Hatch(c, Hex(0x8a8a96), Hex(0x50505c), false);
            break;
        case 2:
            Hatch(c, pal::bubblegum, pal::lemon, true);
            break;
        case 3:
            CandyPeg(c, pal::bubblegum);
            break;
        case 4:
            CandyPeg(c, pal::lime);
            break;
        case 5:
            SpikePeg(c, pal::cherry, pal::lemon, pal::cherry.Alpha(0.7));
            break;
        case 6:
            AnchorPeg(c, false);
            break;
        case 7:
            CandyBlock(c, kBlocks[1]);
            break;
        case 8:
            // On a 50 wide canvas this is a 48 wide casing with a 36 wide window. Only the frame
            // is drawn, without eyes.
            KillCasing(c.cr, c.w / 2, c.h / 2, c.w - 2, c.w * 0.72);
            break;
        case 9:
            BounceFrame(c, 0);
            break;
        case 10:
            BoostFrame(c, 0);
            break;
        case 11:
            SyrupTile(c, 0, false);
            break;
        case 12:
            FlowFrame(c, 0);
            break;
        case 13:
            SlickTile(c, false);
            break;
        default:
            break;
    }
}

void AddWorldArt(Catalog& cat) {
    // Pegs are drawn larger than they grab (15 across) so that they read on a phone; the kill
    // peg larger still. The push peg's rings spread out beyond its rim.
    cat.Add("peg001.png", 26, 26, [](Canvas& c) { CandyPeg(c, pal::bubblegum); });
    cat.Add("peg002.png", 26, 26, [](Canvas& c) { CandyPeg(c, pal::white); });
    cat.Add("original_hook_push.png", 26, 26, [](Canvas& c) { CandyPeg(c, pal::lime); });
    // The ring's radius is 22 against 12 for the push peg's rim, so it surrounds the peg when both
    // share a centre.
    cat.Add("green_stroke.png", 48, 48, [](Canvas& c) {
        Circle(c.cr, 24, 24, 22);
        Outline(c.cr, 3, pal::lime.Lighter(0.35));
    });
    cat.Add("new_hook_kill.png", 44, 44,
            [](Canvas& c) { SpikePeg(c, pal::cherry, pal::lemon, pal::cherry.Alpha(0.7)); });
    cat.Add("killpeg_disabled.png", 44, 44,
            [](Canvas& c) { SpikePeg(c, Hex(0x8a8a96), Hex(0x6a6a76), Hex(0x6a6a76, 0)); });
    cat.Add("anchorpeg_open.png", 40, 40, [](Canvas& c) { AnchorPeg(c, false); });
    cat.Add("anchorpeg_closed.png", 40, 40, [](Canvas& c) { AnchorPeg(c, true); });

    // Wall blocks 001-012 (002 is the default) and the hazards.
    for (int n = 1; n <= 12; ++n) {
        // The recipe keeps its own copy, because it runs after this loop has moved on. The other
        // loop values captured here are copied for the same reason.
        BlockStyle style = kBlocks[n - 1];
        cat.Add("block" + Number(n) + ".png", 50, 50, [style](Canvas& c) { CandyBlock(c, style); });
    }
    // The further looks the editor's wall tool offers.
    const std::pair<int, BlockStyle> kMoreLooks[] = {{13, {pal::lime, 5}},
                                                     {15, {pal::cream, 0}},
                                                     {17, {Hex(0x5a8ad8), 2}},
                                                     {57, {Hex(0x6a6a76), 3}}};
    for (const auto& [n, style] : kMoreLooks) {
        cat.Add("block" + Number(n) + ".png", 50, 50, [style](Canvas& c) { CandyBlock(c, style); });
    }
    cat.Add("boost_tile_static.png", 50, 50, [](Canvas& c) { BoostFrame(c, 0); });
    cat.Add("flow_tile_static.png", 50, 50, [](Canvas& c) { FlowFrame(c, 0); });
    cat.Add("blank.png", 50, 50, [](Canvas&) {});
    cat.Add("kill_block_eyes.png", 30, 16, [](Canvas& c) { AngryEyes(c, 5); });
    cat.Add("killblock_disabled.png", 50, 50, [](Canvas& c) {
        KillCasing(c.cr, 25, 25, 48, 0);
        cairo_rectangle(c.cr, 0, 0, 50, 50);
        SetColor(c.cr, Hex(0x6a6a76, 0.75));
        // Atop paints only where the casing already is, so the corners outside its rounded frame
        // stay clear. The operator must be set back before the ring and bar are drawn.
        cairo_set_operator(c.cr, CAIRO_OPERATOR_ATOP);
        cairo_fill(c.cr);
        cairo_set_operator(c.cr, CAIRO_OPERATOR_OVER);
        Circle(c.cr, 25, 25, 9);
        Outline(c.cr, 3, pal::white);
        cairo_move_to(c.cr, 25, 12);
        cairo_line_to(c.cr, 25, 24);
        Outline(c.cr, 3, pal::white);
    });
    // Kill block shock: seven 100 x 100 cells in a row; the code cuts them itself.
    cat.Add("original_block_kill.png", 700, 100, [](Canvas& c) {
        for (int f = 0; f < 7; ++f) {
            // Cell centres run from 50 to 650. Cell 0 shows the block at rest, without sparks; in
            // the others the sparks go first so that the casing covers their inner ends.
            double cx = f * 100 + 50;
            if (f > 0) KillSpark(c.cr, cx, 50, 48, f);
            KillCasing(c.cr, cx, 50, 50, 36);
        }
    });
    cat.Add("killblock_lg.png", 100, 100, [](Canvas& c) { KillCasing(c.cr, 50, 50, 98, 70); });
    cat.Add("killblock_lg_eyes.png", 56, 28, [](Canvas& c) { AngryEyes(c, 9); });

    // Sequences count frames from 1 and BounceFrame from 0, so bounce_up, starting at 4, begins
    // with its frame 3. The 19 cells are one at rest, two blinking and four for each of the four
    // sides.
    cat.AddSheet(GridSheet(
        "bounce001.png", {"bounceAnim001.json", "bounce001.json"}, 64, 64, 19, BounceFrame,
        {Run("idle", 1, 1, 33, 0), Run("blink", 2, 2, 200, 1), Run("bounce_up", 4, 4, 200, 1),
         Run("bounce_down", 8, 4, 200, 1), Run("bounce_right", 12, 4, 200, 1),
         Run("bounce_left", 16, 4, 200, 1)}));
    cat.AddSheet(GridSheet("flow001.png", {"flowAnim001.json", "flow001.json"}, 50, 50, 6,
                           FlowFrame, {Run("idle", 1, 6, 1000, 0)}));
    // The flash plays its two frames five times at 100 ms a pass, half a second in all.
    cat.AddSheet(GridSheet("boost001.png", {"boostAnim001.json", "boost001.json"}, 50, 50, 7,
                           BoostFrame, {Run("idle", 1, 5, 500, 0), Run("flash", 6, 2, 100, 5)}));

    for (int k = 1; k <= 3; ++k) {
        for (bool on : {false, true}) {
            cat.Add("stickytile0" + std::to_string(k) + (on ? "_on.png" : "_off.png"), 50, 50,
                    [k, on](Canvas& c) { SyrupTile(c, k - 1, on); });
        }
    }
    cat.Add("nonsticktile_off.png", 50, 50, [](Canvas& c) { SlickTile(c, false); });
    cat.Add("nonsticktile_on.png", 50, 50, [](Canvas& c) { SlickTile(c, true); });

    // Goals: the start pad (also a lit checkpoint), the unlit checkpoint, the exit hatch.
    cat.Add("original_goal_start.png", 60, 60,
            [](Canvas& c) { Hatch(c, pal::lime, pal::mint, false); });
    cat.Add("checkpoint_off.png", 60, 60,
            [](Canvas& c) { Hatch(c, Hex(0x8a8a96), Hex(0x50505c), false); });
    cat.Add("original_goal_end.png", 80, 80,
            [](Canvas& c) { Hatch(c, pal::bubblegum, pal::lemon, true); });
    cat.Add("gumdrop.png", 30, 30, [](Canvas& c) { Gumdrop(c.cr, 15, 16, 26, pal::bubblegum); });
    cat.Add("gumdrop_glow.png", 64, 64, GumdropGlow);
    // Six numbers use each shell colour once and each kind of toy twice.
    for (int n = 0; n <= 5; ++n) {
        cat.Add("capsule" + Number(n) + ".png", 48, 48, [n](Canvas& c) { Capsule(c, n); });
    }

    for (int k = 1; k <= 6; ++k) {
        // The picture, its frame data and its one sequence share this name. Eight frames in 400 ms
        // are 50 ms each, played once.
        std::string name = "tubingAnim" + Number(k);
        cat.AddSheet(GridSheet(name + ".png", {name + ".json"}, 100, 100, 8,
                               [k](Canvas& c, int f) { TubeFrame(c, k, f); },
                               {Run(name, 1, 8, 400, 1)}));
    }
    // The rescue tube comes down from above the view; its mouth is at the bottom.
    cat.Add("transport_tube.png", 64, 420, [](Canvas& c) {
        cairo_t* cr = c.cr;
        // The pipe starts at y = -20, so its rounded top falls outside the picture and it seems to
        // come from above. It ends at 390, hidden by the mouth that starts at 380.
        RoundRect(cr, 10, -20, 44, 410, 8);
        Fill(cr, pal::aqua.Lighter(0.55).Alpha(0.75));
        Outline(cr, 2.5);
        // The bands sit at 30, 90 and so on to 330; one more would land on the mouth.
        for (double y = 30; y < 380; y += 60) {
            cairo_rectangle(cr, 8, y, 48, 8);
            Plastic(cr, pal::chrome, y, y + 8);
            Outline(cr, 1.5);
        }
        RoundRect(cr, 2, 380, 60, 38, 10);
        Plastic(cr, pal::cherry, 380, 418);
        Outline(cr, 2.5);
        RoundRect(cr, 12, 404, 40, 10, 5);
        Fill(cr, pal::night);
        cairo_new_path(cr);
        Shine(cr, 22, 200, 5, 180, 0.5);
    });

    // Particles are tinted by the game, so they are drawn white.
    cat.Add("particle_star.png", 24, 24, [](Canvas& c) {
        Star(c.cr, 12, 12, 11, 5, 5);
        Fill(c.cr, pal::white);
        Outline(c.cr, 1, Hex(0xd0d0d0));
    });
    cat.Add("confetti_flake.png", 10, 6, [](Canvas& c) {
        RoundRect(c.cr, 0.5, 0.5, 9, 5, 1.5);
        Fill(c.cr, pal::white);
    });
    cat.Add("particle_speck.png", 12, 12, [](Canvas& c) { Shine(c.cr, 6, 6, 6, 6, 1); });
    cat.Add("ouchpow.png", 64, 48, [](Canvas& c) {
        Star(c.cr, 32, 24, 30, 16, 12);
        cairo_save(c.cr);
        cairo_restore(c.cr);
        Plastic(c.cr, pal::lemon, 0, 48);
        Outline(c.cr, 2);
        Text(c.cr, "POW!", 32, 24, 17, pal::cherry, 1.5, pal::white);
    });

    cat.Add("darkerbkgd01.png", 720, 680, DarkerBackdrop);
    cat.Add("darkergear01.png", 200, 200, [](Canvas& c) { DarkGear(c, 14); });
    cat.Add("darkergear02.png", 130, 130, [](Canvas& c) { DarkGear(c, 10); });
    cat.Add("darkergear03.png", 170, 170, [](Canvas& c) { DarkGear(c, 12); });
}

}  // namespace pibbet::art
