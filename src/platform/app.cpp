/*
 * Turns the command line into options, builds the clock, SDL, the renderer and the stage from
 * them, and drives the frame loop. In each pass of the loop, waiting window events are mapped to
 * content coordinates and handed to the stage, time moves on, the stage and then the game update,
 * and the picture is drawn if someone will see it. The pointer to the virtual clock is set for
 * headless runs only and decides both how time passes and which frames are drawn. A quit flag, set
 * by events or from outside, ends the loop.
 */
#include "platform/app.h"

#include <SDL2/SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/accelerometer.h"
#include "platform/log.h"
#include "platform/mouse_stand_in.h"
#include "platform/renderer.h"

namespace pibbet {

std::string CommandLineHelp(const std::string& gameHelp) {
    return "usage: pibbet [options]\n"
           "  --device phone|widephone|tablet|android\n"
           "                                   device profile (default phone; android: the\n"
           "                                   phone on an Android model)\n"
           "  --documents DIR                  folder of the save files\n"
           "  --headless                       no window; draw into memory\n"
           "  --frames N                       exit after N frames\n"
           "  --capture FILE.png               write the last frame (.png or .jpg)\n"
           "  --capture-at N:FILE.png          write frame N (1 = the first); may repeat\n"
           "  --help                           this text\n" +
           gameHelp;
}

namespace {

// A whole number of at least min, or nothing.
std::optional<long> WholeNumber(std::string_view text, long min) {
    // strtol needs a terminating zero, which a view lacks: in "12:a.png" the view "12" is followed
    // by a colon that would count as trailing text.
    std::string digits(text);
    char* end = nullptr;
    errno = 0;
    long n = digits.empty() ? -1 : std::strtol(digits.c_str(), &end, 10);
    // The empty case is tested first because end is still null then. Trailing text such as "12x"
    // fails on *end, and a number too large for long fails on errno, as strtol's clamped result
    // would pass the min test.
    if (digits.empty() || *end != '\0' || n < min || errno == ERANGE) return std::nullopt;
    return n;
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, char** argv, const std::string& gameHelp) {
    ParsedCommandLine out;
    AppOptions options;
    // Returns a copy of out whose options were never set, so the result tests false and the caller
    // leaves with 2.
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "pibbet: %s\n%s", why.c_str(), CommandLineHelp(gameHelp).c_str());
        out.exitCode = 2;
        return out;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. Null when the option came last.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            std::printf("%s", CommandLineHelp(gameHelp).c_str());
            out.exitCode = 0;
            return out;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--device") {
            const char* v = value();
            auto device = v ? DeviceProfile::Named(v) : std::nullopt;
            if (!device) return fail("--device takes phone, widephone, tablet or android");
            options.device = *device;
        } else if (arg == "--documents") {
            const char* v = value();
            // An empty name is refused because empty documents stand for the user's data folder.
            if (!v || !*v) return fail("--documents takes a folder");
            options.documents = v;
        } else if (arg == "--frames") {
            const char* v = value();
            std::optional<long> n = v ? WholeNumber(v, 0) : std::nullopt;
            if (!n) return fail("--frames takes a whole number");
            options.frames = *n;
        } else if (arg == "--capture") {
            const char* v = value();
            if (!v || !CaptureFormatOf(v)) return fail("--capture takes a .png or .jpg file name");
            options.capture = v;
        } else if (arg == "--capture-at") {
            const char* v = value();
            std::string_view spec = v ? v : "";
            std::size_t colon = spec.find(':');
            // Splits at the first colon, so the path may hold more of them: "3:a:b.png" is frame 3
            // and file "a:b.png". Without a valid frame the path stays empty and the option is
            // refused below.
            std::optional<long> frame = colon == std::string_view::npos
                                            ? std::nullopt
                                            : WholeNumber(spec.substr(0, colon), 1);
            std::string path = frame ? std::string(spec.substr(colon + 1)) : "";
            if (!frame || !CaptureFormatOf(path))
                return fail("--capture-at takes FRAME:FILE.png (or .jpg), FRAME from 1");
            options.captureAt.push_back({*frame, path});
        } else {
            return fail("unknown option " + std::string(arg));
        }
    }
    // Set only once every argument has been accepted; an early return leaves out without options.
    out.options = options;
    return out;
}

