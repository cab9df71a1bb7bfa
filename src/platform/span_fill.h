// Convex shapes as one rectangle per pixel row, for the software renderer: it fills rows far
// faster than it fills triangles. A pixel is covered when its centre lies inside the shape.
#pragma once

#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_surface.h>

#include <vector>

namespace pibbet {

// Appends the rows of the convex outline (screen pixels, either winding) that fall inside the
// clip rows [0, clipH); nothing when it lies wholly left or right of [0, clipW).
void ConvexSpans(const SDL_FPoint* outline, int count, int clipW, int clipH,
                 std::vector<SDL_Rect>& rows);

// The rows of a convex outer outline less a convex inner one inside it (a stroked outline).
void RingSpans(const SDL_FPoint* outer, int outerCount, const SDL_FPoint* inner, int innerCount,
               int clipW, int clipH, std::vector<SDL_Rect>& rows);

// Fills the rows straight into a surface of four 8-bit channels, blended as SDL's blend mode does:
// the software renderer's own fills cost far more per row than a row's pixels.
void WriteRows(SDL_Surface* surface, const std::vector<SDL_Rect>& rows, SDL_Color color);

// Blends color into the surface through the alpha channel of coverage (RGBA32, a text drawn
// white), its top left corner at (x, y), clipped to the surface: as a colour-modulated copy
// blends it, without the cost of a copy's every-pixel arithmetic where nothing is covered.
void WriteCoverage(SDL_Surface* surface, const SDL_Surface* coverage, int x, int y,
                   SDL_Color color);

}  // namespace pibbet
