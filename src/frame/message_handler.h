// The frame's one message handler: carries out every message that screens, world objects and
// services raise. An id it does not know is ignored.
#pragma once

#include "core/message.h"

namespace pibbet {

class GameFrame;

void HandleMessage(GameFrame& game, const Message& message);

}  // namespace pibbet
