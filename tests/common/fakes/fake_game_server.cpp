/*
 * Runs a small HTTP server on the loopback address, in a thread of its own, so that the game's
 * network code can be tested against real connections. Handle records each request, then applies
 * the misbehaviour set for its path, else sends the prepared answer, else lets Route work one out
 * from the levels and accounts in memory. Test code and request handlers share this data, so
 * mutex_ guards it and the getters return copies.
 */
#include "common/fakes/fake_game_server.h"

#include <httplib.h>
#include <strings.h>

#include <algorithm>
#include <chrono>

#include "platform/base64.h"
#include "platform/digest.h"
#include "platform/json.h"

namespace pibbet {
namespace {

// A missing parameter and an empty one look the same to the callers.
std::string Param(const httplib::Request& req, const char* key) {
    return req.has_param(key) ? req.get_param_value(key) : "";
}

// Text without a leading number, or with one too large, gives 0; "12abc" gives 12.
long long Number(const std::string& text) {
    try {
        return std::stoll(text);
    } catch (...) {
        return 0;
    }
}

std::string Refused() {
    return R"({"Success":false})";
}
std::string Done() {
    return R"({"Success":true})";
}

}  // namespace

// HTTP header names ignore case, hence strcasecmp. Of several equal names the first one counts.
std::string RecordedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    }
    return "";
}

int RecordedRequest::HeaderCount(const std::string& name) const {
    return static_cast<int>(std::count_if(headers.begin(), headers.end(), [&](const auto& h) {
        return strcasecmp(h.first.c_str(), name.c_str()) == 0;
    }));
}

