#include "ui/ui_count_down_time.h"

#include "engine/world/scene_object.h"
#include "engine/world/time.h"

namespace qv {

namespace {

constexpr float kStep = 0.1f;
constexpr float kArrived = 0.2f;

}  // namespace

void UICountDownTime::InitTime(int seconds, const Action& callback) {
    action = callback;
    residueTime = seconds;
    Start();
}

void UICountDownTime::StartInvoke() {
    residueTime = AllTime;
    Start();
}

void UICountDownTime::Start() {
    if (IsCallPending(kTick)) return;
    // The first tick comes at once, the next a second later. The ticking is pending before the first tick, so an
    // action that stops it there stops it, and one that starts it again finds it running.
    CallRepeatedly(kTick, 1, 1, [this] { Tick(); });
    Tick();
}

void UICountDownTime::Tick() {
    --residueTime;
    action.InvokeIfSet();
    if (residueTime <= 0) StopInvoke();
}

void UIMiniMapPoint::SetRelativePos(const engine::Vector3& offset) {
    const engine::Vector3 moved = GetTransform()->LocalPosition() - offset;
    GetTransform()->LocalPosition(moved);
    TargetPosition = moved;
}

void UIMiniMapPoint::SetFixedPos() {
    const engine::Vector3 fixed(temporary.x, temporary.y, 0);
    GetTransform()->LocalPosition(fixed);
    TargetPosition = fixed;
}

void UIMiniMapPoint::Dispose() {
    StartMove = false;
    Speed = 0.5f;
    GetTransform()->LocalPosition({0, 0, 0});
    TargetPosition = {0, 0, 0};
}

void UIMiniMapPoint::OnFixedStep() {
    if (!StartMove) return;
    intervalTime += engine::Time::kFixedDelta;
    if (intervalTime < kStep) return;
    // The interpolation stops at the target: a speed above full (a setting above 10000) would carry the marker past
    // it, and from twice full on further away at every step, off the map for good.
    const engine::Vector3 now = engine::Lerp(GetTransform()->LocalPosition(), TargetPosition, Speed);
    GetTransform()->LocalPosition(now);
    intervalTime = 0;
    if (glm::length(TargetPosition - now) < kArrived) StartMove = false;
}

}  // namespace qv
