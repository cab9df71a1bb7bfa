// The last steps every sound goes through before it is written.
#include <algorithm>
#include <cmath>

#include "effects.h"

namespace pibbet::sound {

std::vector<Recipe> AllSounds() {
    std::vector<Recipe> all = Effects();
    for (Recipe& r : Music()) all.push_back(std::move(r));
    return all;
}

Buffer Finish(const Recipe& recipe) {
    Buffer b = recipe.make();
    if (!recipe.loop) {
        // Nothing audible is lost below -60 dB, and a shorter file decodes sooner.
        TrimTail(b, 0.001);
        FadeIn(b, 0.002);
        FadeOut(b, 0.01);
    }
    // Limiting takes a little off the loudness, so the gain is found again a few times.
    for (int round = 0; round < 6; ++round) {
        Levels levels = Measure(b, kRate);
        if (levels.peak <= 0) break;
        double gain = std::pow(10.0, (TargetLoudness(recipe.kind) - levels.loudness) / 20);
        if (std::abs(gain - 1) < 0.01 && levels.peak <= kPeakLimit) break;
        for (float& s : b) s = float(s * gain);
        if (levels.peak * gain > kPeakLimit) Limit(b, kPeakLimit);
    }
    return b;
}

}  // namespace pibbet::sound
