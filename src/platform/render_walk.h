// Draws a display tree with an SDL renderer: textures for images, sprites and texts, triangles
// for shapes, every object through its whole transform. Internal to the renderer.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/device.h"
#include "platform/display.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pibbet {

class RenderWalk {
public:
    explicit RenderWalk(SDL_Renderer* renderer);
    ~RenderWalk();
    void Draw(const Group& root, const Letterbox& box);

private:
    void DrawObject(const DisplayObject& obj, const Transform& parent, double parentAlpha);
    SDL_Renderer* renderer_;
};

}  // namespace pibbet
