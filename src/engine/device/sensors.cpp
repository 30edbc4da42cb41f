#include "engine/device/sensors.h"

#include "engine/device/system_info.h"

namespace qv::engine {

namespace {

/// This machine has no compass that the program can reach.
constexpr bool kHasCompass = false;

}  // namespace

void Sensors::gyroEnabled(bool on) {
    sGyro = on && SystemInfo::supportsGyroscope();
}

void Sensors::compassEnabled(bool on) {
    sCompass = on && kHasCompass;
}

void Sensors::StartLocation() {
    sLocation = SystemInfo::supportsLocationService();
}

void Sensors::StopLocation() {
    sLocation = false;
}

bool Sensors::locationEnabledByUser() {
    return SystemInfo::supportsLocationService();
}

}  // namespace qv::engine
