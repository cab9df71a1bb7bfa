// The swipe paging of the story screens and the tutorial slideshow: a row of full-screen
// slides, the current one centred, those before it off the left edge and those after it off
// the right, paged by a horizontal swipe of more than 40 units or by the screen's arrows.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/events.h"
#include "platform/tween.h"

namespace pibbet {

class DisplayObject;

class SlidePager {
public:
    static constexpr double kMoveMs = 400;
    static constexpr double kSwipe = 40;  // a swipe of exactly this does not page

    enum class Move { None, Previous, Next };

    SlidePager(Tweens& tweens, double contentWidth);

    // Where slide i (1-based) rests while the current one is shown.
    double RestingX(int i) const;
    // Each slide at its resting place at once.
    void Rest();
    bool Previous();
    bool Next();
    // The current slide and its neighbours back to their resting places.
    void CancelMove();
    // The swipe listener on the screen's group; says which way it paged, if at all.
    Move touch(const TouchEvent& event);
    int Count() const { return static_cast<int>(slides.size()); }

    std::vector<std::shared_ptr<DisplayObject>> slides;
    int currentSlide = 1;
    double startPos = 0, prevPos = 0;
    std::vector<TweenHandle> tween;  // the settle tweens of the last CancelMove

private:
    void MoveTo(int i, double x, std::vector<TweenHandle>* keep = nullptr);

    Tweens& tweens_;
    double width_;
    bool started_ = false;
};

}  // namespace pibbet
