// The frame's listeners on the platform: the lifecycle (store start, the game-centre login,
// the analytics upload at exit), the accelerometer's shake that switches the controls, and
// the store's transactions that credit and debit gumdrop packs.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/events.h"
#include "platform/game_centre.h"
#include "platform/store.h"

namespace pibbet {

class GameFrame;
class GameServerLogin;
class Stage;

inline constexpr const char* kChangeControlsSound = "change_controls.mp3";

class PlatformEvents {
public:
    // The sum of |x|, |y| and |z| in g above which a reading is a shake. A phone at rest
    // reads 1 g in all, up to 1.73 in the sum when tilted on two axes.
    static constexpr double kShakeThreshold = 1.5;
    static constexpr double kShakeDebounceMs = 750;
    static constexpr int kShakesBeforeNotice = 3;

    explicit PlatformEvents(GameFrame& game);
    PlatformEvents(const PlatformEvents&) = delete;
    PlatformEvents& operator=(const PlatformEvents&) = delete;

    // Start-up: the lifecycle and accelerometer listeners, and the effect a shake plays.
    void Listen(Stage& stage);

    void OnSystemEvent(const SystemEvent& event);
    void OnAccelerometer(const AccelerometerEvent& event);
    void OnStoreTransaction(const StoreTransaction& transaction);
    void OnLocalPlayerLoaded(const std::optional<GameCentrePlayer>& player);
    void OnLoginResponse(std::optional<long long> userId);

    // The game server's login; none: the game-centre player stays unlinked.
    GameServerLogin* login = nullptr;
    double shakeThreshold = kShakeThreshold;
    double lastShakeTime = 0;  // ms

private:
    void StartStore();
    void StartGameCentreLogin();

    GameFrame& game_;
    // Store transaction ids already credited and finished: a store that reports one again
    // credits nothing more.
    std::set<std::string> settled_;
    // Answers that come back after the frame is gone find this expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pibbet
