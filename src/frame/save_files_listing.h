// listing.dat: one line per own level, three letters "T"/"F" (playable, beaten, published)
// then the level name. The name keys the level everywhere: "<name>.lvl" and "<name>.jpg" in
// the documents folder, its listing line, the messages about it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pibbet {

inline constexpr size_t kMaxLevelNameBytes = 25;

// At most 25 bytes, no slash, backslash or control character, and neither empty, "." nor
// "..": a plain file name that stays inside the documents folder.
bool IsValidLevelName(std::string_view name);

struct ListingEntry {
    bool isPlayable = false;
    bool isBeaten = false;
    bool isPublished = false;
    std::string name;
};
// The lines with a valid name, in file order.
std::vector<ListingEntry> ParseListing(std::string_view text);

// true, false, or absent: leave the letter as it is.
struct ListingFlags {
    std::optional<bool> isPlayable;
    std::optional<bool> isBeaten;
    std::optional<bool> isPublished;
};

// The text with the letters of every line named `name` set from the given flags; every
// other line as it was. `found` tells whether any line had that name.
std::string UpdateListingText(std::string_view text, const std::string& name,
                              const ListingFlags& flags, bool* found = nullptr);
// The text without any line named `name`.
std::string RemoveFromListingText(std::string_view text, const std::string& name);
// A new line: "T" for each true flag, "F" for the rest.
std::string NewListingLine(const std::string& name, const ListingFlags& flags);

}  // namespace pibbet
