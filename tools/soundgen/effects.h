// The game's sound effects and music, each a named recipe.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace pibbet::sound {

struct Recipe {
    std::string file;  // ".wav" writes PCM WAV, ".mp3" MPEG layer III
    std::function<Buffer()> make;
};

std::vector<Recipe> Effects();
std::vector<Recipe> Music();

}  // namespace pibbet::sound
