// Registers the editor layer's screen states with the frame's factory.
#pragma once

namespace pibbet {

class StateFactory;

void RegisterEditorStates(StateFactory& factory);

}  // namespace pibbet
