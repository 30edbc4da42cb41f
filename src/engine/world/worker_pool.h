#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "base/callback.h"

namespace qv::engine {

/// What stands behind `RunInBackground`: a few threads, started as they are needed. All its operations are for the
/// main thread.
class WorkerPool {
public:
    ~WorkerPool() { Stop(); }

    void Submit(Action work, Action completion);
    void WaitUntilIdle();
    /// Runs the completions of the jobs that have finished, in the order in which those were submitted.
    void RunCompletions();
    /// Waits for the jobs that have begun and drops all others, those submitted later too.
    void Stop();

private:
    struct Job {
        Action work;
        Action completion;
        std::exception_ptr error;
        bool finished = false;
    };

    void Serve();
    std::list<Job> TakeFinished();

    std::list<Job> mJobs;  // Only the main thread adds and removes.
    std::vector<std::thread> mThreads;

    std::mutex mMutex;  // For what follows, and for each job's `finished`.
    std::condition_variable mWorkArrived;
    std::condition_variable mBecameIdle;
    std::deque<Job*> mWaiting;
    std::size_t mUnfinished = 0;
    bool mStopped = false;
};

}  // namespace qv::engine
