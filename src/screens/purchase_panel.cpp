/*
 * Builds one shop card from a catalogue row and formats its price. The constructor loads the panel
 * image first, because the other pieces are centred on its width. Later calls move the whole
 * group, or fade or remove the buy button.
 */
#include "screens/purchase_panel.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "screens/popup_parts.h"
#include "services/item_catalogues.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {

constexpr const char* kBuySound = "buy_shop.mp3";

// The card is laid out in phone units; tablets stretch x, y and the fonts by these.
constexpr double kTabletX = 1.42, kTabletY = 1.62, kTabletFont = 1.42;

}  // namespace

// Gumdrop prices lose any fraction: a cost of 250 gives "250", and 250.9 would too.
std::string PriceText(double cost, bool cash) {
    if (cash) return fmt::format("${:.2f}", cost);
    return fmt::format("{}", static_cast<long long>(cost));
}

PurchasePanel::PurchasePanel(const WidgetContext& ui, Group* parent, int index, BuyHandler onBuy)
    : objectIndex(index), displayGroup(Group::Create(parent)) {
    // The result is used without the null check that Find allows, so index must name an existing
    // row.
    const PurchaseObject& row = PurchaseObjectList()[index];
    const bool tablet = ui.Tablet();
    const double kx = tablet ? kTabletX : 1, ky = tablet ? kTabletY : 1;
    const double kf = tablet ? kTabletFont : 1;
    Group* card = displayGroup.get();

    panelImg = Image::Create(card, ui.Picture("shop_infopanel"));
    panelImg->PlaceTopLeft(0, 0);
    const double w = panelImg->Width();
    const double mid = w / 2;

    AddTextLines(card, row.name, mid, 29 * ky, 22 * kf, kBlack);
    auto picture = Image::Create(card, ui.Picture(row.image));
    picture->x = mid;
    picture->y = 91 * ky;
    if (row.type == PurchaseType::Hat) picture->SetScale(0.68);
    AddTextLines(card, row.description, mid, 148 * ky, 12 * kf, kBlack);

    const bool cash = row.currencyType == CurrencyType::Cash;
    if (!cash) {
        auto gumdrop = Image::Create(card, "gumdrop.png");
        gumdrop->x = mid;
        gumdrop->y = 235 * ky;
        gumdrop->rotation = -15;
    }
    // Made after the gumdrop so that the number draws over it. The nudge to the right is 2 for
    // money and 4 for gumdrops, or 2.84 and 5.68 on tablets.
    auto price = Text::Create(card, PriceText(row.cost, cash), mid + (cash ? 2 : 4) * kx, 253 * ky,
                              "appleberry", 20 * kf);
    price->color = kWhite;
    price->align = TextAlign::Center;

    ui.music.LoadSFX({kBuySound});
    // The button's handler owns copies of onBuy and index and does not refer to the panel.
    buyButton = ImageButton::New(
        ui, card, ui.Picture("shop_purchase_button"),
        [onBuy = std::move(onBuy), index](ImageButton&, const TouchEvent&) { onBuy(index); });
    buyButton->sound = kBuySound;
    buyButton->SetPos(mid, 321 * ky);
}

// The group's origin is a corner, so half the image is taken off: a card 200 wide centred on x =
// 500 puts the group at 400.
void PurchasePanel::SetPos(double x, double y) {
    displayGroup->x = x - panelImg->Width() / 2;
    displayGroup->y = y - panelImg->Height() / 2;
}

void PurchasePanel::FadeBuyButton(bool faded) {
    if (buyButton) buyButton->displayGroup->alpha = faded ? 0.5 : 1;
}

// A second call does nothing, which lets the shop's Exit call this on cards whose button went
// earlier.
void PurchasePanel::RemoveBuyButton() {
    if (!buyButton) return;
    buyButton->CleanUp();
    buyButton.reset();
}

}  // namespace pibbet
