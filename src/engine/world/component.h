#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "base/value.h"
#include "engine/world/engine_object.h"
#include "engine/world/routine.h"

namespace qv::engine {

class DelayedCall;
class SceneObject;
class Transform;

/// The notifications that come again and again. A component pays only for those that it overrides.
enum class Recurring : std::uint8_t { FixedStep, Frame, LateFrame, Gui };

/// A piece of behaviour on a scene object; see `SceneObject::AttachComponent`.
///
/// A notification may do anything, and destroy anything. An error ends that one notification and is logged.
class QV_SCRIPT Component : public EngineObject {
public:
    Component();
    ~Component() override;

    /// The scene object that it is on. Null in the constructor, and once it has been destroyed.
    QV_PROPERTY const Ref<SceneObject>& Owner() const { return mOwner; }
    /// The owner's transform, or null if there is no owner.
    const Ref<Transform>& GetTransform() const { return mTransform; }

    /// A disabled component gets no recurring notifications. Its routines, delayed calls and messages go on.
    QV_PROPERTY QV_STORED bool Enabled() const { return mEnabled; }
    QV_PROPERTY void Enabled(bool enabled);
    /// Whether it is enabled and its owner is active in the hierarchy.
    QV_PROPERTY bool IsActiveAndEnabled() const { return mEnabled && IsOwnerActive(); }

    /// Runs the first step before it returns. The routine ends when the component is destroyed or its owner is
    /// deactivated; on an inactive owner it does not start, which logs an error and gives null.
    Ref<RunningRoutine> StartRoutine(Routine routine);
    /// Null changes nothing.
    void StopRoutine(const Ref<RunningRoutine>& routine);
    /// Stops what was started from the same script iterator.
    void StopRoutine(Routine routine);
    void StopAllRoutines();

    /// After `delay` seconds of scaled time runs the action, or without one sends this component the message `name`.
    /// That happens on an inactive object too.
    void CallAfter(std::string_view name, float delay, Action action = {});
    /// The same, and then again every `interval` seconds, if that is positive, but at most once a frame.
    void CallRepeatedly(std::string_view name, float delay, float interval, Action action = {});
    bool IsCallPending(std::string_view name) const;
    void CancelCalls(std::string_view name);
    void CancelAllCalls();

    /// Handles a message by name, and says whether it knew the name. `argument` is null if there is none.
    QV_NATIVE virtual bool ReceiveMessage(std::string_view name, const Value& argument);

    /// A template or a clone has set the stored fields of the whole tree. It comes before `OnCreated`.
    QV_NATIVE virtual void OnAfterLoad() {}

    QV_NATIVE ObjectKind CensusKind() const final { return ObjectKind::Component; }

protected:
    /// Once, enabled or not: inside the attach, or when the owner first becomes active.
    virtual void OnCreated() {}
    /// It has become active and enabled.
    virtual void OnActivated() {}
    /// Once, after the first activation and before the first recurring notification.
    virtual void OnStarted() {}
    /// It is no longer active and enabled, or is about to be destroyed.
    virtual void OnDeactivated() {}
    /// While it is active and enabled, its object or one above it has been put under another parent or made a root.
    virtual void OnParentChanged() {}
    /// Only if `OnCreated` came. The owner, its other components and its children are still there.
    virtual void OnDestroyed() {}
    /// The last step of destruction, created or not: the place to clear callbacks and whatever may form a cycle.
    virtual void DropReferences() {}

    // The application's notices, which reach the components of active objects.
    virtual void OnPauseChanged(bool /*paused*/) {}
    virtual void OnLowMemory() {}
    virtual void OnQuitting() {}

    /// Gives up a notification for good. For an adaptor, which overrides them all, when its script class has no use.
    void Decline(Recurring notification) { mDeclined |= BitOf(notification); }

private:
    friend class Application;
    friend class ComponentScheduler;
    friend class DelayedCall;
    friend class RunningRoutine;
    friend class SceneObject;

    enum class Stage : std::uint8_t { Fresh, Creating, Created, Ended };

    // Private, so that an override cannot call the base and decline by accident.
    virtual void OnFixedStep() { Decline(Recurring::FixedStep); }
    virtual void OnFrame() { Decline(Recurring::Frame); }
    virtual void OnLateFrame() { Decline(Recurring::LateFrame); }
    /// Once for each event of the immediate-mode GUI.
    virtual void OnGui() { Decline(Recurring::Gui); }

    static constexpr std::uint8_t BitOf(Recurring notification) { return 1 << static_cast<int>(notification); }

    const EngineObject& NameOwner() const final;
    void Dismantle() final;

    bool IsOwnerActive() const;
    void CatchUp();
    void Create();
    void End();

    Ref<SceneObject> mOwner;
    Ref<Transform> mTransform;
    Stage mStage = Stage::Fresh;
    bool mEnabled = true;
    bool mActivated = false;  // What it has last been told.
    bool mStarted = false;
    bool mAwaitingStart = false;
    std::uint8_t mDeclined = 0;
    std::uint8_t mEnlisted = 0;
    std::vector<Ref<RunningRoutine>> mRoutines;
    std::vector<Ref<DelayedCall>> mDelayedCalls;
};

}  // namespace qv::engine
