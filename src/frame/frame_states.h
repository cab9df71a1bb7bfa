// The frame's own screens in the state factory. Each upper layer registers its screens the
// same way, from a function of its own that the program calls at start.
#pragma once

namespace pibbet {

class StateFactory;

void RegisterFrameStates(StateFactory& factory);

}  // namespace pibbet
