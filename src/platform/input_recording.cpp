/*
 * Turns what a stage takes in between frames into lines of text, and such text back into calls on
 * a stage. On the way out, Observe gathers events in pending_ until OnFrame stamps the clock step
 * on them and writes the lot through FormatReplayFrame. On the way in, LoadReplay bounds the size,
 * ParseReplay checks the lines and groups events under the frame line that follows them, and Next
 * delivers one such group per call. FormatEvent and ParseEvent must agree field for field, so
 * change them together.
 */
#include "platform/input_recording.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/log.h"
#include "platform/stage.h"

namespace pibbet {
namespace {

// FormatReplay writes this version and ParseReplay takes it besides 1; raising it needs a further
// entry in kMaxStep, which is indexed by version.
constexpr int kVersion = 2;
constexpr const char* kHeaderPrefix = "pibbet-replay ";
// Version 1 holds the game's own steps, which it caps; a window's clock may stall much longer.
constexpr double kMaxStep[] = {0, 0.04, 60};
// Touches outside this are no touch of any screen; readings past this no phone makes.
constexpr double kMaxCoordinate = 100000;
constexpr double kMaxAcceleration = 100;
constexpr std::size_t kMaxKeyName = 32;

std::optional<TouchPhase> PhaseOfName(std::string_view name) {
    for (TouchPhase p :
         {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Cancelled}) {
        if (name == TouchPhaseName(p)) return p;
    }
    return std::nullopt;
}

bool Within(double v, double bound) {
    return std::isfinite(v) && std::abs(v) < bound;
}

// Letters only, 1 to 32 of them: a blank would split the name into two fields when the line is
// read.
bool IsKeyName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxKeyName &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// One event line of the given kind, or nothing when its fields are not all right.
std::optional<InputEvent> ParseEvent(const std::string& kind, std::istringstream& fields,
                                     int version) {
    if (kind == "t") {
        TouchEvent e;
        std::string phase;
        // A field that cannot be read leaves the stream false, so a short line such as "t 0 began
        // 10" is refused here; id 0 is valid, negative ids are not.
        if (!(fields >> e.id >> phase >> e.x >> e.y) || e.id < 0) return std::nullopt;
        std::optional<TouchPhase> p = PhaseOfName(phase);
        if (!p || !Within(e.x, kMaxCoordinate) || !Within(e.y, kMaxCoordinate)) return std::nullopt;
        e.phase = *p;
        return e;
    }
    // Version 1 knows touches alone as events, so the kinds below are refused in it even when well
    // formed.
    if (version < 2) return std::nullopt;
    if (kind == "k") {
        KeyEvent e;
        std::string phase;
        if (!(fields >> e.keyName >> phase) || !IsKeyName(e.keyName)) return std::nullopt;
        if (phase != "down" && phase != "up") return std::nullopt;
        e.phase = phase == "down" ? KeyPhase::Down : KeyPhase::Up;
        return e;
    }
    if (kind == "a") {
        AccelerometerEvent e;
        std::string shake;
        if (!(fields >> e.xInstant >> e.yInstant >> e.zInstant >> shake)) return std::nullopt;
        if (!Within(e.xInstant, kMaxAcceleration) || !Within(e.yInstant, kMaxAcceleration) ||
            !Within(e.zInstant, kMaxAcceleration) || (shake != "shake" && shake != "still"))
            return std::nullopt;
        e.isShake = shake == "shake";
        return e;
    }
    if (kind == "s") {
        std::string what;
        if (!(fields >> what) || (what != "suspend" && what != "resume")) return std::nullopt;
        return SystemEvent{what == "suspend" ? SystemEventType::ApplicationSuspend
                                             : SystemEventType::ApplicationResume};
    }
    return std::nullopt;
}

// Only what the window hands the stage between frames is recorded: the app itself starts
// and ends every run.
bool Recorded(const InputEvent& event) {
    // get_if gives null for touches, keys and readings, which are all recorded. FormatEvent relies
    // on this filter, as it writes any system event other than a suspend as "resume".
    const auto* system = std::get_if<SystemEvent>(&event);
    return !system || system->type == SystemEventType::ApplicationSuspend ||
           system->type == SystemEventType::ApplicationResume;
}

// Each line starts with the letter ParseEvent chooses by. fmt prints a floating-point number with
// the fewest digits that read back as the same value, so coordinates survive the round trip.
std::string FormatEvent(const InputEvent& event) {
    if (const auto* e = std::get_if<TouchEvent>(&event))
        return fmt::format("t {} {} {} {}\n", e->id, TouchPhaseName(e->phase), e->x, e->y);
    if (const auto* e = std::get_if<KeyEvent>(&event))
        return fmt::format("k {} {}\n", e->keyName, e->phase == KeyPhase::Down ? "down" : "up");
    if (const auto* e = std::get_if<AccelerometerEvent>(&event))
        return fmt::format("a {} {} {} {}\n", e->xInstant, e->yInstant, e->zInstant,
                           e->isShake ? "shake" : "still");
    const auto& e = std::get<SystemEvent>(event);
    return fmt::format("s {}\n",
                       e.type == SystemEventType::ApplicationSuspend ? "suspend" : "resume");
}

}  // namespace

// The result is all or nothing: a bad line clears the frames read so far and sets error, so
// callers test error first. A text with only the header gives no frames and no error.
ParsedReplay ParseReplay(const std::string& text) {
    ParsedReplay parsed;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    if (line == "pibbet-replay 1") {
        parsed.version = 1;
    } else if (line != kHeaderPrefix + std::to_string(kVersion)) {
        parsed.error =
            line.rfind(kHeaderPrefix, 0) == 0
                ? fmt::format("a recording of another version (\"{}\"), this game reads 1 and {}",
                              line.substr(0, 40), kVersion)
                : fmt::format("not a replay file (no \"{}{}\" line)", kHeaderPrefix, kVersion);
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
            // The limit depends on the version: "f 0.05" is refused in version 1, where 0.04 is
            // the most, and accepted in version 2, which allows up to 60.
            ok = static_cast<bool>(fields >> dt) && std::isfinite(dt) && dt >= 0 &&
                 dt <= kMaxStep[parsed.version];
            if (ok) {
                frame.dt = dt;
                parsed.frames.push_back(std::move(frame));
                frame = {};
            }
        } else if (std::optional<InputEvent> event = ParseEvent(kind, fields, parsed.version)) {
            frame.input.push_back(std::move(*event));
            ok = true;
        }
        if (ok && (fields >> rest)) ok = false;  // nothing may follow
        if (!ok) {
            parsed.frames.clear();
            parsed.error = fmt::format("line {} is not a frame or an event: \"{}\"", number,
                                       line.substr(0, 80));
            return parsed;
        }
    }
    if (!frame.input.empty()) {
        parsed.frames.clear();
        parsed.error = "input after the last frame (the file is cut short)";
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
    // Read in pieces up to one byte past the bound: a device or a pipe has no size to ask for
    // beforehand, and a bound's worth of zeroed memory for every replay would be most of the
    // work of a short one.
    std::string text;
    char piece[64 * 1024];
    // 16 MiB is exactly 256 pieces, and the test still holds at that size, so one more read tells
    // a file that just fits from a longer one. The last, partial read fails the stream but still
    // has a count, and is kept.
    while (text.size() <= kMaxReplayBytes && in.read(piece, sizeof piece).gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        parsed.error = "cannot be read";
        return parsed;
    }
    if (text.size() > kMaxReplayBytes) {
        parsed.error = fmt::format("larger than {} MiB, refused", kMaxReplayBytes >> 20);
        return parsed;
    }
    return ParseReplay(text);
}

std::string FormatReplayFrame(const ReplayFrame& frame) {
    std::string out;
    for (const InputEvent& e : frame.input) out += FormatEvent(e);
    out += fmt::format("f {}\n", frame.dt);
    return out;
}

std::string FormatReplay(const std::vector<ReplayFrame>& frames) {
    std::string text = kHeaderPrefix + std::to_string(kVersion) + "\n";
    for (const ReplayFrame& frame : frames) text += FormatReplayFrame(frame);
    return text;
}

std::vector<TouchEvent> TouchesOf(const ReplayFrame& frame) {
    std::vector<TouchEvent> touches;
    for (const InputEvent& e : frame.input)
        if (const auto* touch = std::get_if<TouchEvent>(&e)) touches.push_back(*touch);
    return touches;
}

// The last branch takes whatever is left as a SystemEvent; std::get throws if InputEvent gains
// another kind that has no branch here.
void DeliverInput(Stage& stage, const InputEvent& event) {
    if (const auto* e = std::get_if<TouchEvent>(&event))
        stage.Touch(e->id, e->phase, e->x, e->y);
    else if (const auto* e = std::get_if<KeyEvent>(&event))
        stage.Key(e->keyName, e->phase);
    else if (const auto* e = std::get_if<AccelerometerEvent>(&event))
        stage.Accelerometer(*e);
    else
        stage.System(std::get<SystemEvent>(event).type);
}

InputRecorder::InputRecorder(Stage& stage, const std::string& path)
    : stage_(stage), lastMs_(stage.NowMs()) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        Log("replay: cannot write {}", path);
        return;
    }
    std::fputs(FormatReplay({}).c_str(), file_);
    frameListener_ = stage.AddFrameListener([this](const FrameEvent&) { OnFrame(); });
    observer_ = stage.AddInputObserver([this](const InputEvent& e) { Observe(e); });
}

