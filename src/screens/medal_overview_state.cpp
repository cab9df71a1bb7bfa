/*
 * Turns drag movement into a spin that carries five reusable hands through a longer ring of
 * medals. OnDrag gathers velocity, Update feeds it into each hand's destination and lets the
 * position glide after it, and PlaceHand turns the position into screen coordinates. A hand that
 * leaves one end of the range comes back at the other with a medal five further on. When a hand
 * settles on place 1, SetMedalInfo fades the bubble's text over to its medal. Positions and
 * destinations are counted in places, not pixels or degrees.
 */
#include "screens/medal_overview_state.h"

#include <cmath>

#include "frame/game_frame.h"
#include "platform/stage.h"
#include "platform/tween.h"
#include "screens/popup_parts.h"
#include "services/medal_list.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {

constexpr double kTabletX = 1.42, kTabletY = 1.6;
constexpr double kPi = 3.14159265358979323846;
// Places run from -1 to 4; one place is this many degrees of the wheel.
constexpr double kPlaceDegrees = 39.6;
constexpr double kFadeMs = 200;
// A hand this close to its place is there.
constexpr double kSnap = 0.1;
constexpr Color kNameColor{150, 100, 200, 255};
// The bubble's text, phone units.
constexpr double kBubbleX = 170, kBubbleY = 150, kBubbleTextTop = 95;
// On a hand: the icon (under its lock) above the medal's number.
constexpr double kIconY = -18, kNumberY = 50;

}  // namespace

MedalOverviewState::MedalOverviewState(GameFrame& g) : BaseState(g, State_MedalOverview) {}

// Place 0.3 points straight left of the pivot, at 180 degrees. Place 1 gives 180 + 0.7 * 39.6 =
// 207.72, which is up and to the left because y runs down.
double MedalOverviewState::AngleOf(double position) {
    return 180 + (position - 0.3) * kPlaceDegrees;
}

// Corrects by one turn of the ring at most, which is enough for steps of five: 13 + 5 = 18 becomes
// 3, and 2 - 5 = -3 becomes 12.
int MedalOverviewState::WrapMedal(int medal, int places) {
    int m = medal + places;
    if (m < 1) m += kMedals;
    if (m > kMedals) m -= kMedals;
    return m;
}

// Keeps neighbouring hands one place apart on both sides of zero: -0.5 and 0.5 give 0 and 1, where
// std::round would give -1 and 1.
double MedalOverviewState::RoundPlace(double position) {
    return std::floor(position + 0.5);
}

// Turns a 1-based medal number into a table row, or null outside the table; callers must check for
// null.
const MedalRow* MedalOverviewState::Medal(int index) const {
    const auto& medals = game.globals.medalManager.medalList;
    if (index < 1 || index > static_cast<int>(medals.size())) return nullptr;
    return &medals[index - 1];
}

