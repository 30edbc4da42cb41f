#pragma once

#include <cstdint>

struct _MonoObject;

namespace qv::runtime {

/// What native code holds on a script object or delegate: it keeps it alive, and goes inert when its domain stops.
class ScriptHandle {
public:
    ScriptHandle() = default;
    /// A strong handle on the object of the current domain; null stays empty. A pinned object does not move, so the
    /// handle keeps its address and finds it without asking the runtime: for what is reached every frame.
    explicit ScriptHandle(_MonoObject* object, bool pinned = false);
    ScriptHandle(ScriptHandle&& other) noexcept;
    ScriptHandle& operator=(ScriptHandle&& other) noexcept;
    ScriptHandle(const ScriptHandle&) = delete;
    ScriptHandle& operator=(const ScriptHandle&) = delete;
    ~ScriptHandle() { Reset(); }

    /// Null when empty and once its domain has stopped.
    _MonoObject* Target() const;
    bool IsInert() const;
    void Reset();

private:
    std::uint32_t mHandle = 0;
    int mGeneration = 0;
    _MonoObject* mPinned = nullptr;
};

}  // namespace qv::runtime
