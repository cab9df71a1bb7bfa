/*
 * Shows a four-line notice in a window and switches the shake gesture off in the player's profile.
 * The change is made and saved in Enter, as soon as the notice is built, so neither way of closing
 * it has anything left to store. The OK button pops the state directly; the back key posts a
 * message for it. RegisterNoShakeState gives the factory the means to create the state by its
 * identifier.
 */
#include "screens/no_shake_state.h"

#include "frame/game_frame.h"
#include "frame/state_factory.h"
#include "platform/device.h"
#include "platform/display.h"
#include "platform/stage.h"
#include "widgets/text_button.h"
#include "widgets/veil.h"
namespace pibbet {
namespace {

constexpr double kTabletText = 1.42;
constexpr double kShadowOffset = 2;
// One row for each entry of kLines, matched by index; a content height of 320 puts the first two
// at 80 and 112.
constexpr double kLineRows[] = {0.25, 0.35, 0.45, 0.55};  // of the content height
constexpr const char* kLines[] = {
    "You seem to be changing your controls a lot,",
    "maybe by accident? We're going to turn the",
    "shake to change controls feature off for now.",
    "You can re-enable it in Options if you'd like.",
};
constexpr double kButtonTop = 0.62;

}  // namespace

NoShakeState::NoShakeState(GameFrame& g) : BaseState(g, State_NoShake) {}

void NoShakeState::Enter() {
    Stage& stage = game.stage;
    const DeviceProfile& device = stage.Device();
    const double W = device.contentWidth, H = stage.ContentHeight();
    Veil(stage, *displayGroup, kVeilAlpha);
    auto window = Image::Create(displayGroup.get(), ImageVariant("emptywindow", device));
    window->x = W / 2;
    window->y = H / 2;
    const double size = kFontSize * (device.IsTablet() ? kTabletText : 1);
    for (int i = 0; i < 4; ++i) {
        const double y = kLineRows[i] * H;
        // The white copy, two units right and down, is created first so that the black line lies
        // over it.
        auto under = Text::Create(displayGroup.get(), kLines[i], W / 2 + kShadowOffset,
                                  y + kShadowOffset, "appleberry", size);
        under->color = kWhite;
        auto line = Text::Create(displayGroup.get(), kLines[i], W / 2, y, "appleberry", size);
        line->color = kBlack;
    }

    // Saved at once: leaving by OK, by the back key or by quitting all keep it off.
    Player& player = game.globals.player;
    player.shakesToChange = false;
    // Recorded in the profile together with the switch, so the same save keeps both.
    player.gotNoShakeMsg = true;
    player.SaveData();

    okButton = TextButton::New(WidgetContext{stage, game.music}, displayGroup.get(), "OK",
                               [this](TextButton&, const TouchEvent&) {
                                   // A second tap before the notice is gone would otherwise pop
                                   // the state beneath it as well.
                                   if (closing) return;
                                   closing = true;
                                   game.states.PopState();
                               });
    okButton->SetPos(W / 2, kButtonTop * H);
}

void NoShakeState::Exit() {
    if (okButton) okButton->CleanUp();
    okButton.reset();
    BaseState::Exit();
}

bool NoShakeState::HandleKeyEvent(const KeyEvent& event) {
    if (event.keyName == "back" && event.phase == KeyPhase::Up) {
        game.PostMessage(Message("PopState"));
    }
    // Every key is consumed, so none gets past the notice.
    return true;
}

void RegisterNoShakeState(StateFactory& factory) {
    factory.Register(State_NoShake,
                     [](GameFrame& game) { return std::make_shared<NoShakeState>(game); });
}

}  // namespace pibbet
