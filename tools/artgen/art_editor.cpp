// The level editor's pictures: the bars and their buttons, the tool cards of the belt with
// the object each places, the wheels, nameplate and trays, the pipe wall shapes, the tour's
// skip button and the dialog window.
#include <cmath>
#include <cstdio>
#include <string>

#include "catalog.h"
#include "motifs.h"

namespace pibbet::art {
namespace {

std::string BlockName(int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "block%03d.png", n);
    return buf;
}

// A bar of the machine's cherry plastic with a chrome lip along its lower edge.
void NavBar(Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, c.w, c.h - 4 * c.s);
    Plastic(cr, pal::cherry, 0, c.h);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, c.h - 6 * c.s, c.w, 6 * c.s);
    Plastic(cr, pal::chrome, c.h - 6 * c.s, c.h);
    Outline(cr, 1.5);
    Shine(cr, c.w / 2, c.h * 0.2, c.w * 0.45, c.h * 0.12, 0.35);
}

// A cream card on the belt; the picture of what the tool places sits on it.
void ToolCard(Canvas& c, int type) {
    cairo_t* cr = c.cr;
    RoundRect(cr, 3, 3, c.w - 6, c.h - 6, 12);
    Plastic(cr, pal::cream, 3, c.h - 3);
    Outline(cr, 3);
    if (type < 0) return;  // an empty card: the look or direction goes on top
    const double size = 58;
    cairo_save(cr);
    cairo_translate(cr, (c.w - size) / 2, (c.h - size) / 2);
    cairo_scale(cr, size / 50, size / 50);
    Canvas inner{cr, 50, 50, c.s};
    DrawWorldObject(inner, type);
    cairo_restore(cr);
}

// A pipe section: the run's ends are capped, the joined sides run on to the edge.
void Pipe(Canvas& c, const Color& col, bool openBefore, bool openAfter) {
    cairo_t* cr = c.cr;
    const double top = 9, bottom = 41, r = 10;
    const double left = openBefore ? -2 : 3, right = openAfter ? 52 : 47;
    RoundRect(cr, left, top, right - left, bottom - top, openBefore && openAfter ? 0 : r);
    Plastic(cr, col, top, bottom);
    Outline(cr, 2);
    for (double x : {openBefore ? 0.0 : 8.0, openAfter ? 50.0 : 42.0}) {
        cairo_rectangle(cr, x - 2.5, top - 3, 5, bottom - top + 6);
        Plastic(cr, pal::chrome, top - 3, bottom + 3);
        Outline(cr, 1.5);
    }
    Shine(cr, 25, top + 7, 18, 3, 0.6);
}

void FloppyGlyph(cairo_t* cr, double cx, double cy, double r) {
    RoundRect(cr, cx - r * 0.8, cy - r * 0.8, r * 1.6, r * 1.6, r * 0.15);
    GlyphFill(cr, r * 0.12);
    cairo_rectangle(cr, cx - r * 0.45, cy - r * 0.8, r * 0.9, r * 0.55);
    GlyphFill(cr, r * 0.1);
}

// A tab that hangs from a bar: rounded at its free end.
void Tab(Canvas& c, bool hangsDown, const Glyph& glyph) {
    cairo_t* cr = c.cr;
    const double r = c.h * 0.35;
    cairo_new_path(cr);
    if (hangsDown) {
        cairo_move_to(cr, 1, 0);
        cairo_line_to(cr, c.w - 1, 0);
        cairo_arc(cr, c.w - 1 - r, c.h - 1 - r, r, 0, M_PI / 2);
        cairo_arc(cr, 1 + r, c.h - 1 - r, r, M_PI / 2, M_PI);
    } else {
        cairo_move_to(cr, 1, c.h);
        cairo_arc(cr, 1 + r, 1 + r, r, M_PI, M_PI * 1.5);
        cairo_arc(cr, c.w - 1 - r, 1 + r, r, M_PI * 1.5, 0);
        cairo_line_to(cr, c.w - 1, c.h);
    }
    cairo_close_path(cr);
    Plastic(cr, pal::cherry, 0, c.h);
    Outline(cr, 2);
    glyph(cr, c.w / 2, c.h / 2, c.h * 0.32);
}

void Panel(Canvas& c, const Color& col) {
    RoundRect(c.cr, 2, 2, c.w - 4, c.h - 4, 16 * c.s);
    Plastic(c.cr, col, 2, c.h - 2);
    Outline(c.cr, 3 * c.s);
    Shine(c.cr, c.w / 2, c.h * 0.08, c.w * 0.4, c.h * 0.03, 0.4);
}

}  // namespace

