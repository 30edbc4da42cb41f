#include "runtime/script_error.h"

#include "runtime/script_handle.h"

namespace qv::runtime {

struct ScriptError::Held final : Object {
    explicit Held(_MonoObject* exception) : handle(exception) {}
    ScriptHandle handle;
};

ScriptError::ScriptError(ErrorKind kind, std::string_view message, std::string_view argumentName,
                         std::string scriptStack, _MonoObject* exception)
    : Error(kind, message, argumentName), mScriptStack(std::move(scriptStack)), mException(New<Held>(exception)) {}

_MonoObject* ScriptError::Exception() const {
    return static_cast<const Held&>(*mException).handle.Target();
}

}  // namespace qv::runtime
