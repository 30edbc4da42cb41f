/*
 * Maps SDL events to the game's own, with none for an event that has no counterpart. `Translate`
 * picks a converter by the event's type, tables turn SDL's codes into ours, and positions are
 * flipped so that y grows upward. Triggers and the direction pad also depend on what came before,
 * so one translator has to see the events in order. That state is shared by all pads, because the
 * pad that sent an event is not looked at.
 */
#include "engine/window/event_translator.h"

#include <algorithm>
#include <utility>

#include <SDL.h>

namespace qv::engine {
namespace {

constexpr std::pair<int, Key> kNamedKeys[] = {
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_INSERT, Key::Insert},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_KP_ENTER, Key::KeypadEnter},
    {SDLK_LSHIFT, Key::LeftShift},
    {SDLK_RSHIFT, Key::RightShift},
    {SDLK_LCTRL, Key::LeftControl},
    {SDLK_RCTRL, Key::RightControl},
    {SDLK_LALT, Key::LeftAlt},
    {SDLK_RALT, Key::RightAlt},
};

// SDL counts left 1, middle 2, right 3, so the last two change places: its 3 becomes 1, and its 2
// stays 2.
constexpr std::pair<int, int> kPointerButtons[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};

// The direction pad is absent because `FromPadButton` turns it into axes, and our two triggers
// because they arrive as axes.
constexpr std::pair<int, GamePadButton> kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GamePadButton::A},
    {SDL_CONTROLLER_BUTTON_B, GamePadButton::B},
    {SDL_CONTROLLER_BUTTON_X, GamePadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, GamePadButton::Y},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamePadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamePadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamePadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamePadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_START, GamePadButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, GamePadButton::Back},
    {SDL_CONTROLLER_BUTTON_GUIDE, GamePadButton::Guide},
    {SDL_CONTROLLER_BUTTON_MISC1, GamePadButton::Extra},
};

template <class T, std::size_t kCount>
std::optional<T> LookUp(const std::pair<int, T> (&table)[kCount], int code) {
    for (const auto& [from, to] : table) {
        if (from == code) return to;
    }
    return std::nullopt;
}

// SDL's codes up to Delete are ASCII, as ours are, and pass unchanged; 0 is its unknown key and
// gives none. F1 to F12 are consecutive on both sides, so an offset is enough: F3 is `Key::F1` +
// 2. Reordering them in `Key` would break this.
std::optional<Key> ToKey(SDL_Keycode code) {
    if (code > 0 && code <= SDLK_DELETE) return static_cast<Key>(code);
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + code - SDLK_F1);
    return LookUp(kNamedKeys, code);
}

// SDL counts rows from the top. In a window 640 high, row 0 becomes 639 and row 639 becomes 0.
glm::vec2 PointerPosition(int x, int y, glm::ivec2 windowSize) {
    return {x, windowSize.y - 1 - y};
}

std::optional<WindowEvent> FromPointerButton(const SDL_MouseButtonEvent& event, glm::ivec2 windowSize) {
    // The extra side buttons of a mouse are not in the table, so they are dropped here.
    const auto button = LookUp(kPointerButtons, event.button);
    if (!button) return std::nullopt;
    return PointerButtonEvent{PointerPosition(event.x, event.y, windowSize), *button, event.state == SDL_PRESSED};
}

TouchEvent FromFinger(const SDL_TouchFingerEvent& event, TouchEvent::Phase phase, glm::ivec2 windowSize) {
    // Fingers come as fractions of the window, not pixels, so they are flipped before scaling:
    // 0.25 from the top of a 640 high window gives 480.
    return {event.fingerId, phase, glm::vec2(event.x, 1 - event.y) * glm::vec2(windowSize)};
}

std::optional<WindowEvent> FromKey(const SDL_KeyboardEvent& event) {
    const auto key = ToKey(event.keysym.sym);
    if (!key) return std::nullopt;
    return KeyEvent{*key, event.state == SDL_PRESSED, event.repeat != 0};
}

