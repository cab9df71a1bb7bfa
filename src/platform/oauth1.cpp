/*
 * Signs HTTP requests with OAuth 1.0 and HMAC-SHA1. OAuthSignedRequest gathers the request's
 * parameters and the oauth pairs, has OAuthBaseString put them into one canonical text, signs that
 * with OAuthSignature, and puts the oauth pairs in the Authorization header. SplitFormText serves
 * both the query of a URL being signed and, through FormValue, the lookup of one value in form
 * text.
 */
#include "platform/oauth1.h"

#include <algorithm>
#include <ctime>

#include "platform/base64.h"
#include "platform/digest.h"
#include "platform/uuid.h"

namespace pibbet {
namespace {

constexpr const char* kMethod = "HMAC-SHA1";

// Scheme and host in lower case, no default port, no query or fragment.
std::string BaseUrl(std::string_view url) {
    std::string_view base = url.substr(0, url.find_first_of("?#"));
    std::string out(base);
    size_t hostEnd = out.find('/', out.find("://") + 3);
    if (hostEnd == std::string::npos) hostEnd = out.size();
    // Lower case comes before the port check, which compares the scheme literally. Only a scheme's
    // own port goes: ":443" is cut from https but kept on http. The path keeps its case.
    std::transform(out.begin(), out.begin() + hostEnd, out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view port : {std::string_view(":80"), std::string_view(":443")}) {
        const bool http = port == ":80" ? out.starts_with("http://") : out.starts_with("https://");
        if (http && hostEnd >= port.size() &&
            std::string_view(out).substr(hostEnd - port.size(), port.size()) == port) {
            out.erase(hostEnd - port.size(), port.size());
            break;
        }
    }
    return out;
}

KeyValues OAuthPairs(const OAuthCredentials& who, const OAuthStamp& stamp, const KeyValues& extra) {
    KeyValues pairs{{"oauth_consumer_key", who.consumerKey},
                    {"oauth_nonce", stamp.nonce},
                    {"oauth_signature_method", kMethod},
                    {"oauth_timestamp", std::to_string(stamp.timestamp)},
                    {"oauth_version", "1.0"}};
    // Without a token, the pair is left out of both signature and header rather than sent empty.
    if (!who.token.empty()) pairs.emplace_back("oauth_token", who.token);
    pairs.insert(pairs.end(), extra.begin(), extra.end());
    return pairs;
}

}  // namespace

OAuthStamp OAuthStamp::Fresh() {
    std::string nonce = RandomUuid();
    std::erase(nonce, '-');
    return {nonce, static_cast<long long>(std::time(nullptr))};
}

std::string OAuthBaseString(std::string_view method, std::string_view url,
                            const KeyValues& params) {
    std::vector<std::pair<std::string, std::string>> encoded;
    for (const auto& [key, value] : params) {
        encoded.emplace_back(PercentEncode(key), PercentEncode(value));
    }
    // The query's pairs arrive encoded in some way of their own: decoded, then encoded ours.
    if (size_t q = url.find('?'); q != std::string_view::npos) {
        std::string_view query = url.substr(q + 1, url.find('#') - q - 1);
        for (const auto& [key, value] : SplitFormText(query)) {
            encoded.emplace_back(PercentEncode(PercentDecode(key)),
                                 PercentEncode(PercentDecode(value)));
        }
    }
    // Sorted after encoding, by key and then by value, so the order of the caller's pairs does not
    // matter: a=2 and a=1 give a=1&a=2, both kept.
    std::sort(encoded.begin(), encoded.end());
    std::string normalized;
    for (const auto& [key, value] : encoded) {
        if (!normalized.empty()) normalized += '&';
        normalized += key + "=" + value;
    }
    std::string upper(method);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The pairs are encoded a second time here as one text: a blank in a value is %20 in
    // normalized and %2520 in the result.
    return upper + "&" + PercentEncode(BaseUrl(url)) + "&" + PercentEncode(normalized);
}

std::string OAuthSignature(std::string_view baseString, std::string_view consumerSecret,
                           std::string_view tokenSecret) {
    // The '&' stays even when the token secret is empty.
    const std::string key = PercentEncode(consumerSecret) + "&" + PercentEncode(tokenSecret);
    return Base64Encode(HmacSha1(key, baseString));
}

HttpRequest OAuthSignedRequest(HttpMethod method, const std::string& url, const KeyValues& params,
                               const OAuthCredentials& who, const OAuthStamp& stamp,
                               const KeyValues& extra) {
    KeyValues oauth = OAuthPairs(who, stamp, extra);
    KeyValues all = params;
    all.insert(all.end(), oauth.begin(), oauth.end());
    const bool post = method == HttpMethod::Post;
    // The signature covers params and the other oauth pairs but cannot cover itself, so it joins
    // the header list only now.
    oauth.emplace_back("oauth_signature",
                       OAuthSignature(OAuthBaseString(post ? "POST" : "GET", url, all),
                                      who.consumerSecret, who.tokenSecret));
    std::string header = "OAuth ";
    for (size_t i = 0; i < oauth.size(); ++i) {
        if (i) header += ", ";
        header += PercentEncode(oauth[i].first) + "=\"" + PercentEncode(oauth[i].second) + "\"";
    }
    HttpRequest request{.method = method, .url = url};
    request.headers.emplace_back("Authorization", header);
    if (params.empty()) return request;
    if (post) {
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        request.body = EncodeForm(params);
    } else {
        // Appended only after signing: OAuthBaseString reads the query from url too, and would
        // count these pairs twice.
        request.url += (url.find('?') == std::string::npos ? "?" : "&") + EncodeForm(params);
    }
    return request;
}

// Splits without decoding, at the first '=' of each pair: "a=1&b&&c=x=y" gives a with 1, b with
// nothing, an empty pair, and c with x=y. A trailing '&' adds no pair.
KeyValues SplitFormText(std::string_view text) {
    KeyValues pairs;
    while (!text.empty()) {
        size_t amp = text.find('&');
        std::string_view pair = text.substr(0, amp);
        size_t eq = pair.find('=');
        pairs.emplace_back(std::string(pair.substr(0, eq)),
                           eq == std::string_view::npos ? "" : std::string(pair.substr(eq + 1)));
        if (amp == std::string_view::npos) break;
        text.remove_prefix(amp + 1);
    }
    return pairs;
}

// The first match wins; a missing key and an empty value both give "". The key is compared with
// the name as it stands in the text, undecoded.
std::string FormValue(std::string_view text, std::string_view key) {
    for (const auto& [k, v] : SplitFormText(text)) {
        if (k == key) return PercentDecode(v);
    }
    return "";
}

}  // namespace pibbet
