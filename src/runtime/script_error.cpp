/*
 * Turns a script exception into a native C++ error whose type follows from its kind.
 * ThrowScriptError picks the base class, Throw joins it with ScriptErrorInfo, and the result
 * carries the script's stack and a handle on the exception. Copies of the error share that one
 * handle.
 */
#include "runtime/script_error.h"

#include "runtime/script_handle.h"

namespace qv::runtime {
namespace {

template <class Base, class... Args>
[[noreturn]] void Throw(std::string scriptStack, _MonoObject* exception, Args&&... arguments) {
    throw ScriptErrorOf<Base>(std::move(scriptStack), exception, std::forward<Args>(arguments)...);
}

// For the kinds whose error takes nothing but a message; the argument errors also need a name, so
// they go to Throw directly.
template <ErrorKind kKind>
[[noreturn]] void ThrowOf(std::string scriptStack, _MonoObject* exception, std::string_view message) {
    Throw<ErrorOf<kKind>>(std::move(scriptStack), exception, message);
}

}  // namespace

// A ScriptHandle cannot be copied but the error must be, so the handle sits in a counted object.
struct ScriptErrorInfo::Held final : Object {
    explicit Held(_MonoObject* exception) : handle(exception) {}
    ScriptHandle handle;
};

ScriptErrorInfo::ScriptErrorInfo(std::string scriptStack, _MonoObject* exception)
    : mScriptStack(std::move(scriptStack)), mException(New<Held>(exception)) {}

_MonoObject* ScriptErrorInfo::Exception() const {
    // The cast needs no check, because the constructor stores nothing but a Held.
    return static_cast<const Held&>(*mException).handle.Target();
}

void ThrowScriptError(ErrorKind kind, std::string_view message, std::string_view argumentName, std::string stack,
                      _MonoObject* exception) {
    using enum ErrorKind;
    switch (kind) {
        // Leaves the switch for the plain Error below. The other cases need no break, since the
        // functions they call do not return.
        case General: break;
        case Argument: Throw<ArgumentError>(std::move(stack), exception, message, argumentName);
        // Here the argument's name goes before the message, while ArgumentError takes the message
        // first. Both are string views, so a swap would still compile.
        case ArgumentNull: Throw<ArgumentNullError>(std::move(stack), exception, argumentName, message);
        case ArgumentOutOfRange: Throw<ArgumentOutOfRangeError>(std::move(stack), exception, argumentName, message);
        case IndexOutOfRange: ThrowOf<IndexOutOfRange>(std::move(stack), exception, message);
        case InvalidOperation: ThrowOf<InvalidOperation>(std::move(stack), exception, message);
        case InvalidCast: ThrowOf<InvalidCast>(std::move(stack), exception, message);
        case KeyNotFound: ThrowOf<KeyNotFound>(std::move(stack), exception, message);
        case NotSupported: ThrowOf<NotSupported>(std::move(stack), exception, message);
        case ObjectDisposed: ThrowOf<ObjectDisposed>(std::move(stack), exception, message);
        case Overflow: ThrowOf<Overflow>(std::move(stack), exception, message);
        case NullReference: ThrowOf<NullReference>(std::move(stack), exception, message);
        case DivideByZero: ThrowOf<DivideByZero>(std::move(stack), exception, message);
        case Format: ThrowOf<Format>(std::move(stack), exception, message);
        case Io: ThrowOf<Io>(std::move(stack), exception, message);
        case InvalidData: ThrowOf<InvalidData>(std::move(stack), exception, message);
        case StackOverflow: ThrowOf<StackOverflow>(std::move(stack), exception, message);
    }
    Throw<Error>(std::move(stack), exception, message);
}

}  // namespace qv::runtime
