/*
 * Turns raw input and clock time into calls on display objects and listeners. Input methods tell
 * the observers first; Touch then picks receivers by focus or by walking the tree, and keeps a
 * track per finger from which a tap may be made at release. Frame reads the clock once and hands
 * each tracked sprite the time since its last advance. Lists that callbacks may change are walked
 * as copies, so callbacks can call back into the stage. Stages form a chain through previous_,
 * with the current one in a function-local static.
 */
#include "platform/stage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/log.h"
#include "platform/sprite.h"

namespace pibbet {

namespace {

// By owner, without locking: a frame compares every pair of tracks.
bool SameSprite(const std::weak_ptr<Sprite>& track, const std::shared_ptr<Sprite>& sprite) {
    // Two pointers share an owner when neither orders before the other. An expired track still
    // holds its control block, so a new sprite cannot be mistaken for the old one.
    return !track.owner_before(sprite) && !sprite.owner_before(track);
}

// Returns a reference so that the constructor and destructor can assign the slot through it.
Stage*& CurrentStage() {
    static Stage* current = nullptr;
    return current;
}

constexpr double kTapSlop = 10;  // content units a tap may travel
constexpr double kTapMaxMs = 500;

// Calls listeners from a copy so that one may register or remove others; removed ones are
// skipped. Stops at the first that returns true.
template <class Vec, class Event>
bool CallHandlers(const Vec& listeners, const Event& event) {
    auto copy = listeners;
    for (const auto& l : copy) {
        // Looks in the live list before each call, because an earlier listener may have removed
        // this one. A listener added meanwhile is not in the copy and first hears the next event.
        bool present = std::any_of(listeners.begin(), listeners.end(),
                                   [&](const auto& x) { return x.id == l.id; });
        if (present && l.fn(event)) return true;
    }
    return false;
}

// The variant for events nobody can take: return values are ignored and every listener still
// registered is called.
template <class Vec, class Event>
void CallAll(const Vec& listeners, const Event& event) {
    auto copy = listeners;
    for (const auto& l : copy) {
        bool present = std::any_of(listeners.begin(), listeners.end(),
                                   [&](const auto& x) { return x.id == l.id; });
        if (present) l.fn(event);
    }
}

// Whether the object itself may take a touch: decided on its own visibility and alpha only. A
// group is hit through its children, so its own alpha does not count.
bool Touchable(const DisplayObject& o) {
    if (!o.isVisible || o.IsRemoved()) return false;
    return o.Kind() == ObjectKind::Group || o.alpha > 0;
}

// Front-most first; a group follows the hit objects inside it. Returns whether anything hit.
bool CollectHits(const Group& group, double px, double py, std::vector<DisplayPtr>& out) {
    bool any = false;
    const auto& kids = group.Children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const DisplayPtr& child = *it;
        if (!Touchable(*child)) continue;
        if (child->Kind() == ObjectKind::Group) {
            // A group counts as hit only through something inside it, and goes in after its
            // contents. With A and then B as children of G, both under the point, the order is B,
            // A, G.
            if (CollectHits(static_cast<const Group&>(*child), px, py, out)) {
                out.push_back(child);
                any = true;
            }
            continue;
        }
        Transform inverse;
        // A transform without an inverse, such as a scale of zero, gives no local point to test,
        // so the object is skipped.
        if (!child->StageTransform().Invert(inverse)) continue;
        double lx, ly;
        inverse.Apply(px, py, lx, ly);
        if (child->ContainsLocal(lx, ly)) {
            out.push_back(child);
            any = true;
        }
    }
    return any;
}

}  // namespace

// Members initialise in the order the class declares them: letterbox_ needs device_ already set,
// and previous_ must read the current stage before the body replaces it. The clock is held by
// reference and must outlive the stage.
Stage::Stage(DeviceProfile device, const Clock& clock, Directories dirs)
    : device_(std::move(device)),
      clock_(clock),
      dirs_(std::move(dirs)),
      letterbox_(device_.Fit()),
      root_(Group::Create(nullptr)),
      tweens_(clock),
      timers_(clock),
      previous_(CurrentStage()) {
    root_->stage_ = this;
    root_->name = "stage";
    CurrentStage() = this;
}

