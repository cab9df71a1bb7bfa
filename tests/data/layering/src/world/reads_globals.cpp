// A world object reaching for the frame's globals.
#include "frame/globals.h"
#include "core/vector2.h"
