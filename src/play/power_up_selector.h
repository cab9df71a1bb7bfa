// The bar at the left edge of a level from which the player spends power-ups on the coming
// attempt: Bullet Time, Power Down and Beat A Level with the player's counts, and a button to
// the shop. The bar only spends the count and announces the use; the play state and the
// world's objects give the power-ups their effect.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/tween.h"

namespace pibbet {

class GameFrame;
class ImageButton;

class PowerUpSelector {
public:
    static constexpr double kSlideMs = 200;
    static constexpr double kDimmedAlpha = 0.5;
    static constexpr double kCountSize = 28;

    // One slot of the bar, top to bottom.
    struct SlotLook {
        const char* kind;  // the inventory key and the ActivatePowerUp type
        double centreY;    // share of the content height
        const char* picture;
        const char* pressedPicture;
        const char* sound;
    };
    static const std::array<SlotLook, 3>& Slots();

    // Builds the bar in a new group of `parent` (the play state's group, above everything in
    // it), out of view at the left, and slides it in.
    static std::unique_ptr<PowerUpSelector> New(GameFrame& game, Group* parent);
    PowerUpSelector(const PowerUpSelector&) = delete;
    PowerUpSelector& operator=(const PowerUpSelector&) = delete;

    // The bar's left edge to the screen's left edge, or out of view, over 200 ms.
    void TransitionIn();
    void TransitionOut();
    // The slots brought up to date with the inventory: the counts, a live button for every
    // kind the player has, the dimmed picture for the others.
    void UpdateCountText();
    // Nothing to release: the bar goes with the play state's group.
    void CleanUp() {}

    struct Slot {
        std::shared_ptr<ImageButton> button;  // live: the count is above 0
        std::shared_ptr<Image> dimmed;        // otherwise
        std::shared_ptr<Text> countText;
    };

    std::shared_ptr<Group> displayGroup;
    std::shared_ptr<Image> background;
    std::array<Slot, 3> slots;
    std::shared_ptr<ImageButton> shopButton;  // none while the shop cannot open

private:
    explicit PowerUpSelector(GameFrame& game) : game_(game) {}
    void Build(Group* parent);
    void BuildShopButton();
    void MakeLive(std::size_t slot);
    void MakeDimmed(std::size_t slot);
    void Spend(std::size_t slot);
    void SlideTo(double x);
    // Where a slot's pictures are centred in the group.
    double SlotX() const;
    double SlotY(std::size_t slot) const;
    std::string Picture(const char* base) const;

    GameFrame& game_;
    TweenHandle slide_;
};

}  // namespace pibbet
