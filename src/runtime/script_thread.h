#pragma once

struct _MonoThread;

namespace qv::runtime {

/// Lets a thread of ours run script code while it lives, such as the connection's parse thread. The domain waits for
/// attached threads to leave before it unloads, up to its time limit.
class AttachedThread {
public:
    /// Changes nothing when no domain runs, or the thread is the main thread or already attached.
    AttachedThread();
    ~AttachedThread();
    AttachedThread(const AttachedThread&) = delete;
    AttachedThread& operator=(const AttachedThread&) = delete;

    bool IsAttached() const { return mThread != nullptr; }

private:
    _MonoThread* mThread = nullptr;
};

}  // namespace qv::runtime
