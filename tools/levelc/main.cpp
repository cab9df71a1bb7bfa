// levelc SOURCE OUTPUT: compiles one level source to its ".lvl" file.
#include <cstdio>
#include <string>

#include "levelc/level_source.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: levelc SOURCE.level OUTPUT.lvl\n");
        return 2;
    }
    std::optional<std::string> text = pibbet::ReadFile(argv[1]);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    pibbet::Decoded<pibbet::LevelFileRecords> level = pibbet::CompileLevelSource(*text, argv[1]);
    pibbet::Decoded<std::vector<std::uint8_t>> bytes =
        level ? pibbet::EncodeLevelFile(*level.value)
              : pibbet::Decoded<std::vector<std::uint8_t>>{std::nullopt, level.error};
    if (!bytes) {
        std::fprintf(stderr, "%s\n", bytes.error.c_str());
        return 1;
    }
    std::string out(bytes.value->begin(), bytes.value->end());
    if (!pibbet::WriteFileAtomically(argv[2], out)) return 1;
    return 0;
}
