#include "frame/state_factory.h"

#include "frame/base_state.h"
#include "platform/log.h"

namespace pibbet {

std::shared_ptr<BaseState> StateFactory::Build(StateId id, GameFrame& game, const ValueList& args) {
    auto it = builders_.find(id);
    if (it == builders_.end()) {
        if (reported_.insert(id).second) Log("state {} is not available", static_cast<int>(id));
        return nullptr;
    }
    std::shared_ptr<BaseState> state = it->second(game, args);
    if (!state) Log("state {} could not be built", static_cast<int>(id));
    return state;
}

}  // namespace pibbet
