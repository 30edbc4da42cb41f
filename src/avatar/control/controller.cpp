/*
 * Walks one avatar from cell to cell and reconciles it with the cell the server reports.
 * `MoveInit` stores a planned path in `mPaths`, takes its first node into `mNextNode` and starts
 * the walk. From then on `Update` slides the transform in `UpdatePosition`, which raises
 * `mMoveOne` on arrival, and `UpdateAction` answers that flag in the same frame by making the
 * reached cell `OldCell` and taking the next node. Setting `OldCell` also maintains the node index
 * and the depth. Model, state machine, loader and timed callbacks run after the walk, so they see
 * this frame's position.
 */
#include "avatar/control/controller.h"

#include <algorithm>
#include <cstdlib>

#include "avatar/load/model_load_base.h"
#include "avatar/model/cs_action.h"
#include "avatar/model/cs_model.h"
#include "avatar/state/avatar_state.h"
#include "avatar/state/fsm_state.h"
#include "base/scope_exit.h"
#include "core/cs_misc.h"
#include "core/timers/time_schedule.h"
#include "engine/world/time.h"
#include "engine/world/transform.h"
#include "scene/grid/cs_mesh.h"
#include "scene/grid/node_extend.h"
#include "scene/paths/cs_path_data.h"
#include "scene/paths/qv_math.h"

