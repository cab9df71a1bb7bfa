// The headless app loop: one virtual frame per frame, lifecycle order, captures.
#include "platform/app.h"

#include <SDL2/SDL_image.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/display.h"
#include "platform/files.h"
#include "stage_fixture.h"

namespace pibbet {
namespace {

// Keeps the order of the lifecycle calls and the virtual time of each frame, so a whole run can be
// compared with exact lists afterwards.
struct RecordingGame : Game {
    std::vector<std::string> calls;
    std::vector<double> frameTimes;
    void Start(Stage& stage) override {
        calls.push_back("start");
        // Added inside Start, so applicationStart can be recorded only if the app sends it after
        // this listener exists. The lambda holds this, so the game must outlive the stage: the
        // tests declare the game before the App.
        stage.AddSystemListener([this](const SystemEvent& e) {
            calls.push_back(e.type == SystemEventType::ApplicationStart  ? "applicationStart"
                            : e.type == SystemEventType::ApplicationExit ? "applicationExit"
                                                                         : "other");
        });
        auto r = Rect::Create(&stage.Root(), 0, 0, 100, 100);
        r->fill = {255, 0, 0, 255};
    }
    void Frame(Stage& stage) override { frameTimes.push_back(stage.NowMs()); }
    void Stop(Stage&) override { calls.push_back("stop"); }
};

TEST(App, HeadlessRunsStepOneFrameAtATimeAndCapture) {
    std::string dir = FreshTestDir();
    for (DeviceProfile device : {DeviceProfile::Phone(), DeviceProfile::Tablet()}) {
        SCOPED_TRACE(device.modelName);
        AppOptions options;
        options.device = device;
        options.headless = true;
        options.frames = 3;
        options.documents = dir + "/docs";
        options.capture = dir + "/out.png";
        RecordingGame game;
        int rc = 0;
        {
            // The inner scope destroys the app before the calls and the capture are checked, so
            // anything it does on its way out counts too.
            App app(options);
            rc = app.Run(&game);
        }
        EXPECT_EQ(rc, 0);
        double frame = 1000.0 / device.fps;
        // The clock already stands one frame on at the first Frame call, not at zero. At 50 fps
        // that would be 20, 40 and 60 ms, compared exactly, with no tolerance.
        EXPECT_EQ(game.frameTimes, (std::vector<double>{frame, 2 * frame, 3 * frame}));
        EXPECT_EQ(game.calls, (std::vector<std::string>{"start", "applicationStart",
                                                        "applicationExit", "stop"}));
        SDL_Surface* shot = IMG_Load(options.capture.c_str());
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->w, device.screenWidth);
        EXPECT_EQ(shot->h, device.screenHeight);
        SDL_FreeSurface(shot);
    }
    std::filesystem::remove_all(dir);
}

// A square whose colour is the frame's number: a capture shows which frame it holds.
struct CountingGame : Game {
    std::shared_ptr<Rect> square;
    void Start(Stage& stage) override { square = Rect::Create(&stage.Root(), 0, 0, 720, 480); }
    void Frame(Stage& stage) override {
        // Frame 2 gives red 20 and frame 6 gives 60. The cast wraps past 255, so from frame 26 on
        // (260 becomes 4) a colour no longer names one frame.
        square->fill = {static_cast<std::uint8_t>(stage.FrameCount() * 10), 0, 0, 255};
    }
    // Blue has no red in it, so a capture taken after the exit would read 0 instead of the last
    // frame's 60.
    void Stop(Stage&) override { square->fill = {0, 0, 255, 255}; }
};

// Red of the top left pixel, or -1 when the file cannot be loaded, a value no colour has, so a
// missing capture fails the comparison.
int RedOf(const std::string& path) {
    SDL_Surface* shot = IMG_Load(path.c_str());
    if (!shot) return -1;
    // The files may load in different pixel layouts; in RGBA32 the first byte is red on any byte
    // order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    int red = static_cast<const std::uint8_t*>(rgba->pixels)[0];
    SDL_FreeSurface(rgba);
    return red;
}

TEST(App, HeadlessCapturesHoldTheFramesAskedFor) {
    std::string dir = FreshTestDir();
    AppOptions options;
    options.headless = true;
    options.frames = 6;
    options.documents = dir + "/docs";
    options.capture = dir + "/last.png";
    // Frame numbers with their files. Frame 9 lies past the six frames of the run, so its file
    // must not appear.
    options.captureAt = {{2, dir + "/two.png"}, {4, dir + "/four.jpg"}, {9, dir + "/nine.png"}};
    CountingGame game;
    int rc = 0;
    {
        App app(options);
        rc = app.Run(&game);
    }
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(RedOf(dir + "/two.png"), 20);
    // JPEG is lossy, so 37 to 43 is accepted.
    EXPECT_NEAR(RedOf(dir + "/four.jpg"), 40, 3);
    EXPECT_EQ(RedOf(dir + "/last.png"), 60) << "the last frame, not what the exit left";
    EXPECT_FALSE(FileExists(dir + "/nine.png")) << "the run ended first";

    // Frame 3 is within the run, so the write is tried and fails on the absent folders. The other
    // options stay as they were, and the same game starts again with a new square.
    options.captureAt = {{3, dir + "/no/such/folder/three.png"}};
    {
        App app(options);
        EXPECT_EQ(app.Run(&game), 1) << "a capture that cannot be written fails the run";
    }
    std::filesystem::remove_all(dir);
}

TEST_F(StageFixture, CaptureScreenWithoutAnAppDrawsHeadless) {
    Rect::Create(&Root(), 0, 0, 720, 480)->fill = {0, 0, 255, 255};
    std::string path = stage->Dirs().Temporary("Temp.jpg");
    ASSERT_TRUE(stage->CaptureScreen(path));
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 720);
    SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace pibbet

namespace pibbet {
namespace {

// Desktop input pushed as SDL events comes out as the stage's events.
struct InputGame : Game {
    std::vector<std::string> seen;
    void Start(Stage& stage) override {
        auto pad = Rect::Create(&stage.Root(), 0, 0, 720, 480);
        pad->AddTouchListener([this](const TouchEvent& e) {
            seen.push_back(
                fmt::format("touch {} {} {:.0f},{:.0f}", e.id, TouchPhaseName(e.phase), e.x, e.y));
            return true;
        });
        stage.AddKeyListener([this](const KeyEvent& e) {
            seen.push_back(
                fmt::format("key {} {}", e.keyName, e.phase == KeyPhase::Down ? "down" : "up"));
            return e.keyName == "menu";  // the back key goes unconsumed: the app leaves
        });
        stage.AddAccelerometerListener([this](const AccelerometerEvent& e) {
            // Adds up the strength on the three axes whatever their sign, so a jolt in either
            // direction can pass 1.5 and count as a shake.
            double sum = std::abs(e.xInstant) + std::abs(e.yInstant) + std::abs(e.zInstant);
            seen.push_back(sum > 1.5 ? "shake" : "still");
        });
        stage.AddSystemListener([this](const SystemEvent& e) {
            if (e.type == SystemEventType::ApplicationSuspend) seen.push_back("suspend");
            if (e.type == SystemEventType::ApplicationResume) seen.push_back("resume");
        });
    }
    void Frame(Stage& stage) override {
        // The whole script is queued on the first frame; without this check it would be pushed
        // again on later ones.
        if (stage.FrameCount() != 1) return;
        auto mouse = [](Uint32 type, int x, int y) {
            SDL_Event ev{};
            ev.type = type;
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.x = x;
            ev.button.y = y;
            SDL_PushEvent(&ev);
        };
        auto key = [](Uint32 type, SDL_Keycode code) {
            // Zeroing leaves the fields not set here at 0, so a key press is not marked as a
            // repeat.
            SDL_Event ev{};
            ev.type = type;
            ev.key.keysym.sym = code;
            SDL_PushEvent(&ev);
        };
        auto app = [](Uint32 type) {
            SDL_Event ev{};
            ev.type = type;
            SDL_PushEvent(&ev);
        };
        mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
        mouse(SDL_MOUSEBUTTONUP, 120, 60);
        // F1 comes out as the menu key, and escape further down as the back key.
        key(SDL_KEYDOWN, SDLK_F1);
        key(SDL_KEYUP, SDLK_F1);
        // Comes out as an accelerometer shake, with no key event in the expected list.
        key(SDL_KEYDOWN, SDLK_s);
        app(SDL_APP_DIDENTERBACKGROUND);
        app(SDL_APP_DIDENTERFOREGROUND);
        // Last in the script because the listener returns false for the back key, which ends the
        // run.
        key(SDL_KEYDOWN, SDLK_ESCAPE);
        key(SDL_KEYUP, SDLK_ESCAPE);
    }
};

TEST(App, DesktopInputBecomesStageEventsAndAnUnconsumedBackLeaves) {
    AppOptions options;
    options.headless = true;
    options.frames = 100;
    std::string dir = FreshTestDir();
    options.documents = dir + "/docs";
    InputGame game;
    long frames = 0;
    {
        App app(options);
        app.Run(&game);
        frames = app.GetStage().FrameCount();
    }
    EXPECT_EQ(game.seen,
              (std::vector<std::string>{"touch 0 began 100,50", "touch 0 ended 120,60",
                                        "key menu down", "key menu up", "shake", "suspend",
                                        "resume", "key back down", "key back up"}));
    EXPECT_LT(frames, 5);  // left at the back key, long before the frame limit
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pibbet
