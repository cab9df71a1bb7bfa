/*
 * Runs the draw recipes of the catalog through cairo and writes the results as image files.
 * RenderPicture and RenderSheet each create a surface, let the recipe paint it through a Canvas,
 * and hand the flushed surface to the caller, who must destroy it. SaveSurface only reads such a
 * surface. ContactSheet works alongside them: Take shrinks a finished surface to a labelled
 * thumbnail that the object owns until it is destroyed, and Save lays the thumbnails gathered so
 * far out on one PNG.
 */
#include "output.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace pibbet::art {

cairo_surface_t* RenderPicture(const Picture& pic) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.w, pic.h);
    cairo_t* cr = cairo_create(surface);
    Canvas c{cr, double(pic.w), double(pic.h), pic.s};
    pic.draw(c);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

cairo_surface_t* RenderSheet(const Sheet& sheet, std::string& json) {
    // Rows no wider than 2048 pixels keep every sheet within common texture limits.
    int columns = std::max(1, std::min(sheet.count, 2048 / sheet.frameW));
    // Rounds up so that a part-filled last row still gets its height. With 10 frames 300 wide,
    // 2048 / 300 gives 6 columns, and (10 + 5) / 6 gives 2 rows.
    int rows = (sheet.count + columns - 1) / columns;
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, columns * sheet.frameW, rows * sheet.frameH);
    cairo_t* cr = cairo_create(surface);
    nlohmann::json frames = nlohmann::json::array();
    for (int i = 0; i < sheet.count; ++i) {
        int x = (i % columns) * sheet.frameW, y = (i / columns) * sheet.frameH;
        cairo_save(cr);
        // The clip is set in sheet coordinates, before the translate; the other way round x and y
        // would count twice. It keeps a frame that draws past its edges out of its neighbours, and
        // the restore lifts it for the next frame.
        cairo_rectangle(cr, x, y, sheet.frameW, sheet.frameH);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        Canvas c{cr, double(sheet.frameW), double(sheet.frameH), sheet.s};
        // A fresh offset for each frame, so a recipe that leaves it alone does not inherit the
        // last frame's. It goes into the JSON rounded to hundredths: 1.2345 becomes 1.23.
        FrameOffset off;
        sheet.draw(c, i, off);
        cairo_restore(cr);
        frames.push_back({{"x", x},
                          {"y", y},
                          {"w", sheet.frameW},
                          {"h", sheet.frameH},
                          {"ox", std::round(off.ox * 100) / 100},
                          {"oy", std::round(off.oy * 100) / 100}});
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    nlohmann::json sequences = nlohmann::json::array();
    for (const Sequence& seq : sheet.sequences) {
        sequences.push_back({{"name", seq.name},
                             {"frames", seq.frames},
                             {"time", seq.timeMs},
                             {"loopCount", seq.loopCount}});
    }
    nlohmann::json doc = {{"image", sheet.image}, {"frames", frames}, {"sequences", sequences}};
    json = doc.dump(1);
    return surface;
}

bool SaveSurface(cairo_surface_t* surface, const std::string& path) {
    // The test is case-sensitive and needs at least one character before the ending; any other
    // name is written as PNG.
    bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
    if (!jpeg) return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    // Cairo's ARGB32 is SDL's ARGB8888: one native-endian word per pixel.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
        cairo_image_surface_get_height(surface), 32, cairo_image_surface_get_stride(surface),
        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = IMG_SaveJPG(s, path.c_str(), 90) == 0;
    // The SDL surface only borrows cairo's pixels, so this frees the wrapper and leaves the
    // caller's surface whole.
    SDL_FreeSurface(s);
    return ok;
}

ContactSheet::~ContactSheet() {
    for (auto& [name, surface] : thumbs_) cairo_surface_destroy(surface);
}

void ContactSheet::Take(const std::string& name, cairo_surface_t* source) {
    int w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
    // Fits the longer side into the cell less a margin of 4 on each side, and never enlarges. With
    // a cell of 128, a 240x60 picture gets k = 0.5, is drawn 120x30 and starts at (4, 49).
    double k = std::min(1.0, (cell_ - 8.0) / std::max(w, h));
    cairo_surface_t* thumb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cell_, cell_ + 14);
    cairo_t* cr = cairo_create(thumb);
    // Checks behind the picture show its transparent parts.
    for (int y = 0; y < cell_; y += 8) {
        for (int x = 0; x < cell_; x += 8) {
            bool dark = ((x + y) / 8) % 2;
            cairo_set_source_rgb(cr, dark ? 0.62 : 0.78, dark ? 0.62 : 0.78, dark ? 0.66 : 0.82);
            cairo_rectangle(cr, x, y, 8, 8);
            cairo_fill(cr);
        }
    }
    cairo_save(cr);
    cairo_translate(cr, (cell_ - w * k) / 2, (cell_ - h * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The label band is painted after the checks because they can run over the cell: with a cell
    // of 100 the last row starts at 96 and reaches 104.
    cairo_rectangle(cr, 0, cell_, cell_, 14);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9);
    cairo_move_to(cr, 2, cell_ + 10);
    std::string label = name + " " + std::to_string(w) + "x" + std::to_string(h);
    cairo_show_text(cr, label.c_str());
    cairo_destroy(cr);
    thumbs_.push_back({name, thumb});
}

bool ContactSheet::Save(const std::string& path) const {
    int n = int(thumbs_.size());
    // Makes the grid wider than tall: 10 thumbnails give sqrt(16) = 4 columns and 3 rows. With
    // none, the column count stays at 1 to keep the division below valid, and the height is held
    // at 1.
    int columns = std::max(1, std::min(n, int(std::ceil(std::sqrt(n * 1.6)))));
    int rows = (n + columns - 1) / columns;
    int ch = cell_ + 14;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * (cell_ + 4),
                                                        std::max(1, rows * (ch + 4)));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
    cairo_paint(cr);
    for (int i = 0; i < n; ++i) {
        cairo_set_source_surface(cr, thumbs_[i].second, (i % columns) * (cell_ + 4) + 2,
                                 (i / columns) * (ch + 4) + 2);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace pibbet::art
