/*
 * Runs the OAuth code login for a desktop and then sends graph requests with the token it yields.
 * Login opens the authorisation page in the pop-up, OnPageRequest picks out the return address and
 * checks its state, and Exchange trades the code for the token. Request adds that token to its
 * parameters. Both kinds of request go out through Send, which tracks them for cancelling, and
 * every outcome reaches the one listener through Session or Answer.
 */
#include <nlohmann/json.hpp>
#include <set>

#include "platform/log.h"
#include "platform/oauth1.h"
#include "platform/social_sdk.h"
#include "platform/uuid.h"
#include "platform/web_popup.h"

namespace pibbet {
namespace {

// The limit of 262144 bytes applies to each reply, of the token exchange as of graph requests.
constexpr size_t kMaxReplyBytes = 256 * 1024;

class DesktopSocialSdk : public SocialSdk {
public:
    DesktopSocialSdk(WebPopup& popup, Http& http, SocialSdkConfig config)
        : popup_(popup), http_(http), config_(std::move(config)) {}
    // The callbacks of unanswered requests hold this object's address, so the requests are
    // cancelled with it.
    ~DesktopSocialSdk() override {
        for (HttpRequestId id : *pending_) http_.Cancel(id);
    }

    // The listener is stored first because a pop-up that does not open reports loginFailed before
    // Login returns. state_ is new for each login, so a return from an earlier one no longer
    // matches. Permissions are joined by commas: {"a", "b"} gives "a,b".
    void Login(const std::string& appId, const std::vector<std::string>& permissions,
               SocialListener listener) override {
        listener_ = std::move(listener);
        appId_ = appId;
        state_ = RandomUuid();
        redirect_ = popup_.CallbackAddress(config_.loginPage);
        std::string scope;
        for (const std::string& p : permissions) scope += (scope.empty() ? "" : ",") + p;
        const std::string url = config_.loginPage + "?" +
                                EncodeForm({{"client_id", appId},
                                            {"redirect_uri", redirect_},
                                            {"state", state_},
                                            {"response_type", "code"},
                                            {"scope", scope}});
        popup_.Open(url, 0, 0, 320, 480,
                    [this](const std::string& address) { return OnPageRequest(address); });
        if (!popup_.IsOpen()) Session("loginFailed");
    }

    // Without a token the error, with an empty response, reaches the listener before this returns.
    void Request(const std::string& path, HttpMethod method, const KeyValues& params) override {
        if (token_.empty()) return Answer(true, "");
        KeyValues all = params;
        all.emplace_back("access_token", token_);
        HttpRequest request{.method = method, .url = config_.graphUrl + "/" + path};
        // A POST carries parameters and token in its body, any other method in the address: "me"
        // with {"fields", "name"} becomes "/me?fields=name&access_token=...".
        if (method == HttpMethod::Post) {
            request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
            request.body = EncodeForm(all);
        } else {
            request.url += "?" + EncodeForm(all);
        }
        Send(std::move(request), [this](const HttpResponse& r) {
            // Any status from 200 to 299 is a success. The body is passed on for errors too, so
            // the listener can read the reason.
            Answer(r.isError || r.status < 200 || r.status >= 300, r.body);
        });
    }

private:
    // Only the return to our own callback address counts, and only with the state we sent.
    bool OnPageRequest(const std::string& address) {
        // The "?" belongs to the match: with a redirect ending in "/cb", "/cb?code=5" is taken but
        // "/cbx?code=5" is not.
        if (!address.starts_with(redirect_ + "?")) return true;
        // Closed before any event goes out; later, it could close a pop-up that the listener had
        // just opened with a new Login.
        popup_.Close();
        const std::string query = address.substr(redirect_.size() + 1);
        const std::string code = FormValue(query, "code");
        if (FormValue(query, "state") != state_) {
            Log("social login: a return that is not the one asked for was ignored");
            Session("loginFailed");
        } else if (code.empty()) {
            Session("loginCancelled");
        } else {
            Exchange(code);
        }
        return false;
    }

    // OAuth wants the same redirect_uri here as in the login request, hence the stored redirect_.
    void Exchange(const std::string& code) {
        HttpRequest request{.method = HttpMethod::Post,
                            .url = config_.graphUrl + "/oauth/access_token"};
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        request.body = EncodeForm({{"client_id", appId_},
                                   {"redirect_uri", redirect_},
                                   {"client_secret", config_.appSecret},
                                   {"code", code}});
        Send(std::move(request), [this](const HttpResponse& r) {
            // With exceptions off, a malformed reply parses to a discarded value, for which
            // is_object is false. That test has to come before the lookups, and is_string before
            // the get.
            nlohmann::json reply = nlohmann::json::parse(r.body, nullptr, false);
            if (r.isError || r.status != 200 || !reply.is_object() ||
                !reply.contains("access_token") || !reply["access_token"].is_string() ||
                reply["access_token"].get<std::string>().empty()) {
                Log("social login: no token came back");
                return Session("loginFailed");
            }
            // Set before the event, so the listener can call Request from within it.
            token_ = reply["access_token"].get<std::string>();
            Session("login");
        });
    }

    // The callback is built before the id exists, so both share a cell that is filled when
    // http_.Send returns. pending expires with this object, and a reply arriving after that is
    // dropped before done can touch it. The id is erased before done runs, so a request being
    // answered is no longer up for cancelling.
    void Send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
        request.timeoutMs = config_.timeoutMs;
        request.maxReplyBytes = kMaxReplyBytes;
        auto id = std::make_shared<HttpRequestId>(0);
        std::weak_ptr<std::set<HttpRequestId>> pending = pending_;
        *id = http_.Send(std::move(request), [pending, id, done](const HttpResponse& r) {
            auto live = pending.lock();
            if (!live) return;
            live->erase(*id);
            done(r);
        });
        pending_->insert(*id);
    }

    // The test matters because calling an empty std::function throws.
    void Session(const char* phase) {
        if (listener_) listener_({.type = SocialEvent::Type::Session, .phase = phase});
    }
    void Answer(bool isError, std::string response) {
        if (listener_) {
            listener_({.type = SocialEvent::Type::Request,
                       .isError = isError,
                       .response = std::move(response)});
        }
    }

    WebPopup& popup_;
    Http& http_;
    SocialSdkConfig config_;
    SocialListener listener_;
    std::string appId_, state_, redirect_;
    std::string token_;  // secret
    // This object is the sole lasting owner; the callbacks hold weak references and so can tell
    // whether it still lives.
    std::shared_ptr<std::set<HttpRequestId>> pending_ = std::make_shared<std::set<HttpRequestId>>();
};

}  // namespace

// popup and http are kept by reference and must outlive the SDK, whose destructor still calls
// http.
std::unique_ptr<SocialSdk> CreateDesktopSocialSdk(WebPopup& popup, Http& http,
                                                  SocialSdkConfig config) {
    return std::make_unique<DesktopSocialSdk>(popup, http, std::move(config));
}

}  // namespace pibbet
