#pragma once

#include "base/callback.h"
#include "core/component_singleton.h"

namespace qv {

/// Hosts the interface's delayed steps, each in a routine of its own, on scaled time. None can be cancelled alone.
class QV_SCRIPT UIRoutineManager final : public ComponentSingleton<UIRoutineManager> {
public:
    UIRoutineManager() = default;

    void DelayHide(const Ref<engine::SceneObject>& object, float seconds);
    /// Activates the object unless it is gone by then.
    void DelayShow(const Ref<engine::SceneObject>& object, float seconds);
    void DelayDestroy(const Ref<engine::SceneObject>& object, float seconds);
    void DelayRun(const Action& callback, float seconds);
    /// Starts the routine only while the manager's object is itself active; else drops it.
    void RunRoutine(engine::Routine routine);

private:
    static engine::Routine SetActiveAfter(Ref<engine::SceneObject> object, float seconds, bool active);
    static engine::Routine DestroyAfter(Ref<engine::SceneObject> object, float seconds);
    static engine::Routine RunAfter(Action callback, float seconds);
};

}  // namespace qv
