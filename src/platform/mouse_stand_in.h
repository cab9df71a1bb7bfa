// A desktop mouse standing in for the second finger: the wheel pinches two fingers together
// (up) or apart (down) about the pointer, and a drag with the right button moves two fingers
// side by side. What the game receives is the same two-finger touch stream a touch screen gives.
#pragma once

#include "platform/events.h"

namespace pibbet {

class Stage;

class MouseStandIn {
public:
    // Touch ids of the two stand-in fingers, far above the fingers of a touch screen (the
    // mouse is 0, fingers count from 1) and positive, as recordings keep touch ids.
    static constexpr int kFirstFinger = 1 << 30;
    static constexpr int kSecondFinger = kFirstFinger + 1;
    // How far each finger travels for one click of the wheel, in content units.
    static constexpr double kWheelTravel = 12.5;

    explicit MouseStandIn(Stage& stage) : stage_(stage) {}

    // One whole pinch per event; clicks > 0 away from the player (zoom in).
    void Wheel(double x, double y, int clicks);
    void RightDown(double x, double y);
    void RightMove(double x, double y);
    void RightUp(double x, double y);
    bool Dragging() const { return dragging_; }

private:
    void Pair(TouchPhase phase, double x, double y, double halfGap);

    Stage& stage_;
    bool dragging_ = false;
};

}  // namespace pibbet
