/*
 * Writes the player's options as six lines of text and reads them back into the running game.
 * Saving collects the values from the music service and the globals, then serializes them. Reading
 * goes through ParseOptions, which judges each entry by itself, so one bad line does not cost the
 * others; ReadOptions then applies just the entries that were usable. The order of lines in
 * SerializeOptions and the indexes in ParseOptions must stay in step.
 */
#include "frame/options_file.h"

#include "core/save_line.h"
#include "frame/globals.h"
#include "frame/save_files.h"
#include "platform/log.h"
#include "services/item_catalogues.h"
#include "services/music_man.h"

namespace pibbet {

// The last two settings share one line, clock first: the defaults end in the lines "P", "1", "1"
// and "ft". No line break follows the last line.
std::string SerializeOptions(const OptionsData& options) {
    return FormatNumber(options.sfxVolume) + "\n" + FormatNumber(options.musicVolume) + "\n" +
           options.controlLetter + "\n" + std::to_string(options.currentHat) + "\n" +
           std::to_string(options.currentColor) + "\n" + (options.timerOn ? "t" : "f") +
           (options.vibrateOn ? "t" : "f");
}

OptionsRead ParseOptions(std::string_view text) {
    OptionsRead read;
    std::vector<std::string> lines = SplitLines(text);
    // Gives a null pointer past the end, so a short file reads as missing entries and not as an
    // access out of range.
    auto line = [&lines](size_t n) { return n < lines.size() ? &lines[n] : nullptr; };
    auto unusable = [&read](const char* what, const std::string* value) {
        Log("options.dat: {} \"{}\" is unusable; the setting stays as it is", what,
            value ? *value : "(missing)");
        read.whole = false;
    };
    auto volume = [&](size_t n, const char* what) -> std::optional<double> {
        std::optional<double> v = line(n) ? ParseNumber(*line(n)) : std::nullopt;
        // Volumes run from 0 to 100 inclusive; "101" is dropped like text that is no number, not
        // clamped to 100.
        if (v && (*v < 0 || *v > 100)) v.reset();
        if (!v) unusable(what, line(n));
        return v;
    };
    read.sfxVolume = volume(0, "the effect volume");
    read.musicVolume = volume(1, "the music volume");
    if (line(2) && (*line(2) == "P" || *line(2) == "A")) {
        read.controlLetter = *line(2);
    } else {
        unusable("the control letter", line(2));
    }
    // Indexes into the tables; anything else would be looked up out of range later.
    if (auto hat = line(3) ? ParseWholeNumber(*line(3), 1, HatList().Count()) : std::nullopt) {
        read.currentHat = static_cast<int>(*hat);
    } else {
        unusable("the hat", line(3));
    }
    if (auto color = line(4) ? ParseWholeNumber(*line(4), 1, ColorList().Count()) : std::nullopt) {
        read.currentColor = static_cast<int>(*color);
    } else {
        unusable("the colour", line(4));
    }
    const std::string* letters = line(5);
    // Each letter counts alone: a line of just "t" turns the clock on, leaves vibration unset and
    // still marks the read as not whole. A letter other than t means off.
    if (letters && letters->size() >= 1) read.timerOn = (*letters)[0] == 't';
    if (letters && letters->size() >= 2) read.vibrateOn = (*letters)[1] == 't';
    if (!letters || letters->size() < 2) unusable("the clock and vibration letters", letters);
    return read;
}

OptionsData SaveFiles::CurrentOptions() const {
    OptionsData options;
    options.sfxVolume = music_.sfxVolume();
    options.musicVolume = music_.musicVolume();
    options.controlLetter = globals_.controlPreference;
    options.currentHat = globals_.player.currentHat;
    options.currentColor = globals_.player.currentColor;
    options.timerOn = globals_.timerOn;
    options.vibrateOn = globals_.vibrateOn;
    return options;
}

void SaveFiles::ReadOptions(const std::function<void(Message)>& postMessage) {
    std::optional<std::string> text = ReadAtStartUp(kOptionsFile, [this] { SaveOptionsFile(); });
    if (!text) return;
    OptionsRead read = ParseOptions(*text);
    if (!read.whole) KeepDamagedCopy(dirs_.Documents(kOptionsFile), *text);
    if (read.sfxVolume) music_.SetSFXVolume(*read.sfxVolume);
    if (read.musicVolume) music_.SetMusicVolume(*read.musicVolume);
    // The letter travels as a message so that its handler updates both the stored preference and a
    // ready play state. Without a postMessage function it is not applied.
    if (read.controlLetter && postMessage) {
        postMessage(Message("SetControlPreference", {{"controlType", *read.controlLetter}}));
    }
    if (read.currentHat) globals_.player.currentHat = *read.currentHat;
    if (read.currentColor) globals_.player.currentColor = *read.currentColor;
    if (read.timerOn) globals_.timerOn = *read.timerOn;
    if (read.vibrateOn) globals_.vibrateOn = *read.vibrateOn;
}

bool SaveFiles::SaveOptionsFile() {
    return Write(kOptionsFile, SerializeOptions(CurrentOptions()));
}

}  // namespace pibbet
