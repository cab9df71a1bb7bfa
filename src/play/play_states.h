// Registers the play layer's screen states with the frame's factory.
#pragma once

#include <memory>

#include "core/value.h"
#include "frame/state_args.h"
#include "play/play_args.h"

namespace pibbet {

class GameFrame;
class GameplayState;
class StateFactory;

void RegisterPlayStates(StateFactory& factory);

// The play state's builder. Before it builds the state it sets the level last played (when
// the level is a number) and the return state of the play state and of the pause menu (when
// the push gives one); it may look at the stack as it is before the push.
std::shared_ptr<GameplayState> BuildGameplayState(GameFrame& game, const GameplayArgs& args);

// How a level opened from the command line (an index or a file path) starts: behind the
// loading screen, returning to the level select.
LoadingArgs StartInLevel(const Value& level);

}  // namespace pibbet
