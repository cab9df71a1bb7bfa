/*
 * Opens one accelerometer through SDL and hands out its readings at a limited rate; without one,
 * Poll returns nothing.
 */
#include "platform/accelerometer.h"

#include <SDL2/SDL.h>

#include "platform/log.h"

namespace pibbet {

namespace {
constexpr double kIntervalMs = 100;
}

AccelerometerSource::AccelerometerSource() {
    if (!SDL_WasInit(SDL_INIT_SENSOR) && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        // A sensor that fails to open is passed over and the next one is tried.
        sensor_ = SDL_SensorOpen(i);
        if (sensor_) {
            Log("device: accelerometer '{}'", SDL_SensorGetName(sensor_));
            return;
        }
    }
}

AccelerometerSource::~AccelerometerSource() {
    if (sensor_) SDL_SensorClose(sensor_);
}

std::optional<AccelerometerEvent> AccelerometerSource::Poll(double nowMs) {
    if (!sensor_ || nowMs - lastMs_ < kIntervalMs) return std::nullopt;
    // Stamped before the read, so a failed read also waits out the interval.
    lastMs_ = nowMs;
    float data[3] = {0, 0, 0};
    if (SDL_SensorGetData(sensor_, data, 3) != 0) return std::nullopt;
    // SDL reports m/s^2; the game thinks in g.
    AccelerometerEvent e;
    // 9.80665 m/s^2 comes out as 1.
    e.xInstant = data[0] / SDL_STANDARD_GRAVITY;
    e.yInstant = data[1] / SDL_STANDARD_GRAVITY;
    e.zInstant = data[2] / SDL_STANDARD_GRAVITY;
    return e;
}

}  // namespace pibbet
