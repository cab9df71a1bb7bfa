// The wall looks the editor offers, in the order of its look tray, and how the pipe looks
// join their neighbours along their axis.
#pragma once

#include <array>
#include <optional>

namespace pibbet {

inline constexpr int kWallLookCount = 16;
// Row 1..16 of the look tray gives the wall's base look; row 7 (look 15) is the tour's.
int WallLookOfRow(int row);
inline constexpr int kTutorialLookRow = 7;

// Which axis neighbours of a pipe piece are pieces it joins.
enum class PipeCase {
    Alone = 1,
    AfterOnly = 2,
    BeforeOnly = 3,
    Both = 4,
};
PipeCase PipeCaseOf(bool joinedBefore, bool joinedAfter);

// The four pipe looks: two kinds, lying and standing.
bool IsTubeLook(int option);
// Standing pieces run up and down; their neighbours are below (before) and above (after).
bool IsStandingTube(int option);
// The shown look of a pipe piece of that base look; none for a base that is no pipe look.
std::optional<int> GetTrueOption(int baseLook, PipeCase neighbours);
// A shown pipe shape back to its base look; any other look as it is.
int GetOption(int shownLook);

}  // namespace pibbet
