// A peg: the object the spider's arms grip. This holds what the arms and the spider's motion
// read and write; the pegs' looks, updates and grab test build on it.
#pragma once

#include <string>

#include "services/vector2.h"
#include "world/entity.h"

namespace pibbet {

class Group;

class Hook : public Entity {
  public:
    // type is one of the four peg types.
    Hook(double x, double y, int type);

    // Shows or drops the held look (the hand in handImgPath, the closed anchor above
    // armGroup); pegs without a held look keep theirs.
    virtual void SetVisualGrabbed(bool grabbed, Group* armGroup, const std::string& handImgPath) {}

    bool IsAnchor() const { return type == Type_AnchorHook; }

    // The peg's displacement during its last update; zero for a peg without a path.
    Vector2 distanceMoved;
    // An arm holds the peg; a kill peg stops spinning while it is.
    bool connected = false;
};

}  // namespace pibbet
