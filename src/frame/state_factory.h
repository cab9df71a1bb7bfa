// Builds a screen state from its id. The layers above register their states here (the frame
// cannot include them); an id with no registered builder builds nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>

#include "frame/state_ids.h"
#include "core/value.h"

namespace pibbet {

class BaseState;
class GameFrame;

class StateFactory {
public:
    // Gets the push's arguments after the id; may look at the stack as it is before the push.
    using Builder = std::function<std::shared_ptr<BaseState>(GameFrame& game, const ValueList& args)>;

    void Register(StateId id, Builder builder) { builders_[id] = std::move(builder); }
    bool Has(StateId id) const { return builders_.count(id) > 0; }

    // Null when the id has no state (yet); said once per id in the log, since the frame
    // loop asks for the main menu every frame while the stack is empty.
    std::shared_ptr<BaseState> Build(StateId id, GameFrame& game, const ValueList& args);

private:
    std::map<StateId, Builder> builders_;
    std::set<StateId> reported_;
};

}  // namespace pibbet