void AddEditorArt(Catalog& cat) {
    cat.Add("leveleditor_uppernav_navbar_iphone4.png", kPhoneW, 63, NavBar);
    cat.Add("leveleditor_uppernav_navbar_iphone5.png", kWideW, 63, NavBar);
    cat.Add("leveleditor_uppernav_navbar_ipad.png", kTabletW, 82, NavBar, 82.0 / 63);
    const std::pair<const char*, Glyph> kTopButtons[] = {
        {"play", glyph::Play}, {"save", FloppyGlyph}, {"quit", glyph::Back}};
    const Color kTopColors[] = {pal::lime, pal::sky, pal::tangerine};
    for (int k = 0; k < 3; ++k) {
        const std::string base = std::string("leveleditor_uppernav_") + kTopButtons[k].first;
        const Glyph g = kTopButtons[k].second;
        const Color col = kTopColors[k];
        auto draw = [g, col](Canvas& c) { RoundButton(c, col, false, g); };
        cat.Add(base + "_iphone.png", 52, 52, draw);
        cat.Add(base + "_ipad.png", 68, 68, draw, 68.0 / 52);
    }
    auto place = [](Canvas& c) { RoundButton(c, pal::lime, false, glyph::Plus); };
    cat.Add("btn_place_iphone.png", 44, 44, place);
    cat.Add("btn_place.png", 44, 44, place);
    cat.Add("btn_delete_iphone.png", 44, 44,
            [](Canvas& c) { RoundButton(c, pal::cherry, false, glyph::Cross); });
    cat.Add("leveleditor_uppernav_wrench_tab.png", 64, 40,
            [](Canvas& c) { Tab(c, true, glyph::Wrench); });
    cat.Add("leveleditor_lowernav_placeobj_tab.png", 80, 45,
            [](Canvas& c) { Tab(c, false, glyph::Plus); });

    // The belt: a card per tool, the wheels under it, the nameplate and the trays.
    const char* kTools[] = {"start_goal", "checkpoint_goal", "end_goal",  "pull_peg",
                            "pulse_peg",  "kill_peg",        "anchor_peg"};
    for (int type = 0; type < 7; ++type) {
        cat.Add(std::string("tool_") + kTools[type] + ".png", 90, 90,
                [type](Canvas& c) { ToolCard(c, type); });
    }
    cat.Add("tool_kill_block.png", 90, 90, [](Canvas& c) { ToolCard(c, 8); });
    cat.Add("tool_rubber_block.png", 90, 90, [](Canvas& c) { ToolCard(c, 9); });
    cat.Add("tool_slow_tile.png", 90, 90, [](Canvas& c) { ToolCard(c, 11); });
    cat.Add("tool_nonstick_tile.png", 90, 90, [](Canvas& c) { ToolCard(c, 13); });
    cat.Add("tool_empty_expand.png", 90, 90, [](Canvas& c) {
        ToolCard(c, -1);
        // A corner mark: a second tap opens the tray.
        Polygon(c.cr, {c.w - 10, c.h - 24, c.w - 10, c.h - 10, c.w - 24, c.h - 10});
        Fill(c.cr, pal::cherry);
        Outline(c.cr, 1.5);
    });
    cat.Add("leveleditor_lowernav_nameplate.png", 230, 40, [](Canvas& c) {
        RoundRect(c.cr, 2, 2, c.w - 4, c.h - 4, 18);
        Plastic(c.cr, pal::lemon, 2, c.h - 2);
        Outline(c.cr, 2.5);
    });
    cat.Add("leveleditor_4x4_tray.png", 300, 300, [](Canvas& c) { Panel(c, pal::grape); });
    cat.Add("leveleditor_4x1_tray.png", 300, 90, [](Canvas& c) { Panel(c, pal::grape); });

    // Pipe walls: two kinds, alone and joined after, before or on both sides.
    const std::pair<int, Color> kPipes[] = {{32, pal::mint}, {33, pal::lemon}};
    const int kShapes[2][3] = {{18, 19, 20}, {23, 24, 27}};
    for (int kind = 0; kind < 2; ++kind) {
        const Color col = kPipes[kind].second;
        cat.Add(BlockName(kPipes[kind].first), 50, 50,
                [col](Canvas& c) { Pipe(c, col, false, false); });
        const bool before[] = {false, true, true}, after[] = {true, false, true};
        for (int k = 0; k < 3; ++k) {
            const bool b = before[k], a = after[k];
            cat.Add(BlockName(kShapes[kind][k]), 50, 50,
                    [col, b, a](Canvas& c) { Pipe(c, col, b, a); });
        }
    }

    cat.Add("leveleditor_skipbtn.png", 96, 38,
            [](Canvas& c) { PillButton(c, pal::tangerine, false, "Skip", 18); });
}

}  // namespace pibbet::art
