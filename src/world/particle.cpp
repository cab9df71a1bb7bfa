#include "world/particle.h"

namespace pibbet {
namespace {

// The renderer takes 0..1; NaN would make the image vanish or flicker.
double DrawableAlpha(double a) {
    return a > 1 ? 1 : (a > 0 ? a : 0);
}

}  // namespace

void Particle::LoadContent(Group* displayGroup, const std::string& textureName) {
    if (!displayGroup) return;
    visual = Image::Create(displayGroup, textureName);
    visual->x = pos.x;
    visual->y = pos.y;
}

void Particle::Update(double dt) {
    life -= dt;
    if (life < 0) return;
    // A life span of 0 ends at once, even in a step of no time, rather than divide by it.
    if (!(lifeMax > 0)) {
        life = -1;
        return;
    }
    vel = vel + acc * dt;
    pos = pos + vel * dt;
    rotation += rotSpeed * dt;
    // t: share of the life spent
    const double t = (lifeMax - life) / lifeMax;
    alpha = endAlpha * t + startAlpha * (1 - t);
    scale = endScale * t + startScale * (1 - t);
    ShowLook();
}

void Particle::ShowLook() {
    if (!visual) return;
    visual->rotation = rotation;
    visual->alpha = DrawableAlpha(alpha);
    visual->SetScale(scale);
    visual->tint = tint;
}

void Particle::Draw() {
    if (!visual) return;
    visual->x = pos.x;
    visual->y = pos.y;
}

void Particle::Remove() {
    if (visual) visual->Remove();
    visual.reset();
}

}  // namespace pibbet
