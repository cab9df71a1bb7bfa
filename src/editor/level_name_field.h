// The level name as the player types it: held to the level-name rule while typing, so that
// whatever reaches the save is a plain file name.
#pragma once

#include <string>
#include <string_view>

namespace pibbet {

// Drops slashes, backslashes and control characters (line breaks too) and cuts the rest to
// 25 bytes without splitting a character.
std::string FilterLevelName(std::string_view typed);
// Empty, "." and ".." name nothing.
bool NamesALevel(std::string_view name);

}  // namespace pibbet
