// The base of every object that lives in a level: identity, type, position, size, shape,
// and the optional path and animations. Kinds override the per-frame operations.
#pragma once

#include <memory>
#include <optional>

#include "core/vector2.h"
#include "world/entity_bounds.h"
#include "world/entity_types.h"

namespace pibbet {

class AnimationComponent;
class DisplayObject;
class Group;
class MovingComponent;
class Spider;
struct WorldContext;

class Entity {
public:
    Entity(double x, double y);
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // The shared tail of every kind's LoadContent, after the kind has made visual in layer:
    // loads the animation sprite into layer and places both at pos.
    virtual void LoadContent(Group& layer);
    // Follows the path (if any), then advances the animations.
    virtual void Update(double dt);
    // Kinds that collide as a box recompute boundsBox from pos and halfSize here.
    virtual void UpdateBounds() {}
    // Only the collision pass of the obstacle grid calls this.
    virtual void HandleCollision(Spider& spider) {}
    // Plays the contact-triggered animations whose colliders touch this object.
    void CheckCollisionForAnimTrigger();
    // Only false hides. Shown, an object with an animation sprite shows the sprite (turned
    // like visual) in place of visual.
    virtual void Draw(bool visible = true);
    virtual Vector2 GetCurrentVelocity() const;
    virtual void CleanUp() {}
    // Boost and flow tiles point their effect one way, which level files store; other kinds
    // have no direction and ignore a new one.
    virtual std::optional<Vector2> GetEffectDirection() const { return std::nullopt; }
    virtual void SetEffectDirection(const Vector2& direction) {}

    // The option the image shows and the level file stores: the editor's trueOption wins.
    int ShownOption() const { return trueOption.value_or(option.value_or(0)); }
    // Whether this object's shape touches other's; an object without a shape touches nothing.
    bool Touches(const Entity& other) const;

    std::optional<int> id;  // record id in the level file
    Vector2 pos;            // centre, content units
    Vector2 halfSize;
    int type = Type_NullEntity;
    std::shared_ptr<DisplayObject> visual;
    MovingComponent* movingComponent = nullptr;  // not owned: the level holds its paths
    std::unique_ptr<AnimationComponent> animComp;

    // Image option of blocks and capsules; the editor's trueOption wins when set.
    std::optional<int> option;
    std::optional<int> trueOption;
    // The shape: a circle when boundsRadius is set, else the box when that is set.
    std::optional<double> boundsRadius;
    std::optional<BoundsBox> boundsBox;
    // Blocks: from their last collision check. None until a block has measured one, and
    // always for other kinds: the collision order sorts only the objects that have one.
    std::optional<double> distanceToPlayer;
    // The level's sounds, medal board and messages; set by the owner before LoadContent.
    const WorldContext* world = nullptr;
};

}  // namespace pibbet
