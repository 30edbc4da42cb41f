#pragma once

#include <string>
#include <vector>

#include "base/script.h"
#include "engine/maths/vector.h"
#include "engine/window/key.h"

namespace qv::engine {

enum class QV_SCRIPT TouchPhase { Began, Moved, Stationary, Ended };

/// A finger on the screen, from the frame in which it lands to the one in which it lifts.
struct QV_SCRIPT Touch {
    /// The least number that no other finger had when this one landed.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{};
    /// The movement since the last frame.
    Vector2 delta{};
};

/// What the player does, as of the start of this frame. Positions are screen pixels from the bottom-left corner.
///
/// Nothing goes both down and up within one frame: a quick click or tap is spread over two. The first finger also
/// acts as the pointer and its button 0. A button or key that does not exist is never down.
class QV_SCRIPT Input {
public:
    Input() = delete;

    QV_PROPERTY static Vector2 PointerPosition();
    /// The wheel's movement in this frame, in notches: to the right, and away from the player.
    QV_PROPERTY static Vector2 WheelDelta();
    /// 0 is the left button, 1 the right, 2 the middle.
    static bool IsPointerHeld(int button = 0);
    static bool WasPointerPressed(int button = 0);
    static bool WasPointerReleased(int button = 0);

    /// In the order in which they landed.
    QV_PROPERTY static const std::vector<Touch>& Touches();

    static bool IsKeyHeld(Key key);
    static bool WasKeyPressed(Key key);
    static bool WasKeyReleased(Key key);
    /// Pressed, or repeated because it is being held: for editing text. It comes before this frame's `TypedText`.
    static bool WasKeyTyped(Key key);
    QV_PROPERTY static const std::string& TypedText();

    /// These two count keys and the buttons of the pointer and the game pad.
    QV_PROPERTY static bool IsAnythingHeld();
    QV_PROPERTY static bool WasAnythingPressed();

    /// From -1 to 1, positive to the right and upward: "Horizontal" and "Vertical" (the left stick, the arrow keys or
    /// W, A, S and D), "Right Joystick X" and "Right Joystick Y", "DPad X" and "DPad Y". As game pads report it, the
    /// right stick's Y alone is positive downward. Another name raises the argument error.
    static float GetAxis(std::string_view name);
    /// A, B, X and Y are 0 to 3; then come the shoulders, the triggers, the sticks, start and back.
    static bool IsPadButtonHeld(int button);
    static bool WasPadButtonPressed(int button);
    static bool WasPadButtonReleased(int button);
};

}  // namespace qv::engine
