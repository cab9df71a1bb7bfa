// The game's client of the social network: the login, the player's social id and name, the
// link of that id to a game-server account, and the two feed stories (a score, a level).
// One per game, kept by the community for the whole run.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/social_sdk.h"
#include "platform/url.h"

namespace pibbet {

class GameFrame;
class GameServer;

class FacebookSdk {
public:
    enum Command { None = 0, POST_PHOTO = 4, GET_USER_INFO = 5, POST_LEVEL_CREATE = 8 };
    static constexpr const char* kPermission = "publish_stream";
    static constexpr const char* kDescription =
        "Pibbet is an action game set inside a child's vending machine. Pibbet, a little toy "
        "spider, is trapped inside when his capsule breaks open. Swing him from peg to peg past "
        "spikes, falls and electricity. Can you help Pibbet escape?";

    // sdk, server: none in a run without them; every login then fails softly.
    FacebookSdk(GameFrame& game, SocialSdk* sdk, GameServer* server);

    bool IsLoggedIn() const { return bLoggedIn; }
    KeyValues BuildScoreMessage(int score, const std::string& levelName) const;
    KeyValues BuildCreateMessage(const std::string& levelName, bool postAboutLocal) const;
    void PostPhoto(int score, const std::string& levelName);
    void PostLevelCreateMessage(const std::string& levelName, bool postAboutLocal = true);
    void LoginToFacebook();
    void LoginToFacebookAndPostMessage(int score, const std::string& levelName);
    void LoginToFacebookAndPostLevelCreateMessage(const std::string& levelName,
                                                  bool postAboutLocal = true);
    void OnGetUserInfo();
    void CallUserLogin();
    void OnPostPhotoDone();
    void OnPostLevelCreateDone();
    // The SDK's events.
    void facebookListener(const SocialEvent& event);

    bool bLoggingIn = false;
    bool bLoggedIn = false;
    std::string facebookID = "(unknown1)";
    std::string username = "(unknown2)";
    Command fbCommand = None;
    int score = 0;
    std::optional<std::string> levelName;
    bool postAboutLocal = true;
    bool bSubmitScoreOnLogin = false, bSubmitLevelOnLogin = false;
    // Run once after the game-server account was linked; dropped on every failure.
    std::function<void()> onGetUserID;

private:
    KeyValues Story(std::string name) const;
    void Alert(const char* title, const char* message);

    GameFrame& game_;
    SocialSdk* sdk_;
    GameServer* server_;
};

}  // namespace pibbet
