// How loud a sound is, and how loud each kind of sound is made, so that one volume setting
// means the same for every sound of the game.
#pragma once

#include <string>
#include <vector>

namespace pibbet::sound {

// Interface clicks sit under the play; deaths and rewards stand out of it; music a step
// below the effects it plays under; ambience under everything.
enum class Kind { Interface, Event, Reward, Death, Ambience, Music };

struct Levels {
    double seconds = 0;
    double peak = 0;      // largest sample, 0 to 1
    double rms = 0;       // over the whole sound, 0 to 1
    double loudness = 0;  // loudest 400 ms (EBU R128 momentary), LUFS
};

// Samples of one channel at `rate`. A sound shorter than the loudness window counts as
// the window with silence after it, as a listener hears a short blip as quieter.
Levels Measure(const std::vector<float>& samples, int rate);

// The loudness each kind is made at, and how far a finished file may stray from it.
double TargetLoudness(Kind kind);
constexpr double kLoudnessTolerance = 1.0;
// Samples never go past this: the MP3 encoder overshoots loud peaks.
constexpr double kPeakLimit = 0.85;

const char* KindName(Kind kind);

// Decibels of an amplitude (0 to 1); -120 for silence.
double Decibels(double amplitude);

}  // namespace pibbet::sound
