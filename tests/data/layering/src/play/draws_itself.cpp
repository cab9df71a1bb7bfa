// The play layer using a library that only the platform wraps.
#include <SDL2/SDL.h>

#include <vector>
