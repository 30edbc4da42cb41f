/*
 * Pairs a Mono GC handle with the domain generation in which it was made. Target and Reset both
 * ask IsInert first, so the handle's number is not given to Mono once that generation has passed.
 * Handle 0 means empty.
 */
#include "runtime/script_handle.h"

#include <utility>

#include <mono/metadata/object.h>

#include "runtime/runtime_state.h"

namespace qv::runtime {

ScriptHandle::ScriptHandle(MonoObject* object, bool pinned) {
    if (!object) return;
    mHandle = mono_gchandle_new(object, pinned);
    mGeneration = State().generation;
    if (pinned) mPinned = object;
}

// Zeroing the source leaves it empty, so only one of the two frees the handle.
ScriptHandle::ScriptHandle(ScriptHandle&& other) noexcept
    : mHandle(std::exchange(other.mHandle, 0)),
      mGeneration(other.mGeneration),
      mPinned(std::exchange(other.mPinned, nullptr)) {}

ScriptHandle& ScriptHandle::operator=(ScriptHandle&& other) noexcept {
    if (this != &other) {
        // Frees the handle held so far, which the next line overwrites.
        Reset();
        mHandle = std::exchange(other.mHandle, 0);
        mGeneration = other.mGeneration;
        mPinned = std::exchange(other.mPinned, nullptr);
    }
    return *this;
}

bool ScriptHandle::IsInert() const {
    return mHandle == 0 || mGeneration != State().generation || !State().domain;
}

MonoObject* ScriptHandle::Target() const {
    if (IsInert()) return nullptr;
    return mPinned ? mPinned : mono_gchandle_get_target(mHandle);
}

void ScriptHandle::Reset() {
    // The handle of a domain that has gone went with it; its number may belong to another by now.
    if (!IsInert()) mono_gchandle_free(mHandle);
    mHandle = 0;
    mPinned = nullptr;
}

}  // namespace qv::runtime
