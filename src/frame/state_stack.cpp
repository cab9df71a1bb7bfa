#include "frame/state_stack.h"

#include <algorithm>

#include "frame/game_frame.h"
#include "frame/loading_state.h"
#include "platform/display.h"
#include "platform/stage.h"
#include "platform/tween.h"

namespace pibbet {
namespace {

TweenParams Fade(double alpha, std::function<void()> onComplete) {
    TweenParams params;
    params.alpha = alpha;
    params.time = StateStack::kFadeMs;
    params.onComplete = std::move(onComplete);
    return params;
}

}  // namespace

void StateStack::PushState(StateId id, StateArgs args) {
    // The requested id, before a loading request is unwrapped: a loading screen on top
    // refuses another, a loading request for the top state's own id is let through.
    if (!stateStack_.empty() && stateStack_.back()->type == id) return;
    if (!Takes(id, args)) return;

    bool loading = id == State_Loading;
    if (loading) {
        LoadingArgs request = *args.Get<LoadingArgs>();
        id = request.target;
        args = std::move(request.targetArgs);
    }

    std::shared_ptr<BaseState> state = game_.factory.Build(id, game_, args);
    if (!state) return;
    game_.OnBuilt(id);

    if (loading && state->HasPreLoad()) {
        stateStack_.push_back(state);  // lies beneath, not entered, until its preload is done
        state = std::make_shared<LoadingState>(game_, state);
    }
    stateStack_.push_back(state);
    state->Enter();

    // An Enter that changed the stack itself (a screen that moves straight on) is not faded
    // in: it is already fading out.
    bool stillOnTop = !stateStack_.empty() && stateStack_.back() == state;
    if (!loading && id != State_SplashScreen && stillOnTop && state->displayGroup) {
        state->displayGroup->alpha = 0;
        game_.stage.GetTweens().To(state->displayGroup, Fade(1, nullptr));
    }

    if (bleedBorder_) bleedBorder_->ToFront();
    if (overlayGroup_) overlayGroup_->ToFront();
}

void StateStack::PopState() {
    if (stateStack_.empty()) return;
    FinishExiting();
    exitingState_ = stateStack_.back();
    stateStack_.pop_back();

    if (const std::shared_ptr<Group>& group = exitingState_->displayGroup) {
        std::weak_ptr<BaseState> popped = exitingState_;
        // Ends only the state it was started for; an earlier one was exited by a later pop.
        game_.stage.GetTweens().To(group, Fade(0, [this, popped] {
                                       if (!popped.expired() && popped.lock() == exitingState_)
                                           FinishExiting();
                                   }));
        AddInputGuard(*group);
    } else {
        FinishExiting();
    }
}

void StateStack::ClearStates() {
    while (!stateStack_.empty()) PopState();
}

// A refused push leaves the stack as it was, here too.
void StateStack::ChangeState(StateId id, StateArgs args) {
    if (!Takes(id, args)) return;
    ClearStates();
    PushState(id, std::move(args));
}

bool StateStack::Takes(StateId id, const StateArgs& args) const {
    if (!game_.factory.Takes(id, args)) return false;
    const LoadingArgs* request = args.Get<LoadingArgs>();
    return id != State_Loading || game_.factory.Takes(request->target, request->targetArgs);
}

void StateStack::FinishExiting() {
    if (!exitingState_) return;
    std::shared_ptr<BaseState> state = std::move(exitingState_);
    exitingState_.reset();
    state->Exit();
}

// Invisible but hit by touches: nothing reaches the states beneath while this one fades.
void StateStack::AddInputGuard(Group& group) {
    const DeviceProfile& device = game_.stage.Device();
    Transform toGroup;
    if (!group.StageTransform().Invert(toGroup)) return;
    double x0, y0, x1, y1;
    toGroup.Apply(0, 0, x0, y0);
    toGroup.Apply(device.contentWidth, device.contentHeight, x1, y1);
    auto guard = Rect::Create(&group, std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0),
                              std::abs(y1 - y0));
    guard->fill = kWhite;
    guard->alpha = 1.0 / 255;
    guard->name = "input guard";
    guard->AddTapListener([](const TapEvent&) { return true; });
    guard->AddTouchListener([](const TouchEvent&) { return true; });
}

void StateStack::SetTopGroups(std::shared_ptr<Group> overlayGroup,
                              std::shared_ptr<Group> bleedBorder) {
    overlayGroup_ = std::move(overlayGroup);
    bleedBorder_ = std::move(bleedBorder);
}

}  // namespace pibbet
