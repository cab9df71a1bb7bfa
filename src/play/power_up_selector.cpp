/*
 * Builds the bar in a group parked off the left edge, slides it in, and turns a press on a live
 * slot into one spent power-up. The player's inventory decides what a slot shows: a live button or
 * a dimmed picture, swapped by UpdateCountText when a count crosses zero. Spending takes one from
 * the inventory, refreshes the slots, posts ActivatePowerUp, saves the player's data and slides
 * the bar out. An index means the same slot in Slots() and in slots, so the two must keep one
 * order.
 */
#include "play/power_up_selector.h"

#include <fmt/format.h>

#include "frame/game_frame.h"
#include "platform/stage.h"
#include "widgets/image_button.h"

namespace pibbet {
namespace {

// The counts sit this share of the slot picture's height below it.
constexpr double kCountGap = 0.1;
// Shares of the bar picture's width and of the content height.
constexpr double kShopX = 0.48, kShopY = 0.93;

}  // namespace

const std::array<PowerUpSelector::SlotLook, 3>& PowerUpSelector::Slots() {
    // The sounds keep the names the game has always had.
    static const std::array<SlotLook, 3> slots = {{
        {"bulletTime", 0.26, "powerup_btn_bullettime_off", "powerup_btn_bullettime_on",
         "powerup_nokill.mp3"},
        {"powerDown", 0.49, "powerup_btn_powerdown_off", "powerup_btn_powerdown_on",
         "powerup_slow.mp3"},
        {"beatLevel", 0.72, "powerup_btn_beatlevel_off", "powerup_btn_beatlevel_on",
         "powerup_skip.mp3"},
    }};
    return slots;
}

std::unique_ptr<PowerUpSelector> PowerUpSelector::New(GameFrame& game, Group* parent) {
    std::unique_ptr<PowerUpSelector> bar(new PowerUpSelector(game));
    bar->Build(parent);
    return bar;
}

void PowerUpSelector::Build(Group* parent) {
    Stage& stage = game_.stage;
    displayGroup = Group::Create(parent);
    displayGroup->name = "power-up bar";
    background = Image::Create(displayGroup.get(), Picture("powerup_bar"));
    // Half the spare height goes above the bar: content 640 high and a bar of 600 put its top at
    // 20. A taller bar gets a negative top and overhangs equally at both ends.
    background->PlaceTopLeft(0, (stage.ContentHeight() - background->Height()) / 2);
    // Touches on the bar neither start the level nor steer.
    background->AddTouchListener([](const TouchEvent&) { return true; });

    for (std::size_t i = 0; i < slots.size(); ++i) {
        const SlotLook& look = Slots()[i];
        // The text has to exist before MakeLive or MakeDimmed runs, since they replace its
        // provisional y of 0 with the place below the picture.
        slots[i].countText =
            Text::Create(displayGroup.get(), "", SlotX(), 0, "appleberry", kCountSize);
        slots[i].countText->color = kBlack;
        if (game_.globals.player.InventoryCount(look.kind) > 0) {
            MakeLive(i);
        } else {
            MakeDimmed(i);
        }
    }
    UpdateCountText();
    BuildShopButton();

    // Measured once the children are in, so the shift covers the group's full width.
    displayGroup->x = -displayGroup->Width();
    std::vector<std::string> sounds;
    for (const SlotLook& look : Slots()) sounds.push_back(look.sound);
    game_.music.LoadSFX(sounds);
    TransitionIn();
}

// The shop's button shows once the shop is a screen of the game.
void PowerUpSelector::BuildShopButton() {
    if (!game_.factory.Has(State_Purchase)) return;
    const bool tablet = game_.stage.Device().IsTablet();
    WidgetContext ui{game_.stage, game_.music};
    // The callback captures the game through this local reference and so does not depend on the
    // bar.
    GameFrame& game = game_;
    shopButton = ImageButton::New(
        ui, displayGroup.get(), tablet ? "btn_getmore_off_md.png" : "btn_getmore_off_sm.png",
        [&game](ImageButton&, const TouchEvent&) { game.states.PushState(State_Purchase); },
        tablet ? "btn_getmore_on_md.png" : "btn_getmore_on_sm.png");
    shopButton->SetPos(kShopX * background->Width(), kShopY * game_.stage.ContentHeight());
}

void PowerUpSelector::TransitionIn() {
    SlideTo(game_.stage.ScreenOriginX());
}

void PowerUpSelector::TransitionOut() {
    SlideTo(game_.stage.ScreenOriginX() - displayGroup->Width());
}

void PowerUpSelector::SlideTo(double x) {
    Tweens& tweens = game_.stage.GetTweens();
    // A press can come while the bar is still sliding in; the old tween is dropped so that two do
    // not pull x in opposite directions.
    tweens.Cancel(slide_);
    slide_ = tweens.To(displayGroup, {.x = x, .time = kSlideMs});
}

void PowerUpSelector::UpdateCountText() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int count = game_.globals.player.InventoryCount(Slots()[i].kind);
        slots[i].countText->SetText(fmt::format("x{}", count));
        // Only a count that crosses zero rebuilds a slot: 2 to 1 changes the text alone, 1 to 0
        // dims the picture.
        if (count > 0 && !slots[i].button) MakeLive(i);
        if (count <= 0 && slots[i].button) MakeDimmed(i);
    }
}

