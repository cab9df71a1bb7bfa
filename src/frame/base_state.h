// The base of every screen state. A state owns one display group that swallows the taps and
// touches that reach it, so the states beneath never get them.
#pragma once

#include <memory>

#include "frame/state_ids.h"
#include "platform/events.h"

namespace pibbet {

class GameFrame;
class Group;

class BaseState {
public:
    // New: the state's group goes on top of everything drawn so far.
    BaseState(GameFrame& game, StateId type);
    virtual ~BaseState();
    BaseState(const BaseState&) = delete;
    BaseState& operator=(const BaseState&) = delete;

    // Builds the screen (states that preload check `preloaded` first and run PreLoad).
    virtual void Enter() {}
    // Per-frame steps of the top state; dt in seconds.
    virtual void HandleInput() {}
    virtual void Update(double dt) {}
    // Per-frame step of every state on the stack, bottom first.
    virtual void Draw() {}
    // Releases the state's own timers, tweens and listeners, then calls the base Exit, which
    // destroys the display group. Must leave shared services alone: the next screen may
    // already be entered when this runs.
    virtual void Exit();
    // True when the key is consumed.
    virtual bool HandleKeyEvent(const KeyEvent& event) { return true; }

    // States that build a large scene do it here, behind the loading screen, and set
    // `preloaded` at its end.
    virtual bool HasPreLoad() const { return false; }
    virtual void PreLoad() {}
    // One step of the preload, resumed once per frame by the loading screen until it gives
    // true; a state whose load can pause between frames splits it here.
    virtual bool PreLoadStep() {
        PreLoad();
        return true;
    }

    StateId type;
    std::shared_ptr<Group> displayGroup;
    bool preloaded = false;

protected:
    GameFrame& game;
};

}  // namespace pibbet
