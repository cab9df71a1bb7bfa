// The thank-you pop-up: the thanks picture and an OK button, popping in over the screen.
// ThankYouState shows it after a gumdrop pack was bought in the store; the purchase
// confirmation turns into it after a gumdrop purchase.
#pragma once

#include <memory>

#include "frame/base_state.h"

namespace pibbet {

class ImageButton;
class Group;

struct ThanksPopup {
    std::shared_ptr<Group> group;  // its origin is the content centre
    std::shared_ptr<ImageButton> okButton;
};

// Builds the pop-up in parent and starts its pop-in; OK pops the top state.
ThanksPopup AddThanksPopup(GameFrame& game, Group* parent);

class ThankYouState : public BaseState {
public:
    explicit ThankYouState(GameFrame& game);

    void Enter() override;
    void Exit() override;
    bool HandleKeyEvent(const KeyEvent& event) override;

    ThanksPopup popup;
};

}  // namespace pibbet
