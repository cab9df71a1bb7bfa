/*
 * Builds a picture in memory pixel by pixel and saves it as a PNG; the one-colour form goes
 * through the same path with a constant picker.
 */
#include "common/test_images.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>

namespace pibbet::testing {

bool WritePng(const std::string& path, int w, int h, const std::function<Color(int, int)>& pick) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Color c = pick(x, y);
            // Rows are stepped by pitch, not w * 4, since SDL may pad them.
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    bool saved = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return saved;
}

bool WritePng(const std::string& path, int w, int h, Color fill) {
    return WritePng(path, w, h, [fill](int, int) { return fill; });
}

}  // namespace pibbet::testing
