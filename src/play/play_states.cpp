#include "play/play_states.h"

#include "frame/state_factory.h"
#include "play/gameplay_state.h"
#include "play/summary_state.h"

namespace pibbet {

void RegisterPlayStates(StateFactory& factory) {
    factory.Register(State_Gameplay, [](GameFrame& game, const ValueList& args) {
        Value level = args.empty() ? Value() : args[0];
        return std::make_shared<GameplayState>(game, level);
    });
    RegisterSummaryState(factory);
}

}  // namespace pibbet
