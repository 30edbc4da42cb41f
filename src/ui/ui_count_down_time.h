#pragma once

#include "base/callback.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv {

/// Counts whole seconds down, running its action at once and then once a second, until none are left.
class QV_SCRIPT UICountDownTime : public engine::Component {
public:
    UICountDownTime() = default;

    int AllTime = 0;
    int residueTime = 25;
    Action action;

    /// Counts `seconds` down with the action, unless a count already runs.
    void InitTime(int seconds, const Action& callback);
    /// Counts `AllTime` down.
    void StartInvoke();
    void StopInvoke() { CancelCalls(kTick); }
    void Reset() { residueTime = AllTime; }

protected:
    void OnDestroyed() override { StopInvoke(); }
    void DropReferences() override { action = {}; }

private:
    static constexpr std::string_view kTick = "InvokeTime";

    void Start();
    void Tick();
};

/// A mini-map marker that eases towards its target in steps of a tenth of a second.
class QV_SCRIPT UIMiniMapPoint : public engine::Component {
public:
    UIMiniMapPoint() = default;

    bool StartMove = false;
    /// Local.
    engine::Vector3 TargetPosition{0, 0, 0};
    /// The share of the distance covered at each step.
    float Speed = 0.5f;
    float intervalTime = 0;
    /// The fixed position.
    engine::Vector2 temporary{0, 0};
    /// Kept for the scripts.
    engine::Vector2 mMainPlayerPos{0, 0};
    Ref<engine::Transform> Transform;

    void SetSpeed(int speed) { Speed = static_cast<float>(speed) * 0.0001f; }
    void SetTargetPosition(const engine::Vector3& position) { TargetPosition = position; }
    /// Moves it at once by minus `offset`.
    void SetRelativePos(const engine::Vector3& offset);
    void SetFixedPos();
    void Dispose();

protected:
    void OnCreated() override { Transform = GetTransform(); }
    void DropReferences() override { Transform = nullptr; }

private:
    void OnFixedStep() override;
};

}  // namespace qv
