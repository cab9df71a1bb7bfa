// Delayed calls, once or repeated.
//
//   TimerHandle h = stage.Timers().After(150, [] { ShowIdle(); });
//   stage.Timers().After(8000, [](int count) { Blink(count); }, 0);   // 0: for ever
//   stage.Timers().After(100, widgetGroup, [] { ... });   // does nothing once the group is gone
//   stage.Timers().Cancel(h);
//
// Calls run from the stage's frame, in the order they fall due; a call may start or cancel
// others. A repeated call is due every `delay` ms from when it was made.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pibbet {

class DisplayObject;
class Clock;

struct TimerHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Timers {
public:
    explicit Timers(const Clock& clock) : clock_(clock) {}
    // iterations: how many times it runs; 0 = for ever. The callback gets the count (1, 2, ...).
    TimerHandle After(double delayMs, std::function<void(int count)> fn, int iterations = 1);
    TimerHandle After(double delayMs, std::function<void()> fn, int iterations = 1);
    // Tied to an object: skipped, and dropped, once it is removed or gone.
    TimerHandle After(double delayMs, const std::shared_ptr<DisplayObject>& owner,
                      std::function<void()> fn, int iterations = 1);
    void Cancel(TimerHandle handle);
    void CancelEverything();
    bool IsPending(TimerHandle handle) const;
    std::size_t Count() const;

    // Stage use: runs every call that has fallen due by the clock's time.
    void Update();

private:
    struct Pending {
        std::uint64_t id;
        double dueMs;
        double delayMs;
        int iterations;  // 0 = for ever
        int count = 0;
        bool owned = false;
        std::weak_ptr<DisplayObject> owner;
        std::function<void(int)> fn;
        bool cancelled = false;
    };
    const Clock& clock_;
    std::vector<Pending> pending_;
    std::uint64_t nextId_ = 1;
};

}  // namespace pibbet