namespace qv {
namespace {

/// How far from the server's cell an avatar may stand before it is put there instead of walking.
constexpr int kMostColumnsBehind = 10;
constexpr int kMostRowsBehind = 12;
/// Lag up to this many cells does not speed the steps up.
constexpr int kLagAllowed = 2;
constexpr float kShortestStep = 0.1f;
/// A step ends this close to the next cell's centre, in pixels.
constexpr float kArrival = 1;
constexpr float kDeadDepth = -5;

// A null `a` matches nothing, not even another null, so a setter guarded by this still runs when
// null replaces null.
bool SameCell(const Ref<CSCell>& a, const Ref<CSCell>& b) {
    return a && a->Equal(b);
}

engine::Vector3 Flat(const engine::Vector3& position) {
    return {position.x, position.y, 0};
}

}  // namespace

void Controller::InitData(const Ref<engine::Transform>& tr, const Ref<CSModel>& model, const Ref<AvatarState>& state,
                          const Ref<FSMState>& fsm, const Ref<CSPathData>& pathData,
                          const Ref<ModelLoadBase>& modelLoad) {
    transform = tr;
    Model = model;
    avatarState = state;
    FSM = fsm;
    PathData = pathData;
    ModelLoad = modelLoad;
}

// The field is written before the callback runs, so a listener that reads `Moveing` sees the new
// value.
void Controller::Moveing(bool value) {
    if (value == mMove) return;
    mMove = value;
    onMoving.InvokeIfSet(value);
}

// Null takes the avatar out of the index but leaves `mOldCell` as it was, so readers still get the
// last cell. The main player and avatars the server holds dead are not entered on the new cell.
void Controller::OldCell(const Ref<CSCell>& value) {
    if (mOldCell && SameCell(value, mOldCell)) return;
    IndexRemove(mOldCell);
    if (!value) return;
    mOldCell = value;
    if (AvatarType != EAvatarType::MainPlayer && !m_IsServerDead) IndexAdd(value);
    if (Model) Model->ShaderType(value->IsHaveType(MapCellType::Lucency) ? 1 : 0);
    OnOldCellChange();
}

// `NewCell` may refresh `mNewCell` from the next node, which is why a const getter needs the cast.
Ref<CSCell> Controller::ServerCell() const {
    return mServerCell ? mServerCell : const_cast<Controller*>(this)->NewCell();
}

void Controller::ServerCell(const Ref<CSCell>& value) {
    if (SameCell(value, mServerCell)) return;
    mServerCell = value;
    // Measured from the cell the avatar stands on at this moment, so the server cell has to be set
    // before `OldCell` is moved onto it.
    moveMotion = QVMath::IsRun(value, OldCell()) ? CSMotion::Run : CSMotion::Walk;
}

Ref<CSCell> Controller::NewCell() {
    if (!mNewCell) return OldCell();
    // While a next node is set, its cell wins over whatever was stored in `mNewCell`. Code that
    // ends a walk must therefore clear `mNextNode` as well.
    if (mNextNode && mNextNode->cell()) mNewCell = mNextNode->cell();
    return mNewCell;
}

void Controller::isLoad(bool value) {
    if (value == misLoad) return;
    misLoad = value;
    if (!value) return IndexRemove(mOldCell);
    if (AvatarType != EAvatarType::MainPlayer && !m_IsServerDead) IndexAdd(mOldCell);
}

void Controller::isServerDead(bool value) {
    m_IsServerDead = value;
    if (avatarState) avatarState->SetControl(AvatarState::DEAD, value);
}

// The node leaves the list as it is handed out, and `mNewCell` moves on with it. An empty list
// leaves `mNewCell` alone; `StepOn` then sets it to the cell the avatar stands on.
Ref<Node> Controller::NextTarget() {
    if (!mPaths || mPaths->Count() == 0) return nullptr;
    Ref<Node> next = mPaths->Item(0);
    mPaths->RemoveAt(0);
    mNewCell = next ? next->cell() : nullptr;
    return next;
}

void Controller::ResetServerCell(int x, int y) {
    if (x == 0 && y == 0) return;
    ServerCell(CellAt(x, y));
}

void Controller::UpdateAdjusetClientAndServerPos() {
    const Ref<CSCell> old = OldCell();
    const Ref<CSCell> server = ServerCell();
    if (Moveing() || !old || !server || SameCell(old, server) || IsAttackPlaying()) return;
    // Either limit alone is enough: 10 columns behind may still be walked, 11 puts the avatar on
    // the server's cell at once.
    if (QVMath::AbsX(*old, *server) > kMostColumnsBehind || QVMath::AbsY(*old, *server) > kMostRowsBehind) {
        ResetOldCell(server->x, server->y);
        mNewCell = OldCell();
        if (transform) transform->Position(NewCell()->WorldPosition3());
        // `ResetOldCell` refreshed the depth before the transform was placed; writing the position
        // can change z, so the depth is worked out again.
        OnOldCellChange();
        if (Model) Model->SetShaderName();
    } else if (!isLoad()) {
        ResetOldCell(server->x, server->y);
    } else {
        onTowardsTarget.InvokeIfSet(server);
    }
}

void Controller::UpdatePosition() {
    if (!transform || !Moveing() || !mNextNode) return;
    // A next node in the cell the avatar already stands on counts as reached without any movement.
    bool done = SameCell(OldCell(), mNextNode->cell());
    if (!done) {
        const engine::Vector3 target = Flat(mNextNode->position());
        mCurMovePos = engine::MoveTowards(mCurMovePos, target, engine::Time::Delta() * mSpeed);
        // Read back so that z, which holds the depth, survives; the walk itself is computed with z
        // at 0.
        engine::Vector3 position = transform->LocalPosition();
        position.x = mCurMovePos.x;
        position.y = mCurMovePos.y;
        transform->LocalPosition(position);
        done = glm::distance(mCurMovePos, target) <= kArrival;
    }
    mMoveOne = done;
}

void Controller::RefreshSpeed() {
    if (Moveing() && mNextNode && Model) {
        mSpeed = QVMath::GetAndAddSpeed(Model->Action()->Direction(), mAdjustStepTime);
    }
}

// The reached cell is committed first, because the direction set below is taken from `OldCell` to
// the new next node. With no node left the walk ends here and `onMoving` is told.
bool Controller::StepOn() {
    mMoveOne = false;
    OldCell(mNextNode ? mNextNode->cell() : nullptr);
    mNextNode = NextTarget();
    if (!mNextNode) {
        Moveing(false);
        mNewCell = OldCell();
        return false;
    }
    mNewCell = mNextNode->cell();
    if (Model) Model->setDirection(mNextNode->position(), OldCell());
    return true;
}

void Controller::UpdateAction() {
    RefreshSpeed();
    if (!mMoveOne) return;
    if (!StepOn() || !Model) return;
    Model->setAction(IsBlocked(mNextNode) ? CSMotion::Stand : CSMotion::Run, 0);
}

void Controller::MoveInit() {
    if (!transform || IsControl()) return;
    if (PathData) {
        PathData->PathArray(getPath());
        mPaths = PathData->GetPathNode();
    }
    mAdjustStepTime = AdjustStepTime(StepTime);
    // A walk under way keeps its current step: the avatar finishes the way to `mNextNode` and
    // `StepOn` then draws from the new list. Restarting here would drop that node halfway.
    if (Moveing()) return;
    mNextNode = NextTarget();
    mCurMovePos = Flat(transform->LocalPosition());
    MoaveInItAction();
}

Ref<NodeList> Controller::getPath() {
    return CSPaths::getPath(Ref<IPathWalker>(this));
}

// A blocked first node leaves `Moveing` false, so the avatar turns towards it and stands. The
// server-dead checks keep the death motion from being replaced.
void Controller::MoaveInItAction() {
    if (!mNextNode) return;
    if (Model) Model->setDirection(mNextNode->position(), OldCell());
    if (IsBlocked(mNextNode)) {
        if (!m_IsServerDead && Model) Model->setAction(CSMotion::Stand, 0);
        return;
    }
    if (!m_IsServerDead && Model) Model->setAction(CSMotion::Run, 0);
    Moveing(true);
}

void Controller::RefreshDepth() {
    if (!isLoad() || !transform) return;
    // The fixed depth applies once the death motion has ended; until then a dying avatar is sorted
    // by its cell like a living one.
    const bool lying = m_IsServerDead && Model && Model->EndOfAction(CSMotion::Dead, {});
    const float depth = lying ? kDeadDepth : CSMisc::GetDepth(OldCell(), 0, AvatarType);
    engine::Vector3 position = transform->LocalPosition();
    if (position.z == depth) return;
    position.z = depth;
    transform->LocalPosition(position);
}

// An `initSpeed` of 600 gives 0.6 seconds a cell for Run and 1.2 for any other motion.
void Controller::UpdateStepTime(int motion) {
    const float run = static_cast<float>(initSpeed) * 0.001f;
    StepTime = motion == CSMotion::Run ? run : 2 * run;
}

void Controller::InitStepTime(int speed) {
    initSpeed = speed;
    StepTime = static_cast<float>(speed) * 0.001f;
}

float Controller::AdjustStepTime(float stepTime) const {
    const Ref<CSCell> old = OldCell();
    const Ref<CSCell> server = ServerCell();
    const bool controlled = avatarState && avatarState->MoveState == EMoveState::Controlled;
    if (controlled || !old || !server) return mSpeed;
    const int behind = QVMath::Max(*old, *server);
    if (behind <= kLagAllowed) return stepTime;
    // Each cell beyond the allowed lag takes a tenth off the step. With 0.6 seconds and 5 cells
    // behind, 3 count, giving 0.6 - 3 * 0.06 = 0.42; at 12 behind the result would be 0, so the
    // lower bound of 0.1 applies.
    const float adjusted = stepTime - static_cast<float>(behind - kLagAllowed) * stepTime * 0.1f;
    return std::max(adjusted, kShortestStep);
}

void Controller::ResetOldCell(int x, int y) {
    const Ref<CSCell> cell = CellAt(x, y);
    if (!cell) return;
    IndexRemove(mOldCell);
    OldCell(cell);
    // `OldCell` returns early when the cell is the same, so the entry removed above has to be put
    // back here. Npcs are entered even when dead.
    if (AvatarType == EAvatarType::NPC || !m_IsServerDead) IndexAdd(mOldCell);
    if (!Moveing()) mNewCell = OldCell();
}

// The next node goes first, since `NewCell` would otherwise keep answering with its cell. The
// server cell is set before the old one, so that `moveMotion` is judged from where the avatar was.
// Depth comes after the position, which may overwrite z.
void Controller::ChangePosition(int x, int y) {
    mNextNode = nullptr;
    if (mPaths) mPaths->Clear();
    // Without a next node the walk could never end by itself.
    mMoveOne = false;
    Moveing(false);
    ResetServerCell(x, y);
    ResetOldCell(x, y);
    mNewCell = OldCell();
    if (OldCell() && transform) transform->Position(OldCell()->WorldPosition3());
    RefreshDepth();
    if (Model) Model->SetShaderName();
}

// Once the server holds the avatar dead, Dead is the one motion still let through.
void Controller::SetAction(int motion, int stopType) {
    if (Model && (motion == CSMotion::Dead || !m_IsServerDead)) Model->setAction(motion, stopType);
}

bool Controller::IsAttackPlaying() const {
    return Model && Model->IsAttackPlaying();
}

float Controller::AttackActionTime() const {
    return Model ? Model->AttackActionTime() : 0;
}

// An avatar that is not loaded is located by its cell instead of its transform; without either the
// result is the origin.
engine::Vector3 Controller::getRealPosition2() const {
    if (isLoad()) return transform ? Flat(transform->Position()) : engine::Vector3(0);
    const Ref<CSCell> old = OldCell();
    return old ? old->WorldPosition3() : engine::Vector3(0);
}

// One entry per id: adding an id again overwrites its time and callback, so the earlier callback
// is lost.
void Controller::AddTimeSchedule(int id, float time, const Action& callBack) {
    if (!timeDic) timeDic = New<Dictionary<int, Ref<TimeSchedule>>>();
    Ref<TimeSchedule>& entry = timeDic->GetOrAdd(id);
    if (!entry) entry = New<TimeSchedule>();
    entry->time = time;
    entry->onFinish = callBack;
}

void Controller::ClearTimeSchedule() {
    if (!timeDic) return;
    for (const auto& entry : *timeDic) {
        // A walk in `RunTimeSchedules` may still hold these entries, so they are emptied as well
        // as taken out of the table.
        if (entry.Value) entry.Value->onFinish = nullptr;
    }
    timeDic->Clear();
}

void Controller::RunTimeSchedules() {
    if (!timeDic) return;
    const float now = engine::Time::Now();
    // A walk of the entries there now: those that a callback adds wait for the next frame, and one that a callback
    // takes out of the table does not fire.
    const Ref<Dictionary<int, Ref<TimeSchedule>>> table = timeDic;
    // Taken out while it is walked, so that a callback that steps this controller again walks a list of its own.
    std::vector<KeyValuePair<int, Ref<TimeSchedule>>> entries = std::move(mScheduleWalk);
    const ScopeExit putBack([&] {
        // Clearing releases the entries now but keeps the vector's capacity for the next frame.
        entries.clear();
        mScheduleWalk = std::move(entries);
    });
    entries.clear();
    for (const auto& entry : *table) entries.push_back(entry);
    for (const auto& [id, entry] : entries) {
        // A time equal to now waits for a later frame. A fired entry stays in the table without a
        // callback and is skipped until its id is scheduled again.
        if (!entry || !(entry->time < now) || !entry->onFinish || table->GetOrDefault(id) != entry) continue;
        // Cleared first, so that the callback may set it again.
        const Action finish = std::exchange(entry->onFinish, nullptr);
        finish();
    }
}

void Controller::Update() {
    if (!transform) return;
    // A callback run below may drop the last outside reference to this controller; this one keeps
    // it alive until the frame is done.
    const Ref<Controller> self(this);
    if (avatarState && avatarState->IsState(AvatarState::MA_BI)) {
        if (Model) Model->UpdateShaderName();
        return;
    }
    // Control states suspend the walk and the pull towards the server, while model, state machine
    // and timers keep running.
    if (avatarState && !avatarState->IsControl()) {
        UpdateAdjusetClientAndServerPos();
        UpdatePosition();
        UpdateAction();
    }
    // Held while they run: a script's callback under them may put another in the field. The loader holds itself.
    if (const Ref<CSModel> model = Model) model->Update();
    if (const Ref<FSMState> fsm = FSM) fsm->UpdateBehaviors();
    if (ModelLoad) ModelLoad->Update();
    RunTimeSchedules();
}

void Controller::Reset() {
    Moveing(false);
    mMoveOne = false;
    isLoad(false);
}

void Controller::OnDestroy() {
    IndexRemove(mOldCell);
    if (PathData) PathData->Clear();
    mMoveOne = false;
    isLoad(false);
    isServerDead(true);
    // Set directly rather than through `Moveing`, so `onMoving` is not told of a teardown.
    mMove = false;
    moveMotion = CSMotion::Run;
    if (avatarState) avatarState->MoveState = EMoveState::initiative;
    ClearTimeSchedule();
    DropCallbacks();
}

void Controller::DropCallbacks() {
    onMoving = nullptr;
    onTowardsTarget = nullptr;
}

WalkState Controller::CurrentWalk() {
    WalkState walk;
    walk.isControlled = avatarState && avatarState->MoveState == EMoveState::Controlled;
    walk.isMoving = Moveing();
    walk.isMainPlayer = AvatarType == EAvatarType::MainPlayer;
    walk.oldCell = OldCell();
    walk.newCell = NewCell();
    walk.target = touchhCoord;
    return walk;
}

bool Controller::IsControl() const {
    return avatarState && avatarState->IsControl();
}

bool Controller::IsBlocked(const Ref<Node>& node) const {
    return NodeExtend::IsHaveType(node, MapCellType::Resistance);
}

Ref<CSCell> Controller::CellAt(int x, int y) {
    return CSMesh::Instance()->getCell(x, y);
}

void Controller::IndexAdd(const Ref<CSCell>& cell) const {
    if (cell) NodeExtend::AddAvatarID(cell->node(), AvatarType, ID);
}

void Controller::IndexRemove(const Ref<CSCell>& cell) const {
    if (cell) NodeExtend::RemoveAvatarID(cell->node(), AvatarType, ID);
}

}  // namespace qv
