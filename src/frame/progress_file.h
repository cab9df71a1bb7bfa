// progress.dat: the best time, its score and the collectible of each built-in level, three
// lines per level from 1 to 90.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/globals.h"

namespace pibbet {

using ProgressTable = std::array<LevelProgress, kBuiltInLevelCount + 1>;

std::string SerializeProgress(const ProgressTable& table);
// Reads the text over a table of defaults; a missing or unreadable line leaves its slot's
// default. False when any line had to be defaulted.
bool ParseProgress(std::string_view text, ProgressTable& table);

// The lowest level from 1 to 90 never finished; nothing when every level has a time.
std::optional<int> FindFirstUnbeatenLevel(const ProgressTable& table);

}  // namespace pibbet
