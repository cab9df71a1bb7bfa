/*
 * Maps tray rows to wall looks, and converts pipe pieces between their base look and the shape
 * shown for their joins. PipeCaseOf turns two neighbour flags into a case, GetTrueOption picks the
 * shape for it, and GetOption leads back to the base. Standing pieces are the lying numbers plus
 * Option_StaticRotatedStart, so both conversions take that offset off and add it again.
 */
#include "editor/wall_looks.h"

#include "world/entity_types.h"

namespace pibbet {
namespace {

// Row 7 has to stay look 15, because kTutorialLookRow points at it.
constexpr std::array<int, kWallLookCount> kRows = {2,  5,
                                                   6,  8,
                                                   1,  13,
                                                   15, 17,
                                                   11, 12,
                                                   9,  57,
                                                   32, Option_StaticRotatedStart + 32,
                                                   33, Option_StaticRotatedStart + 33};

// The joined shapes of the two pipe kinds, by neighbour case 2, 3 and 4.
constexpr std::array<int, 3> kPipeA = {18, 19, 20};
// Shares no number with kPipeA, which lets GetOption tell the kind from the shape alone.
constexpr std::array<int, 3> kPipeB = {23, 24, 27};

int Unturned(int option) {
    return option >= Option_StaticRotatedStart ? option - Option_StaticRotatedStart : option;
}

}  // namespace

int WallLookOfRow(int row) {
    if (row < 1 || row > kWallLookCount) return kRows[0];
    return kRows[row - 1];
}

PipeCase PipeCaseOf(bool joinedBefore, bool joinedAfter) {
    if (joinedBefore && joinedAfter) return PipeCase::Both;
    if (joinedBefore) return PipeCase::BeforeOnly;
    if (joinedAfter) return PipeCase::AfterOnly;
    return PipeCase::Alone;
}

// By membership: other looks at or above 32 (57, or a file's own) are no pipes.
bool IsTubeLook(int option) {
    return option == 32 || option == 33 || option == Option_StaticRotatedStart + 32 ||
           option == Option_StaticRotatedStart + 33;
}

bool IsStandingTube(int option) {
    return IsTubeLook(option) && option >= Option_StaticRotatedStart;
}

std::optional<int> GetTrueOption(int baseLook, PipeCase neighbours) {
    if (!IsTubeLook(baseLook)) return std::nullopt;
    // Must return before the lookup, where Alone would give index 1 - 2 = -1.
    if (neighbours == PipeCase::Alone) return baseLook;
    const int turn = baseLook >= Option_StaticRotatedStart ? Option_StaticRotatedStart : 0;
    const auto& shapes = Unturned(baseLook) == 32 ? kPipeA : kPipeB;
    // Base look 32 with BeforeOnly reads index 3 - 2 = 1 and gives 19, which GetOption turns back
    // into 32.
    return turn + shapes[static_cast<int>(neighbours) - 2];
}

int GetOption(int shownLook) {
    const int turn = shownLook >= Option_StaticRotatedStart ? Option_StaticRotatedStart : 0;
    const int base = shownLook - turn;
    for (int shape : kPipeA) {
        if (base == shape) return turn + 32;
    }
    for (int shape : kPipeB) {
        if (base == shape) return turn + 33;
    }
    return shownLook;
}

}  // namespace pibbet
