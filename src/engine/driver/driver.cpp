/*
 * Turns scripted actions into window events and posts them to the current `InputState`, where the
 * window's own events also go. Frames and sound are read back from the running engine's renderer
 * and audio device, so those calls need an `Engine`. The step calls go to the current world.
 */
#include "engine/driver/driver.h"

#include "base/file.h"
#include "engine/audio/audio_device.h"
#include "engine/driver/engine.h"
#include "engine/input/input_state.h"
#include "engine/render/frame_renderer.h"

namespace qv::engine {
namespace {

// Events posted here bypass the engine's `Dispatch`, which converts window positions to screen
// positions, so a position must already be in screen pixels.
void Post(WindowEvent event) {
    InputState::Current().Post(std::move(event));
}

}  // namespace

void Driver::MovePointer(Vector2 position) {
    Post(PointerMoveEvent{position});
}

void Driver::PressPointer(Vector2 position, int button) {
    Post(PointerButtonEvent{position, button, true});
}

void Driver::ReleasePointer(Vector2 position, int button) {
    Post(PointerButtonEvent{position, button, false});
}

void Driver::Click(Vector2 position, int button) {
    PressPointer(position, button);
    ReleasePointer(position, button);
}

void Driver::TurnWheel(float notches) {
    Post(WheelEvent{{0, notches}});
}

void Driver::SetTouch(int finger, TouchPhase phase, Vector2 position) {
    using enum TouchEvent::Phase;
    // Any phase but Began and Ended goes out as Moved.
    Post(TouchEvent{finger, phase == TouchPhase::Began ? Began : phase == TouchPhase::Ended ? Ended : Moved, position});
}

void Driver::PressKey(Key key) {
    Post(KeyEvent{key, true, false});
}

void Driver::ReleaseKey(Key key) {
    Post(KeyEvent{key, false, false});
}

void Driver::TypeText(std::string_view text) {
    Post(TextEvent{std::string(text)});
}

void Driver::SetLeftStick(Vector2 position) {
    Post(GamePadAxisEvent{GamePadAxis::LeftX, position.x});
    Post(GamePadAxisEvent{GamePadAxis::LeftY, position.y});
}

void Driver::SetPadButton(int button, bool held) {
    Post(GamePadButtonEvent{static_cast<GamePadButton>(button), held});
}

void Driver::SaveFrame(const std::string& path) {
    ReplaceFile(path, Engine::Current().GetRenderer().ReadFrame().EncodePng());
}

Color32 Driver::ReadPixel(int x, int y) {
    return Engine::Current().GetRenderer().ReadFrame().At(x, y);
}

void Driver::SaveMix(const std::string& path) {
    Engine::Current().GetAudio().SaveMix(path);
}

bool Driver::IsDriven() {
    return World::Current().Step().has_value();
}

void Driver::SetStep(double seconds) {
    // Setting a step on an undriven world would make it count as driven, while the audio device
    // chose its mode from the step when the engine was built.
    if (!IsDriven()) throw InvalidOperationError("The clock is not driven: start the client with --step.");
    World::Current().Step(seconds);
}

}  // namespace qv::engine
