// The app: command line, window (or headless surface), the stage, and the frame loop.
//
//   int main(int argc, char** argv) {
//       auto options = ParseCommandLine(argc, argv);   // prints help / errors itself
//       if (!options) return options.error();
//       App app(*options);
//       MyGame game;                                    // the game's start-up, see Game
//       return app.Run(&game);
//   }
//
// Each frame: window events become stage input (mouse and touch screens give touches, the
// wheel and a right-button drag stand in for two fingers (mouse_stand_in.h); Escape is
// the back key, F1 the menu key, S a shake; focus loss or minimising suspends, regaining resumes;
// closing exits), then Stage::Frame, Game::Frame, draw, present. Headless runs advance a virtual
// clock by exactly one frame per frame, or by the steps of a recorded run (SetInputSource),
// and draw only the frames someone looks at (a capture): the renderer only reads the tree, so
// the run is the same with or without drawing. Until the game draws anything, the screen is a
// plain background.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/stage.h"

namespace pibbet {

// One frame to write to a file: the picture after that frame's update, drawn as the window
// draws it.
struct FrameCapture {
    long frame = 0;  // 1 = the first frame
    std::string path;
    bool operator==(const FrameCapture&) const = default;
};

struct AppOptions {
    DeviceProfile device = DeviceProfile::Phone();
    std::string documents;  // empty: the user's data folder
    bool headless = false;
    long frames = -1;     // exit after this many frames; -1 = run until closed
    std::string capture;  // write the last frame here (.png or .jpg)
    std::vector<FrameCapture> captureAt;
};

// Parsed options, or the exit code to leave with (0 after --help, 2 after a bad option).
struct ParsedCommandLine {
    std::optional<AppOptions> options;
    int exitCode = 0;
    explicit operator bool() const { return options.has_value(); }
    const AppOptions& operator*() const { return *options; }
    int error() const { return exitCode; }
};
// gameHelp: the lines of the game's own options, printed after the platform's.
ParsedCommandLine ParseCommandLine(int argc, char** argv, const std::string& gameHelp = "");
std::string CommandLineHelp(const std::string& gameHelp = "");

// The game hooks in here; the app calls Start once before the first frame (after the stage
// exists and before the "start" lifecycle event), Frame after the stage's frame listeners,
// and Stop after the "exit" event.
class Game {
public:
    virtual ~Game() = default;
    virtual void Start(Stage& stage) = 0;
    virtual void Frame(Stage& stage) {}
    virtual void Stop(Stage& stage) {}
};

class Renderer;
class AccelerometerSource;
class MouseStandIn;

class App {
public:
    explicit App(AppOptions options);
    ~App();
    // Runs until the window closes or the frame count is reached; returns the exit code.
    int Run(Game* game);
    // Ends the loop after the current frame.
    void Quit() { quit_ = true; }
    // Input from elsewhere than the window (a recorded run), headless only: before each frame
    // it hands the stage that frame's input and gives the frame's clock step in ms, in place of
    // the fixed step; nothing ends the run.
    using InputSource = std::function<std::optional<double>(Stage&)>;
    void SetInputSource(InputSource source) { input_ = std::move(source); }
    Stage& GetStage() { return *stage_; }

private:
    void PumpEvents();
    // Whether frame (1 = the first) is drawn: every one in a window, headless only those that
    // are captured.
    bool DrawsFrame(long frame) const;
    // Writes the captures asked for at frame; false when one of them fails.
    bool CaptureFrame(long frame);
    AppOptions options_;
    std::unique_ptr<Clock> clock_;
    VirtualClock* virtualClock_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AccelerometerSource> accelerometer_;
    std::unique_ptr<Stage> stage_;
    std::unique_ptr<MouseStandIn> mouseStandIn_;
    InputSource input_;
    bool quit_ = false;
    bool suspended_ = false;
};

}  // namespace pibbet