std::optional<WindowEvent> FromWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        // SDL sends this for every change of size, whether the user or the program made it.
        // Handling `SDL_WINDOWEVENT_RESIZED` as well would report a user's resize twice.
        case SDL_WINDOWEVENT_SIZE_CHANGED: return ResizeEvent{{event.data1, event.data2}};
        case SDL_WINDOWEVENT_FOCUS_GAINED: return FocusEvent{true};
        case SDL_WINDOWEVENT_FOCUS_LOST: return FocusEvent{false};
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<WindowEvent> EventTranslator::Translate(const SDL_Event& event, glm::ivec2 windowSize) {
    switch (event.type) {
        case SDL_MOUSEMOTION: return PointerMoveEvent{PointerPosition(event.motion.x, event.motion.y, windowSize)};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return FromPointerButton(event.button, windowSize);
        case SDL_MOUSEWHEEL: return WheelEvent{{event.wheel.preciseX, event.wheel.preciseY}};
        case SDL_FINGERDOWN: return FromFinger(event.tfinger, TouchEvent::Phase::Began, windowSize);
        case SDL_FINGERMOTION: return FromFinger(event.tfinger, TouchEvent::Phase::Moved, windowSize);
        case SDL_FINGERUP: return FromFinger(event.tfinger, TouchEvent::Phase::Ended, windowSize);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return FromKey(event.key);
        case SDL_TEXTINPUT: return TextEvent{event.text.text};
        case SDL_CONTROLLERAXISMOTION:
            // The lowest raw value, -32768, divided by 32767 falls just below -1, hence the clamp.
            return FromPadAxis(event.caxis.axis, std::max(event.caxis.value / float{SDL_JOYSTICK_AXIS_MAX}, -1.0f));
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: return FromPadButton(event.cbutton.button, event.cbutton.state == SDL_PRESSED);
        case SDL_WINDOWEVENT: return FromWindow(event.window);
        // SDL also sends this when its last window is closed, so `FromWindow` needs no case for
        // closing.
        case SDL_QUIT: return CloseEvent{};
        default: return std::nullopt;
    }
}

std::optional<WindowEvent> EventTranslator::FromPadAxis(int axis, float value) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamePadAxisEvent{GamePadAxis::LeftX, value};
        // SDL's sticks are positive downward, while `GamePadAxisEvent` promises positive upward.
        case SDL_CONTROLLER_AXIS_LEFTY: return GamePadAxisEvent{GamePadAxis::LeftY, -value};
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamePadAxisEvent{GamePadAxis::RightX, value};
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamePadAxisEvent{GamePadAxis::RightY, -value};
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return FromTrigger(GamePadButton::LeftTrigger, value);
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return FromTrigger(GamePadButton::RightTrigger, value);
        default: return std::nullopt;
    }
}

std::optional<WindowEvent> EventTranslator::FromTrigger(GamePadButton trigger, float value) {
    const bool down = value > 0.5f;
    // Stores the new state and reports only a change. A pull that reads 0.2, 0.6, 0.9, 0.4 gives
    // nothing, down, nothing, up. Exactly 0.5 counts as released.
    if (std::exchange(mTriggersDown[trigger == GamePadButton::RightTrigger], down) == down) return std::nullopt;
    return GamePadButtonEvent{trigger, down};
}

std::optional<WindowEvent> EventTranslator::FromPadButton(int button, bool down) {
    if (const auto ours = LookUp(kPadButtons, button)) return GamePadButtonEvent{*ours, down};
    if (button < SDL_CONTROLLER_BUTTON_DPAD_UP || button > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return std::nullopt;

    // SDL numbers the directions up, down, left, right without a gap; the names unpacked below
    // rely on that order.
    mDirectionsDown[button - SDL_CONTROLLER_BUTTON_DPAD_UP] = down;
    const auto [up, below, left, right] = mDirectionsDown;
    if (button <= SDL_CONTROLLER_BUTTON_DPAD_DOWN) {
        // Opposite directions cancel out to 0. If down is let go while up is still held, the value
        // goes from 0 to 1.
        return GamePadAxisEvent{GamePadAxis::DPadY, static_cast<float>(up - below)};
    }
    return GamePadAxisEvent{GamePadAxis::DPadX, static_cast<float>(right - left)};
}

}  // namespace qv::engine
