// Percent-encoding for query strings and form bodies.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pibbet {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// Keeps A-Z a-z 0-9 - . _ ~ and turns every other byte into %XX (upper-case hex), so a
// space is %20, never "+".
std::string PercentEncode(std::string_view text);
// "k1=v1&k2=v2" in the given order, keys and values percent-encoded.
std::string EncodeForm(const KeyValues& pairs);
// %XX back to its byte, and "+" to a space as forms write it; a broken escape stays as it is.
std::string PercentDecode(std::string_view text);

}  // namespace pibbet
