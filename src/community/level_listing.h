// One row of the browser's global list: a published level's name, author, likes, dislikes,
// plays and date. The rating widget raises and lowers the two counts of the row last tapped.
#pragma once

#include <functional>
#include <memory>

#include "community/server_replies.h"
#include "platform/display.h"

namespace pibbet {

class LevelListing : public std::enable_shared_from_this<LevelListing> {
public:
    using TapHandler = std::function<void(const TapEvent&)>;

    static constexpr double kTextRight = 485;
    static constexpr double kThumbScale = 0.3;
    // Names wider than this are shrunk to fit beside the counts.
    static constexpr double kNameWidth = 300;

    // `remember` runs with the row before tapHandler, so that the row is the one kept.
    static std::shared_ptr<LevelListing> New(Group* parent, const LevelRecord& record,
                                             TapHandler tapHandler, bool blue, bool tablet,
                                             std::function<void(LevelListing&)> remember);

    void tap(const TapEvent& event);
    // Centres the row on (x, y).
    void SetPos(double x, double y);
    void CleanUp();
    // The counts go up or down by `delta`, their right edges kept.
    void AddLikes(int delta);
    void AddDislikes(int delta);

    long long levelID = 0;
    double likes = 0, dislikes = 0;
    std::shared_ptr<Text> likeText, dislikeText;
    std::shared_ptr<Image> likeThumb, dislikeThumb;
    TapHandler tapHandler;
    std::shared_ptr<Group> displayGroup;

private:
    LevelListing() = default;
    void LayoutCounts();

    double xf_ = 1;
    double countsY_ = 0;
    ListenerId listener_ = 0;
    std::function<void(LevelListing&)> remember_;
};

}  // namespace pibbet
