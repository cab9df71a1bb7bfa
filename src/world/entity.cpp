/*
 * Holds what all level objects share: placing their pictures, following a path, showing or hiding,
 * and contact tests. The path is the source of the position: Update copies it into pos, then
 * brings the bounds, the visual and the animation sprite after it. The visual and the sprite share
 * one place, and Draw picks which of them shows.
 */
#include "world/entity.h"

#include "platform/display.h"
#include "platform/sprite.h"
#include "world/animation_component.h"
#include "world/moving_component.h"

namespace pibbet {

Entity::Entity(double x, double y) : pos(x, y) {}

Entity::~Entity() = default;

namespace {

void PlaceAt(DisplayObject* object, const Vector2& pos) {
    if (!object) return;
    object->x = pos.x;
    object->y = pos.y;
}

// Null without animations or without a loaded sprite; callers treat both alike.
Sprite* AnimSprite(const Entity& e) {
    return e.animComp ? e.animComp->sprite.get() : nullptr;
}

}  // namespace

void Entity::LoadContent(Group& layer) {
    if (animComp) {
        animComp->LoadContent(layer);
        PlaceAt(AnimSprite(*this), pos);
    }
    PlaceAt(visual.get(), pos);
}

void Entity::Update(double dt) {
    if (movingComponent) {
        pos = movingComponent->GetPosition();
        // Must follow the new pos, or contacts would be tested against the box of the frame
        // before.
        UpdateBounds();
        PlaceAt(visual.get(), pos);
        PlaceAt(AnimSprite(*this), pos);
    }
    if (animComp) animComp->Update(dt);
}

void Entity::Draw(bool visible) {
    Sprite* sprite = AnimSprite(*this);
    if (!visible) {
        if (visual) visual->isVisible = false;
        if (sprite) sprite->isVisible = false;
        return;
    }
    if (!sprite) {
        // also an object whose sheet could not be loaded: its still image stands in
        if (visual) visual->isVisible = true;
        return;
    }
    sprite->isVisible = true;
    if (visual) {
        // The hidden visual still carries the rotation, so code that turns an object need only
        // turn that.
        sprite->rotation = visual->rotation;
        visual->isVisible = false;
    }
}

bool Entity::Touches(const Entity& other) const {
    // The circle wins when both shapes are set, for this object and for the other.
    if (boundsRadius) {
        if (other.boundsRadius)
            return CirclesTouch(pos, *boundsRadius, other.pos, *other.boundsRadius);
        if (other.boundsBox) return CircleTouchesBox(pos, *boundsRadius, *other.boundsBox);
        return false;
    }
    if (boundsBox) {
        if (other.boundsRadius) return CircleTouchesBox(other.pos, *other.boundsRadius, *boundsBox);
        if (other.boundsBox) return BoxesOverlap(*boundsBox, *other.boundsBox);
    }
    return false;
}

void Entity::CheckCollisionForAnimTrigger() {
    if (!animComp) return;
    for (const auto& [name, trigger] : animComp->triggers) {
        if (trigger.triggerType != Trigger_Collision) continue;
        for (const Entity* collider : trigger.colliders) {
            if (collider && Touches(*collider)) animComp->Trigger(name);
        }
    }
}

Vector2 Entity::GetCurrentVelocity() const {
    return movingComponent ? movingComponent->GetVelocity() : Vector2::Zero();
}

}  // namespace pibbet
