// Fuzz target: any bytes as options.dat. What is read must be in range and write a file that
// reads back whole to the same text.
#include "frame/options_file.h"

#include "save_file_fuzz.h"
#include "services/item_catalogues.h"

namespace {

// Lays the values the read yielded over a default OptionsData. A value the read left unset keeps
// its default, so the range checks below test the defaults as well.
pibbet::OptionsData Applied(const pibbet::OptionsRead& read) {
    pibbet::OptionsData options;
    if (read.sfxVolume) options.sfxVolume = *read.sfxVolume;
    if (read.musicVolume) options.musicVolume = *read.musicVolume;
    if (read.controlLetter) options.controlLetter = *read.controlLetter;
    if (read.currentHat) options.currentHat = *read.currentHat;
    if (read.currentColor) options.currentColor = *read.currentColor;
    if (read.timerOn) options.timerOn = *read.timerOn;
    if (read.vibrateOn) options.vibrateOn = *read.vibrateOn;
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pibbet;
    // Garbage and empty input take the same road: whatever the parser drops falls back to a
    // default, and the result must still satisfy each check that follows.
    OptionsData options = Applied(ParseOptions(fuzz::SaveFileText(data, size)));
    fuzz::Require(options.sfxVolume >= 0 && options.sfxVolume <= 100, "effect volume out of range");
    fuzz::Require(options.musicVolume >= 0 && options.musicVolume <= 100,
                  "music volume out of range");
    fuzz::Require(options.controlLetter == "P" || options.controlLetter == "A",
                  "an unknown control letter");
    fuzz::Require(HatList().Has(options.currentHat), "a hat outside the table");
    fuzz::Require(ColorList().Has(options.currentColor), "a colour outside the table");
    std::string text = SerializeOptions(options);
    OptionsRead again = ParseOptions(text);
    // The first read may be partial, since its input is arbitrary. The second reads text the
    // serializer wrote, so there a partial read is a failure.
    fuzz::Require(again.whole, "the written options do not read back whole");
    // Texts are compared, not fields: a value changed by the second read shows up in the rewritten
    // text.
    fuzz::Require(SerializeOptions(Applied(again)) == text,
                  "the written options read back otherwise");
    return 0;
}