Stage::~Stage() {
    if (CurrentStage() == this) CurrentStage() = previous_;
    // Others may still hold the root through RootPtr, so its link to this stage is cut before the
    // tree is emptied.
    root_->stage_ = nullptr;
    root_->Clear();
    if (!dirs_.scratchRoot.empty()) {
        // With an error code, a folder that cannot be deleted does not throw a filesystem error
        // out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dirs_.scratchRoot, ec);
    }
}

Stage* Stage::Current() {
    return CurrentStage();
}

ListenerId Stage::AddFrameListener(std::function<void(const FrameEvent&)> fn) {
    frameListeners_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
}

ListenerId Stage::AddKeyListener(std::function<bool(const KeyEvent&)> fn) {
    keyListeners_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
}

ListenerId Stage::AddSystemListener(std::function<void(const SystemEvent&)> fn) {
    systemListeners_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
}

ListenerId Stage::AddAccelerometerListener(std::function<void(const AccelerometerEvent&)> fn) {
    accelListeners_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
}

ListenerId Stage::AddTouchListener(std::function<bool(const TouchEvent&)> fn) {
    touchListeners_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
}

ListenerId Stage::AddTapListener(std::function<bool(const TapEvent&)> fn) {
    tapListeners_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
}

ListenerId Stage::AddInputObserver(std::function<void(const InputEvent&)> fn) {
    inputObservers_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
}

void Stage::RemoveListener(ListenerId id) {
    // All Add methods draw ids from one counter, so an id matches in at most one list and an
    // unknown id removes nothing.
    auto drop = [id](auto& v) { std::erase_if(v, [id](const auto& l) { return l.id == id; }); };
    drop(frameListeners_);
    drop(keyListeners_);
    drop(systemListeners_);
    drop(accelListeners_);
    drop(touchListeners_);
    drop(tapListeners_);
    drop(inputObservers_);
}

void Stage::SetFocus(const std::shared_ptr<DisplayObject>& obj, int touchId) {
    if (obj)
        touchFocus_[touchId] = obj;
    else
        touchFocus_.erase(touchId);
}

void Stage::SetFocus(const std::shared_ptr<DisplayObject>& obj) {
    globalFocus_ = obj;
    hasGlobalFocus_ = obj != nullptr;
}

DisplayObject* Stage::Focus(int touchId) const {
    if (hasGlobalFocus_) {
        // A global focus whose object is gone or removed no longer counts, and the lookup falls
        // through to the finger's own focus.
        auto g = globalFocus_.lock();
        if (g && !g->IsRemoved()) return g.get();
    }
    auto it = touchFocus_.find(touchId);
    if (it == touchFocus_.end()) return nullptr;
    auto o = it->second.lock();
    return (o && !o->IsRemoved()) ? o.get() : nullptr;
}

std::vector<DisplayPtr> Stage::HitTest(double px, double py) const {
    std::vector<DisplayPtr> out;
    if (Touchable(*root_)) CollectHits(*root_, px, py, out);
    return out;
}

bool Stage::Touch(int id, TouchPhase phase, double px, double py) {
    TouchEvent e;
    e.id = id;
    e.phase = phase;
    e.x = px;
    e.y = py;
    e.time = clock_.NowMs();
    if (phase == TouchPhase::Began || !touches_.count(id)) {
        // A second Began with the same id restarts the track. A move or release with no known
        // start also gets a track, but one that can never become a tap.
        touches_[id] = TouchTrack{px, py, e.time, phase == TouchPhase::Began};
        if (phase == TouchPhase::Began) {
            for (const DisplayPtr& obj : HitTest(px, py)) touches_[id].pressed.push_back(obj);
        }
    }
    // A copy, since the entry is erased before listeners run and DispatchTap still needs the start
    // and the pressed objects.
    TouchTrack track = touches_[id];
    e.xStart = track.xStart;
    e.yStart = track.yStart;
    // Once too far, the touch stays disqualified even if the finger returns. From (100, 50), a
    // move to (106, 58) is exactly 10 and still allowed; (107, 58) is about 10.6 and is not.
    if (std::hypot(px - track.xStart, py - track.yStart) > kTapSlop)
        touches_[id].tapPossible = false;
    bool ended = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    bool tap = phase == TouchPhase::Ended && touches_[id].tapPossible &&
               e.time - track.startMs <= kTapMaxMs;
    // Erased before any callback, so a listener that feeds in a new touch with this id starts
    // afresh.
    if (ended) touches_.erase(id);
    CallAll(inputObservers_, InputEvent(e));

    bool handled = false;
    DisplayObject* focus = Focus(id);
    if (focus) {
        // Holds the object alive while its own listeners run, as they may drop the last other
        // reference.
        DisplayPtr keep = focus->shared_from_this();
        handled = focus->DeliverTouch(e);
    } else {
        for (const DisplayPtr& obj : HitTest(px, py)) {
            // The hit list was made before delivery, so an earlier listener may have removed this
            // object since.
            if (obj->IsRemoved()) continue;
            if (obj->DeliverTouch(e)) {
                handled = true;
                break;
            }
        }
    }
    // Also reached with a focus set, when the focused object did not handle the event.
    if (!handled) handled = CallHandlers(touchListeners_, e);
    // A finger's own focus ends with it; the focus for all touches stays until released.
    if (ended) touchFocus_.erase(id);

    // The tap follows the release event, whether or not that was handled, and does not consult the
    // focus.
    if (tap) {
        TapEvent t;
        t.id = id;
        t.x = px;
        t.y = py;
        t.time = e.time;
        DispatchTap(t, track);
    }
    return handled;
}

