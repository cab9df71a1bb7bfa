// Tweens: display-object properties moved to target values over time.
//
//   TweenHandle h = stage.Tweens().To(card, {.x = 300, .alpha = 0, .time = 250,
//                                            .easing = Easing::OutExpo,
//                                            .onComplete = [] { Done(); }});
//   stage.Tweens().Cancel(h);           // stops where it is, no completion
//   stage.Tweens().CancelAll(*card);    // every tween of the object
//
// Fields of TweenParams go in declaration order (C++ designated initialisers). Start values are
// read when the tween starts (after its delay), so chains started from completions work. A tween
// whose object is removed or gone stops silently; its completion never runs. The last frame sets
// the target values exactly, then calls the completion.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pibbet {

class DisplayObject;
class Clock;

enum class Easing {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InExpo,
    OutExpo,
    InOutExpo,
};

// Eased progress for t in [0, 1]: 0 at 0, 1 at 1.
double Ease(Easing easing, double t);

struct TweenParams {
    std::optional<double> x, y, rotation, xScale, yScale, alpha;
    std::optional<double> scale;  // both xScale and yScale
    double time = 500;            // ms
    double delay = 0;             // ms before it starts
    Easing easing = Easing::Linear;
    std::function<void()> onComplete;
};

struct TweenHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Tweens {
public:
    explicit Tweens(const Clock& clock) : clock_(clock) {}
    TweenHandle To(const std::shared_ptr<DisplayObject>& target, TweenParams params);
    // From the given values to the object's current ones.
    TweenHandle From(const std::shared_ptr<DisplayObject>& target, TweenParams params);
    void Cancel(TweenHandle handle);
    void CancelAll(const DisplayObject& target);
    void CancelEverything();
    bool IsRunning(TweenHandle handle) const;
    std::size_t Count() const { return tweens_.size(); }

    // Stage use: moves every tween to the clock's time.
    void Update();

private:
    struct Prop {
        int which;
        double from, to;
    };
    struct Running {
        std::uint64_t id;
        std::weak_ptr<DisplayObject> target;
        const DisplayObject* raw;
        TweenParams params;
        double startMs;  // creation time + delay
        bool started = false;
        bool fromMode = false;
        std::vector<Prop> props;
        bool cancelled = false;
    };
    const Clock& clock_;
    std::vector<Running> tweens_;
    std::uint64_t nextId_ = 1;
};

}  // namespace pibbet
