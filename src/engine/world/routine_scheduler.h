#pragma once

#include <vector>

#include "engine/world/routine.h"

namespace qv::engine {

/// Resumes the running routines whose wait is over, in the order in which they were started.
class RoutineScheduler {
public:
    /// Runs the routine's first step.
    void Start(const Ref<RunningRoutine>& routine);

    void ResumeDue();
    void ResumeAtEndOfFrame();

private:
    /// Whether a routine ended.
    bool ResumeDue(bool onlyThoseAwaitingRoutines);

    std::vector<Ref<RunningRoutine>> mRoutines;
    std::vector<RunningRoutine*> mAtEndOfFrame;
};

}  // namespace qv::engine
