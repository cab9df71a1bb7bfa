// Recording stand-in for the web client: keeps every request, answers only when the test
// says so (or through a route), and delivers answers at the next Poll, as the real client does.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/http.h"

namespace pibbet {

class FakeHttp : public Http {
public:
    struct Sent {
        HttpRequestId id;
        HttpRequest request;
        HttpDone done;
        bool answered = false;
        bool cancelled = false;
    };
    using Route = std::function<HttpResponse(const HttpRequest&)>;

    HttpRequestId Send(HttpRequest request, HttpDone done) override;
    void Cancel(HttpRequestId id) override;
    void Poll() override;
    size_t Pending() const override;

    // Queues an answer to one request; a download writes its file when delivered.
    void Reply(HttpRequestId id, HttpResponse response);
    void ReplyOk(HttpRequestId id, std::string body) { Reply(id, {.status = 200, .body = body}); }
    void Fail(HttpRequestId id) { Reply(id, {.isError = true, .error = "no connection"}); }
    // Every later request whose URL contains the text is answered by the route.
    void AddRoute(std::string urlPart, Route route);

    const Sent& Last() const { return sent.back(); }
    // Requests whose URL contains the text, in the order they were sent.
    std::vector<const Sent*> To(const std::string& urlPart) const;

    std::vector<Sent> sent;

private:
    Sent* Find(HttpRequestId id);
    std::vector<std::pair<std::string, Route>> routes_;
    std::deque<std::pair<HttpRequestId, HttpResponse>> answers_;
};

}  // namespace pibbet
