#include "screens/credits_state.h"

#include "frame/game_frame.h"
#include "platform/stage.h"
#include "screens/popup_parts.h"

namespace pibbet {
namespace {
// The window's lines move at four times the widget's own pace.
constexpr double kWindowPace = 4;
}  // namespace

CreditsState::CreditsState(GameFrame& g) : BaseState(g, State_Credits) {}

void CreditsState::Enter() {
    AddVeil(game.stage, displayGroup.get(), 128);
    // Only a tap that began here: the release of the tap that opened the credits is not one.
    displayGroup->AddTouchListener([this](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began) pressed_ = true;
        if (e.phase == TouchPhase::Ended && pressed_) game.states.PopState();
        return true;
    });
    creditsWidget = std::make_unique<CreditsWidget>(game.stage, displayGroup.get(),
                                                    game.globals.medalBlackboard, false);
    creditsWidget->SetPos(game.stage.Device().ContentCenterX(),
                          game.stage.Device().ContentCenterY());
}

void CreditsState::Update(double dt) {
    if (creditsWidget) creditsWidget->Update(kWindowPace * dt);
}

bool CreditsState::HandleKeyEvent(const KeyEvent& event) {
    return PopOnBackKey(game, event);
}

}  // namespace pibbet
