/*
 * Asks about one shop row, runs the buy callback at most once, then either alerts and pops itself
 * or swaps the question for a thank-you. Cancel and Confirm do nothing once acted is set, and the
 * back key sets it too. ShowThanks fades popupGroup out and adds the new pop-up beside it under
 * displayGroup.
 */
#include "screens/purchase_confirm_state.h"

#include <fmt/format.h>

#include "frame/game_frame.h"
#include "platform/alert.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "platform/tween.h"
#include "screens/popup_parts.h"
#include "screens/spider_preview.h"
#include "services/item_catalogues.h"
#include "widgets/image_button.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {

// Rows that can be worn get the spider preview in the question and the dressing room button in the
// thank-you.
bool IsWearable(const PurchaseObject& row) {
    return row.type == PurchaseType::Hat || row.type == PurchaseType::Color;
}

}  // namespace

PurchaseConfirmState::PurchaseConfirmState(GameFrame& g, PurchaseConfirmArgs args)
    : BaseState(g, State_PurchaseConfirm), object(args.row), onConfirm(std::move(args.onConfirm)) {}

void PurchaseConfirmState::Enter() {
    // The veil hangs on displayGroup, not on popupGroup, so it stays up when the question fades
    // away.
    AddVeil(game.stage, displayGroup.get(), 194);
    BuildQuestion();
}

void PurchaseConfirmState::BuildQuestion() {
    Stage& stage = game.stage;
    const DeviceProfile& device = stage.Device();
    const double W = stage.ContentWidth(), H = stage.ContentHeight();
    const double t = device.IsTablet() ? 1.42 : 1;
    WidgetContext ui{stage, game.music};
    popupGroup = Group::Create(displayGroup.get());
    Group* group = popupGroup.get();

    auto window = Image::Create(group, ui.Picture("emptywindow"));
    window->x = W / 2;
    window->y = H / 2;

    // The row may be missing; the window then shows its two buttons without captions.
    const PurchaseObject* row = PurchaseObjectList().Find(object);
    if (!row) Log("purchase confirmation of a shop row {} that does not exist", object);
    if (row && IsWearable(*row)) {
        AddShadowedText(group, "Please confirm that you", 0.66 * W, 0.3 * H, 24 * t);
        AddShadowedText(group, "wish to purchase", 0.66 * W, 0.38 * H, 24 * t);
        AddShadowedText(group, row->name, 0.66 * W, 0.5 * H, 34 * t);

        // The spider as it will look: the new colour under the worn hat, or the new hat on
        // the worn colour.
        const Player& player = game.globals.player;
        // Starts from what the player wears and replaces one half. With colour 3 and hat 5 worn, a
        // hat row of index 7 previews colour 3 with hat 7. A row without an index counts as 1.
        int colorId = player.currentColor, hatId = player.currentHat;
        if (row->type == PurchaseType::Color) colorId = row->index.value_or(1);
        if (row->type == PurchaseType::Hat) hatId = row->index.value_or(1);
        // An id from a damaged save shows the plain spider.
        const ColorRow& color = ColorList()[ColorList().Has(colorId) ? colorId : 1];
        const HatRow& hat = HatList()[HatList().Has(hatId) ? hatId : 1];
        const PreviewScale k = PreviewScale::For(device);
        const double px = 0.27 * W, py = 0.4 * H;
        auto body = Image::Create(group, ColorPreviewFile(color, device));
        // Body and hat are both placed from (px, py), each with its own offset, and the hat is
        // made second so that it draws over the body.
        body->x = px + k.ColorX();
        body->y = py;
        auto hatImage = Image::Create(group, HatPreviewFile(hat, device));
        hatImage->x = px + k.HatX(hat);
        hatImage->y = py + k.HatY(hat);
    } else if (row) {
        AddShadowedText(group, "Please confirm that you wish to purchase", 0.5 * W, 0.34 * H,
                        24 * t);
        AddShadowedText(group, row->name, 0.5 * W, 0.5 * H, 34 * t);
    }

    cancelButton =
        TextButton::New(ui, group, "Cancel", [this](TextButton&, const TouchEvent&) { Cancel(); });
    cancelButton->SetPos(0.3 * W, 0.62 * H);
    confirmButton = TextButton::New(ui, group, "Confirm",
                                    [this](TextButton&, const TouchEvent&) { Confirm(); });
    confirmButton->SetPos(0.7 * W, 0.62 * H);
}

