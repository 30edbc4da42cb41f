#pragma once

#include <memory>
#include <optional>

#include "engine/window/window.h"
#include "engine/world/world.h"

namespace qv::engine {

class AudioDevice;
class FrameRenderer;

/// Makes the whole engine of a world by joining it to a window, input, drawing, sound and the built-in scenes. One at a
/// time.
class Engine {
public:
    /// Without a window everything runs, but no pixels are made.
    Engine(World& world, const std::optional<WindowOptions>& window);
    /// Shuts the world down.
    ~Engine();

    /// Raises the invalid-operation error if there is none.
    static Engine& Current();

    /// Null if there is none.
    Window* GetWindow() { return mWindow.get(); }
    FrameRenderer& GetRenderer() { return *mRenderer; }
    AudioDevice& GetAudio() { return *mAudio; }

private:
    void GatherInput();
    void EndFrame();

    World& mWorld;
    std::unique_ptr<Window> mWindow;
    std::unique_ptr<FrameRenderer> mRenderer;
    std::unique_ptr<AudioDevice> mAudio;
};

}  // namespace qv::engine
