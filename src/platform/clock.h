// The one millisecond clock behind frames, tweens, delayed calls and sprite animation.
//
//   VirtualClock clock;              // tests and headless runs: time moves only when told
//   Stage stage(DeviceProfile::Phone(), clock);
//   clock.Advance(100); stage.Frame();
//
// Nothing in the platform reads the wall clock behind the stage's clock.
#pragma once

#include <chrono>

namespace pibbet {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double NowMs() const = 0;
};

class VirtualClock : public Clock {
public:
    explicit VirtualClock(double startMs = 0) : now_(startMs) {}
    double NowMs() const override { return now_; }
    void Advance(double ms) { now_ += ms; }
    void Set(double ms) { now_ = ms; }

private:
    double now_;
};

// Milliseconds since the clock was made, from the monotonic system clock.
class RealClock : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    double NowMs() const override {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
            .count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace pibbet
