/*
 * Shows the wardrobe over a dimming veil and, on leaving, announces what the player changed. The
 * constructor notes the hat and colour worn at the start, the wardrobe widget writes its steps
 * straight into the player, and Exit has SaveOptions compare the two. ResetHatWidget rebuilds the
 * wardrobe from the player's current data while the screen stays open.
 */
#include "screens/dressing_room_state.h"

#include "frame/game_frame.h"
#include "platform/stage.h"
#include "screens/popup_parts.h"
#include "widgets/image_button.h"

namespace pibbet {

DressingRoomState::DressingRoomState(GameFrame& g, bool getMore)
    : BaseState(g, State_DressingRoom),
      hatStart(g.globals.player.currentHat),
      colorStart(g.globals.player.currentColor),
      showGetMore(getMore) {}

void DressingRoomState::Enter() {
    Stage& stage = game.stage;
    const bool tablet = stage.Device().IsTablet();
    const double W = stage.ContentWidth(), H = stage.ContentHeight();
    WidgetContext ui{stage, game.music};
    Group* group = displayGroup.get();

    AddVeil(stage, group, 128);
    BuildWidget();
    if (showGetMore) {
        const char* size = tablet ? "_lg.png" : "_md.png";
        adButton = ImageButton::New(
            ui, group, std::string("btn_getmore_off") + size,
            [this](ImageButton&, const TouchEvent&) { game.states.PushState(State_Purchase); },
            std::string("btn_getmore_on") + size);
        adButton->SetPos(0.495 * W, 0.9 * H);
    }
    const double sx = tablet ? 1.42 : 1, sy = tablet ? 1.6 : 1;
    backButton_ = AddBackButton(game, group, 70 * sx, H - 51 * sy);
}

void DressingRoomState::BuildWidget() {
    WidgetContext ui{game.stage, game.music};
    hatWidget = std::make_unique<HatWidget>(ui, displayGroup.get(), game.globals.player);
    hatWidget->SetPos(game.stage.Device().ContentCenterX(), game.stage.Device().ContentCenterY());
}

// The rebuilt widget joins the group after the get-more button and would cover it, so the button
// is raised again. hatStart and colorStart stay as they were, so a change made before the reset
// still counts on leaving.
void DressingRoomState::ResetHatWidget() {
    if (hatWidget) hatWidget->CleanUp();
    BuildWidget();
    if (adButton) adButton->displayGroup->ToFront();
}

void DressingRoomState::Exit() {
    SaveOptions();
    if (hatWidget) hatWidget->CleanUp();
    if (adButton) adButton->CleanUp();
    if (backButton_) backButton_->CleanUp();
    BaseState::Exit();
    hatWidget.reset();
    adButton.reset();
    backButton_.reset();
}

// Only the end points matter: going from hat 3 to 5 and back to 3 sends nothing. If both hat and
// colour changed, the options are still saved by a single message.
void DressingRoomState::SaveOptions() {
    const Player& player = game.globals.player;
    const bool hatChanged = player.currentHat != hatStart;
    const bool colorChanged = player.currentColor != colorStart;
    if (hatChanged || colorChanged) game.PostMessage(Message("SaveOptions"));
    if (hatChanged) game.SendMessage(Message("CurrentHatChanged"));
    if (colorChanged) game.SendMessage(Message("CurrentColorChanged"));
}

bool DressingRoomState::HandleKeyEvent(const KeyEvent& event) {
    return PopOnBackKey(game, event);
}

}  // namespace pibbet
