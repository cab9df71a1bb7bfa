// A game server on the loopback interface for the tests and for playing by hand: it keeps
// accounts, levels, ratings and analytics in memory and records every request it gets, as
// it arrived, so a test can compare the game's requests with what they must be. Any path
// can be told to misbehave.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace pibbet {

struct RecordedPart {
    std::string name, filename, contentType, content;
};

struct RecordedRequest {
    std::string method;
    std::string target;  // path and query, exactly as sent
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;  // in arrival order
    std::string body;  // empty for multipart bodies, which arrive as parts
    std::vector<RecordedPart> parts;

    // The value of the header (names compared case-blind), "" when absent.
    std::string Header(const std::string& name) const;
    int HeaderCount(const std::string& name) const;
};

enum class Misbehaviour {
    None,
    Garbage,    // 200 with an HTML page
    Truncated,  // announces more bytes than it sends, then hangs up
    Huge,       // 8 MiB of JSON-looking bytes
    Silent,     // never answers (until the server stops)
    Status500,  // 500 with a JSON success body
};

class FakeGameServer {
public:
    struct Level {
        long long id = 0;
        std::string name, author, data, dateCreated;
        int likes = 0, dislikes = 0, plays = 0;
    };

    // port 0: any free one. salt: when set, tokens are checked and a bad one is refused.
    explicit FakeGameServer(int port = 0, std::string salt = "");
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    bool Ok() const { return port_ > 0; }
    std::string Url() const;  // "http://127.0.0.1:<port>"
    int Port() const { return port_; }

    std::vector<RecordedRequest> Requests() const;
    RecordedRequest Last() const;
    // From now on, every request to the path is answered so.
    void Misbehave(const std::string& path, Misbehaviour how);
    // From now on, the path answers this body (status 200).
    void Answer(const std::string& path, std::string body);
    long long AddLevel(std::string name, std::string author, std::string data);
    std::vector<Level> Levels() const;
    // The account of a game-centre or social id (0: none).
    long long AccountOf(const std::string& externalId) const;

private:
    void Handle(const httplib::Request& req, httplib::Response& res);
    std::string Route(const std::string& path, const httplib::Request& req, int& status);
    bool TokenOk(const httplib::Request& req, const std::string& purpose) const;

    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    std::string salt_;

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::vector<RecordedRequest> requests_;
    std::map<std::string, Misbehaviour> misbehaviour_;
    std::map<std::string, std::string> answers_;
    std::vector<Level> levels_;
    std::map<std::string, long long> accounts_;
    std::map<std::string, std::string> names_;  // user id -> name
    std::map<std::pair<long long, long long>, int> ratings_;
    long long nextUser_ = 1;
    long long nextLevel_ = 1;
};

}  // namespace pibbet
