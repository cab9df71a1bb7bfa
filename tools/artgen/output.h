// Turns recipes into files: pictures, sheet pictures with their frame data, the review sheet.
#pragma once

#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

#include "catalog.h"

namespace pibbet::art {

cairo_surface_t* RenderPicture(const Picture& pic);
// Draws every frame into a grid; also returns the frame-data JSON text.
cairo_surface_t* RenderSheet(const Sheet& sheet, std::string& json);

// Writes PNG, or JPEG when the name ends in ".jpg". False on failure.
bool SaveSurface(cairo_surface_t* surface, const std::string& path);

// A grid of labelled thumbnails of everything drawn, for looking the art over in one picture.
class ContactSheet {
public:
    explicit ContactSheet(int cell) : cell_(cell) {}
    ~ContactSheet();
    void Take(const std::string& name, cairo_surface_t* surface);
    bool Save(const std::string& path) const;

private:
    int cell_;
    std::vector<std::pair<std::string, cairo_surface_t*>> thumbs_;
};

}  // namespace pibbet::art
