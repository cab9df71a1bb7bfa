/*
 * Sends requests through the curl client to a real server that runs in its own thread on the
 * loopback address, and checks what arrives on both sides. Send just queues a request; replies
 * reach their callbacks while the test polls, as the game does once a frame. Most handlers echo
 * what they received as JSON, so a test can compare it with what it sent. The last test needs no
 * server: it pins down how the fake client behaves that other tests use in place of this one.
 */
#include "platform/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/fakes/fake_http.h"
#include "platform/base64.h"
#include "platform/json.h"
#include "platform/multipart.h"
#include "platform/url.h"

namespace pibbet {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The length is given because of the zero byte: read as a C string, the constant would end after
// "LVL". The other bytes are ones that text handling tends to spoil: 0xff is not valid UTF-8, and
// \r\n is also the line end of HTTP.
const std::string kLevelBytes("LVL\0\x01\xff\r\n", 8);

// httplib puts query parameters and the fields of a url-encoded body in the same map, so this
// serves GET and POST alike. Of a repeated name the last value stays.
Json ParamsOf(const httplib::Request& req) {
    Json j = Json::object();
    for (const auto& [k, v] : req.params) j[k] = v;
    return j;
}

// A port that nothing listens on.
int ClosedPort() {
    // The address starts zeroed, and binding to port 0 makes the kernel pick a free one.
    // getsockname reads back which, in network byte order, and closing the socket leaves that port
    // without a listener.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/api/levels", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(JsonText(ParamsOf(req)), "application/json");
        });
        server.Post("/api/rate", [](const httplib::Request& req, httplib::Response& res) {
            Json j = ParamsOf(req);
            j["type"] = req.get_header_value("Content-Type");
            res.set_content(JsonText(j), "application/json");
        });
        server.Post("/api/save", [](const httplib::Request& req, httplib::Response& res) {
            Json j = Json::object();
            // The plain fields of a multipart body are found in files as well, with an empty file
            // name.
            for (const auto& [name, part] : req.files) {
                j[name] = {{"value", part.content}, {"filename", part.filename}};
            }
            j["mime"] = req.get_header_value("MIME-Version");
            j["custom"] = req.get_header_value("Customer-Header");
            res.set_content(JsonText(j), "application/json");
        });
        server.Post("/api/level", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kLevelBytes, "application/octet-stream");
        });
        // The delay is well above the 150 ms limit of the timeout test, and long enough for a
        // request sent later to overtake this one.
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(600ms);
            res.set_content("late", "text/plain");
        });
        // Binding comes before the thread starts, so the port is known here while
        // listen_after_bind blocks over there. The loop below then waits until the server reports
        // that it runs.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        listener = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
        base = "http://127.0.0.1:" + std::to_string(port);
        dir = fs::temp_directory_path() / ("pibbet_http_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        http = CreateCurlHttp();
    }
    void TearDown() override {
        // The client goes first, while the server its transfers talk to still exists. stop has to
        // come before join, because the thread doesn't leave listen_after_bind until then.
        http.reset();
        server.stop();
        listener.join();
        fs::remove_all(dir);
    }

    // Sends and then polls as the frame loop does, one Poll per frame.
    HttpResponse Run(HttpRequest request) {
        bool done = false;
        HttpResponse got;
        http->Send(std::move(request), [&](const HttpResponse& r) {
            done = true;
            got = r;
        });
        EXPECT_FALSE(done) << "completed inside Send";
        // A thousand rounds of 2 ms give a reply at least two seconds. One that never comes fails
        // the test instead of hanging it.
        for (int frame = 0; frame < 1000 && !done; ++frame) {
            http->Poll();
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_TRUE(done);
        return got;
    }

    httplib::Server server;
    std::thread listener;
    int port = 0;
    std::string base;
    fs::path dir;
    std::unique_ptr<Http> http;
};

TEST_F(HttpTest, GetWithQuery) {
    // The ampersand in the value must be escaped, or the server would see the name cut to "big "
    // and a further parameter.
    HttpResponse r = Run({.url = base + "/api/levels?" +
                                 EncodeForm({{"token", "1-a-0"}, {"nameTerm", "big & tall"}})});
    ASSERT_FALSE(r.isError) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(ParseJson(r.body), Json({{"token", "1-a-0"}, {"nameTerm", "big & tall"}}));
}

TEST_F(HttpTest, AServerRefusalIsAReplyNotATransportError) {
    HttpResponse r = Run({.url = base + "/api/nothing"});
    // isError tells of the transport alone. Callers must check status as well before they use a
    // body.
    EXPECT_FALSE(r.isError);
    EXPECT_EQ(r.status, 404);
}

TEST_F(HttpTest, UrlEncodedPost) {
    // The eight bytes become "TFZMAAH/DQo=", whose slash and equals sign must pass through the
    // form encoding unharmed. No Content-Type is set below, so the one the server reports is the
    // client's default for a body.
    std::string data = Base64Encode(kLevelBytes);
    HttpResponse r = Run({.method = HttpMethod::Post,
                          .url = base + "/api/rate",
                          .body = EncodeForm({{"LevelData", data}, {"bytes", "8"}})});
    ASSERT_FALSE(r.isError) << r.error;
    auto reply = ParseJson(r.body);
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["LevelData"], data);
    EXPECT_EQ((*reply)["type"], "application/x-www-form-urlencoded");
}

