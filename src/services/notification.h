// Toasts: a small panel that rises from the bottom of the screen above every state, stays a
// few seconds and sinks away. They queue up and show one after another; medal awards and
// the consolation gift use them.
#pragma once

#include <deque>
#include <memory>

#include "core/value.h"

namespace pibbet {

class Group;

class Notification {
public:
    enum Phase { Rising = 0, Hovering = 1, Falling = 2, Dead = 3 };
    // Default ends of the phases, in seconds since the toast began to move.
    static constexpr double RisingTime = 0.5;
    static constexpr double HoveringTime = 3.5;
    static constexpr double FallingTime = 4;

    // Builds the toast, hidden, in a new group inside parentGroup, 50 units above the bottom
    // of the content area. data: optional name, description, image, riseTime, hoverTime,
    // fallTime.
    Notification(Group* parentGroup, const ValueRecord& data, double contentWidth,
                 double contentHeight);
    ~Notification();
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    // One phase per call: the phase changes at most once a frame.
    void Update(double dt);

    double riseTime = RisingTime;
    double hoverTime = HoveringTime;
    double fallTime = FallingTime;
    Phase state = Rising;
    double timer = 0;
    std::shared_ptr<Group> displayGroup;
};

// The frame's queue of toasts: only the first one moves; once it is dead its group goes and
// the next one starts on the following frame.
class NotificationQueue {
public:
    // The handler of SpawnNotification.
    void Spawn(Group* overlayGroup, const ValueRecord& data, double contentWidth,
               double contentHeight);
    // The frame loop, with the capped frame time.
    void Update(double dt);

    bool Empty() const { return queue_.empty(); }
    size_t Size() const { return queue_.size(); }
    const Notification* Front() const { return queue_.empty() ? nullptr : queue_.front().get(); }

private:
    std::deque<std::unique_ptr<Notification>> queue_;
};

}  // namespace pibbet
