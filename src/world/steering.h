// The player's steering of one frame, as a control scheme works it out from the fingers: the
// level hands it to the spider at the start of its step.
#pragma once

#include <optional>

#include "core/vector2.h"

namespace pibbet {

struct Steering {
    // Length 0 to 1, exactly zero in the dead zone; none while no finger steers.
    std::optional<Vector2> direction;
    // The finger rests in the dead zone (or two fingers hold the spider still): brake.
    bool superFriction = false;
};

}  // namespace pibbet
