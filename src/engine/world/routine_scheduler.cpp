#include "engine/world/routine_scheduler.h"

#include "engine/world/log.h"

namespace qv::engine {

void RoutineScheduler::Start(const Ref<RunningRoutine>& routine) {
    mRoutines.push_back(routine);
    routine->Step();
}

void RoutineScheduler::ResumeDue() {
    // One that waits for another goes on in the frame in which that ends, whichever of them was started first.
    bool anyEnded = ResumeDue(false);
    while (anyEnded) anyEnded = ResumeDue(true);
}

bool RoutineScheduler::ResumeDue(bool onlyThoseAwaitingRoutines) {
    bool anyEnded = false;
    for (std::size_t i = 0, count = mRoutines.size(); i < count; ++i) {
        RunningRoutine& routine = *mRoutines[i];
        if (onlyThoseAwaitingRoutines && routine.mAwaiting != RunningRoutine::Awaiting::OtherRoutine) continue;

        bool due = false;
        if (!RunLogged([&] { due = routine.IsDue(); })) routine.Stop();
        if (!due) continue;
        routine.Step();
        anyEnded |= routine.IsDone();
    }
    return anyEnded;
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    // Chosen first: a routine that begins this wait from here on waits for the end of the next frame.
    mAtEndOfFrame.clear();
    for (const Ref<RunningRoutine>& routine : mRoutines) {
        if (routine->mAwaiting == RunningRoutine::Awaiting::EndOfFrame) mAtEndOfFrame.push_back(routine.Get());
    }
    for (RunningRoutine* routine : mAtEndOfFrame) routine->Step();
    std::erase_if(mRoutines, [](const Ref<RunningRoutine>& routine) { return routine->IsDone(); });
}

}  // namespace qv::engine
