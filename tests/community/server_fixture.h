// The game-server client against the fake server over the real web client, at a fixed
// token time, with a waiting helper that polls as the frame loop would.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "common/fakes/fake_game_server.h"
#include "common/temp_documents.h"
#include "community/game_server.h"
#include "services/blackboard.h"
#include "services/player.h"

namespace pibbet {

inline constexpr const char* kTestSalt = "abcdefghijklmno";
inline constexpr long long kTokenSeconds = 1700000000;

class ServerTest : public ::testing::Test {
protected:
    GameServerConfig Config(std::string url) {
        return {.baseUrl = std::move(url),
                .salt = kTestSalt,
                .temporary = temp.dir(),
                .timeoutMs = 1500,
                .tokenSeconds = [] { return kTokenSeconds; }};
    }
    // Polls until the flag is set; false when it never is.
    bool WaitFor(const bool& flag, int ms = 8000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!flag && std::chrono::steady_clock::now() < until) {
            http->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return flag;
    }

    FakeGameServer fake{0, kTestSalt};
    testing::TempDocuments temp;
    std::unique_ptr<Http> http = CreateCurlHttp();
    Blackboard analyticsBoard;
    Player player{analyticsBoard};
    GameServer server{*http, Config(fake.Url()), player};
};

}  // namespace pibbet
