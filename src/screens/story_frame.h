// What the story screens share around their slides: the background, the title logo, the two
// tall arrows, the slides' entrance, and a ledger of the screen's delays and tweens so that
// none of them outlives the screen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/timer.h"
#include "platform/tween.h"
#include "screens/slide_pager.h"

namespace pibbet {

class GameFrame;
class ImageButton;

// Delays and tweens started by one screen; CancelAll stops every one still pending.
class Pending {
public:
    Pending(Timers& timers, Tweens& tweens) : timers_(timers), tweens_(tweens) {}
    TimerHandle After(double ms, std::function<void()> fn);
    TweenHandle To(const std::shared_ptr<DisplayObject>& target, TweenParams params);
    void CancelAll();

    Timers& timers() { return timers_; }
    Tweens& tweens() { return tweens_; }

private:
    void Prune();

    Timers& timers_;
    Tweens& tweens_;
    std::vector<TimerHandle> timerHandles_;
    std::vector<TweenHandle> tweenHandles_;
};

// How one story screen differs from the others.
struct StoryLook {
    double phoneX = 1, phoneY = 1;  // factors of the slides' offsets on phones
    double entranceDelayMs = 500;
    double arrowFadeMs = 300;
};

class StoryFrame {
public:
    static constexpr double kTabletX = 1.42, kTabletY = 1.6;
    static constexpr double kEntranceMs = 2000;
    static constexpr double kArrowMoveMs = 300;
    static constexpr double kArrowInset = 30;

    StoryFrame(GameFrame& game, Group& group, const StoryLook& look);

    // The background, the logo and the arrows, in the screen's group.
    void Build();
    // A new slide above everything built so far, resting off the right edge.
    std::shared_ptr<Group> NewSlide();
    // "<base>.png" on phones, "<base>_ipad.png" on tablets.
    std::string Picture(const std::string& base) const;
    // An image in a slide at an offset in phone units, times the screen's factors.
    std::shared_ptr<Image> Place(Group& slide, const std::string& file, double x = 0, double y = 0);
    // Slide 1 turns in from below; `arrived` runs once it rests and paging is open.
    void StartEntrance(std::function<void()> arrived);
    // Closes the paging for good: the swipe listener goes, and the arrows, still shown, no
    // longer page (a slide paged away would leave the screen's last act half off screen).
    void StopPaging();

    bool Previous();
    bool Next();
    void FadeArrow(ImageButton& arrow, double alpha, double ms);
    void CancelAll() { pending.CancelAll(); }
    void CleanUp();

    double fx = 1, fy = 1;  // offset factors on this device
    double W = 0, H = 0;
    SlidePager pager;
    Pending pending;
    std::shared_ptr<Image> background, logo;
    std::shared_ptr<ImageButton> prevButton, nextButton;
    // Runs after every move of the slides, with the way it went.
    std::function<void(SlidePager::Move)> afterMove;

private:
    void AfterMove(SlidePager::Move move);

    GameFrame& game_;
    Group& group_;
    StoryLook look_;
    ListenerId swipe_ = 0;
    bool closed_ = false;
};

}  // namespace pibbet
