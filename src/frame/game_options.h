// The game's own command-line options, taken out before the app reads the rest:
//   --level N          start in built-in level N (through the loading screen)
//   --level-file PATH  start in an own level file
//   --editor [FILE]    start in the level editor (a new level without FILE)
//   --setting NAME=V   replace a setting of the build (see settings.h)
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.h"

namespace pibbet {

struct GameOptions {
    std::optional<Value> startLevel;  // a level index or a file path
    bool startInEditor = false;
    std::optional<std::string> editorFile;  // the level the editor opens; none: a new one
    std::vector<std::string> settingArgs;   // "--setting", "NAME=V", ...
    std::string error;                      // set when an option is malformed
};

// Removes the game's options from argv (argc shrinks) and returns them.
GameOptions ExtractGameOptions(int& argc, char** argv);

std::string GameOptionsHelp();

}  // namespace pibbet
