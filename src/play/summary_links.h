// What the end-of-level summary asks of the community layer, which is built above the play
// layer: publishing an own level, linking a game-server account, the social post of a score
// and the rating widget of a downloaded level. The community layer implements it and hands
// it to the summary's registration; without one those buttons log and fail softly. The
// community screens that the summary opens take the arguments below.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace pibbet {

class Group;

// The share screen of a level.
struct ShareArgs {
    std::string levelName;
    bool fromLocalList = false;
};

// The notice after a level was published.
struct PublishSuccessArgs {
    std::string levelName;
};

class SummaryCommunity {
public:
    virtual ~SummaryCommunity() = default;
    // The game server's save of an own level: `levelData` is the level file's bytes.
    // done(true) once the server has taken it; a network error, a reply that is not a JSON
    // object or a refusal give false.
    virtual void PublishLevel(const std::string& levelName, const std::string& levelData,
                              std::function<void(bool published)> done) = 0;
    // The social login and the account name dialog; `then` runs once the account exists.
    virtual void LinkAccount(std::function<void()> then) = 0;
    // Posts the score of a level to the social network, logging in first when needed.
    virtual void ShareScore(int score, const std::string& levelName) = 0;
    // The small rating widget of a server level, placed in parent at (x, y); it lives as
    // long as the returned handle.
    virtual std::shared_ptr<void> AddRatingWidget(Group& parent, long long levelId, double x,
                                                  double y) = 0;
};

}  // namespace pibbet
