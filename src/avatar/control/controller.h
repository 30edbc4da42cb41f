#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/dictionary.h"
#include "core/timers/time_schedule.h"
#include "engine/maths/vector.h"
#include "scene/grid/node.h"
#include "scene/paths/cs_paths.h"

namespace qv {

namespace engine {
class Transform;
}

class AvatarState;
class CSModel;
class CSPathData;
class FSMState;
class GhostController;
class ModelLoadBase;

/// Moves one avatar over the cells of the map and keeps it in step with the server: the cell it stands on, the one it
/// steps into and the one the server last reported. Each frame it also steps the avatar's model, state machine and
/// loader. Scripts make one of its kinds for each avatar.
class QV_SCRIPT Controller : public Object, public IPathWalker {
public:
    /// Told the new value whenever `Moveing` changes.
    Callback<void(bool)> onMoving;
    /// Asked to walk the avatar towards the server's cell.
    Callback<void(const Ref<CSCell>&)> onTowardsTarget;
    /// The avatar's object: its local position is in the map's pixels, its local z the depth.
    Ref<engine::Transform> transform;
    /// What is left to walk, the next node first.
    Ref<NodeList> mPaths;
    Ref<FSMState> FSM;
    Ref<CSModel> Model;
    Ref<ModelLoadBase> ModelLoad;
    Ref<CSPathData> PathData;
    Ref<AvatarState> avatarState;
    Ref<GhostController> ghostController;
    /// Where to walk to.
    Ref<CSCell> touchhCoord;
    Ref<CSCell> skillTargetCoord;
    Ref<CSCell> skillTargetCoordSecond;
    float attackSpeedFactor = 1;
    /// Seconds a cell in the current motion.
    float StepTime = 0;
    /// The next node was reached in this frame.
    bool mMoveOne = false;
    int AvatarType = 0;
    std::int64_t ID = 0;
    /// Map pixels a second.
    float mSpeed = 20;
    /// Seconds a cell once the lag behind the server is taken into account.
    float mAdjustStepTime = 0;
    /// Milliseconds a cell when running.
    int initSpeed = 0;
    /// Run or Walk, to follow the server.
    int moveMotion = 0;
    /// Where the avatar is while it walks, in the map's pixels.
    engine::Vector3 mCurMovePos{0};
    Ref<Node> mNextNode;
    /// The timed callbacks by id; null until the first is added.
    Ref<Dictionary<int, Ref<TimeSchedule>>> timeDic;

    virtual void InitData(const Ref<engine::Transform>& tr, const Ref<CSModel>& model, const Ref<AvatarState>& state,
                          const Ref<FSMState>& fsm, const Ref<CSPathData>& pathData,
                          const Ref<ModelLoadBase>& modelLoad);
    QV_PROPERTY virtual bool Moveing() const { return mMove; }
    QV_PROPERTY virtual void Moveing(bool value);
    QV_PROPERTY virtual Ref<CSCell> OldCell() const { return mOldCell; }
    /// Also keeps the node index, the translucency of `Lucency` cells and the depth. Null only leaves the index.
    QV_PROPERTY virtual void OldCell(const Ref<CSCell>& value);
    /// `NewCell` until the server has reported.
    QV_PROPERTY virtual Ref<CSCell> ServerCell() const;
    QV_PROPERTY virtual void ServerCell(const Ref<CSCell>& value);
    /// The cell it steps into; the one it stands on when it stands.
    QV_PROPERTY Ref<CSCell> NewCell();
    QV_PROPERTY void NewCell(const Ref<CSCell>& value) { mNewCell = value; }
    QV_PROPERTY bool isLoad() const { return misLoad; }
    QV_PROPERTY void isLoad(bool value);
    QV_PROPERTY bool isServerDead() const { return m_IsServerDead; }
    QV_PROPERTY void isServerDead(bool value);

    virtual Ref<Node> NextTarget();
    /// (0, 0) changes nothing; a cell off the map leaves no server cell.
    virtual void ResetServerCell(int x, int y);
    virtual void UpdateAdjusetClientAndServerPos();
    virtual void UpdatePosition();
    virtual void UpdateAction();
    /// Starts or plans again a walk to `touchhCoord`.
    virtual void MoveInit();
    virtual Ref<NodeList> getPath();
    virtual void MoaveInItAction();
    virtual void OnOldCellChange() { RefreshDepth(); }
    virtual void RefreshDepth();
    virtual void UpdateStepTime(int motion);

    void InitStepTime(int speed);
    /// Shorter steps the farther the server is ahead, down to a tenth of a second.
    float AdjustStepTime(float stepTime) const;
    /// Puts the avatar on the cell without walking. A cell off the map changes nothing.
    void ResetOldCell(int x, int y);
    /// Puts the avatar on the cell at once, and ends any walk.
    void ChangePosition(int x, int y);
    void SetAction(int motion, int stopType);
    bool IsAttackPlaying() const;
    float AttackActionTime() const;
    engine::Vector3 getRealPosition2() const;
    /// Calls back once the game clock is past `time`, a moment rather than a delay.
    void AddTimeSchedule(int id, float time, const Action& callBack);
    void ClearTimeSchedule();
    QV_NATIVE void Update();
    void Reset();
    /// Leaves the node index and drops every callback.
    void OnDestroy();

    QV_NATIVE WalkState CurrentWalk() override;

protected:
    Controller() = default;

    bool IsControl() const;
    bool IsBlocked(const Ref<Node>& node) const;
    /// The map's cell, or null.
    static Ref<CSCell> CellAt(int x, int y);
    void IndexAdd(const Ref<CSCell>& cell) const;
    void IndexRemove(const Ref<CSCell>& cell) const;
    /// The speed of the step under way.
    void RefreshSpeed();
    /// The next node after a finished step; false when the walk ended.
    bool StepOn();
    void RunTimeSchedules();
    virtual void DropCallbacks();

    bool misLoad = false;
    bool mMove = false;
    Ref<CSCell> mOldCell;
    Ref<CSCell> mNewCell;
    Ref<CSCell> mServerCell;
    bool m_IsServerDead = false;

private:
    /// The entries that the timed callbacks' walk visits, kept so that the walk allocates nothing once it has grown.
    std::vector<KeyValuePair<int, Ref<TimeSchedule>>> mScheduleWalk;
};

}  // namespace qv
