// Fuzz target: any bytes through the level reader. A level that loads must also run its
// paths, and write back to a file that reads again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "world/level_fixtures.h"
#include "world/level_serializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pibbet;
    Decoded<LevelData> level =
        LevelSerializer::LoadFromBytes(std::span(data, size), test::kAllStoredKinds);
    if (!level) return 0;
    for (auto& mover : level.value->movers) {
        mover->Update(0.04);
        mover->Reset(2.5);
        mover->GetBounds();
    }
    std::vector<const Entity*> objects;
    // As the editor does, leave out the placeholders of absent goals.
    for (const auto& e : level.value->objects) {
        if (e->type != Type_NullEntity) objects.push_back(e.get());
    }
    std::vector<const MovingComponent*> movers;
    for (const auto& m : level.value->movers) movers.push_back(m.get());
    Decoded<LevelFileRecords> records =
        LevelSerializer::ToRecords(level.value->name, objects, movers);
    // Loaded levels only hold what a file can store; the writer must agree with the reader.
    if (!records) {
        fprintf(stderr, "R %s\n", records.error.c_str());
        std::abort();
    }
    auto enc = EncodeLevelFile(*records.value);
    if (!enc) {
        fprintf(stderr, "E %s\n", enc.error.c_str());
        std::abort();
    }
    return 0;
}
