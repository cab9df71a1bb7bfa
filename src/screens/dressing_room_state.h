// The dressing room: the wardrobe of owned hats and colours, a get-more button that opens
// the shop, and a back button. A changed choice is stored and worn in the level on leaving.
#pragma once

#include <memory>

#include "frame/base_state.h"
#include "frame/state_links.h"
#include "screens/hat_widget.h"

namespace pibbet {

class ImageButton;

class DressingRoomState : public BaseState, public DressingRoomLink {
public:
    DressingRoomState(GameFrame& game, bool showGetMore);

    void Enter() override;
    void ResetHatWidget() override;
    void Exit() override;
    void SaveOptions();
    bool HandleKeyEvent(const KeyEvent& event) override;

    int hatStart, colorStart;
    bool showGetMore;
    std::unique_ptr<HatWidget> hatWidget;
    std::shared_ptr<ImageButton> adButton;

private:
    void BuildWidget();

    std::shared_ptr<ImageButton> backButton_;
};

}  // namespace pibbet
