/*
 * Picks a random spin when built, loads the picture of its option and turns it each frame by the
 * elapsed time.
 */
#include "world/capsule.h"

#include "core/world_random.h"
#include "platform/display.h"

namespace pibbet {

Capsule::Capsule(double x, double y) : Entity(x, y) {
    type = Type_Capsule;
    boundsRadius = kRadius;
    rotSpeed = RandomWhole(15, 30);
    if (RandomUnit() < 0.5) rotSpeed = -rotSpeed;
}

void Capsule::LoadContent(Group& layer) {
    OptionLook look = LookForOption(option.value_or(0));
    auto image = Image::Create(&layer, OptionImageFile("capsule", look.image));
    image->rotation = look.rotation;
    halfSize = {image->Width() / 2, image->Height() / 2};
    visual = image;
    Entity::LoadContent(layer);
}

void Capsule::Update(double dt) {
    Entity::Update(dt);
    // Adds to the option's own rotation: at 20 degrees per second, half a second turns it by 10.
    if (visual) visual->rotation += rotSpeed * dt;
}

}  // namespace pibbet
