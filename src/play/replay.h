// Recorded runs on the command line: --record FILE writes the input of the whole run from
// start-up, on whatever screen (platform/input_recording.h); --replay FILE plays it back
// headless. A run that started in a level (--level, --level-file) ends once the level's
// end-goal sequence is over, with "finished <level> <seconds>" (and "with the collectible"
// when the run took it); any other run when its input ends.
#pragma once

#include <optional>
#include <string>

#include "platform/input_recording.h"

namespace pibbet {

class GameFrame;
class GameplayState;

struct ReplayOptions {
    std::optional<std::string> record;
    std::optional<std::string> replay;
    std::string error;  // set when an option is malformed
};

// Removes --record and --replay with their values from argv (argc shrinks).
ReplayOptions ExtractReplayOptions(int& argc, char** argv);
std::string ReplayOptionsHelp();

// The level of the run once its spider has reached the end goal, else none. The guided level
// is found on its way out, as it hands over to level 1.
const GameplayState* LevelAtItsEndGoal(GameFrame& game);

class ReplayPlayer {
public:
    // levelLabel names the level the run starts in; empty for a run from start-up.
    ReplayPlayer(GameFrame& game, ParsedReplay replay, std::string levelLabel = "");
    // The app's input source: hands the stage the next frame's input and gives the frame's
    // clock step in ms; nothing once the run is over.
    std::optional<double> NextFrame();
    // Prints the closing line (once) and gives the exit code: for a level, 0 when its end
    // goal was reached and 1 otherwise; 0 for a run from start-up.
    int Finish();
    // "finished <level> <seconds>", "stopped in <phase>" or "played <n> frames".
    const std::string& Outcome() const { return outcome_; }

private:
    bool CheckFinished();
    // A run from start-up tells the log of each level it finishes on the way.
    void LogLevelsFinished();
    std::string StoppedIn() const;

    GameFrame& game_;
    InputPlayback input_;
    std::string levelLabel_;
    std::string outcome_;
    const void* lastFinished_ = nullptr;
    int exitCode_ = 1;
    bool printed_ = false;
};

}  // namespace pibbet
