// The custom-level browser and the per-level menu: the big screen the lists show on, the two
// bars with their switch, the list cells and rows, and their buttons. Their dialogs take the
// game's one dialog window, "emptywindow".
#include <cmath>

#include "catalog.h"
#include "motifs.h"
#include "scenery.h"

namespace pibbet::art {
namespace {

// "<base>.png" at phone size and "<base>_ipad.png" at a tablet size of its own, for pictures
// that the screens place by the tablet's 1.42 and 1.6 rather than the generator's 1.5.
void AddSized(Catalog& cat, const std::string& base, int w, int h, int tw, int th,
              std::function<void(Canvas&)> draw) {
    cat.Add(base + ".png", w, h, draw, 1);
    cat.Add(base + "_ipad.png", tw, th, draw, double(th) / h);
}

// A rounded plastic slab with its shadow beneath: the body of the screen and of the cells.
void RaisedPanel(cairo_t* cr, double x, double y, double w, double h, double r, double drop,
                 const Color& color, double lineWidth) {
    RoundRect(cr, x, y + drop, w, h, r);
    SetColor(cr, pal::ink.Alpha(0.35));
    cairo_fill(cr);
    RoundRect(cr, x, y, w, h, r);
    Plastic(cr, color, y, y + h);
    Outline(cr, lineWidth);
}

void BigScreen(Canvas& c) {
    // The machine's display: a cherry bezel with a chrome rim round a dark glass.
    cairo_t* cr = c.cr;
    double s = c.s, m = 4 * s;
    RaisedPanel(cr, m, m, c.w - 2 * m, c.h - 2 * m - 6 * s, 28 * s, 6 * s, pal::cherry, 3 * s);
    double in = 18 * s;
    RoundRect(cr, in, in, c.w - 2 * in, c.h - 2 * in - 6 * s, 16 * s);
    Plastic(cr, pal::chrome, in, c.h - in);
    Outline(cr, 2 * s);
    double g = in + 6 * s;
    RoundRect(cr, g, g, c.w - 2 * g, c.h - 2 * g - 6 * s, 12 * s);
    Fill(cr, pal::night.Lighter(0.08));
    cairo_new_path(cr);
    Shine(cr, c.w * 0.3, g + 14 * s, c.w * 0.22, 8 * s, 0.25);
}

// The bottom bar of one list, with the switch between the lists at its right: knob left on
// the player's own levels, right on the shared ones.
void NavBar(Canvas& c, bool global) {
    cairo_t* cr = c.cr;
    double s = c.h / 80;
    Color body = global ? pal::grape : pal::aqua.Darker(0.15);
    RoundRect(cr, 2 * s, 4 * s, c.w - 4 * s, c.h + 20 * s, 18 * s);
    Plastic(cr, body, 4 * s, c.h);
    Outline(cr, 3 * s);
    Shine(cr, c.w * 0.5, 12 * s, c.w * 0.4, 4 * s, 0.35);
    Text(cr, global ? "Shared Levels" : "My Levels", c.w * 0.66, c.h * 0.52, 30 * s, pal::white,
         2.5 * s);
    // Switch track: 0.9 to 0.95 of the width, 0.19 to 0.79 of the height.
    double x = c.w * 0.885, w = c.w * 0.08, y = c.h * 0.2, h = c.h * 0.58;
    RoundRect(cr, x, y, w, h, h / 2);
    Plastic(cr, pal::night.Lighter(0.2), y, y + h);
    Outline(cr, 2.5 * s);
    double r = h / 2 - 3 * s;
    double kx = global ? x + w - h / 2 : x + h / 2;
    CandyDisc(cr, kx, y + h / 2, r, global ? pal::lemon : pal::lime, false);
}

// Glyphs of the browser's and the menu's buttons, in the look of the shared ones.
void Magnifier(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx - r * 0.15, cy - r * 0.15, r * 0.6, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx - r * 0.15, cy - r * 0.15, r * 0.35, 2 * M_PI, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Polygon(cr, {cx + r * 0.25, cy + r * 0.45, cx + r * 0.45, cy + r * 0.25, cx + r * 0.95,
                 cy + r * 0.75, cx + r * 0.75, cy + r * 0.95});
    GlyphFill(cr, r * 0.1);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void SortBars(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 3; ++i) {
        double w = r * (1.7 - i * 0.45);
        RoundRect(cr, cx - r * 0.85, cy - r * 0.8 + i * r * 0.6, w, r * 0.4, r * 0.12);
    }
    GlyphFill(cr, r * 0.1);
}

void Pencil(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -M_PI / 4);
    Polygon(cr, {-r * 0.95, 0, -r * 0.55, -r * 0.28, r * 0.85, -r * 0.28, r * 0.85, r * 0.28,
                 -r * 0.55, r * 0.28});
    GlyphFill(cr, r * 0.1);
    cairo_restore(cr);
}

void Flag(cairo_t* cr, double cx, double cy, double r) {
    RoundRect(cr, cx - r * 0.75, cy - r * 0.9, r * 0.2, r * 1.8, r * 0.08);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - r * 0.55, cy - r * 0.85);
    cairo_curve_to(cr, cx, cy - r * 1.1, cx + r * 0.3, cy - r * 0.5, cx + r * 0.85, cy - r * 0.75);
    cairo_line_to(cr, cx + r * 0.85, cy + r * 0.05);
    cairo_curve_to(cr, cx + r * 0.3, cy + r * 0.3, cx, cy - r * 0.3, cx - r * 0.55, cy - r * 0.05);
    cairo_close_path(cr);
    GlyphFill(cr, r * 0.1);
}

