// The stack of screen states. Only the top state gets input and time; every state is drawn,
// bottom first. Pushed states fade in and popped ones fade out over 250 ms, swallowing input
// while they go.
#pragma once

#include <memory>
#include <vector>

#include "frame/base_state.h"
#include "frame/state_args.h"

namespace pibbet {

class GameFrame;
class Group;

class StateStack {
public:
    static constexpr double kFadeMs = 250;

    explicit StateStack(GameFrame& game) : game_(game) {}

    // Builds the state of the id from its arguments and puts it on top. State_Loading first
    // puts the target of its LoadingArgs under the loading screen. Pushing the id of the top
    // state does nothing; arguments of another type than the id's are refused.
    void PushState(StateId id, StateArgs args = {});
    void PopState();
    void ClearStates();
    void ChangeState(StateId id, StateArgs args = {});

    bool Empty() const { return stateStack_.empty(); }
    std::size_t Size() const { return stateStack_.size(); }
    BaseState* Top() const { return stateStack_.empty() ? nullptr : stateStack_.back().get(); }
    std::shared_ptr<BaseState> TopPtr() const {
        return stateStack_.empty() ? nullptr : stateStack_.back();
    }
    BaseState* At(std::size_t index) const { return stateStack_.at(index).get(); }
    // Bottom first; a copy, so a state may change the stack while the caller walks it.
    std::vector<std::shared_ptr<BaseState>> Snapshot() const { return stateStack_; }
    BaseState* exitingState() const { return exitingState_.get(); }

    // The lowest state of the id that offers the interface T; null when there is none.
    template <class T>
    T* FindLowest(StateId id) const {
        for (const auto& s : stateStack_) {
            if (s->type != id) continue;
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }
    // Every state of the id that offers T, bottom first.
    template <class T>
    std::vector<T*> FindAll(StateId id) const {
        std::vector<T*> found;
        for (const auto& s : stateStack_) {
            if (s->type != id) continue;
            if (auto* t = dynamic_cast<T*>(s.get())) found.push_back(t);
        }
        return found;
    }
    // False for a state still waiting for its preload behind the loading screen.
    template <class T>
    bool IsReady(const T* link) const {
        auto* state = dynamic_cast<const BaseState*>(link);
        return state && (!state->HasPreLoad() || state->preloaded);
    }

    // Start-up: the toasts' group, kept above every state, and on phones the empty group
    // the play controls listen on, kept just beneath it.
    void SetTopGroups(std::shared_ptr<Group> overlayGroup, std::shared_ptr<Group> bleedBorder);

private:
    // The factory's check of the arguments, of a loading request's target's too.
    bool Takes(StateId id, const StateArgs& args) const;
    void FinishExiting();
    void AddInputGuard(Group& group);

    GameFrame& game_;
    std::vector<std::shared_ptr<BaseState>> stateStack_;
    std::shared_ptr<BaseState> exitingState_;
    std::shared_ptr<Group> overlayGroup_;
    std::shared_ptr<Group> bleedBorder_;
};

}  // namespace pibbet