void PowerUpSelector::MakeLive(std::size_t slot) {
    const SlotLook& look = Slots()[slot];
    Slot& s = slots[slot];
    if (s.dimmed) s.dimmed->Remove();
    s.dimmed.reset();
    WidgetContext ui{game_.stage, game_.music};
    // The callback holds the bar by plain pointer, so the button must not be pressed once the bar
    // is destroyed.
    s.button = ImageButton::New(
        ui, displayGroup.get(), Picture(look.picture),
        [this, slot](ImageButton&, const TouchEvent&) { Spend(slot); },
        Picture(look.pressedPicture));
    s.button->sound = look.sound;
    s.button->SetPos(SlotX(), SlotY(slot));
    const double h = s.button->image->Height();
    // Positions are centres, so half the height reaches the picture's lower edge and the gap
    // follows: a picture 100 high centred at 300 puts the count at 300 + 50 + 10 = 360.
    s.countText->y = SlotY(slot) + h / 2 + kCountGap * h;
}

void PowerUpSelector::MakeDimmed(std::size_t slot) {
    Slot& s = slots[slot];
    // While the bar is being built the slot has no button yet.
    if (s.button) s.button->CleanUp();
    s.button.reset();
    s.dimmed = Image::Create(displayGroup.get(), Picture(Slots()[slot].picture));
    s.dimmed->x = SlotX();
    s.dimmed->y = SlotY(slot);
    s.dimmed->alpha = kDimmedAlpha;
    const double h = s.dimmed->Height();
    s.countText->y = SlotY(slot) + h / 2 + kCountGap * h;
}

void PowerUpSelector::Spend(std::size_t slot) {
    const char* kind = Slots()[slot].kind;
    Player& player = game_.globals.player;
    // Only a live button leads here, and it stands for a count above 0 at the last refresh. The
    // count drops before UpdateCountText so that the last one spent dims the slot at once.
    player.inventory[kind] -= 1;
    UpdateCountText();
    game_.PostMessage(Message("ActivatePowerUp", {{"type", kind}}));
    player.SaveData();
    TransitionOut();
}

double PowerUpSelector::SlotX() const {
    return background->Width() / 2;
}

double PowerUpSelector::SlotY(std::size_t slot) const {
    return Slots()[slot].centreY * game_.stage.ContentHeight();
}

std::string PowerUpSelector::Picture(const char* base) const {
    return ImageVariant(base, game_.stage.Device());
}

}  // namespace pibbet
