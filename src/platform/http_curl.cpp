// The web client over libcurl's multi interface, driven from the frame loop.
#include <deque>
#include <map>
#include <mutex>

#include "platform/curl_library.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/log.h"

namespace pibbet {
namespace {

// Runs web requests without a thread of its own: transfers advance only while Poll runs. Send
// prepares a transfer and adds it to the multi handle; Poll moves the bytes, turns each ended
// transfer into a Completion and then calls the callbacks. A request waits in transfers_ until it
// ends and in ready_ until it is answered. Refused requests go straight to ready_, so success and
// failure reach the caller by the same way.
constexpr long kMaxConnectMs = 10000;

// Must stay at one address while easy is open: libcurl holds pointers to this object and to the
// request's body. That is why the map stores it through a unique_ptr.
struct Transfer {
    HttpRequestId id = 0;
    HttpRequest request;
    HttpDone done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string reply;
    bool tooLarge = false;
};

// Called by libcurl for each piece of the body. With a limit of 100 and 90 bytes held, 10 more fit
// exactly, while 11 more abort. The flag lets Finish tell this from other write errors.
size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->reply.size() + n > t->request.maxReplyBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->reply.append(data, n);
    return n;
}

// A header with a line break would smuggle in further headers.
bool IsCleanHeader(const std::pair<std::string, std::string>& h) {
    auto clean = [](const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; };
    // A colon in the name would shift the point where name and value are split.
    return !h.first.empty() && h.first.find(':') == std::string::npos && clean(h.first) &&
           clean(h.second);
}

// Queries carry tokens and names; the log gets the address alone.
std::string WithoutQuery(const std::string& url) {
    // Without a query find gives npos, and substr then keeps the whole address.
    return url.substr(0, url.find('?'));
}

struct Completion {
    HttpRequestId id;
    HttpDone done;
    HttpResponse response;
};

class CurlHttp : public Http {
public:
    CurlHttp() = default;

    ~CurlHttp() override {
        // Easy handles have to leave the multi handle before it is cleaned up. Callbacks still
        // outstanding are dropped without a call.
        for (auto& [id, t] : transfers_) Release(*t);
        if (multi_) lib_->multi_cleanup(multi_);
    }

    HttpRequestId Send(HttpRequest request, HttpDone done) override {
        auto t = std::make_unique<Transfer>();
        // Ids start at 1 and only go up, and a refused request uses one too, so Cancel works on
        // it.
        t->id = ++lastId_;
        t->request = std::move(request);
        t->done = std::move(done);
        if (!Ready() || !Prepare(*t)) {
            // Reported at the next Poll like any other failure.
            Release(*t);
            HttpResponse response{.isError = true, .error = "request refused"};
            ready_.push_back({t->id, std::move(t->done), std::move(response)});
            return lastId_;
        }
        lib_->multi_add_handle(multi_, t->easy);
        transfers_.emplace(t->id, std::move(t));
        return lastId_;
    }

    // Looks in both places, since the request may have ended already but not been answered. An
    // unknown or answered id changes nothing.
    void Cancel(HttpRequestId id) override {
        auto it = transfers_.find(id);
        if (it != transfers_.end()) {
            Release(*it->second);
            transfers_.erase(it);
        }
        std::erase_if(ready_, [id](const Completion& c) { return c.id == id; });
    }

    void Poll() override {
        int running = 0;
        // Does what can be done without waiting and returns, so the frame is not held up by the
        // network.
        if (multi_) lib_->multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = multi_ ? lib_->multi_info_read(multi_, &left) : nullptr) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            // Gives back the Transfer pointer that Prepare stored on the handle.
            lib_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // The id is copied because erase needs it and destroys t. The message's result is
            // likewise read before Finish releases the handle, after which msg is no longer valid.
            HttpRequestId id = t->id;
            HttpResponse response = Finish(*t, msg->data.result);
            ready_.push_back({id, std::move(t->done), std::move(response)});
            transfers_.erase(id);
        }
        // Only what finished before this Poll: a callback that sends again is answered
        // at a later frame. Callbacks may also cancel completions still waiting here.
        for (size_t n = ready_.size(); n > 0 && !ready_.empty(); --n) {
            // Taken out of the queue before the call, because the callback may itself change
            // ready_ through Send or Cancel.
            Completion c = std::move(ready_.front());
            ready_.pop_front();
            if (c.done) c.done(c.response);
        }
    }

    // Counts finished requests whose callback has not run yet, refused ones included.
    size_t Pending() const override { return transfers_.size() + ready_.size(); }

