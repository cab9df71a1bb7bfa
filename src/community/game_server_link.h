// Puts the game server behind the frame: the start-up login and the analytics upload go
// through it. main and the start-up tests wire it the same way.
#pragma once

#include <memory>

#include "community/game_server.h"

namespace pibbet {

class GameFrame;

// The server of the frame's settings, on the web client given; the frame uses it until the
// returned object is destroyed.
class GameServerLink {
public:
    GameServerLink(GameFrame& game, Http& http);
    // Gives the exit's analytics upload up to kExitWaitMs to go out first.
    ~GameServerLink();
    GameServerLink(const GameServerLink&) = delete;
    GameServerLink& operator=(const GameServerLink&) = delete;

    GameServer& server() { return server_; }

    static constexpr int kExitWaitMs = 2000;

private:
    GameFrame& game_;
    GameServer server_;
};

}  // namespace pibbet
