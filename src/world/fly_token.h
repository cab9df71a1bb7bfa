// The level's collectible: a gumdrop pack or a hat that built-in levels 5, 10, ... 90 carry.
// Touched once, it hides and asks the frame to grant the reward.
#pragma once

#include <memory>

#include "world/entity.h"

namespace pibbet {

class Image;

class FlyToken : public Entity {
public:
    static constexpr double kWobbleDegrees = 15;
    static constexpr double kGlowSpeed = 45;  // degrees per second

    FlyToken(double x, double y);
    ~FlyToken() override;

    // Shows the reward of levelIndex's row; a level without one has a collectible that is
    // taken from the start (never shown, never taken).
    void LoadContent(Group& layer) override;
    void Update(double dt) override;
    void UpdateBounds() override;
    void HandleCollision(Spider& spider) override;
    // Once grabbed, always hidden.
    void Draw(bool visible = true) override;

    // Taken, now or in an earlier play (then set by the play state before play).
    bool grabbed = false;
    double timer = 0;  // seconds of wobble
    // The built-in level it belongs to; set by the play state before LoadContent.
    int levelIndex = 0;
    bool isHat = false;
    std::shared_ptr<Image> glowImg;
    std::shared_ptr<Image> dropImg;
};

}  // namespace pibbet
