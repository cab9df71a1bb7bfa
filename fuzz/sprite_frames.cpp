// Fuzz target: any bytes as the frame data of a sprite sheet. A sheet that loads must only
// name frames it has, in sequences it can play.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pibbet;
    auto sheet = SpriteSheet::FromJson(std::string(reinterpret_cast<const char*>(data), size),
                                       "/nonexistent/sheet.png");
    if (!sheet) return 0;
    const int frames = static_cast<int>(sheet->Frames().size());
    for (const SpriteSequence& s : sheet->Sequences()) {
        for (int f : s.frames) {
            if (f < 1 || f > frames) std::abort();
        }
        if (sheet->Find(s.name) == nullptr) std::abort();
    }
    return 0;
}
