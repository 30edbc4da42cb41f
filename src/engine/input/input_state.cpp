/*
 * Queues posted events and applies them in order at the start of each frame. An Apply that returns
 * false leaves its event at the front, so everything behind it waits too: a press and release
 * posted together take two frames. The finger with id 0 goes through the pointer's own Apply and
 * so shares its state and its waiting.
 */
#include "engine/input/input_state.h"

#include <algorithm>

namespace qv::engine {

InputState& InputState::Current() {
    static InputState state;
    return state;
}

void InputState::Post(WindowEvent event) {
    mPending.push_back(std::move(event));
}

// The last frame's marks must go before any event is applied, as TrySet refuses to change a button
// still marked as changed. Held buttons, the pointer and the axes carry over.
void InputState::BeginFrame() {
    mPointerButtons.BeginFrame();
    mKeys.BeginFrame();
    mPadButtons.BeginFrame();
    mTypedKeys.reset();
    mText.clear();
    mWheel = {};
    AgeTouches();

    const auto apply = [this](const auto& event) { return Apply(event); };
    while (!mPending.empty() && std::visit(apply, mPending.front())) mPending.pop_front();
}

void InputState::AgeTouches() {
    // Backwards, because erasing shifts the later entries. mTouches and mFingers are matched by
    // index, so both lose the same one.
    for (int i = static_cast<int>(mTouches.size()) - 1; i >= 0; --i) {
        if (mTouches[i].phase == TouchPhase::Ended) {
            mTouches.erase(mTouches.begin() + i);
            mFingers.erase(mFingers.begin() + i);
        } else {
            mTouches[i].phase = TouchPhase::Stationary;
            mTouches[i].delta = {};
        }
    }
}

bool InputState::Apply(const PointerMoveEvent& event) {
    // A press or a release is seen where it happened.
    if (mPointerButtons.AnyChanged() && event.position != mPointer) return false;
    mPointer = event.position;
    return true;
}

bool InputState::Apply(const PointerButtonEvent& event) {
    // The move comes first: after a press at (10, 10), a release at (12, 10) waits with the button
    // untouched.
    return Apply(PointerMoveEvent{event.position}) && mPointerButtons.TrySet(event.button, event.down);
}

bool InputState::Apply(const WheelEvent& event) {
    mWheel += event.delta;
    return true;
}

bool InputState::Apply(const TouchEvent& event) {
    const auto finger = std::find(mFingers.begin(), mFingers.end(), event.finger);
    // Moves and lifts of a finger that is not listed are dropped.
    if (finger == mFingers.end()) return event.phase != TouchEvent::Phase::Began || LandFinger(event);

    Touch& touch = mTouches[finger - mFingers.begin()];
    // A landing or a lift stays visible for a whole frame, so the finger's later events wait.
    if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Ended) return false;

    const bool lifted = event.phase == TouchEvent::Phase::Ended;
    if (touch.fingerId == 0 && !Apply(PointerButtonEvent{event.position, 0, !lifted})) return false;
    touch.phase = lifted ? TouchPhase::Ended : TouchPhase::Moved;
    // Adds up the moves of one frame: x going from 10 to 13 to 15 gives 5.
    touch.delta += event.position - touch.position;
    touch.position = event.position;
    return true;
}

bool InputState::LandFinger(const TouchEvent& event) {
    int id = 0;
    // With ids 0 and 2 taken, the new finger gets 1. A finger lifted in this frame still holds its
    // id.
    while (std::any_of(mTouches.begin(), mTouches.end(), [&](const Touch& touch) { return touch.fingerId == id; }))
        ++id;
    // Nothing has been added yet, so a refused landing can be tried again whole.
    if (id == 0 && !Apply(PointerButtonEvent{event.position, 0, true})) return false;

    mTouches.push_back({.fingerId = id, .position = event.position});
    mFingers.push_back(event.finger);
    return true;
}

bool InputState::Apply(const KeyEvent& event) {
    const int key = static_cast<int>(event.key);
    if (!InRange(key, kKeyCount)) return true;
    // An editor takes a frame's keys before its text, so a key that followed text belongs to the next frame.
    if (event.down && (mTypedKeys[key] || !mText.empty())) return false;
    // For a key already held, TrySet changes nothing and gives true, so a repeat counts as typed
    // but not as pressed.
    if (!mKeys.TrySet(key, event.down)) return false;
    if (event.down) mTypedKeys[key] = true;
    return true;
}

bool InputState::Apply(const TextEvent& event) {
    mText += event.text;
    return true;
}

bool InputState::Apply(const GamePadAxisEvent& event) {
    mAxes[static_cast<int>(event.axis)] = event.value;
    return true;
}

bool InputState::Apply(const GamePadButtonEvent& event) {
    return mPadButtons.TrySet(static_cast<int>(event.button), event.down);
}

// If the pointer has to wait, the keys are already released; the next try finds none held and goes
// on to the pointer.
bool InputState::Apply(const FocusEvent& event) {
    // Releases that happen in another window never arrive.
    return event.focused || (mKeys.TryReleaseAll() && mPointerButtons.TryReleaseAll());
}

}  // namespace qv::engine
