#include "community/community.h"

#include "community/custom_list_state.h"
#include "community/game_server.h"
#include "community/list_pause_state.h"
#include "community/rating_widget.h"
#include "frame/game_frame.h"
#include "frame/state_factory.h"
#include "platform/log.h"
#include "play/summary_state.h"

namespace pibbet {
namespace {

// What the summary asks of the community layer, on the community's clients.
class SummaryLinks : public SummaryCommunity {
public:
    explicit SummaryLinks(Community& community) : community_(community) {}

    void PublishLevel(const std::string& levelName, const std::string& levelData,
                      std::function<void(bool published)> done) override {
        if (!community_.server) {
            Log("publish: no game server in this run");
            return done(false);
        }
        community_.server->PublishFromSummary(levelName, levelData, std::move(done));
    }
    void LinkAccount(std::function<void()> then) override {
        Log("no social client: the game-server account cannot be linked here");
    }
    void ShareScore(int score, const std::string& levelName) override {
        Log("no social client: the score of {} is not shared", levelName);
    }
    std::shared_ptr<void> AddRatingWidget(Group& parent, long long levelId, double x,
                                          double y) override {
        // A rating from the summary changes no row of a list.
        community_.currentLevelListing.reset();
        auto widget = RatingWidget::New(community_, &parent, levelId, true);
        widget->SetPos(x, y);
        return widget;
    }

private:
    Community& community_;
};

}  // namespace

Community::Community(GameFrame& g, GameServer* s)
    : game(g), server(s), summary_(std::make_unique<SummaryLinks>(*this)) {}

Community::~Community() = default;

void RegisterCommunityStates(StateFactory& factory, Community& community) {
    factory.Register(State_CustomList, [&community](GameFrame& game) {
        return std::make_shared<CustomListState>(game, community);
    });
    factory.Register<ListPauseArgs>(
        State_ListPause, [&community](GameFrame& game, const ListPauseArgs& args) {
            return std::make_shared<ListPauseState>(game, community, args);
        });
    RegisterSummaryState(factory, &community.Summary());
}

}  // namespace pibbet
