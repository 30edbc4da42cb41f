/*
 * Joins a world to its window, renderer and sound by hooking handlers onto the world's events.
 * Window events are polled, converted and posted to the input state; at the frame's end the
 * picture is presented and the sound moves on. `current` points to the engine from the end of its
 * constructor until its destructor has shut the world down.
 */
#include "engine/driver/engine.h"

#include "engine/assets/built_in_assets.h"
#include "engine/audio/audio_device.h"
#include "engine/input/input_state.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/screen.h"
#include "engine/world/application.h"
#include "engine/world/time.h"

namespace qv::engine {
namespace {

Engine* current = nullptr;

// A driven clock comes first, so even a visible window does not bring speakers into such a run.
AudioMode AudioModeFor(const World& world, const Window* window) {
    if (world.Step()) return AudioMode::Driven;
    return window && !window->IsHeadless() ? AudioMode::Speakers : AudioMode::Silent;
}

template <class AnyEvent>
void Dispatch(AnyEvent event) {
    // Only events that have a position are converted. The plain overloads below win over this
    // template for resizing and closing.
    if constexpr (requires { event.position; }) event.position = Screen::FromWindow(event.position);
    InputState::Current().Post(std::move(event));
}

void Dispatch(ResizeEvent event) {
    Screen::WindowResized(event.size);
}

void Dispatch(CloseEvent) {
    Application::Quit();
}

}  // namespace

// The renderer and the audio mode both use `mWindow`, so it must stay declared before them; it is
// then also destroyed after them.
Engine::Engine(World& world, const std::optional<WindowOptions>& window)
    : mWorld(world),
      mWindow(window ? std::make_unique<Window>(*window) : nullptr),
      mRenderer(std::make_unique<FrameRenderer>(mWindow.get())),
      mAudio(std::make_unique<AudioDevice>(AudioModeFor(world, mWindow.get()))) {
    InputState::Current() = {};
    mWorld.findScene = &BuiltInAssets::FindScene;
    mWorld.onInput += [this] { GatherInput(); };
    mWorld.onDraw += [this] { mRenderer->Draw(); };
    mWorld.onFrameEnd += [this] { EndFrame(); };
    current = this;
}

Engine::~Engine() {
    // Textures and sources give up what they hold on the devices while those still stand.
    mWorld.Shutdown();
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) throw InvalidOperationError("The engine is not running.");
    return *current;
}

void Engine::GatherInput() {
    while (std::optional<WindowEvent> event = mWindow ? mWindow->Poll() : std::nullopt) {
        std::visit([](auto& each) { Dispatch(std::move(each)); }, *event);
    }
    // Called once the window's queue is empty, so the new frame sees whatever arrived before it.
    InputState::Current().BeginFrame();
}

void Engine::EndFrame() {
    mRenderer->Present();
    if (mWindow) mWindow->KeepAwake(Application::KeepsScreenAwake());
    mAudio->Advance(mWorld.Step().value_or(Time::UnscaledDelta()));
}

}  // namespace qv::engine
