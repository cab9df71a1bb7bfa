// The game server's client: every request goes through the platform's web client, carries
// a fresh token for its purpose word, and reports once, between frames, whether its reply
// passed its test. Nothing blocks a frame; no request is retried here.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "community/server_replies.h"
#include "community/server_requests.h"
#include "frame/save_files.h"
#include "frame/server_links.h"
#include "platform/http.h"
#include "services/analytics_manager.h"

namespace pibbet {

class Player;

struct GameServerConfig {
    std::string baseUrl;              // scheme and host
    std::string salt;                 // the token's; never logged
    std::filesystem::path temporary;  // where a downloaded level lands as "custom.lvl"
    int timeoutMs = kHttpTimeoutMs;
    // The token's seconds; empty: the device's clock and zone.
    std::function<long long()> tokenSeconds;
};

class GameServer : public GameServerLogin, public AnalyticsUploader {
public:
    using Done = std::function<void(bool ok)>;
    using UserIdDone = std::function<void(std::optional<long long> userId)>;
    using LevelsDone = std::function<void(std::optional<std::vector<LevelRecord>>)>;

    // The user id of every request is the player's at the moment it is sent.
    GameServer(Http& http, GameServerConfig config, const Player& player);
    ~GameServer() override;  // drops the requests still under way
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    void LoginWithGameCentre(const std::string& playerId, const std::string& alias,
                             UserIdDone done) override;
    // The social login: any reply with a usable `UserID` links the account.
    void LoginWithSocial(const std::string& socialId, const std::string& userName, UserIdDone done);
    // The account name dialog: only `Success` false refuses the name.
    void LoginWithName(const std::string& socialId, const std::string& userName, Done done);
    // tail: DefaultListTail() or a BuiltListTail, as the browser kept it.
    void ListLevels(const std::string& tail, LevelsDone done);
    // The reply's body replaces CustomLevelPath() before `done` runs.
    void DownloadLevel(long long levelId, Done done);
    // The per-level menu's publish of an own level ("<name>.lvl", read whole).
    void PublishLevel(const std::string& name, std::string_view levelFile, Done done);
    // The summary's publish.
    void PublishFromSummary(const std::string& name, std::string_view levelFile, Done done);
    // rating: 1 like, -1 dislike.
    void RateLevel(long long levelId, int rating, Done done);
    void ReportLevel(long long levelId, Done done);
    void SendAnalytics(const std::string& uuid, const Pairs& pairs,
                       std::function<void(bool success)> done) override;

    std::filesystem::path CustomLevelPath() const {
        return config_.temporary / kTemporaryLevelFile;
    }
    // Waits, at most timeoutMs, for the requests under way: the exit's analytics upload.
    void FinishPending(int timeoutMs);

private:
    std::string Token(const char* purpose) const;
    void Send(HttpRequest request, std::function<void(const HttpResponse&)> handle);

    Http& http_;
    GameServerConfig config_;
    const Player& player_;
    ServerRequests requests_;
    std::shared_ptr<std::set<HttpRequestId>> inFlight_ =
        std::make_shared<std::set<HttpRequestId>>();
};

}  // namespace pibbet
