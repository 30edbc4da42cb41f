/*
 * Moves scene objects step by step and tells a callback on arrival. BeginMove stores the target
 * and raises isBegin; OnFrame then steps until the target is near, sets the flags and runs the
 * finish callback last, so that it can begin the next move on the same component. ItemMove has no
 * such flag and steps from its first frame. The curve mover computes its points ahead, and a
 * coroutine places the object on them in turn.
 */
#include "avatar/movers/object_movers.h"

#include <cmath>
#include <cstdint>

#include "engine/maths/quaternion.h"
#include "engine/maths/scalar.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "engine/world/transform.h"
#include "engine/world/wait.h"

namespace qv {
namespace {

constexpr float kArrived = 0.01f;
/// Run mode ends this close to the target, before rounding.
constexpr float kRunArrived = 1;
constexpr float kItemArrived = 0.2f;
constexpr float kDegrees = 57.29578f;

/// Truncated towards zero and raised to the next even number.
float EvenPixel(float value) {
    // From 2^24 on every float is an even whole number already; this also keeps infinities and NaN from the
    // conversion.
    constexpr float kAllEven = 16777216.0f;
    // A NaN fails the comparison, so the negated form returns it, where a plain >= would let it
    // reach the cast.
    if (!(std::abs(value) < kAllEven)) return value;
    auto whole = static_cast<std::int32_t>(value);
    // An odd negative number leaves -1, hence the test against 0. 3.7 becomes 3 and then 4; -3.7
    // becomes -3 and then -2.
    if (whole % 2 != 0) ++whole;
    return static_cast<float>(whole);
}

/// Cleared before it runs, so that it may start the next move.
void RunOnce(Action& callback) {
    const Action call = std::exchange(callback, nullptr);
    call.InvokeIfSet();
}

// From (0, 0) to (0, 5) this gives 90 degrees about z; points with equal x and y give 0.
engine::Quaternion FacingAlong(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 d = to - from;
    return engine::FromEuler({0, 0, std::atan2(d.y, d.x) * kDegrees});
}

}  // namespace

Ref<CSMoveToTargetPos> CSMoveToTargetPos::Begin(const Ref<engine::SceneObject>& go, const engine::Vector3& target,
                                                const Action& callBack, const Action& updateCallBack) {
    if (!go) return nullptr;
    Ref<CSMoveToTargetPos> mover = go->FindOrAttachComponent<CSMoveToTargetPos>();
    mover->BeginMove(target, callBack, updateCallBack);
    return mover;
}

Ref<CSMoveToTargetPos> CSMoveToTargetPos::Begin(const Ref<engine::SceneObject>& go, const engine::Vector3& target,
                                                const Action& callBack) {
    return Begin(go, target, callBack, {});
}

void CSMoveToTargetPos::BeginMove(const engine::Vector3& to, const Action& callBack, const Action& updateCallBack) {
    target = to;
    onMoveUpdate = updateCallBack;
    onMoveFinish = callBack;
    isBegin = true;
    isFinish = false;
}

void CSMoveToTargetPos::BeginMove(const engine::Vector3& to, const Action& callBack) {
    BeginMove(to, callBack, {});
}

void CSMoveToTargetPos::SetRun(bool run, float speed) {
    isRun = run;
    m_RunSpeed = speed;
}

// The flags change before the callback, since a BeginMove inside it must have the last word. A
// stopped or arrived move does nothing here.
void CSMoveToTargetPos::MakeFinishState() {
    if (!isBegin || !trans) return;
    isBegin = false;
    isFinish = true;
    isRun = false;
    RunOnce(onMoveFinish);
}

void CSMoveToTargetPos::Stop() {
    isBegin = false;
    isRun = false;
}

void CSMoveToTargetPos::DropReferences() {
    onMoveUpdate = nullptr;
    onMoveFinish = nullptr;
}

// Unlike a forced finish this leaves isRun as it was, so run mode carries over to the next move.
void CSMoveToTargetPos::Finish() {
    isBegin = false;
    RunOnce(onMoveFinish);
}

void CSMoveToTargetPos::OnFrame() {
    if (!isBegin || !trans) return;
    const float delta = engine::Time::Delta();
    if (!isRun) {
        // The share is of the way still left: at speed 6 and a frame of 0.1 s, 100 units become
        // 40, then 16. The clamp keeps a long frame from overshooting.
        const engine::Vector3 position =
            engine::LerpUnclamped(trans->Position(), target, engine::Clamp01(delta * m_MoveSpeed));
        trans->Position(position);
        if (glm::distance(position, target) < kArrived) {
            isFinish = true;
            return Finish();
        }
        return onMoveUpdate.InvokeIfSet();
    }
    const engine::Vector3 local = trans->LocalPosition();
    const engine::Vector3 goal{target.x, target.y, 0};
    const engine::Vector3 step = engine::MoveTowards(engine::Vector3{local.x, local.y, 0}, goal, delta * m_RunSpeed);
    trans->LocalPosition({EvenPixel(step.x), EvenPixel(step.y), local.z});
    // Measured from the unrounded step, because the even pixel can lie too far off: for a goal of
    // (5, 5) the object is put on (6, 6), about 1.41 away.
    isFinish = glm::distance(step, goal) <= kRunArrived;
    if (isFinish) return Finish();
    onMoveUpdate.InvokeIfSet();
}

void CSMoveEffect::BeginMove(const engine::Vector3& to, const Action& callBack) {
    target = to;
    onMoveFinish = callBack;
    isBegin = true;
    isFinish = false;
}

void CSMoveEffect::SetRotation(const engine::Vector3& targetPos) {
    if (mtr) mtr->Rotation(FacingAlong(mtr->Position(), targetPos));
}

void CSMoveEffect::OnFrame() {
    if (!isBegin || !mtr) return;
    const engine::Vector3 position = mtr->Position();
    const engine::Vector3 next = engine::MoveTowards(position, target, engine::Time::Delta() * mSpeed);
    // Faces from the position before the step: on the last step `next` equals the target, and a
    // direction taken from there would be 0 degrees.
    mtr->Rotation(FacingAlong(position, target));
    mtr->Position(next);
    if (glm::distance(next, target) >= kArrived) return;
    isBegin = false;
    isFinish = true;
    RunOnce(onMoveFinish);
}

void ItemMove::OnFrame() {
    // The state is mCurPos, not the transform. Start and goal must be set before the first frame:
    // both left at zero count as arrived, and the component destroys itself at once.
    mCurPos = engine::SmoothDamp(mCurPos, mGoalPos, velocity, smoothTime, engine::Time::Delta());
    if (GetTransform()) GetTransform()->Position(mCurPos);
    if (glm::distance(mCurPos, mGoalPos) > kItemArrived) return;
    RunOnce(onReachToTarget);
    engine::Destroy(Ref<ItemMove>(this));
}

const Ref<CSBezier>& CSBezier::Instance() {
    static const Ref<CSBezier> instance = New<CSBezier>();
    return instance;
}

Ref<List<engine::Vector3>> CSBezier::CaculateBezierLine(const engine::Vector3& startPoint,
                                                        const engine::Vector3& centerPoint,
                                                        const engine::Vector3& endPoint, int pointNum) const {
    auto points = New<List<engine::Vector3>>();
    for (int i = 0; i < pointNum; ++i) {
        // As t divides by pointNum it stays below 1, so the end replaces the last point: 10 points
        // use t = 0 to 0.8, then endPoint. A pointNum of zero or less gives an empty list.
        const bool last = i == pointNum - 1;
        const float t = static_cast<float>(i) / static_cast<float>(pointNum);
        points->Add(last ? endPoint : CalculateBezierPoint2(startPoint, centerPoint, endPoint, t));
    }
    return points;
}

engine::Vector3 CSBezier::CalculateBezierPoint2(const engine::Vector3& startPoint, const engine::Vector3& centerPoint,
                                                const engine::Vector3& endPoint, float lerp) const {
    // The weights sum to 1: at lerp 0.5 they are 0.25, 0.5 and 0.25.
    const float u = 1 - lerp;
    return u * u * startPoint + 2 * lerp * u * centerPoint + lerp * lerp * endPoint;
}

engine::Vector3 CSBezier::CalculateBezierPoint(const engine::Vector3& startPoint, const engine::Vector3& endPoint,
                                               float lerp) const {
    return startPoint + (endPoint - startPoint) * lerp;
}

void CSBezierMove::InitPos() {
    ResetPos();
    lisPoint = CSBezier::Instance()->CaculateBezierLine(startPont, centerPont, endPointPont, nPointNum);
}

void CSBezierMove::ResetPos() {
    if (GetTransform()) GetTransform()->LocalPosition(startPont);
}

// Needs the points that InitPos makes; with an empty list the routine ends without moving the
// object.
void CSBezierMove::PlayTween() {
    StartRoutine(Step());
}

void CSBezierMove::EndState() {
    // Stopped first, so that no waiting step takes the object off the end again.
    StopAllRoutines();
    if (GetTransform()) GetTransform()->LocalPosition(endPointPont);
}

engine::Routine CSBezierMove::Step() {
    // Keeps the component alive while the routine is suspended.
    const Ref<CSBezierMove> self(this);
    // Read afresh on each pass: the points may be made again meanwhile.
    for (int i = 0; lisPoint && i < lisPoint->Count(); ++i) {
        co_await engine::Seconds{fSpeed};
        if (GetTransform() && i < lisPoint->Count()) GetTransform()->LocalPosition((*lisPoint)[i]);
    }
}

}  // namespace qv
