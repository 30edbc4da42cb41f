/*
 * Runs jobs on a few threads and brings their results back to the main thread. `Submit` stores a
 * job in `mJobs`, which owns it, and queues a pointer to it; `Serve` runs it on a worker and marks
 * it finished; `RunCompletions` later takes it out and calls its completion.
 */
#include "engine/world/worker_pool.h"

#include <algorithm>

#include "engine/world/log.h"

namespace qv::engine {
namespace {

// 6 hardware threads give 3 and 16 give 4; an unknown count, reported as 0, gives 2.
std::size_t MostThreads() {
    // Two at least, so that one long job does not hold up all others; few, so that the frame keeps its cores.
    static const std::size_t most = std::clamp(std::thread::hardware_concurrency() / 2, 2u, 4u);
    return most;
}

}  // namespace

void WorkerPool::Submit(Action work, Action completion) {
    const std::lock_guard lock(mMutex);
    if (mStopped) return;
    mJobs.push_back({std::move(work), std::move(completion)});
    // A list never moves its elements, so the pointer holds while other jobs come and go.
    mWaiting.push_back(&mJobs.back());
    ++mUnfinished;
    if (mThreads.size() < std::min(mUnfinished, MostThreads())) mThreads.emplace_back([this] { Serve(); });
    mWorkArrived.notify_one();
}

void WorkerPool::WaitUntilIdle() {
    // Needs no lock, as workers never add or remove jobs.
    if (mJobs.empty()) return;
    std::unique_lock lock(mMutex);
    mBecameIdle.wait(lock, [&] { return mUnfinished == 0; });
}

void WorkerPool::RunCompletions() {
    if (mJobs.empty()) return;
    // The jobs have left `mJobs` and the lock is released, so a completion may submit more work.
    for (const Job& job : TakeFinished()) {
        // Logged here and not by the worker, so that the log's listeners hear of it.
        if (job.error) RunLogged([&] { std::rethrow_exception(job.error); });
        // Runs after a failed job too.
        RunLogged([&] { job.completion.InvokeIfSet(); });
    }
}

void WorkerPool::Stop() {
    {
        const std::lock_guard lock(mMutex);
        mStopped = true;
    }
    mWorkArrived.notify_all();
    // Joined without the lock, which workers need in order to finish. Only then may the jobs they
    // refer to be cleared.
    for (std::thread& thread : std::exchange(mThreads, {})) thread.join();
    mWaiting.clear();
    mJobs.clear();
}

void WorkerPool::Serve() {
    std::unique_lock lock(mMutex);
    while (true) {
        mWorkArrived.wait(lock, [&] { return mStopped || !mWaiting.empty(); });
        if (mStopped) return;
        Job& job = *mWaiting.front();
        mWaiting.pop_front();

        lock.unlock();
        try {
            job.work();
        } catch (...) {
            // An exception that left the thread's function would end the program.
            job.error = std::current_exception();
        }
        lock.lock();

        job.finished = true;
        if (--mUnfinished == 0) mBecameIdle.notify_one();
    }
}

std::list<WorkerPool::Job> WorkerPool::TakeFinished() {
    std::list<Job> finished;
    const std::lock_guard lock(mMutex);
    for (auto next = mJobs.begin(); next != mJobs.end();) {
        // Steps on before splicing, which would carry the iterator over into the other list.
        const auto job = next++;
        if (job->finished) finished.splice(finished.end(), mJobs, job);
    }
    return finished;
}

}  // namespace qv::engine
