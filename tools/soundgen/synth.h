// A small synthesizer: oscillators, noise, envelopes and filters, rendering into sample buffers.
#pragma once

#include <functional>
#include <vector>

namespace pibbet::sound {

// Full bandwidth: clicks, chimes and cymbals reach past 11 kHz.
constexpr int kRate = 44100;

using Buffer = std::vector<float>;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One voice: a wave whose pitch glides from f0 to f1 (Hz) with an attack/decay envelope. The
// attack and the release are smooth curves, so a voice never starts or stops with a step.
struct Voice {
    Wave wave = Wave::Sine;
    double f0 = 440, f1 = 440;
    double seconds = 0.2;
    double attack = 0.005, release = 0.1;  // release: fade at the end, seconds
    double gain = 0.5;
    double vibrato = 0, vibratoRate = 6;  // semitone depth and Hz
    double duty = 0.5;                    // square waves
    double curve = 1;                     // pitch glide shape: 1 linear, >1 slow start
    double decay = 0;                     // exponential decay per second (0 = sustain)
};

Buffer Render(const Voice& v);
// Adds src into dst starting at sample `at` (growing dst as needed), scaled by gain.
void Mix(Buffer& dst, const Buffer& src, size_t at = 0, double gain = 1);
void MixAt(Buffer& dst, const Buffer& src, double seconds, double gain = 1);
// One-pole filters; cutoff in Hz.
void LowPass(Buffer& b, double cutoff);
void HighPass(Buffer& b, double cutoff);
void Echo(Buffer& b, double delaySeconds, double feedback, int repeats);
// Holds every sample under `ceiling` by turning the gain down just before a loud moment and
// back up over 60 ms after it, so a sharp attack can be as loud as a round one.
void Limit(Buffer& b, double ceiling);
// Scales so the loudest sample is at peak.
void Normalize(Buffer& b, double peak);
void FadeIn(Buffer& b, double seconds);
void FadeOut(Buffer& b, double seconds);
// Cuts the tail where everything left is below `floor` of the loudest sample.
void TrimTail(Buffer& b, double floor);
double Note(int midi);  // frequency of a MIDI note

// Deterministic noise source.
class Noise {
public:
    explicit Noise(unsigned seed = 1) : state_(seed * 747796405u + 2891336453u) {}
    double Next();  // [-1, 1)

private:
    unsigned state_;
};

}  // namespace pibbet::sound