TEST_F(HttpTest, MultipartPostIsParsedByTheServer) {
    // The boundary is stated in the Content-Type and also separates the parts in the body, so both
    // must come from the same builder.
    MultipartBuilder form(MultipartBuilder::MakeBoundary());
    form.AddField("token", "1-a-0");
    form.AddField("Name", "My Level");
    form.AddFile("Data", "b", "text/plain", kLevelBytes);
    HttpResponse r = Run({.method = HttpMethod::Post,
                          .url = base + "/api/save",
                          .headers = {{"MIME-Version", "1.0"},
                                      {"Customer-Header", "Custom Header Value"},
                                      {"Content-Type", form.ContentType()}},
                          .body = form.Body()});
    ASSERT_FALSE(r.isError) << r.error;
    auto reply = ParseJson(r.body);
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["token"]["value"], "1-a-0");
    EXPECT_EQ((*reply)["Name"]["value"], "My Level");
    EXPECT_EQ((*reply)["Data"]["filename"], "b");
    // AddFile takes raw bytes but puts them in the part as Base64, which is also what lets the
    // handler return them inside JSON.
    EXPECT_EQ(Base64Decode((*reply)["Data"]["value"].get<std::string>()), kLevelBytes);
    EXPECT_EQ((*reply)["mime"], "1.0");
    EXPECT_EQ((*reply)["custom"], "Custom Header Value");
}

TEST_F(HttpTest, DownloadReplacesTheFileBeforeCompleting) {
    fs::path target = dir / "custom.lvl";
    // The old content is longer on purpose: if the new eight bytes were written over it in place,
    // its tail would remain and the comparison would fail.
    std::ofstream(target) << "an older level, much longer than the new one";
    bool sawFile = false;
    http->Send({.method = HttpMethod::Post,
                .url = base + "/api/level",
                .body = "token=t&id=7",
                .downloadTo = target},
               [&](const HttpResponse& r) {
                   EXPECT_FALSE(r.isError);
                   // The file is read inside the callback, since callers open it right there: the
                   // complete download must be in place by then.
                   std::ifstream in(target, std::ios::binary);
                   std::string bytes((std::istreambuf_iterator<char>(in)), {});
                   sawFile = bytes == kLevelBytes;
               });
    for (int frame = 0; frame < 1000 && http->Pending() > 0; ++frame) {
        http->Poll();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(sawFile);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no scratch file left beside it";
}

TEST_F(HttpTest, TimeoutAndRefusalAreErrors) {
    HttpResponse late = Run({.url = base + "/slow", .timeoutMs = 150});
    EXPECT_TRUE(late.isError);
    EXPECT_TRUE(late.body.empty());

    fs::path target = dir / "kept.lvl";
    std::ofstream(target) << "old";
    // Nothing listens on this port, so the connection fails before a byte arrives, and the
    // existing target must not have been emptied in preparation.
    HttpResponse refused =
        Run({.url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/api/login",
             .downloadTo = target});
    EXPECT_TRUE(refused.isError);
    EXPECT_FALSE(refused.error.empty());
    std::ifstream in(target);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "old") << "a failed download leaves the old file";
}

TEST_F(HttpTest, RefusesUnsafeRequestsBetweenFrames) {
    // The line break would turn one header value into a second Host header, and the file URL would
    // read from the disk. Both are refused through the callback like other failures, so callers
    // need no separate path for them.
    for (HttpRequest bad :
         {HttpRequest{.url = base + "/api/levels", .headers = {{"X-Name", "a\r\nHost: evil"}}},
          HttpRequest{.url = "file:///etc/passwd"}}) {
        HttpResponse r = Run(bad);
        EXPECT_TRUE(r.isError);
        EXPECT_TRUE(r.body.empty());
    }
}

TEST_F(HttpTest, RepliesComeInArrivalOrderAndCancelledOnesNever) {
    // The slow request goes out first but is answered last, so a client that kept the sending
    // order would give the list the other way round. The cancelled one would add an "x".
    std::vector<std::string> order;
    http->Send({.url = base + "/slow"}, [&](const HttpResponse&) { order.push_back("slow"); });
    HttpRequestId dropped = http->Send({.url = base + "/api/levels"},
                                       [&](const HttpResponse&) { order.push_back("x"); });
    http->Send({.url = base + "/api/levels?a=1"},
               [&](const HttpResponse&) { order.push_back("fast"); });
    http->Cancel(dropped);
    for (int frame = 0; frame < 1000 && http->Pending() > 0; ++frame) {
        http->Poll();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

TEST(FakeHttpTest, AnswersAtTheNextPollAndRecords) {
    FakeHttp http;
    http.AddRoute("/api/login", [](const HttpRequest&) {
        return HttpResponse{.status = 200, .body = R"({"Success":true})"};
    });
    std::vector<std::string> got;
    auto record = [&](const HttpResponse& r) { got.push_back(r.isError ? "error" : r.body); };
    http.Send({.url = "http://s/api/login?token=t"}, record);
    // No route matches this address, so the fake keeps the request waiting through the first Poll
    // until the test settles it with Fail. Even then the error waits for the next Poll, and the
    // request counts as pending until it is delivered.
    HttpRequestId levels = http.Send({.url = "http://s/api/levels"}, record);
    EXPECT_TRUE(got.empty());
    http.Poll();
    EXPECT_EQ(got, std::vector<std::string>{R"({"Success":true})"});
    http.Fail(levels);
    EXPECT_EQ(http.Pending(), 1u);
    http.Poll();
    EXPECT_EQ(got.back(), "error");
    // The record of sent requests outlives them: this one is finished and is still found by its
    // path.
    EXPECT_EQ(http.To("/api/levels").size(), 1u);
    EXPECT_EQ(http.Pending(), 0u);
}

}  // namespace
}  // namespace pibbet
