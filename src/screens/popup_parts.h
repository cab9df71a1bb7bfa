// Pieces that the menu pop-ups share: the veil over the visible screen, the shadowed
// captions, the back button in the corner and the back key that closes a pop-up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"

namespace pibbet {

class GameFrame;
class ImageButton;
class Stage;

// A black rectangle at that alpha (of 255) over the whole visible screen.
std::shared_ptr<Rect> AddVeil(Stage& stage, Group* parent, std::uint8_t alpha);

// White text over a black copy of itself, 3 units right and 3 down, centred on (x, y).
std::shared_ptr<Text> AddShadowedText(Group* parent, const std::string& text, double x, double y,
                                      double size);

// Text split at its line breaks, one text a line centred on cx, line i centred (i - 1) of
// its own heights below firstY (an empty line keeps its height). Gives the block's height.
double AddTextLines(Group* parent, const std::string& text, double cx, double firstY, double size,
                    Color color);

// The round back button ("btn_back_over" / "btn_back_click"), centred on (x, y); it pops the
// top state.
std::shared_ptr<ImageButton> AddBackButton(GameFrame& game, Group* parent, double x, double y);

// The back key's release posts PopState. Every key is consumed.
bool PopOnBackKey(GameFrame& game, const KeyEvent& event);

}  // namespace pibbet
