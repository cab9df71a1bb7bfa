// A block: the solid 50 x 50 square of a level, the only obstacle the spider collides with.
// Wall blocks show a numbered picture, kill blocks electrocute (and watch the spider), rubber
// blocks bounce. Each block pushes the spider out of itself, reflects and rubs its velocity,
// and finds the crush between two blocks of one column or row.
#pragma once

#include <memory>
#include <string>

#include "core/vector2.h"
#include "world/entity.h"

namespace pibbet {

class DisplayObject;
class Image;
class Sprite;
class Tweens;

class Block : public Entity {
public:
    static constexpr double kHalfSize = 25;
    // Impacts harder than this (velocity against the non-unit push) make a sound.
    static constexpr double kImpactSoundThreshold = 100;
    // A part of the velocity no faster than 2 units/s is dropped after an impact.
    static constexpr double kRestSpeedSquared = 4;

    // type is Type_NormalBlock, Type_KillBlock or Type_RubberBlock.
    Block(double x, double y, int type);
    ~Block() override;

    void LoadContent(Group& layer) override;
    void Update(double dt) override;
    void UpdateBounds() override;
    void HandleCollision(Spider& spider) override;

    // The power-down look of a kill block: the disabled picture fades in over the block while
    // the shock sprite fades out and goes. Other blocks keep theirs.
    void ShowDisabledLook(Tweens& tweens);

    // The picture of a wall block's option (trueOption first).
    static std::string WallImageFile(int option, double* rotation = nullptr);

    Vector2 lastPos;  // where the block's last update started
    double elasticity;
    double friction;
    std::shared_ptr<Sprite> sprite;  // kill block: the shock animation
    std::shared_ptr<Image> irises;   // kill block: the eyes
    // Kill blocks: the spider the eyes follow, set by the play state.
    const Entity* spiderRef = nullptr;

private:
    void Electrocute(Spider& spider);
    bool Crushes(Spider& spider);
    void PlayImpact(const Vector2& n);
    void RespondToContact(Spider& spider, const Vector2& delta, double dist);
};

}  // namespace pibbet
