#pragma once

#include "engine/world/routine.h"

namespace qv {

/// Runs routines for what is not a component, on the persistent scene object "RoutineManager". They outlive scene
/// loads, and end when a restart destroys that object.
class QV_SCRIPT RoutineManager {
public:
    RoutineManager() = delete;

    /// Makes the scene object if it is missing. Starting a routine does that too.
    static void Init();

    static Ref<engine::RunningRoutine> StartRoutine(engine::Routine routine);
    static void DoRoutine(engine::Routine routine) { StartRoutine(std::move(routine)); }

    /// Null changes nothing.
    static void StopRoutine(const Ref<engine::RunningRoutine>& routine);
    /// Stops what was started from the same script iterator.
    static void StopRoutine(engine::Routine routine);
    static void StopAllRoutine();
};

}  // namespace qv