// The callbacks hold this, so they are removed before the file closes; the stage must outlive the
// recorder. Input still pending has no frame and is dropped, as ParseReplay would refuse input
// after the last frame.
InputRecorder::~InputRecorder() {
    stage_.RemoveListener(frameListener_);
    stage_.RemoveListener(observer_);
    if (file_) std::fclose(file_);
}

void InputRecorder::Observe(const InputEvent& event) {
    // The game's first step counts from its start, not from when the recorder was made.
    const auto* system = std::get_if<SystemEvent>(&event);
    if (system && system->type == SystemEventType::ApplicationStart) lastMs_ = stage_.NowMs();
    if (Recorded(event)) pending_.input.push_back(event);
}

void InputRecorder::OnFrame() {
    if (!file_) return;
    const double now = stage_.NowMs();
    // In seconds, held to the range ParseReplay accepts: 16 ms becomes 0.016, a stall of 90 s is
    // written as 60, and a clock set back gives 0.
    pending_.dt = std::clamp((now - lastMs_) / 1000, 0.0, kMaxStep[kVersion]);
    lastMs_ = now;
    std::fputs(FormatReplayFrame(pending_).c_str(), file_);
    std::fflush(file_);
    pending_ = {};
}

std::optional<double> InputPlayback::Next(Stage& stage) {
    if (Ended()) return std::nullopt;
    // next_ moves on before the input is delivered, so Ended() and Played() already count this
    // frame while the stage handles it.
    const ReplayFrame& frame = frames_[next_++];
    for (const InputEvent& e : frame.input) DeliverInput(stage, e);
    return frame.dt * 1000;
}

}  // namespace pibbet
