// Small picture chores that the level objects share: the culling test of the collision pass
// and new pictures that stand in for old ones.
#pragma once

#include <memory>
#include <string>

namespace pibbet {

class DisplayObject;
class Entity;
class Group;
class Image;

// Culling hid the object: its picture is hidden and no animation sprite shows in its place.
// Such objects take no contact. An object without a picture counts as shown.
bool IsCulledOut(const Entity& object);

// A new picture at old's place and turn in old's group, at the 1-based index there (0: on
// top of the group). Without a group the picture is made in none.
std::shared_ptr<Image> ImageInPlaceOf(const DisplayObject& old, const std::string& file,
                                      int index = 0);
// Directly above old in its group.
std::shared_ptr<Image> ImageAbove(const DisplayObject& old, const std::string& file);

}  // namespace pibbet
