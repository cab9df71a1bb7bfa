#include "play/replay.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include "frame/game_frame.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "play/gameplay_state.h"

namespace pibbet {
namespace {

constexpr const char* kHeader = "pibbet-replay 1";
// Touches outside this are no touch of any screen.
constexpr double kMaxCoordinate = 100000;

std::optional<TouchPhase> PhaseOfName(std::string_view name) {
    for (TouchPhase p :
         {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Cancelled}) {
        if (name == TouchPhaseName(p)) return p;
    }
    return std::nullopt;
}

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
    argv[argc] = nullptr;
    return options;
}

std::string ReplayOptionsHelp() {
    return "  --record FILE      write every frame's time step and touches to FILE\n"
           "  --replay FILE      play FILE back; exits 0 once the level's end goal is reached\n";
}

ParsedReplay ParseReplay(const std::string& text) {
    ParsedReplay parsed;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        parsed.error = "not a replay file (no \"pibbet-replay 1\" line)";
        return parsed;
    }
    ReplayFrame frame;
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string kind, rest;
        fields >> kind;
        bool ok = false;
        if (kind == "f") {
            double dt = -1;
            ok = static_cast<bool>(fields >> dt) && std::isfinite(dt) && dt >= 0 &&
                 dt <= GameFrame::kMaxFrameDelta;
            if (ok) {
                frame.dt = dt;
                parsed.frames.push_back(std::move(frame));
                frame = {};
            }
        } else if (kind == "t") {
            TouchEvent e;
            std::string phase;
            ok = static_cast<bool>(fields >> e.id >> phase >> e.x >> e.y) && e.id >= 0 &&
                 std::isfinite(e.x) && std::isfinite(e.y) && std::abs(e.x) < kMaxCoordinate &&
                 std::abs(e.y) < kMaxCoordinate;
            std::optional<TouchPhase> p = PhaseOfName(phase);
            ok = ok && p;
            if (ok) {
                e.phase = *p;
                frame.touches.push_back(e);
            }
        }
        if (ok && (fields >> rest)) ok = false;  // nothing may follow
        if (!ok) {
            parsed.frames.clear();
            parsed.error = fmt::format("line {} is not a frame or a touch: \"{}\"", number, line);
            return parsed;
        }
    }
    if (!frame.touches.empty()) {
        parsed.frames.clear();
        parsed.error = "touches after the last frame";
    }
    return parsed;
}

ParsedReplay LoadReplay(const std::string& path) {
    ParsedReplay parsed;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        parsed.error = "cannot be read";
        return parsed;
    }
    // Read one byte past the bound: a device or a pipe has no size to ask for beforehand.
    std::string text(kMaxReplayBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        parsed.error = "cannot be read";
        return parsed;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxReplayBytes) {
        parsed.error = fmt::format("larger than {} MiB, refused", kMaxReplayBytes >> 20);
        return parsed;
    }
    return ParseReplay(text);
}

std::string FormatReplayFrame(const ReplayFrame& frame) {
    std::string out;
    for (const TouchEvent& e : frame.touches) {
        out += fmt::format("t {} {} {} {}\n", e.id, TouchPhaseName(e.phase), e.x, e.y);
    }
    out += fmt::format("f {}\n", frame.dt);
    return out;
}

ReplayRecorder::ReplayRecorder(GameFrame& game, const std::string& path) : game_(game) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        Log("replay: cannot write {}", path);
        return;
    }
    std::fprintf(file_, "%s\n", kHeader);
    frameListener_ = game.stage.AddFrameListener([this](const FrameEvent&) { OnFrame(); });
    touchObserver_ =
        game.stage.AddTouchObserver([this](const TouchEvent& e) { pending_.touches.push_back(e); });
}

ReplayRecorder::~ReplayRecorder() {
    game_.stage.RemoveListener(frameListener_);
    game_.stage.RemoveListener(touchObserver_);
    if (file_) std::fclose(file_);
}

void ReplayRecorder::OnFrame() {
    if (!file_) return;
    // Runs before the game's own frame: the step is the one the frame is about to take.
    pending_.dt =
        std::min(GameFrame::kMaxFrameDelta, (game_.stage.NowMs() - game_.lastFrameTime) / 1000);
    std::fputs(FormatReplayFrame(pending_).c_str(), file_);
    pending_ = {};
}

ReplayPlayer::ReplayPlayer(GameFrame& game, ParsedReplay replay, std::string levelLabel,
                           std::function<void()> quit)
    : game_(game),
      frames_(std::move(replay.frames)),
      levelLabel_(std::move(levelLabel)),
      quit_(std::move(quit)) {
    game.stage.AddFrameListener([this](const FrameEvent&) { OnFrame(); });
}

bool ReplayPlayer::CheckFinished() {
    auto* play = game_.states.FindLowest<GameplayState>(State_Gameplay);
    if (!play || play->internalState != Phase_Complete) return false;
    outcome_ = fmt::format("finished {} {:.3f}", levelLabel_, play->timeAttackTimer);
    exitCode_ = 0;
    return true;
}

void ReplayPlayer::OnFrame() {
    if (quitting_) return;
    if (!watching_) {
        // Registered now, after the game's own listener: it looks at each frame's outcome.
        watching_ = true;
        game_.stage.AddFrameListener([this](const FrameEvent&) { AfterFrame(); });
    }
    if (next_ >= frames_.size()) return;
    const ReplayFrame& frame = frames_[next_++];
    // The frame about to run takes the recorded step.
    game_.lastFrameTime = game_.stage.NowMs() - frame.dt * 1000;
    for (const TouchEvent& e : frame.touches) game_.stage.Touch(e.id, e.phase, e.x, e.y);
}

void ReplayPlayer::AfterFrame() {
    if (quitting_) return;
    if (outcome_.empty()) CheckFinished();
    // A finished run goes on through the end-goal sequence, until the level hands over.
    auto* play = game_.states.FindLowest<GameplayState>(State_Gameplay);
    bool over = !outcome_.empty() ? (!play || play->endTimer <= 0) : next_ >= frames_.size();
    if (!over) return;
    if (outcome_.empty()) outcome_ = StoppedIn();
    quitting_ = true;
    if (quit_) quit_();
}

std::string ReplayPlayer::StoppedIn() const {
    auto* play = game_.states.FindLowest<GameplayState>(State_Gameplay);
    return fmt::format("stopped in {}", play ? PhaseName(play->internalState) : "no level");
}

int ReplayPlayer::Finish() {
    if (outcome_.empty()) outcome_ = StoppedIn();
    if (!printed_) {
        std::printf("%s\n", outcome_.c_str());
        std::fflush(stdout);
        printed_ = true;
    }
    return exitCode_;
}

}  // namespace pibbet
