// What the community screens share for the whole run: the game-server client they talk
// through and the browser's memory (the list mode, the last list options, the name and row
// of the last server level opened). One object per game, made by main (or a test) and lent
// to the screens it registers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "play/summary_links.h"

namespace pibbet {

class ComposePopup;
class FacebookSdk;
class GameFrame;
class GameServer;
class LevelListing;
class SocialSdk;
class StateFactory;
class Twitter;
class WebPopup;

class Community {
public:
    // server: none for a run that plays offline (a replay); requests then fail at once.
    Community(GameFrame& game, GameServer* server);
    ~Community();
    Community(const Community&) = delete;
    Community& operator=(const Community&) = delete;

    GameFrame& game;
    GameServer* server;
    // The outside services of the social clients; each may be missing.
    SocialSdk* socialSdk = nullptr;
    WebPopup* webPopup = nullptr;
    ComposePopup* composePopup = nullptr;

    int lastListMode = 0;  // 0 local, 1 global: where the browser opens next
    std::optional<std::string> lastSearchOptions;
    std::string lastGlobalLevelName;
    // The last tapped row of the server list; it dies with its page.
    std::weak_ptr<LevelListing> currentLevelListing;

    SummaryCommunity& Summary() { return *summary_; }
    // The social clients, made at their first use and kept for the run.
    FacebookSdk& Facebook();
    Twitter& GetTwitter();
    // The social login, then the account name dialog, then `then`: the road of a device of
    // the other class to a game-server account.
    void LinkAccount(std::function<void()> then);

private:
    std::unique_ptr<SummaryCommunity> summary_;
    std::unique_ptr<FacebookSdk> facebook_;
    std::unique_ptr<Twitter> twitter_;
};

// Registers the browser, the per-level menu, the account name dialog, the share screens
// and the summary's community links.
void RegisterCommunityStates(StateFactory& factory, Community& community);

}  // namespace pibbet
