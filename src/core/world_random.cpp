/*
 * Draws all numbers from one generator with the default seed, so each run starts the same
 * sequence.
 */
#include "core/world_random.h"

#include <cmath>
#include <random>

namespace pibbet {
namespace {

std::minstd_rand& Stream() {
    static std::minstd_rand stream;
    return stream;
}

}  // namespace

double RandomUnit() {
    std::minstd_rand& r = Stream();
    // 1 .. 2^31 - 2 scaled into [0, 1), never 1
    return static_cast<double>(r() - r.min()) / (static_cast<double>(r.max() - r.min()) + 1);
}

int RandomWhole(int low, int high) {
    // For 1 to 6, a draw of 0.99 gives floor(5.94) = 5, hence 6.
    return low + static_cast<int>(std::floor(RandomUnit() * (high - low + 1)));
}

void RestartWorldRandom() {
    Stream() = std::minstd_rand();
}

}  // namespace pibbet
