/*
 * Paints the large menu pieces straight onto the caller's cairo context, building each from layers
 * laid back to front. The functions keep no state between calls and do not call one another; they
 * share the helpers and palette from the included headers. Where one path is filled and stroked
 * several times, the order matters, since each layer covers part of the one before. The current
 * path is not part of what cairo_save keeps, so it is cleared by hand where a leftover would join
 * the next shape.
 */
#include "scenery.h"

#include <cmath>

#include "motifs.h"

namespace pibbet::art {

void Logo(cairo_t* cr, double cx, double cy, double height) {
    // Chunky candy letters with a double outline and a drip of syrup.
    const char* word = "Velk";
    // One fill for each letter; the word, this list and the loop count of 4 must change together.
    const Color fills[] = {pal::bubblegum, pal::lemon, pal::mint, pal::sky};
    double size = height * 0.95, x = cx - height * 1.05;
    cairo_save(cr);
    cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    for (int i = 0; i < 4; ++i) {
        char letter[2] = {word[i], 0};
        cairo_text_extents_t ext;
        cairo_text_extents(cr, letter, &ext);
        double wobble = (i % 2 ? -1 : 1) * height * 0.05;
        cairo_save(cr);
        cairo_translate(cr, x + ext.x_advance / 2, cy + wobble);
        cairo_rotate(cr, (i % 2 ? 0.06 : -0.06));
        // Puts the middle of the letter's ink box on the origin, so that the tilt turns it about
        // its own centre instead of its baseline start.
        cairo_move_to(cr, -ext.x_bearing - ext.width / 2, -ext.y_bearing - ext.height / 2);
        cairo_text_path(cr, letter);
        SetColor(cr, pal::white);
        // Both strokes straddle the outline, widest first. At height 100 the white reaches 11
        // outside the letter and the ink 5, leaving a white band of 6; the fill then covers the
        // halves that fall inside.
        cairo_set_line_width(cr, height * 0.22);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        SetColor(cr, pal::ink);
        cairo_set_line_width(cr, height * 0.1);
        cairo_stroke_preserve(cr);
        Plastic(cr, fills[i], -height / 2, height / 2);
        cairo_new_path(cr);
        cairo_restore(cr);
        x += ext.x_advance * 0.98;
    }
    cairo_restore(cr);
    Shine(cr, cx - height * 0.3, cy - height * 0.25, height * 0.8, height * 0.1, 0.5);
}

void Wash(Canvas& c, const Color& top, const Color& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(c.cr, p);
    cairo_paint(c.cr);
    // The context holds its own reference to the pattern, so ours can go at once.
    cairo_pattern_destroy(p);
}

void GumballWall(Canvas& c, unsigned seed, double radius, double dim) {
    cairo_t* cr = c.cr;
    Dice dice(seed);
    const Color balls[] = {pal::bubblegum, pal::lemon, pal::mint,  pal::sky,
                           pal::tangerine, pal::grape, pal::cherry};
    double step = radius * 1.9;
    int row = 0;
    // Rows run from the bottom up, each overlapping the one below it, and start and end beyond the
    // canvas so no edge is bare. With radius 50 the balls stand 95 apart, the rows 81.7 apart, and
    // odd rows shift by 47.5 to sit in the gaps.
    for (double y = c.h + radius * 0.3; y > -radius; y -= step * 0.86, ++row) {
        for (double x = (row % 2) * step / 2 - radius; x < c.w + radius; x += step) {
            // Size, x, y and colour are drawn from the one Dice in this order; an added or moved
            // draw changes the balls that follow.
            double r = radius * dice.Range(0.92, 1.05);
            double bx = x + dice.Range(-2, 2) * c.s, by = y + dice.Range(-2, 2) * c.s;
            Circle(cr, bx, by, r);
            Plastic(cr, balls[int(dice.Range(0, 7))].Darker(dim), by - r, by + r);
            SetColor(cr, pal::ink.Alpha(0.5));
            cairo_set_line_width(cr, 1.5 * c.s);
            cairo_stroke(cr);
            Shine(cr, bx - r * 0.35, by - r * 0.4, r * 0.35, r * 0.22, 0.5 * (1 - dim));
        }
    }
}

void PipeStroke(cairo_t* cr, double width, const Color& body, double shine) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    SetColor(cr, Hex(0x061418, 0.7));
    // Leaves a rim of 2.5 on each side of the body, whatever the width.
    cairo_set_line_width(cr, width + 5);
    cairo_stroke_preserve(cr);
    SetColor(cr, body);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    SetColor(cr, pal::white.Alpha(shine));
    cairo_set_line_width(cr, width * 0.25);
    cairo_stroke(cr);
}

void CapsuleGlass(cairo_t* cr, double cx, double cy, double r, bool front) {
    if (!front) {
        // The inside: a pink cup below the seam, faint glass above.
        Circle(cr, cx, cy, r);
        SetColor(cr, pal::white.Alpha(0.12));
        cairo_fill(cr);
        cairo_save(cr);
        Circle(cr, cx, cy, r);
        // Clipping to the circle cuts the rectangle below the seam into a half-disc bowl.
        cairo_clip(cr);
        cairo_rectangle(cr, cx - r, cy, 2 * r, r);
        Plastic(cr, pal::bubblegum.Darker(0.25), cy, cy + r);
        cairo_new_path(cr);
        cairo_restore(cr);
        return;
    }
    cairo_save(cr);
    Circle(cr, cx, cy, r);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - r, cy + r * 0.55, 2 * r, r);
    Plastic(cr, pal::bubblegum.Alpha(0.85), cy + r * 0.5, cy + r);
    cairo_new_path(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + r * 0.55);
    cairo_scale(cr, 1, 0.18);
    // The squashed arc draws the near half of the cup's rim. At 0.55 r below the centre the circle
    // is sqrt(1 - 0.3025), about 0.84 r, to each side, so the rim meets the glass. The restore
    // comes before the stroke to keep the line evenly thick.
    cairo_arc(cr, 0, 0, r * 0.84, 0, M_PI);
    cairo_restore(cr);
    SetColor(cr, pal::bubblegum.Lighter(0.4));
    cairo_set_line_width(cr, r * 0.03);
    cairo_stroke(cr);
    Circle(cr, cx, cy, r);
    Outline(cr, r * 0.035);
    // Glass shine: a broad arc and a glint.
    cairo_new_path(cr);
    // With y pointing down, these angles span the upper left of the globe.
    cairo_arc(cr, cx, cy, r * 0.86, M_PI * 1.1, M_PI * 1.45);
    SetColor(cr, pal::white.Alpha(0.7));
    cairo_set_line_width(cr, r * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    Circle(cr, cx + r * 0.55, cy - r * 0.55, r * 0.05);
    SetColor(cr, pal::white.Alpha(0.8));
    cairo_fill(cr);
}

}  // namespace pibbet::art
