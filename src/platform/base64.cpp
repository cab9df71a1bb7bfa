/*
 * Converts between raw bytes and Base64 text through OpenSSL's block functions. Encoding fills a
 * string sized in advance, and the line-broken form cuts that same flat text into pieces. Decoding
 * first strips white space and checks characters, length and padding, so OpenSSL gets only whole
 * groups of four.
 */
#include "platform/base64.h"

#include <openssl/evp.h>

namespace pibbet {

std::string Base64Encode(std::string_view bytes) {
    // Every started group of three bytes gives four characters: 4 bytes make 4 * (6 / 3) = 8. The
    // NUL that EVP_EncodeBlock adds lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string Base64EncodeLines(std::string_view bytes) {
    constexpr size_t kLine = 76;
    std::string flat = Base64Encode(bytes);
    std::string out;
    out.reserve(flat.size() + flat.size() / kLine * 2 + 2);
    for (size_t at = 0; at < flat.size(); at += kLine) {
        out.append(flat, at, kLine);
        out += "\r\n";
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t') continue;
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '+' || c == '/' || c == '=';
        if (!ok) return std::nullopt;
        clean += c;
    }
    if (clean.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    while (pad < clean.size() && pad < 2 && clean[clean.size() - 1 - pad] == '=') ++pad;
    // "=" only as the last one or two characters.
    if (clean.find('=') < clean.size() - pad) return std::nullopt;
    std::string out(clean.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(clean.data()),
                            static_cast<int>(clean.size()));
    if (n < 0) return std::nullopt;
    // "TQ==" decodes to 3 bytes with pad 2, which leaves the single byte "M".
    out.resize(static_cast<size_t>(n) - pad);  // EVP_DecodeBlock counts the padding as zeros
    return out;
}

}  // namespace pibbet
