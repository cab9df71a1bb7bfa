// A world object reaching for the frame's globals.
#include "core/vector2.h"
#include "frame/globals.h"