// A thumb, up or down, on its own (no disc); `ink` false draws it without outline weight.
void ThumbShape(cairo_t* cr, double cx, double cy, double r, bool up) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (!up) cairo_scale(cr, 1, -1);
    cairo_new_path(cr);
    RoundRect(cr, -r * 0.9, -r * 0.1, r * 0.42, r * 0.95, r * 0.1);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -r * 0.38, -r * 0.05);
    cairo_line_to(cr, -r * 0.1, -r * 0.85);
    cairo_curve_to(cr, r * 0.05, -r * 1.0, r * 0.25, -r * 0.85, r * 0.15, -r * 0.45);
    cairo_line_to(cr, r * 0.75, -r * 0.45);
    cairo_curve_to(cr, r * 1.0, -r * 0.4, r * 0.95, -r * 0.05, r * 0.8, 0);
    cairo_line_to(cr, r * 0.65, r * 0.75);
    cairo_curve_to(cr, r * 0.6, r * 0.85, r * 0.5, r * 0.85, r * 0.45, r * 0.85);
    cairo_line_to(cr, -r * 0.38, r * 0.85);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Thumb(cairo_t* cr, double cx, double cy, double r, bool up) {
    ThumbShape(cr, cx, cy, r, up);
    GlyphFill(cr, r * 0.08);
}

// The five sizes of round buttons: each with its resting ("_off") and pressed ("_on") look.
void AddOnOff(Catalog& cat, const std::string& base, const std::string& tail, int size, Color color,
              Glyph glyph) {
    for (bool pressed : {false, true}) {
        cat.AddPair(base + (pressed ? "_on" : "_off") + tail, size, size,
                    [=](Canvas& c) { RoundButton(c, color, pressed, glyph); });
    }
}

void Cell(Canvas& c, const Color& color) {
    // A candy wrapper the level's name is printed on.
    cairo_t* cr = c.cr;
    double s = c.h / 60, lw = 2.5 * s;
    RaisedPanel(cr, lw, lw, c.w - 2 * lw, c.h - 2 * lw - 3 * s, 14 * s, 3 * s, color, lw);
    double in = 7 * s;
    RoundRect(cr, in, in, c.w - 2 * in, c.h - 2 * in - 3 * s, 9 * s);
    Fill(cr, pal::cream.Alpha(0.85));
    cairo_new_path(cr);
    Shine(cr, c.w * 0.3, in + 5 * s, c.w * 0.2, 3 * s, 0.5);
}

}  // namespace

void AddCommunityArt(Catalog& cat) {
    AddSized(cat, "leveleditor_bigscreen", 600, 372, 860, 590, BigScreen);
    AddSized(cat, "leveleditor_navbar_local", 720, 80, 1024, 128,
             [](Canvas& c) { NavBar(c, false); });
    AddSized(cat, "leveleditor_navbar_global", 720, 80, 1024, 128,
             [](Canvas& c) { NavBar(c, true); });
    for (auto [name, color] : {std::pair{"blue", pal::sky}, std::pair{"purple", pal::grape}}) {
        AddSized(cat, std::string("leveleditor_levelbtn_") + name, 258, 60, 366, 94,
                 [color](Canvas& c) { Cell(c, color); });
        AddSized(cat, std::string("leveleditor_longlevelbtn_") + name, 530, 62, 752, 94,
                 [color](Canvas& c) { Cell(c, color); });
    }
    cat.Add("darkestbkgd01.png", 1136, 768, [](Canvas& c) {
        Wash(c, pal::night.Lighter(0.1), pal::night.Darker(0.4));
        Sprinkles(c, 90, 7, 0.12);
    });
    cat.Add("bgpole.png", 1136, 22, [](Canvas& c) {
        cairo_rectangle(c.cr, 0, 3, c.w, c.h - 6);
        Plastic(c.cr, pal::chrome.Darker(0.35), 3, c.h - 3);
        Outline(c.cr, 2);
    });
    // Shown at 0.3 of their size beside the counts of a row.
    cat.Add("thumbUp.png", 96, 96, [](Canvas& c) { Thumb(c.cr, 48, 51, 42, true); });
    cat.Add("thumbDown.png", 96, 96, [](Canvas& c) { Thumb(c.cr, 48, 45, 42, false); });

    AddOnOff(cat, "btn_search", "", 64, pal::sky, Magnifier);
    AddOnOff(cat, "btn_sort", "", 64, pal::lemon, SortBars);
    AddOnOff(cat, "btn_newlevel", "", 64, pal::lime, glyph::Plus);
    AddOnOff(cat, "btn_play", "_lg", 96, pal::lime, glyph::Play);
    AddOnOff(cat, "btn_edit", "_lg", 96, pal::tangerine, Pencil);
    AddOnOff(cat, "btn_nosave", "", 80, pal::cherry, glyph::Cross);
    AddOnOff(cat, "btn_global", "", 80, pal::sky, glyph::Globe);
    AddOnOff(cat, "btn_share", "", 80, pal::grape, glyph::Share);
    cat.Add("btn_flag_ipad.png", 80, 80,
            [](Canvas& c) { RoundButton(c, pal::tangerine, false, Flag); });
    for (auto [name, size, up] :
         {std::tuple{"btn_likey", 96, true}, std::tuple{"btn_nolikey", 96, false},
          std::tuple{"btn_likey_sm", 48, true}, std::tuple{"btn_nolikey_sm", 48, false}}) {
        const bool isUp = up;
        cat.Add(std::string(name) + ".png", size, size, [isUp](Canvas& c) {
            RoundButton(c, isUp ? pal::lime : pal::cherry, false,
                        [isUp](cairo_t* cr, double cx, double cy, double r) {
                            Thumb(cr, cx, cy, r, isUp);
                        });
        });
    }
}

}  // namespace pibbet::art
