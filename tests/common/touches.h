// A player's taps on the stage: a press and a release at one point.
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

}  // namespace pibbet
