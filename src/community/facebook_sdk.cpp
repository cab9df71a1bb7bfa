/*
 * Logs the player in to the social network, links the social id to a game-server account and posts
 * stories to the player's feed. Calls only start a step; the SDK answers through facebookListener,
 * which goes by fbCommand to tell the user info from a finished post. A login runs from the
 * session event to the request for "me", then through OnGetUserInfo to CallUserLogin, where the
 * server's user id is saved and onGetUserID runs. Stories asked for together with a login wait in
 * members until then.
 */
#include "community/facebook_sdk.h"

#include <fmt/format.h>

#include "community/game_server.h"
#include "frame/game_frame.h"
#include "platform/alert.h"
#include "platform/json.h"
#include "platform/log.h"

namespace pibbet {

FacebookSdk::FacebookSdk(GameFrame& game, SocialSdk* sdk, GameServer* server)
    : game_(game), sdk_(sdk), server_(server) {}

KeyValues FacebookSdk::Story(std::string name) const {
    const std::string& page = game_.settings.webPageUrl;
    // The actions travel as JSON text inside a plain field: the nested braces make an array with
    // one object, as in [{"link":"...","name":"Learn More"}].
    Json actions = Json::array({{{"name", "Learn More"}, {"link", page}}});
    return {{"name", std::move(name)},
            {"link", page},
            {"description", kDescription},
            {"picture", game_.settings.pictureUrl},
            {"actions", actions.dump()}};
}

KeyValues FacebookSdk::BuildScoreMessage(int points, const std::string& level) const {
    return Story(fmt::format(" just scored {} points on \"{}\" in Velk!", points, level));
}

KeyValues FacebookSdk::BuildCreateMessage(const std::string& level, bool local) const {
    return Story(local ? "I just created a level in Velk! Search for \"" + level +
                             "\" in the custom levels!"
                       : "Check out this level I just found in Velk! Look for \"" + level +
                             "\" in the custom levels!");
}

void FacebookSdk::PostPhoto(int points, const std::string& level) {
    game_.globals.analyticsBlackboard.Post("SumPostToFacebook", 1.0, BoardOp::Add);
    fbCommand = POST_PHOTO;
    if (sdk_) sdk_->Request("me/feed", HttpMethod::Post, BuildScoreMessage(points, level));
}

void FacebookSdk::PostLevelCreateMessage(const std::string& level, bool local) {
    fbCommand = POST_LEVEL_CREATE;
    if (sdk_) sdk_->Request("me/feed", HttpMethod::Post, BuildCreateMessage(level, local));
}

void FacebookSdk::LoginToFacebook() {
    if (bLoggedIn) return;
    // Without an SDK no event would arrive to finish the login, so the waiting callback is dropped
    // here rather than left for an unrelated later one.
    if (!sdk_) {
        Log("social login: no social network in this run");
        onGetUserID = nullptr;
        return;
    }
    bLoggingIn = true;
    // Set before Login, since facebookListener asks for the user info only while this command
    // stands.
    fbCommand = GET_USER_INFO;
    sdk_->Login(game_.settings.facebookAppId, {kPermission},
                [this](const SocialEvent& event) { facebookListener(event); });
}

void FacebookSdk::LoginToFacebookAndPostMessage(int points, const std::string& level) {
    // The score and level name are kept in members because the login finishes in a later event;
    // OnGetUserInfo reads them when the flag is set.
    score = points;
    levelName = level;
    bSubmitScoreOnLogin = true;
    LoginToFacebook();
}

void FacebookSdk::LoginToFacebookAndPostLevelCreateMessage(const std::string& level, bool local) {
    postAboutLocal = local;
    levelName = level;
    bSubmitLevelOnLogin = true;
    LoginToFacebook();
}

void FacebookSdk::facebookListener(const SocialEvent& event) {
    switch (event.type) {
        case SocialEvent::Type::Session:
            if (event.phase != "login") {
                bLoggingIn = false;
                onGetUserID = nullptr;
                return;
            }
            bLoggingIn = false;
            if (fbCommand == GET_USER_INFO && sdk_) sdk_->Request("me");
            return;
        case SocialEvent::Type::Request: {
            bLoggingIn = false;
            if (event.isError) {
                onGetUserID = nullptr;
                return;
            }
            if (fbCommand == GET_USER_INFO) {
                // An answer without the player's id is no user info: linking it would put
                // every such player on one shared account.
                std::optional<Json> info = ParseJson(event.response);
                const Json* id =
                    info && info->is_object() && info->contains("id") ? &(*info)["id"] : nullptr;
                // The id may come as a string or an integer: 12345 and "12345" both give the text
                // 12345. Any other type, null or a fraction included, gives an empty text and is
                // refused below, just like an empty string.
                std::string text = id && id->is_string() ? id->get<std::string>()
                                   : id && id->is_number_integer()
                                       ? std::to_string(id->get<long long>())
                                       : "";
                if (text.empty()) {
                    Log("social login: the user info has no id");
                    onGetUserID = nullptr;
                    return;
                }
                facebookID = text;
                // The name is optional: without it username keeps its former value, at first the
                // placeholder, and that is what goes to the server.
                if (info->contains("name") && (*info)["name"].is_string()) {
                    username = (*info)["name"].get<std::string>();
                }
                OnGetUserInfo();
            } else if (fbCommand == POST_PHOTO) {
                OnPostPhotoDone();
            } else if (fbCommand == POST_LEVEL_CREATE) {
                OnPostLevelCreateDone();
            }
            return;
        }
        case SocialEvent::Type::Dialog:
            return;
    }
}

// Hands over the waiting stories first, then links the account without waiting for the posts to be
// answered. Each flag is cleared once its story is handed over, so a second call does not post it
// again.
void FacebookSdk::OnGetUserInfo() {
    bLoggingIn = false;
    bLoggedIn = true;
    if (bSubmitScoreOnLogin) {
        PostPhoto(score, levelName.value_or(""));
        bSubmitScoreOnLogin = false;
    }
    if (bSubmitLevelOnLogin) {
        PostLevelCreateMessage(levelName.value_or(""), postAboutLocal);
        bSubmitLevelOnLogin = false;
    }
    CallUserLogin();
}

void FacebookSdk::CallUserLogin() {
    auto fail = [this] {
        Alert("Sorry!", "There seems to have been a problem connecting to our server.");
        onGetUserID = nullptr;
    };
    if (!server_) return fail();
    server_->LoginWithSocial(facebookID, username, [this, fail](std::optional<long long> id) {
        if (!id) return fail();
        game_.globals.player.userID = *id;
        game_.globals.player.SaveData();
        // The member is emptied before the call, so the callback runs once and may set a new
        // onGetUserID without having it wiped afterwards.
        if (auto then = std::exchange(onGetUserID, nullptr)) then();
    });
}

void FacebookSdk::OnPostPhotoDone() {
    score = 0;
    Alert("Nice!",
          "Your score was successfully published to Facebook. I bet your friends are gonna be so "
          "jealous of that score!");
}

void FacebookSdk::OnPostLevelCreateDone() {
    Alert("Nice!",
          "Now your friends on Facebook can find out about that sweet level you just "
          "created!");
}

void FacebookSdk::Alert(const char* title, const char* message) {
    if (game_.services.alerts) game_.services.alerts->Show(title, message, {"OK"});
}

}  // namespace pibbet
