#include "runtime/script_thread.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/threads.h>

#include "runtime/runtime_state.h"

namespace qv::runtime {

AttachedThread::AttachedThread() {
    RuntimeState& state = State();
    // The main thread and threads that the runtime made have a domain already.
    if (!state.domain || mono_domain_get()) return;
    mThread = mono_thread_attach(state.domain);
    ++state.attachedThreads;
}

AttachedThread::~AttachedThread() {
    if (!mThread) return;
    mono_thread_detach(mThread);
    --State().attachedThreads;
}

}  // namespace qv::runtime
