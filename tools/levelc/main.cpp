// levelc SOURCE OUTPUT: compiles a level source (.level) to its ".lvl" file, or a
// background source (.background) to its ".bg" file.
#include <cstdio>
#include <string>
#include <string_view>

#include "levelc/background_source.h"
#include "levelc/level_source.h"
#include "platform/files.h"

namespace {

using Bytes = pibbet::Decoded<std::vector<std::uint8_t>>;

template <class Records>
Bytes Encode(const pibbet::Decoded<Records>& records) {
    if (!records) return {std::nullopt, records.error};
    // Must be decided at compile time: each encoder is then compiled only for the record type it
    // is called with.
    if constexpr (std::is_same_v<Records, pibbet::LevelFileRecords>) {
        return pibbet::EncodeLevelFile(*records.value);
    } else {
        return pibbet::EncodeBackgroundFile(*records.value);
    }
}

}  // namespace

// Exits with 2 for wrong usage, 1 when reading, compiling or writing fails, and 0 on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: levelc SOURCE.level|SOURCE.background OUTPUT\n");
        return 2;
    }
    std::string_view source = argv[1];
    std::optional<std::string> text = pibbet::ReadFile(argv[1]);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    // Any name without the ".background" ending is compiled as a level.
    Bytes bytes = source.ends_with(".background")
                      ? Encode(pibbet::CompileBackgroundSource(*text, source))
                      : Encode(pibbet::CompileLevelSource(*text, source));
    // Returns before the output is touched, so a faulty source leaves an existing file as it was.
    if (!bytes) {
        std::fprintf(stderr, "%s\n", bytes.error.c_str());
        return 1;
    }
    // Built from the iterator pair, so zero bytes in the data do not cut it short.
    std::string out(bytes.value->begin(), bytes.value->end());
    return pibbet::WriteFileAtomically(argv[2], out) ? 0 : 1;
}
