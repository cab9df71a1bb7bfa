// progress.dat: the best time, its score and the collectible of each built-in level, three
// lines per level from 1 to 90.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/globals.h"

namespace pibbet {

using ProgressTable = std::array<LevelProgress, kBuiltInLevelCount + 1>;

// What a slot may hold; anything else in the file is damage. A run scores at most 10000.
inline constexpr long long kMaxLevelScore = 10000;
// Far beyond any real run (a week), and small enough for every sum and display of it.
inline constexpr double kLongestBestTime = 7 * 24 * 3600;

// -1 (never finished), 0 (finished with a power-up only) or a time up to kLongestBestTime.
std::optional<double> ParseBestTime(std::string_view text);

std::string SerializeProgress(const ProgressTable& table);
// Reads the text over a table of defaults; a missing, unreadable or out-of-range line leaves
// its slot's default. False when any line had to be defaulted.
bool ParseProgress(std::string_view text, ProgressTable& table);

// The lowest level from 1 to 90 never finished; nothing when every level has a time.
std::optional<int> FindFirstUnbeatenLevel(const ProgressTable& table);

}  // namespace pibbet
