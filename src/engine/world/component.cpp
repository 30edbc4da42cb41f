/*
 * Turns changes of a component's switch and of its owner's activity into notifications, and holds
 * the routines and delayed calls it has started. `CatchUp` is the centre: it compares what the
 * component was last told with what holds now. Destruction runs through `Dismantle`, which first
 * has `End` send the last notifications and then cuts the ties to calls, scheduler and owner.
 */
#include "engine/world/component.h"

#include <algorithm>

#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "engine/world/world_state.h"

namespace qv::engine {

Component::Component() = default;
Component::~Component() = default;

void Component::Enabled(bool enabled) {
    if (std::exchange(mEnabled, enabled) != enabled) CatchUp();
}

Ref<RunningRoutine> Component::StartRoutine(Routine routine) {
    if (!routine) ThrowArgumentNull("routine");
    if (IsDestroyed()) RequireAlive();
    // While destruction is still running `IsDestroyed` is false, so `RequireAlive` is skipped and
    // the Ended stage gives a logged error and null instead.
    if (mStage == Stage::Ended || !IsOwnerActive()) {
        Log::Error("A routine cannot start on " + ToString() + ", which is not active.");
        return nullptr;
    }
    auto running = Ref<RunningRoutine>::Adopt(new RunningRoutine(*this, std::move(routine)));
    // Listed before it starts, because the first step runs inside `Start` and may stop all
    // routines.
    mRoutines.push_back(running);
    WorldState::Get().routines.Start(running);
    return running;
}

void Component::StopRoutine(const Ref<RunningRoutine>& routine) {
    if (routine) routine->Stop();
}

void Component::StopRoutine(Routine routine) {
    if (routine.Source().IsEmpty()) return;
    for (const Ref<RunningRoutine>& running : std::vector(mRoutines)) {
        if (DefaultEquals(running->mSource, routine.Source())) running->Stop();
    }
}

void Component::StopAllRoutines() {
    for (const Ref<RunningRoutine>& routine : std::exchange(mRoutines, {})) routine->Stop();
}

void Component::CallAfter(std::string_view name, float delay, Action action) {
    CallRepeatedly(name, delay, 0, std::move(action));
}

void Component::CallRepeatedly(std::string_view name, float delay, float interval, Action action) {
    if (IsDestroyed()) RequireAlive();
    const auto call = New<DelayedCall>(*this, name, delay, interval, std::move(action));
    WorldState::Get().delayedCalls.Add(call);
    mDelayedCalls.push_back(call);
}

bool Component::IsCallPending(std::string_view name) const {
    return std::ranges::any_of(mDelayedCalls, [&](const Ref<DelayedCall>& call) { return call->Name() == name; });
}

void Component::CancelCalls(std::string_view name) {
    // Walks a copy, because `Cancel` erases the call from `mDelayedCalls`.
    for (const Ref<DelayedCall>& call : std::vector(mDelayedCalls)) {
        if (call->Name() == name) call->Cancel();
    }
}

void Component::CancelAllCalls() {
    for (const Ref<DelayedCall>& call : std::exchange(mDelayedCalls, {})) call->Cancel();
}

bool Component::ReceiveMessage(std::string_view, const Value&) {
    return false;
}

const EngineObject& Component::NameOwner() const {
    if (mOwner.IsEmpty()) return *this;
    return *mOwner;
}

bool Component::IsOwnerActive() const {
    return mOwner && mOwner->ActiveInHierarchy();
}

// Sends what is due for the state as it is now. Because it compares and does not replay, it stays right however
// notifications nest and undo each other.
void Component::CatchUp() {
    if (!IsOwnerActive()) {
        StopAllRoutines();
    } else if (mStage == Stage::Fresh) {
        Create();
    }

    // While `OnCreated` runs the stage is Creating, so a nested `CatchUp` activates nothing. If
    // `OnCreated` disables the component, the outer call then compares false with false and sends
    // neither notification.
    const bool shouldBeActivated = mStage == Stage::Created && IsActiveAndEnabled();
    if (std::exchange(mActivated, shouldBeActivated) == shouldBeActivated) return;
    if (mActivated) WorldState::Get().components.Enlist(*this);
    RunLogged([&] { mActivated ? OnActivated() : OnDeactivated(); });
}

void Component::Create() {
    // The stage stays Fresh, so a later `CatchUp` tries again.
    if (WorldState::Get().refusesNewComponents) return;
    mStage = Stage::Creating;
    RunLogged([&] { OnCreated(); });
    // An `OnCreated` that destroyed the component has left Ended behind, which must not be
    // overwritten.
    if (mStage == Stage::Creating) mStage = Stage::Created;
}

// The notifications of destruction. A dying owner sends them before it takes anything apart.
void Component::End() {
    // Ended goes in first: it makes a second `End` return, and lets `CatchUp` below send
    // `OnDeactivated` to an active component without creating a fresh one.
    const Stage before = std::exchange(mStage, Stage::Ended);
    if (before == Stage::Ended) return;
    StopAllRoutines();
    CatchUp();
    if (before != Stage::Fresh) RunLogged([&] { OnDestroyed(); });
}

void Component::Dismantle() {
    End();
    RunLogged([&] { DropReferences(); });
    CancelAllCalls();
    if (mOwner.IsEmpty()) return;

    WorldState::Get().components.Forget(*this);
    const Ref<SceneObject> owner = std::move(mOwner);
    mTransform = nullptr;
    std::erase(owner->mComponents, this);
    // `mOwner` is empty by now, so the name is stored in this component and not in the owner.
    Name(owner->Name());  // So that an error about it can still say which one it was.
}

}  // namespace qv::engine
