// Registers the play layer's screen states with the frame's factory.
#pragma once

#include <memory>

#include "play/shared_grid.h"

namespace pibbet {

class StateFactory;

// grid is the run's one obstacle grid, shared with every screen that fills one.
void RegisterPlayStates(StateFactory& factory,
                        std::shared_ptr<SharedGrid> grid = std::make_shared<SharedGrid>());

}  // namespace pibbet