void MedalOverviewState::Enter() {
    Stage& stage = game.stage;
    const DeviceProfile& device = stage.Device();
    const bool tablet = device.IsTablet();
    const double sx = tablet ? kTabletX : 1, sy = tablet ? kTabletY : 1;
    WidgetContext ui{stage, game.music};
    Group* group = displayGroup.get();

    armLength = tablet ? 500 : 345;
    pivotX_ = tablet ? 883 : 883 / kTabletX;
    pivotY_ = tablet ? 627 : 627 / kTabletY + 50;

    auto background = Image::Create(
        group, device.IsWideScreen() ? "achievement_bgd_ip5.png" : ui.Picture("achievement_bgd"));
    background->PlaceTopLeft(device.IsWideScreen() ? stage.ScreenOriginX() : 0, 0);
    auto bubble = Image::Create(group, ui.Picture("achievement_bubble"));
    bubble->x = kBubbleX * sx;
    bubble->y = kBubbleY * sy;
    bubble_ = bubble;
    bubbleX_ = bubble->x;
    bubbleY_ = kBubbleTextTop * sy;
    // Needs bubble_ and its text position set above, because with no text group yet it builds the
    // text at once and inserts it next to the bubble.
    SetMedalInfo(1);

    auto arms = Group::Create(group);
    for (int p = 0; p < 5; ++p) {
        Hand hand;
        hand.position = hand.destination = p;
        // The hands start with medals 15, 1, 2, 3 and 4, so medal 1 stands at place 1 and matches
        // the text already in the bubble.
        hand.medal = p == 0 ? kMedals : p;
        hand.arm = Image::Create(arms.get(), ui.Picture("achievement_arm"));
        // With its left end as the reference point, the arm rotates about the pivot and not about
        // its own middle.
        hand.arm->SetReferencePoint(ReferencePoint::CenterLeft);
        hand.arm->x = pivotX_;
        hand.arm->y = pivotY_;
        // Each hand above its own arm.
        hand.group = Group::Create(arms.get());
        Image::Create(hand.group.get(), ui.Picture("achievement_capsule"));
        hand.number = Text::Create(hand.group.get(), "", 0, kNumberY * sy, "appleberry", 30);
        hand.number->color = kBlack;
        hand.number->align = TextAlign::Center;
        hand.lock = Image::Create(hand.group.get(), "btn_levellocked_ipad.png");
        hand.lock->y = kIconY * sy;
        hands.push_back(hand);
    }
    for (Hand& hand : hands) {
        ShowMedal(hand);
        PlaceHand(hand);
    }

    auto pibbet = Image::Create(group, ui.Picture("achievement_pibbet"));
    pibbet->x = 170 * sx;
    pibbet->y = stage.ContentHeight() - pibbet->Height() / 2;

    // Practically invisible at alpha 1 of 255, it takes drags over the whole content area. The
    // back button is created after it and so lies in front.
    auto dragArea = Rect::Create(group, 0, 0, stage.ContentWidth(), stage.ContentHeight());
    dragArea->fill = Color{0, 0, 0, 1};
    dragArea->AddTouchListener([this](const TouchEvent& e) { return OnDrag(e); });

    const double edge = tablet ? 72 : 50;
    backButton_ =
        AddBackButton(game, group, stage.ScreenOriginX() + edge, stage.ContentHeight() - edge);
}

// The icon and lock of the hand's medal, as the table says now.
void MedalOverviewState::ShowMedal(Hand& hand) {
    const MedalRow* medal = Medal(hand.medal);
    hand.number->SetText(std::to_string(hand.medal));
    // Hands are reused for other medals, so the previous icon has to go before the new one is
    // added.
    if (hand.icon) hand.icon->Remove();
    hand.icon = Image::Create(hand.group.get(), medal ? medal->image : "");
    hand.icon->x = hand.lock->x;
    hand.icon->y = hand.lock->y;
    // The new icon was added last and would otherwise cover the lock.
    hand.lock->ToFront();
    hand.lock->isVisible = !medal || !medal->earned;
}

// Sets the capsule at the arm's tip and turns the arm to match; the trigonometry needs radians,
// the rotation degrees. At 180 degrees the capsule sits armLength to the left of the pivot.
void MedalOverviewState::PlaceHand(Hand& hand) {
    const double angle = AngleOf(hand.position);
    const double rad = angle * kPi / 180;
    hand.group->x = pivotX_ + armLength * std::cos(rad);
    hand.group->y = pivotY_ + armLength * std::sin(rad);
    hand.arm->rotation = angle;
}

bool MedalOverviewState::OnDrag(const TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::Began:
            startDragY = event.y;
            dragging = true;
            break;
        case TouchPhase::Moved:
            // startDragY follows the finger, so each move adds only the distance since the last
            // one.
            velocity += event.y - startDragY;
            startDragY = event.y;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            dragging = false;
            // A nearly still wheel settles at once. Anything faster is left to Update, which
            // rounds the destinations when the spin has died down.
            if (std::abs(velocity) < 10) {
                velocity = 0;
                RoundDestinations();
            }
            break;
    }
    return true;
}

// Only destinations are rounded; the hands then glide to the whole places instead of jumping.
void MedalOverviewState::RoundDestinations() {
    for (Hand& hand : hands) hand.destination = RoundPlace(hand.destination);
}

