// One attempt at a built-in level in a fresh headless game (no window, no renderer): played
// back from a recording exactly as "pibbet --headless --replay" plays it, or driven frame by
// frame by a steering rule whose touches are recorded in the same form.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/events.h"
#include "play/replay.h"

namespace pibbet {

class GameplayState;

struct LevelRunResult {
    // The level clock when the end goal was reached.
    std::optional<double> finishTime;
    // The nearest the spider came to the end goal.
    double closest = 1e9;
    int deaths = 0;
    bool collected = false;  // the level's collectible was taken
    double closestToCollectible = 1e9;
    std::vector<ReplayFrame> frames;  // what was played, up to the end goal
};

// Sees the level after every frame in which it takes touches.
using PlayWatch = std::function<void(long frame, const GameplayState&)>;
// Adds the touches of one frame; frame counts from the first frame the level takes touches.
using PlayDriver =
    std::function<void(long frame, const GameplayState&, std::vector<TouchEvent>& touches)>;

LevelRunResult RunLevel(int level, const ParsedReplay& replay, const PlayWatch& watch = {});
// Stops at the end goal or after maxFrames frames of the level.
LevelRunResult DriveLevel(int level, const PlayDriver& drive, long maxFrames);

// The text of a replay file.
std::string FormatReplay(const std::vector<ReplayFrame>& frames);

}  // namespace pibbet
