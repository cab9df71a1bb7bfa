// What the community screens share for the whole run: the game-server client they talk
// through and the browser's memory (the list mode, the last list options, the name and row
// of the last server level opened). One object per game, made by main (or a test) and lent
// to the screens it registers.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "play/summary_links.h"

namespace pibbet {

class GameFrame;
class GameServer;
class LevelListing;
class StateFactory;

class Community {
public:
    // server: none for a run that plays offline (a replay); requests then fail at once.
    Community(GameFrame& game, GameServer* server);
    ~Community();
    Community(const Community&) = delete;
    Community& operator=(const Community&) = delete;

    GameFrame& game;
    GameServer* server;

    int lastListMode = 0;  // 0 local, 1 global: where the browser opens next
    std::optional<std::string> lastSearchOptions;
    std::string lastGlobalLevelName;
    // The last tapped row of the server list; it dies with its page.
    std::weak_ptr<LevelListing> currentLevelListing;

    SummaryCommunity& Summary() { return *summary_; }

private:
    std::unique_ptr<SummaryCommunity> summary_;
};

// Registers the browser, the per-level menu and the summary's community links.
void RegisterCommunityStates(StateFactory& factory, Community& community);

}  // namespace pibbet
