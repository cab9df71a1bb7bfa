#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/fakes/fake_url_opener.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "platform/stage.h"
#include "platform/web_popup.h"

namespace pibbet {
namespace {

namespace fs = std::filesystem;

class WebPopupTest : public ::testing::Test {
protected:
    ~WebPopupTest() override { fs::remove_all(dir); }
    // Frames until the browser's request has been answered.
    HttpResponse Visit(const std::string& url) {
        bool done = false;
        HttpResponse got;
        http->Send({.url = url, .timeoutMs = 3000}, [&](const HttpResponse& r) {
            got = r;
            done = true;
        });
        for (int frame = 0; frame < 1000 && !done; ++frame) {
            clock.Advance(33);
            stage.Frame();
            http->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(done);
        return got;
    }

    fs::path dir = fs::temp_directory_path() / ("pibbet_web_" + std::to_string(::getpid()));
    VirtualClock clock;
    Stage stage{DeviceProfile::Phone(), clock, Directories::Under(dir.string())};
    FakeUrlOpener browser;
    std::unique_ptr<WebPopup> popup = CreateBrowserWebPopup(stage, browser);
    std::unique_ptr<Http> http = CreateCurlHttp();
};

TEST_F(WebPopupTest, TheBrowsersReturnReachesTheListenerThatClosesIt) {
    std::string callback = popup->CallbackAddress("http://www.example.com");
    ASSERT_EQ(callback.rfind("http://127.0.0.1:", 0), 0u) << callback;
    std::vector<std::string> seen;
    popup->Open("https://api.example.com/oauth/authorize?oauth_token=rt", 0, 0, 320, 480,
                [&](const std::string& url) {
                    seen.push_back(url);
                    popup->Close();
                    return false;
                });
    ASSERT_EQ(browser.opened, std::vector<std::string>{
                                  "https://api.example.com/oauth/authorize?oauth_token=rt"});
    EXPECT_TRUE(popup->IsOpen());

    HttpResponse page = Visit(callback + "?oauth_token=rt&oauth_verifier=v1");
    EXPECT_FALSE(page.isError);
    EXPECT_NE(page.body.find("return to the game"), std::string::npos);
    EXPECT_EQ(seen, std::vector<std::string>{callback + "?oauth_token=rt&oauth_verifier=v1"});
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(Visit(callback).isError) << "nothing listens once it is closed";
}

TEST_F(WebPopupTest, ABrowserThatCannotStartLeavesItClosed) {
    browser.opened.clear();
    popup->Open("file:///etc/passwd", 0, 0, 320, 480, [](const std::string&) { return true; });
    EXPECT_FALSE(popup->IsOpen());
}

}  // namespace
}  // namespace pibbet
