// The game-centre service: the local player, leaderboards and achievements.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pibbet {

class Alerts;
class Timers;

struct GameCentrePlayer {
    std::string playerID;
    std::string alias;
};

class GameCentre {
public:
    virtual ~GameCentre() = default;
    // Answers once the service is ready (true) or cannot start (false), between frames.
    // May be called again at every resume.
    virtual void Init(std::function<void(bool ready)> done) = 0;
    // nullopt when nobody is signed in.
    virtual void LoadLocalPlayer(std::function<void(std::optional<GameCentrePlayer>)> done) = 0;
    // Fire and forget; the service keeps the best score of each category.
    virtual void SetHighScore(const std::string& category, std::int64_t value) = 0;
    virtual void UnlockAchievement(const std::string& identifier, bool showsCompletionBanner) = 0;
    virtual void ShowLeaderboards() = 0;
    virtual void ShowAchievements() = 0;
};

// The desktop's game centre: the player is this computer's user, with a stable id; scores
// and achievements are kept in "gamecentre.json" in the documents folder; its screens are
// plain lists in an alert.
std::unique_ptr<GameCentre> CreateLocalGameCentre(std::filesystem::path documents, Alerts& alerts,
                                                  Timers& timers);

}  // namespace pibbet
