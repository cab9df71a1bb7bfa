// Pictures of known sizes and colours, written into a test's resource folder.
#pragma once

#include <functional>
#include <string>

#include "platform/display.h"

namespace pibbet::testing {

// A w x h PNG whose pixel (x, y) is pick(x, y); false when it cannot be written.
bool WritePng(const std::string& path, int w, int h, const std::function<Color(int, int)>& pick);
// A w x h PNG of one colour.
bool WritePng(const std::string& path, int w, int h, Color fill = {200, 100, 50, 255});

}  // namespace pibbet::testing
