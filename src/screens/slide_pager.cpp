/*
 * Pages a row of slides by changing their x: directly while a finger drags, by tweens when a page
 * turns or a drag is let go. touch() follows one swipe and on release weighs its whole travel
 * against kSwipe. Slide numbers count from 1, the vector from 0.
 */
#include "screens/slide_pager.h"

#include "platform/display.h"

namespace pibbet {

SlidePager::SlidePager(Tweens& tweens, double contentWidth)
    : tweens_(tweens), width_(contentWidth) {}

double SlidePager::RestingX(int i) const {
    if (i < currentSlide) return -0.5 * width_;
    if (i > currentSlide) return 1.5 * width_;
    return width_ / 2;
}

void SlidePager::Rest() {
    for (int i = 1; i <= Count(); ++i) slides[i - 1]->x = RestingX(i);
}

void SlidePager::MoveTo(int i, double x, std::vector<TweenHandle>* keep) {
    // CancelMove asks for both neighbours even at the ends of the row; the missing one is dropped
    // here.
    if (i < 1 || i > Count()) return;
    TweenHandle h = tweens_.To(slides[i - 1], {.x = x, .time = kMoveMs, .easing = Easing::OutExpo});
    if (keep) keep->push_back(h);
}

bool SlidePager::Previous() {
    if (currentSlide <= 1) return false;
    MoveTo(currentSlide, 1.5 * width_);
    --currentSlide;
    MoveTo(currentSlide, width_ / 2);
    return true;
}

bool SlidePager::Next() {
    if (currentSlide >= Count()) return false;
    // The old slide must leave before currentSlide changes, since MoveTo is given that number.
    MoveTo(currentSlide, -0.5 * width_);
    ++currentSlide;
    MoveTo(currentSlide, width_ / 2);
    return true;
}

void SlidePager::CancelMove() {
    tween.clear();
    for (int i = currentSlide - 1; i <= currentSlide + 1; ++i) MoveTo(i, RestingX(i), &tween);
}

SlidePager::Move SlidePager::touch(const TouchEvent& event) {
    // A move or an end without a start takes its own place as the start: a move of 0.
    if (event.phase == TouchPhase::Began || !started_) {
        startPos = prevPos = event.x;
        started_ = true;
    }
    switch (event.phase) {
        case TouchPhase::Began:
            return Move::None;
        case TouchPhase::Moved: {
            // Settle tweens still running would go on writing x against the finger.
            for (TweenHandle h : tween) tweens_.Cancel(h);
            tween.clear();
            const double dx = event.x - prevPos;
            for (int i = currentSlide - 1; i <= currentSlide + 1; ++i) {
                if (i >= 1 && i <= Count()) slides[i - 1]->x += dx;
            }
            prevPos = event.x;
            return Move::None;
        }
        case TouchPhase::Ended: {
            started_ = false;
            const double d = event.x - startPos;
            // From 300 to 250, d is -50 and the next slide comes in; to 260 it is -40 and the
            // slides settle back. On the last slide Next() fails, and the swipe ends in CancelMove
            // as well.
            if (d < -kSwipe && Next()) return Move::Next;
            if (d > kSwipe && Previous()) return Move::Previous;
            CancelMove();
            return Move::None;
        }
        case TouchPhase::Cancelled:
            started_ = false;
            CancelMove();
            return Move::None;
    }
    return Move::None;
}

}  // namespace pibbet
