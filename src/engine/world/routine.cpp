/*
 * Runs a routine as a stack of coroutines, the innermost on top. Step resumes the top one until a
 * co_await reaches an Await overload that records a wait, or until the stack is empty. The
 * scheduler asks IsDue when to step again. An empty mOwner is what marks the routine as done, so
 * Stop works by taking the owner away, and Unwind then frees the coroutines.
 */
#include "engine/world/routine.h"

#include "engine/world/clock.h"
#include "engine/world/component.h"
#include "engine/world/log.h"

namespace qv::engine {
namespace {

// Nested routines take no room on the call stack, so endless recursion would otherwise take all memory.
constexpr std::size_t kDeepestNesting = 10'000;

}  // namespace

// mSource is copied before the body moves the routine away, which would leave it empty.
RunningRoutine::RunningRoutine(Component& owner, Routine routine) : mOwner(&owner), mSource(routine.Source()) {
    mNesting.push_back(std::move(routine));
}

RunningRoutine::~RunningRoutine() = default;

void RunningRoutine::Stop() {
    if (IsDone()) return;
    // The owner's list may hold the last reference to this routine, so one is kept until Stop
    // returns.
    const Ref<RunningRoutine> self = this;
    const Ref<Component> owner = std::move(mOwner);
    std::erase(owner->mRoutines, self);
    // A coroutine cannot be destroyed while it runs; the step does it on its way out.
    if (!mStepping) Unwind();
}

void RunningRoutine::Await(NextFrame) {
    Suspend(Awaiting::Frame);
}

void RunningRoutine::Await(EndOfFrame) {
    Suspend(Awaiting::EndOfFrame);
}

void RunningRoutine::Await(Seconds seconds) {
    mDueTime = Clock::Main().ScaledNow() + seconds.count;
    Suspend(Awaiting::ScaledTime);
}

void RunningRoutine::Await(RealSeconds seconds) {
    mDueTime = Clock::Main().RealNow() + seconds.count;
    Suspend(Awaiting::RealTime);
}

void RunningRoutine::Await(Routine nested) {
    if (!nested) return Await(NextFrame{});
    // This throws inside the coroutine that awaits, which can still catch it.
    if (mNesting.size() >= kDeepestNesting) throw StackOverflowError("Routines are nested too deeply.");
    // No Suspend here: mAwaiting stays Nothing, so the loop in Step goes straight on with the
    // nested routine.
    mNesting.push_back(std::move(nested));
}

void RunningRoutine::Await(const Ref<Object>& object) {
    if (const Ref<Wait> wait = As<Wait>(object)) return Await(*wait);
    mAwaited = As<Waitable>(object);
    if (!mAwaited) return Await(NextFrame{});
    // Other routines get their own state because the scheduler looks for it in its repeated passes
    // within a frame.
    Suspend(As<RunningRoutine>(object) ? Awaiting::OtherRoutine : Awaiting::Waitable);
}

void RunningRoutine::Await(const Wait& wait) {
    switch (wait.mKind) {
        case Wait::Kind::NextFrame: return Await(NextFrame{});
        case Wait::Kind::EndOfFrame: return Await(EndOfFrame{});
        case Wait::Kind::Seconds: return Await(Seconds{wait.mSeconds});
        case Wait::Kind::RealSeconds: return Await(RealSeconds{wait.mSeconds});
    }
}

void RunningRoutine::Suspend(Awaiting awaiting) {
    mAwaiting = awaiting;
    mSuspendedInFrame = Clock::Main().FrameCount();
}

bool RunningRoutine::IsDue() const {
    const Clock& clock = Clock::Main();
    // A wait lasts at least until the next frame: Seconds{0} begun in frame 7 is due in frame 8,
    // not at once.
    if (mSuspendedInFrame == clock.FrameCount()) return false;
    switch (mAwaiting) {
        // Nothing is the state after Unwind, so an ended routine is not due. The end of a frame is
        // handled by ResumeAtEndOfFrame, which does not ask here.
        case Awaiting::Nothing:
        case Awaiting::EndOfFrame: break;
        case Awaiting::Frame: return true;
        case Awaiting::ScaledTime: return Clock::HasReached(clock.ScaledNow(), mDueTime);
        case Awaiting::RealTime: return Clock::HasReached(clock.RealNow(), mDueTime);
        case Awaiting::Waitable:
        case Awaiting::OtherRoutine: {
            const Ref<Waitable> awaited = mAwaited;  // Asking may stop this routine.
            return !awaited || awaited->IsDone();
        }
    }
    return false;
}

void RunningRoutine::Step() {
    const Ref<Component> owner = mOwner;
    mAwaiting = Awaiting::Nothing;
    mAwaited = nullptr;

    mStepping = true;
    const bool succeeded = RunLogged([&] {
        while (!IsDone() && !mNesting.empty() && mAwaiting == Awaiting::Nothing) ResumeInnermost();
    });
    // mStepping is still set, so Stop only marks the end and leaves the unwinding to the last
    // line.
    if (!succeeded || mNesting.empty()) Stop();
    mStepping = false;

    if (IsDone()) Unwind();
}

void RunningRoutine::ResumeInnermost() {
    // A copy, because the coroutine may push a nested routine and so move the elements of
    // mNesting.
    const Routine::Handle handle = mNesting.back().mHandle;
    handle.promise().mRunner = this;
    handle.resume();
    // The error leaves the loop in Step and ends the whole stack; the routines around this one get
    // no chance to catch it.
    if (handle.promise().mError) std::rethrow_exception(handle.promise().mError);
    if (handle.done()) mNesting.pop_back();
}

void RunningRoutine::Unwind() {
    mAwaiting = Awaiting::Nothing;
    mAwaited = nullptr;
    mSource = nullptr;
    // Innermost first, as a stack unwinds: a nested routine may refer to the locals of the one around it.
    while (!mNesting.empty()) mNesting.pop_back();
}

}  // namespace qv::engine
