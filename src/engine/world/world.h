#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "base/event.h"

namespace qv::engine {

struct WorldState;

struct WorldSettings {
    /// The seconds that each frame lasts on the driven clock; none for the wall clock.
    std::optional<double> step;
    // What `Application` reports.
    std::string persistentFolder;
    std::string cacheFolder;
    std::string packageFolder;
    std::string version;
    /// Without one the preferences last only as long as the world.
    std::string preferencesFile;
};

/// Owns the scenes and runs the frame. There is one at a time, and the engine's static classes speak to that one.
///
///     while (!Application::IsQuitting()) {
///         world.RunFrame();
///         world.WaitForNextFrame();
///     }
class World {
public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static bool Exists();
    /// Raises the invalid-operation error if there is none.
    static World& Current();

    // Where the other parts of the engine join the frame, in its order. An error in one handler is logged and the
    // frame goes on. Whoever goes before the world does removes its handlers.

    /// The clocks have moved: gather input.
    Event<> onInput;
    /// Background completions have run: see to transfers and whatever else has to be asked. After it come scene loads,
    /// `OnFixedStep`, `OnStarted`, `OnFrame`, routines, delayed calls, `OnStarted` again, and `OnLateFrame`.
    Event<> onPoll;
    Event<> onDraw;
    /// The immediate-mode GUI, which calls `NotifyGui` for each of its events.
    Event<> onGui;
    /// The picture is complete, and end-of-frame routines and deferred destruction have run: show it, and mix sound.
    Event<> onFrameEnd;

    /// Supplies scenes. It gives the action that makes the named scene's objects, which is run when that scene has
    /// become the current one, or null for an unknown name. Without it, every scene exists and is empty.
    Callback<Action(std::string_view name)> findScene;

    void RunFrame();
    /// Sleeps for what is left of the frame at the target frame rate; on the driven clock not at all.
    void WaitForNextFrame();

    /// The length of the frames to come on the driven clock; none on the wall clock.
    std::optional<double> Step() const;
    void Step(std::optional<double> seconds);

    /// False when `NotifyGui` would reach nobody.
    bool HasGuiComponents() const;
    /// Sends `OnGui`. `afterEach` follows each component's turn, also one that failed, to close what it left open.
    void NotifyGui(const Action& afterEach = {});

    /// Sends the quit notice, stops background work, destroys every engine object and commits the preferences. The
    /// destructor does the same; call it earlier, between frames, if what those objects need goes before the world.
    void Shutdown();

private:
    void BeginFrame();
    void UpdateComponents();
    void EndFrame();
    void DestroyEverything();

    std::unique_ptr<WorldState> mState;
    bool mInFrame = false;
};

}  // namespace qv::engine
