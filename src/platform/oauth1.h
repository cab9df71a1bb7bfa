// OAuth 1.0 request signing with HMAC-SHA1: the signature base string, the signature and the
// Authorization header of one request. Values are given decoded; this module encodes them.
//
//   OAuthCredentials who{.consumerKey = key, .consumerSecret = secret};
//   HttpRequest r = OAuthSignedRequest(HttpMethod::Post, url, {{"status", text}}, who,
//                                      OAuthStamp::Fresh());
#pragma once

#include <string>
#include <string_view>

#include "platform/http.h"
#include "platform/url.h"

namespace pibbet {

struct OAuthCredentials {
    std::string consumerKey;
    std::string consumerSecret;  // secret
    std::string token;           // empty before an access token exists
    std::string tokenSecret;     // secret
};

// The nonce and the seconds of one request.
struct OAuthStamp {
    std::string nonce;
    long long timestamp = 0;
    // A random nonce and the clock's seconds.
    static OAuthStamp Fresh();
};

// method & encoded base URL & encoded sorted parameters. `url` may carry a query, whose
// (encoded) pairs join the parameters; `params` holds the body's form pairs and every
// oauth_* pair, decoded.
std::string OAuthBaseString(std::string_view method, std::string_view url, const KeyValues& params);
// Base64 of the HMAC-SHA1 of the base string under "consumerSecret&tokenSecret".
std::string OAuthSignature(std::string_view baseString, std::string_view consumerSecret,
                           std::string_view tokenSecret);

// The request with its Authorization header; `params` go in the query of a GET and in the
// form body of a POST. `extra` holds further oauth_* pairs (oauth_callback, oauth_verifier).
HttpRequest OAuthSignedRequest(HttpMethod method, const std::string& url, const KeyValues& params,
                               const OAuthCredentials& who, const OAuthStamp& stamp,
                               const KeyValues& extra = {});

// A form text "k1=v1&k2=v2" as pairs, values left encoded; the last value runs to the end.
KeyValues SplitFormText(std::string_view text);
// The decoded value of the first pair of that key in a form text; empty when absent.
std::string FormValue(std::string_view text, std::string_view key);

}  // namespace pibbet
