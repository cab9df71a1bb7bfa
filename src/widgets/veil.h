// The black veil of a modal screen over the whole visible screen (the side bands of wide
// phones included), dimming what lies beneath.
#pragma once

#include <memory>

namespace pibbet {

class Group;
class Rect;
class Stage;

std::shared_ptr<Rect> Veil(Stage& stage, Group& parent, double alpha);

}  // namespace pibbet
