/*
 * Runs the browser pop-up against a real port on the loopback address, with a fake opener in place
 * of the browser. The tests play the browser's part by requesting the callback address; the
 * listener given to Open receives that address when the stage next runs a frame. Visit sends the
 * request through the HTTP client and runs frames meanwhile, while Exchange sends raw bytes and
 * runs none. The tests also check that the port answers only while the pop-up is open.
 */
#include "platform/web_popup.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "common/fakes/fake_url_opener.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "platform/stage.h"

namespace pibbet {
namespace {

namespace fs = std::filesystem;

class WebPopupTest : public ::testing::Test {
protected:
    ~WebPopupTest() override { fs::remove_all(dir); }
    // Frames until the browser's request has been answered, and the next one, which hands
    // what was answered to the listener.
    HttpResponse Visit(const std::string& url) {
        bool done = false;
        HttpResponse got;
        http->Send({.url = url, .timeoutMs = 3000}, [&](const HttpResponse& r) {
            got = r;
            done = true;
        });
        // The virtual clock moves 33 ms a pass, but the reply crosses a real socket and needs real
        // time, hence the 2 ms sleep. The cap of 1000 passes keeps a lost reply from hanging the
        // test.
        for (int frame = 0; frame < 1000 && !done; ++frame) {
            clock.Advance(33);
            stage.Frame();
            http->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(done);
        NextFrame();
        return got;
    }
    int Port() const {
        // The port follows the last colon, and stoi stops at the slash of the path:
        // "8080/callback" gives 8080.
        std::string callback = popup->CallbackAddress("");
        return std::stoi(callback.substr(callback.rfind(':') + 1));
    }
    // What the port answers to these bytes, read to its end; nullopt when nothing listens.
    static std::optional<std::string> Exchange(int port, const std::string& request) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        // A failed connection is read as "nothing listens", which differs from an empty reply,
        // where something accepted and then hung up.
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd);
            return std::nullopt;
        }
        // Bounds each read to three seconds, so that a listener that neither answers nor closes
        // cannot block the test.
        timeval wait{.tv_sec = 3};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        std::string reply;
        char buf[4096];
        // Stops when the other side closes, and on an error or the timeout as well; what has
        // arrived until then is returned.
        for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) reply.append(buf, n);
        ::close(fd);
        return reply;
    }
    void OpenRecording() {
        popup->Open("https://api.example.com/login", 0, 0, 320, 480, [&](const std::string& url) {
            seen.push_back(url);
            return false;
        });
        ASSERT_TRUE(popup->IsOpen());
    }
    void NextFrame() {
        clock.Advance(33);
        stage.Frame();
    }

    // The process id keeps the folders of test runs going on at the same time apart.
    fs::path dir = fs::temp_directory_path() / ("pibbet_web_" + std::to_string(::getpid()));
    VirtualClock clock;
    Stage stage{DeviceProfile::Phone(), clock, Directories::Under(dir.string())};
    FakeUrlOpener browser;
    // Must stay below the stage and the browser it is given: members are built in declaration
    // order and destroyed in reverse, so the pop-up goes before both.
    std::unique_ptr<WebPopup> popup = CreateBrowserWebPopup(stage, browser);
    std::unique_ptr<Http> http = CreateCurlHttp();
    std::vector<std::string> seen;
};

TEST_F(WebPopupTest, TheBrowsersReturnReachesTheListenerThatClosesIt) {
    std::string callback = popup->CallbackAddress("http://www.example.com");
    // rfind with position 0 looks only at the start, so this is a prefix test: the callback is on
    // the loopback address, whatever site was passed in.
    ASSERT_EQ(callback.rfind("http://127.0.0.1:", 0), 0u) << callback;
    // Hides the fixture's member of the same name.
    std::vector<std::string> seen;
    popup->Open("https://api.example.com/oauth/authorize?oauth_token=rt", 0, 0, 320, 480,
                [&](const std::string& url) {
                    seen.push_back(url);
                    // The pop-up is closed from within its own listener, so it must bear being
                    // shut down in the middle of that call.
                    popup->Close();
                    return false;
                });
    ASSERT_EQ(browser.opened,
              std::vector<std::string>{"https://api.example.com/oauth/authorize?oauth_token=rt"});
    EXPECT_TRUE(popup->IsOpen());

    HttpResponse page = Visit(callback + "?oauth_token=rt&oauth_verifier=v1");
    EXPECT_FALSE(page.isError);
    EXPECT_NE(page.body.find("return to the game"), std::string::npos);
    EXPECT_EQ(seen, std::vector<std::string>{callback + "?oauth_token=rt&oauth_verifier=v1"});
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(Visit(callback).isError) << "nothing listens once it is closed";
}

