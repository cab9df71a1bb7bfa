/*
 * Fills the settings in layers, each replacing the one before: the build's values, then the
 * environment, then the command line. FromBuild makes the first layer and Override applies the
 * other two in place. Both of these go through one table that ties a name to a member, so a lookup
 * by name needs no code per setting.
 */
#include "frame/settings.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "frame/build_settings_values.h"

namespace pibbet {
namespace {

struct Entry {
    const char* name;  // upper-case, as in the build and the environment
    std::string Settings::*field;
};

// A new setting needs its field, a line here and a line in FromBuild. Without the line here it
// cannot be overridden, and --setting reports its name as unknown.
constexpr Entry kEntries[] = {
    {"ANALYTICS_KEY", &Settings::analyticsKey},
    {"SERVER_URL", &Settings::serverUrl},
    {"DEBUG_LOG_URL", &Settings::debugLogUrl},
    {"TOKEN_SALT", &Settings::tokenSalt},
    {"FACEBOOK_APP_ID", &Settings::facebookAppId},
    {"TWITTER_CONSUMER_KEY", &Settings::twitterConsumerKey},
    {"TWITTER_CONSUMER_SECRET", &Settings::twitterConsumerSecret},
    {"WEB_PAGE_URL", &Settings::webPageUrl},
    {"FACEBOOK_PAGE_URL", &Settings::facebookPageUrl},
    {"TWITTER_PAGE_URL", &Settings::twitterPageUrl},
    {"PICTURE_URL", &Settings::pictureUrl},
    {"APPLE_RATING_URL", &Settings::appleRatingUrl},
    {"GOOGLE_RATING_URL", &Settings::googleRatingUrl},
    {"FACEBOOK_APP_SECRET", &Settings::facebookAppSecret},
    {"FACEBOOK_LOGIN_URL", &Settings::facebookLoginUrl},
    {"FACEBOOK_GRAPH_URL", &Settings::facebookGraphUrl},
    {"TWITTER_API_URL", &Settings::twitterApiUrl},
    {"TWITTER_DEVELOPER_URL", &Settings::twitterDeveloperUrl},
    {"TWITTER_COMPOSE_URL", &Settings::twitterComposeUrl},
};

std::string Upper(std::string text) {
    // toupper is defined only for unsigned char values and EOF, so a negative char must not reach
    // it.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

Settings Settings::FromBuild() {
    Settings s;
    s.analyticsKey = PIBBET_ANALYTICS_KEY;
    s.serverUrl = PIBBET_SERVER_URL;
    s.debugLogUrl = PIBBET_DEBUG_LOG_URL;
    s.tokenSalt = PIBBET_TOKEN_SALT;
    s.facebookAppId = PIBBET_FACEBOOK_APP_ID;
    s.twitterConsumerKey = PIBBET_TWITTER_CONSUMER_KEY;
    s.twitterConsumerSecret = PIBBET_TWITTER_CONSUMER_SECRET;
    s.webPageUrl = PIBBET_WEB_PAGE_URL;
    s.facebookPageUrl = PIBBET_FACEBOOK_PAGE_URL;
    s.twitterPageUrl = PIBBET_TWITTER_PAGE_URL;
    s.pictureUrl = PIBBET_PICTURE_URL;
    s.appleRatingUrl = PIBBET_APPLE_RATING_URL;
    s.googleRatingUrl = PIBBET_GOOGLE_RATING_URL;
    s.facebookAppSecret = PIBBET_FACEBOOK_APP_SECRET;
    s.facebookLoginUrl = PIBBET_FACEBOOK_LOGIN_URL;
    s.facebookGraphUrl = PIBBET_FACEBOOK_GRAPH_URL;
    s.twitterApiUrl = PIBBET_TWITTER_API_URL;
    s.twitterDeveloperUrl = PIBBET_TWITTER_DEVELOPER_URL;
    s.twitterComposeUrl = PIBBET_TWITTER_COMPOSE_URL;
    return s;
}

std::vector<std::string> Settings::Override(
    const std::function<std::optional<std::string>(const std::string&)>& environment,
    const std::vector<std::string>& arguments) {
    for (const Entry& e : kEntries) {
        // A variable that is present but empty still replaces the build's value; only an absent
        // one leaves it.
        if (auto value = environment(std::string("PIBBET_") + e.name)) this->*e.field = *value;
    }
    std::vector<std::string> unknown;
    // Stopping one short means that "--setting" as the last argument, with nothing after it, is
    // ignored.
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] != "--setting") continue;
        // The increment consumes the pair, so it is not looked at again as an argument of its own.
        const std::string& pair = arguments[++i];
        size_t eq = pair.find('=');
        // Names match in any case: "server_url=x" sets serverUrl. Without an "=", eq is npos and
        // the whole argument is taken as the name.
        std::string name = Upper(pair.substr(0, eq));
        auto it = std::find_if(std::begin(kEntries), std::end(kEntries),
                               [&](const Entry& e) { return name == e.name; });
        // A known name without "=" is reported too, as there is no value to store. When there is
        // an "=", only the part before it is returned, so a value that may be secret stays out of
        // the caller's message.
        if (eq == std::string::npos || it == std::end(kEntries)) {
            unknown.push_back(pair.substr(0, eq));
            continue;
        }
        // The split is at the first "=", so a value may contain more of them: "PICTURE_URL=a=b"
        // stores "a=b".
        this->*(it->field) = pair.substr(eq + 1);
    }
    return unknown;
}

}  // namespace pibbet
