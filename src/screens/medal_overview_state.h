// The medal browser: the fifteen medals on five hands at the ends of arms that turn about a
// pivot like a wheel, spun by dragging up and down. The medal that comes to rest at place 1
// is described in the speech bubble; medals not yet earned carry a lock.
#pragma once

#include <memory>
#include <vector>

#include "frame/base_state.h"
#include "platform/display.h"

namespace pibbet {

class ImageButton;
struct MedalRow;

class MedalOverviewState : public BaseState {
public:
    static constexpr int kMedals = 15;

    explicit MedalOverviewState(GameFrame& game);

    void SetMedalInfo(int medalIndex);
    void Enter() override;
    void Update(double dt) override;
    bool HandleKeyEvent(const KeyEvent& event) override;
    void Exit() override;

    struct Hand {
        double position = 0, destination = 0;
        int medal = 1;  // 1 to 15
        std::shared_ptr<Group> group;
        std::shared_ptr<Image> icon, lock;
        std::shared_ptr<Text> number;
        std::shared_ptr<Image> arm;
    };

    // The wheel's angle of a place, in degrees (y down).
    static double AngleOf(double position);
    // The medal index after wrapping by `places` (+5 or -5): 1 to 15.
    static int WrapMedal(int medal, int places);
    // Halves upwards.
    static double RoundPlace(double position);

    double velocity = 0;
    bool dragging = false;
    int currentID = 0;
    double startDragY = 0;
    double armLength = 345;
    std::vector<Hand> hands;
    std::shared_ptr<Group> textGroup;

private:
    bool OnDrag(const TouchEvent& event);
    void RoundDestinations();
    void PlaceHand(Hand& hand);
    void ShowMedal(Hand& hand);
    void BuildText();
    const MedalRow* Medal(int index) const;

    double pivotX_ = 0, pivotY_ = 0;
    std::shared_ptr<Image> bubble_;
    double bubbleX_ = 0, bubbleY_ = 0;
    bool fading_ = false;
    std::shared_ptr<ImageButton> backButton_;
};

}  // namespace pibbet
