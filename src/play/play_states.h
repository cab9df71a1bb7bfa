// Registers the play layer's screen states with the frame's factory.
#pragma once

namespace pibbet {

class StateFactory;

void RegisterPlayStates(StateFactory& factory);

}  // namespace pibbet
