// ratings.dat: the player's own likes ("1") and dislikes ("0") of server levels, as
// "<level id>=<rating>," pairs on one line.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace pibbet {

using RatingTable = std::map<long long, std::string>;

std::string SerializeRatings(const RatingTable& ratings);
// Adds every "id=rating" pair whose id is a whole number and whose rating is letters and
// digits; false when anything else had to be skipped.
bool ParseRatings(std::string_view text, RatingTable& ratings);

}  // namespace pibbet
