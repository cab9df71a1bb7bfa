/*
 * Hooks the play layer's screens into the factory, and turns a level's push arguments into a play
 * state once the level and return state are noted in the game's globals.
 */
#include "play/play_states.h"

#include "frame/game_frame.h"
#include "frame/state_factory.h"
#include "play/gameplay_state.h"
#include "play/pause_state.h"
#include "play/summary_state.h"
#include "play/tutorial_state.h"

namespace pibbet {

void RegisterPlayStates(StateFactory& factory) {
    factory.Register<GameplayArgs>(State_Gameplay, [](GameFrame& game, const GameplayArgs& args) {
        return BuildGameplayState(game, args);
    });
    RegisterPauseState(factory);
    RegisterSummaryState(factory);
    RegisterTutorialState(factory);
}

std::shared_ptr<GameplayState> BuildGameplayState(GameFrame& game, const GameplayArgs& args) {
    Globals& g = game.globals;
    // A level given as a path leaves the last number in place.
    if (args.level.IsNumber()) g.lastLevelPlayed = args.level.AsInt();
    if (args.returnState) g.gameplayReturnState = g.pauseReturnState = *args.returnState;
    auto state = std::make_shared<GameplayState>(game, args.level);
    state->openingStory = args.openingStory;
    return state;
}

LoadingArgs StartInLevel(const Value& level) {
    // The return state is given outright, since a start from the command line has no earlier push
    // to keep one from.
    return {State_Gameplay, GameplayArgs{level, State_LevelSelect, false}};
}

}  // namespace pibbet
