// Fuzz target: any bytes through the background reader, then the decorations' paths.
#include <cstdint>
#include <cstdlib>

#include "world/level_serializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pibbet;
    Decoded<BackgroundFileRecords> b = ParseBackgroundFile(std::span(data, size));
    if (!b) return 0;
    for (const DecorationRecord& d : b.value->decorations) {
        Decoded<std::unique_ptr<MovingComponent>> path = LevelSerializer::BuildDecorationPath(d);
        if (path && *path.value) {
            (*path.value)->Update(0.04);
            (*path.value)->Reset(2.5);
        }
    }
    // What reads must write back.
    if (!EncodeBackgroundFile(*b.value)) std::abort();
    return 0;
}
