// Standard Base64 (RFC 4648 alphabet, "=" padding).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pibbet {

std::string Base64Encode(std::string_view bytes);
// The same text broken into lines of 76 characters, every line (the last one too)
// ended by CR LF, as MIME bodies carry it.
std::string Base64EncodeLines(std::string_view bytes);
// Skips CR, LF, space and tab; nullopt for any other character outside the alphabet or
// a bad length.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace pibbet
