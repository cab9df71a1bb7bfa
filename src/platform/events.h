// Events the stage delivers: touches, taps, keys, lifecycle, accelerometer and the frame.
//
//   button->AddTouchListener([](const TouchEvent& e) {
//       if (e.phase == TouchPhase::Ended) Fire();
//       return true;                      // handled: objects beneath see nothing
//   });
//   stage.AddKeyListener([](const KeyEvent& e) { return e.keyName == "back"; });
//
// Positions are content units. A listener gets the object it is attached to in `target`.
#pragma once

#include <memory>
#include <string>
#include <variant>

namespace pibbet {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

const char* TouchPhaseName(TouchPhase phase);  // "began", "moved", "ended", "cancelled"

struct TouchEvent {
    int id = 0;  // one per finger (the mouse is 0)
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;              // now
    double xStart = 0, yStart = 0;    // where the touch began
    double time = 0;                  // clock, ms
    DisplayObject* target = nullptr;  // whose listener is being called
};

// A quick press and release without much travel, raised at the release.
struct TapEvent {
    int id = 0;
    double x = 0, y = 0;
    int numTaps = 1;
    double time = 0;
    DisplayObject* target = nullptr;
};

enum class KeyPhase { Down, Up };

struct KeyEvent {
    std::string keyName;  // "back", "menu", "volumeUp", "volumeDown", ...
    KeyPhase phase = KeyPhase::Down;
};

enum class SystemEventType {
    ApplicationStart,
    ApplicationSuspend,
    ApplicationResume,
    ApplicationExit
};

struct SystemEvent {
    SystemEventType type = SystemEventType::ApplicationStart;
};

// Instantaneous acceleration in units of g.
struct AccelerometerEvent {
    double xInstant = 0, yInstant = 0, zInstant = 0;
    bool isShake = false;
};

// One piece of input as the stage took it, for an observer that sees every kind (a recorder).
using InputEvent = std::variant<TouchEvent, KeyEvent, AccelerometerEvent, SystemEvent>;

struct FrameEvent {
    double time = 0;  // clock, ms
    long frame = 0;   // frames since the stage began
};

}  // namespace pibbet
