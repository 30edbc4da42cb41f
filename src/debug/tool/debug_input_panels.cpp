/*
 * Draws the debug pages that report on input: the pointer and keys, touches, and the location,
 * acceleration, gyroscope and compass sensors. Each DrawContent passes a title and a lambda to
 * DrawSection, and the lambda emits one labelled row after another, so readings are taken again on
 * each draw and this code keeps none of them. The pages that can switch a sensor share DrawSwitch
 * and act on its answer before they draw their rows, so the rows are read after the change. Rows
 * without a reading behind them show a fixed text.
 */
#include "debug/tool/debug_input_panels.h"

#include <string_view>

#include <fmt/format.h>

#include "base/value.h"
#include "debug/tool/infomation_lines.h"
#include "engine/device/sensors.h"
#include "engine/gui/gui.h"

namespace qv {

using engine::Gui;
using engine::Input;
using engine::Sensors;

namespace {

constexpr float kButtonHeight = 30;
// Written like a formatted vector with one decimal, so that fixed rows look the same as measured
// ones.
constexpr std::string_view kZeroVector3 = "(0.0, 0.0, 0.0)";

// Rounds to one decimal and keeps a trailing zero: (12.34, 5) gives "(12.3, 5.0)".
std::string TextOf(const engine::Vector2& vector) {
    return fmt::format("({:.1f}, {:.1f})", vector.x, vector.y);
}

// A value outside the four cases gives empty text, which leaves the last field of a touch blank.
// There is no default branch, so compilers that check enum switches can point out a phase that is
// added later.
std::string PhaseName(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began: return "Began";
        case engine::TouchPhase::Moved: return "Moved";
        case engine::TouchPhase::Stationary: return "Stationary";
        case engine::TouchPhase::Ended: return "Ended";
    }
    return {};
}

/// The row of "Enable" and "Disable"; gives +1, -1 or 0.
int DrawSwitch() {
    Gui::BeginHorizontal();
    // Both buttons are called before either result is looked at. Testing them in one
    // short-circuiting condition would leave "Disable" undrawn in the pass where "Enable" is
    // pressed.
    const bool enable = Gui::Button("Enable", 0, kButtonHeight);
    const bool disable = Gui::Button("Disable", 0, kButtonHeight);
    Gui::EndHorizontal();
    return enable ? 1 : disable ? -1 : 0;
}

}  // namespace

void DebugSummaryInputInfomationPanel::DrawContent() {
    infomation::DrawSection("<b>Input Summary Information</b>", [] {
        // Read once, so that both coordinates in the row come from the same reading.
        const engine::Vector2 pointer = Input::PointerPosition();
        DrawItem("Back Button Leaves App:", infomation::kUnsupported);
        DrawItem("Device Orientation:", infomation::kUnsupported);
        DrawItem("Mouse Present:", infomation::kUnsupported);
        // The pointer has two coordinates; the third is a constant that gives the row the form of
        // a 3D vector.
        DrawItem("Mouse Position:", fmt::format("({:.1f}, {:.1f}, 0.0)", pointer.x, pointer.y));
        DrawItem("Mouse Scroll Delta:", TextOf(Input::WheelDelta()));
        DrawItem("Any Key:", infomation::TruthText(Input::IsAnythingHeld()));
        DrawItem("Any Key Down:", infomation::TruthText(Input::WasAnythingPressed()));
        DrawItem("Input String:", Input::TypedText());
        for (const char* label : {"IME Is Selected:", "IME Composition Mode:", "Compensate Sensors:",
                                  "Composition Cursor Position:", "Composition String:"}) {
            DrawItem(label, infomation::kUnsupported);
        }
    });
}

// A moving finger at (10, 20) with a delta of (1, 0) reads "(10.0, 20.0), (1.0, 0.0), (10.0,
// 20.0), 0, Moved".
std::string DebugTouchInputInfomationPanel::GetTouchString(const engine::Touch& touch) const {
    // No pressure is measured, and the raw position is the position.
    return fmt::format("{}, {}, {}, {}, {}", TextOf(touch.position), TextOf(touch.delta), TextOf(touch.position), 0,
                       PhaseName(touch.phase));
}

std::string DebugTouchInputInfomationPanel::GetTouchesString(std::span<const engine::Touch> touches) const {
    return infomation::JoinTexts(touches, [this](const engine::Touch& touch) { return GetTouchString(touch); });
}

