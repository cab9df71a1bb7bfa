/*
 * Runs the shop screen: a belt of cards that is dragged, coasts and wraps round as a ring while
 * the wheels turn with it. OnDrag and Update both move the belt through MoveBelt, and Update then
 * lets WrapRing carry cards from one end to the other. A buy button leads to PurchaseObject, which
 * sends money rows to the store and gumdrop rows to a confirmation that calls OnConfirm. The card
 * and confirmation callbacks watch alive_, which Exit drops.
 */
#include "screens/purchase_state.h"

#include <cmath>

#include "frame/game_frame.h"
#include "platform/log.h"
#include "platform/native_ui.h"
#include "platform/stage.h"
#include "platform/store.h"
#include "screens/popup_parts.h"
#include "screens/purchase_confirm_state.h"
#include "services/item_catalogues.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {

// The shop is laid out in tablet units; phones scale them down by these.
constexpr double kPhoneX = 1 / 1.42, kPhoneY = 1 / 1.56;

// Scaled by sy_, this is 430 on tablets and about 275.6 on phones.
constexpr double kCardY = 430;
// Neighbouring cards overlap by this much.
constexpr double kCardOverlap = 5;
// At least this much of the belt lies beyond each screen edge.
constexpr double kRingMargin = 300;

// Wheel centres in tablet units, scaled by sx_: 1026 becomes about 722.5 on phones.
constexpr double kUpperWheelX[] = {-87, 14, 114, 215, 316, 418, 519, 620, 721, 822, 924, 1026};
constexpr double kLowerWheelX[] = {-7, 96, 197, 298, 399, 501, 601, 703, 804, 905, 1006, 1106};
// Degrees a wheel turns per unit the belt moves.
constexpr double kWheelTurn = 4.8;

// The belt's speed, in units a frame, is this times the last drag step: a step of 20 leaves a
// speed of 30.
constexpr double kDragVelocity = 1.5;
// A speed of 30 coasts by 30, 27, 24.3 and so on for seven frames, about 156.5 units in all, until
// the next speed, 14.35, falls below kCoastStop.
constexpr double kFriction = 0.9;
constexpr double kReleaseStop = 10, kCoastStop = 15;

// Money rows always pass, since the store takes the payment; for gumdrops a balance equal to the
// cost is enough.
bool Affordable(const PurchaseObject& row, long long gumdrops) {
    return row.currencyType == CurrencyType::Cash || row.cost <= gumdrops;
}

}  // namespace

PurchaseState::PurchaseState(GameFrame& g) : BaseState(g, State_Purchase) {}

void PurchaseState::Enter() {
    Stage& stage = game.stage;
    const DeviceProfile& device = stage.Device();
    const bool tablet = device.IsTablet();
    // Both scales must be set before PlaceCounter and the layout below use them.
    sx_ = tablet ? 1 : kPhoneX;
    sy_ = tablet ? 1 : kPhoneY;
    const double originX = stage.ScreenOriginX();
    WidgetContext ui{stage, game.music};
    Group* group = displayGroup.get();

    auto background =
        Image::Create(group, device.IsWideScreen() ? "shop_interface_bgd_ip5.png"
                                                   : ui.Picture("shop_interface_bgd"));
    background->PlaceTopLeft(device.IsWideScreen() ? originX : 0, 0);

    struct GearPlace {
        double x, y, rotation, rotSpeed;
    };
    const GearPlace places[] = {
        {60 * sx_ + originX, 70 * sy_, 0, 15},
        {300 * sx_, 122 * sy_, 90, 15},
        {711 * sx_, 122 * sy_, 0, -15},
    };
    // The gears are made after the background and before the front, so they show between the two.
    for (const GearPlace& p : places) {
        auto gear = Image::Create(group, "gear_fg_150.png");
        gear->x = p.x;
        gear->y = p.y;
        gear->rotation = p.rotation;
        gears.push_back({gear, p.rotSpeed});
    }

    auto front = Image::Create(group, device.IsWideScreen() ? "shop_interface_fgd_ip5.png"
                                                            : ui.Picture("shop_interface_fgd"));
    front->PlaceTopLeft(device.IsWideScreen() ? originX : 0,
                        stage.ContentHeight() - front->Height());

    gumdropText = Text::Create(group, "0", 0, 0, "appleberry", 32 * sx_);
    gumdropText->color = kBlack;
    PlaceCounter();

    slideGroup = Group::Create(group);
    const Player& player = game.globals.player;
    const int count = PurchaseObjectList().Count();
    for (int i = 1; i <= count; ++i) {
        auto card = std::make_unique<PurchasePanel>(
            ui, slideGroup.get(), i, [this, alive = std::weak_ptr<bool>(alive_)](int index) {
                // Once Exit has dropped alive_, a late tap no longer reaches this screen.
                if (!alive.expired()) PurchaseObject(index);
            });
        // A card 240 wide gives a step of 235, so the third card is centred 470 right of the
        // first.
        const double step = card->panelImg->Width() - kCardOverlap;
        card->SetPos(device.ContentCenterX() + (i - 1) * step, kCardY * sy_);
        if (player.HasPurchaseable(i)) card->RemoveBuyButton();
        card->FadeBuyButton(!Affordable(PurchaseObjectList()[i], player.gumdrops));
        // Set inside the loop because the step comes from a loaded card. Wrapping by this length
        // keeps the spacing even only while the cards are equally wide.
        totalWidth = count * step;
        panelList.push_back(std::move(card));
    }
    // The two ends of the ring, as 1-based shop rows; WrapRing keeps them in step with the cards'
    // positions.
    leftmostIndex = 1;
    rightmostIndex = count;

    for (double x : kUpperWheelX) {
        auto wheel = Image::Create(group, ui.Picture("wheel"));
        wheel->x = x * sx_;
        wheel->y = tablet ? 146 : 99;
        upperWheels.push_back(wheel);
    }
    for (double x : kLowerWheelX) {
        auto wheel = Image::Create(group, ui.Picture("wheel"));
        wheel->x = x * sx_;
        wheel->y = tablet ? 713 : 454;
        lowerWheels.push_back(wheel);
    }

    // Invisible but touchable; it never keeps a touch, so the buy buttons under it get theirs.
    auto dragArea = Rect::Create(group, 0, 0, stage.ContentWidth(), stage.ContentHeight());
    dragArea->fill = Color{0, 0, 0, 1};
    dragArea->AddTouchListener([this](const TouchEvent& e) { return OnDrag(e); });

    // Made after the drag area, so the button lies above it. On phones it follows the screen's
    // edge through originX.
    if (tablet) {
        backButton_ = AddBackButton(game, group, 60, 70);
    } else {
        backButton_ = AddBackButton(game, group, 42 + originX, 45);
    }
}

