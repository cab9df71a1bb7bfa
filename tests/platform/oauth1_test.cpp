// OAuth 1.0 signing against the worked examples the standard publishes.
#include "platform/oauth1.h"

#include <gtest/gtest.h>

namespace pibbet {
namespace {

// RFC 5849, 3.4.1.1: a POST with a query, a form body and the OAuth pairs of its header.
TEST(OAuth1, TheBaseStringOfTheStandardsExampleRequest) {
    const KeyValues params{{"c2", ""},
                           {"a3", "2 q"},
                           {"oauth_consumer_key", "9djdj82h48djs9d2"},
                           {"oauth_token", "kkk9d7dh3k39sjv7"},
                           {"oauth_signature_method", "HMAC-SHA1"},
                           {"oauth_timestamp", "137131201"},
                           {"oauth_nonce", "7d8f3e4a"}};
    EXPECT_EQ(
        OAuthBaseString("POST", "http://EXAMPLE.COM:80/request?b5=%3D%253D&a3=a&c%40=&a2=r%20b",
                        params),
        "POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%"
        "253D%25253D%26c%2540%3D%26c2%3D%26oauth_consumer_key%3D9djdj82h48djs9d2%26oauth_"
        "nonce%3D7d8f3e4a%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%"
        "3D137131201%26oauth_token%3Dkkk9d7dh3k39sjv7");
}

// The photo request that both editions of the standard work through, with its client and
// token credentials. The 1.0 edition prints the first signature; for its own stamp the RFC
// prints "MdpQcU8iPSUjWoN5UDK8Kt8o3uA=", which its base string does not give: the second is
// the HMAC-SHA1 of that base string, as every other implementation computes it.
TEST(OAuth1, TheSignaturesOfThePhotoRequest) {
    const OAuthCredentials who{"dpf43f3p2l4k3l03", "kd94hf93k423kf44", "nnch734d00sl2jdk",
                               "pfkkdhi9sl3r4s00"};
    struct Case {
        OAuthStamp stamp;
        bool version;
        const char* signature;
    };
    for (const Case& c :
         {Case{{"kllo9940pd9333jh", 1191242096}, true, "tR3+Ty81lMeYAr/Fid0kMTYa/WM="},
          Case{{"chapoH", 137131202}, false, "MdpQcU8iPSUjWoN/UDMsK2sui9I="}}) {
        SCOPED_TRACE(c.signature);
        KeyValues params{{"file", "vacation.jpg"},
                         {"size", "original"},
                         {"oauth_consumer_key", who.consumerKey},
                         {"oauth_token", who.token},
                         {"oauth_signature_method", "HMAC-SHA1"},
                         {"oauth_timestamp", std::to_string(c.stamp.timestamp)},
                         {"oauth_nonce", c.stamp.nonce}};
        if (c.version) params.emplace_back("oauth_version", "1.0");
        std::string base = OAuthBaseString(
            "GET", "http://photos.example.net/photos?file=vacation.jpg&size=original",
            {params.begin() + 2, params.end()});
        EXPECT_EQ(OAuthSignature(base, who.consumerSecret, who.tokenSecret), c.signature);
    }
    // The signed request of the 1.0 edition carries the same signature in its header.
    HttpRequest r = OAuthSignedRequest(HttpMethod::Get, "http://photos.example.net/photos",
                                       {{"file", "vacation.jpg"}, {"size", "original"}}, who,
                                       {"kllo9940pd9333jh", 1191242096});
    EXPECT_EQ(r.url, "http://photos.example.net/photos?file=vacation.jpg&size=original");
    ASSERT_EQ(r.headers.size(), 1u);
    EXPECT_NE(r.headers[0].second.find("oauth_signature=\"tR3%2BTy81lMeYAr%2FFid0kMTYa%2FWM%3D\""),
              std::string::npos)
        << r.headers[0].second;
}

// A status update as the micro-blogging client sends it: the text in the form body, signed
// with the access token; the values were worked out apart from this code.
TEST(OAuth1, AStatusUpdateIsSignedOverItsFormBody) {
    const std::string status =
        "I created a level in Velk! Look for \"My_Level\" in the custom levels! #velk!";
    HttpRequest r =
        OAuthSignedRequest(HttpMethod::Post, "https://api.twitter.com/1/statuses/update.json",
                           {{"status", status}}, {"ck", "cs", "at", "ats"}, {"n0nce", 1700000000});
    EXPECT_EQ(r.body, "status=" + PercentEncode(status));
    const KeyValues params{{"status", status},
                           {"oauth_consumer_key", "ck"},
                           {"oauth_nonce", "n0nce"},
                           {"oauth_signature_method", "HMAC-SHA1"},
                           {"oauth_timestamp", "1700000000"},
                           {"oauth_version", "1.0"},
                           {"oauth_token", "at"}};
    const std::string base =
        OAuthBaseString("POST", "https://api.twitter.com/1/statuses/update.json", params);
    EXPECT_EQ(base,
              "POST&https%3A%2F%2Fapi.twitter.com%2F1%2Fstatuses%2Fupdate.json&oauth_consumer_key%"
              "3Dck%26oauth_nonce%3Dn0nce%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%"
              "3D1700000000%26oauth_token%3Dat%26oauth_version%3D1.0%26status%3DI%2520created%"
              "2520a%2520level%2520in%2520Velk%2521%2520Look%2520for%2520%2522My_Level%2522%"
              "2520in%2520the%2520custom%2520levels%2521%2520%2523velk%2521");
    EXPECT_EQ(OAuthSignature(base, "cs", "ats"), "cqhlziuc4nwIWmg1LM3/P1QTkD4=");
    ASSERT_EQ(r.headers.size(), 2u);
    EXPECT_EQ(r.headers[0].first, "Authorization");
    EXPECT_NE(r.headers[0].second.find("oauth_signature=\"cqhlziuc4nwIWmg1LM3%2FP1QTkD4%3D\""),
              std::string::npos)
        << r.headers[0].second;
}

TEST(OAuth1, FormTextsSplitWithTheirValuesLeftEncoded) {
    EXPECT_EQ(SplitFormText("oauth_token=a%2Bb&oauth_token_secret=s&user_id=7&screen_name=x=y"),
              (KeyValues{{"oauth_token", "a%2Bb"},
                         {"oauth_token_secret", "s"},
                         {"user_id", "7"},
                         {"screen_name", "x=y"}}));
    EXPECT_EQ(FormValue("a=1&oauth_verifier=v%20w", "oauth_verifier"), "v w");
    EXPECT_EQ(FormValue("a=1", "oauth_verifier"), "");
}

}  // namespace
}  // namespace pibbet
