// The social clients against fakes of both services, on a device of the other class, whose
// road to a game-server account is the social login and the account name dialog: a score
// story from the summary after a login, a level story and statuses from the share screen, an
// account linked and named through the dialog, and logins and posts that fail.
#include <gtest/gtest.h>

#include "common/fakes/fake_social_services.h"
#include "common/fakes/fake_web_popup.h"
#include "common/temp_documents.h"
#include "community/create_username_state.h"
#include "community/custom_list_state.h"
#include "community/facebook_sdk.h"
#include "community/list_pause_state.h"
#include "community/share_states.h"
#include "community/twitter.h"
#include "community_fixture.h"
#include "platform/social_sdk.h"
#include "play/summary_state.h"
#include "widgets/image_button.h"
#include "widgets/text_button.h"

namespace pibbet {
namespace {

// Plays the part of the player and of the browser on the way to a social account. A test taps a
// share or publish button, finds the sign-in page that the fake popup was asked to open, and feeds
// the return address back through the popup. From there the clients fetch their tokens, link the
// account at the fake game server and post the story or status that was waiting. The results are
// read from the three fakes, the alerts and the state stack. This address is both the link in the
// stories and the page the tweet's sign-in returns to.
constexpr const char* kWebPage = "http://pibbet.example/game";

class SocialRoad : public CommunityTest {
protected:
    // The device is a parameter, so that the tablet screens further down can use the same set-up.
    explicit SocialRoad(DeviceProfile device = DeviceProfile::AndroidPhone())
        : CommunityTest(device) {}

    // The settings, the social client and the popup are in place before the base class sets up, so
    // whatever it builds can already use them.
    void SetUp() override {
        game.settings.webPageUrl = kWebPage;
        game.settings.pictureUrl = "http://pibbet.example/icon.png";
        game.settings.twitterApiUrl = blog.Url();
        game.settings.twitterConsumerKey = blog.consumerKey;
        game.settings.twitterConsumerSecret = blog.consumerSecret;
        community.socialSdk = sdk.get();
        community.webPopup = &popup;
        CommunityTest::SetUp();
        Register(State_LevelSelect);
    }

    // The browser's return from the social network's login page.
    void ReturnFromLogin(const std::string& query) {
        ASSERT_FALSE(popup.opened.empty());
        const std::string page = popup.opened.back();
        const std::string state = FormValue(page.substr(page.find('?') + 1), "state");
        EXPECT_FALSE(popup.Request(kLoginPage + std::string("?") + query + "&state=" + state));
    }
    // The menu of an own level, beaten and not yet published, opened from the browser.
    ListPauseState* OpenOwnLevelMenu() {
        WriteOwnLevel("TTFMy_Level", "My_Level", testing::ReadFixture("levels/Play_Through.lvl"));
        game.states.PushState(State_CustomList);
        auto* list = RunUntilTop<CustomListState>();
        Frames(10);
        if (!list || list->cells.empty()) return nullptr;
        TapOn(*list->cells[0]);
        return RunUntilTop<ListPauseState>();
    }
    // The user id stays 0 until the game server has answered the login.
    bool LoggedIn() {
        return FramesUntil([&] { return game.globals.player.userID != 0; });
    }
    // Runs frames until the newest alert has exactly this text, so an older one with the same text
    // does not count once another has followed.
    bool AlertSays(const std::string& message) {
        return FramesUntil(
            [&] { return !alerts.shown.empty() && alerts.Last().message == message; });
    }
    // Gives the fields of the nth story, counted from 0, with the values decoded. A story that was
    // not posted gives no fields, so the comparisons fail without reading past the end.
    KeyValues FeedStory(size_t n) {
        auto posts = graph.To("/me/feed");
        if (posts.size() <= n) return {};
        KeyValues story;
        for (auto [k, v] : SplitFormText(posts[n].body)) story.emplace_back(k, PercentDecode(v));
        return story;
    }
    // The first pair with the key wins; a missing key reads as "".
    static std::string Field(const KeyValues& pairs, const std::string& key) {
        for (const auto& [k, v] : pairs) {
            if (k == key) return v;
        }
        return "";
    }

