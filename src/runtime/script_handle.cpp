#include "runtime/script_handle.h"

#include <utility>

#include <mono/metadata/object.h>

#include "runtime/runtime_state.h"

namespace qv::runtime {

ScriptHandle::ScriptHandle(MonoObject* object) {
    if (!object) return;
    mHandle = mono_gchandle_new(object, false);
    mGeneration = State().generation;
}

ScriptHandle::ScriptHandle(ScriptHandle&& other) noexcept
    : mHandle(std::exchange(other.mHandle, 0)), mGeneration(other.mGeneration) {}

ScriptHandle& ScriptHandle::operator=(ScriptHandle&& other) noexcept {
    if (this != &other) {
        Reset();
        mHandle = std::exchange(other.mHandle, 0);
        mGeneration = other.mGeneration;
    }
    return *this;
}

bool ScriptHandle::IsInert() const {
    return mHandle == 0 || mGeneration != State().generation || !State().domain;
}

MonoObject* ScriptHandle::Target() const {
    return IsInert() ? nullptr : mono_gchandle_get_target(mHandle);
}

void ScriptHandle::Reset() {
    // The handle of a domain that has gone went with it; its number may belong to another by now.
    if (!IsInert()) mono_gchandle_free(mHandle);
    mHandle = 0;
}

}  // namespace qv::runtime
