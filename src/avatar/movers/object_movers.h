#pragma once

#include "base/callback.h"
#include "base/delegate_marks.h"
#include "base/list.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"
#include "engine/world/routine.h"

namespace qv {

namespace engine {
class SceneObject;
}

/// Moves its object to a target: by interpolation, or at a constant speed on even whole pixels.
class QV_SCRIPT CSMoveToTargetPos final : public engine::Component {
public:
    bool isBegin = false;
    /// The last move reached its target.
    bool isFinish = false;
    bool isRun = false;
    /// Units a second in run mode.
    float m_RunSpeed = 4;
    /// The share of the way a second when interpolating.
    float m_MoveSpeed = 212;
    engine::Vector3 target{0};
    Ref<engine::Transform> trans;
    Action onMoveUpdate;
    /// Once, on arrival or a forced finish.
    Action onMoveFinish;

    /// Adds one to the object if it has none. Run mode and speeds stay.
    static Ref<CSMoveToTargetPos> Begin(const Ref<engine::SceneObject>& go, const engine::Vector3& target,
                                        const Action& callBack, const Action& updateCallBack);
    static Ref<CSMoveToTargetPos> Begin(const Ref<engine::SceneObject>& go, const engine::Vector3& target,
                                        const Action& callBack);
    void BeginMove(const engine::Vector3& target, const Action& callBack, const Action& updateCallBack);
    void BeginMove(const engine::Vector3& target, const Action& callBack);
    void SetRun(bool run, float speed);
    void SetMoveSpeed(int speed) { m_MoveSpeed = static_cast<float>(speed); }
    void SetRunSpeed(int speed) { m_RunSpeed = static_cast<float>(speed); }
    /// Ends the move where the object is, and tells.
    void MakeFinishState();
    /// Ends the move without telling.
    void Stop();

protected:
    void OnCreated() override { trans = GetTransform(); }
    void DropReferences() override;

private:
    void OnFrame() override;
    void Finish();
};

/// Flies its object to a target at a constant speed, turned along its flight.
class QV_SCRIPT CSMoveEffect final : public engine::Component {
public:
    bool isBegin = false;
    engine::Vector3 target{0};
    Action onMoveFinish;
    bool isFinish = false;
    float mSpeed = 4;
    Ref<engine::Transform> mtr;

    void BeginMove(const engine::Vector3& target, const Action& callBack);
    /// Turns the object towards the point.
    void SetRotation(const engine::Vector3& targetPos);
    void Stop() { isBegin = false; }

protected:
    void OnCreated() override { mtr = GetTransform(); }
    void DropReferences() override { onMoveFinish = nullptr; }

private:
    void OnFrame() override;
};

/// Glides a dropped item to its goal and then removes itself.
class QV_SCRIPT ItemMove final : public engine::Component {
public:
    using OnReachToTarget QV_DELEGATE = Action;

    OnReachToTarget onReachToTarget;
    float smoothTime = 0.3f;
    engine::Vector3 velocity{0};

    QV_PROPERTY const engine::Vector3& CurPos() const { return mCurPos; }
    QV_PROPERTY void CurPos(const engine::Vector3& position) { mCurPos = position; }
    QV_PROPERTY const engine::Vector3& GoalPos() const { return mGoalPos; }
    QV_PROPERTY void GoalPos(const engine::Vector3& position) { mGoalPos = position; }

protected:
    void DropReferences() override { onReachToTarget = nullptr; }

private:
    void OnFrame() override;

    engine::Vector3 mCurPos{0};
    engine::Vector3 mGoalPos{0};
};

/// Points on quadratic Bézier curves.
class QV_SCRIPT CSBezier final : public Object {
public:
    /// The one shared calculator.
    QV_PROPERTY static const Ref<CSBezier>& Instance();

    /// `pointNum` points at t = i / pointNum, the last of them the end itself.
    Ref<List<engine::Vector3>> CaculateBezierLine(const engine::Vector3& startPoint, const engine::Vector3& centerPoint,
                                                  const engine::Vector3& endPoint, int pointNum) const;
    engine::Vector3 CalculateBezierPoint2(const engine::Vector3& startPoint, const engine::Vector3& centerPoint,
                                          const engine::Vector3& endPoint, float lerp) const;
    engine::Vector3 CalculateBezierPoint(const engine::Vector3& startPoint, const engine::Vector3& endPoint,
                                         float lerp) const;
};

/// Steps its object along a Bézier curve, one point each `fSpeed` seconds.
class QV_SCRIPT CSBezierMove final : public engine::Component {
public:
    engine::Vector3 startPont{0};
    engine::Vector3 centerPont{0};
    engine::Vector3 endPointPont{0};
    /// Seconds between two points.
    float fSpeed = 0.001f;
    int nPointNum = 10;
    bool isInit = true;
    Ref<List<engine::Vector3>> lisPoint = New<List<engine::Vector3>>();

    void InitPos();
    void ResetPos();
    void PlayTween();
    /// Stops and puts the object on the end.
    void EndState();
    void OnDestory() { StopAllRoutines(); }

private:
    engine::Routine Step();
};

}  // namespace qv