FakeGameServer::FakeGameServer(int port, std::string salt)
    : http_(std::make_unique<httplib::Server>()), salt_(std::move(salt)) {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    // Both patterns match any path, so requests to unknown addresses are recorded too and get
    // their 404 from Route.
    http_->Get(".*", handle);
    http_->Post(".*", handle);
    // Port 0 lets the system choose a free port. If binding fails, port_ is not positive and no
    // thread is started, which is why the destructor tests joinable.
    port_ = port == 0 ? http_->bind_to_any_port("127.0.0.1")
                      : (http_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) return;
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeGameServer::~FakeGameServer() {
    {
        std::lock_guard lock(mutex_);
        // Handlers in the Silent case wait for this flag. They have to be released before the
        // join, because the server's thread does not finish while a handler is still blocked.
        stopping_ = true;
    }
    released_.notify_all();
    http_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string FakeGameServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<RecordedRequest> FakeGameServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

RecordedRequest FakeGameServer::Last() const {
    std::lock_guard lock(mutex_);
    return requests_.empty() ? RecordedRequest{} : requests_.back();
}

void FakeGameServer::Misbehave(const std::string& path, Misbehaviour how) {
    // The setting holds for later requests to this path until it is replaced; None brings normal
    // answers back.
    std::lock_guard lock(mutex_);
    misbehaviour_[path] = how;
}

void FakeGameServer::Answer(const std::string& path, std::string body) {
    // A prepared answer skips Route and with it the token check, but a misbehaviour set for the
    // same path comes first.
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(body);
}

long long FakeGameServer::AddLevel(std::string name, std::string author, std::string data) {
    std::lock_guard lock(mutex_);
    Level level{nextLevel_++, std::move(name), std::move(author), std::move(data),
                "2026-12-27 12:00:00"};
    levels_.push_back(level);
    return level.id;
}

std::vector<FakeGameServer::Level> FakeGameServer::Levels() const {
    std::lock_guard lock(mutex_);
    return levels_;
}

long long FakeGameServer::AccountOf(const std::string& externalId) const {
    std::lock_guard lock(mutex_);
    auto it = accounts_.find(externalId);
    return it == accounts_.end() ? 0 : it->second;
}

// A token has the form t-digest-user: "17-ab12-5" splits into "17", "ab12" and "5". The digest
// must match the MD5 of salt, user, purpose and t joined in that order. An empty salt turns the
// check off.
bool FakeGameServer::TokenOk(const httplib::Request& req, const std::string& purpose) const {
    if (salt_.empty()) return true;
    std::string token = req.is_multipart_form_data() && req.has_file("token")
                            ? req.get_file_value("token").content
                            : Param(req, "token");
    size_t first = token.find('-');
    // If the first dash is missing, npos is passed on as it is, since npos + 1 would wrap to 0 and
    // search from the start.
    size_t second = token.find('-', first == std::string::npos ? first : first + 1);
    if (first == std::string::npos || second == std::string::npos) return false;
    std::string t = token.substr(0, first);
    std::string digest = token.substr(first + 1, second - first - 1);
    std::string user = token.substr(second + 1);
    return Md5Hex(salt_ + user + purpose + t) == digest;
}

void FakeGameServer::Handle(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest record{req.method, req.target, req.path, {}, req.body, {}};
    for (const auto& [key, value] : req.headers) record.headers.emplace_back(key, value);
    for (const auto& [key, file] : req.files) {
        record.parts.push_back({file.name, file.filename, file.content_type, file.content});
    }
    Misbehaviour how = Misbehaviour::None;
    std::string answer;
    bool answered = false;
    {
        // The lock covers just the recording and the lookups. Route locks mutex_ itself, and a
        // Silent request must not keep other requests out.
        std::lock_guard lock(mutex_);
        requests_.push_back(record);
        if (auto it = misbehaviour_.find(req.path); it != misbehaviour_.end()) how = it->second;
        if (auto it = answers_.find(req.path); it != answers_.end()) {
            answer = it->second;
            answered = true;
        }
    }
    switch (how) {
        case Misbehaviour::Garbage:
            res.set_content("<html><body>502 Bad Gateway</body></html>", "text/html");
            return;
        case Misbehaviour::Truncated:
            // Announces 1000 bytes but sends 6 and breaks off, so the client sees a body shorter
            // than its declared length.
            res.set_content_provider(1000, "application/json",
                                     [](size_t, size_t, httplib::DataSink& sink) {
                                         sink.write("{\"Succ", 6);
                                         return false;  // hangs up
                                     });
            return;
        case Misbehaviour::Huge:
            // Streams 8 MiB in pieces of up to 64 KiB, so the whole body is not held in memory
            // here. The first piece consists of opening brackets, the others of spaces.
            res.set_content_provider(8u << 20, "application/json",
                                     [](size_t offset, size_t length, httplib::DataSink& sink) {
                                         std::string chunk(std::min<size_t>(length, 65536),
                                                           offset == 0 ? '[' : ' ');
                                         return sink.write(chunk.data(), chunk.size());
                                     });
            return;
        case Misbehaviour::Silent: {
            std::unique_lock lock(mutex_);
            // The wait gives up the lock meanwhile, and the condition keeps a spurious wake-up
            // from ending it early.
            released_.wait(lock, [this] { return stopping_; });
            return;
        }
        case Misbehaviour::Status500:
            res.status = 500;
            // The body claims success, so a client that ignores the status would be misled.
            res.set_content(Done(), "application/json");
            return;
        case Misbehaviour::None:
            break;
    }
    if (answered) {
        res.set_content(answer, "application/json");
        return;
    }
    int status = 200;
    std::string body = Route(req.path, req, status);
    res.status = status;
    res.set_content(body,
                    req.path == "/api/level" ? "application/octet-stream" : "application/json");
}

// The server's own rules, as far as the game can tell them apart.
std::string FakeGameServer::Route(const std::string& path, const httplib::Request& req,
                                  int& status) {
    // The last part of the path, "login" for "/api/login", goes into the digest, which ties a
    // token to one kind of request.
    std::string purpose = path.substr(path.rfind('/') + 1);
    if (!TokenOk(req, purpose)) return Refused();
    std::lock_guard lock(mutex_);
    if (path == "/api/login") {
        std::string external = req.has_param("GameCenterID") ? "gc:" + Param(req, "GameCenterID")
                                                             : "fb:" + Param(req, "facebookID");
        // The prefix takes three characters, so this refuses an empty id. It also keeps equal ids
        // from the two services apart.
        if (external.size() <= 3) return Refused();
        // An unknown id is inserted as 0, which stands for no account yet; a later login finds the
        // number given here.
        long long& id = accounts_[external];
        if (id == 0) id = nextUser_++;
        names_[std::to_string(id)] = Param(req, "username");
        return Json{{"Success", true}, {"UserID", id}}.dump();
    }
    if (path == "/api/levels") {
        long long from = std::max(1LL, Number(Param(req, "from")));
        long long amount = std::max(0LL, Number(Param(req, "amount")));
        std::string nameTerm = Param(req, "nameTerm"), authTerm = Param(req, "authTerm");
        Json list = Json::array();
        long long index = 0;
        // Walks backwards to list the newest levels first. index counts matches only: with five
        // matches, from 3 and amount 2, the third and fourth are listed. An empty search term
        // matches every level.
        for (auto it = levels_.rbegin(); it != levels_.rend(); ++it) {
            if (it->name.find(nameTerm) == std::string::npos) continue;
            if (it->author.find(authTerm) == std::string::npos) continue;
            if (++index < from || static_cast<long long>(list.size()) >= amount) continue;
            list.push_back({{"ID", std::to_string(it->id)},
                            {"Name", it->name},
                            {"Author", it->author},
                            {"NumLikes", it->likes},
                            {"NumDislikes", it->dislikes},
                            {"NumPlays", it->plays},
                            {"DateCreated", it->dateCreated}});
        }
        return list.dump();
    }
    if (path == "/api/level") {
        long long id = Number(Param(req, "id"));
        for (Level& level : levels_) {
            if (level.id != id) continue;
            // Each successful download counts as a play.
            ++level.plays;
            return level.data;
        }
        status = 404;
        return "no such level";
    }
    if (path == "/api/save") {
        std::string user, name, data, bytes;
        // The two kinds of form carry the same values under different field names.
        if (req.is_multipart_form_data()) {
            auto part = [&](const char* key) {
                return req.has_file(key) ? req.get_file_value(key).content : "";
            };
            user = part("UID"), name = part("Name"), data = part("Data"), bytes = part("bytes");
        } else {
            user = Param(req, "UserID"), name = Param(req, "LevelName");
            data = Param(req, "LevelData"), bytes = Param(req, "bytes");
        }
        std::optional<std::string> file = Base64Decode(data);
        // bytes is compared as text with the decoded size: "QUJD" decodes to three bytes, so it
        // needs "3".
        if (name.empty() || !file || std::to_string(file->size()) != bytes) return Refused();
        levels_.push_back({nextLevel_++, name, names_[user], *file, "2026-12-27 12:00:00"});
        return Done();
    }
    if (path == "/api/rate") {
        long long id = Number(Param(req, "id"));
        int rating = static_cast<int>(Number(Param(req, "rating")));
        if (rating != 1 && rating != -1) return Refused();
        for (Level& level : levels_) {
            if (level.id != id) continue;
            // The user's previous rating, 0 if none, is taken back before the new one counts.
            // Going from 1 to -1 lowers likes and raises dislikes by one; repeating a rating
            // changes nothing overall.
            int& was = ratings_[{id, Number(Param(req, "userid"))}];
            (was == 1 ? level.likes : level.dislikes) -= was != 0;
            (rating == 1 ? level.likes : level.dislikes) += 1;
            was = rating;
            return Done();
        }
        return Refused();
    }
    // Reports and analytics are accepted without further effect; tests find them among the
    // recorded requests.
    if (path == "/api/report") return Done();
    if (path == "/api/analytic") return Done();
    status = 404;
    return Refused();
}

}  // namespace pibbet
