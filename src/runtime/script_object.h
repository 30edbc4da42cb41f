#pragma once

#include "base/object.h"
#include "runtime/script_handle.h"

namespace qv::runtime {

/// A script object that is not a wrapper, held by native code: in a `Value`, it travels back to scripts as itself.
/// It goes inert when its domain stops.
class ScriptObject final : public Object {
public:
    explicit ScriptObject(_MonoObject* object) : mHandle(object) {}

    /// Null once its domain has stopped.
    _MonoObject* Target() const { return mHandle.Target(); }

    /// Equal when both hold the same script object.
    bool Equals(const Object& other) const override;
    int GetHashCode() const override;

private:
    ScriptHandle mHandle;
};

}  // namespace qv::runtime
