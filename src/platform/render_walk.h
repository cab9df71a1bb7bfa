// Draws a display tree with an SDL renderer: textures for images, sprites and texts, triangles
// for shapes, every object through its whole transform. Internal to the renderer.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/display.h"

namespace pibbet {

class Sprite;

class RenderWalk {
  public:
    explicit RenderWalk(SDL_Renderer* renderer);
    ~RenderWalk();
    RenderWalk(const RenderWalk&) = delete;
    RenderWalk& operator=(const RenderWalk&) = delete;
    void Draw(const Group& root, const Letterbox& box);

  private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long lastFrame = 0;
        std::string key;  // what it was made from (texts, masks)
    };

    void DrawObject(const DisplayObject& obj, const Transform& parent, double parentAlpha);
    void DrawImage(const Image& img, const Transform& t, double alpha);
    // Masked groups nest one deep: a masked group inside one draws unmasked.
    void DrawMaskedGroup(const Group& group, const Transform& t, double alpha);
    void DrawSprite(const Sprite& sprite, const Transform& t, double alpha);
    void DrawText(const Text& text, const Transform& t, double alpha);
    void DrawShape(const DisplayObject& obj, const Transform& t, double alpha);
    void DrawLine(const Line& line, const Transform& t, double alpha);
    void DrawPlaceholder(const Bounds& box, const Transform& t, double alpha);
    // A textured quad over box (own units) showing src of the texture.
    void Quad(SDL_Texture* tex, const SDL_Rect& src, int texW, int texH, const Bounds& box,
              const Transform& t, SDL_Color color);
    void Fill(const std::vector<SDL_FPoint>& outline, const Transform& t, SDL_Color color);
    void Ring(const std::vector<SDL_FPoint>& outer, const std::vector<SDL_FPoint>& inner,
              const Transform& t, SDL_Color color);
    void Triangles(const std::vector<SDL_Vertex>& vertices, SDL_Texture* tex = nullptr);

    Cached* ImageTexture(const std::string& path);
    Cached* MaskedTexture(const DisplayObject& obj, const std::string& path, const Mask& mask,
                          const SDL_Rect& src, double w, double h);
    void Evict();

    SDL_Renderer* renderer_;
    long frame_ = 0;
    int outW_ = 0, outH_ = 0;
    std::map<std::string, Cached> images_;
    SDL_Texture* groupTarget_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    bool inMaskedGroup_ = false;
    std::map<const DisplayObject*, Cached> perObject_;  // texts and masked pictures
};

}  // namespace pibbet
