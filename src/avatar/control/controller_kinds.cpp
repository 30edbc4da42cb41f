/*
 * Adapts the base walk for the player's own character and for other players. The main player's
 * steps are handed to script callbacks, which take the nodes themselves, while other players use
 * the base stepping but play `moveMotion`, the Run or Walk chosen when the server cell changed.
 * Both step their ghost trail at the start of `UpdateAction`, moving or not.
 */
#include "avatar/control/controller_kinds.h"

#include "avatar/ghost/ghost_controller.h"
#include "avatar/model/cs_model.h"
#include "core/avatar_kinds.h"
#include "engine/world/transform.h"
#include "scene/paths/cs_path_data.h"
#include "scene/terrain/cs_terrain.h"

namespace qv {
namespace {

void StepTrail(const Ref<GhostController>& trail) {
    if (trail && trail->isActive) trail->Update();
}

}  // namespace

void MainPlayerController::ServerCell(const Ref<CSCell>& value) {
    if (value && value->Equal(mServerCell)) return;
    mServerCell = value;
}

void MainPlayerController::UpdatePosition() {
    if (!IsControl()) Controller::UpdatePosition();
}

void MainPlayerController::UpdateAction() {
    StepTrail(ghostController);
    RefreshSpeed();
    if (!mMoveOne) return;
    // Cleared before the callback, since `StepOn`, which clears it for other kinds, is not used
    // here. The terrain is refreshed afterwards, so it sees any cell the callback has set.
    mMoveOne = false;
    onUpdateAction.InvokeIfSet();
    CSTerrain::Instance()->refreshDisplayMeshCoord(OldCell());
}

void MainPlayerController::MoveInit() {
    if (!transform) return;
    // Takes the path as `PathData` holds it, without planning one through `getPath`.
    if (PathData) mPaths = PathData->GetPathNode();
    mAdjustStepTime = AdjustStepTime(StepTime);
    if (Moveing()) return;
    const engine::Vector3 local = transform->LocalPosition();
    mCurMovePos = {local.x, local.y, 0};
    onNextTarget.InvokeIfSet();
}

void MainPlayerController::UpdateStepTime(int motion) {
    Controller::UpdateStepTime(motion);
    mAdjustStepTime = AdjustStepTime(StepTime);
}

void MainPlayerController::DropCallbacks() {
    Controller::DropCallbacks();
    onNextTarget = nullptr;
    onUpdateAction = nullptr;
}

void PlayerController::MoaveInItAction() {
    if (!mNextNode) return;
    if (Model) Model->setDirection(mNextNode->position(), OldCell());
    if (IsBlocked(mNextNode)) return SetAction(CSMotion::Stand, 0);
    SetAction(moveMotion, 0);
    // Sets `StepTime` alone; `mAdjustStepTime`, which drives the speed, follows at the next
    // `MoveInit`.
    UpdateStepTime(moveMotion);
    Moveing(true);
}

void PlayerController::UpdateAction() {
    StepTrail(ghostController);
    RefreshSpeed();
    if (!mMoveOne) return;
    if (!StepOn() || !Model) return;
    if (IsBlocked(mNextNode)) return Model->setAction(CSMotion::Stand, 0);
    Model->setAction(moveMotion, 0);
    UpdateStepTime(moveMotion);
}

}  // namespace qv