App::App(AppOptions options) : options_(std::move(options)) {
    if (options_.headless) {
        auto clock = std::make_unique<VirtualClock>();
        // Taken before the move hands ownership to clock_. It stays null in a window, which Run
        // and DrawsFrame test for.
        virtualClock_ = clock.get();
        clock_ = std::move(clock);
    } else {
        clock_ = std::make_unique<RealClock>();
    }
    // Desktop stand-ins: the mouse is one finger, and touch screens do not also move the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Android then delivers its back button as a key event, which KeyName turns into "back",
    // instead of closing the activity itself.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Headless runs leave out video, so they need no display. A failure is only logged here; Run
    // returns 1 if the renderer is not usable.
    if (SDL_Init(SDL_INIT_EVENTS | (options_.headless ? 0 : SDL_INIT_VIDEO)) != 0)
        Log("app: cannot start SDL: {}", SDL_GetError());
    renderer_ = std::make_unique<Renderer>(
        options_.device, options_.headless ? Renderer::Target::Headless : Renderer::Target::Window);
    Directories dirs = Directories::ForUser(options_.documents);
    stage_ = std::make_unique<Stage>(options_.device, *clock_, dirs);
    mouseStandIn_ = std::make_unique<MouseStandIn>(*stage_);
    // Headless runs stay reproducible: no sensor feeds them.
    if (!options_.headless) accelerometer_ = std::make_unique<AccelerometerSource>();
    // Draws before capturing because a headless run leaves frames undrawn, so the target may hold
    // an older picture than the stage's current state.
    stage_->SetCaptureHook([this](const std::string& path) {
        renderer_->Draw(*stage_);
        return renderer_->Capture(path);
    });
}

App::~App() {
    mouseStandIn_.reset();
    stage_.reset();
    accelerometer_.reset();
    renderer_.reset();
    SDL_Quit();
}

namespace {

// Null for any other key makes PumpEvents drop the event before the stage or the quit test sees
// it.
const char* KeyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "back";
        case SDLK_F1:
        case SDLK_MENU:
            return "menu";
        case SDLK_VOLUMEUP:
            return "volumeUp";
        case SDLK_VOLUMEDOWN:
            return "volumeDown";
        default:
            return nullptr;
    }
}

}  // namespace

void App::PumpEvents() {
    SDL_Event ev;
    // Copied once, so every event of this call is mapped through the same letterbox.
    const Letterbox box = stage_->GetLetterbox();
    // Mouse positions are in window points, which a high-density screen packs with more pixels.
    const double density = renderer_->PixelsPerPoint();
    auto toContent = [&](double sx, double sy, double& cx, double& cy) {
        // At a density of 2 the window point (100, 50) is pixel (200, 100), and the letterbox maps
        // that to content.
        box.ToContent(sx * density, sy * density, cx, cy);
    };
    while (SDL_PollEvent(&ev)) {
        double cx, cy;
        switch (ev.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                quit_ = true;
                break;
            case SDL_MOUSEWHEEL: {
                // Mouse events that SDL makes out of touches are skipped here and below, since the
                // finger events already carry the same touch.
                if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
                int mx = 0, my = 0;
                // A wheel event's own x and y are scroll amounts, so the pointer's position has to
                // be asked for.
                SDL_GetMouseState(&mx, &my);
                toContent(mx, my, cx, cy);
                int clicks = ev.wheel.y;
                if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) clicks = -clicks;
                mouseStandIn_->Wheel(cx, cy, clicks);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID) break;
                if (ev.button.button == SDL_BUTTON_RIGHT) {
                    toContent(ev.button.x, ev.button.y, cx, cy);
                    if (ev.type == SDL_MOUSEBUTTONDOWN) {
                        mouseStandIn_->RightDown(cx, cy);
                    } else {
                        mouseStandIn_->RightUp(cx, cy);
                    }
                    break;
                }
                if (ev.button.button != SDL_BUTTON_LEFT) break;
                toContent(ev.button.x, ev.button.y, cx, cy);
                stage_->Touch(
                    0, ev.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended, cx,
                    cy);
                break;
            case SDL_MOUSEMOTION:
                // Two separate tests, because both buttons can be held during one motion. Moving
                // with neither held sends nothing.
                if ((ev.motion.state & SDL_BUTTON_RMASK) && ev.motion.which != SDL_TOUCH_MOUSEID) {
                    toContent(ev.motion.x, ev.motion.y, cx, cy);
                    mouseStandIn_->RightMove(cx, cy);
                }
                if ((ev.motion.state & SDL_BUTTON_LMASK) && ev.motion.which != SDL_TOUCH_MOUSEID) {
                    toContent(ev.motion.x, ev.motion.y, cx, cy);
                    stage_->Touch(0, TouchPhase::Moved, cx, cy);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Finger positions are 0..1 of the window.
                box.ToContent(ev.tfinger.x * renderer_->Width(), ev.tfinger.y * renderer_->Height(),
                              cx, cy);
                TouchPhase phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                             : TouchPhase::Moved;
                // Finger ids are large; mouse is 0, so fingers count from 1.
                stage_->Touch(static_cast<int>(ev.tfinger.fingerId & 0x7fffffff) + 1, phase, cx,
                              cy);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Repeats of a held key are dropped, so one press gives one Down and one Up.
                if (ev.key.repeat) break;
                SDL_Keycode key = ev.key.keysym.sym;
                // While a text field takes the keyboard, an "s" is a letter, not a shake.
                if (key == SDLK_s && ev.type == SDL_KEYDOWN && !SDL_IsTextInputActive()) {
                    // The desktop's shake: a jolt well over the game's threshold.
                    stage_->Accelerometer({2.0, 1.0, -1.0, true});
                    break;
                }
                if (key == SDLK_s) break;
                const char* name = KeyName(key);
                if (!name) break;
                KeyPhase phase = ev.type == SDL_KEYDOWN ? KeyPhase::Down : KeyPhase::Up;
                bool consumed = stage_->Key(name, phase);
                // An unconsumed back key does what the system does: leave the game.
                if (!consumed && phase == KeyPhase::Up && std::string_view(name) == "back")
                    quit_ = true;
                break;
            }
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // Minimising can also take the focus away, giving two events for one act. The
                    // flag lets only the first through, and the background events below share it.
                    if (!suspended_) stage_->System(SystemEventType::ApplicationSuspend);
                    suspended_ = true;
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           ev.window.event == SDL_WINDOWEVENT_RESTORED) {
                    if (suspended_) stage_->System(SystemEventType::ApplicationResume);
                    suspended_ = false;
                }
                break;
            case SDL_APP_DIDENTERBACKGROUND:
                if (!suspended_) stage_->System(SystemEventType::ApplicationSuspend);
                suspended_ = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (suspended_) stage_->System(SystemEventType::ApplicationResume);
                suspended_ = false;
                break;
            default:
                break;
        }
    }
}

