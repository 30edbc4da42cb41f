/*
 * Translates named controls of a game pad into the engine's axis names and button numbers. It
 * keeps no state: every call asks the engine anew, so an answer holds for the current frame only.
 * The two calls for the press and the release of a button must use the same number.
 */
#pragma once

#include "engine/input/input.h"

namespace qv {

/// The game pad, by the names of its controls.
class QV_SCRIPT CSInput {
public:
    CSInput() = delete;

    // From -1 to 1, positive to the right and upward.
    QV_PROPERTY static float LeftJoystickX() { return engine::Input::GetAxis("Horizontal"); }
    QV_PROPERTY static float LeftJoystickY() { return engine::Input::GetAxis("Vertical"); }
    QV_PROPERTY static float RightJoystickX() { return engine::Input::GetAxis("Right Joystick X"); }
    // The sign is turned so that up is positive, as on the left stick: a raw -0.5 is returned as
    // 0.5.
    QV_PROPERTY static float RightJoystickY() { return -engine::Input::GetAxis("Right Joystick Y"); }
    // The directional pad is read as two axes and not as buttons, so there is no call for the
    // moment of a press; a caller that needs one compares with the previous frame.
    QV_PROPERTY static float DPadX() { return engine::Input::GetAxis("DPad X"); }
    QV_PROPERTY static float DPadY() { return engine::Input::GetAxis("DPad Y"); }

    // "Down" and "Up" are true only in the frame in which the button is pressed or released; the others while it is
    // held.
    QV_PROPERTY static bool JoystickKeyDownA() { return engine::Input::WasPadButtonPressed(0); }
    QV_PROPERTY static bool JoystickKeyUpA() { return engine::Input::WasPadButtonReleased(0); }
    QV_PROPERTY static bool JoystickKeyDownB() { return engine::Input::WasPadButtonPressed(1); }
    QV_PROPERTY static bool JoystickKeyUpB() { return engine::Input::WasPadButtonReleased(1); }
    QV_PROPERTY static bool JoystickKeyDownX() { return engine::Input::WasPadButtonPressed(2); }
    QV_PROPERTY static bool JoystickKeyUpX() { return engine::Input::WasPadButtonReleased(2); }
    QV_PROPERTY static bool JoystickKeyDownY() { return engine::Input::WasPadButtonPressed(3); }
    QV_PROPERTY static bool JoystickKeyUpY() { return engine::Input::WasPadButtonReleased(3); }
    QV_PROPERTY static bool JoystickKeyDownLB() { return engine::Input::WasPadButtonPressed(4); }
    QV_PROPERTY static bool JoystickKeyUpLB() { return engine::Input::WasPadButtonReleased(4); }
    QV_PROPERTY static bool JoystickKeyDownRB() { return engine::Input::WasPadButtonPressed(5); }
    QV_PROPERTY static bool JoystickKeyUpRB() { return engine::Input::WasPadButtonReleased(5); }
    // The triggers are read as buttons 6 and 7, which tells whether they are pressed but not how
    // far.
    QV_PROPERTY static bool JoystickKeyDownLT() { return engine::Input::WasPadButtonPressed(6); }
    QV_PROPERTY static bool JoystickKeyUpLT() { return engine::Input::WasPadButtonReleased(6); }
    QV_PROPERTY static bool JoystickKeyDownRT() { return engine::Input::WasPadButtonPressed(7); }
    QV_PROPERTY static bool JoystickKeyUpRT() { return engine::Input::WasPadButtonReleased(7); }
    // From here on most controls report being held, so this is true in every frame until release.
    // A caller that wants one action per press must remember the previous answer.
    QV_PROPERTY static bool JoystickKeyLS() { return engine::Input::IsPadButtonHeld(8); }
    QV_PROPERTY static bool JoystickKeyRS() { return engine::Input::IsPadButtonHeld(9); }
    QV_PROPERTY static bool JoystickKeyStart() { return engine::Input::IsPadButtonHeld(10); }
    // Unlike Start just above, Back reports its press and its release, each for a single frame.
    QV_PROPERTY static bool JoystickKeyDownBack() { return engine::Input::WasPadButtonPressed(11); }
    QV_PROPERTY static bool JoystickKeyUpBack() { return engine::Input::WasPadButtonReleased(11); }
    // The last two controls go by their button numbers alone, and report being held.
    QV_PROPERTY static bool JoystickKey12() { return engine::Input::IsPadButtonHeld(12); }
    QV_PROPERTY static bool JoystickKey13() { return engine::Input::IsPadButtonHeld(13); }
};

}  // namespace qv
