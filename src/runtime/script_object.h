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

private:
    ScriptHandle mHandle;
};

}  // namespace qv::runtime
