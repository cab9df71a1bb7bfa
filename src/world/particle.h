// One particle: an image that moves, turns, scales and fades over its life.
#pragma once

#include <memory>
#include <string>

#include "core/vector2.h"
#include "platform/display.h"

namespace pibbet {

class Particle {
public:
    // The image named textureName in displayGroup, at pos.
    void LoadContent(Group* displayGroup, const std::string& textureName);
    void Update(double dt);
    // Places the image at pos.
    void Draw();
    // Gives the image the particle's rotation, alpha, scale and tint.
    void ShowLook();
    // Destroys the image.
    void Remove();

    bool Dead() const { return life < 0; }

    std::shared_ptr<Image> visual;
    Vector2 pos;  // relative to the emitter's group
    Vector2 vel;
    Vector2 acc;
    double startScale = 1;
    double endScale = 1;
    double startAlpha = 1;
    double endAlpha = 1;
    double rotSpeed = 0;  // degrees per second
    double lifeMax = 0;
    double life = 0;

    // The look the image shows; set by the initialisers and the update.
    double rotation = 0;
    double alpha = 1;
    double scale = 1;
    Color tint = kWhite;
};

}  // namespace pibbet
