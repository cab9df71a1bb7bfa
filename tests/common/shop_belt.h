// The shop's belt as a finger drags it, for the roads that buy something.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/stage.h"
#include "screens/purchase_panel.h"
#include "screens/purchase_state.h"

namespace pibbet {

// Drags the belt, a finger's sweep at a time with a frame after each, until the row's card
// stands in the middle.
inline void BringIntoView(Stage& stage, PurchaseState& shop, int row,
                          const std::function<void()>& frame) {
    const double mid = stage.ContentWidth() / 2, y = stage.ContentHeight() * 0.3;
    for (int sweep = 0; sweep < 60; ++sweep) {
        const PurchasePanel& card = *shop.panelList[row - 1];
        const double x = shop.slideGroup->x + card.displayGroup->x + card.panelImg->Width() / 2;
        const double d = std::clamp(mid - x, -250.0, 250.0);
        if (std::abs(d) < 1) return;
        stage.Touch(0, TouchPhase::Began, mid, y);
        stage.Touch(0, TouchPhase::Moved, mid + d, y);
        stage.Touch(0, TouchPhase::Moved, mid + d, y);  // held: the belt stops
        stage.Touch(0, TouchPhase::Ended, mid + d, y);
        frame();
    }
    ADD_FAILURE() << "row " << row << " never came into view";
}

}  // namespace pibbet