bool Stage::DispatchTap(const TapEvent& event, const TouchTrack& track) {
    auto pressed = [&track](const DisplayPtr& obj) {
        return std::any_of(
            track.pressed.begin(), track.pressed.end(),
            [&obj](const std::weak_ptr<DisplayObject>& p) { return p.lock() == obj; });
    };
    // Hits are taken anew, after the release listeners ran. Something they opened on top was not
    // pressed and is passed over, while a pressed object beneath it can still get the tap.
    for (const DisplayPtr& obj : HitTest(event.x, event.y)) {
        if (obj->IsRemoved() || !pressed(obj)) continue;
        if (obj->DeliverTap(event)) return true;
    }
    return CallHandlers(tapListeners_, event);
}

bool Stage::Key(const std::string& keyName, KeyPhase phase) {
    KeyEvent e{keyName, phase};
    CallAll(inputObservers_, InputEvent(e));
    return CallHandlers(keyListeners_, e);
}

void Stage::System(SystemEventType type) {
    CallAll(inputObservers_, InputEvent(SystemEvent{type}));
    CallAll(systemListeners_, SystemEvent{type});
}

void Stage::Accelerometer(const AccelerometerEvent& event) {
    CallAll(inputObservers_, InputEvent(event));
    CallAll(accelListeners_, event);
}

void Stage::Animate(const std::shared_ptr<Sprite>& sprite) {
    // Levels built one after another between two frames (a restart, a benchmark) would
    // otherwise pile up the tracks of sprites already gone, and each call would scan them all.
    std::erase_if(sprites_, [](const SpriteTrack& s) { return s.sprite.expired(); });
    for (auto& s : sprites_)
        if (SameSprite(s.sprite, sprite)) {
            // A sprite already tracked restarts its interval here instead of gaining a second
            // entry, which would advance it twice per frame.
            s.lastMs = clock_.NowMs();
            return;
        }
    sprites_.push_back({sprite, clock_.NowMs()});
}

void Stage::Frame() {
    const double now = clock_.NowMs();
    timers_.Update();
    tweens_.Update();
    // Advancing a sprite may run listeners that start others and so change sprites_; those wait
    // for the next frame.
    auto sprites = sprites_;
    for (auto& s : sprites) {
        auto sprite = s.sprite.lock();
        if (!sprite) continue;
        double elapsed = now - s.lastMs;
        // The live entry is stamped before the advance. With lastMs at 1000 and now at 1033, the
        // sprite moves by 33 ms and the next interval counts from 1033.
        for (auto& live : sprites_)
            if (SameSprite(live.sprite, sprite)) live.lastMs = now;
        sprite->Advance(elapsed);
    }
    // Pruned only after all have advanced, so a sprite that its end listener started again keeps
    // its track.
    std::erase_if(sprites_, [](const SpriteTrack& s) {
        auto sprite = s.sprite.lock();
        return !sprite || sprite->IsRemoved() || !sprite->IsAnimating();
    });
    FrameEvent e;
    e.time = now;
    e.frame = ++frame_;
    CallAll(frameListeners_, e);
}

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

}  // namespace pibbet
