/*
 * Send gives each request its one-based position in sent as its id. The other calls find it by
 * that number, so entries must stay in place. Answers go through a queue that Reply fills, for a
 * test or a matching route, and Poll empties while running the callbacks.
 */
#include "common/fakes/fake_http.h"

#include "platform/files.h"

namespace pibbet {

HttpRequestId FakeHttp::Send(HttpRequest request, HttpDone done) {
    HttpRequestId id = sent.size() + 1;
    sent.push_back({id, std::move(request), std::move(done)});
    // The first matching route in order of registration wins. Its answer is only queued, so the
    // callback waits for a Poll.
    for (const auto& [part, route] : routes_) {
        if (sent.back().request.url.find(part) != std::string::npos) {
            Reply(id, route(sent.back().request));
            break;
        }
    }
    return id;
}

void FakeHttp::Cancel(HttpRequestId id) {
    if (Sent* s = Find(id)) s->cancelled = true;
}

void FakeHttp::Reply(HttpRequestId id, HttpResponse response) {
    if (Sent* s = Find(id)) {
        s->answered = true;
        answers_.emplace_back(id, std::move(response));
    }
}

void FakeHttp::AddRoute(std::string urlPart, Route route) {
    routes_.emplace_back(std::move(urlPart), std::move(route));
}

void FakeHttp::Poll() {
    // The count is taken once, so answers queued by a callback wait for the next Poll; the
    // emptiness test covers a callback that calls Poll itself.
    for (size_t n = answers_.size(); n > 0 && !answers_.empty(); --n) {
        auto [id, response] = std::move(answers_.front());
        answers_.pop_front();
        Sent* s = Find(id);
        if (!s || s->cancelled) continue;
        const auto& path = s->request.downloadTo;
        if (!response.isError && !path.empty()) {
            WriteFileAtomically(path.string(), response.body);
        }
        // Copied: the callback may send more requests and grow the list.
        HttpDone done = s->done;
        if (done) done(response);
    }
}

size_t FakeHttp::Pending() const {
    size_t n = 0;
    // A request with a queued answer counts through answers_ instead, even when cancelled, until
    // Poll drops it.
    for (const Sent& s : sent) n += !s.cancelled && !s.answered;
    return n + answers_.size();
}

std::vector<const FakeHttp::Sent*> FakeHttp::To(const std::string& urlPart) const {
    std::vector<const Sent*> found;
    for (const Sent& s : sent) {
        if (s.request.url.find(urlPart) != std::string::npos) found.push_back(&s);
    }
    return found;
}

FakeHttp::Sent* FakeHttp::Find(HttpRequestId id) {
    return id >= 1 && id <= sent.size() ? &sent[id - 1] : nullptr;
}

}  // namespace pibbet
