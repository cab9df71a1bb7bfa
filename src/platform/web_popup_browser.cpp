// The desktop's web pop-up: the system browser, and a loopback listener for its return.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>
#include <vector>

#include "platform/log.h"
#include "platform/open_url.h"
#include "platform/stage.h"
#include "platform/web_popup.h"

namespace pibbet {
namespace {

constexpr size_t kMaxRequestBytes = 8192;
constexpr double kRequestTimeoutMs = 5000;

constexpr const char* kReturnPage =
    "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n\r\n"
    "<html><body><p>Done. You can return to the game now.</p></body></html>";
constexpr const char* kBadRequest =
    "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

struct Peer {
    int fd;
    double since;
    std::string received;
};

class BrowserWebPopup : public WebPopup {
public:
    BrowserWebPopup(Stage& stage, UrlOpener& opener) : stage_(stage), opener_(opener) {
        // Picks the port now: logins hand out the callback address before the page opens.
        if (Listen()) ::close(server_);
        server_ = -1;
    }
    ~BrowserWebPopup() override { Close(); }

    void Open(const std::string& url, double, double, double, double,
              WebRequestListener listener) override {
        Close();
        if (!Listen()) return;
        listener_ = std::move(listener);
        frameListener_ = stage_.AddFrameListener([this](const FrameEvent& e) { Poll(e.time); });
        if (!opener_.Open(url)) Close();
    }

    void Close() override {
        if (frameListener_) stage_.RemoveListener(frameListener_);
        frameListener_ = 0;
        for (Peer& p : peers_) ::close(p.fd);
        peers_.clear();
        if (server_ >= 0) ::close(server_);
        server_ = -1;
        listener_ = nullptr;
    }

    bool IsOpen() const override { return server_ >= 0; }

    std::string CallbackAddress(const std::string&) const override {
        return fmt::format("http://127.0.0.1:{}/callback", port_);
    }

private:
    // The port stays the same for the whole run, so a callback address handed out before
    // Open still holds.
    bool Listen() {
        server_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from outside
        addr.sin_port = htons(static_cast<uint16_t>(port_));
        int yes = 1;
        ::setsockopt(server_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        socklen_t len = sizeof addr;
        if (server_ < 0 || ::bind(server_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
            ::listen(server_, 4) != 0 ||
            ::getsockname(server_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            Log("web pop-up: cannot listen for the browser's return");
            if (server_ >= 0) ::close(server_);
            server_ = -1;
            return false;
        }
        port_ = ntohs(addr.sin_port);
        return true;
    }

    void Poll(double nowMs) {
        for (int fd; (fd = ::accept4(server_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
            peers_.push_back({fd, nowMs, {}});
        }
        // Handled one by one: the listener may close the pop-up.
        for (size_t i = 0; i < peers_.size() && IsOpen();) {
            Peer& p = peers_[i];
            char buf[2048];
            ssize_t n;
            while ((n = ::recv(p.fd, buf, sizeof buf, 0)) > 0 &&
                   p.received.size() < kMaxRequestBytes) {
                p.received.append(buf, static_cast<size_t>(n));
            }
            bool complete = p.received.find("\r\n\r\n") != std::string::npos;
            bool dead = n == 0 || p.received.size() >= kMaxRequestBytes ||
                        nowMs - p.since > kRequestTimeoutMs;
            if (!complete && !dead) {
                ++i;
                continue;
            }
            Peer done = p;
            peers_.erase(peers_.begin() + static_cast<long>(i));
            Answer(done, complete);
        }
    }

    void Answer(const Peer& peer, bool complete) {
        std::string target = complete ? RequestTarget(peer.received) : "";
        const char* reply = target.empty() ? kBadRequest : kReturnPage;
        ::send(peer.fd, reply, std::char_traits<char>::length(reply), MSG_NOSIGNAL);
        ::close(peer.fd);
        if (target.empty() || !listener_) return;
        auto listener = listener_;  // it may close the pop-up
        listener(fmt::format("http://127.0.0.1:{}{}", port_, target));
    }

    // "/path?query" of "GET /path?query HTTP/1.1"; empty for anything else.
    static std::string RequestTarget(const std::string& request) {
        if (request.rfind("GET /", 0) != 0) return "";
        size_t end = request.find(' ', 4);
        size_t line = request.find("\r\n");
        if (end == std::string::npos || end > line) return "";
        std::string target = request.substr(4, end - 4);
        for (unsigned char c : target) {
            if (c <= 0x20 || c >= 0x7f) return "";
        }
        return target;
    }

    Stage& stage_;
    UrlOpener& opener_;
    WebRequestListener listener_;
    ListenerId frameListener_ = 0;
    int server_ = -1;
    int port_ = 0;
    std::vector<Peer> peers_;
};

}  // namespace

std::unique_ptr<WebPopup> CreateBrowserWebPopup(Stage& stage, UrlOpener& opener) {
    return std::make_unique<BrowserWebPopup>(stage, opener);
}

}  // namespace pibbet
