#pragma once

#include "base/script.h"

namespace qv::engine {

// clang-format off
/// A key of the keyboard. One that types an ASCII character has that character's code, unshifted.
enum class QV_SCRIPT Key {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Quote = 39, Comma = 44, Minus, Period, Slash,
    Digit0 = 48, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Semicolon = 59, EqualsSign = 61, LeftBracket = 91, Backslash, RightBracket, BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Up, Down, Left, Right, Insert, Home, End, PageUp, PageDown, KeypadEnter,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on

/// One more than the highest code of a key.
inline constexpr int kKeyCount = static_cast<int>(Key::F12) + 1;

}  // namespace qv::engine
