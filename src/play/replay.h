// Recorded play, for testing and for proving levels: --record FILE writes every frame's time
// step and the touches delivered before it; --replay FILE plays them back (usually headless)
// and ends the run once the level's end-goal sequence is over, or once the recording runs out.
//
// The file is text: a first line "pibbet-replay 1", then per frame its touches
// "t <id> <began|moved|ended|cancelled> <x> <y>" and one "f <seconds>" that ends the frame.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/events.h"

namespace pibbet {

class GameFrame;

struct ReplayOptions {
    std::optional<std::string> record;
    std::optional<std::string> replay;
    std::string error;  // set when an option is malformed
};

// Removes --record and --replay with their values from argv (argc shrinks).
ReplayOptions ExtractReplayOptions(int& argc, char** argv);
std::string ReplayOptionsHelp();

struct ReplayFrame {
    std::vector<TouchEvent> touches;  // id, phase, x and y only
    double dt = 0;
};

// The frames of a recording, or why it cannot be played back.
struct ParsedReplay {
    std::vector<ReplayFrame> frames;
    std::string error;
};
ParsedReplay ParseReplay(const std::string& text);
// A recording bigger than this is refused unread (an hour of play is about 2 MiB).
inline constexpr std::size_t kMaxReplayBytes = 16u << 20;
// Reads and parses a replay file; a missing, unreadable or oversized file is an error.
ParsedReplay LoadReplay(const std::string& path);
std::string FormatReplayFrame(const ReplayFrame& frame);

class ReplayRecorder {
  public:
    // Call before the game starts: each frame is written before the game sees it.
    ReplayRecorder(GameFrame& game, const std::string& path);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;
    bool Ok() const { return file_ != nullptr; }

  private:
    void OnFrame();

    GameFrame& game_;
    std::FILE* file_ = nullptr;
    ListenerId frameListener_ = 0, touchObserver_ = 0;
    ReplayFrame pending_;
};

class ReplayPlayer {
  public:
    // Call before the game starts, so that each frame's step and touches are in place
    // before the game's own frame runs. quit ends the app's loop.
    ReplayPlayer(GameFrame& game, ParsedReplay replay, std::string levelLabel,
                 std::function<void()> quit);
    // Prints the closing line (once) and gives the exit code: 0 when the end goal was
    // reached, 1 otherwise.
    int Finish();
    // "finished <level> <seconds>" or "stopped in <phase>", once the run is over.
    const std::string& Outcome() const { return outcome_; }

  private:
    void OnFrame();
    void AfterFrame();
    bool CheckFinished();
    std::string StoppedIn() const;

    GameFrame& game_;
    std::vector<ReplayFrame> frames_;
    std::string levelLabel_;
    std::function<void()> quit_;
    std::size_t next_ = 0;
    std::string outcome_;
    int exitCode_ = 1;
    bool printed_ = false;
    bool watching_ = false;
    bool quitting_ = false;
};

}  // namespace pibbet
