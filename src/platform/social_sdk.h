// The social network's SDK: a login with a permission list, graph requests, and the events
// that answer them, all on the game thread.
//
//   sdk->Login(appId, {"publish_stream"}, [](const SocialEvent& e) { ... });
//   sdk->Request("me");                                  // later: a Request event
//   sdk->Request("me/feed", HttpMethod::Post, {{"name", "..."}});
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/http.h"
#include "platform/url.h"

namespace pibbet {

class WebPopup;

struct SocialEvent {
    enum class Type { Session, Request, Dialog };
    Type type = Type::Session;
    std::string phase;  // sessions: "login", "loginCancelled" or "loginFailed"
    bool isError = false;
    std::string response;  // requests: the reply's text
};
using SocialListener = std::function<void(const SocialEvent&)>;

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual void Login(const std::string& appId, const std::vector<std::string>& permissions,
                       SocialListener listener) = 0;
    // Answered by a Request event to the login's listener; an error before a login.
    virtual void Request(const std::string& path, HttpMethod method = HttpMethod::Get,
                         const KeyValues& params = {}) = 0;
};

struct SocialSdkConfig {
    std::string loginPage;  // the network's authorisation page
    std::string graphUrl;   // the graph's base address, no trailing "/"
    std::string appSecret;  // secret; exchanges the login's code for a token
    int timeoutMs = kHttpTimeoutMs;
};

// The desktop has no SDK of the network: the login page opens in the system browser through
// the pop-up, its return to the loopback address carries a code (checked against the state
// sent with it), which the graph exchanges for the token the requests then carry. The token
// is kept in memory only.
std::unique_ptr<SocialSdk> CreateDesktopSocialSdk(WebPopup& popup, Http& http,
                                                  SocialSdkConfig config);

}  // namespace pibbet