private:
    // The library is opened by the first request, not at start.
    bool Ready() {
        // After a failure multi_ stays null, so the next Send tries again.
        if (multi_) return true;
        if (!(lib_ = OpenCurl())) return false;
        multi_ = lib_->multi_init();
        return multi_ != nullptr;
    }

    // On false, whatever was built so far stays in t for the caller to Release.
    bool Prepare(Transfer& t) {
        const HttpRequest& r = t.request;
        t.easy = lib_->easy_init();
        if (!t.easy) return false;
        for (const auto& h : r.headers) {
            if (!IsCleanHeader(h)) {
                Log("http: refused a bad header in a request to {}", WithoutQuery(r.url));
                return false;
            }
            t.headers = lib_->slist_append(t.headers, (h.first + ": " + h.second).c_str());
        }
        t.headers = lib_->slist_append(t.headers, "Expect:");  // no 100-continue round trip
        lib_->easy_setopt(t.easy, CURLOPT_URL, r.url.c_str());
        lib_->easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
        lib_->easy_setopt(t.easy, CURLOPT_SSL_VERIFYPEER, 1L);
        lib_->easy_setopt(t.easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
        lib_->easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
        lib_->easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutMs));
        // Connecting gets at most 10 seconds of the total: the default 20000 ms gives 10000, a
        // request of 5000 ms gives 5000.
        lib_->easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS,
                          std::min(static_cast<long>(r.timeoutMs), kMaxConnectMs));
        lib_->easy_setopt(t.easy, CURLOPT_USERAGENT, "pibbet/1.0");
        lib_->easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
        lib_->easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, Receive);
        lib_->easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
        lib_->easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
        if (r.method == HttpMethod::Post) {
            lib_->easy_setopt(t.easy, CURLOPT_POST, 1L);
            // The explicit size lets a body contain zero bytes. libcurl does not copy what
            // POSTFIELDS points to, so the body must stay untouched in t.request until Release.
            lib_->easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE,
                              static_cast<curl_off_t>(r.body.size()));
            lib_->easy_setopt(t.easy, CURLOPT_POSTFIELDS, r.body.c_str());
        }
        return true;
    }

    HttpResponse Finish(Transfer& t, CURLcode result) {
        HttpResponse response;
        long status = 0;
        lib_->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        // Only a failed transfer counts here. A 404 is a complete reply with isError false, so
        // callers must look at status as well.
        if (result != CURLE_OK) {
            response.isError = true;
            response.error = t.tooLarge ? "reply too large" : lib_->easy_strerror(result);
        } else {
            response.body = std::move(t.reply);
            const auto& path = t.request.downloadTo;
            // The body stays in the response whether or not the file could be written.
            if (!path.empty() && !WriteFileAtomically(path.string(), response.body)) {
                response.isError = true;
                response.error = "cannot write " + path.string();
            }
        }
        if (response.isError)
            Log("http: {} failed: {}", WithoutQuery(t.request.url), response.error);
        Release(t);
        return response;
    }

    // Also takes a transfer that was never fully prepared: with both pointers null, lib_ is not
    // touched, and it may be null then. The header list goes last because the easy handle refers
    // to it. Clearing the pointers makes a second call harmless.
    void Release(Transfer& t) {
        if (t.easy) {
            lib_->multi_remove_handle(multi_, t.easy);
            lib_->easy_cleanup(t.easy);
        }
        if (t.headers) lib_->slist_free_all(t.headers);
        t.easy = nullptr;
        t.headers = nullptr;
    }

    // Null until the first Send, as is multi_.
    const CurlLibrary* lib_ = nullptr;
    CURLM* multi_ = nullptr;
    HttpRequestId lastId_ = 0;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    std::deque<Completion> ready_;
};

}  // namespace

std::unique_ptr<Http> CreateCurlHttp() {
    return std::make_unique<CurlHttp>();
}

}  // namespace pibbet
