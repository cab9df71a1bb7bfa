#include "world/entity.h"

#include "world/animation_component.h"
#include "world/moving_component.h"

namespace pibbet {

Entity::Entity(double x, double y) : pos(x, y) {}

Entity::~Entity() = default;

void Entity::Update(double dt) {
    if (movingComponent) {
        pos = movingComponent->GetPosition();
        UpdateBounds();
    }
    if (animComp) animComp->Update(dt);
}

bool Entity::Touches(const Entity& other) const {
    if (boundsRadius) {
        if (other.boundsRadius) return CirclesTouch(pos, *boundsRadius, other.pos, *other.boundsRadius);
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
