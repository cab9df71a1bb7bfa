/*
 * Strips the replay options from the command line and plays a recorded input back frame by frame.
 * NextFrame first looks at where the last frame left the level, then hands the stage its next
 * input. With a level label, CheckFinished fixes the closing line and exit code in outcome_, and a
 * filled outcome_ marks the run as decided. Without a label, finished levels are only logged and
 * the input's length decides. Finish fills in any outcome still open and prints it.
 */
#include "play/replay.h"

#include <fmt/format.h>

#include <cstdio>
#include <string_view>

#include "frame/game_frame.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "play/gameplay_state.h"
#include "world/fly_token.h"

namespace pibbet {
namespace {

const char* PhaseName(Phase phase) {
    switch (phase) {
        case Phase_Pan:
            return "Phase_Pan";
        case Phase_Fade:
            return "Phase_Fade";
        case Phase_WaitForTouch:
            return "Phase_WaitForTouch";
        case Phase_Play:
            return "Phase_Play";
        case Phase_Dying:
            return "Phase_Dying";
        case Phase_Transport:
            return "Phase_Transport";
        case Phase_Complete:
            return "Phase_Complete";
    }
    return "unknown";
}

}  // namespace

// Kept arguments move down over the removed ones: "game --replay f --level 3" becomes "game
// --level 3", and argc goes from 5 to 3.
ReplayOptions ExtractReplayOptions(int& argc, char** argv) {
    ReplayOptions options;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg != "--record" && arg != "--replay") {
            argv[kept++] = argv[i];
            continue;
        }
        if (i + 1 >= argc) {
            options.error = std::string(arg) + " needs a file";
            break;
        }
        (arg == "--record" ? options.record : options.replay) = argv[++i];
    }
    if (options.record && options.replay)
        options.error = "--record and --replay exclude each other";
    argc = kept;
    // Restores the null that ends argv, now at the shortened count.
    argv[argc] = nullptr;
    return options;
}

std::string ReplayOptionsHelp() {
    return "  --record FILE      write the input of the whole run, every frame, to FILE\n"
           "  --replay FILE      play FILE back headless from start-up (or in --level's level,\n"
           "                     exiting 0 once its end goal is reached)\n";
}

ReplayPlayer::ReplayPlayer(GameFrame& game, ParsedReplay replay, std::string levelLabel)
    : game_(game), input_(std::move(replay.frames)), levelLabel_(std::move(levelLabel)) {}

// The stack is asked first. The state on its way out counts only if it is a play state that
// reached its goal.
const GameplayState* LevelAtItsEndGoal(GameFrame& game) {
    const GameplayState* lowest = game.states.FindLowest<GameplayState>(State_Gameplay);
    if (lowest && lowest->ReachedEndGoal()) return lowest;
    auto* leaving = dynamic_cast<const GameplayState*>(game.states.exitingState());
    return leaving && leaving->ReachedEndGoal() ? leaving : nullptr;
}

bool ReplayPlayer::CheckFinished() {
    const GameplayState* play = LevelAtItsEndGoal(game_);
    if (!play) return false;
    outcome_ = fmt::format("finished {} {:.3f}", levelLabel_, play->timeAttackTimer);
    const FlyToken* token = play->level->collectible();
    if (token && token->grabbed) outcome_ += " with the collectible";
    exitCode_ = 0;
    return true;
}

void ReplayPlayer::LogLevelsFinished() {
    const GameplayState* play = LevelAtItsEndGoal(game_);
    // Called every frame, so the remembered address keeps one finish from being logged again and
    // again.
    if (!play || play == lastFinished_) return;
    lastFinished_ = play;
    Log("replay: level {} finished in {:.3f} s in frame {}",
        play->levelIndex ? fmt::format("{}", *play->levelIndex) : play->levelName,
        play->timeAttackTimer, input_.Played());
}

std::optional<double> ReplayPlayer::NextFrame() {
    if (levelLabel_.empty()) {
        LogLevelsFinished();
        return input_.Next(game_.stage);
    }
    if (outcome_.empty()) CheckFinished();
    if (outcome_.empty()) return input_.Next(game_.stage);
    // A finished run goes on through the end-goal sequence, until the level hands over.
    auto* play = game_.states.FindLowest<GameplayState>(State_Gameplay);
    // The level has handed over once it is off the stack or its end timer has run out.
    if (!play || play->endTimer <= 0) return std::nullopt;
    if (std::optional<double> step = input_.Next(game_.stage)) return step;
    // The recording may end before the end-goal sequence does; plain device frames then keep the
    // clock going.
    return game_.stage.Device().FrameMs();
}

std::string ReplayPlayer::StoppedIn() const {
    auto* play = game_.states.FindLowest<GameplayState>(State_Gameplay);
    return fmt::format("stopped in {}", play ? PhaseName(play->internalState) : "no level");
}

int ReplayPlayer::Finish() {
    // The goal may have been reached in the very last frame, after NextFrame looked, so a level
    // run is checked once more. Failing that, exitCode_ keeps its initial 1.
    if (outcome_.empty() && !levelLabel_.empty() && !CheckFinished()) outcome_ = StoppedIn();
    if (outcome_.empty()) {
        // A run from start-up has no goal of its own: it is over when its input is, or where
        // --frames stops it.
        outcome_ = fmt::format("{} {} frames", input_.Ended() ? "played" : "stopped after",
                               input_.Played());
        exitCode_ = 0;
    }
    if (!printed_) {
        std::printf("%s\n", outcome_.c_str());
        std::fflush(stdout);
        printed_ = true;
    }
    return exitCode_;
}

}  // namespace pibbet
