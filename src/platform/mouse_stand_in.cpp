#include "platform/mouse_stand_in.h"

#include <cstdlib>

#include "platform/stage.h"

namespace pibbet {
namespace {

// Two fingers this close land on the same control or the same level area.
constexpr double kDragHalfGap = 10;

}  // namespace

void MouseStandIn::Pair(TouchPhase phase, double x, double y, double halfGap) {
    stage_.Touch(kFirstFinger, phase, x - halfGap, y);
    stage_.Touch(kSecondFinger, phase, x + halfGap, y);
}

void MouseStandIn::Wheel(double x, double y, int clicks) {
    if (clicks == 0 || dragging_) return;
    const double travel = kWheelTravel * std::abs(clicks);
    // Together to zoom in, apart to zoom out; the nearer pair of points stays small.
    const double apart = kWheelTravel + travel, near = kWheelTravel;
    const double from = clicks > 0 ? apart : near, to = clicks > 0 ? near : apart;
    Pair(TouchPhase::Began, x, y, from);
    Pair(TouchPhase::Moved, x, y, to);
    Pair(TouchPhase::Ended, x, y, to);
}

void MouseStandIn::RightDown(double x, double y) {
    if (dragging_) return;
    dragging_ = true;
    Pair(TouchPhase::Began, x, y, kDragHalfGap);
}

void MouseStandIn::RightMove(double x, double y) {
    if (dragging_) Pair(TouchPhase::Moved, x, y, kDragHalfGap);
}

void MouseStandIn::RightUp(double x, double y) {
    if (!dragging_) return;
    dragging_ = false;
    Pair(TouchPhase::Ended, x, y, kDragHalfGap);
}

}  // namespace pibbet
