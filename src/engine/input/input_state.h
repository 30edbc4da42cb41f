#pragma once

#include <array>
#include <bitset>
#include <deque>
#include <string>
#include <vector>

#include "base/error.h"
#include "engine/input/input.h"
#include "engine/window/window_event.h"

namespace qv::engine {

/// Numbered things that are either held or not, and which of them changed in this frame.
template <std::size_t kCount>
class Buttons {
public:
    bool IsHeld(int button) const { return InRange(button, kCount) && mHeld[button]; }
    bool HasChanged(int button) const { return InRange(button, kCount) && mChanged[button]; }
    bool WasPressed(int button) const { return HasChanged(button) && IsHeld(button); }
    bool WasReleased(int button) const { return HasChanged(button) && !IsHeld(button); }

    bool AnyHeld() const { return mHeld.any(); }
    bool AnyChanged() const { return mChanged.any(); }
    bool AnyPressed() const { return (mHeld & mChanged).any(); }

    void BeginFrame() { mChanged.reset(); }

    /// False, and no change, if the button has already changed in this frame.
    bool TrySet(int button, bool held) {
        if (!InRange(button, kCount) || mHeld[button] == held) return true;
        if (mChanged[button]) return false;
        mHeld[button] = held;
        mChanged[button] = true;
        return true;
    }

    /// The same for releasing them all.
    bool TryReleaseAll() {
        if (AnyPressed()) return false;
        mChanged |= mHeld;
        mHeld.reset();
        return true;
    }

private:
    std::bitset<kCount> mHeld;
    std::bitset<kCount> mChanged;
};

/// Turns a stream of events into the frame-by-frame state that `Input` reports.
class InputState {
public:
    static InputState& Current();

    /// Queues an event for the frames to come. Its position, if it has one, is in screen pixels.
    void Post(WindowEvent event);
    /// Applies the queued events, up to the first that would hide one already applied; that waits for the next frame.
    void BeginFrame();

private:
    friend class Input;

    // Each gives false for an event that has to wait.
    bool Apply(const PointerMoveEvent& event);
    bool Apply(const PointerButtonEvent& event);
    bool Apply(const WheelEvent& event);
    bool Apply(const TouchEvent& event);
    bool Apply(const KeyEvent& event);
    bool Apply(const TextEvent& event);
    bool Apply(const GamePadAxisEvent& event);
    bool Apply(const GamePadButtonEvent& event);
    bool Apply(const FocusEvent& event);
    bool Apply(const ResizeEvent&) { return true; }
    bool Apply(const CloseEvent&) { return true; }

    void AgeTouches();
    bool LandFinger(const TouchEvent& event);

    std::deque<WindowEvent> mPending;

    Vector2 mPointer{};
    Vector2 mWheel{};
    Buttons<3> mPointerButtons;

    std::vector<Touch> mTouches;
    std::vector<std::int64_t> mFingers;  // The window's names for them.

    Buttons<kKeyCount> mKeys;
    std::bitset<kKeyCount> mTypedKeys;
    std::string mText;

    std::array<float, static_cast<int>(GamePadAxis::DPadY) + 1> mAxes{};
    Buttons<static_cast<int>(GamePadButton::Extra) + 1> mPadButtons;
};

}  // namespace qv::engine
