// The stage: the root of the display tree, the clock's tweens and delayed calls, and every
// listener of the game (frame, keys, lifecycle, accelerometer, the global touch stream).
//
//   VirtualClock clock;
//   Stage stage(DeviceProfile::Phone(), clock, Directories::Under(tmp));
//   auto layer = Group::Create(&stage.Root());
//   stage.AddFrameListener([](const FrameEvent& e) { ... });
//   stage.Touch(0, TouchPhase::Began, 100, 50);   // tests and the app feed input like this
//   clock.Advance(33); stage.Frame();
//
// One frame: due delayed calls, tweens, sprite animation, then the frame listeners.
// Input observers see every touch, key, accelerometer reading and lifecycle event first and
// cannot take it. Touch dispatch: with a focus
// for the touch (or a global one), only the focused object gets it.
// Otherwise the objects under the point get it front-most first: a group after its hit children,
// then what lies beneath, and last the global touch listeners. Every listener of one object gets
// the event; when one of them returns true, nothing after that object gets it. Hidden objects
// take no touches, and a hidden group hides its children from them. Alpha counts only for the
// object itself: one at alpha 0 takes none, one at 1/255 does, whatever the alpha of its
// parents, and a group is hit through its children even at alpha 0 (a screen fading in from 0
// already keeps touches from the screens beneath). A tap is
// made from a touch that ends within 10 units of where it began and within 500 ms, and is
// dispatched the same way at the release point.
//
// Stage::Current() is the stage made last and still alive; display objects that need the
// stage (images find the resource folder through it) reach it there.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/device.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "platform/tween.h"

namespace pibbet {

class Sprite;

class Stage {
public:
    // Without folders, the stage gets scratch ones; the app passes the player's.
    Stage(DeviceProfile device, const Clock& clock, Directories dirs = Directories::Scratch());
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // nullptr when no stage is alive.
    static Stage* Current();

    Group& Root() { return *root_; }
    const std::shared_ptr<Group>& RootPtr() { return root_; }
    const DeviceProfile& Device() const { return device_; }
    const Directories& Dirs() const { return dirs_; }
    const Clock& GetClock() const { return clock_; }
    double NowMs() const { return clock_.NowMs(); }
    Tweens& GetTweens() { return tweens_; }
    Timers& GetTimers() { return timers_; }

    // Content area and where the screen's left edge lies in it (letterbox).
    double ContentWidth() const { return device_.contentWidth; }
    double ContentHeight() const { return device_.contentHeight; }
    double ScreenOriginX() const { return letterbox_.screenOriginX; }
    double ScreenOriginY() const { return letterbox_.screenOriginY; }
    double VisibleWidth() const { return letterbox_.visibleWidth; }
    double VisibleHeight() const { return letterbox_.visibleHeight; }
    const Letterbox& GetLetterbox() const { return letterbox_; }
    // The app sets it when the window changes size.
    void SetLetterbox(const Letterbox& box) { letterbox_ = box; }

    // Listeners; Remove takes the id any Add returned.
    ListenerId AddFrameListener(std::function<void(const FrameEvent&)> fn);
    ListenerId AddKeyListener(std::function<bool(const KeyEvent&)> fn);
    ListenerId AddSystemListener(std::function<void(const SystemEvent&)> fn);
    ListenerId AddAccelerometerListener(std::function<void(const AccelerometerEvent&)> fn);
    ListenerId AddTouchListener(std::function<bool(const TouchEvent&)> fn);  // global stream
    ListenerId AddTapListener(std::function<bool(const TapEvent&)> fn);      // global stream
    // Sees every input event before it is dispatched, whatever takes it (a recorder).
    ListenerId AddInputObserver(std::function<void(const InputEvent&)> fn);
    void RemoveListener(ListenerId id);

    // Touch focus: every further event of that touch goes to obj only (nullptr releases it).
    void SetFocus(const std::shared_ptr<DisplayObject>& obj, int touchId);
    // Every touch goes to obj only (nullptr releases).
    void SetFocus(const std::shared_ptr<DisplayObject>& obj);
    DisplayObject* Focus(int touchId) const;

    // Input. Return whether a listener handled it.
    bool Touch(int id, TouchPhase phase, double x, double y);
    bool Key(const std::string& keyName, KeyPhase phase);
    void System(SystemEventType type);
    void Accelerometer(const AccelerometerEvent& event);

    // One frame at the clock's time.
    void Frame();
    long FrameCount() const { return frame_; }

    // Objects under (x, y) in dispatch order, for touches: tests and tools use it.
    std::vector<DisplayPtr> HitTest(double x, double y) const;

    // Draws the tree as it is now and writes it to path (.png or .jpg); false, and no file,
    // when that fails. The app draws through its own renderer; without an app, a headless one.
    bool CaptureScreen(const std::string& path);
    void SetCaptureHook(std::function<bool(const std::string&)> hook) {
        captureHook_ = std::move(hook);
    }

    // Sprites register themselves while they animate.
    void Animate(const std::shared_ptr<Sprite>& sprite);

private:
    struct TouchTrack {
        double xStart = 0, yStart = 0, startMs = 0;
        bool tapPossible = true;
        // What lay under the finger when it went down: a tap is a press and a release on the
        // same thing, never on a screen that the release itself opened.
        std::vector<std::weak_ptr<DisplayObject>> pressed;
    };
    template <class F>
    struct Listener {
        ListenerId id;
        F fn;
    };
    bool DispatchTap(const TapEvent& event, const TouchTrack& track);

    DeviceProfile device_;
    const Clock& clock_;
    Directories dirs_;
    Letterbox letterbox_;
    std::shared_ptr<Group> root_;
    Tweens tweens_;
    Timers timers_;
    Stage* previous_;
    long frame_ = 0;
    ListenerId nextListener_ = 1;
    std::vector<Listener<std::function<void(const FrameEvent&)>>> frameListeners_;
    std::vector<Listener<std::function<bool(const KeyEvent&)>>> keyListeners_;
    std::vector<Listener<std::function<void(const SystemEvent&)>>> systemListeners_;
    std::vector<Listener<std::function<void(const AccelerometerEvent&)>>> accelListeners_;
    std::vector<Listener<std::function<bool(const TouchEvent&)>>> touchListeners_;
    std::vector<Listener<std::function<bool(const TapEvent&)>>> tapListeners_;
    std::vector<Listener<std::function<void(const InputEvent&)>>> inputObservers_;
    std::map<int, std::weak_ptr<DisplayObject>> touchFocus_;
    std::weak_ptr<DisplayObject> globalFocus_;
    bool hasGlobalFocus_ = false;
    std::map<int, TouchTrack> touches_;
    struct SpriteTrack {
        std::weak_ptr<Sprite> sprite;
        double lastMs;
    };
    std::vector<SpriteTrack> sprites_;
    std::function<bool(const std::string&)> captureHook_;
};

}  // namespace pibbet
