// The analytics uploader: sends what was posted to the analytics board to the game server
// every 120 seconds of frame time and when the application exits.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/blackboard.h"

namespace pibbet {

class Player;

// The game-server request that carries the board; built by the server protocol.
class AnalyticsUploader {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    virtual ~AnalyticsUploader() = default;
    // Sends the install id and the id/value pairs in order. `done` runs once, between
    // frames, true only for a reply that reports success.
    virtual void SendAnalytics(const std::string& uuid, const Pairs& pairs,
                               std::function<void(bool success)> done) = 0;
};

class AnalyticsManager {
public:
    static constexpr double kUploadInterval = 120;

    AnalyticsManager(Blackboard& analyticsBoard, const Player& player);
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    void Init() { timer = 0; }
    // dt: the capped frame time.
    void Update(double dt);
    // Sends every id modified since the last success, each with its value now; nothing
    // when none is. A failure keeps them for the next upload.
    void SendInformation();

    Blackboard& blackboard;  // the analytics board
    double timer = 0;        // seconds since the last upload
    AnalyticsUploader* uploader = nullptr;

private:
    const Player& player_;
    // Replies that come back after the manager is gone find this expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pibbet
