/*
 * Shows two thumbs and turns a tap on one into a rating on the game server. Rate checks the stored
 * rating, the login and the server in turn, then sends one request. On success the callback
 * corrects the counts of the remembered row, stores the rating in the frame's globals and posts a
 * message to save it; ShowStored then greys the thumb not chosen. The callback holds the widget
 * weakly and can finish without it.
 */
#include "community/rating_widget.h"

#include "community/community.h"
#include "community/game_server.h"
#include "community/level_listing.h"
#include "frame/game_frame.h"
#include "platform/alert.h"
#include "platform/log.h"

namespace pibbet {
namespace {

const Color kGrey{128, 128, 128, 255};

void Alert(GameFrame& game, const char* title, const char* message) {
    if (game.services.alerts) game.services.alerts->Show(title, message, {"OK"});
}

}  // namespace

std::shared_ptr<RatingWidget> RatingWidget::New(Community& community, Group* parent,
                                                long long levelId, bool small) {
    std::shared_ptr<RatingWidget> widget(new RatingWidget(community));
    widget->levelId = levelId;
    widget->displayGroup = Group::Create(parent);
    Group* g = widget->displayGroup.get();
    widget->upThumb = Image::Create(g, small ? "btn_likey_sm.png" : "btn_likey.png");
    widget->downThumb = Image::Create(g, small ? "btn_nolikey_sm.png" : "btn_nolikey.png");
    const double dx = small ? kSmallThumbX : kThumbX;
    widget->upThumb->x = -dx;
    widget->downThumb->x = dx;
    widget->ShowStored();
    std::weak_ptr<RatingWidget> weak = widget;
    for (auto [thumb, rating] : {std::pair{widget->upThumb, 1}, std::pair{widget->downThumb, -1}}) {
        thumb->AddTapListener([weak, rating](const TapEvent&) {
            if (auto self = weak.lock()) self->Rate(rating);
            return true;
        });
    }
    return widget;
}

void RatingWidget::SetPos(double x, double y) {
    displayGroup->x = x;
    displayGroup->y = y;
}

void RatingWidget::ShowStored() {
    const auto& stored = community_.game.globals.storedRatings;
    auto it = stored.find(levelId);
    // Each thumb is greyed by the opposite rating: a stored like greys the down thumb. With
    // nothing stored both stay white.
    upThumb->tint = it != stored.end() && it->second == kDislike ? kGrey : kWhite;
    downThumb->tint = it != stored.end() && it->second == kLike ? kGrey : kWhite;
}

void RatingWidget::Rate(int rating) {
    GameFrame& game = community_.game;
    // The server gets 1 or -1, but the store holds "1" or "0", so a dislike is sent as -1 and kept
    // as "0".
    const std::string key = rating == 1 ? kLike : kDislike;
    auto& stored = game.globals.storedRatings;
    // 1.
    if (auto it = stored.find(levelId); it != stored.end() && it->second == key) return;
    if (inFlight_) return;
    // 2.
    if (game.globals.player.userID == 0) {
        if (game.globals.deviceIsAndroid) {
            std::weak_ptr<RatingWidget> weak = weak_from_this();
            community_.Summary().LinkAccount([weak, rating] {
                // Runs all the checks again after the login; if the widget has gone by then, the
                // rating is dropped.
                if (auto self = weak.lock()) self->Rate(rating);
            });
        } else {
            Alert(game, "Sorry!", "You have to log into Game Center in order to rate levels.");
        }
        return;
    }
    // 3.
    if (!community_.server) {
        Log("rating: no game server in this run");
        return Alert(game, "Oops!",
                     "There was a problem connecting to the server. Please try again later.");
    }
    inFlight_ = true;
    std::weak_ptr<RatingWidget> weak = weak_from_this();
    // The callback refers to the community object itself and not to the widget's member, so that
    // object must outlive the request.
    Community& community = community_;
    const long long id = levelId;
    // The answer counts even once the widget is gone: the rating is stored and said.
    community.server->RateLevel(id, rating, [&community, weak, id, rating, key](bool ok) {
        GameFrame& game = community.game;
        auto self = weak.lock();
        if (self) self->inFlight_ = false;
        if (!ok) {
            return Alert(game, "Oops!",
                         "There was a problem connecting to the server. Please try again later.");
        }
        auto& stored = game.globals.storedRatings;
        auto previous = stored.find(id);
        // Worked out before the store is overwritten below. A switch from dislike to like moves
        // both counts, say 7 likes and 5 dislikes to 8 and 4; a first rating raises only one.
        const bool hadOther = previous != stored.end() && previous->second != key;
        // The remembered row may have gone or belong to another level by now; then no count
        // changes.
        if (auto row = community.currentLevelListing.lock(); row && row->levelID == id) {
            if (rating == 1) {
                if (hadOther) row->AddDislikes(-1);
                row->AddLikes(1);
            } else {
                if (hadOther) row->AddLikes(-1);
                row->AddDislikes(1);
            }
        }
        Alert(game, "Thanks!",
              rating == 1 ? "Your rating for this level has been changed to 'Like'!"
                          : "Your rating for this level has been changed to 'Dislike'.");
        stored[id] = key;
        game.PostMessage(Message("SaveRatings"));
        // The widget can outlive its removal from the display, and then there is nothing to
        // repaint.
        if (self && !self->displayGroup->IsRemoved()) self->ShowStored();
    });
}

}  // namespace pibbet
