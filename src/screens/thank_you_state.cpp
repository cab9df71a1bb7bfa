/*
 * Builds the thanks picture with its OK button and lets it pop in. AddThanksPopup works in
 * whatever group it is given, so a screen can show the pop-up without ThankYouState. The caller
 * keeps the returned struct and cleans up the button, as Exit does here.
 */
#include "screens/thank_you_state.h"

#include "frame/game_frame.h"
#include "platform/stage.h"
#include "platform/tween.h"
#include "screens/popup_parts.h"
#include "widgets/image_button.h"

namespace pibbet {

ThanksPopup AddThanksPopup(GameFrame& game, Group* parent) {
    Stage& stage = game.stage;
    WidgetContext ui{stage, game.music};
    const double cx = stage.Device().ContentCenterX(), cy = stage.Device().ContentCenterY();
    ThanksPopup popup;
    // Built around the content centre, so that it pops in about it.
    popup.group = Group::Create(parent);
    popup.group->x = cx;
    popup.group->y = cy;
    Image::Create(popup.group.get(), ui.Picture("thanks_popup"));
    popup.okButton = ImageButton::New(
        ui, popup.group.get(), ui.Picture("btn_ok_off"),
        [&game](ImageButton&, const TouchEvent&) { game.states.PopState(); },
        ui.Picture("btn_ok_on"));
    if (ui.Tablet()) {
        // The group's origin is the content centre, so the centre is taken off: with cx at 512,
        // 750 becomes 238.
        popup.okButton->SetPos(750 - cx, 570 - cy);
    } else {
        popup.okButton->SetPos(563 - cx, 356 - cy);
    }
    popup.group->SetScale(0.1);
    std::weak_ptr<Group> weak = popup.group;
    // Grows from a tenth to 1.1 in 300 ms and settles at 1 in another 80. The callback holds the
    // group weakly, so if the pop-up is gone by then, the second tween is not started.
    stage.GetTweens().To(popup.group, {.scale = 1.1, .time = 300, .onComplete = [&stage, weak] {
                                           if (auto g = weak.lock())
                                               stage.GetTweens().To(g, {.scale = 1, .time = 80});
                                       }});
    return popup;
}

ThankYouState::ThankYouState(GameFrame& g) : BaseState(g, State_ThankYou) {}

void ThankYouState::Enter() {
    // The veil is added first, so that the pop-up lies above it.
    AddVeil(game.stage, displayGroup.get(), 194);
    popup = AddThanksPopup(game, displayGroup.get());
}

void ThankYouState::Exit() {
    if (popup.okButton) popup.okButton->CleanUp();
    popup = {};
    BaseState::Exit();
}

bool ThankYouState::HandleKeyEvent(const KeyEvent& event) {
    return PopOnBackKey(game, event);
}

}  // namespace pibbet
