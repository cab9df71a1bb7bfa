/*
 * Computes digests with OpenSSL. The MD5 and SHA-1 functions share one helper that hashes and
 * converts to hex, while the HMAC is returned as raw bytes.
 */
#include "platform/digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace pibbet {
namespace {

std::string Digest(const EVP_MD* md, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(data.data(), data.size(), out, &size, md, nullptr);
    return ToHex(std::string_view(reinterpret_cast<char*>(out), size));
}

}  // namespace

std::string ToHex(std::string_view bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // The unsigned type matters: a signed char of 0x80 or more could give a negative index. 0xAF
    // becomes "af".
    for (unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

std::string Md5Hex(std::string_view data) {
    return Digest(EVP_md5(), data);
}
std::string Sha1Hex(std::string_view data) {
    return Digest(EVP_sha1(), data);
}

std::string HmacSha1(std::string_view key, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), out, &size);
    // The size is passed because raw bytes may include zeros.
    return std::string(reinterpret_cast<char*>(out), size);
}

}  // namespace pibbet