void MedalOverviewState::Update(double dt) {
    // The spin decays per frame, as the wheel always has.
    if (velocity != 0) {
        // Dragging down lowers the places. A velocity of 96 left to itself shifts the destinations
        // by about 0.87 of a place over nine frames, and the rounding below makes that one whole
        // place.
        for (Hand& hand : hands) hand.destination -= velocity / 480;
        velocity *= 0.8;
        if (std::abs(velocity) < 15) {
            velocity = 0;
            // While a finger is down the destinations may stay between places; OnDrag rounds them
            // on release.
            if (!dragging) RoundDestinations();
        }
    }
    for (Hand& hand : hands) {
        if (hand.position == hand.destination) continue;
        // Closes a share of the remaining gap, a sixth of it at 60 frames a second, so the hand
        // slows as it arrives.
        hand.position += (hand.destination - hand.position) * 10 * dt;
        if (std::abs(hand.position - hand.destination) < kSnap) {
            // Taking over the destination exactly is what makes the equality tests here and at the
            // top of the loop reliable.
            hand.position = hand.destination;
            if (hand.position == 1) SetMedalInfo(hand.medal);
        }
        PlaceHand(hand);
        if (hand.position > 4) {
            // Position and destination shift together, so the glide continues with the same gap.
            // The medal shifts too, to keep the ring in order: the hand with medal 4 passes place
            // 4, returns near -1 and shows 14, next to the hand with 15.
            hand.position -= 5;
            hand.destination -= 5;
            hand.medal = WrapMedal(hand.medal, -5);
            ShowMedal(hand);
        } else if (hand.position < -1) {
            hand.position += 5;
            hand.destination += 5;
            hand.medal = WrapMedal(hand.medal, 5);
            ShowMedal(hand);
        }
    }
}

void MedalOverviewState::SetMedalInfo(int medalIndex) {
    if (currentID == medalIndex) return;
    // Set before the fade check, so that a medal chosen during a fade is the one built when it
    // ends.
    currentID = medalIndex;
    if (!textGroup) {
        BuildText();
        return;
    }
    // A fade already running builds whatever medal is current when it ends.
    if (fading_) return;
    fading_ = true;
    game.stage.GetTweens().To(textGroup, {.alpha = 0, .time = kFadeMs, .onComplete = [this] {
                                              fading_ = false;
                                              BuildText();
                                          }});
}

// Replaces the bubble's text with that of currentID, starting transparent and fading in. A number
// outside the table leaves an empty group.
void MedalOverviewState::BuildText() {
    const bool tablet = game.stage.Device().IsTablet();
    const double kf = tablet ? kTabletX : 1;
    if (textGroup) textGroup->Remove();
    textGroup = Group::Create(displayGroup.get());
    // In front of the bubble, under the hands and the drag area.
    displayGroup->InsertAt(displayGroup->IndexOf(bubble_.get()) + 1, textGroup);
    const MedalRow* medal = Medal(currentID);
    if (!medal) return;
    const std::string description =
        medal->hidden && !medal->earned ? std::string("???") : medal->description;

    // The height of the name decides where the description starts, so names of several lines push
    // it down.
    const double nameHeight =
        AddTextLines(textGroup.get(), medal->name, bubbleX_, bubbleY_, 30 * kf, kNameColor);
    AddTextLines(textGroup.get(), description, bubbleX_, bubbleY_ + nameHeight + (tablet ? 3.2 : 2),
                 20 * kf, kBlack);
    textGroup->alpha = 0;
    game.stage.GetTweens().To(textGroup, {.alpha = 1, .time = kFadeMs});
}

bool MedalOverviewState::HandleKeyEvent(const KeyEvent& event) {
    return PopOnBackKey(game, event);
}

void MedalOverviewState::Exit() {
    if (backButton_) backButton_->CleanUp();
    backButton_.reset();
    BaseState::Exit();
    // Enter appends to this list, so it must be empty before the state is entered again.
    hands.clear();
    textGroup.reset();
}

}  // namespace pibbet