void PurchaseState::PlaceCounter() {
    // The text is set before its width is read. On a tablet with origin 0, a number 80 wide is
    // centred on 910, which puts its right edge at 950.
    gumdropText->SetText(std::to_string(game.globals.player.gumdrops));
    // The right edge stays put; on wide phones it moves out with the screen's edge.
    gumdropText->x = 950 * sx_ - gumdropText->Width() / 2 - game.stage.ScreenOriginX();
    gumdropText->y = game.stage.Device().IsTablet() ? 95 : 110 * sy_;
}

bool PurchaseState::OnDrag(const TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::Began:
            startDragX = event.x;
            dragging = true;
            break;
        case TouchPhase::Moved: {
            // A touch that began on another control starts the drag here.
            if (!dragging) {
                startDragX = event.x;
                dragging = true;
            }
            // startDragX advances with each move, so d is the step since the last event, not the
            // whole drag. From 100 to 110 and then 130, d is 10 and then 20.
            const double d = event.x - startDragX;
            velocity = kDragVelocity * d;
            startDragX = event.x;
            MoveBelt(d);
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            dragging = false;
            // A last step shorter than about 6.7 units gives a speed under 10, and the belt stops
            // where it was let go.
            if (std::abs(velocity) < kReleaseStop) velocity = 0;
            break;
    }
    return false;
}

// The two rows of wheels turn opposite ways: a shift of 10 turns each by 48 degrees. Moving the
// belt only through here keeps the wheels matched to it.
void PurchaseState::MoveBelt(double d) {
    slideGroup->x += d;
    for (auto& wheel : upperWheels) wheel->rotation -= kWheelTurn * d;
    for (auto& wheel : lowerWheels) wheel->rotation += kWheelTurn * d;
}

void PurchaseState::Update(double dt) {
    TurnGears(gears, dt);
    // Coasting is counted in frames, not seconds.
    if (!dragging && velocity != 0) {
        MoveBelt(velocity);
        velocity *= kFriction;
        if (std::abs(velocity) < kCoastStop) velocity = 0;
    }
    // Runs after coasting, and also catches up with what OnDrag has moved since the last frame.
    WrapRing();
    // The hidden activity indicator is the sign that the wait is over. Without nativeUi, only the
    // timeout or Exit ends it.
    if (storePurchasePending && game.services.nativeUi &&
        !game.services.nativeUi->Activity().IsShown()) {
        // The store has answered.
        EndStoreWait();
    }
}

