/*
 * Keeps the controllers by avatar id, steps them once a frame from the network's update and routes
 * server moves to them. Messages for an unknown id are dropped.
 */
#include "avatar/control/controller_manager.h"

#include "avatar/control/controller.h"
#include "network/network.h"
#include "network/schema/move.proto.h"

namespace qv {

CSBetterDic<std::int64_t, Ref<Controller>> ControllerManager::mDic{false, true};

void ControllerManager::AddController(std::int64_t id, const Ref<Controller>& ctl) {
    // The hook is installed with the first controller and left alone if already set.
    if (!ctl) return;
    // The network's step of each frame moves the controllers after that frame's messages.
    if (!Network::updateControllers) Network::updateControllers = &ControllerManager::Update;
    if (!mDic.ContainsKey(id)) mDic.Add(id, ctl, false);
}

// Forgets the controller without calling its `OnDestroy`; `Clear` does both.
void ControllerManager::RemoveController(std::int64_t id) {
    mDic.Remove(id);
}

void ControllerManager::Clear() {
    for (int i = 0; i < mDic.Count(); ++i) {
        if (const Ref<Controller> controller = mDic.GetValue(i)) controller->OnDestroy();
    }
    mDic.Clear();
}

void ControllerManager::Update() {
    // The count is taken once, so controllers added by a callback during the loop wait. The local
    // reference keeps a controller alive while it runs, even if it removes itself.
    const int count = mDic.Count();
    for (int i = 0; i < count; ++i) {
        if (const Ref<Controller> controller = mDic.GetValue(i)) controller->Update();
    }
}

Ref<Controller> ControllerManager::Find(std::int64_t id) {
    Ref<Controller> controller;
    mDic.TryGetValue(id, controller);
    return controller;
}

void ControllerManager::ObjectMoveResponse(const Ref<move::ObjectMoveResponse>& info) {
    if (!info) return;
    const Ref<Controller> controller = Find(info->id());
    if (!controller) return;
    // The server cell goes first, so that the motion is judged from the cell before the move. A
    // loaded avatar stays put here and is drawn after the server by its own `Update`.
    controller->ResetServerCell(info->newX(), info->newY());
    if (!controller->isLoad()) controller->ResetOldCell(info->newX(), info->newY());
}

void ControllerManager::ObjectChangePosition(const Ref<move::ObjectMoveResponse>& info) {
    if (!info) return;
    if (const Ref<Controller> controller = Find(info->id())) controller->ChangePosition(info->newX(), info->newY());
}

}  // namespace qv
