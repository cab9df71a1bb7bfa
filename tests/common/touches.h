// A player's taps and swipes on the stage.
#pragma once

#include "platform/display.h"
#include "platform/stage.h"

namespace pibbet {

inline void TapAt(Stage& stage, double x, double y) {
    stage.Touch(0, TouchPhase::Began, x, y);
    stage.Touch(0, TouchPhase::Ended, x, y);
}

// Taps the middle of the object as it stands on the screen.
inline void TapOn(Stage& stage, const DisplayObject& object) {
    Bounds b = object.ContentBounds();
    TapAt(stage, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}

// A swipe by dx within one frame: pressed at (x, y), moved halfway, released dx along.
inline void SwipeAt(Stage& stage, double x, double y, double dx, int finger = 2) {
    stage.Touch(finger, TouchPhase::Began, x, y);
    stage.Touch(finger, TouchPhase::Moved, x + dx / 2, y);
    stage.Touch(finger, TouchPhase::Ended, x + dx, y);
}

}  // namespace pibbet
