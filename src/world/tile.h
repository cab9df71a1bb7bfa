// A tile: a 50 x 50 area that changes the spider's motion while the spider's centre is in
// it. Boost tiles kick, flow tiles push like a current, slow tiles cap the speed and
// nonstick tiles make the arms let go. Tiles never block; they act in the collision pass.
#pragma once

#include <memory>
#include <optional>

#include "core/vector2.h"
#include "world/entity.h"

namespace pibbet {

class DisplayObject;

class Tile : public Entity {
public:
    static constexpr Vector2 UpVec{0, -1};
    static constexpr Vector2 RightVec{1, 0};
    static constexpr Vector2 DownVec{0, 1};
    static constexpr Vector2 LeftVec{-1, 0};
    static constexpr double FlowStrength = 200;     // units/s²
    static constexpr double BoostStrength = 1000;   // units/s
    static constexpr double SlowSpeedCap = 100;     // units/s
    static constexpr double BoostReuseTime = 0.15;  // s
    static constexpr double kHalfSize = 25;

    // type is one of the four tile types; boost and flow tiles point along effectDirection
    // (made unit length), up when none is given.
    Tile(double x, double y, int type, std::optional<Vector2> effectDirection = std::nullopt);
    ~Tile() override;

    void LoadContent(Group& layer) override;
    void UpdateBounds() override;
    void HandleCollision(Spider& spider) override;

    // The vector itself becomes the direction; the picture turns for the four axes.
    void SetEffectDirection(const Vector2& effectDirection) override;
    std::optional<Vector2> GetEffectDirection() const override { return effectDirection; }

    Vector2 effectDirection = UpVec;
    double lastUseTime = 0;  // boost: level time of the last kick
    bool isOn = false;       // slow and nonstick: the spider was inside at the last test
    std::shared_ptr<DisplayObject> onVisual;
    std::shared_ptr<DisplayObject> offVisual;
    // The picture's turn, waiting for the picture.
    std::optional<double> rotation;

private:
    void ActOn(Spider& spider);
    void ShowOn(bool on);
};

}  // namespace pibbet
