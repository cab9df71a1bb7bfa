/*
 * Maps each state id to the type of its arguments, its builder and, for some, a converter from
 * message values. A push from code goes through Takes and Build; one from a message first gets its
 * typed arguments from FromMessage.
 */
#include "frame/state_factory.h"

#include "frame/base_state.h"
#include "platform/log.h"

namespace pibbet {

StateFactory::StateFactory() {
    // With a type but no builder, Takes can check a loading request while Has stays false.
    entries_[State_Loading] = Entry{typeid(LoadingArgs), nullptr, nullptr};
}

void StateFactory::Register(StateId id, Builder builder) {
    // Registering an id again replaces its earlier entry.
    entries_[id] = Entry{
        typeid(void),
        [builder = std::move(builder)](GameFrame& game, const StateArgs&) { return builder(game); },
        nullptr};
}

bool StateFactory::Takes(StateId id, const StateArgs& args) const {
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second.args == args.Type()) return true;
    Log("state {} takes {}, not {}", static_cast<int>(id), ArgsTypeName(it->second.args),
        ArgsTypeName(args.Type()));
    return false;
}

bool StateFactory::Has(StateId id) const {
    auto it = entries_.find(id);
    return it != entries_.end() && it->second.build;
}

std::shared_ptr<BaseState> StateFactory::Build(StateId id, GameFrame& game, const StateArgs& args) {
    auto it = entries_.find(id);
    if (it == entries_.end() || !it->second.build) {
        if (reported_.insert(id).second) Log("state {} is not available", static_cast<int>(id));
        return nullptr;
    }
    // Must come before the builder, which dereferences the typed arguments without a null check.
    if (!Takes(id, args)) return nullptr;
    std::shared_ptr<BaseState> state = it->second.build(game, args);
    if (!state) Log("state {} could not be built", static_cast<int>(id));
    return state;
}

std::optional<StateArgs> StateFactory::FromMessage(StateId id, const ValueList& list) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return StateArgs();  // the push says that the id has no state
    const Entry& entry = it->second;
    // A state without arguments that is given a non-empty list falls through and, having no
    // converter, is refused below.
    if (entry.args == typeid(void) && list.empty()) return StateArgs();
    std::optional<StateArgs> args;
    if (entry.fromMessage) args = entry.fromMessage(list);
    if (!args) {
        Log("PushState message: state {} cannot take the arguments of a message ({} given)",
            static_cast<int>(id), list.size());
    }
    return args;
}

}  // namespace pibbet
