// Asks the player to confirm a purchase for gumdrops. Once confirmed, it grants the row
// through the shop's callback and turns, in place, into the thank-you pop-up, which for a
// hat or a colour offers to try it on in the dressing room.
#pragma once

#include <functional>
#include <memory>

#include "frame/base_state.h"
#include "screens/thank_you_state.h"

namespace pibbet {

class Group;
class ImageButton;
class TextButton;

struct PurchaseConfirmArgs {
    int row = 0;  // shop row, 1-based
    // Pays, grants and saves; false when nothing was granted.
    std::function<bool()> onConfirm;
};

class PurchaseConfirmState : public BaseState {
public:
    PurchaseConfirmState(GameFrame& game, PurchaseConfirmArgs args);

    void Enter() override;
    void Exit() override;
    bool HandleKeyEvent(const KeyEvent& event) override;

    void Cancel();
    void Confirm();

    int object;
    std::function<bool()> onConfirm;
    bool acted = false;  // Cancel or Confirm has run
    std::shared_ptr<Group> popupGroup;
    std::shared_ptr<TextButton> cancelButton, confirmButton;
    ThanksPopup thanks;
    std::shared_ptr<ImageButton> dressingRoomButton;

private:
    void BuildQuestion();
    void ShowThanks();
};

}  // namespace pibbet
