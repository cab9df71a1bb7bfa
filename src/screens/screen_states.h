// The menus, story and shop screens, registered with the frame's state factory.
#pragma once

namespace pibbet {

class StateFactory;

void RegisterScreenStates(StateFactory& factory);

}  // namespace pibbet
