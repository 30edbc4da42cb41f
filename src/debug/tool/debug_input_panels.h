#pragma once

#include <span>
#include <string>

#include "debug/tool/gui_panel.h"
#include "engine/device/sensors.h"
#include "engine/input/input.h"

namespace qv {

/// The pointer, the keys and typed text.
class QV_SCRIPT DebugSummaryInputInfomationPanel final : public GUIScrollPanel {
public:
    void DrawContent() override;
};

/// The fingers on the screen.
class QV_SCRIPT DebugTouchInputInfomationPanel final : public GUIScrollPanel {
public:
    void DrawContent() override;
    /// "position, delta, raw position, pressure, phase".
    std::string GetTouchString(const engine::Touch& touch) const;
    /// Each by `GetTouchString`, joined by "; ".
    QV_NATIVE std::string GetTouchesString(std::span<const engine::Touch> touches) const;
};

/// The location service, with buttons that start and stop it.
class QV_SCRIPT DebugLocationInputInfomationPanel final : public GUIScrollPanel {
public:
    void DrawContent() override;
};

/// The accelerometer, which this machine does not have: it reads 0 with no events.
class QV_SCRIPT DebugAccelerationInputInfomationPanel final : public GUIScrollPanel {
public:
    void DrawContent() override;
    /// "acceleration, seconds since the one before".
    std::string GetAccelerationEventString(const engine::AccelerationEvent& accelerationEvent) const;
    /// Each by `GetAccelerationEventString`, joined by "; ".
    QV_NATIVE std::string GetAccelerationEventsString(
        std::span<const engine::AccelerationEvent> accelerationEvents) const;
};

/// The gyroscope, with buttons that switch it.
class QV_SCRIPT DebugGyroscopeInputInfomationPanel final : public GUIScrollPanel {
public:
    void DrawContent() override;
};

/// The compass, with buttons that switch it.
class QV_SCRIPT DebugCompassInputInfomationPanel final : public GUIScrollPanel {
public:
    void DrawContent() override;
};

}  // namespace qv
