// The headless app loop: one virtual frame per frame, lifecycle order, captures.
#include "platform/app.h"

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <gtest/gtest.h>

#include "platform/display.h"
#include "stage_fixture.h"

namespace pibbet {
namespace {

struct RecordingGame : Game {
    std::vector<std::string> calls;
    std::vector<double> frameTimes;
    void Start(Stage& stage) override {
        calls.push_back("start");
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
            App app(options);
            rc = app.Run(&game);
        }
        EXPECT_EQ(rc, 0);
        double frame = 1000.0 / device.fps;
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
