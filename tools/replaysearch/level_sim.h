// One attempt at a built-in level on a Level alone, without the game around it: the play
// loop's phases that a clean run goes through (waiting for the touch, play, the end goal),
// the camera, and the finger scheme's maths turning touches into the steering the game's
// controls would give. A death, a tube rescue or a fall ends the attempt. What it finds is
// proven by playing it back through the whole game.
#pragma once

#include "headless_level.h"

namespace pibbet {

// Whether level can be run alone here (no opening fly-over, no background file).
bool CanSimulate(int level);
// From start on (FindLevelStart), as DriveLevel would, until the end goal, a death or
// maxFrames frames of the level. The frames hold start's frames first.
LevelRunResult SimulateLevel(int level, const LevelStart& start, const PlayDriver& drive,
                             long maxFrames);

}  // namespace pibbet
