// A person never touches on the same frame twice: variants of a recorded run with every
// touch moved by a few frames, to measure how forgiving a level is.
#pragma once

#include <random>
#include <vector>

#include "play/replay.h"

namespace pibbet {

// Moves every press and every release by a whole number of frames from -maxShift to
// maxShift, each on its own, as a person's timing varies (all but the first press, which
// starts the level); the moves of a drag go with their press, so the drag keeps its shape. A
// finger's events keep their order (a release never comes before its press). The frames' time steps
// stay as they are, and so does every input that is no touch.
std::vector<ReplayFrame> JitterTouches(const std::vector<ReplayFrame>& frames, int maxShift,
                                       std::mt19937& rng);

}  // namespace pibbet
