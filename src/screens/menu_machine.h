// The machine's front and the gears turning behind it, which the main menu and the options
// share.
#pragma once

#include <memory>
#include <vector>

#include "platform/display.h"

namespace pibbet {

class Stage;

struct Gear {
    std::shared_ptr<Image> image;
    double rotSpeed;  // degrees per second, negative anticlockwise
};

// In parent, from the back: the dark inside of the machine over the visible screen, the four
// gears and the machine's front. Gives the gears to turn.
std::vector<Gear> AddMenuMachine(Stage& stage, Group* parent);
void TurnGears(std::vector<Gear>& gears, double dt);

}  // namespace pibbet
