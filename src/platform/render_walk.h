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
    // target: the surface a software renderer draws into, when the walk may write it directly.
    explicit RenderWalk(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    ~RenderWalk();
    RenderWalk(const RenderWalk&) = delete;
    RenderWalk& operator=(const RenderWalk&) = delete;
    void Draw(const Group& root, const Letterbox& box);
    // Turned pictures sampled smoothly (as a GPU does) or, faster, from the nearest pixel.
    void SetSmoothTurns(bool smooth) { smoothTurns_ = smooth; }

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long lastFrame = 0;
        bool opaque = false;  // every pixel: drawn whole, it needs no blending
        std::string key;      // what it was made from (texts, masks)
        // A text's coverage, kept in software: written straight into the target when drawn at
        // its own size, far faster than the renderer's colour-modulated blit.
        SDL_Surface* coverage = nullptr;
    };
    struct SizeSeen {
        int w = 0, h = 0;
        long frame = 0;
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
    void Quad(const Cached& tex, const SDL_Rect& src, const Bounds& box, const Transform& t,
              SDL_Color color);
    // src of a picture file over box, for images and sprites.
    void DrawPicture(const DisplayObject& obj, const Cached& tex, const std::string& path,
                     const SDL_Rect& src, const Bounds& box, const Transform& t, SDL_Color color);
    // One copy to dst (screen pixels), turned clockwise by angle degrees about its centre.
    void Copy(const Cached& tex, const SDL_Rect& src, const SDL_FRect& dst, double angle,
              SDL_Color color);
    void Fill(const std::vector<SDL_FPoint>& outline, const Transform& t, SDL_Color color);
    void Ring(const std::vector<SDL_FPoint>& outer, const std::vector<SDL_FPoint>& inner,
              const Transform& t, SDL_Color color);
    // An upright rectangle as one fill; false (nothing drawn) when t turns it.
    bool FillRect(const Bounds& box, const Transform& t, SDL_Color color);
    void Triangles(const std::vector<SDL_Vertex>& vertices, SDL_Texture* tex = nullptr);
    void Triangles(const SDL_Vertex* vertices, std::size_t count, SDL_Texture* tex);
    bool OnScreen(const SDL_FRect& screen) const;
    // Into a software target, shapes are filled as pixel rows (rows_), far faster than the
    // renderer's triangles.
    bool WritesPixels() const;
    const std::vector<SDL_FPoint>& OnScreenPoints(const std::vector<SDL_FPoint>& outline,
                                                  const Transform& t, std::vector<SDL_FPoint>& out);
    void FillRows(SDL_Color color);

    Cached* ImageTexture(const std::string& path);
    // src of the picture scaled (smoothly) to w x h pixels.
    Cached* Prescaled(const std::string& path, const SDL_Rect& src, int w, int h);
    Cached* MaskedTexture(const DisplayObject& obj, const std::string& path, const Mask& mask,
                          const SDL_Rect& src, double w, double h);
    void Evict();
    static void Release(Cached& c);

    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    bool software_ = true;  // scaling pays, so steady sizes are scaled once
    bool smoothTurns_ = true;
    long frame_ = 0;
    int outW_ = 0, outH_ = 0;
    std::map<std::string, Cached> images_;
    SDL_Texture* groupTarget_ = nullptr;  // masked groups: the children alone
    int targetW_ = 0, targetH_ = 0;
    SDL_Texture* groupResult_ = nullptr;  // and masked
    int resultW_ = 0, resultH_ = 0;
    bool inMaskedGroup_ = false;
    std::map<const DisplayObject*, Cached> perObject_;  // texts and masked pictures
    std::map<const DisplayObject*, SizeSeen> sizes_;    // pictures' sizes on screen last frame
    std::vector<SDL_Vertex> vertices_;                  // reused by every shape
    std::vector<SDL_FPoint> points_, innerPoints_;      // and, in software, its outlines
    std::vector<SDL_Rect> rows_;                        // and rows
    std::string key_;                         // what a text or masked picture is made from
    std::vector<std::uint8_t> maskedPixels_;  // a masked picture or group being made
};

}  // namespace pibbet
