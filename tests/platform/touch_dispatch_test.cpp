// Hit-testing and the order in which touches and taps reach listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "stage_fixture.h"

namespace pibbet {
namespace {

struct Dispatch : StageFixture {
    std::vector<std::string> seen;
    // A listener that records its object's name and answers `handled`.
    void Listen(const DisplayPtr& obj, bool handled) {
        // The listener captures a plain pointer: a shared one would make the object own itself
        // through its own listener and never be freed. The name is read when the event comes, so
        // it may be set after this call.
        obj->AddTouchListener([this, obj = obj.get(), handled](const TouchEvent& e) {
            seen.push_back(obj->name + ":" + TouchPhaseName(e.phase));
            return handled;
        });
    }
    std::shared_ptr<Rect> Box(Group* parent, const std::string& name, double l, double t, double w,
                              double h) {
        auto r = Rect::Create(parent, l, t, w, h);
        r->name = name;
        return r;
    }
};

TEST_F(Dispatch, FrontMostFirstThenGroupThenBeneathUntilHandled) {
    auto lower = Group::Create(&Root());
    lower->name = "lower";
    auto back = Box(lower.get(), "back", 0, 0, 720, 480);
    auto upper = Group::Create(&Root());
    upper->name = "upper";
    auto a = Box(upper.get(), "a", 100, 100, 50, 50);
    // Later children lie in front of earlier ones. The point (130, 130) is inside a, which spans
    // 100 to 150, and b, which spans 120 to 170, as well as the large back box.
    auto b = Box(upper.get(), "b", 120, 120, 50, 50);  // in front of a
    for (auto& o : std::vector<DisplayPtr>{lower, back, upper, a, b}) Listen(o, false);

    // Every listener answers false, so the touch runs the full way: the upper group's children
    // from front to back, the group itself, then the lower group in the same manner.
    stage->Touch(0, TouchPhase::Began, 130, 130);
    EXPECT_EQ(seen, (std::vector<std::string>{"b:began", "a:began", "upper:began", "back:began",
                                              "lower:began"}));

    // A group that handles stops everything beneath it.
    seen.clear();
    // The old listener must go first, or "upper" would be recorded twice. The children a and b
    // still hear the touch, as they come before their group.
    upper->RemoveAllListeners();
    Listen(upper, true);
    stage->Touch(0, TouchPhase::Ended, 130, 130);
    EXPECT_EQ(seen, (std::vector<std::string>{"b:ended", "a:ended", "upper:ended"}));

    // Where the upper group has nothing, it is not hit at all.
    seen.clear();
    // A group is hit only through its children. (600, 400) misses a and b but lies within the 720
    // by 480 back box.
    stage->Touch(1, TouchPhase::Began, 600, 400);
    EXPECT_EQ(seen, (std::vector<std::string>{"back:began", "lower:began"}));
}

TEST_F(Dispatch, HiddenAndTransparentObjectsTakeNoTouchesButFaintOnesDo) {
    struct Case {
        const char* what;
        double ownAlpha;
        bool visible;
        double parentAlpha;
        bool hit;
    };
    // What counts is the object's own alpha and its isVisible. The parent's alpha is left out, so
    // a button on a screen that is still fading in from 0 already takes touches, and an own alpha
    // as low as 1/255 is enough.
    const Case cases[] = {
        {"plain", 1, true, 1, true},
        {"hidden", 1, false, 1, false},
        {"alpha 0", 0, true, 1, false},
        {"alpha 1/255", 1.0 / 255, true, 1, true},
        {"faint, parent fading out", 1.0 / 255, true, 0.01, true},
        {"parent fading in from 0", 1, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the box of the case before, which would otherwise lie under the same point.
        Root().Clear();
        auto g = Group::Create(&Root());
        g->alpha = c.parentAlpha;
        auto r = Box(g.get(), "r", 0, 0, 100, 100);
        r->alpha = c.ownAlpha;
        r->isVisible = c.visible;
        bool got = false;
        // The assignment is also the answer, so the touch counts as handled.
        r->AddTouchListener([&](const TouchEvent&) { return got = true; });
        stage->Touch(0, TouchPhase::Began, 50, 50);
        // Ends touch 0, so that the next case can begin it afresh.
        stage->Touch(0, TouchPhase::Cancelled, 50, 50);
        EXPECT_EQ(got, c.hit);
    }
}

TEST_F(Dispatch, HitTestFollowsRotationScaleAndShape) {
    auto g = Group::Create(&Root());
    g->x = 200;
    g->y = 200;
    g->SetScale(2);
    // Scaled by 2, the 20 by 100 bar is 40 by 200. Turned flat around (200, 200) it spans x 100 to
    // 300 and y 180 to 220, so 290 hits, while 310 across and 260 down miss.
    auto r = Box(g.get(), "r", -10, -50, 20, 100);   // a tall thin bar through the origin
    r->rotation = 90;                                // now lying flat: 200 wide, 40 high
    EXPECT_EQ(stage->HitTest(290, 200).size(), 2u);  // the bar and its group
    EXPECT_TRUE(stage->HitTest(310, 200).empty());
    EXPECT_TRUE(stage->HitTest(200, 260).empty());
    Circle::Create(&Root(), 500, 100, 50);
    // The point is 45 off the centre both ways, about 63.6 away and beyond the radius of 50. The
    // next one is 30 off both ways, about 42.4 away, and hits.
    EXPECT_TRUE(stage->HitTest(545, 145).empty());  // inside its box, outside the circle
    EXPECT_EQ(stage->HitTest(530, 130).size(), 1u);
}

TEST_F(Dispatch, FocusSendsOneTouchToOneObjectUntilItEnds) {
    auto left = Box(&Root(), "left", 0, 0, 100, 100);
    auto right = Box(&Root(), "right", 200, 0, 100, 100);
    Listen(left, true);
    Listen(right, true);
    stage->Touch(3, TouchPhase::Began, 50, 50);
    // This focus is bound to touch id 3 alone, which is why touch 4 still goes to what lies under
    // it.
    stage->SetFocus(left, 3);
    stage->Touch(3, TouchPhase::Moved, 250, 50);  // over right, but focused on left
    stage->Touch(4, TouchPhase::Began, 250, 50);  // another finger is not focused
    stage->Touch(3, TouchPhase::Ended, 250, 50);
    stage->Touch(3, TouchPhase::Began, 250, 50);  // focus ended with the touch
    EXPECT_EQ(seen, (std::vector<std::string>{"left:began", "left:moved", "right:began",
                                              "left:ended", "right:began"}));

    seen.clear();
    // Touch 5 presses at (50, 50), over left, yet goes to right. Once the focus is cleared with
    // nullptr, touch 6 at the same point reaches left again.
    stage->SetFocus(right);  // every touch
    stage->Touch(5, TouchPhase::Began, 50, 50);
    stage->Touch(5, TouchPhase::Ended, 50, 50);
    stage->SetFocus(nullptr);
    stage->Touch(6, TouchPhase::Began, 50, 50);
    EXPECT_EQ(seen, (std::vector<std::string>{"right:began", "right:ended", "left:began"}));
}

TEST_F(Dispatch, GlobalListenersGetWhatNoObjectHandled) {
    auto pass = Box(&Root(), "pass", 0, 0, 100, 100);
    Listen(pass, false);
    int global = 0;
    stage->AddTouchListener([&](const TouchEvent&) {
        ++global;
        return false;
    });
    // Two ways to reach the global listener: here the object under the touch declines it, and the
    // next touch finds no object. Once "pass" answers true, the count stays at 2.
    stage->Touch(0, TouchPhase::Began, 50, 50);
    stage->Touch(0, TouchPhase::Began, 500, 400);
    EXPECT_EQ(global, 2);
    pass->RemoveAllListeners();
    Listen(pass, true);
    stage->Touch(0, TouchPhase::Began, 50, 50);
    EXPECT_EQ(global, 2);
}

// An observer sees every event first, whether an object takes it, a focus holds it or nothing
// lies beneath, and cannot keep it from anyone; once removed it sees nothing. Keys, readings
// and lifecycle events reach it too, before their listeners.
TEST_F(Dispatch, InputObserversSeeEveryEventBeforeDispatchAndTakeNone) {
    auto button = Box(&Root(), "button", 0, 0, 100, 100);
    Listen(button, true);
    int global = 0;
    // The comma expression counts the call and answers false, so this listener never handles the
    // touch.
    stage->AddTouchListener([&](const TouchEvent&) { return ++global, false; });
    stage->AddKeyListener(
        [this](const KeyEvent& e) { return seen.push_back("key:" + e.keyName), true; });
    stage->AddAccelerometerListener(
        [this](const AccelerometerEvent&) { seen.push_back("reading"); });
    ListenerId observer = stage->AddInputObserver([this](const InputEvent& input) {
        // InputEvent is a variant. Touches, keys and readings are picked out by type, and what
        // remains is recorded as a system event.
        if (const auto* e = std::get_if<TouchEvent>(&input))
            seen.push_back("observer:" + std::string(TouchPhaseName(e->phase)) + "@" +
                           std::to_string(static_cast<int>(e->x)));
        else if (const auto* e = std::get_if<KeyEvent>(&input))
            seen.push_back("observer:" + e->keyName);
        else if (const auto* e = std::get_if<AccelerometerEvent>(&input))
            seen.push_back(e->isShake ? "observer:shake" : "observer:still");
        else
            seen.push_back("observer:system");
    });
    EXPECT_TRUE(stage->Key("menu", KeyPhase::Down));
    stage->Accelerometer({2, 1, -1, true});
    stage->System(SystemEventType::ApplicationSuspend);
    EXPECT_EQ(seen, (std::vector<std::string>{"observer:menu", "key:menu", "observer:shake",
                                              "reading", "observer:system"}));
    seen.clear();
    EXPECT_TRUE(stage->Touch(1, TouchPhase::Began, 50, 50));
    stage->SetFocus(button, 1);
    stage->Touch(1, TouchPhase::Moved, 500, 400);  // held by the focus, far from the button
    stage->Touch(1, TouchPhase::Ended, 500, 400);
    // The observer has seen this touch, but seeing is not handling: the result stays false when
    // neither an object nor a global listener takes it.
    EXPECT_FALSE(stage->Touch(2, TouchPhase::Began, 600, 400));  // nothing there
    stage->RemoveListener(observer);
    stage->Touch(3, TouchPhase::Began, 50, 50);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"observer:began@50", "button:began", "observer:moved@500",
                                        "button:moved", "observer:ended@500", "button:ended",
                                        "observer:began@600", "button:began"}));
    // Only the touch at (600, 400) got this far; the button handled all the others, including
    // those its focus held.
    EXPECT_EQ(global, 1);
}

