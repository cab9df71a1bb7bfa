/*
 * Posts a status to Twitter, signing the player in first when no access token is held. The sign-in
 * follows OAuth 1.0a: RequestToken fetches a temporary token, a web pop-up lets the player approve
 * it, OnPageRequest catches the return address, and AccessToken trades the verifier for lasting
 * credentials before Update sends the text. `signIn_` names the current attempt, and each step
 * compares its own flow with it before going on. Outcomes reach the caller through the delegate.
 */
#include "community/twitter.h"

#include "platform/alert.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/open_url.h"
#include "platform/web_popup.h"

namespace pibbet {

// One sign-in: what it tweets once signed in, and its request token's secret. A second
// tweet that starts a sign-in of its own leaves this one's answers with nowhere to go.
struct Twitter::SignIn {
    std::string text;
    TwitterDelegate delegate;
    std::string callback;
    // Compared with the token in the callback address, to tie the player's approval to this
    // attempt.
    std::string requestToken;
    std::string requestSecret;  // secret
};

namespace {

bool IsOk(const HttpResponse& r) {
    return !r.isError && r.status >= 200 && r.status < 300;
}

// Delegate callbacks may be left unset, and calling an empty std::function throws.
void Call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

Twitter::Twitter(Http* http, WebPopup* popup, TwitterConfig config, Alerts* alerts,
                 UrlOpener* opener)
    : http_(http), popup_(popup), config_(std::move(config)), alerts_(alerts), opener_(opener) {
    access_.consumerKey = config_.consumerKey;
    access_.consumerSecret = config_.consumerSecret;
}

Twitter::~Twitter() {
    *alive_ = false;
    // The open page's handler holds `this`, so the pop-up must not stay behind while a sign-in is
    // running.
    if (signIn_ && popup_) popup_->Close();
}

// The flag is set before the key check, so missing keys bring up the alert once per object, not at
// each tweet.
void Twitter::Load() {
    if (loaded_) return;
    loaded_ = true;
    if (!config_.consumerKey.empty() && !config_.consumerSecret.empty()) return;
    if (!alerts_) return;
    alerts_->Show("Error",
                  "To develop for Twitter, you need to get an API key and application secret. "
                  "This is available from Twitter's website.",
                  {"Learn More", "Cancel"}, [opener = opener_, url = config_.developerUrl](int b) {
                      // Buttons count from 1, so 1 is "Learn More". The opener and address are
                      // copied because the alert may outlast this object.
                      if (b == 1 && opener) opener->Open(url);
                  });
}

// A held access token goes straight to Update. Otherwise a sign-in needs both consumer keys and
// the pop-up, and lacking one of them reports failure at once.
void Twitter::tweet(TwitterDelegate delegate, const std::string& text) {
    Load();
    if (!http_) return Call(delegate.twitterFailed);
    if (HasAccessToken()) return Update(text, std::move(delegate));
    if (config_.consumerKey.empty() || config_.consumerSecret.empty() || !popup_ || !http_) {
        return Call(delegate.twitterFailed);
    }
    auto flow = std::make_shared<SignIn>();
    flow->text = text;
    flow->delegate = std::move(delegate);
    flow->callback = popup_->CallbackAddress(config_.webUrl);
    // Set before the request goes out, since the answer is ignored unless its flow is the current
    // one.
    signIn_ = flow;
    RequestToken(flow);
}

// Signed with the consumer keys alone, as no token exists yet. The callback address travels as an
// OAuth parameter and returns later as the page OnPageRequest waits for.
void Twitter::RequestToken(std::shared_ptr<SignIn> flow) {
    OAuthCredentials consumer{config_.consumerKey, config_.consumerSecret, "", ""};
    Send(OAuthSignedRequest(HttpMethod::Post, config_.apiUrl + "/oauth/request_token", {}, consumer,
                            OAuthStamp::Fresh(), {{"oauth_callback", flow->callback}}),
         [this, flow](const HttpResponse& r) {
             if (signIn_ != flow) return;
             flow->requestToken = IsOk(r) ? FormValue(r.body, "oauth_token") : "";
             flow->requestSecret = IsOk(r) ? FormValue(r.body, "oauth_token_secret") : "";
             if (flow->requestToken.empty()) {
                 Log("twitter: no request token (status {})", r.status);
                 // Cleared before the delegate runs: if the delegate tweets again, a later reset
                 // would wipe the new sign-in.
                 signIn_.reset();
                 return Call(flow->delegate.twitterFailed);
             }
             const std::string page = config_.apiUrl + "/oauth/authorize?" +
                                      EncodeForm({{"oauth_token", flow->requestToken}});
             popup_->Open(page, 0, 0, 320, 480, [this, flow](const std::string& url) {
                 return OnPageRequest(flow, url);
             });
         });
}

// Only a return to the callback address itself, for this sign-in's token, signs in; any
// other page of the service loads as usual.
bool Twitter::OnPageRequest(const std::shared_ptr<SignIn>& flow, const std::string& url) {
    // True lets the page load. The "?" matters: an address that merely begins with the callback
    // text, such as a longer path, is no return.
    if (!url.starts_with(flow->callback + "?") && url != flow->callback) return true;
    popup_->Close();
    if (signIn_ != flow) return false;
    // The extra 1 skips the "?": a callback of 20 characters has its query from index 21. A bare
    // callback gives an empty query, which ends below as a cancel.
    const std::string query =
        url.size() > flow->callback.size() ? url.substr(flow->callback.size() + 1) : std::string();
    const std::string token = FormValue(query, "oauth_token");
    const std::string verifier = FormValue(query, "oauth_verifier");
    // A return without token or verifier means that the player didn't approve, so it is reported
    // as a cancel, not a failure.
    if (token.empty() || verifier.empty()) {
        signIn_.reset();
        Call(flow->delegate.twitterCancel);
        return false;
    }
    if (token != flow->requestToken) {
        Log("twitter: the sign-in came back for another token");
        signIn_.reset();
        Call(flow->delegate.twitterFailed);
        return false;
    }
    AccessToken(flow, verifier);
    return false;
}

// This request is signed with the temporary token and its secret, and the verifier proves the
// approval.
void Twitter::AccessToken(std::shared_ptr<SignIn> flow, const std::string& verifier) {
    OAuthCredentials request{config_.consumerKey, config_.consumerSecret, flow->requestToken,
                             flow->requestSecret};
    Send(OAuthSignedRequest(HttpMethod::Post, config_.apiUrl + "/oauth/access_token", {}, request,
                            OAuthStamp::Fresh(), {{"oauth_verifier", verifier}}),
         [this, flow](const HttpResponse& r) {
             if (signIn_ != flow) return;
             // The lambda's own copy of `flow` keeps the text and delegate alive after this reset.
             signIn_.reset();
             const std::string token = IsOk(r) ? FormValue(r.body, "oauth_token") : "";
             const std::string secret = IsOk(r) ? FormValue(r.body, "oauth_token_secret") : "";
             // A broken answer keeps no token: the next tweet signs in anew.
             if (token.empty() || secret.empty()) {
                 Log("twitter: no access token (status {})", r.status);
                 return Call(flow->delegate.twitterFailed);
             }
             access_.token = token;
             access_.tokenSecret = secret;
             userId_ = FormValue(r.body, "user_id");
             screenName_ = FormValue(r.body, "screen_name");
             Update(flow->text, flow->delegate);
         });
}

// The callback captures only the delegate. A failed update leaves the access token in place.
void Twitter::Update(const std::string& text, TwitterDelegate delegate) {
    Send(OAuthSignedRequest(HttpMethod::Post, config_.apiUrl + "/1/statuses/update.json",
                            {{"status", text}}, access_, OAuthStamp::Fresh()),
         [delegate](const HttpResponse& r) {
             if (IsOk(r)) return Call(delegate.twitterSuccess);
             Log("twitter: the update failed (status {})", r.status);
             Call(delegate.twitterFailed);
         });
}

// All requests pass through here to get the timeout and the lifetime guard. The weak pointer
// expires with this object, so an answer that arrives later is dropped before `done` can touch a
// dead `this`; its delegate then hears nothing.
void Twitter::Send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    request.timeoutMs = config_.timeoutMs;
    std::weak_ptr<bool> alive = alive_;
    http_->Send(std::move(request), [alive, done](const HttpResponse& r) {
        if (alive.lock()) done(r);
    });
}

}  // namespace pibbet
