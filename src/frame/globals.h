// The game's global flags and tables: one object, owned by the app and handed to whoever
// needs it, so that every test starts from a fresh one.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "core/power_ups.h"
#include "frame/state_ids.h"
#include "services/analytics_manager.h"
#include "services/blackboard.h"
#include "services/medal_manager.h"
#include "services/player.h"

namespace pibbet {

// One built-in level's stored result.
struct LevelProgress {
    double bestTime = -1;  // -1 never finished, 0 finished with a power-up only
    double score = 0;
    bool collectible = false;  // "t" in progress.dat
};

inline constexpr int kBuiltInLevelCount = 90;

struct Globals {
    // Device class, decided once at start-up.
    bool deviceIsIPad = false;
    bool deviceIsAndroid = false;

    bool vibrateOn = true;
    bool timerOn = false;
    int controlsChanged = 0;

    // The level select opens its page, the medal manager names its analytics id after it.
    int lastLevelPlayed = -1;

    // Levels 1 to 90; slot 0 is unused.
    std::array<LevelProgress, kBuiltInLevelCount + 1> playerProgress{};
    // The player's own ratings by server level id: "1" like, "0" dislike.
    std::map<long long, std::string> storedRatings;

    PowerUpFlags powerUps;

    // The preferred control scheme, "P" (player to finger) or "A" (analog stick).
    std::string controlPreference = "P";

    // Kept from one visit of the play and pause screens to the next.
    StateId gameplayReturnState = State_LevelSelect;
    StateId pauseReturnState = State_LevelSelect;

    // The level file the next level editor opens; none for a new level.
    std::optional<std::string> editorLevelPath;

    // Custom levels, kept for the whole run.
    bool customLevelBeaten = false;
    bool lastChanceSave = false;
    std::optional<std::string> tempLevelName;
    bool showEditorTutorial = false;

    // The stat boards, the player profile and the managers that read the boards.
    Blackboard medalBlackboard;
    Blackboard analyticsBlackboard;
    Player player{analyticsBlackboard};
    MedalManager medalManager{medalBlackboard, analyticsBlackboard, player, lastLevelPlayed};
    AnalyticsManager analyticsManager{analyticsBlackboard, player};
};

}  // namespace pibbet
