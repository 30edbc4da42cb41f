#pragma once

#include <string>
#include <utility>

#include "base/error.h"
#include "base/object.h"

struct _MonoObject;

namespace qv::runtime {

/// What a script exception on its way through native code carries beside its error: the script's stack and the
/// exception itself, which a thunk raises back into a script as the very exception that was thrown.
class ScriptErrorInfo {
public:
    const std::string& ScriptStack() const { return mScriptStack; }
    /// Null once its domain has stopped.
    _MonoObject* Exception() const;

protected:
    ScriptErrorInfo(std::string scriptStack, _MonoObject* exception);
    ~ScriptErrorInfo() = default;
    ScriptErrorInfo(const ScriptErrorInfo&) = default;

private:
    struct Held;

    std::string mScriptStack;
    // Shared, because an error is copied as it is thrown.
    Ref<Object> mException;
};

/// A script exception as the native error of its kind, so that native code catches it as it would its own.
template <class Base>
class ScriptErrorOf final : public Base, public ScriptErrorInfo {
public:
    template <class... Args>
    ScriptErrorOf(std::string scriptStack, _MonoObject* exception, Args&&... arguments)
        : Base(std::forward<Args>(arguments)...), ScriptErrorInfo(std::move(scriptStack), exception) {}

    std::string StackText() const override { return ScriptStack(); }
};

/// Raises the script exception as the error of `kind`.
[[noreturn]] void ThrowScriptError(ErrorKind kind, std::string_view message, std::string_view argumentName,
                                   std::string scriptStack, _MonoObject* exception);

}  // namespace qv::runtime
