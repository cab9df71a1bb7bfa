// One attempt at a built-in level in a fresh headless game (no window, no renderer): played
// back from a recording exactly as "pibbet --headless --replay" plays it, or driven frame by
// frame by a steering rule whose touches are recorded in the same form.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/events.h"
#include "play/gameplay_state.h"
#include "play/replay.h"

namespace pibbet {

class Spider;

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

// What a steering rule sees of the level before a frame: the phase, the spider, and the
// finger scheme's numbers (where the controls last saw the spider, in touch coordinates).
struct DriveView {
    Phase phase = Phase_WaitForTouch;
    const Spider* spider = nullptr;
    Vector2 lastKnownPosition;
    double dragMax = 0;
    double aspectRatio = 1.5;
    // Where the guided level's orb waits for the spider at its spot, while it leads.
    std::optional<Vector2> guide;
};

// Sees the level after every frame in which it takes touches.
using PlayWatch = std::function<void(long frame, const GameplayState&)>;
// Adds the touches of one frame; frame counts from the first frame the level takes touches.
using PlayDriver =
    std::function<void(long frame, const DriveView&, std::vector<TouchEvent>& touches)>;

// The level as the whole game has it when it first takes touches: the frames that led
// there (a tutorial card tapped away) and what a Level alone needs to go on from there.
struct LevelStart {
    std::vector<ReplayFrame> frames;  // before the level's frame 0
    double clockMs = 0;               // the clock before the level's frame 0
    BoundsBox cameraRect;
    Vector2 lastKnownPosition;
    bool wasTouched = false;
    Phase phase = Phase_WaitForTouch;
    double aspectRatio = 1.5, dragMin = 0, dragMax = 0;
};
// Plays the whole game up to the level's frame 0.
std::optional<LevelStart> FindLevelStart(int level);

LevelRunResult RunLevel(int level, const ParsedReplay& replay, const PlayWatch& watch = {});
// Stops at the end goal or after maxFrames frames of the level.
LevelRunResult DriveLevel(int level, const PlayDriver& drive, long maxFrames);

}  // namespace pibbet
