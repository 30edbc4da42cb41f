#pragma once

#include <array>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <mono/metadata/object.h>

#include "base/callback.h"
#include "base/value.h"
#include "runtime/marshal.h"
#include "runtime/script_handle.h"
#include "runtime/script_values.h"

// Script delegates as native callbacks, and native callbacks as script delegates, for the generated bindings.
namespace qv::runtime {

/// What every script callback shares: the delegate, its `Invoke` and the equality of delegates.
class ScriptDelegate {
public:
    explicit ScriptDelegate(MonoObject* delegate);

    /// Runs the delegate, which must be of this domain, with the arguments as `mono_runtime_invoke` takes them. Null
    /// once the domain has stopped.
    MonoObject* Call(void** arguments) const;
    /// As the scripts' delegates compare: the same target and method.
    bool Equals(const ScriptDelegate& other) const;
    /// Null once the domain has stopped.
    MonoObject* Delegate() const { return mDelegate.Target(); }

private:
    ScriptHandle mDelegate;
    MonoMethod* mInvoke;
    // The class of each parameter that takes a delegate, which a native callback is made into; null for the others.
    std::vector<MonoClass*> mDelegateParameters;
};

template <class Signature>
class ScriptCallable;

template <class R, class... Args>
class ScriptCallable<R(Args...)> final : public Callable<R(Args...)> {
public:
    explicit ScriptCallable(MonoObject* delegate) : mDelegate(delegate) {}

    /// Changes nothing once the domain has stopped: a native event may still hold the delegate, and its arguments are
    /// made only in a domain that runs it.
    R Invoke(Args... arguments) override {
        MonoObject* result = nullptr;
        if (mDelegate.Delegate()) {
            std::array<void*, sizeof...(Args) + 1> slots{ToScriptArgument<std::decay_t<Args>>(arguments)...};
            result = mDelegate.Call(slots.data());
        }
        if constexpr (!std::is_void_v<R>) return FromScriptResult<R>(result);
    }

    bool Equals(const Object& other) const override {
        const auto* same = dynamic_cast<const ScriptCallable*>(&other);
        return same && mDelegate.Equals(same->mDelegate);
    }
    int GetHashCode() const override { return 0; }

    MonoObject* Delegate() const { return mDelegate.Delegate(); }

private:
    ScriptDelegate mDelegate;
};

/// The delegate as a native callback of that signature; null stays empty.
template <class Signature>
Callback<Signature> ScriptCallback(MonoObject* delegate) {
    if (!delegate) return {};
    return Callback<Signature>(Ref<Callable<Signature>>(New<ScriptCallable<Signature>>(delegate)));
}

/// A delegate of the class over a native callback (`Engine.NativeCallback`), for a script's parameter or field of
/// that delegate type.
MonoObject* DelegateOver(MonoObject* native, MonoClass* type);

/// A native callback that a script holds: `Engine.NativeCallback` makes a delegate of the field's type over it.
class NativeCallableBase : public Object {
public:
    /// Calls it with the script's arguments, and gives its result as a script object.
    virtual MonoObject* Call(MonoArray* arguments) = 0;
};

/// What `CallbackToScript` gave for a callable before, while it is still there; for the main thread.
Ref<NativeCallableBase> KnownNativeCallable(const Object& callable);
void RememberNativeCallable(const Object& callable, NativeCallableBase& native);

template <class Signature>
class NativeCallable;

template <class R, class... Args>
class NativeCallable<R(Args...)> final : public NativeCallableBase {
public:
    explicit NativeCallable(Callback<R(Args...)> callback) : mCallback(std::move(callback)) {}

    MonoObject* Call(MonoArray* arguments) override {
        if (!arguments || mono_array_length(arguments) != sizeof...(Args)) ThrowArgumentOutOfRange("arguments");
        return CallWith(arguments, std::index_sequence_for<Args...>());
    }

    bool Equals(const Object& other) const override {
        const auto* same = dynamic_cast<const NativeCallable*>(&other);
        return same && same->mCallback == mCallback;
    }
    int GetHashCode() const override { return 0; }

private:
    // An argument of an object class by reference is held by a `Ref` for the call.
    template <class Arg>
    struct Held {
        using Type = std::decay_t<Arg>;
        explicit Held(MonoObject* object) : value(FromScriptResult<Type>(object)) {}
        Type& Get() { return value; }
        Type value;
    };
    template <class Arg>
    requires std::is_base_of_v<Object, std::decay_t<Arg>>
    struct Held<Arg> {
        using Type = std::decay_t<Arg>;
        explicit Held(MonoObject* object) : value(FromScriptResult<Ref<Type>>(object)) {
            if (!value) ThrowArgumentNull("argument");
        }
        Type& Get() { return *value; }
        Ref<Type> value;
    };

    template <std::size_t... kIndex>
    MonoObject* CallWith([[maybe_unused]] MonoArray* arguments, std::index_sequence<kIndex...>) {
        std::tuple<Held<Args>...> held{Held<Args>(mono_array_get(arguments, MonoObject*, kIndex))...};
        if constexpr (std::is_void_v<R>) {
            mCallback(std::get<kIndex>(held).Get()...);
            return nullptr;
        } else {
            return ToScriptBoxed(mCallback(std::get<kIndex>(held).Get()...));
        }
    }

    Callback<R(Args...)> mCallback;
};

/// A callback as scripts get it: the delegate that made it, or else a native callback that the script's side turns
/// into a delegate of its type. Null for an empty callback.
template <class Signature>
MonoObject* CallbackToScript(const Callback<Signature>& callback) {
    if (!callback) return nullptr;
    const Object& callable = *callback.GetCallable();
    if (const auto* script = dynamic_cast<const ScriptCallable<Signature>*>(&callable)) {
        if (MonoObject* delegate = script->Delegate()) return delegate;
    }
    // The same for each read, so that the script's delegates over it are equal.
    Ref<NativeCallableBase> native = KnownNativeCallable(callable);
    if (!native) {
        native = New<NativeCallable<Signature>>(callback);
        RememberNativeCallable(callable, *native);
    }
    return WrapperOf(native);
}

}  // namespace qv::runtime
