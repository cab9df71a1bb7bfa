/*
 * Animates properties of display objects. To and From queue a tween, and each Update writes a
 * value between its two ends, shaped by Ease, until the time is up. A tween made by To reads its
 * start values when its delay has passed, while From fixes both ends at the call. Finished and
 * cancelled tweens are only marked, then erased at the end of Update, so onComplete can safely
 * call back into Tweens.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/display.h"

namespace pibbet {

double Ease(Easing easing, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::InQuad:
            return t * t;
        case Easing::OutQuad:
            return t * (2 - t);
        case Easing::InOutQuad:
            // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Easing::InExpo:
            // The power alone would give about 0.001 at t = 0, so the start is set to exactly 0.
            // OutExpo does the same for its end, and InOutExpo for both.
            return t == 0 ? 0 : std::pow(2.0, 10 * (t - 1));
        case Easing::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0, -10 * t);
        case Easing::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, -20 * t + 10)) / 2;
    }
    return t;
}

namespace {

enum Which { kX, kY, kRotation, kXScale, kYScale, kAlpha };

double& Field(DisplayObject& o, int which) {
    switch (which) {
        case kX:
            return o.x;
        case kY:
            return o.y;
        case kRotation:
            return o.rotation;
        case kXScale:
            return o.xScale;
        case kYScale:
            return o.yScale;
        default:
            return o.alpha;
    }
}

// The properties a tween names, with their targets.
std::vector<std::pair<int, double>> Targets(const TweenParams& p) {
    std::vector<std::pair<int, double>> out;
    if (p.x) out.push_back({kX, *p.x});
    if (p.y) out.push_back({kY, *p.y});
    if (p.rotation) out.push_back({kRotation, *p.rotation});
    // Comes before xScale and yScale because Update writes in list order and the last write wins:
    // To with scale 2 and xScale 3 ends at 3 across and 2 down.
    if (p.scale) {
        out.push_back({kXScale, *p.scale});
        out.push_back({kYScale, *p.scale});
    }
    if (p.xScale) out.push_back({kXScale, *p.xScale});
    if (p.yScale) out.push_back({kYScale, *p.yScale});
    if (p.alpha) out.push_back({kAlpha, *p.alpha});
    return out;
}

bool Gone(const std::weak_ptr<DisplayObject>& target) {
    auto t = target.lock();
    return !t || t->IsRemoved();
}

}  // namespace

TweenHandle Tweens::To(const std::shared_ptr<DisplayObject>& target, TweenParams params) {
    // The empty handle has id 0, which no tween carries, so passing it to Cancel does nothing.
    if (!target || target->IsRemoved()) return {};
    Running r;
    r.id = nextId_++;
    r.target = target;
    // Lets CancelAll match by address without locking the weak pointer.
    r.raw = target.get();
    r.startMs = clock_.NowMs() + std::max(0.0, params.delay);
    r.params = std::move(params);
    tweens_.push_back(std::move(r));
    return {tweens_.back().id};
}

TweenHandle Tweens::From(const std::shared_ptr<DisplayObject>& target, TweenParams params) {
    if (!target || target->IsRemoved()) return {};
    // Jump to the given values now and go back to where the object was.
    std::vector<Prop> props;
    for (auto [which, value] : Targets(params)) {
        double& f = Field(*target, which);
        // The current value is stored as the end before being overwritten. An object at alpha 1
        // given alpha 0 turns to 0 at once, even with a delay, and then runs back to 1.
        props.push_back({which, value, f});
        f = value;
    }
    TweenHandle h = To(target, std::move(params));
    // To has passed the same check on the target, so it did append a tween and that one is last.
    tweens_.back().props = std::move(props);
    // Stops Update from adding the properties a second time from params.
    tweens_.back().fromMode = true;
    return h;
}

void Tweens::Cancel(TweenHandle handle) {
    for (auto& t : tweens_)
        if (t.id == handle.id) t.cancelled = true;
}

void Tweens::CancelAll(const DisplayObject& target) {
    for (auto& t : tweens_)
        if (t.raw == &target) t.cancelled = true;
}

void Tweens::CancelEverything() {
    for (auto& t : tweens_) t.cancelled = true;
}

bool Tweens::IsRunning(TweenHandle handle) const {
    // A tween still waiting out its delay counts as running; one whose target is gone does not,
    // even before Update has marked it.
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Running& t) {
        return t.id == handle.id && !t.cancelled && !Gone(t.target);
    });
}

void Tweens::Update() {
    const double now = clock_.NowMs();
    // Completions may start or cancel tweens: walk by index over the tweens that existed.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (tweens_[i].cancelled) continue;
        auto target = tweens_[i].target.lock();
        if (!target || target->IsRemoved()) {
            tweens_[i].cancelled = true;
            continue;
        }
        Running& t = tweens_[i];
        if (now < t.startMs) continue;
        if (!t.started) {
            // The start values are read only now, so a delayed tween sets out from wherever the
            // object has got to by then.
            t.started = true;
            if (!t.fromMode)
                for (auto [which, value] : Targets(t.params))
                    t.props.push_back({which, Field(*target, which), value});
        }
        // A time of 0 or less finishes at once and avoids dividing by zero. Started at 1000 with a
        // time of 400, a tween is at 0.25 when now is 1100.
        double progress = t.params.time <= 0 ? 1 : (now - t.startMs) / t.params.time;
        if (progress >= 1) {
            // Writes the exact end values, free of rounding from the easing formula.
            for (const Prop& p : t.props) Field(*target, p.which) = p.to;
            // Marked before onComplete runs, so IsRunning is already false inside it. The function
            // is moved out first because a new tween may reallocate the vector that held it.
            t.cancelled = true;
            auto done = std::move(t.params.onComplete);
            if (done) done();  // may grow tweens_: t is not used after this
            continue;
        }
        double e = Ease(t.params.easing, progress);
        for (const Prop& p : t.props) Field(*target, p.which) = p.from + (p.to - p.from) * e;
    }
    std::erase_if(tweens_, [](const Running& t) { return t.cancelled; });
}

}  // namespace pibbet
