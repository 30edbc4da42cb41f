#pragma once

#include <span>
#include <string>

#include "base/script.h"
#include "engine/maths/vector.h"

namespace qv::engine {

/// One measurement of the accelerometer.
struct QV_SCRIPT AccelerationEvent {
    Vector3 acceleration{};
    /// Seconds since the measurement before.
    float deltaTime = 0;
};

/// The location service, gyroscope and compass. A sensor that this machine lacks cannot be switched on: it stays off
/// and reads 0.
class QV_SCRIPT Sensors {
public:
    Sensors() = delete;

    QV_PROPERTY static bool gyroEnabled() { return sGyro; }
    QV_PROPERTY static void gyroEnabled(bool on);
    QV_PROPERTY static bool compassEnabled() { return sCompass; }
    QV_PROPERTY static void compassEnabled(bool on);
    /// Asks for locations; without a location service the status stays "Stopped".
    static void StartLocation();
    static void StopLocation();
    /// "Stopped" or "Running".
    QV_PROPERTY static std::string locationStatus() { return sLocation ? "Running" : "Stopped"; }
    /// The accelerometer's measurements of the last frame: none without an accelerometer.
    QV_NATIVE static std::span<const AccelerationEvent> accelerationEvents() { return {}; }
    /// Whether the user allows locations; false where there is no location service.
    QV_PROPERTY static bool locationEnabledByUser();

private:
    static inline bool sGyro = false;
    static inline bool sCompass = false;
    static inline bool sLocation = false;
};

}  // namespace qv::engine
