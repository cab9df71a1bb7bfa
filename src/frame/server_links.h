// What the frame asks of the game server, which the community layer speaks: the link of
// the game-centre player to an account.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pibbet {

class GameServerLogin {
public:
    virtual ~GameServerLogin() = default;
    // `done` runs once, between frames, with the account's user id, or nothing when the
    // server refused or could not be reached.
    virtual void LoginWithGameCentre(const std::string& playerId, const std::string& alias,
                                     std::function<void(std::optional<long long> userId)> done) = 0;
};

}  // namespace pibbet