TEST_F(WebPopupTest, TheReturnIsAnsweredAtOnceAndDeliveredOnTheNextFrameAsSent) {
    OpenRecording();
    std::string callback = popup->CallbackAddress("");
    // This client blocks until it is answered, and no frame runs meanwhile. An answer that waited
    // for Stage::Frame would never come.
    httplib::Client browserTab("127.0.0.1", Port());
    for (const char* query : {"?oauth_token=a%2Bb&oauth_verifier=v1", "?second"}) {
        auto page = browserTab.Get(std::string("/callback") + query);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
        EXPECT_NE(page->body.find("return to the game"), std::string::npos);
    }
    EXPECT_EQ(seen, std::vector<std::string>{}) << "the game thread hears of it between frames";
    NextFrame();
    // Both returns were kept and arrive in order within one frame. The %2B is still encoded: the
    // address is passed on as sent, and decoding is left to the listener.
    EXPECT_EQ(seen, (std::vector<std::string>{callback + "?oauth_token=a%2Bb&oauth_verifier=v1",
                                              callback + "?second"}));
}

TEST_F(WebPopupTest, RefusesWhatIsNotAPlainReturnAndKeepsListening) {
    OpenRecording();
    const std::string big(6000, 'a');
    // In turn: no HTTP at all, a method other than GET, a full address where a path belongs, a
    // control character in the path, a request line of over 18,000 characters, and two headers of
    // 6,000 each. The slash after \x01 ends the escape, which would otherwise take in the letters
    // "bac" as hex digits.
    const std::vector<std::string> requests = {
        "NONSENSE\r\n\r\n",
        "POST /callback HTTP/1.1\r\nHost: a\r\nContent-Length: 3\r\n\r\nabc",
        "GET http://127.0.0.1/callback HTTP/1.1\r\nHost: a\r\n\r\n",
        "GET /call\x01/back HTTP/1.1\r\nHost: a\r\n\r\n",
        "GET /callback?" + big + big + big + " HTTP/1.1\r\nHost: a\r\n\r\n",
        "GET /callback HTTP/1.1\r\nHost: a\r\nX-A: " + big + "\r\nX-B: " + big + "\r\n\r\n",
    };
    for (const std::string& request : requests) {
        std::optional<std::string> reply = Exchange(Port(), request);
        ASSERT_TRUE(reply) << request.substr(0, 40);
        // A refusal, or a reset when the listener hung up before reading all of it.
        EXPECT_TRUE(reply->empty() || reply->rfind("HTTP/1.1 4", 0) == 0)
            << request.substr(0, 40) << ": " << reply->substr(0, 40);
    }
    NextFrame();
    EXPECT_EQ(seen, std::vector<std::string>{});
    // After six refusals a plain return still gets through, and it is the only one the listener
    // has seen.
    EXPECT_FALSE(Visit(popup->CallbackAddress("") + "?after").isError);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(WebPopupTest, NothingListensOnceClosedOrDestroyedAndReopeningKeepsTheAddress) {
    const std::string callback = popup->CallbackAddress("");
    const int port = Port();
    // Only whether something accepts the connection matters here, so even an empty reply would
    // count as listening.
    const std::string probe = "GET / HTTP/1.1\r\n\r\n";
    EXPECT_FALSE(Exchange(port, probe)) << "nothing listens before it opens";
    OpenRecording();
    EXPECT_TRUE(Exchange(port, probe));
    popup->Close();
    EXPECT_FALSE(Exchange(port, probe));

    OpenRecording();
    // The address must outlast a close, since a caller may have passed it on before the pop-up was
    // opened again.
    EXPECT_EQ(popup->CallbackAddress(""), callback);
    EXPECT_FALSE(Visit(callback).isError);
    EXPECT_EQ(seen, std::vector<std::string>{callback});
    // Destroyed while still open, so the destructor itself has to stop the listening.
    popup.reset();
    EXPECT_FALSE(Exchange(port, probe));
}

TEST_F(WebPopupTest, ABrowserThatCannotStartLeavesItClosed) {
    browser.opened.clear();
    // Open reports no failure of its own here; a caller learns from IsOpen that no browser page is
    // coming.
    popup->Open("file:///etc/passwd", 0, 0, 320, 480, [](const std::string&) { return true; });
    EXPECT_FALSE(popup->IsOpen());
}

}  // namespace
}  // namespace pibbet