TEST_F(Dispatch, TapsComeFromShortStillTouches) {
    auto button = Box(&Root(), "button", 0, 0, 200, 200);
    int taps = 0;
    button->AddTapListener([&](const TapEvent&) { return ++taps, true; });
    struct Case {
        const char* what;
        double moveTo;
        double holdMs;
        TouchPhase end;
        int taps;
    };
    // A drift of 8 still counts as still and one of 40 does not; 100 ms is short enough and 800 is
    // too long. Cancelling gives no tap even when both are within bounds.
    const Case cases[] = {
        {"quick and still", 50, 100, TouchPhase::Ended, 1},
        {"small wobble", 58, 100, TouchPhase::Ended, 1},
        {"dragged", 90, 100, TouchPhase::Ended, 0},
        {"held too long", 50, 800, TouchPhase::Ended, 0},
        {"cancelled", 50, 100, TouchPhase::Cancelled, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        taps = 0;
        stage->Touch(0, TouchPhase::Began, 50, 50);
        // The clock moves without a frame being run, so the length of the hold must come from the
        // clock and not from a count of frames.
        clock.Advance(c.holdMs);
        stage->Touch(0, TouchPhase::Moved, c.moveTo, 50);
        stage->Touch(0, c.end, c.moveTo, 50);
        EXPECT_EQ(taps, c.taps);
    }
}

// A button whose release opens another screen: the same finger's tap must not press what that
// screen puts under it.
TEST_F(Dispatch, ATapReachesOnlyWhatTheFingerPressed) {
    auto screen = Group::Create(&Root());
    auto button = Box(screen.get(), "button", 0, 0, 100, 100);
    // Declared outside the listener that fills it, so the tile can be reached by later touches.
    std::shared_ptr<Rect> tile;
    int tileTaps = 0, buttonTaps = 0;
    button->AddTapListener([&](const TapEvent&) { return ++buttonTaps, false; });
    // The touch listener runs before the tap is given out. On release it removes the screen and
    // puts the tile in the same place; the button then gets no tap because it is gone, and the
    // tile none because the press did not begin on it.
    button->AddTouchListener([&](const TouchEvent& e) {
        if (e.phase != TouchPhase::Ended) return true;
        screen->Remove();
        tile = Box(&Root(), "tile", 0, 0, 100, 100);
        tile->AddTapListener([&](const TapEvent&) { return ++tileTaps, true; });
        return true;
    });
    stage->Touch(0, TouchPhase::Began, 50, 50);
    stage->Touch(0, TouchPhase::Ended, 50, 50);
    EXPECT_EQ(buttonTaps, 0) << "the button left with its screen";
    EXPECT_EQ(tileTaps, 0);
    // This press begins and ends on the tile, so now the tap is the tile's.
    stage->Touch(0, TouchPhase::Began, 50, 50);
    stage->Touch(0, TouchPhase::Ended, 50, 50);
    EXPECT_EQ(tileTaps, 1) << "a tap of its own presses it";
}

TEST_F(Dispatch, HandlerMayRemoveItsOwnButtonAndOthers) {
    auto under = Box(&Root(), "under", 0, 0, 100, 100);
    auto mid = Box(&Root(), "mid", 0, 0, 100, 100);
    auto top = Box(&Root(), "top", 0, 0, 100, 100);
    Listen(under, false);
    // All three boxes lie under the touch when top's listener runs. Dispatch must survive top
    // removing itself in the middle of its own call, skip mid, which was removed before its turn,
    // and still go on to under.
    top->AddTouchListener([&](const TouchEvent&) {
        top->Remove();
        mid->Remove();
        return false;
    });
    mid->AddTouchListener([&](const TouchEvent&) { return seen.push_back("mid"), false; });
    stage->Touch(0, TouchPhase::Began, 50, 50);
    EXPECT_EQ(seen, (std::vector<std::string>{"under:began"}));
    EXPECT_EQ(Root().NumChildren(), 1u);
}

TEST_F(Dispatch, KeysStopAtTheFirstListenerThatConsumes) {
    std::vector<std::string> keys;
    // Consumes "back" only, so the second listener hears just the volume key. Key returns whether
    // some listener consumed the event.
    stage->AddKeyListener([&](const KeyEvent& e) {
        keys.push_back("a:" + e.keyName);
        return e.keyName == "back";
    });
    stage->AddKeyListener([&](const KeyEvent& e) {
        keys.push_back("b:" + e.keyName);
        return false;
    });
    EXPECT_TRUE(stage->Key("back", KeyPhase::Up));
    EXPECT_FALSE(stage->Key("volumeUp", KeyPhase::Down));
    EXPECT_EQ(keys, (std::vector<std::string>{"a:back", "a:volumeUp", "b:volumeUp"}));
}

}  // namespace
}  // namespace pibbet
