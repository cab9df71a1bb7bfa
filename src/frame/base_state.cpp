/*
 * Creates a state's display group with listeners that consume its taps and touches, and takes it
 * off the stage in Exit.
 */
#include "frame/base_state.h"

#include "frame/game_frame.h"
#include "platform/display.h"
#include "platform/stage.h"

namespace pibbet {

BaseState::BaseState(GameFrame& g, StateId stateType) : type(stateType), game(g) {
    displayGroup = Group::Create(&game.stage.Root());
    displayGroup->name = "state " + std::to_string(static_cast<int>(type));
    displayGroup->AddTapListener([](const TapEvent&) { return true; });
    displayGroup->AddTouchListener([](const TouchEvent&) { return true; });
}

BaseState::~BaseState() = default;

void BaseState::Exit() {
    // Exit clears the pointer at its end, so a second call does nothing.
    if (!displayGroup) return;
    displayGroup->RemoveAllListeners();
    displayGroup->Remove();
    displayGroup.reset();
}

}  // namespace pibbet
