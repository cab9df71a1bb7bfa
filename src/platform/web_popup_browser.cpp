// The desktop's web pop-up: the system browser, and a loopback HTTP server (cpp-httplib) for
// its return. The server answers on threads of its own; what it receives waits in a small
// queue until the next frame hands it to the listener on the game thread.
#include <arpa/inet.h>
#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/log.h"
#include "platform/open_url.h"
#include "platform/stage.h"
#include "platform/web_popup.h"

namespace pibbet {
namespace {

constexpr const char* kLoopback = "127.0.0.1";  // never reachable from outside
constexpr size_t kMaxRequestBytes = 8192;
constexpr time_t kRequestTimeoutSeconds = 5;
constexpr size_t kServerThreads = 2;  // the return, and a browser's spare connection

constexpr const char* kReturnPage =
    "<html><body><p>Done. You can return to the game now.</p></body></html>";

// A free loopback port, picked once: logins hand out the callback address before the page
// opens, and it must hold for every later opening.
int PickPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
              ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0;
    if (fd >= 0) ::close(fd);
    return ok ? ntohs(addr.sin_port) : 0;
}

// "/path?query" as the browser sent it, or empty when the request is not a plain GET of a
// printable path within the size bound.
std::string ReturnTarget(const httplib::Request& req) {
    size_t size = req.method.size() + req.target.size() + req.body.size();
    for (const auto& [name, value] : req.headers) size += name.size() + value.size() + 4;
    if (req.method != "GET" || size > kMaxRequestBytes || req.target.rfind('/', 0) != 0) {
        return "";
    }
    for (unsigned char c : req.target) {
        if (c <= 0x20 || c >= 0x7f) return "";
    }
    return req.target;
}

// One opening's server. Stopping closes the port at once; the threads end on destruction,
// once a connection still being read has finished or timed out.
class ReturnServer {
public:
    ReturnServer() {
        server_.new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
        server_.set_keep_alive_max_count(1);
        server_.set_read_timeout(kRequestTimeoutSeconds);
        server_.set_write_timeout(kRequestTimeoutSeconds);
        server_.set_keep_alive_timeout(kRequestTimeoutSeconds);
        // Every request is answered here, before routing would read a body.
        server_.set_pre_routing_handler(
            [this](const httplib::Request& req, httplib::Response& res) {
                std::string target = ReturnTarget(req);
                if (target.empty()) {
                    res.status = 400;
                } else {
                    res.set_content(kReturnPage, "text/html; charset=utf-8");
                    std::lock_guard lock(mutex_);
                    arrived_.push_back(std::move(target));
                }
                return httplib::Server::HandlerResponse::Handled;
            });
    }
    ~ReturnServer() {
        Stop();
        if (thread_.joinable()) thread_.join();
    }

    // port 0: any free port. Gives the port, 0 when it cannot listen.
    int Start(int port) {
        if (port == 0) {
            port = server_.bind_to_any_port(kLoopback);
        } else if (!server_.bind_to_port(kLoopback, port)) {
            port = -1;
        }
        if (port <= 0) return 0;
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            ended_ = true;
        });
        // Until the loop runs, stop() has nothing to stop.
        while (!server_.is_running() && !ended_) std::this_thread::yield();
        return port;
    }

    void Stop() { server_.stop(); }

    // The targets that arrived since the last call, oldest first.
    std::deque<std::string> TakeArrived() {
        std::lock_guard lock(mutex_);
        return std::exchange(arrived_, {});
    }

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> ended_ = false;
    std::mutex mutex_;
    std::deque<std::string> arrived_;
};

class BrowserWebPopup : public WebPopup {
public:
    BrowserWebPopup(Stage& stage, UrlOpener& opener)
        : stage_(stage), opener_(opener), port_(PickPort()) {}
    ~BrowserWebPopup() override { Close(); }

    void Open(const std::string& url, double, double, double, double,
              WebRequestListener listener) override {
        Close();
        stopped_.reset();  // its port is closed already; this waits for its threads
        auto server = std::make_unique<ReturnServer>();
        int port = server->Start(port_);
        if (port == 0) {
            Log("web pop-up: cannot listen for the browser's return on port {}", port_);
            return;
        }
        port_ = port;
        server_ = std::move(server);
        listener_ = std::move(listener);
        frameListener_ = stage_.AddFrameListener([this](const FrameEvent&) { Deliver(); });
        if (!opener_.Open(url)) Close();
    }

    void Close() override {
        if (frameListener_) stage_.RemoveListener(frameListener_);
        frameListener_ = 0;
        listener_ = nullptr;
        if (!server_) return;
        // Joining could wait for a slow connection; the frame should not.
        server_->Stop();
        stopped_ = std::move(server_);
    }

    bool IsOpen() const override { return server_ != nullptr; }

    std::string CallbackAddress(const std::string&) const override {
        return fmt::format("http://{}:{}/callback", kLoopback, port_);
    }

private:
    void Deliver() {
        // One by one: the listener may close (or reopen) the pop-up, which drops the rest.
        const ReturnServer* from = server_.get();
        for (const std::string& target : server_->TakeArrived()) {
            if (server_.get() != from || !listener_) return;
            auto listener = listener_;
            listener(fmt::format("http://{}:{}{}", kLoopback, port_, target));
        }
    }

    Stage& stage_;
    UrlOpener& opener_;
    int port_;
    WebRequestListener listener_;
    ListenerId frameListener_ = 0;
    std::unique_ptr<ReturnServer> server_;
    std::unique_ptr<ReturnServer> stopped_;
};

}  // namespace

std::unique_ptr<WebPopup> CreateBrowserWebPopup(Stage& stage, UrlOpener& opener) {
    return std::make_unique<BrowserWebPopup>(stage, opener);
}

}  // namespace pibbet
