/*
 * Each delay call builds a routine that waits and then acts, and passes it to RunRoutine. Whether
 * it starts depends on the manager's own object at the time of the call, while the target is first
 * looked at after the wait.
 */
#include "ui/ui_routine_manager.h"

namespace qv {

using engine::SceneObject;

void UIRoutineManager::DelayHide(const Ref<SceneObject>& object, float seconds) {
    RunRoutine(SetActiveAfter(object, seconds, false));
}

void UIRoutineManager::DelayShow(const Ref<SceneObject>& object, float seconds) {
    RunRoutine(SetActiveAfter(object, seconds, true));
}

void UIRoutineManager::DelayDestroy(const Ref<SceneObject>& object, float seconds) {
    RunRoutine(DestroyAfter(object, seconds));
}

void UIRoutineManager::DelayRun(const Action& callback, float seconds) {
    RunRoutine(RunAfter(callback, seconds));
}

void UIRoutineManager::RunRoutine(engine::Routine routine) {
    const Ref<SceneObject>& owner = Owner();
    if (owner && owner->ActiveSelf()) StartRoutine(std::move(routine));
}

// The object is taken by value, as in the routines below: the frame outlives the call that made
// it, and a reference to the caller's variable could dangle after the wait.
engine::Routine UIRoutineManager::SetActiveAfter(Ref<SceneObject> object, float seconds, bool active) {
    co_await engine::Seconds{seconds};
    if (object) object->SetActive(active);
}

engine::Routine UIRoutineManager::DestroyAfter(Ref<SceneObject> object, float seconds) {
    co_await engine::Seconds{seconds};
    engine::Destroy(object);
}

engine::Routine UIRoutineManager::RunAfter(Action callback, float seconds) {
    co_await engine::Seconds{seconds};
    callback.InvokeIfSet();
}

}  // namespace qv
