// The credits in their window over the options; a tap anywhere closes them.
#pragma once

#include <memory>

#include "frame/base_state.h"
#include "screens/credits_widget.h"

namespace pibbet {

class CreditsState : public BaseState {
public:
    explicit CreditsState(GameFrame& game);

    void Enter() override;
    void Update(double dt) override;
    bool HandleKeyEvent(const KeyEvent& event) override;

    std::unique_ptr<CreditsWidget> creditsWidget;

private:
    bool pressed_ = false;
};

}  // namespace pibbet
