#pragma once

#include <cstdint>
#include <string>

#include "base/script.h"

namespace qv::engine {

/// What this machine is, as far as the program can tell. A value that the machine does not report is empty or 0.
class QV_SCRIPT SystemInfo {
public:
    SystemInfo() = delete;

    /// The machine's network name.
    QV_PROPERTY static std::string deviceName();
    /// The graphics adapter; empty without a graphics device.
    QV_PROPERTY static std::string graphicsDeviceName();
    /// The physical memory, in megabytes.
    QV_PROPERTY static int systemMemorySize();
    /// The resident memory of this process, in bytes.
    QV_PROPERTY static std::int64_t processResidentBytes();
    /// A build with assertions on.
    QV_PROPERTY static bool isDevelopmentBuild();

    /// The machine's own identifier, as the system keeps it; empty when it keeps none.
    QV_PROPERTY static std::string deviceUniqueIdentifier();
    /// The maker's name of the machine; empty when the firmware does not say.
    QV_PROPERTY static std::string deviceModel();
    /// "Handheld" on a phone or tablet, else "Desktop".
    QV_PROPERTY static std::string deviceType();
    QV_PROPERTY static std::string processorType();
    QV_PROPERTY static int processorCount();
    /// In megahertz; 0 when the system does not say.
    QV_PROPERTY static int processorFrequency();
    /// "Linux", "Windows", "MacOSX" or "Other".
    QV_PROPERTY static std::string operatingSystemFamily();
    /// The kernel's name, release and machine type.
    QV_PROPERTY static std::string operatingSystem();
    /// "Charging", "Discharging", "NotCharging", "Full", or "Unknown" with no battery.
    QV_PROPERTY static std::string batteryStatus();
    /// From 0 to 1; -1 with no battery.
    QV_PROPERTY static float batteryLevel();
    /// This machine has no location service, accelerometer, gyroscope or vibration that the program can reach.
    QV_PROPERTY static bool supportsLocationService() { return false; }
    QV_PROPERTY static bool supportsAccelerometer() { return false; }
    QV_PROPERTY static bool supportsGyroscope() { return false; }
    QV_PROPERTY static bool supportsVibration() { return false; }
    /// Whether a sound card is present.
    QV_PROPERTY static bool supportsAudio();
};

}  // namespace qv::engine
