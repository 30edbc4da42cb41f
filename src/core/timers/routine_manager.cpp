/*
 * Forwards routine calls to a component on a scene object that is kept across scenes. Only a weak
 * reference to that component is held here, so once the object is gone the next start makes a new
 * one, and until then the stops do nothing.
 */
#include "core/timers/routine_manager.h"

#include "engine/world/scene_object.h"

namespace qv {
namespace {

class RoutineHost final : public engine::Component {};

Weak<RoutineHost> host;

}  // namespace

void RoutineManager::Init() {
    if (host) return;
    const auto object = New<engine::SceneObject>("RoutineManager");
    host = object->AttachComponent<RoutineHost>();
    object->KeepAcrossScenes();
}

Ref<engine::RunningRoutine> RoutineManager::StartRoutine(engine::Routine routine) {
    Init();
    return host->StartRoutine(std::move(routine));
}

void RoutineManager::StopRoutine(const Ref<engine::RunningRoutine>& routine) {
    if (host) host->StopRoutine(routine);
}

void RoutineManager::StopRoutine(engine::Routine routine) {
    if (host) host->StopRoutine(std::move(routine));
}

void RoutineManager::StopAllRoutine() {
    if (host) host->StopAllRoutines();
}

}  // namespace qv
