// The game's sound effects and music, each a named recipe.
#pragma once

#include <string>
#include <vector>

#include "levels.h"
#include "synth.h"

namespace pibbet::sound {

struct Recipe {
    std::string file;  // ".wav" writes PCM WAV, ".mp3" MPEG layer III
    Kind kind;
    std::function<Buffer()> make;
    // Played as a loop: its end runs straight into its start, so it gets no fades.
    bool loop = false;
};

// Every recipe of both halves, effects first.
std::vector<Recipe> AllSounds();
// Makes a recipe's samples as they are written: trimmed and faded unless a loop, at the
// loudness of its kind.
Buffer Finish(const Recipe& recipe);

std::vector<Recipe> Effects();
std::vector<Recipe> Music();

}  // namespace pibbet::sound
