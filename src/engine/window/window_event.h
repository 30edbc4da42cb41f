#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include <glm/vec2.hpp>

#include "engine/window/key.h"

// What a window reports. Positions are in its pixels, from the bottom-left corner; `Screen::FromWindow` converts them.
namespace qv::engine {

struct PointerMoveEvent {
    glm::vec2 position;
};

struct PointerButtonEvent {
    glm::vec2 position;
    /// 0 left, 1 right, 2 middle.
    int button;
    bool down;
};

struct WheelEvent {
    /// In notches: to the right, and away from the user.
    glm::vec2 delta;
};

/// A finger is reported as this alone, never as the pointer too.
struct TouchEvent {
    enum class Phase { Began, Moved, Ended };

    std::int64_t finger;
    Phase phase;
    glm::vec2 position;
};

struct KeyEvent {
    Key key;
    bool down;
    /// The key has been held and the system repeats it.
    bool repeat;
};

struct TextEvent {
    std::string text;
};

enum class GamePadAxis { LeftX, LeftY, RightX, RightY, DPadX, DPadY };

/// In the order in which the game numbers them.
enum class GamePadButton {
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
    LeftStick,
    RightStick,
    Start,
    Back,
    Guide,
    Extra,
};

/// All game pads report as one.
struct GamePadAxisEvent {
    GamePadAxis axis;
    /// From -1 to 1, positive to the right and upward, with no dead zone.
    float value;
};

struct GamePadButtonEvent {
    GamePadButton button;
    bool down;
};

struct ResizeEvent {
    glm::ivec2 size;
};

struct FocusEvent {
    bool focused;
};

struct CloseEvent {};

using WindowEvent = std::variant<PointerMoveEvent, PointerButtonEvent, WheelEvent, TouchEvent, KeyEvent, TextEvent,
                                 GamePadAxisEvent, GamePadButtonEvent, ResizeEvent, FocusEvent, CloseEvent>;

}  // namespace qv::engine
