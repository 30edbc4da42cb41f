#pragma once

#include <string>
#include <string_view>

#include "base/script.h"
#include "engine/input/input.h"
#include "engine/maths/color.h"

namespace qv::engine {

/// Plays the player's part, for tests and scripted tours.
///
/// Input joins the same queue as the real devices', so it shows from the next frame on, in order, and takes as many
/// frames as `Input` needs to show every press and release. Positions are screen pixels from the bottom-left corner.
class QV_SCRIPT Driver {
public:
    Driver() = delete;

    static void MovePointer(Vector2 position);
    static void PressPointer(Vector2 position, int button = 0);
    static void ReleasePointer(Vector2 position, int button = 0);
    /// A press in the next frame and a release in the one after.
    static void Click(Vector2 position, int button = 0);
    static void TurnWheel(float notches);
    /// `finger` is any number by which the caller tells its fingers apart.
    static void SetTouch(int finger, TouchPhase phase, Vector2 position);

    static void PressKey(Key key);
    static void ReleaseKey(Key key);
    static void TypeText(std::string_view text);

    /// Both axes go from -1 to 1.
    static void SetLeftStick(Vector2 position);
    static void SetPadButton(int button, bool held);

    /// Writes the last frame that was drawn as a PNG file.
    static void SaveFrame(const std::string& path);
    /// One pixel of the last frame that was drawn.
    static Color32 ReadPixel(int x, int y);
    /// Writes the sound so far as a WAV file. Only the driven clock keeps it.
    static void SaveMix(const std::string& path);

    /// Whether the clock is driven: every frame lasts exactly one step, and none waits for the wall clock.
    QV_PROPERTY static bool IsDriven();
    /// How long the frames to come last. Raises the invalid-operation error unless the clock is driven.
    static void SetStep(double seconds);
};

}  // namespace qv::engine
