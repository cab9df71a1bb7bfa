#include "platform/render_walk.h"

#include <SDL2/SDL.h>

namespace pibbet {

RenderWalk::RenderWalk(SDL_Renderer* renderer) : renderer_(renderer) {}
RenderWalk::~RenderWalk() = default;

void RenderWalk::Draw(const Group& root, const Letterbox& box) {
    Transform screen;
    screen.a = screen.d = box.scale;
    screen.tx = box.offsetX;
    screen.ty = box.offsetY;
    DrawObject(root, screen, 1);
}

void RenderWalk::DrawObject(const DisplayObject& obj, const Transform& parent, double parentAlpha) {
    if (!obj.isVisible || obj.alpha <= 0) return;
    Transform t = parent * obj.LocalTransform();
    double alpha = parentAlpha * obj.alpha;
    if (obj.Kind() == ObjectKind::Group) {
        auto kids = static_cast<const Group&>(obj).Children();
        for (const auto& child : kids) DrawObject(*child, t, alpha);
    }
}

}  // namespace pibbet
