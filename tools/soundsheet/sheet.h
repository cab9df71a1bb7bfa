// Draws sounds as labelled cells of one picture: the waveform over a spectrogram that always
// spans 0 to 22.05 kHz, so files made at different rates compare at a glance.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "soundgen/levels.h"

namespace pibbet::sound {

struct SheetEntry {
    std::string name;
    std::vector<float> samples;  // one channel
    int rate = 0;
    Levels levels;
    std::string kind;   // empty when the generator does not know the name
    double target = 0;  // the kind's loudness, LUFS
};

class SoundSheet {
public:
    ~SoundSheet();
    void Add(const SheetEntry& entry);
    bool Save(const std::string& path) const;

private:
    std::vector<cairo_surface_t*> cells_;
};

}  // namespace pibbet::sound
