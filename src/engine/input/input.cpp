/*
 * Answers queries about the player's input from the shared InputState and keeps nothing of its
 * own. What the queries read changes in InputState::BeginFrame alone, so answers agree within a
 * frame. GetAxis merges keys and a game pad axis under one name.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_state.h"

namespace qv::engine {
namespace {

/// A stick at rest never reports exactly 0.
constexpr float kDeadZone = 0.19f;

// The sign applies to the game pad's value alone; keys get their direction from the pair they are
// in.
struct NamedAxis {
    std::string_view name;
    GamePadAxis source;
    float sign = 1;
    std::array<Key, 2> negativeKeys{};
    std::array<Key, 2> positiveKeys{};
};

constexpr NamedAxis kAxes[] = {
    {"Horizontal", GamePadAxis::LeftX, 1, {Key::Left, Key::A}, {Key::Right, Key::D}},
    {"Vertical", GamePadAxis::LeftY, 1, {Key::Down, Key::S}, {Key::Up, Key::W}},
    {"Right Joystick X", GamePadAxis::RightX},
    {"Right Joystick Y", GamePadAxis::RightY, -1},
    {"DPad X", GamePadAxis::DPadX},
    {"DPad Y", GamePadAxis::DPadY},
};

const InputState& State() {
    return InputState::Current();
}

bool IsEitherHeld(const std::array<Key, 2>& keys) {
    // None in the first place marks an axis without keys.
    return keys[0] != Key::None && (Input::IsKeyHeld(keys[0]) || Input::IsKeyHeld(keys[1]));
}

}  // namespace

Vector2 Input::PointerPosition() {
    return State().mPointer;
}

Vector2 Input::WheelDelta() {
    return State().mWheel;
}

bool Input::IsPointerHeld(int button) {
    return State().mPointerButtons.IsHeld(button);
}

bool Input::WasPointerPressed(int button) {
    return State().mPointerButtons.WasPressed(button);
}

bool Input::WasPointerReleased(int button) {
    return State().mPointerButtons.WasReleased(button);
}

// The reference is to the live list, which the next BeginFrame alters; copy it to keep a frame's
// touches.
const std::vector<Touch>& Input::Touches() {
    return State().mTouches;
}

bool Input::IsKeyHeld(Key key) {
    return State().mKeys.IsHeld(static_cast<int>(key));
}

bool Input::WasKeyPressed(Key key) {
    return State().mKeys.WasPressed(static_cast<int>(key));
}

bool Input::WasKeyReleased(Key key) {
    return State().mKeys.WasReleased(static_cast<int>(key));
}

bool Input::WasKeyTyped(Key key) {
    const int code = static_cast<int>(key);
    // The bitset's subscript does not check its index, unlike Buttons, so the range is tested
    // first.
    return InRange(code, kKeyCount) && State().mTypedKeys[code];
}

const std::string& Input::TypedText() {
    return State().mText;
}

bool Input::IsAnythingHeld() {
    return State().mKeys.AnyHeld() || State().mPointerButtons.AnyHeld() || State().mPadButtons.AnyHeld();
}

bool Input::WasAnythingPressed() {
    return State().mKeys.AnyPressed() || State().mPointerButtons.AnyPressed() || State().mPadButtons.AnyPressed();
}

float Input::GetAxis(std::string_view name) {
    const auto axis = std::find_if(std::begin(kAxes), std::end(kAxes), [&](auto& each) { return each.name == name; });
    if (axis == std::end(kAxes)) throw ArgumentError("There is no axis \"" + std::string(name) + "\".", "name");

    // Each side counts 0 or 1, so the positive keys alone give 1 and the negative alone -1. Both
    // together cancel to 0, and then the game pad decides as if no key were held.
    const int byKeys = IsEitherHeld(axis->positiveKeys) - IsEitherHeld(axis->negativeKeys);
    if (byKeys != 0) return static_cast<float>(byKeys);
    const float value = State().mAxes[static_cast<int>(axis->source)];
    // Values outside the dead zone are not rescaled: 0.1 gives 0, while 0.5 gives 0.5, or -0.5
    // where the sign is -1.
    return std::abs(value) < kDeadZone ? 0 : value * axis->sign;
}

bool Input::IsPadButtonHeld(int button) {
    return State().mPadButtons.IsHeld(button);
}

bool Input::WasPadButtonPressed(int button) {
    return State().mPadButtons.WasPressed(button);
}

bool Input::WasPadButtonReleased(int button) {
    return State().mPadButtons.WasReleased(button);
}

}  // namespace qv::engine
