// Every screen of the game, registered once for the program and for the tests that walk it.
#pragma once

namespace pibbet {

class Community;
class StateFactory;

void RegisterGameStates(StateFactory& factory, Community& community);

}  // namespace pibbet
