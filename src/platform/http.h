// Web requests that run in the background and complete on the game thread: Poll, called
// once per frame, hands every finished request to its callback, in the order they finished.
// A callback never runs inside Send.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pibbet {

enum class HttpMethod { Get, Post };

constexpr int kHttpTimeoutMs = 20000;
constexpr size_t kHttpMaxReplyBytes = 64u << 20;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url{};  // query already encoded (see url.h)
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};  // POST only
    // When set, the reply's body replaces this file before the callback runs.
    std::filesystem::path downloadTo{};
    int timeoutMs = kHttpTimeoutMs;
    // A longer reply fails as "reply too large" and is not kept.
    size_t maxReplyBytes = kHttpMaxReplyBytes;
};

struct HttpResponse {
    bool isError = false;  // no reply: refused, timed out, unreadable, file not written
    int status = 0;
    std::string body{};
    std::string error{};  // why, when isError
};

using HttpRequestId = std::uint64_t;
using HttpDone = std::function<void(const HttpResponse&)>;

class Http {
public:
    virtual ~Http() = default;
    virtual HttpRequestId Send(HttpRequest request, HttpDone done) = 0;
    // Drops a request; its callback never runs.
    virtual void Cancel(HttpRequestId id) = 0;
    virtual void Poll() = 0;
    virtual size_t Pending() const = 0;
};

// libcurl, TLS certificates checked, http and https only.
std::unique_ptr<Http> CreateCurlHttp();

}  // namespace pibbet
