/*
 * Stateless helpers for the pictures of level objects: testing whether one is hidden, swapping
 * images, clamping points, aiming eyes and running a burst to its end. Each works just on what it
 * is handed.
 */
#include "world/object_look.h"

#include <algorithm>

#include "platform/display.h"
#include "platform/sprite.h"
#include "world/animation_component.h"
#include "world/entity.h"
#include "world/particle_system.h"

namespace pibbet {

bool IsCulledOut(const Entity& object) {
    if (!object.visual || object.visual->isVisible) return false;
    const Sprite* sprite = object.animComp ? object.animComp->sprite.get() : nullptr;
    return !(sprite && sprite->isVisible);
}

std::shared_ptr<Image> ImageInPlaceOf(const DisplayObject& old, const std::string& file,
                                      int index) {
    // Made without a parent so that the insertion below decides its layer. Place, turn and
    // visibility are copied; other properties stay as Create leaves them.
    auto image = Image::Create(nullptr, file);
    image->x = old.x;
    image->y = old.y;
    image->rotation = old.rotation;
    image->isVisible = old.isVisible;
    if (Group* group = old.Parent()) {
        if (index > 0) {
            group->InsertAt(index, image);
        } else {
            group->Insert(image);
        }
    }
    return image;
}

std::shared_ptr<Image> ImageAbove(const DisplayObject& old, const std::string& file) {
    Group* group = old.Parent();
    // An old picture at index 3 gives 4, the slot right above it. Without a group the 0 goes
    // unused.
    return ImageInPlaceOf(old, file, group ? group->IndexOf(&old) + 1 : 0);
}

BoundsBox BoxAround(const Vector2& pos, const Vector2& halfSize) {
    return {pos.x - halfSize.x, pos.y - halfSize.y, pos.x + halfSize.x, pos.y + halfSize.y};
}

Vector2 NearestPointInBox(const Vector2& p, const BoundsBox& box) {
    // For a box from 0 to 100, 120 becomes 100 and 40 stays 40, so a point inside comes back
    // unchanged.
    return {std::max(box.left, std::min(p.x, box.right)),
            std::max(box.top, std::min(p.y, box.bottom))};
}

void AddDarkFace(Group& group, double side) {
    constexpr Color kFaceFill{32, 32, 32, 255};
    auto face = Rect::Create(&group, -side / 2, -side / 2, side, side);
    face->fill = kFaceFill;
}

void LookToward(DisplayObject& eyes, const Vector2& rest, double reach, const Vector2& from,
                const Vector2& target) {
    Vector2 u = target - from;
    // A zero vector has no direction to normalize.
    if (u.IsZero()) return;
    u.Normalize();
    Vector2 at = rest + u * reach;
    eyes.x = at.x;
    eyes.y = at.y;
}

void UpdateBurst(std::unique_ptr<ParticleSystem>& burst, double dt) {
    if (!burst) return;
    burst->Update(dt);
    burst->Draw();
    if (burst->particleCount <= 0) {
        burst->CleanUp();
        // Emptying the pointer makes later calls return at the first check.
        burst.reset();
    }
}

}  // namespace pibbet