void DebugTouchInputInfomationPanel::DrawContent() {
    infomation::DrawSection("<b>Input Touch Information</b>", [this] {
        // The count and the list below come from this one result, so they agree within a draw.
        const std::vector<engine::Touch>& touches = Input::Touches();
        DrawItem("Touch Supported:", infomation::kUnsupported);
        DrawItem("Touch Pressure Supported:", infomation::TruthText(false));
        DrawItem("Stylus Touch Supported:", infomation::kUnsupported);
        DrawItem("Simulate Mouse With Touches:", infomation::kUnsupported);
        DrawItem("Multi Touch Enabled:", infomation::TruthText(true));
        DrawItem("Touch Count:", std::to_string(touches.size()));
        DrawItem("Touches:", GetTouchesString(touches));
    });
}

void DebugLocationInputInfomationPanel::DrawContent() {
    infomation::DrawSection("<b>Input Location Information</b>", [] {
        // The answer 0, which is what most draws get, takes neither branch and leaves the service
        // as it is.
        if (const int change = DrawSwitch(); change > 0) {
            Sensors::StartLocation();
        } else if (change < 0) {
            Sensors::StopLocation();
        }
        DrawItem("Is Enabled By User:", infomation::TruthText(Sensors::locationEnabledByUser()));
        DrawItem("Status:", Sensors::locationStatus());
    });
}

std::string DebugAccelerationInputInfomationPanel::GetAccelerationEventString(
    const engine::AccelerationEvent& accelerationEvent) const {
    const engine::Vector3& value = accelerationEvent.acceleration;
    // The three components are cut to one decimal, while the time goes through Value's own number
    // formatting and so does not share that rounding.
    return fmt::format("({:.1f}, {:.1f}, {:.1f}), {}", value.x, value.y, value.z,
                       Value(accelerationEvent.deltaTime).ToString());
}

std::string DebugAccelerationInputInfomationPanel::GetAccelerationEventsString(
    std::span<const engine::AccelerationEvent> accelerationEvents) const {
    return infomation::JoinTexts(accelerationEvents, [this](const engine::AccelerationEvent& accelerationEvent) {
        return GetAccelerationEventString(accelerationEvent);
    });
}

void DebugAccelerationInputInfomationPanel::DrawContent() {
    infomation::DrawSection("<b>Input Acceleration Information</b>", [this] {
        // A span owns nothing, so it is used within this draw and not kept.
        const std::span<const engine::AccelerationEvent> events = Sensors::accelerationEvents();
        // This row is constant and is not worked out from the events listed below it.
        DrawItem("Acceleration:", std::string(kZeroVector3));
        DrawItem("Acceleration Event Count:", std::to_string(events.size()));
        DrawItem("Acceleration Events:", GetAccelerationEventsString(events));
    });
}

void DebugGyroscopeInputInfomationPanel::DrawContent() {
    infomation::DrawSection("<b>Input Gyroscope Information</b>", [] {
        // Called with an argument gyroEnabled sets the state, and without one it reads it. The
        // comparison turns +1 into true and -1 into false; 0 fails the condition, so an untouched
        // switch sets nothing.
        if (const int change = DrawSwitch()) Sensors::gyroEnabled(change > 0);
        DrawItem("Enabled:", infomation::TruthText(Sensors::gyroEnabled()));
        DrawItem("Update Interval:", "0");
        DrawItem("Attitude:", std::string(kZeroVector3));
        DrawItem("Gravity:", std::string(kZeroVector3));
        DrawItem("Rotation Rate:", std::string(kZeroVector3));
        DrawItem("Rotation Rate Unbiased:", std::string(kZeroVector3));
        DrawItem("User Acceleration:", std::string(kZeroVector3));
    });
}

void DebugCompassInputInfomationPanel::DrawContent() {
    infomation::DrawSection("<b>Input Compass Information</b>", [] {
        // The same pattern as the gyroscope: a press sets the state first, and the "Enabled" row
        // then reads it back.
        if (const int change = DrawSwitch()) Sensors::compassEnabled(change > 0);
        DrawItem("Enabled:", infomation::TruthText(Sensors::compassEnabled()));
        DrawItem("Heading Accuracy:", "0");
        DrawItem("Magnetic Heading:", "0");
        DrawItem("Raw Vector:", std::string(kZeroVector3));
        DrawItem("Timestamp:", "0");
        DrawItem("True Heading:", "0");
    });
}

}  // namespace qv
