// The notice after repeated shake switches in one level: the shakes look accidental, so
// shake-to-switch goes off for good (the options can turn it on again), shown once a profile.
#pragma once

#include <memory>

#include "frame/base_state.h"

namespace pibbet {

class StateFactory;
class TextButton;

class NoShakeState : public BaseState {
public:
    static constexpr double kVeilAlpha = 194.0 / 255;
    static constexpr double kFontSize = 26;

    explicit NoShakeState(GameFrame& game);

    void Enter() override;
    void Exit() override;
    bool HandleKeyEvent(const KeyEvent& event) override;

    std::shared_ptr<TextButton> okButton;
    bool closing = false;  // the OK button's first tap has popped the notice
};

void RegisterNoShakeState(StateFactory& factory);

}  // namespace pibbet
