// options.dat: effect and music volumes, the control letter, the worn hat and colour, then
// the clock and vibration letters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pibbet {

struct OptionsData {
    double sfxVolume = 100;
    double musicVolume = 100;
    std::string controlLetter = "P";  // "P" player to finger, "A" analog stick
    int currentHat = 1;
    int currentColor = 1;
    bool timerOn = false;
    bool vibrateOn = true;
};

std::string SerializeOptions(const OptionsData& options);

// What a file gave; each missing or unusable entry is nothing, so the value in force stays.
struct OptionsRead {
    std::optional<double> sfxVolume;
    std::optional<double> musicVolume;
    std::optional<std::string> controlLetter;
    std::optional<int> currentHat;
    std::optional<int> currentColor;
    std::optional<bool> timerOn;
    std::optional<bool> vibrateOn;
    bool whole = true;  // false when anything was unusable or missing
};
OptionsRead ParseOptions(std::string_view text);

}  // namespace pibbet
