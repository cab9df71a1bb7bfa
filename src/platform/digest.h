// Message digests (OpenSSL libcrypto). Hex results are lower case.
#pragma once

#include <string>
#include <string_view>

namespace pibbet {

std::string Md5Hex(std::string_view data);
std::string Sha1Hex(std::string_view data);
// The raw 20-byte HMAC-SHA1 of data under key (OAuth 1.0 signatures Base64 it).
std::string HmacSha1(std::string_view key, std::string_view data);
std::string ToHex(std::string_view bytes);

}  // namespace pibbet