    static constexpr const char* kLoginPage = "http://pibbet.example/login";
    // Members are built in this order and destroyed in reverse. The client below is built with the
    // popup and the network's address, so it has to come after both.
    FakeSocialNetwork graph;
    FakeMicroBlog blog{"consumer-key-22-letters", "consumer-secret-of-forty-two-letters-here"};
    FakeWebPopup popup;
    std::unique_ptr<SocialSdk> sdk =
        CreateDesktopSocialSdk(popup, *http, {kLoginPage, graph.Url(), "app-secret", 1500});
};

// The story is asked for before anyone is logged in, so it has to wait while the code is
// exchanged, the user is read and the account is linked.
TEST_F(SocialRoad, AScoreStoryFromTheSummaryGoesOutAfterTheLoginAndLinksTheAccount) {
    ASSERT_TRUE(game.globals.deviceIsAndroid);
    game.states.PushState(State_Summary, SummaryArgs{.returnState = State_LevelSelect,
                                                     .time = 20,
                                                     .levelIndex = 1,
                                                     .levelName = "Meet Pibbet"});
    auto* summary = RunUntilTop<SummaryState>();
    ASSERT_NE(summary, nullptr);
    Frames(60);
    ASSERT_NE(summary->scoreShareButton, nullptr);
    TapOn(*summary->scoreShareButton->displayGroup);
    Frames(2);
    ASSERT_EQ(popup.opened.size(), 1u);
    EXPECT_TRUE(popup.opened[0].starts_with(std::string(kLoginPage) + "?client_id="));
    EXPECT_NE(popup.opened[0].find("scope=publish_stream"), std::string::npos);
    // The popup must let pages other than the login page load, or the player could not move about
    // in the browser.
    EXPECT_TRUE(popup.Request("http://pibbet.example/help")) << "other pages load";
    ReturnFromLogin("code=" + graph.code);
    ASSERT_TRUE(LoggedIn());
    ASSERT_TRUE(
        AlertSays("Your score was successfully published to Facebook. I bet your friends "
                  "are gonna be so jealous of that score!"));
    // One exchange of the code is enough for both the account and the story.
    EXPECT_EQ(graph.To("/oauth/access_token").size(), 1u);
    KeyValues story = FeedStory(0);
    // The score is read from the running screen, so the test does not depend on how it is worked
    // out.
    EXPECT_EQ(Field(story, "name"), " just scored " + std::to_string(summary->score) +
                                        " points on \"Meet Pibbet\" in Velk!");
    EXPECT_EQ(Field(story, "link"), kWebPage);
    EXPECT_EQ(Field(story, "picture"), "http://pibbet.example/icon.png");
    EXPECT_EQ(Field(story, "description"), FacebookSdk::kDescription);
    EXPECT_EQ(Field(story, "actions"),
              R"([{"link":"http://pibbet.example/game","name":"Learn More"}])");
    // The id in the player is the one the fake gave to the social user 10001, so the login really
    // reached the game server.
    EXPECT_EQ(game.globals.player.userID, fake.AccountOf("fb:10001"));
    EXPECT_NE(fake.Last().target.find("facebookID=10001&username=Pibbet%20Fan"), std::string::npos)
        << fake.Last().target;
    EXPECT_TRUE(community.Facebook().IsLoggedIn());
}

TEST_F(SocialRoad, AServerLevelsShareScreenPostsTheFoundStoryAndTwoStatusesWithOneSignIn) {
    // The false marks a level that is not from the own list, which makes the story and the status
    // say "found" instead of "created".
    game.states.PushState(State_Share, ShareArgs{"Play_Through", false});
    auto* share = RunUntilTop<ShareState>();
    ASSERT_NE(share, nullptr);
    Frames(15);
    Capture("share_server_level");
    TapOn(*share->facebookButton->displayGroup);
    Frames(2);
    ReturnFromLogin("code=" + graph.code);
    ASSERT_TRUE(AlertSays(
        "Now your friends on Facebook can find out about that sweet level you just created!"));
    EXPECT_EQ(Field(FeedStory(0), "name"),
              "Check out this level I just found in Velk! Look for \"Play_Through\" in the "
              "custom levels!");

    const std::string status =
        "Check out this level I found in Velk! Look for \"Play_Through\" in game! #velk!";
    TapOn(*share->twitterButton->displayGroup);
    // The page opens only after a request token has been fetched, so frames must run first. It is
    // the second page, after the social login's.
    ASSERT_TRUE(FramesUntil([&] { return popup.opened.size() == 2; }));
    EXPECT_EQ(popup.opened[1], blog.Url() + "/oauth/authorize?oauth_token=" + blog.requestToken);
    // A page that only mentions the callback address in its query is no return.
    EXPECT_TRUE(popup.Request("http://elsewhere.example/?next=" + std::string(kWebPage) +
                              "?oauth_token=" + blog.requestToken + "&oauth_verifier=x"));
    // This is the true return: the address starts with the web page and carries the right
    // verifier.
    EXPECT_FALSE(popup.Request(std::string(kWebPage) + "?oauth_token=" + blog.requestToken +
                               "&oauth_verifier=" + blog.verifier));
    ASSERT_TRUE(AlertSays("Now the Twitterverse can find out about that sweet level you found!"));
    EXPECT_EQ(blog.statuses, std::vector<std::string>{status});
    EXPECT_FALSE(popup.IsOpen());

    // The access from the first sign-in is used again, so the count of pages stays at two and no
    // second request token is fetched.
    TapOn(*share->twitterButton->displayGroup);
    ASSERT_TRUE(FramesUntil([&] { return blog.statuses.size() == 2; }));
    EXPECT_EQ(popup.opened.size(), 2u) << "the second tweet of the run asks for no sign-in";
    EXPECT_EQ(blog.To("/oauth/request_token").size(), 1u);
    EXPECT_EQ(fake.Levels().size(), 0u);

    // "Back" pops the screen once, however often it is tapped.
    Register(State_CustomList);
    // Puts a list alone on the stack and the share screen over it. If the second tap popped as
    // well, the list would go too and the stack would be empty.
    game.states.ChangeState(State_CustomList);
    Frames(10);
    game.states.PushState(State_Share, ShareArgs{"Play_Through", false});
    share = RunUntilTop<ShareState>();
    ASSERT_NE(share, nullptr);
    TapOn(*share->closeButton->displayGroup);
    TapOn(*share->closeButton->displayGroup);
    Frames(15);
    EXPECT_EQ(StackIds(), std::vector<int>{State_CustomList});
}

TEST_F(SocialRoad, AnOwnLevelsPublishLinksAndNamesTheAccountThroughTheDialogThenPublishes) {
    // A name longer than an account name may be, so the dialog has to cut it before offering it.
    graph.userInfo = R"({"id":"10002","name":"A Very Long Social Name"})";
    auto* menu = OpenOwnLevelMenu();
    ASSERT_NE(menu, nullptr);
    TapOn(*menu->publishButton->displayGroup);
    Frames(2);
    EXPECT_TRUE(alerts.shown.empty()) << "no game-centre alert on this class of device";
    ReturnFromLogin("code=" + graph.code);
    // The account is linked first, and the dialog then asks for its name; that is why the user id
    // is already set when it opens.
    ASSERT_TRUE(FramesUntil([&] { return Top<CreateUsernameState>() != nullptr; }));
    auto* dialog = Top<CreateUsernameState>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(game.globals.player.userID, 0);
    ASSERT_NE(dialog->textBox, nullptr);
    EXPECT_EQ(dialog->textBox->GetText(), "A Very Long Soc") << "the first 15 bytes";
    Frames(10);
    Capture("username_dialog");
    // An empty name dims the save button, and typing a name lights it again.
    dialog->textBox->SetText("");
    Frames(1);
    EXPECT_EQ(dialog->saveButton->displayGroup->alpha, CreateUsernameState::kDimmedAlpha);
    // The typed text goes to the field in focus, so the box has to have it first.
    dialog->textBox->SetFocus(true);
    nativeUi.Fields().TypeText("Spider Maker");
    Frames(1);
    EXPECT_EQ(dialog->saveButton->displayGroup->alpha, 1);
    // Two taps send one name and close one screen.
    TapOn(*dialog->saveButton->displayGroup);
    TapOn(*dialog->saveButton->displayGroup);
    ASSERT_TRUE(FramesUntil([&] { return Top<PublishSuccessState>() != nullptr; }));
    Frames(15);
    Capture("publish_success");
    // The name is searched for in its escaped form. A match adds 1 to the count, so two taps that
    // both got through would show as 2.
    int nameLogins = 0;
    for (const RecordedRequest& r : fake.Requests()) {
        nameLogins += r.target.find("username=Spider%20Maker") != std::string::npos;
    }
    EXPECT_EQ(nameLogins, 1);
    ASSERT_EQ(fake.Levels().size(), 1u);
    EXPECT_EQ(fake.Levels()[0].name, "My_Level");
    EXPECT_EQ(fake.Levels()[0].author, "Spider Maker");
    // The dialog and the menu are both gone, and closing the success screen leads back to the
    // browser.
    EXPECT_EQ(StackIds(), (std::vector<int>{State_CustomList, State_PublishSuccess}));
    Frames(5);
    auto listing = ReadFile(stage.Dirs().Documents("listing.dat"));
    ASSERT_TRUE(listing);
    EXPECT_EQ(*listing, "TTTMy_Level\n") << "the published level is marked so";
}

TEST_F(SocialRoad, ARefusedLoginLeavesThePlayerInTheMenuAndTheStoryWaitsForTheNextLogin) {
    auto* menu = OpenOwnLevelMenu();
    ASSERT_NE(menu, nullptr);
    TapOn(*menu->publishButton->displayGroup);
    Frames(2);
    // The state is the right one here, so it is the error alone that ends the login.
    ReturnFromLogin("error=access_denied");
    Frames(20);
    EXPECT_EQ(Top<ListPauseState>(), menu);
    EXPECT_EQ(game.globals.player.userID, 0);
    EXPECT_TRUE(graph.To("/oauth/access_token").empty());
    // A callback left behind would publish the level after some later, unrelated login.
    EXPECT_FALSE(community.Facebook().onGetUserID) << "the pending publish is dropped";
    EXPECT_TRUE(fake.Levels().empty());

    // A forged return, with a state of its own, is refused as well.
    TapOn(*menu->publishButton->displayGroup);
    Frames(2);
    // The code is good and only the state is wrong. The app still takes the address, but must not
    // exchange the code.
    EXPECT_FALSE(popup.Request(std::string(kLoginPage) + "?code=" + graph.code + "&state=forged"));
    Frames(20);
    EXPECT_TRUE(graph.To("/oauth/access_token").empty());
    EXPECT_EQ(Top<ListPauseState>(), menu);

    // A story asked for meanwhile goes out with the next login that works.
    community.Facebook().LoginToFacebookAndPostLevelCreateMessage("My_Level", true);
    // ReturnFromLogin reads the state of the page opened last, so this answers the newest login
    // and not the forged one.
    ReturnFromLogin("code=" + graph.code);
    ASSERT_TRUE(FramesUntil([&] { return graph.To("/me/feed").size() == 1; }));
    EXPECT_EQ(Field(FeedStory(0), "name"),
              "I just created a level in Velk! Search for \"My_Level\" in the custom levels!");
}

TEST_F(SocialRoad, AFailedTweetSaysSoAndAUserInfoWithoutAnIdLinksNoAccount) {
    // The sign-in still works; only the posting of the status is refused.
    blog.Refuse("/1/statuses/update.json");
    game.states.PushState(State_PublishSuccess, PublishSuccessArgs{"My_Level"});
    auto* screen = RunUntilTop<PublishSuccessState>();
    ASSERT_NE(screen, nullptr);
    TapOn(*screen->twitterButton->displayGroup);
    ASSERT_TRUE(FramesUntil([&] { return popup.opened.size() == 1; }));
    popup.Request(std::string(kWebPage) + "?oauth_token=" + blog.requestToken +
                  "&oauth_verifier=" + blog.verifier);
    ASSERT_TRUE(AlertSays("Looks like there was an error trying to tweet. Maybe try again later?"));
    // The failed status is tried once and not repeated, and the screen stays open for the player
    // to try again.
    EXPECT_EQ(blog.To("/1/statuses/update.json").size(), 1u);
    EXPECT_EQ(Top<PublishSuccessState>(), screen);

    graph.userInfo = R"({"name":"No Id"})";
    bool linked = false;
    // Stands in for the real callback to show whether an account was reported.
    community.Facebook().onGetUserID = [&] { linked = true; };
    TapOn(*screen->facebookButton->displayGroup);
    ReturnFromLogin("code=" + graph.code);
    // Waits for the user info to be asked for, then gives a wrong link twenty frames in which to
    // show itself.
    ASSERT_TRUE(FramesUntil([&] { return graph.To("/me").size() == 1; }));
    Frames(20);
    EXPECT_FALSE(linked);
    EXPECT_EQ(game.globals.player.userID, 0);
    EXPECT_EQ(fake.AccountOf("fb:(unknown1)"), 0);
    EXPECT_FALSE(community.Facebook().IsLoggedIn());
}

// The limit is in bytes, but a character is kept whole or dropped. Seven two-byte letters take 14
// bytes and an eighth would need 16, so the result may be shorter than 15.
TEST(AccountName, CutsToWholeCharactersWithinFifteenBytes) {
    EXPECT_EQ(CutToBytes("Spiderman The Great", 15), "Spiderman The G");
    EXPECT_EQ(CutToBytes("short", 15), "short");
    // Nine two-byte letters: seven fit.
    EXPECT_EQ(CutToBytes("ééééééééé", 15), "ééééééé");
    // The sign takes three bytes after fourteen letters, 17 together, so it is dropped as a whole.
    EXPECT_EQ(CutToBytes("abcdefghijklmn€", 15), "abcdefghijklmn");
}

}  // namespace
}  // namespace pibbet

namespace pibbet {
namespace {

// The screens of the road as a tablet shows them, for review.
class TabletSocialScreens : public SocialRoad {
protected:
    // Set in the constructor, so the layout is known before SetUp runs.
    TabletSocialScreens() : SocialRoad(DeviceProfile::Tablet()) { layout = "tablet"; }
};

TEST_F(TabletSocialScreens, EachScreenOpensWithItsButtons) {
    struct Case {
        const char* capture;
        StateId id;
        StateArgs args;
    };
    // The states are pushed directly, without the road that leads to them, so no login or reply is
    // needed.
    for (const Case& c :
         {Case{"publish_success", State_PublishSuccess, PublishSuccessArgs{"My_Level"}},
          Case{"share_server_level", State_Share, ShareArgs{"Play_Through", false}},
          Case{"username_dialog", State_CreateUsername, CreateUsernameArgs{"Pibbet Fan", {}}}}) {
        SCOPED_TRACE(c.capture);
        game.states.PushState(c.id, c.args);
        Frames(15);
        ASSERT_NE(game.states.Top(), nullptr);
        EXPECT_EQ(game.states.Top()->type, c.id);
        // Null for a top screen that is not of this type, which then skips the checks of the
        // pictures.
        if (auto* screen = Top<LevelShareScreen>()) {
            EXPECT_TRUE(screen->facebookButton->image->Loaded());
            EXPECT_TRUE(screen->twitterButton->image->Loaded());
        }
        Capture(c.capture);
        // Clears the stack, so the next screen is not drawn over this one; screen must not be used
        // afterwards.
        game.states.ClearStates();
        Frames(10);
    }
}

}  // namespace
}  // namespace pibbet
