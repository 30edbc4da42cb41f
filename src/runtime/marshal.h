#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include "base/object.h"

// What the generated thunks and the runtime's own code use to cross the boundary. Only they include it.
namespace qv::runtime {

MonoDomain* Domain();
MonoImage* CoreImage();

/// The wrapper of the object, made if it has none; null for null.
MonoObject* WrapperOf(Object* object);
/// The same, where the caller knows the class that a new wrapper must have, as a face of a script's type does.
MonoObject* WrapperOf(Object* object, MonoClass* type);
template <class T>
MonoObject* WrapperOf(const Ref<T>& ref) {
    return WrapperOf(ref.Untyped());
}
/// Makes `wrapper` the one of `object`, which gives it the count that the caller owned.
void BindWrapper(MonoObject* wrapper, Object* adopted);
/// The native object of a wrapper; null for null or a wrapper that has none.
Object* NativeOf(MonoObject* wrapper);

/// The object behind a bound argument that must be there: raises the argument-null error for null.
template <class T>
T& Required(Object* object, const char* argumentName) {
    if (!object) ThrowArgumentNull(argumentName);
    T* typed = detail::FromObject<T>(object);
    if (!typed) ThrowInvalidCast();
    return *typed;
}
/// The same for `this`, which is checked by the wrapper.
template <class T>
T& Self(Object* object) {
    return *detail::FromObject<T>(object);
}
template <class T>
Ref<T> Optional(Object* object) {
    return Ref<T>(detail::FromObject<T>(object));
}

/// A new object's count, handed to the wrapper whose constructor made it.
inline Object* Adopted(const detail::RefBase& made) {
    Object* object = made.Untyped();
    detail::ObjectAccess::Hold(*object);
    return object;
}

MonoString* ToScript(std::string_view text);
/// Null for no text.
inline MonoString* OptionalToScript(const std::optional<std::string>& text) {
    return text ? ToScript(*text) : nullptr;
}
/// Null arrives as the empty text.
std::string FromScript(MonoString* text);
std::optional<std::string> OptionalFromScript(MonoString* text);
/// UTF-16 text as it stands, lone surrogates too.
MonoString* ToScript16(std::u16string_view text);
std::u16string FromScript16(MonoString* text);

/// A boxed number, or null, for a script's `T?`.
MonoObject* BoxNumber(const std::type_info& type, const void* number);
/// Stores a reference where a script's `out` or `ref` parameter points, or into a managed array: either may be inside
/// a heap object, so the collector must hear of it.
void StoreReference(void* place, MonoObject* object);
void UnboxNumber(const std::type_info& type, MonoObject* box, void* number);
template <class T>
MonoObject* BoxedOptional(const std::optional<T>& number) {
    return number ? BoxNumber(typeid(T), &*number) : nullptr;
}
template <class T>
std::optional<T> OptionalNumber(MonoObject* box) {
    if (!box) return std::nullopt;
    T number{};
    UnboxNumber(typeid(T), box, &number);
    return number;
}

/// In a thunk's catch: makes the error being handled the exception that the script sees when the thunk returns.
void RaiseInScript() noexcept;
/// Raises the script exception as the error of its kind.
[[noreturn]] void ThrowFromScript(MonoObject* exception);

/// Counts the nested calls into scripts on this thread; past the limit it raises the stack-overflow error, before
/// the runtime's own stack runs out.
class CallDepth {
public:
    static constexpr int kLimit = 200;

    CallDepth();
    ~CallDepth() { --tDepth; }
    CallDepth(const CallDepth&) = delete;
    CallDepth& operator=(const CallDepth&) = delete;

private:
    static inline thread_local int tDepth = 0;
};

/// Calls an unmanaged thunk of a script method, which takes the exception's place last.
template <class R, class... Args>
R CallThunk(void* thunk, Args... arguments) {
    const CallDepth depth;
    MonoException* exception = nullptr;
    if constexpr (std::is_void_v<R>) {
        reinterpret_cast<void (*)(Args..., MonoException**)>(thunk)(arguments..., &exception);
        if (exception) ThrowFromScript(reinterpret_cast<MonoObject*>(exception));
    } else {
        R result = reinterpret_cast<R (*)(Args..., MonoException**)>(thunk)(arguments..., &exception);
        if (exception) ThrowFromScript(reinterpret_cast<MonoObject*>(exception));
        return result;
    }
}

/// `mono_runtime_invoke`, with the depth counted and the exception raised as an error.
MonoObject* Invoke(MonoMethod* method, void* target, void** arguments);

/// A method of the class or of its nearest base that has one; null if none does.
MonoMethod* FindMethod(MonoClass* type, const char* name, int parameterCount);

}  // namespace qv::runtime
