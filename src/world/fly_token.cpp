/*
 * Runs a collectible that swings over a turning glow until the spider touches it. LoadContent
 * needs levelIndex, because it looks the reward up by it and marks the token grabbed when there is
 * none. That flag then rules the rest: Update and HandleCollision return early on it, and Draw
 * cannot show the token again.
 */
#include "world/fly_token.h"

#include <algorithm>
#include <cmath>

#include "platform/display.h"
#include "platform/log.h"
#include "services/item_catalogues.h"
#include "world/object_look.h"
#include "world/spider.h"
#include "world/world_context.h"

namespace pibbet {

namespace {
constexpr Vector2 kHalfSize{15, 20};
constexpr double kDropOffsetY = -1;
}  // namespace

FlyToken::FlyToken(double x, double y) : Entity(x, y) {
    type = Type_FlyToken;
    halfSize = kHalfSize;
    UpdateBounds();
}

FlyToken::~FlyToken() = default;

void FlyToken::LoadContent(Group& layer) {
    auto group = Group::Create(&layer);
    glowImg = Image::Create(group.get(), "gumdrop_glow.png");
    const CollectibleEntry* reward = FindCollectible(levelIndex);
    if (reward) {
        dropImg = Image::Create(group.get(), reward->imgPath);
        dropImg->y = kDropOffsetY;
        isHat = reward->type == CollectibleType::Hat;
    } else {
        grabbed = true;
    }
    visual = group;
    UpdateBounds();
    LoadSounds(world, {"gumdrop.mp3", "hat_get.mp3"});
    Entity::LoadContent(layer);
    // Hides a token without a reward, or one taken earlier, after the base class has loaded it.
    if (grabbed) Draw(false);
}

void FlyToken::Update(double dt) {
    if (grabbed) return;
    timer += dt;
    // The swing runs between -15 and 15 degrees, one full cycle in about 3.14 seconds.
    if (dropImg) dropImg->rotation = std::sin(2 * timer) * kWobbleDegrees;
    if (glowImg) glowImg->rotation = kGlowSpeed * timer;
    Entity::Update(dt);
    if (visual && !visual->isVisible) Draw(true);
}

void FlyToken::UpdateBounds() {
    boundsBox = BoxAround(pos, halfSize);
}

void FlyToken::HandleCollision(Spider& spider) {
    // The grabbed test keeps a second touch from posting the message again.
    if (grabbed || (visual && !visual->isVisible) || spider.powerUps.beatLevelActive) return;
    // Reading the box relies on UpdateBounds, which the constructor has already run.
    Vector2 nearest = NearestPointInBox(spider.pos, *boundsBox);
    // inclusive: a circle that just grazes the box takes it
    if (Vector2::Distance(spider.pos, nearest) >
        spider.boundsRadius.value_or(Spider::kBoundsRadius))
        return;
    PlaySound(world, isHat ? "hat_get.mp3" : "gumdrop.mp3");
    Draw(false);
    grabbed = true;
    PostMessage(world, Message("SubmitCollectible", {{"levelIndex", levelIndex}}));
}

void FlyToken::Draw(bool visible) {
    Entity::Draw(visible && !grabbed);
}

}  // namespace pibbet