bool App::DrawsFrame(long frame) const {
    if (!virtualClock_) return true;
    for (const FrameCapture& c : options_.captureAt)
        if (c.frame == frame) return true;
    return false;
}

// Carries on after a failure, so other captures asked for at the same frame are still written.
bool App::CaptureFrame(long frame) {
    bool ok = true;
    for (const FrameCapture& c : options_.captureAt)
        if (c.frame == frame && !renderer_->Capture(c.path)) ok = false;
    return ok;
}

int App::Run(Game* game) {
    // Leaves before the game has started, so neither Stop nor the exit event is due.
    if (!renderer_->Ok()) return 1;
    if (game) game->Start(*stage_);
    stage_->System(SystemEventType::ApplicationStart);
    const double frameMs = options_.device.FrameMs();
    long frames = 0;
    bool drawn = false;  // the tree as the last update left it is on the target
    bool capturesOk = true;
    double nextFrame = clock_->NowMs();
    // A negative limit means no limit; a limit of 0 runs no frame at all.
    while (!quit_ && (options_.frames < 0 || frames < options_.frames)) {
        PumpEvents();
        if (quit_) break;
        if (virtualClock_ && input_) {
            std::optional<double> step = input_(*stage_);
            if (!step) break;
            virtualClock_->Advance(*step);
        } else if (virtualClock_) {
            // From the frame count, so that frame times do not drift.
            virtualClock_->Set((frames + 1) * 1000.0 / options_.device.fps);
        } else {
            // Hold the profile's frame rate.
            double now = clock_->NowMs();
            if (now < nextFrame) SDL_Delay(static_cast<Uint32>(nextFrame - now));
            // A late frame moves the schedule on instead of causing a burst to catch up. With 16
            // ms frames and nextFrame at 100, a clock at 105 gives 116, but a clock at 150 gives
            // 150.
            nextFrame = std::max(nextFrame + frameMs, clock_->NowMs());
        }
        // Read before the stage's update, so that a reading counts in this same frame.
        if (accelerometer_)
            if (auto reading = accelerometer_->Poll(clock_->NowMs()))
                stage_->Accelerometer(*reading);
        stage_->Frame();
        if (game) game->Frame(*stage_);
        // Counted before the draw test because captures number the first frame 1.
        ++frames;
        drawn = DrawsFrame(frames);
        if (drawn) {
            renderer_->Draw(*stage_);
            // CaptureFrame stands first so that it still runs after an earlier failure. It comes
            // before Present, after which the back buffer's contents can no longer be relied on.
            capturesOk = CaptureFrame(frames) && capturesOk;
            renderer_->Present();
        } else {
            // Even undrawn frames need the current fit, because PumpEvents maps positions through
            // the stage's letterbox.
            stage_->SetLetterbox(renderer_->Fit());
        }
    }
    // The last frame, before the exit lets the game take its screens down.
    if (!options_.capture.empty() && !drawn) renderer_->Draw(*stage_);
    stage_->System(SystemEventType::ApplicationExit);
    if (game) game->Stop(*stage_);
    int rc = capturesOk ? 0 : 1;
    // The file is written after Stop, but from the picture already on the target.
    if (!options_.capture.empty() && !renderer_->Capture(options_.capture)) rc = 1;
    return rc;
}

}  // namespace pibbet
