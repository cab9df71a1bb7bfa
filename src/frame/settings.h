// The settings of the build, with the secrets overridable at run time. Never log a secret.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pibbet {

struct Settings {
    std::string analyticsKey;
    std::string serverUrl;
    std::string debugLogUrl;
    std::string tokenSalt;  // secret
    std::string facebookAppId;
    std::string twitterConsumerKey;
    std::string twitterConsumerSecret;  // secret
    std::string webPageUrl;
    std::string facebookPageUrl;
    std::string twitterPageUrl;
    std::string pictureUrl;
    std::string appleRatingUrl;
    std::string googleRatingUrl;
    std::string facebookAppSecret;  // secret
    std::string facebookLoginUrl;
    std::string facebookGraphUrl;
    std::string twitterApiUrl;
    std::string twitterDeveloperUrl;
    std::string twitterComposeUrl;

    // The values the build was configured with.
    static Settings FromBuild();

    // Each setting can be replaced by the environment variable PIBBET_<NAME> (e.g.
    // PIBBET_TOKEN_SALT) and then by a command-line argument --setting NAME=value.
    // Returns the names it did not know, so the caller can say so.
    std::vector<std::string> Override(
        const std::function<std::optional<std::string>(const std::string&)>& environment,
        const std::vector<std::string>& arguments);
};

}  // namespace pibbet
