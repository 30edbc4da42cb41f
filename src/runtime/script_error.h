#pragma once

#include <string>

#include "base/error.h"
#include "base/object.h"

struct _MonoObject;

namespace qv::runtime {

/// A script exception on its way through native code: of the kind that its class maps to, with the script's stack.
/// Raised back into a script, it is the very exception that was thrown.
class ScriptError final : public Error {
public:
    ScriptError(ErrorKind kind, std::string_view message, std::string_view argumentName, std::string scriptStack,
                _MonoObject* exception);

    std::string StackText() const override { return mScriptStack; }
    /// Null once its domain has stopped.
    _MonoObject* Exception() const;

private:
    struct Held;

    std::string mScriptStack;
    // Shared, because an error is copied as it is thrown.
    Ref<Object> mException;
};

}  // namespace qv::runtime
