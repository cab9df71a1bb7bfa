/*
 * Turns each call into an HTTP request with a token for its purpose and hands the judged reply to
 * the caller's callback. The public methods build the request, choose the test for its reply and
 * pass both to Send, which sets the limits and records the request's id in inFlight_. That set is
 * what the destructor cancels and what FinishPending waits on. Replies come in later, so a
 * callback must not count on the state at the time of the call.
 */
#include "community/game_server.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "frame/token.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/multipart.h"
#include "services/player.h"

namespace pibbet {
namespace {

std::string WithoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

bool IsOkStatus(int status) {
    return status >= 200 && status < 300;
}

}  // namespace

// The parameter is moved from first, so everything after it reads config_; requests_ relies on
// config_ being declared before it in the class.
GameServer::GameServer(Http& http, GameServerConfig config, const Player& player)
    : http_(http),
      config_(std::move(config)),
      player_(player),
      requests_(WithoutTrailingSlash(config_.baseUrl)) {
    if (!config_.baseUrl.starts_with("https://")) {
        // The server speaks plain http today: tokens, ids and names travel readable.
        Log("game server: {} is not encrypted", config_.baseUrl);
    }
}

GameServer::~GameServer() {
    for (HttpRequestId id : *inFlight_) http_.Cancel(id);
}

std::string GameServer::Token(const char* purpose) const {
    // The device's clock is used only when the config supplies no function of its own. The user id
    // below is read at each call, so a token made after a login carries the new id.
    long long seconds =
        config_.tokenSeconds ? config_.tokenSeconds() : TokenSeconds(std::time(nullptr));
    return GetToken(purpose, config_.salt, player_.userID, seconds);
}

void GameServer::Send(HttpRequest request, std::function<void(const HttpResponse&)> handle) {
    request.timeoutMs = config_.timeoutMs;
    request.maxReplyBytes = kMaxServerReplyBytes;
    // The id is known only after http_.Send returns, but the callback is made before that, so both
    // share this cell.
    auto ids = std::make_shared<HttpRequestId>(0);
    // Held weakly: once the GameServer is gone the lock fails, and a late reply is dropped without
    // running the caller's callback.
    std::weak_ptr<std::set<HttpRequestId>> inFlight = inFlight_;
    *ids = http_.Send(std::move(request), [inFlight, ids, handle](const HttpResponse& reply) {
        auto live = inFlight.lock();
        if (!live) return;
        live->erase(*ids);
        handle(reply);
    });
    inFlight_->insert(*ids);
}

void GameServer::LoginWithGameCentre(const std::string& playerId, const std::string& alias,
                                     UserIdDone done) {
    Send(requests_.GameCentreLogin(Token("login"), playerId, alias),
         [done](const HttpResponse& r) { done(RepliedUserId(r, SuccessRule::MustBeTrue)); });
}

void GameServer::LoginWithSocial(const std::string& socialId, const std::string& userName,
                                 UserIdDone done) {
    Send(requests_.SocialLogin(Token("login"), socialId, userName),
         [done](const HttpResponse& r) { done(RepliedUserId(r, SuccessRule::Ignored)); });
}

void GameServer::LoginWithName(const std::string& socialId, const std::string& userName,
                               Done done) {
    Send(requests_.SocialLogin(Token("login"), socialId, userName),
         [done](const HttpResponse& r) { done(RepliedSuccess(r, SuccessRule::MissingIsSuccess)); });
}

void GameServer::ListLevels(const std::string& tail, LevelsDone done) {
    std::string sent = tail;
    // A malformed tail does not fail the call: the default list is fetched instead, and done gets
    // it like any other page.
    if (!IsListTail(sent)) {
        Log("game server: a list tail of the wrong form; the default one goes instead");
        sent = DefaultListTail();
    }
    Send(requests_.Levels(Token("levels"), sent),
         [done](const HttpResponse& r) { done(RepliedLevels(r, kLevelsPerPage)); });
}

void GameServer::DownloadLevel(long long levelId, Done done) {
    // Copied into the callback, so that it needs nothing of this object; each path through it
    // calls done once.
    std::filesystem::path path = CustomLevelPath();
    Send(requests_.Level(Token("level"), levelId), [done, path](const HttpResponse& r) {
        // An error page is no level: the last downloaded one stays.
        if (r.isError || !IsOkStatus(r.status)) {
            Log("game server: level download failed (status {})", r.status);
            done(false);
            return;
        }
        if (!WriteFileAtomically(path.string(), r.body)) {
            Log("game server: cannot write {}", path.string());
            done(false);
            return;
        }
        done(true);
    });
}

void GameServer::PublishLevel(const std::string& name, std::string_view levelFile, Done done) {
    Send(requests_.SaveMultipart(Token("save"), player_.userID, name, levelFile,
                                 MultipartBuilder::MakeBoundary()),
         [done](const HttpResponse& r) { done(RepliedSuccess(r, SuccessRule::MissingIsSuccess)); });
}

void GameServer::PublishFromSummary(const std::string& name, std::string_view levelFile,
                                    Done done) {
    Send(requests_.SaveForm(Token("save"), player_.userID, name, levelFile),
         [done](const HttpResponse& r) { done(RepliedSuccess(r, SuccessRule::MissingIsSuccess)); });
}

void GameServer::RateLevel(long long levelId, int rating, Done done) {
    Send(requests_.Rate(Token("rate"), levelId, rating, player_.userID),
         [done](const HttpResponse& r) { done(RepliedSuccess(r, SuccessRule::MissingIsSuccess)); });
}

void GameServer::ReportLevel(long long levelId, Done done) {
    Send(requests_.Report(Token("report"), levelId, player_.userID),
         [done](const HttpResponse& r) { done(RepliedSuccess(r, SuccessRule::MissingIsSuccess)); });
}

void GameServer::SendAnalytics(const std::string& uuid, const Pairs& pairs,
                               std::function<void(bool success)> done) {
    // With nothing to send, done is not called at all, so a caller must not wait for it.
    if (pairs.empty()) return;
    Send(requests_.Analytic(Token("analytic"), uuid, pairs),
         [done](const HttpResponse& r) { done(RepliedSuccess(r, SuccessRule::MustBeTrue)); });
}

// Polls the web client itself, so replies and their callbacks run inside this loop; requests those
// callbacks start are waited for too, under the same deadline. The time is checked only between
// rounds, so a limit of 100 ms can be overrun by one poll and one 5 ms sleep, while 0 returns
// without polling. Whatever is left stays in inFlight_ for the destructor to cancel.
void GameServer::FinishPending(int timeoutMs) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!inFlight_->empty() && std::chrono::steady_clock::now() < until) {
        http_.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace pibbet
