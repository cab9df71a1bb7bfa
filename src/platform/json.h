// JSON text in and out (nlohmann-json), without exceptions.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace pibbet {

using Json = nlohmann::json;

// Deeper nesting than any reply of ours is refused: writing such a value back out would
// recurse past the stack.
inline constexpr int kMaxJsonDepth = 512;

// nullopt when the text is not one complete JSON value, or nests deeper than kMaxJsonDepth.
std::optional<Json> ParseJson(std::string_view text);
// Compact JSON text; invalid UTF-8 in strings becomes U+FFFD instead of failing.
std::string JsonText(const Json& value);
// A number, or a text holding a plain decimal number (servers send ids either way).
std::optional<double> JsonNumber(const Json& value);

}  // namespace pibbet
