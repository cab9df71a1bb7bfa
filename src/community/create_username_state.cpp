/*
 * Shows the account name dialog and sends the chosen name to the game server. Enter builds the
 * window, a native text field where the platform offers one, and the two buttons; Update dims OK
 * while the field is empty. Save sends one request at a time, and its success closes the dialog
 * before running the action that waited for the account. The sending_ flag is shared by both
 * buttons, so a running request blocks Cancel and a second OK alike.
 */
#include "community/create_username_state.h"

#include "community/community.h"
#include "community/facebook_sdk.h"
#include "community/game_server.h"
#include "frame/game_frame.h"
#include "platform/alert.h"
#include "platform/native_ui.h"
#include "platform/stage.h"
#include "widgets/text_button.h"

namespace pibbet {

// Works on UTF-8. Fourteen ASCII letters and "é" make 16 bytes; cut to 15, the byte at index 15 is
// a continuation byte, so end steps back to 14 and the whole "é" goes. Reading text[end] stays in
// range because the text is longer than the limit here.
std::string CutToBytes(const std::string& text, size_t bytes) {
    if (text.size() <= bytes) return text;
    size_t end = bytes;
    // Back off continuation bytes (10xxxxxx) so no character is cut in two.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

CreateUsernameState::CreateUsernameState(GameFrame& g, Community& community,
                                         CreateUsernameArgs args)
    : BaseState(g, State_CreateUsername),
      defaultName(std::move(args.defaultName)),
      onComplete(std::move(args.onComplete)),
      community_(community) {}

void CreateUsernameState::Enter() {
    Stage& stage = game.stage;
    const double W = stage.ContentWidth(), H = stage.ContentHeight();
    Group* g = displayGroup.get();
    // 1.
    auto window = Image::Create(g, ImageVariant("emptywindow", stage.Device()));
    window->x = W / 2;
    window->y = H / 2;
    // Returning true consumes touches and taps on the window, so they do not reach what lies
    // beneath.
    window->AddTouchListener([](const TouchEvent&) { return true; });
    window->AddTapListener([](const TapEvent&) { return true; });
    // 2.
    for (auto [line, y] : {std::pair{"Do you want to change the name that", 0.25},
                           std::pair{"is displayed on levels you publish?", 0.35}}) {
        Text::Create(g, line, W / 2, y * H, "appleberry", 30)->color = kBlack;
    }
    // 3.
    if (NativeUi* native = game.services.nativeUi) {
        textBox = native->Fields().Create(W / 2 - 0.35 * W, 0.45 * H, 0.7 * W, 60, "system",
                                          stage.Device().IsTablet() ? 32 : 22);
        textBox->SetText(CutToBytes(defaultName, kMaxNameBytes));
        // A raw pointer, since the field holds this listener: a shared_ptr captured here would
        // keep the field alive through itself.
        TextField* field = textBox.get();
        textBox->SetListener([field](const TextFieldEvent& e) {
            if (e.phase == TextFieldPhase::Editing) {
                // The limit counts bytes, not characters. Text within it is left alone, so the
                // event caused by the shortened text needs no further cut.
                if (e.text.size() > kMaxNameBytes)
                    field->SetText(CutToBytes(e.text, kMaxNameBytes));
            } else if (e.phase == TextFieldPhase::Ended || e.phase == TextFieldPhase::Submitted) {
                field->SetFocus(false);
            }
        });
    }
    // 4.
    WidgetContext ui{stage, game.music};
    cancelButton = TextButton::New(ui, g, "Cancel", [this](TextButton&, const TouchEvent&) {
        // The flag also makes Cancel a one-time action: a second tap would pop the state beneath
        // the dialog.
        if (sending_) return;
        sending_ = true;
        game.states.PopState();
    });
    cancelButton->SetPos(0.3 * W, 0.65 * H);
    saveButton = TextButton::New(ui, g, "OK", [this](TextButton&, const TouchEvent&) { Save(); });
    saveButton->SetPos(0.7 * W, 0.65 * H);
    saveButton->displayGroup->alpha = kDimmedAlpha;
}

void CreateUsernameState::Update(double) {
    const bool empty = !textBox || textBox->GetText().empty();
    saveButton->displayGroup->alpha = empty ? kDimmedAlpha : 1;
}

void CreateUsernameState::Save() {
    if (sending_) return;
    // Checked before sending_ is set, so after the alert both buttons still work.
    if (!community_.server) {
        if (game.services.alerts) {
            game.services.alerts->Show(
                "Sorry!", "There seems to have been a problem connecting to our server.", {"OK"});
        }
        return;
    }
    sending_ = true;
    const std::string name = textBox ? textBox->GetText() : "";
    // The reply can arrive after the dialog is gone. The captured group then has expired, and the
    // callback leaves before it touches `this`.
    std::weak_ptr<Group> alive = displayGroup;
    community_.server->LoginWithName(
        community_.Facebook().facebookID, name, [this, alive](bool ok) {
            if (alive.expired()) return;
            if (!ok) {
                // Failure keeps the dialog open and frees both buttons for another try; success
                // leaves the flag set while the dialog closes.
                sending_ = false;
                if (game.services.alerts) {
                    game.services.alerts->Show(
                        "Sorry!", "There seems to have been a problem connecting to our server.",
                        {"OK"});
                }
                return;
            }
            // Moved to a local first, because popping may destroy this state and its members.
            // Running it after the pop also lets it push a screen of its own without that screen
            // being popped.
            std::function<void()> then = std::move(onComplete);
            game.states.PopState();
            if (then) then();
        });
}

bool CreateUsernameState::HandleKeyEvent(const KeyEvent& event) {
    if (event.keyName == "back" && event.phase == KeyPhase::Up)
        game.PostMessage(Message("PopState"));
    return true;
}

void CreateUsernameState::Exit() {
    // The native field is removed by its own call, ahead of the base class's Exit. It is null
    // where the platform has no native UI.
    if (textBox) textBox->Remove();
    textBox.reset();
    for (auto* b : {&cancelButton, &saveButton}) {
        if (*b) (*b)->CleanUp();
        b->reset();
    }
    BaseState::Exit();
}

}  // namespace pibbet
