/*
 * Carries a story screen from its layout to its end: Build makes the background, logo and arrows,
 * NewSlide and Place fill the pager, and StartEntrance brings slide 1 in and then opens the swipe.
 * Swipes and arrow taps meet in AfterMove, which sees to the arrows and then calls the screen's
 * hook. Delays and tweens started here go through Pending, which remembers their handles for
 * CleanUp. Build must come before StartEntrance, because the entrance ends by fading in
 * nextButton.
 */
#include "screens/story_frame.h"

#include <algorithm>

#include "frame/game_frame.h"
#include "platform/device.h"
#include "platform/stage.h"
#include "widgets/image_button.h"

namespace pibbet {

void Pending::Prune() {
    // Finished handles are dropped before a new one is stored, so the lists stay as short as the
    // work still under way instead of growing with each fade.
    std::erase_if(timerHandles_, [this](TimerHandle h) { return !timers_.IsPending(h); });
    std::erase_if(tweenHandles_, [this](TweenHandle h) { return !tweens_.IsRunning(h); });
}

TimerHandle Pending::After(double ms, std::function<void()> fn) {
    Prune();
    TimerHandle h = timers_.After(ms, std::move(fn));
    timerHandles_.push_back(h);
    return h;
}

TweenHandle Pending::To(const std::shared_ptr<DisplayObject>& target, TweenParams params) {
    Prune();
    TweenHandle h = tweens_.To(target, std::move(params));
    tweenHandles_.push_back(h);
    return h;
}

void Pending::CancelAll() {
    for (TimerHandle h : timerHandles_) timers_.Cancel(h);
    for (TweenHandle h : tweenHandles_) tweens_.Cancel(h);
    timerHandles_.clear();
    tweenHandles_.clear();
}

// The pager and the ledger are built from the parameter game, not from game_: they are declared
// before game_, which is therefore not bound yet when they are initialised.
StoryFrame::StoryFrame(GameFrame& game, Group& group, const StoryLook& look)
    : pager(game.stage.GetTweens(), game.stage.Device().contentWidth),
      pending(game.stage.GetTimers(), game.stage.GetTweens()),
      game_(game),
      group_(group),
      look_(look) {
    const DeviceProfile& device = game.stage.Device();
    const bool tablet = device.IsTablet();
    // Tablets ignore the look's factors. An offset of 100 across becomes 142 there, and 100 *
    // phoneX elsewhere.
    fx = tablet ? kTabletX : look.phoneX;
    fy = tablet ? kTabletY : look.phoneY;
    W = device.contentWidth;
    H = game.stage.ContentHeight();
}

std::string StoryFrame::Picture(const std::string& base) const {
    return ImageVariant(base, game_.stage.Device());
}

void StoryFrame::Build() {
    Stage& stage = game_.stage;
    if (stage.Device().IsWideScreen()) {
        background = Image::Create(&group_, "intro_bgd_ip5.png");
        background->PlaceTopLeft(stage.ScreenOriginX(), 0);
    } else {
        background = Image::Create(&group_, Picture("intro_bgd"));
        background->x = W / 2;
        background->y = H / 2;
    }
    logo = Image::Create(&group_, Picture("intro_velklogo"));
    logo->x = W / 2;
    logo->y = H / 2;

    const WidgetContext ui{stage, game_.music};
    auto arrow = [&](const char* base, double x, std::function<void()> onTap) {
        auto b = ImageButton::New(ui, &group_, Picture(base),
                                  [onTap](ImageButton&, const TouchEvent&) { onTap(); });
        b->SetPos(x, H / 2);
        // Next is first shown when the entrance ends, Previous only by a later move.
        b->displayGroup->alpha = 0;
        b->displayGroup->isVisible = false;
        return b;
    };
    prevButton = arrow("tallarrow_prev", kArrowInset * fx, [this] { Previous(); });
    nextButton = arrow("tallarrow_next", W - kArrowInset * fx, [this] { Next(); });
}

std::shared_ptr<Group> StoryFrame::NewSlide() {
    auto slide = Group::Create(&group_);
    // The centre lies half a width beyond the right edge, the same place as the pager's RestingX
    // for a slide still to come.
    slide->x = 1.5 * W;
    slide->y = H / 2;
    pager.slides.push_back(slide);
    return slide;
}

std::shared_ptr<Image> StoryFrame::Place(Group& slide, const std::string& file, double x,
                                         double y) {
    auto image = Image::Create(&slide, file);
    image->x = x * fx;
    image->y = y * fy;
    return image;
}

void StoryFrame::StartEntrance(std::function<void()> arrived) {
    // Needs at least one slide, as front() of an empty vector is undefined.
    const std::shared_ptr<DisplayObject>& first = pager.slides.front();
    first->x = 0;
    // One full screen height below the bottom edge, at the left and turned by a quarter.
    first->y = 2 * H;
    first->rotation = -90;
    // first refers into the slides vector, but the capture copies the shared_ptr, so a slide added
    // during the delay cannot leave it dangling.
    pending.After(look_.entranceDelayMs, [this, first, arrived] {
        pending.To(first, {.x = W / 2,
                           .y = H / 2,
                           .rotation = 0,
                           .time = kEntranceMs,
                           .easing = Easing::OutExpo,
                           .onComplete = [this, arrived] {
                               if (logo) logo->Remove();
                               logo.reset();
                               // Listening starts only now, so a swipe cannot pull slide 1 about
                               // while the entrance tween is moving it. swipe_ is set before
                               // arrived runs, so arrived may itself call StopPaging.
                               swipe_ = group_.AddTouchListener([this](const TouchEvent& e) {
                                   AfterMove(pager.touch(e));
                                   return true;
                               });
                               FadeArrow(*nextButton, 1, look_.arrowFadeMs);
                               if (arrived) arrived();
                           }});
    });
}

void StoryFrame::StopPaging() {
    // The flag stops the arrows, whose taps come through Previous and Next; removing the listener
    // stops the swipes. With swipe_ back at 0 a second call does no harm, and CleanUp makes one
    // after a screen has already closed the paging.
    closed_ = true;
    if (swipe_) group_.RemoveListener(swipe_);
    swipe_ = 0;
}

bool StoryFrame::Previous() {
    // closed_ is tested first, so that a closed frame leaves the pager where it is. A swipe does
    // not come this way: the pager has already moved by the time its listener calls AfterMove.
    if (closed_ || !pager.Previous()) return false;
    AfterMove(SlidePager::Move::Previous);
    return true;
}

bool StoryFrame::Next() {
    if (closed_ || !pager.Next()) return false;
    AfterMove(SlidePager::Move::Next);
    return true;
}

// An arrow at alpha 0 is hidden, so that it takes no taps.
void StoryFrame::FadeArrow(ImageButton& arrow, double alpha, double ms) {
    std::shared_ptr<Group> g = arrow.displayGroup;
    // Otherwise an earlier fade to 0 could finish later and hide an arrow that is meant to be
    // back.
    pending.tweens().CancelAll(*g);  // the last fade wins
    if (alpha > 0) g->isVisible = true;
    // An arrow that fades out stays visible until the tween is done, and only then is hidden.
    pending.To(g, {.alpha = alpha, .time = ms, .onComplete = [g, alpha] {
                       if (alpha <= 0) g->isVisible = false;
                   }});
}

// The arrows show only where there is a slide to go to.
void StoryFrame::AfterMove(SlidePager::Move move) {
    const int current = pager.currentSlide, count = pager.Count();
    if (move == SlidePager::Move::Previous) {
        if (current == 1) {
            FadeArrow(*prevButton, 0, kArrowMoveMs);
        } else if (current == count - 1) {
            FadeArrow(*nextButton, 1, kArrowMoveMs);
        }
    } else if (move == SlidePager::Move::Next) {
        if (current == count) {
            FadeArrow(*nextButton, 0, kArrowMoveMs);
        } else if (current == 2) {
            FadeArrow(*prevButton, 1, kArrowMoveMs);
        }
    }
    // By now pager.currentSlide is the new slide, so the hook can read where the move ended. A
    // drag or a refused swipe gives Move::None and does not reach it.
    if (move != SlidePager::Move::None && afterMove) afterMove(move);
}

void StoryFrame::CleanUp() {
    // Pending delays go first, since one that fired later would act on slides and buttons being
    // taken down.
    pending.CancelAll();
    for (const auto& slide : pager.slides) pending.tweens().CancelAll(*slide);  // the pager's own
    StopPaging();
    // Goes over the members' addresses, so that reset() empties the members and not copies. Null
    // ones are passed over, which lets CleanUp run without Build.
    for (auto* b : {&prevButton, &nextButton}) {
        if (*b) (*b)->CleanUp();
        b->reset();
    }
}

}  // namespace pibbet
