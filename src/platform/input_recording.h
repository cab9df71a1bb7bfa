// Recorded input of a run: every frame's clock step and the input the stage took before it.
// InputRecorder writes it from the stage's input observer; InputPlayback hands it back to a
// stage frame by frame (the app's input source in a headless run).
//
// The file is text, one line a frame or an event, after a first line "pibbet-replay 2":
//   t <id> <began|moved|ended|cancelled> <x> <y>   a touch, in content units
//   k <name> <down|up>                             a key: back, menu, ...
//   a <x> <y> <z> <shake|still>                    an accelerometer reading, in g
//   s <suspend|resume>                             the app lost or regained the screen
//   f <seconds>                                    ends a frame: the clock's step to it
// Version 1 ("pibbet-replay 1", the recorded runs of single levels) has touches and frames
// only, and its steps are the game's own, at most 0.04 s.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/events.h"

namespace pibbet {

class Stage;

struct ReplayFrame {
    std::vector<InputEvent> input;  // in the order the stage took it
    double dt = 0;                  // seconds from the frame before (from the start for the first)
};

// The frames of a recording, or why it cannot be played back.
struct ParsedReplay {
    std::vector<ReplayFrame> frames;
    std::string error;
    int version = 2;
};
ParsedReplay ParseReplay(const std::string& text);
// A recording bigger than this is refused unread (an hour of play is about 2 MiB).
inline constexpr std::size_t kMaxReplayBytes = 16u << 20;
// Reads and parses a replay file; a missing, unreadable or oversized file is an error.
ParsedReplay LoadReplay(const std::string& path);
// The lines of one frame, and of a whole recording in the version written today.
std::string FormatReplayFrame(const ReplayFrame& frame);
std::string FormatReplay(const std::vector<ReplayFrame>& frames);

// The touches of a frame, for tools that only steer.
std::vector<TouchEvent> TouchesOf(const ReplayFrame& frame);
// Hands one recorded event to the stage as the window would.
void DeliverInput(Stage& stage, const InputEvent& event);

class InputRecorder {
public:
    // Call before the game adds its own frame listener: each frame is written, and flushed,
    // before the game sees it, so a run that crashes keeps its input.
    InputRecorder(Stage& stage, const std::string& path);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    bool Ok() const { return file_ != nullptr; }

private:
    void Observe(const InputEvent& event);
    void OnFrame();

    Stage& stage_;
    std::FILE* file_ = nullptr;
    ListenerId frameListener_ = 0, observer_ = 0;
    ReplayFrame pending_;
    double lastMs_ = 0;
};

class InputPlayback {
public:
    explicit InputPlayback(std::vector<ReplayFrame> frames) : frames_(std::move(frames)) {}
    // Hands the stage the next frame's input and gives the frame's clock step in ms; nothing
    // once the recording has run out.
    std::optional<double> Next(Stage& stage);
    bool Ended() const { return next_ >= frames_.size(); }
    std::size_t Played() const { return next_; }

private:
    std::vector<ReplayFrame> frames_;
    std::size_t next_ = 0;
};

}  // namespace pibbet
