// Small picture chores that the level objects share: the culling test of the collision pass
// and new pictures that stand in for old ones.
#pragma once

#include <memory>
#include <string>

#include "core/vector2.h"
#include "world/entity_bounds.h"

namespace pibbet {

class DisplayObject;
class Entity;
class Group;
class Image;
class ParticleSystem;

// Culling hid the object: its picture is hidden and no animation sprite shows in its place.
// Such objects take no contact. An object without a picture counts as shown.
bool IsCulledOut(const Entity& object);

// A new picture at old's place and turn in old's group, at the 1-based index there (0: on
// top of the group). Without a group the picture is made in none.
std::shared_ptr<Image> ImageInPlaceOf(const DisplayObject& old, const std::string& file,
                                      int index = 0);
// Directly above old in its group.
std::shared_ptr<Image> ImageAbove(const DisplayObject& old, const std::string& file);

// The box of half extent halfSize around pos.
BoundsBox BoxAround(const Vector2& pos, const Vector2& halfSize);
// p clamped into box, axis by axis.
Vector2 NearestPointInBox(const Vector2& p, const BoundsBox& box);

// The dark square behind the eyes of the kill blocks, side units wide, centred in group.
void AddDarkFace(Group& group, double side);
// Puts eyes at rest plus reach units from `from` toward target; they stay where they are
// when target is exactly at `from`.
void LookToward(DisplayObject& eyes, const Vector2& rest, double reach, const Vector2& from,
                const Vector2& target);

// Steps and draws a one-shot burst; once its last particle is gone it is removed and reset.
void UpdateBurst(std::unique_ptr<ParticleSystem>& burst, double dt);

}  // namespace pibbet
