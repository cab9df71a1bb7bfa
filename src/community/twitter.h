// The game's own micro-blogging client: an OAuth 1.0 sign-in through the web pop-up, kept
// for the run, and status updates signed with it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/oauth1.h"

namespace pibbet {

class Alerts;
class Http;
class UrlOpener;
class WebPopup;

struct TwitterDelegate {
    std::function<void()> twitterSuccess, twitterFailed, twitterCancel;
};

struct TwitterConfig {
    std::string consumerKey;
    std::string consumerSecret;  // secret
    std::string apiUrl;          // scheme and host of the service
    std::string webUrl;          // the game's web page: the sign-in returns there
    std::string developerUrl;
    int timeoutMs = 10000;
};

class Twitter {
public:
    // http, popup, alerts, opener: each may be missing; a tweet without them fails.
    Twitter(Http* http, WebPopup* popup, TwitterConfig config, Alerts* alerts, UrlOpener* opener);
    ~Twitter();

    // The first use of the run: without a consumer key and secret, says how to get them.
    void Load();
    // Posts the text, signing in first when the run has no access token yet; ends in one of
    // the delegate's calls, or in none while the sign-in page stays open.
    void tweet(TwitterDelegate delegate, const std::string& text);
    // "k=v&k2=v2" as pairs, values left encoded.
    static KeyValues responseToTable(const std::string& text) { return SplitFormText(text); }

    bool HasAccessToken() const { return !access_.token.empty(); }
    const std::string& screenName() const { return screenName_; }

private:
    struct SignIn;
    void RequestToken(std::shared_ptr<SignIn> flow);
    bool OnPageRequest(const std::shared_ptr<SignIn>& flow, const std::string& url);
    void AccessToken(std::shared_ptr<SignIn> flow, const std::string& verifier);
    void Update(const std::string& text, TwitterDelegate delegate);
    void Send(HttpRequest request, std::function<void(const HttpResponse&)> done);

    Http* http_;
    WebPopup* popup_;
    TwitterConfig config_;
    Alerts* alerts_;
    UrlOpener* opener_;
    bool loaded_ = false;
    OAuthCredentials access_;  // the consumer's and, once signed in, the access token's
    std::string userId_, screenName_;
    std::shared_ptr<SignIn> signIn_;  // the sign-in under way, if any
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pibbet
