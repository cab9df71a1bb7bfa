/*
 * Joins the community screens to the rest of the game. One Community object carries the server
 * pointer and the browser's memory, and makes each social client at its first use. The summary
 * screen reaches the same clients through SummaryLinks, which holds only a reference back to that
 * object. RegisterCommunityStates gives the factory makers that capture the Community by
 * reference, so it must outlive any state they build.
 */
#include "community/community.h"

#include "community/create_username_state.h"
#include "community/custom_list_state.h"
#include "community/facebook_sdk.h"
#include "community/game_server.h"
#include "community/list_pause_state.h"
#include "community/rating_widget.h"
#include "community/share_states.h"
#include "community/twitter.h"
#include "frame/game_frame.h"
#include "frame/state_factory.h"
#include "platform/log.h"
#include "play/summary_state.h"

namespace pibbet {
namespace {

// What the summary asks of the community layer, on the community's clients.
class SummaryLinks : public SummaryCommunity {
public:
    // Runs while the Community is still under construction, so it may only store the reference,
    // not use it.
    explicit SummaryLinks(Community& community) : community_(community) {}

    void PublishLevel(const std::string& levelName, const std::string& levelData,
                      std::function<void(bool published)> done) override {
        // Without a server the answer comes before this call returns, so a caller must be ready
        // for done to run at once.
        if (!community_.server) {
            Log("publish: no game server in this run");
            return done(false);
        }
        community_.server->PublishFromSummary(levelName, levelData, std::move(done));
    }
    void LinkAccount(std::function<void()> then) override {
        community_.LinkAccount(std::move(then));
    }
    void ShareScore(int score, const std::string& levelName) override {
        FacebookSdk& facebook = community_.Facebook();
        // With no login yet, the score and level name go along with the login call, so that the
        // post can follow it.
        if (facebook.IsLoggedIn()) {
            facebook.PostPhoto(score, levelName);
        } else {
            facebook.LoginToFacebookAndPostMessage(score, levelName);
        }
    }
    std::shared_ptr<void> AddRatingWidget(Group& parent, long long levelId, double x,
                                          double y) override {
        // A rating from the summary changes no row of a list.
        community_.currentLevelListing.reset();
        auto widget = RatingWidget::New(community_, &parent, levelId, true);
        widget->SetPos(x, y);
        // Returned as shared_ptr<void>: the caller can keep the widget alive without knowing its
        // type, and the right destructor still runs.
        return widget;
    }

private:
    Community& community_;
};

}  // namespace

Community::Community(GameFrame& g, GameServer* s)
    : game(g), server(s), summary_(std::make_unique<SummaryLinks>(*this)) {}

// Defined here because the header only declares FacebookSdk and Twitter, and unique_ptr needs the
// complete types to delete them.
Community::~Community() = default;

FacebookSdk& Community::Facebook() {
    // Built once, from the socialSdk held at that moment, so main or a test must set that pointer
    // before the first call.
    if (!facebook_) facebook_ = std::make_unique<FacebookSdk>(game, socialSdk, server);
    return *facebook_;
}

Twitter& Community::GetTwitter() {
    if (!twitter_) {
        // The settings are read at the first call alone; the same holds for webPopup, which must
        // be set by then.
        const Settings& s = game.settings;
        twitter_ = std::make_unique<Twitter>(
            game.services.http, webPopup,
            TwitterConfig{s.twitterConsumerKey, s.twitterConsumerSecret, s.twitterApiUrl,
                          s.webPageUrl, s.twitterDeveloperUrl},
            game.services.alerts, game.services.urlOpener);
    }
    return *twitter_;
}

void Community::LinkAccount(std::function<void()> then) {
    FacebookSdk& facebook = Facebook();
    // Set before the login starts, so that an early answer finds it. A second attempt replaces the
    // callback, and with it the earlier `then`.
    facebook.onGetUserID = [this, then = std::move(then)] {
        game.states.PushState(State_CreateUsername, CreateUsernameArgs{Facebook().username, then});
    };
    facebook.LoginToFacebook();
}

// Each maker runs when its state is requested, not now. The argument type given to Register must
// match what the pushes carry, such as ListPauseArgs for State_ListPause.
void RegisterCommunityStates(StateFactory& factory, Community& community) {
    factory.Register(State_CustomList, [&community](GameFrame& game) {
        return std::make_shared<CustomListState>(game, community);
    });
    factory.Register<ListPauseArgs>(
        State_ListPause, [&community](GameFrame& game, const ListPauseArgs& args) {
            return std::make_shared<ListPauseState>(game, community, args);
        });
    factory.Register<CreateUsernameArgs>(
        State_CreateUsername, [&community](GameFrame& game, const CreateUsernameArgs& args) {
            return std::make_shared<CreateUsernameState>(game, community, args);
        });
    factory.Register<PublishSuccessArgs>(
        State_PublishSuccess, [&community](GameFrame& game, const PublishSuccessArgs& args) {
            return std::make_shared<PublishSuccessState>(game, community, args);
        });
    factory.Register<ShareArgs>(State_Share, [&community](GameFrame& game, const ShareArgs& args) {
        return std::make_shared<ShareState>(game, community, args);
    });
    RegisterSummaryState(factory, &community.Summary());
}

}  // namespace pibbet
