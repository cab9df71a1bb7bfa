// Act 2's decorations: dim pieces of the workings behind the casing that carry the gumballs
// down to the chute. Teal and low in contrast like the act's backdrop, so they sit calmly
// behind pegs and hazards.
#include <cmath>

#include "catalog.h"
#include "motifs.h"
#include "scenery.h"

namespace pibbet::art {
namespace {

const Color kMetal = Hex(0x24545e, 0.75);
const Color kMetalLight = Hex(0x2e626c, 0.75);
const Color kShade = Hex(0x061418, 0.7);
const Color kBolt = Hex(0x3a6e78, 0.7);

// A bent pipe: a quarter turn from the left edge down to the bottom edge, with flanges.
void PipeElbow(Canvas& c) {
    cairo_t* cr = c.cr;
    double r = c.w * 0.5, width = 26;
    cairo_new_path(cr);
    cairo_arc(cr, 0, c.h, r, -M_PI / 2, 0);
    PipeStroke(cr, width, kMetal, 0.05);
    // Flanges where the elbow meets its straight runs.
    RoundRect(cr, 2, c.h - r - width * 0.8, 12, width * 1.6, 3);
    RoundRect(cr, r - width * 0.8, c.h - 14, width * 1.6, 12, 3);
    Fill(cr, kMetalLight);
    Outline(cr, 2, kShade);
}

// The chute the gumballs roll down: a slanted trough with its lip and a few dim balls in it.
void Chute(Canvas& c) {
    cairo_t* cr = c.cr;
    double x0 = 8, y0 = 14, x1 = c.w - 8, y1 = c.h - 40;
    Polygon(cr, {x0, y0, x1, y1, x1, y1 + 30, x0, y0 + 30});
    Fill(cr, kMetal);
    Outline(cr, 3, kShade);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0 + 6);
    cairo_line_to(cr, x1, y1 + 6);
    SetColor(cr, pal::white.Alpha(0.05));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const Color balls[] = {pal::bubblegum, pal::lemon, pal::mint};
    for (int i = 0; i < 3; ++i) {
        double t = 0.25 + i * 0.22, bx = x0 + (x1 - x0) * t, by = y0 + (y1 - y0) * t - 4;
        Circle(cr, bx, by, 11);
        Plastic(cr, balls[i].Darker(0.78).Alpha(0.7), by - 11, by + 11);
        Outline(cr, 2, kShade);
    }
    // Struts holding the chute.
    for (double t : {0.2, 0.8}) {
        double sx = x0 + (x1 - x0) * t, sy = y0 + (y1 - y0) * t + 30;
        cairo_rectangle(cr, sx - 4, sy, 8, c.h - sy - 2);
        Fill(cr, kMetal.Darker(0.2));
        Outline(cr, 2, kShade);
    }
}

// A coiled spring standing on its foot plate.
void Spring(Canvas& c) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, top = 14, bottom = c.h - 16, rx = c.w * 0.34;
    const int turns = 6;
    cairo_new_path(cr);
    for (int i = 0; i <= turns * 24; ++i) {
        double t = double(i) / (turns * 24), a = t * turns * 2 * M_PI;
        double x = cx + rx * std::sin(a), y = top + (bottom - top) * t + 5 * std::cos(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, kShade);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    SetColor(cr, kMetalLight);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (double y : {top - 8, bottom + 2}) {
        RoundRect(cr, cx - rx - 6, y, 2 * rx + 12, 10, 3);
        Fill(cr, kMetal);
        Outline(cr, 2, kShade);
    }
}

// A length of the twin rails the coins run along, on its sleepers.
void CoinTrack(Canvas& c) {
    cairo_t* cr = c.cr;
    for (double x = 14; x < c.w - 8; x += 30) {
        cairo_rectangle(cr, x, c.h / 2 - 18, 8, 36);
        Fill(cr, kMetal.Darker(0.25));
        Outline(cr, 1.5, kShade);
    }
    for (double y : {c.h / 2 - 10, c.h / 2 + 10}) {
        RoundRect(cr, 2, y - 3, c.w - 4, 6, 3);
        Fill(cr, kMetalLight);
        Outline(cr, 2, kShade);
    }
    // One coin rolling along, dimmed to the workings' light.
    Circle(cr, c.w * 0.62, c.h / 2 - 22, 12);
    Plastic(cr, pal::gold.Darker(0.72).Alpha(0.7), c.h / 2 - 34, c.h / 2 - 10);
    Outline(cr, 2, kShade);
}

// A riveted plate that holds two pipes to the frame.
void RivetPlate(Canvas& c) {
    cairo_t* cr = c.cr;
    RoundRect(cr, 4, 4, c.w - 8, c.h - 8, 8);
    Fill(cr, kMetal);
    Outline(cr, 3, kShade);
    int across = int(c.w / 34), down = int(c.h / 34);
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < down; ++j) {
            bool edge = i == 0 || j == 0 || i == across - 1 || j == down - 1;
            if (!edge) continue;
            double x = 17 + i * (c.w - 34) / std::max(1, across - 1);
            double y = 17 + j * (c.h - 34) / std::max(1, down - 1);
            Circle(cr, x, y, 4);
        }
    Fill(cr, kBolt);
    Outline(cr, 1.5, kShade);
}

// A round valve wheel on its stem.
void Valve(Canvas& c) {
    cairo_t* cr = c.cr;
    double cx = c.w / 2, cy = c.h / 2, r = c.w / 2 - 6;
    Circle(cr, cx, cy, r);
    Circle(cr, cx, cy, r - 8);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill(cr, kMetalLight);
    Outline(cr, 2.5, kShade);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 3; ++i) {
        double a = i * M_PI / 3;
        cairo_move_to(cr, cx - (r - 6) * std::cos(a), cy - (r - 6) * std::sin(a));
        cairo_line_to(cr, cx + (r - 6) * std::cos(a), cy + (r - 6) * std::sin(a));
    }
    SetColor(cr, kShade);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    SetColor(cr, kMetal);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    Circle(cr, cx, cy, r * 0.2);
    Fill(cr, kBolt);
    Outline(cr, 2, kShade);
}

}  // namespace

void AddAct2PropArt(Catalog& cat) {
    cat.Add("workings_elbow.png", 160, 160, PipeElbow);
    cat.Add("workings_chute.png", 260, 150, Chute);
    cat.Add("workings_spring.png", 70, 150, Spring);
    cat.Add("workings_cointrack.png", 240, 80, CoinTrack);
    cat.Add("workings_plate.png", 120, 90, RivetPlate);
    cat.Add("workings_valve.png", 100, 100, Valve);
}

}  // namespace pibbet::art
