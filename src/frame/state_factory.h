// Builds a screen state from its id and its typed arguments. The layers above register their
// states here (the frame cannot include them), each with the struct its pushes carry:
//
//   factory.Register(State_MainMenu, [](GameFrame& g) { return MakeMenu(g); });
//   factory.Register<GameplayArgs>(State_Gameplay,
//                                  [](GameFrame& g, const GameplayArgs& a) { ... });
//
// A push of an id with no builder, or with arguments of another type, builds nothing and is
// logged here. An argument struct with `static std::optional<Args> FromMessage(const
// ValueList&)` can also be pushed by the PushState message.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <typeindex>

#include "core/value.h"
#include "frame/state_args.h"
#include "frame/state_ids.h"

namespace pibbet {

class BaseState;
class GameFrame;

class StateFactory {
public:
    // Builders may look at the stack as it is before the push.
    using Builder = std::function<std::shared_ptr<BaseState>(GameFrame& game)>;
    template <class Args>
    using BuilderOf = std::function<std::shared_ptr<BaseState>(GameFrame& game, const Args& args)>;

    // State_Loading takes LoadingArgs; the stack unwraps them, nothing builds a loading request.
    StateFactory();

    // A state whose pushes carry no arguments.
    void Register(StateId id, Builder builder);
    template <class Args>
    void Register(StateId id, BuilderOf<Args> builder);

    // False, and logged, when the id takes arguments of another type. An id without builder
    // passes: Build says that one.
    bool Takes(StateId id, const StateArgs& args) const;
    // True when the id has a screen to build. A button or key that opens a screen asks this
    // where it is built, so that it appears with its screen's registration and not before.
    bool Has(StateId id) const;
    // Null when the id has no state (yet), said once per id in the log since the frame loop
    // asks for the main menu every frame while the stack is empty, or when Takes refuses.
    std::shared_ptr<BaseState> Build(StateId id, GameFrame& game, const StateArgs& args);
    // The PushState message's list as the id's arguments; none, and logged, when the id's
    // struct cannot be made from a message or the list does not fit it.
    std::optional<StateArgs> FromMessage(StateId id, const ValueList& list);

private:
    struct Entry {
        std::type_index args = typeid(void);
        std::function<std::shared_ptr<BaseState>(GameFrame&, const StateArgs&)> build;
        std::function<std::optional<StateArgs>(const ValueList&)> fromMessage;
    };

    std::map<StateId, Entry> entries_;
    std::set<StateId> reported_;
};

template <class Args>
void StateFactory::Register(StateId id, BuilderOf<Args> builder) {
    Entry entry{typeid(Args),
                [builder = std::move(builder)](GameFrame& game, const StateArgs& args) {
                    return builder(game, *args.Get<Args>());
                },
                nullptr};
    if constexpr (requires(const ValueList& list) {
                      { Args::FromMessage(list) } -> std::same_as<std::optional<Args>>;
                  }) {
        entry.fromMessage = [](const ValueList& list) -> std::optional<StateArgs> {
            std::optional<Args> args = Args::FromMessage(list);
            if (!args) return std::nullopt;
            return StateArgs(std::move(*args));
        };
    }
    entries_[id] = std::move(entry);
}

}  // namespace pibbet