// The belt is a ring: a card that falls too far behind one edge joins the other end. Each
// rule moves at most every card once a frame, so a belt too short for the screen cannot spin.
void PurchaseState::WrapRing() {
    if (panelList.empty()) return;
    const int count = static_cast<int>(panelList.size());
    const double width = game.stage.ContentWidth();
    for (int moves = 0; moves < count; ++moves) {
        PurchasePanel& left = Card(leftmostIndex);
        // When the left end comes too far into view, the right end card jumps one ring length
        // left. With ten cards 100 apart and card 1 at 0, card 10 goes from 900 to -100, becomes
        // the leftmost, and card 9 is now the rightmost.
        if (!(slideGroup->x + left.displayGroup->x > -kRingMargin)) break;
        PurchasePanel& right = Card(rightmostIndex);
        right.displayGroup->x -= totalWidth;
        leftmostIndex = rightmostIndex;
        rightmostIndex = rightmostIndex == 1 ? count : rightmostIndex - 1;
    }
    for (int moves = 0; moves < count; ++moves) {
        PurchasePanel& right = Card(rightmostIndex);
        // The mirrored rule measures the card's right edge, because the group's origin is its left
        // one.
        const double rightEdge = slideGroup->x + right.displayGroup->x + right.panelImg->Width();
        if (!(rightEdge < width + kRingMargin)) break;
        PurchasePanel& left = Card(leftmostIndex);
        left.displayGroup->x += totalWidth;
        rightmostIndex = leftmostIndex;
        leftmostIndex = leftmostIndex == count ? 1 : leftmostIndex + 1;
    }
}

void PurchaseState::PurchaseObject(int index) {
    const auto* row = PurchaseObjectList().Find(index);
    if (!row) return;
    Player& player = game.globals.player;
    if (row->currencyType == CurrencyType::Cash) {
        // One flag and one timer track the wait, so only one store purchase may be open at a time.
        if (storePurchasePending) {
            Log("shop: a store purchase is still open; {} waits", row->name);
            return;
        }
        Store* store = game.services.store;
        // Checked before the wait begins, so no spinner appears when there is nothing to ask, and
        // the identifier can be dereferenced below.
        if (!store || !row->productIdentifier) {
            Log("shop: no store to sell {}", row->name);
            return;
        }
        // The flag, the spinner and the timer are set up before the store is called, so an answer
        // that comes during the call is not undone by showing the spinner afterwards.
        storePurchasePending = true;
        if (game.services.nativeUi) game.services.nativeUi->Activity().SetShown(true);
        // A store that never answers must not leave the spinner up for good.
        storeWait_ = game.stage.GetTimers().After(kStoreWaitMs, displayGroup, [this] {
            Log("shop: the store did not answer");
            EndStoreWait();
        });
        store->Purchase({*row->productIdentifier});
        return;
    }
    if (row->cost > player.gumdrops) return;  // the faded button only plays its sound
    // The confirmation holds a weak pointer to alive_; if this screen has exited, the callback
    // gives false and nothing is bought.
    game.states.PushState(
        State_PurchaseConfirm,
        PurchaseConfirmArgs{index, [this, index, alive = std::weak_ptr<bool>(alive_)] {
                                return !alive.expired() && OnConfirm(index);
                            }});
}

bool PurchaseState::OnConfirm(int index) {
    // Inside this class the plain name means the method, so the type needs its namespace.
    const pibbet::PurchaseObject& row = PurchaseObjectList()[index];
    // Each false return makes the confirmation show its alert and pop itself, so it must come
    // before anything is granted.
    Player& player = game.globals.player;
    // The balance or the wardrobe may have changed since the confirmation opened.
    if (row.cost > player.gumdrops || player.HasPurchaseable(index)) return false;
    if (!player.GetPurchaseable(index, false)) return false;
    // Other kinds of row keep their button after a purchase.
    if (row.type == PurchaseType::Hat || row.type == PurchaseType::Color)
        Card(index).RemoveBuyButton();
    game.PostMessage(Message("ResetDressingRoom"));
    game.PostMessage(Message("ReevaluateAffordables"));
    return true;
}

// Shared by the hidden spinner, the timeout and Exit. Cancelling the timer matters: left running,
// it could cut short the wait of a later purchase.
void PurchaseState::EndStoreWait() {
    storePurchasePending = false;
    game.stage.GetTimers().Cancel(storeWait_);
    storeWait_ = {};
    if (game.services.nativeUi) game.services.nativeUi->Activity().SetShown(false);
}

void PurchaseState::ReevaluateAffordables() {
    PlaceCounter();
    const long long balance = game.globals.player.gumdrops;
    // Works both ways: a button faded earlier returns to full strength once the balance covers its
    // row. Cards without a button are unaffected.
    for (auto& card : panelList)
        card->FadeBuyButton(!Affordable(PurchaseObjectList()[card->objectIndex], balance));
}

bool PurchaseState::HandleKeyEvent(const KeyEvent& event) {
    return PopOnBackKey(game, event);
}

void PurchaseState::Exit() {
    // Ends the wait first, so that the spinner does not stay up after the shop has closed.
    if (storePurchasePending) EndStoreWait();
    *alive_ = false;
    // The callbacks test expired(), so it is the release of this pointer that silences them, not
    // the value written above.
    alive_.reset();
    if (backButton_) backButton_->CleanUp();
    for (auto& card : panelList) card->RemoveBuyButton();
    BaseState::Exit();
    // The cards give up their buttons before the base class exits but are destroyed only after it.
    panelList.clear();
    backButton_.reset();
}

}  // namespace pibbet