void PurchaseConfirmState::Cancel() {
    if (acted) return;
    acted = true;
    game.states.PopState();
}

void PurchaseConfirmState::Confirm() {
    if (acted) return;
    // Set before the callback runs, so a second tap cannot pay again.
    acted = true;
    // An empty onConfirm counts as a refusal; calling it would throw std::bad_function_call.
    if (!onConfirm || !onConfirm()) {
        // Nothing was bought: the player hears why instead of being thanked.
        if (game.services.alerts) {
            game.services.alerts->Show(
                "Oops!", "The purchase could not be completed. Nothing was paid.", {"OK"});
        }
        game.states.PopState();
        return;
    }
    ShowThanks();
}

void PurchaseConfirmState::ShowThanks() {
    Stage& stage = game.stage;
    const double W = stage.ContentWidth(), H = stage.ContentHeight();
    const double t = stage.Device().IsTablet() ? 1.42 : 1;
    WidgetContext ui{stage, game.music};

    // Done before the fade starts, not when it ends. The pointers stay set, so Exit calls CleanUp
    // on these two buttons once more.
    if (cancelButton) cancelButton->CleanUp();
    if (confirmButton) confirmButton->CleanUp();
    // The tween's completion holds only a weak pointer, so it does nothing if the group has gone
    // by then.
    std::weak_ptr<Group> old = popupGroup;
    stage.GetTweens().To(popupGroup, {.alpha = 0, .time = 300, .onComplete = [old] {
                                          if (auto g = old.lock()) g->Remove();
                                      }});

    thanks = AddThanksPopup(game, displayGroup.get());
    const PurchaseObject* row = PurchaseObjectList().Find(object);
    // Other rows keep the plain thank-you, as does a row that is no longer found.
    if (!row || !IsWearable(*row)) return;
    // The captions and the button are laid out on the content area; the pop-up's origin is
    // its centre.
    const double cx = W / 2, cy = H / 2;
    Group* group = thanks.group.get();
    const std::string lines[] = {
        fmt::format("You can change {}s in", row->type == PurchaseType::Hat ? "hat" : "color"),
        "the options menu, or you can",
        "try it on now!",
    };
    // Phone units below 0.33 of the height, stretched by t: the last line lies 137 down on a phone
    // and 194.54 on a tablet. Taking cx and cy off turns content positions into offsets from the
    // centre, so 0.62 * W becomes 0.12 * W to the right.
    const double offsets[] = {67, 102, 137};
    for (int i = 0; i < 3; ++i) {
        auto caption = Text::Create(group, lines[i], 0.62 * W - cx, 0.33 * H + offsets[i] * t - cy,
                                    "appleberry", 24 * t);
        caption->color = kBlack;
        caption->align = TextAlign::Center;
    }
    // The dressing room is pushed without popping this state, so the thank-you stays beneath it on
    // the stack.
    dressingRoomButton = ImageButton::New(
        ui, group, ui.Picture("options_btn_dressingroom_off"),
        [this](ImageButton&, const TouchEvent&) { game.states.PushState(State_DressingRoom); },
        ui.Picture("options_btn_dressingroom_on"));
    dressingRoomButton->SetPos(0.34 * W - cx, 0.74 * H - cy);
}

// Any of these buttons may be null: the dressing room button exists only after a hat or colour was
// bought, and the OK button only after ShowThanks. They are cleaned up before the base class exits
// and released after it.
void PurchaseConfirmState::Exit() {
    if (cancelButton) cancelButton->CleanUp();
    if (confirmButton) confirmButton->CleanUp();
    if (dressingRoomButton) dressingRoomButton->CleanUp();
    if (thanks.okButton) thanks.okButton->CleanUp();
    BaseState::Exit();
    cancelButton.reset();
    confirmButton.reset();
    dressingRoomButton.reset();
    thanks = {};
}

// acted is set before PopState is posted, so a tap on Confirm that still arrives before the pop is
// ignored.
bool PurchaseConfirmState::HandleKeyEvent(const KeyEvent& event) {
    // Before the confirmation this buys nothing; after it, it closes the thank-you.
    if (event.keyName == "back" && event.phase == KeyPhase::Up) acted = true;
    return PopOnBackKey(game, event);
}

}  // namespace pibbet
