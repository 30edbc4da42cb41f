#pragma once

#include <memory>
#include <vector>

#include "engine/world/component_scheduler.h"
#include "engine/world/delayed_call.h"
#include "engine/world/destruction_queue.h"
#include "engine/world/routine_scheduler.h"
#include "engine/world/scene_director.h"
#include "engine/world/world.h"

namespace qv::engine {

class PreferenceStore;
class WorkerPool;

/// The insides of a `World`, for this folder's own source files.
struct WorldState {
    explicit WorldState(WorldSettings settings);
    ~WorldState();

    /// Null when there is no world.
    static WorldState* Find();
    /// Raises the invalid-operation error when there is none.
    static WorldState& Get();

    const WorldSettings settings;
    const std::unique_ptr<PreferenceStore> preferences;
    const std::unique_ptr<WorkerPool> workers;

    SceneDirector scenes;
    ComponentScheduler components;
    RoutineScheduler routines;
    DelayedCallScheduler delayedCalls;
    DestructionQueue destruction;

    /// Shared by every `ComponentBatch`.
    std::vector<Component*> batchBuffer;
    /// Set for the last sweep of a shutdown, which components that make others as they go would never let end.
    bool refusesNewComponents = false;

    struct {
        int targetFrameRate = -1;
        bool keepsScreenAwake = false;
        bool paused = false;
        bool quitting = false;
        bool toldOfQuitting = false;
    } application;
};

}  // namespace qv::engine
