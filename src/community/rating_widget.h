// The like and dislike thumbs of a server level, on the per-level menu and, small, on the
// summary after a downloaded level. A tap rates the level on the game server; the player's
// own ratings are kept in the ratings file.
#pragma once

#include <memory>

#include "platform/display.h"

namespace pibbet {

class Community;

class RatingWidget : public std::enable_shared_from_this<RatingWidget> {
public:
    static constexpr double kThumbX = 80, kSmallThumbX = 40;
    static constexpr const char* kLike = "1";
    static constexpr const char* kDislike = "0";

    static std::shared_ptr<RatingWidget> New(Community& community, Group* parent, long long levelId,
                                             bool small);
    // The point midway between the thumbs to (x, y).
    void SetPos(double x, double y);
    // 1 like, -1 dislike; nothing when the level already has that rating from the player.
    void Rate(int rating);

    long long levelId = 0;
    std::shared_ptr<Image> upThumb, downThumb;
    std::shared_ptr<Group> displayGroup;

private:
    explicit RatingWidget(Community& community) : community_(community) {}
    void ShowStored();

    Community& community_;
    bool inFlight_ = false;  // one rating at a time: a second tap would count twice
};

}  // namespace pibbet
