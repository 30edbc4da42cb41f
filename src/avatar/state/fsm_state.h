#pragma once

#include "base/callback.h"
#include "containers/cs_better_list.h"

namespace qv {

/// One behaviour of an avatar: a type number and what to do on entering, on each frame and on leaving it.
class QV_SCRIPT BehaviorState final : public Object {
public:
    using StartDel = Callback<void(const Ref<BehaviorState>&)>;
    /// Given its own type, the type to switch to; -1 for the default.
    using UpdateDel = Callback<int(int)>;
    using EndDel = Callback<void(const Ref<BehaviorState>&)>;

    BehaviorState(int type, StartDel start, UpdateDel update, EndDel end)
        : mBehaviorType(type),
          mBehaviorStartDel(std::move(start)),
          mBehaviorUpdateDel(std::move(update)),
          mBehaviorEndDel(std::move(end)) {}

    int mBehaviorType = 0;
    StartDel mBehaviorStartDel;
    UpdateDel mBehaviorUpdateDel;
    EndDel mBehaviorEndDel;

    QV_PROPERTY int Behavior() const { return mBehaviorType; }
    /// Told the behaviour that ran before, or null.
    void Start(const Ref<BehaviorState>& lastBehv) { mBehaviorStartDel.InvokeIfSet(lastBehv); }
    /// Its own type without an update.
    int Update() { return mBehaviorUpdateDel ? mBehaviorUpdateDel(mBehaviorType) : mBehaviorType; }
    void End(const Ref<BehaviorState>& nextBehv) { mBehaviorEndDel.InvokeIfSet(nextBehv); }
    /// Drops the callbacks, which scripts' closures may hold the avatar through.
    void Release();
};

/// An avatar's behaviour state machine, which its controller steps once a frame.
class QV_SCRIPT FSMState final : public Object {
public:
    bool mIsWaitToState = false;
    /// Game time at which the pending wait began.
    float mBeginWaitTime = 0;
    float mWaitTime = 0;
    int mWaitState = -1;
    Ref<BehaviorState> mOverrideBehavior;
    Ref<BehaviorState> mCurrentBehaivor;
    Ref<BehaviorState> mDefaultBehavior;

    QV_PROPERTY const Ref<CSBetterList<Ref<BehaviorState>>>& Behaviors() const { return mBehaviors; }

    /// The same object twice changes nothing.
    void InitialAddBehavior(const Ref<BehaviorState>& dpb);
    /// Names the default, which starts at the next update when nothing runs.
    void Start(int defaultType);
    Ref<BehaviorState> GetBehavior(int type) const;
    /// A type that is not there changes nothing. With `voidRepeat`, switching to the running one only cancels the wait.
    void Switch2(int bt, bool voidRepeat);
    /// With `isSetOnce`, a pending wait stands.
    void SetWait(int ret, float waitTime, bool isSetOnce);
    void ResetWait() { mIsWaitToState = false; }
    /// The waited-for type once its time has come, else `ret`.
    int GetWaitState(int ret);
    void UpdateBehaviors();
    void Release();

private:
    bool WaitIsOver() const;

    Ref<CSBetterList<Ref<BehaviorState>>> mBehaviors = New<CSBetterList<Ref<BehaviorState>>>();
};

/// What fills an avatar's state machine; scripts implement it.
class QV_SCRIPT QV_EXTENSIBLE BehaivorProvider : public Object {
public:
    virtual void InitializeFSM(const Ref<FSMState>& fsm) = 0;
    virtual void Reset() = 0;
};

}  // namespace qv
