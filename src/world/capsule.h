// A capsule: a turning decoration of the level with a numbered picture. It has no contact of
// its own; its circle serves the contact-triggered animations of others.
#pragma once

#include "world/entity.h"

namespace pibbet {

class Capsule : public Entity {
public:
    static constexpr double kRadius = 23;

    Capsule(double x, double y);

    // The picture of option (capsule<NNN>.png, turned for the rotated options); halfSize
    // from its size.
    void LoadContent(Group& layer) override;
    void Update(double dt) override;

    // Degrees per second: 15 to 30 either way.
    double rotSpeed = 0;
};

}  // namespace pibbet
