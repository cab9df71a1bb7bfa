/*
 * Loads every picture first, because the tallest one decides the cell height and so the size of
 * the whole sheet, then draws the cells row by row and writes one PNG. An unreadable picture
 * travels through as a null Surface: Load makes it, CellHeight passes over it, and WriteSheet has
 * Missing draw a cross in its place. Caption then names the cell either way.
 */
#include "sheet.h"

#include <cairo.h>

#include <algorithm>
#include <memory>

namespace pibbet::contact {
namespace {

constexpr int kGap = 12, kLabelH = 26, kFontSize = 15;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface Load(const std::string& path) {
    Surface s(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    // Cairo reports a failed load through the status of a non-null surface, so the pointer alone
    // tells nothing; the reset turns failure into the null that the callers test.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) s.reset();
    return s;
}

// The tallest picture of the set, scaled to the cell width, sets every row's height, so that a
// phone and a tablet capture on one sheet line up.
int CellHeight(const std::vector<Surface>& pictures, int cellWidth) {
    // The least height, which also serves when no picture loads. For a width of 360 it is 240, so
    // a 1920x1080 picture, 203 high at that width, leaves the cell at 240.
    int h = cellWidth * 2 / 3;
    for (const Surface& p : pictures) {
        if (!p) continue;
        double scale = double(cellWidth) / cairo_image_surface_get_width(p.get());
        h = std::max(h, int(cairo_image_surface_get_height(p.get()) * scale + 0.5));
    }
    return h;
}

void Missing(cairo_t* cr, double x, double y, double w, double h) {
    cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
    cairo_set_line_width(cr, 4);
    cairo_rectangle(cr, x, y, w, h);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y + h);
    cairo_move_to(cr, x + w, y);
    cairo_line_to(cr, x, y + h);
    cairo_stroke(cr);
}

void Caption(cairo_t* cr, const std::string& text, double x, double y, double w) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, kLabelH);
    // Cuts a long name at the edge of its cell instead of letting it run into the next caption.
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSize);
    cairo_move_to(cr, x + 2, y + kLabelH - 8);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

}  // namespace

bool WriteSheet(const std::vector<Shot>& shots, const SheetLayout& layout, const std::string& out,
                std::string& error) {
    if (shots.empty() || layout.columns < 1 || layout.cellWidth < 16) {
        error = "nothing to lay out";
        return false;
    }
    std::vector<Surface> pictures;
    // Failed loads are pushed too, so pictures[i] and shots[i] stay the same stop.
    for (const Shot& shot : shots) pictures.push_back(Load(shot.path));
    const int cellW = layout.cellWidth, cellH = CellHeight(pictures, cellW);
    // Fewer shots than columns narrow the sheet rather than leave empty columns.
    const int columns = std::min<int>(layout.columns, int(shots.size()));
    const int rows = int((shots.size() + columns - 1) / columns);
    // Gaps lie between the cells and along all four edges: 4 columns of 360 give 12 + 4 * 372 =
    // 1500.
    const int width = kGap + columns * (cellW + kGap);
    const int height = kGap + rows * (cellH + kLabelH + kGap);
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
                  cairo_surface_destroy);
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);
    for (size_t i = 0; i < shots.size(); ++i) {
        double x = kGap + int(i % columns) * (cellW + kGap);
        double y = kGap + int(i / columns) * (cellH + kLabelH + kGap);
        if (const Surface& p = pictures[i]) {
            double scale = double(cellW) / cairo_image_surface_get_width(p.get());
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, p.get(), 0, 0);
            // The filter belongs to the source pattern, so it has to be set after each
            // cairo_set_source_surface.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            Missing(cr, x, y, cellW, cellH);
        }
        // The caption hangs from the common cell height, not the picture's own, so the names in a
        // row line up below shorter pictures.
        Caption(cr, shots[i].label, x, y + cellH, cellW);
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(sheet.get(), out.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + out;
        return false;
    }
    return true;
}

}  // namespace pibbet::contact
