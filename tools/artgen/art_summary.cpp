// The end-of-level summary: its panel, the big and small medals, the shine, the new-best
// badge and the reward buttons.
#include <cmath>

#include "catalog.h"
#include "motifs.h"

namespace pibbet::art {
namespace {

// The panel, centred on the screen: the medal stands in its left third, the texts in the
// column to its right, the buttons along the bottom right and the reward row at bottom left.
void Frame(Canvas& c) {
    cairo_t* cr = c.cr;
    double k = c.s;
    RoundRect(cr, 8 * k, 12 * k, c.w - 16 * k, c.h - 16 * k, 34 * k);
    SetColor(cr, pal::ink.Alpha(0.35));
    cairo_fill(cr);
    RoundRect(cr, 6 * k, 6 * k, c.w - 16 * k, c.h - 16 * k, 34 * k);
    Plastic(cr, pal::cherry, 6 * k, c.h);
    Outline(cr, 4 * k);
    cairo_save(cr);
    RoundRect(cr, 6 * k, 6 * k, c.w - 16 * k, c.h - 16 * k, 34 * k);
    cairo_clip(cr);
    Sprinkles(c, 60, 8, 0.6);
    cairo_restore(cr);
    // The medal's window and the text card.
    Circle(cr, 120 * k, 150 * k, 92 * k);
    Plastic(cr, pal::aqua.Lighter(0.3), 58 * k, 242 * k);
    Outline(cr, 3.5 * k);
    RoundRect(cr, 228 * k, 24 * k, c.w - 252 * k, 236 * k, 22 * k);
    Plastic(cr, pal::cream, 24 * k, 260 * k);
    Outline(cr, 3 * k);
    // The score is written in white across the card's foot: it needs a dark strip to sit on.
    RoundRect(cr, 236 * k, 172 * k, c.w - 266 * k, 60 * k, 18 * k);
    Plastic(cr, pal::grape, 172 * k, 232 * k);
    Outline(cr, 2.5 * k);
    Shine(cr, c.w * 0.5, 18 * k, c.w * 0.4, 6 * k, 0.5);
}

void BigMedal(Canvas& c, const Color& metal) {
    double r = c.w * 0.34;
    Medal(c.cr, c.w / 2, c.h / 2 + r * 0.45, r, metal, true);
}

void Plaque(Canvas& c, const Color& metal, const std::string& word) {
    RoundRect(c.cr, 3 * c.s, 3 * c.s, c.w - 6 * c.s, c.h - 6 * c.s, 14 * c.s);
    Plastic(c.cr, metal, 0, c.h);
    Outline(c.cr, 3 * c.s);
    Text(c.cr, word, c.w / 2, c.h / 2, 26 * c.s, pal::white, 2.5 * c.s);
    Shine(c.cr, c.w * 0.4, c.h * 0.25, c.w * 0.3, c.h * 0.1, 0.7);
}

void Glimmer(Canvas& c) {
    double cx = c.w / 2, cy = c.h / 2;
    Star(c.cr, cx, cy, c.w / 2, c.w * 0.06, 4);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, c.w / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 0.8, 0);
    cairo_set_source(c.cr, p);
    cairo_fill(c.cr);
    cairo_pattern_destroy(p);
    Shine(c.cr, cx, cy, c.w * 0.2, c.w * 0.2, 0.9);
}

void NewBest(Canvas& c) {
    cairo_t* cr = c.cr;
    double k = c.s;
    Star(cr, c.w / 2, c.h / 2, c.w / 2 - 2 * k, c.w * 0.36, 14);
    Plastic(cr, pal::lemon, 0, c.h);
    Outline(cr, 3 * k);
    Text(cr, "New", c.w / 2, c.h * 0.38, 24 * k, pal::cherry, 2 * k, pal::white);
    Text(cr, "Best!", c.w / 2, c.h * 0.62, 24 * k, pal::cherry, 2 * k, pal::white);
}

}  // namespace

void AddSummaryArt(Catalog& cat) {
    cat.AddPair("summary_frame", 560, 340, Frame);
    const std::tuple<const char*, Color, const char*> medals[] = {
        {"gold", pal::gold, "Gold!"},
        {"silver", pal::silver, "Silver"},
        {"bronze", pal::bronze, "Bronze"}};
    for (const auto& [name, metal, word] : medals) {
        Color m = metal;
        std::string w = word;
        cat.AddPair(std::string("level_summary_") + name, 160, 200,
                    [m](Canvas& c) { BigMedal(c, m); });
        cat.AddPair(std::string("summary_") + name, 130, 44,
                    [m, w](Canvas& c) { Plaque(c, m, w); });
    }
    // One shine for every device.
    cat.Add("summary_glimmer.png", 128, 128, Glimmer);
    cat.AddPair("summary_newlevelbest", 120, 120, NewBest);
    cat.AddPair("summary_btn_newitem", 130, 46,
                [](Canvas& c) { PillButton(c, pal::grape, false, "New Item!", 22); });
    cat.AddPair("summary_btn_shop", 130, 46,
                [](Canvas& c) { PillButton(c, pal::lime, false, "Shop", 22); });
    cat.AddPair("summary_gumdrop", 90, 90, [](Canvas& c) {
        double k = c.s;
        Gumdrop(c.cr, c.w * 0.32, c.h * 0.62, 36 * k, pal::lime);
        Gumdrop(c.cr, c.w * 0.68, c.h * 0.62, 36 * k, pal::lemon);
        Gumdrop(c.cr, c.w * 0.5, c.h * 0.38, 40 * k, pal::bubblegum);
        Text(c.cr, "500", c.w / 2, c.h * 0.86, 20 * k, pal::white, 2 * k);
    });
}

}  // namespace pibbet::art
