/*
 * Measures one channel of samples and holds the table of levels to aim for. Peak and energy come
 * from a plain pass over the samples, loudness from libebur128 fed in short hops. Finish compares
 * that loudness with TargetLoudness and measures again after each gain change, so both must stay
 * in LUFS.
 */
#include "levels.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>

namespace pibbet::sound {

double Decibels(double amplitude) {
    // The cut-off meets the floor without a step, since 20 * log10(1e-6) is -120, and it keeps
    // zero away from the logarithm.
    return amplitude > 1e-6 ? 20 * std::log10(amplitude) : -120;
}

Levels Measure(const std::vector<float>& samples, int rate) {
    Levels out;
    if (rate <= 0) return out;
    out.seconds = double(samples.size()) / rate;
    double energy = 0;
    for (float s : samples) {
        out.peak = std::max(out.peak, double(std::abs(s)));
        energy += double(s) * s;
    }
    out.rms = samples.empty() ? 0 : std::sqrt(energy / samples.size());
    out.loudness = -120;
    ebur128_state* meter = ebur128_init(1, unsigned(rate), EBUR128_MODE_M);
    if (!meter) return out;
    // Hops of 10 ms, then the window's length of silence, so every 400 ms window that
    // touches the sound is looked at.
    const size_t hop = size_t(rate / 100), window = size_t(rate * 4 / 10);
    std::vector<float> padded(samples);
    // At 48000 Hz a 0.1 s blip of 4800 samples grows to 24000, read as 50 hops of 480.
    padded.resize(samples.size() + window, 0);
    for (size_t at = 0; at < padded.size(); at += hop) {
        size_t n = std::min(hop, padded.size() - at);
        ebur128_add_frames_float(meter, padded.data() + at, n);
        double momentary = -HUGE_VAL;
        // Digital silence measures as minus infinity, which is skipped so that loudness keeps its
        // -120 floor.
        if (ebur128_loudness_momentary(meter, &momentary) == EBUR128_SUCCESS &&
            std::isfinite(momentary)) {
            out.loudness = std::max(out.loudness, momentary);
        }
    }
    ebur128_destroy(&meter);
    return out;
}

double TargetLoudness(Kind kind) {
    switch (kind) {
        case Kind::Interface:
            return -22;
        case Kind::Event:
            return -17;
        case Kind::Reward:
            return -15;
        case Kind::Death:
            return -15;
        case Kind::Ambience:
            return -24;
        case Kind::Music:
            return -20;
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return -20;
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Interface:
            return "interface";
        case Kind::Event:
            return "event";
        case Kind::Reward:
            return "reward";
        case Kind::Death:
            return "death";
        case Kind::Ambience:
            return "ambience";
        case Kind::Music:
            return "music";
    }
    return "";
}

}  // namespace pibbet::sound
