// The social network's graph and the micro-blogging service on the loopback interface, for
// the social clients' tests: each records every request as it arrived and can be told to
// refuse a path. The micro-blog checks every OAuth 1.0 signature with the secrets it gave.
#pragma once

#include <set>

// RecordedRequest, and the server library's names.
#include "common/fakes/fake_game_server.h"

namespace pibbet {

// One loopback server with its record of requests.
class FakeService {
public:
    FakeService();
    virtual ~FakeService();
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;

    std::string Url() const;  // "http://127.0.0.1:<port>"
    std::vector<RecordedRequest> Requests() const;
    // The requests to the path, in arrival order.
    std::vector<RecordedRequest> To(const std::string& path) const;
    // From now on the path answers 500.
    void Refuse(const std::string& path);

protected:
    // Answers one request; the record is already kept. Runs under the service's lock.
    virtual void Route(const httplib::Request& req, httplib::Response& res) = 0;
    void Stop();

private:
    void Handle(const httplib::Request& req, httplib::Response& res);

    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
    std::set<std::string> refused_;
};

// The code exchange, "me" and "me/feed" of the social network's graph.
class FakeSocialNetwork : public FakeService {
public:
    ~FakeSocialNetwork() override { Stop(); }

    std::string code = "code-from-the-login";
    std::string token = "graph-token";
    std::string userInfo = R"({"id":"10001","name":"Pibbet Fan"})";

protected:
    void Route(const httplib::Request& req, httplib::Response& res) override;
};

// The request token, access token and status update of the micro-blogging service.
class FakeMicroBlog : public FakeService {
public:
    FakeMicroBlog(std::string key, std::string secret)
        : consumerKey(std::move(key)), consumerSecret(std::move(secret)) {}
    ~FakeMicroBlog() override { Stop(); }

    std::string consumerKey, consumerSecret;
    std::string requestToken = "request-token", requestSecret = "request-secret";
    std::string verifier = "the-verifier";
    std::string accessToken = "access-token", accessSecret = "access-secret";
    std::vector<std::string> statuses;  // every status posted

protected:
    void Route(const httplib::Request& req, httplib::Response& res) override;

private:
    // The secret of the token the request is signed with; false when the signature is wrong.
    bool SignatureOk(const httplib::Request& req, const std::string& tokenSecret) const;
};

}  // namespace pibbet
