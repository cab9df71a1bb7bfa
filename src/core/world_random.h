// Chance for looks: of level objects (blink timers, tile pictures, capsule spins) and of
// particles. One unseeded stream for all of them, so that objects and bursts made one after
// another differ; nothing that moves the spider or decides a run draws from it.
#pragma once

namespace pibbet {

// A uniform number in [0, 1).
double RandomUnit();
// A whole number from low to high, both included.
int RandomWhole(int low, int high);
// Back to where the stream stands when the program starts: tests begin from the same looks
// whatever ran before them. The game itself never calls it.
void RestartWorldRandom();

}  // namespace pibbet
