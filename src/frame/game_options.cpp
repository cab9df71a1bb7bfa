/*
 * Walks the command line once, takes out the game's own options and moves the remaining arguments
 * together, so that argc and argv describe just what is left for the next reader. The --server
 * option is stored as a --setting pair, which gives settings one form. The walk ends at the first
 * malformed option, with its message in the result's error.
 */
#include "frame/game_options.h"

#include <charconv>
#include <string_view>

#include "frame/globals.h"

namespace pibbet {

GameOptions ExtractGameOptions(int& argc, char** argv) {
    GameOptions options;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // The editor takes a file when one follows, and opens a new level without.
        if (arg == "--editor") {
            options.startInEditor = true;
            // A following word that begins with -- is left for the next round, so "--editor
            // --level 5" yields no file and still reads the level.
            if (i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 2) != "--") {
                options.editorFile = argv[++i];
            }
            continue;
        }
        bool takesValue =
            arg == "--level" || arg == "--level-file" || arg == "--setting" || arg == "--server";
        if (!takesValue) {
            argv[kept++] = argv[i];
            continue;
        }
        if (i + 1 >= argc) {
            options.error = std::string(arg) + " needs a value";
            break;
        }
        std::string value = argv[++i];
        if (arg == "--level") {
            int n = -1;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // from_chars stops at the first character that does not fit, so "12x" leaves end short
            // of the text and is refused, as are "-1" and "91".
            if (ec != std::errc() || end != value.data() + value.size() || n < 0 ||
                n > kBuiltInLevelCount) {
                options.error = "--level takes a level number from 0 to 90";
                break;
            }
            options.startLevel = n;
        } else if (arg == "--level-file") {
            options.startLevel = value;
        } else if (arg == "--server") {
            options.settingArgs.push_back("--setting");
            options.settingArgs.push_back("server_url=" + value);
        } else {
            options.settingArgs.push_back("--setting");
            options.settingArgs.push_back(value);
        }
    }
    // After an error the arguments not yet walked are dropped too, so check error before using
    // argv.
    argc = kept;
    argv[argc] = nullptr;
    return options;
}

std::string GameOptionsHelp() {
    return "  --level N          start in built-in level N (0 to 90)\n"
           "  --level-file PATH  start in an own level file\n"
           "  --editor [FILE]    start in the level editor, with a level file or a new level\n"
           "  --server URL       the game server's base address (also PIBBET_SERVER_URL)\n"
           "  --setting NAME=V   replace a setting of the build (e.g. server_url=http://...)\n";
}

}  // namespace pibbet
