#include "play/play_states.h"

#include "frame/state_factory.h"
#include "play/gameplay_state.h"
#include "play/summary_state.h"

namespace pibbet {

void RegisterPlayStates(StateFactory& factory, std::shared_ptr<SharedGrid> grid) {
    factory.Register(State_Gameplay, [grid](GameFrame& game, const ValueList& args) {
        Value level = args.empty() ? Value() : args[0];
        return std::make_shared<GameplayState>(game, level, grid);
    });
    RegisterSummaryState(factory);
}

}  // namespace pibbet
