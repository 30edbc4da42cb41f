/*
 * Steps an avatar through behaviours that are found by type number. `InitialAddBehavior` fills the
 * list and must come before `Start`, which looks the default up there. After that
 * `UpdateBehaviors` runs the current behaviour, lets a wait that is due override its answer, and
 * changes over through `Switch2`.
 */
#include "avatar/state/fsm_state.h"

#include "engine/world/time.h"

namespace qv {

void BehaviorState::Release() {
    mBehaviorStartDel = nullptr;
    mBehaviorUpdateDel = nullptr;
    mBehaviorEndDel = nullptr;
}

void FSMState::InitialAddBehavior(const Ref<BehaviorState>& dpb) {
    // Objects are compared, not types: of two behaviours with one type, `GetBehavior` finds the
    // first.
    if (!mBehaviors->Contains(dpb)) mBehaviors->Add(dpb);
}

void FSMState::Start(int defaultType) {
    mDefaultBehavior = GetBehavior(defaultType);
}

Ref<BehaviorState> FSMState::GetBehavior(int type) const {
    for (const Ref<BehaviorState>& behavior : *mBehaviors) {
        if (behavior && behavior->mBehaviorType == type) return behavior;
    }
    return nullptr;
}

void FSMState::Switch2(int bt, bool voidRepeat) {
    const Ref<BehaviorState> next = GetBehavior(bt);
    if (!next) return;
    // Dropped before the callbacks run, so a wait that `End` or `Start` sets survives the switch.
    ResetWait();
    if (next == mCurrentBehaivor) {
        if (voidRepeat) return;
        next->End(next);
        next->Start(next);
        return;
    }
    const Ref<BehaviorState> previous = mCurrentBehaivor;
    if (previous) previous->End(next);
    mCurrentBehaivor = next;
    next->Start(previous);
}

void FSMState::SetWait(int ret, float waitTime, bool isSetOnce) {
    if (mIsWaitToState && isSetOnce) return;
    mIsWaitToState = true;
    mWaitTime = waitTime;
    mBeginWaitTime = engine::Time::Now();
    mWaitState = ret;
}

int FSMState::GetWaitState(int ret) {
    if (!WaitIsOver()) return ret;
    ResetWait();
    return mWaitState;
}

bool FSMState::WaitIsOver() const {
    return mIsWaitToState && engine::Time::Now() - mBeginWaitTime >= mWaitTime;
}

void FSMState::UpdateBehaviors() {
    if (!mCurrentBehaivor) {
        if (mDefaultBehavior) {
            mCurrentBehaivor = mDefaultBehavior;
            mCurrentBehaivor->Start(nullptr);
        }
        return;
    }
    // The update may switch by itself, so what runs is read again after it.
    int type = Ref<BehaviorState>(mCurrentBehaivor)->Update();
    // A wait of 0.5 set at 10.0 wins over the update's answer in the first step at 10.5 or later.
    if (WaitIsOver()) {
        type = mWaitState;
        ResetWait();
    }
    const Ref<BehaviorState> current = mCurrentBehaivor;
    // An update that switched by itself must return the new type, or its answer causes another
    // switch.
    if (current && type == current->mBehaviorType) return;
    if (type == -1) type = mDefaultBehavior ? mDefaultBehavior->mBehaviorType : -1;
    Ref<BehaviorState> next = GetBehavior(type);
    if (!next) next = mDefaultBehavior;
    if (!next) {
        mCurrentBehaivor = nullptr;
        return;
    }
    // `true` keeps the default from restarting when it already runs and its update returns -1.
    Switch2(next->mBehaviorType, true);
}

void FSMState::Release() {
    for (const Ref<BehaviorState>& behavior : *mBehaviors) {
        if (behavior) behavior->Release();
    }
    mBehaviors->Release();
    mCurrentBehaivor = nullptr;
    mDefaultBehavior = nullptr;
}

}  // namespace qv
