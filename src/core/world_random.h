// Chance for the looks of level objects (blink timers, tile pictures, capsule spins). One
// unseeded stream for all of them, so that objects made one after another differ; nothing
// that moves the spider draws from it.
#pragma once

namespace pibbet {

// A uniform number in [0, 1).
double RandomUnit();
// A whole number from low to high, both included.
int RandomWhole(int low, int high);

}  // namespace pibbet
