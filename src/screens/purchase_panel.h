// One card of the shop's belt: a row's title, picture, description, price and buy button.
// The card's group has its origin at the card's top-left corner.
#pragma once

#include <functional>
#include <memory>

#include "platform/display.h"
#include "widgets/widget_context.h"

namespace pibbet {

class ImageButton;

class PurchasePanel {
public:
    using BuyHandler = std::function<void(int index)>;

    // Card of shop row `index` (1-based) in parent; its button calls onBuy with the row.
    PurchasePanel(const WidgetContext& ui, Group* parent, int index, BuyHandler onBuy);

    // Centres the card image on (x, y).
    void SetPos(double x, double y);
    // The buy button at half strength; nothing once the button is gone.
    void FadeBuyButton(bool faded);
    void RemoveBuyButton();

    std::shared_ptr<Image> panelImg;
    std::shared_ptr<ImageButton> buyButton;  // null once removed
    int objectIndex;
    std::shared_ptr<Group> displayGroup;
};

// The price as the card shows it: "$0.99" for money, the count for gumdrops.
std::string PriceText(double cost, bool cash);

}  // namespace pibbet
