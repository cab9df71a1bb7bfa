// Fuzz target: any bytes as a form text from outside, the micro-blogging service's token
// replies and the query of a login's return: split into pairs, each value looked up and
// decoded; what encodes decodes back to itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/oauth1.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pibbet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t total = 0;
    for (const auto& [key, value] : SplitFormText(text)) {
        total += key.size() + value.size();
        // Decoding never lengthens a value.
        if (PercentDecode(value).size() > value.size()) std::abort();
    }
    if (total > text.size()) std::abort();
    for (const char* key : {"oauth_token", "oauth_token_secret", "oauth_verifier", "code", "state"})
        FormValue(text, key);
    if (PercentDecode(PercentEncode(text)) != text) std::abort();
    return 0;
}
