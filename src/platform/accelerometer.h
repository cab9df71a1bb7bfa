// Readings of the device's accelerometer, ten a second, in units of g. Desktops usually have
// none; there the app's shake key stands in. Internal to the app.
#pragma once

#include <optional>

#include "platform/events.h"

struct _SDL_Sensor;

namespace pibbet {

class AccelerometerSource {
public:
    AccelerometerSource();  // opens the first accelerometer, if any
    ~AccelerometerSource();
    AccelerometerSource(const AccelerometerSource&) = delete;
    AccelerometerSource& operator=(const AccelerometerSource&) = delete;
    bool Present() const { return sensor_ != nullptr; }
    // A reading when 100 ms have passed since the last one.
    std::optional<AccelerometerEvent> Poll(double nowMs);

private:
    _SDL_Sensor* sensor_ = nullptr;
    double lastMs_ = -1e300;
};

}  // namespace pibbet
