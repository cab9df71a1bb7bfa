/*
 * Each service runs an HTTP server on its own thread and a free loopback port. Handle takes a GET
 * or POST under the mutex, records it, then answers 500 for a refused path or passes it to the
 * subclass's Route. The social network's Route compares a code or token, while the micro-blog's
 * computes the OAuth signature again from the request. A subclass destructor must call Stop, so
 * that the thread has ended before the members Route reads are destroyed.
 */
#include "common/fakes/fake_social_services.h"

#include <httplib.h>

#include <chrono>

#include "platform/oauth1.h"

namespace pibbet {
namespace {

std::string Param(const httplib::Request& req, const char* key) {
    return req.has_param(key) ? req.get_param_value(key) : "";
}

// A header value's escapes decoded; a "+" stays one (the server may have decoded the value
// once already, and a signature holds "+").
std::string HeaderDecode(const std::string& text) {
    std::string plus;
    for (char c : text) plus += c == '+' ? std::string("%2B") : std::string(1, c);
    return PercentDecode(plus);
}

// The pairs of an Authorization header "OAuth k="v", ...", decoded.
KeyValues AuthorizationPairs(const std::string& header) {
    // For a="1", b="2" after the prefix, the first pass finds eq at 1 and the closing quote at 4,
    // takes a and 1, and moves to b at 7. A pair without its closing quote ends the parse and
    // keeps those before it.
    KeyValues pairs;
    if (!header.starts_with("OAuth ")) return pairs;
    std::string rest = header.substr(6);
    size_t at = 0;
    while (at < rest.size()) {
        size_t eq = rest.find("=\"", at);
        size_t end = eq == std::string::npos ? eq : rest.find('"', eq + 2);
        if (end == std::string::npos) break;
        std::string key = rest.substr(at, eq - at);
        pairs.emplace_back(HeaderDecode(key), HeaderDecode(rest.substr(eq + 2, end - eq - 2)));
        at = rest.find_first_not_of(", ", end + 1);
    }
    return pairs;
}

std::string Find(const KeyValues& pairs, const std::string& key) {
    for (const auto& [k, v] : pairs) {
        if (k == key) return v;
    }
    return "";
}

}  // namespace

FakeService::FakeService() : http_(std::make_unique<httplib::Server>()) {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    http_->Get(".*", handle);
    http_->Post(".*", handle);
    // One request a connection: a connection kept open would hold the stop for seconds.
    http_->set_keep_alive_max_count(1);
    // Binding here and not on the thread means the port is known before the constructor returns;
    // the wait below holds it until the server runs.
    port_ = http_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeService::~FakeService() {
    Stop();
}

void FakeService::Stop() {
    http_->stop();
    // Stop runs twice, from the subclass destructor and then from the base one; after the first
    // join the thread is no longer joinable.
    if (thread_.joinable()) thread_.join();
}

std::string FakeService::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<RecordedRequest> FakeService::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> FakeService::To(const std::string& path) const {
    std::vector<RecordedRequest> to;
    // Requests locks and returns a copy, so this method must not hold the lock itself: the mutex
    // is not recursive.
    for (const RecordedRequest& r : Requests()) {
        if (r.path == path) to.push_back(r);
    }
    return to;
}

void FakeService::Refuse(const std::string& path) {
    std::lock_guard lock(mutex_);
    refused_.insert(path);
}

void FakeService::Handle(const httplib::Request& req, httplib::Response& res) {
    // Held until Route returns, so a Route must not call Requests, To or Refuse, which would lock
    // again.
    std::lock_guard lock(mutex_);
    RecordedRequest record{req.method, req.target, req.path, {}, req.body, {}};
    for (const auto& [name, value] : req.headers) record.headers.emplace_back(name, value);
    // Recorded before the refusal check, so a test sees refused requests too.
    requests_.push_back(std::move(record));
    if (refused_.count(req.path)) {
        res.status = 500;
        res.set_content("refused", "text/plain");
        return;
    }
    Route(req, res);
}

void FakeSocialNetwork::Route(const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/oauth/access_token") {
        // The exchange comes before the token check because the client has no token yet. The
        // library puts query and form fields in the same parameters, so the code may arrive either
        // way.
        if (Param(req, "code") != code) {
            res.status = 400;
            res.set_content(R"({"error":"bad code"})", "application/json");
            return;
        }
        res.set_content(R"({"access_token":")" + token + R"("})", "application/json");
        return;
    }
    if (Param(req, "access_token") != token) {
        res.status = 401;
        res.set_content(R"({"error":"no token"})", "application/json");
        return;
    }
    if (req.path == "/me") return res.set_content(userInfo, "application/json");
    if (req.path == "/me/feed") return res.set_content(R"({"id":"post-1"})", "application/json");
    res.status = 404;
}

// Builds the signed text from the method, the address, the header's OAuth pairs and the form
// fields, then compares signatures. One changed field or a different token secret gives another
// result.
bool FakeMicroBlog::SignatureOk(const httplib::Request& req, const std::string& tokenSecret) const {
    KeyValues oauth = AuthorizationPairs(req.get_header_value("Authorization"));
    KeyValues params;
    for (const auto& [k, v] : oauth) {
        // The signature is left out because it cannot be part of the text it signs.
        if (k != "oauth_signature") params.emplace_back(k, v);
    }
    for (const auto& [k, v] : SplitFormText(req.body)) {
        params.emplace_back(PercentDecode(k), PercentDecode(v));
    }
    if (Find(oauth, "oauth_consumer_key") != consumerKey) return false;
    const std::string base = OAuthBaseString(req.method, Url() + req.path, params);
    return OAuthSignature(base, consumerSecret, tokenSecret) == Find(oauth, "oauth_signature");
}

void FakeMicroBlog::Route(const httplib::Request& req, httplib::Response& res) {
    KeyValues oauth = AuthorizationPairs(req.get_header_value("Authorization"));
    auto refuse = [&res] {
        res.status = 401;
        res.set_content("bad signature", "text/plain");
    };
    if (req.path == "/oauth/request_token") {
        // No token exists at this step, so the token secret is empty. The callback must be in the
        // Authorization header; one sent in the body is refused.
        if (!SignatureOk(req, "") || Find(oauth, "oauth_callback").empty()) return refuse();
        return res.set_content("oauth_token=" + requestToken + "&oauth_token_secret=" +
                                   requestSecret + "&oauth_callback_confirmed=true",
                               "text/plain");
    }
    if (req.path == "/oauth/access_token") {
        // This step is signed with the request token's secret, and the verifier shows that the
        // user's approval came back to the client.
        if (Find(oauth, "oauth_token") != requestToken || !SignatureOk(req, requestSecret) ||
            Find(oauth, "oauth_verifier") != verifier) {
            return refuse();
        }
        return res.set_content("oauth_token=" + accessToken + "&oauth_token_secret=" +
                                   accessSecret + "&user_id=77&screen_name=pibbetfan",
                               "text/plain");
    }
    if (req.path == "/1/statuses/update.json") {
        if (Find(oauth, "oauth_token") != accessToken || !SignatureOk(req, accessSecret)) {
            return refuse();
        }
        // Reached only after the token and signature pass, so statuses holds accepted posts in
        // order and no refused ones.
        statuses.push_back(FormValue(req.body, "status"));
        return res.set_content(R"({"id":1})", "application/json");
    }
    res.status = 404;
}

}  // namespace pibbet
