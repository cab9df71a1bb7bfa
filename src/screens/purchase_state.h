// The gumdrop shop: one card per shop row on an endless belt that the player drags sideways
// and that coasts on after a release, the gumdrop counter and a back button. Gumdrop rows
// open the purchase confirmation; gumdrop packs are bought through the platform's store.
#pragma once

#include <memory>
#include <vector>

#include "frame/base_state.h"
#include "frame/state_links.h"
#include "platform/timer.h"
#include "screens/menu_machine.h"
#include "screens/purchase_panel.h"

namespace pibbet {

class ImageButton;

class PurchaseState : public BaseState, public ShopLink {
public:
    // How long the shop waits for the store before it takes the activity indicator down.
    static constexpr double kStoreWaitMs = 60000;

    explicit PurchaseState(GameFrame& game);

    void PurchaseObject(int index);
    void Enter() override;
    void Update(double dt) override;
    void Exit() override;
    bool HandleKeyEvent(const KeyEvent& event) override;
    void ReevaluateAffordables() override;

    std::vector<std::unique_ptr<PurchasePanel>> panelList;
    std::vector<std::shared_ptr<Image>> upperWheels, lowerWheels;
    std::vector<Gear> gears;
    double velocity = 0;  // belt units per frame
    bool dragging = false;
    double startDragX = 0;
    std::shared_ptr<Group> slideGroup;
    std::shared_ptr<Text> gumdropText;
    int leftmostIndex = 1, rightmostIndex = 1;
    double totalWidth = 0;
    bool storePurchasePending = false;

private:
    bool OnDrag(const TouchEvent& event);
    void MoveBelt(double d);
    void WrapRing();
    void PlaceCounter();
    // Grants a confirmed gumdrop row; false when nothing was granted.
    bool OnConfirm(int index);
    void EndStoreWait();
    PurchasePanel& Card(int index) { return *panelList[index - 1]; }

    double sx_ = 1, sy_ = 1;
    std::shared_ptr<ImageButton> backButton_;
    TimerHandle storeWait_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pibbet
