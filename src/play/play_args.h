// The arguments of the play layer's screens, as their pushes carry them.
#pragma once

#include <optional>
#include <string>

#include "core/value.h"
#include "frame/state_ids.h"

namespace pibbet {

// A level to play. The return state lasts from one visit of the play state to the next (the
// pause menu keeps a copy): a push without one keeps the last.
struct GameplayArgs {
    Value level;  // a built-in index or a server id (a number), or a level file's path
    std::optional<StateId> returnState;
    // A level opened from the command line plays at once, without the opening story.
    bool openingStory = true;
};

// The tutorial card of a built-in level.
struct TutorialArgs {
    int levelIndex = 0;
};

// The finish of a level, worked out by the play state at the end goal; the summary shows and
// records it.
struct SummaryArgs {
    StateId returnState = State_LevelSelect;
    double time = 0;  // 0 when a power-up was in force at the end
    bool powerUpUsed = false;
    // A built-in level, or a downloaded level's server id; none for own levels and test plays.
    std::optional<long long> levelIndex;
    std::string levelName;     // as shown: blanks for underscores
    bool gotFlyToken = false;  // the collectible was taken in this attempt
    // The own level's name as its file and listing line have it; none: taken from levelName.
    std::optional<std::string> levelKey;
};

}  // namespace pibbet
