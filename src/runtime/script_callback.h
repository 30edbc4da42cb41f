#pragma once

#include <array>
#include <span>
#include <type_traits>

#include <mono/metadata/object.h>

#include "base/callback.h"
#include "base/value.h"
#include "runtime/marshal.h"
#include "runtime/script_handle.h"

// Script delegates as native callbacks, for the generated bindings.
namespace qv::runtime {

/// What every script callback shares: the delegate, its `Invoke` and the equality of delegates.
class ScriptDelegate {
public:
    explicit ScriptDelegate(MonoObject* delegate);

    /// Runs the delegate, which must be of this domain; nothing once the domain has stopped.
    Value Invoke(std::span<const Value> arguments) const;
    /// As the scripts' delegates compare: the same target and method.
    bool Equals(const ScriptDelegate& other) const;

private:
    ScriptHandle mDelegate;
    MonoMethod* mInvoke;
};

template <class Signature>
class ScriptCallable;

template <class R, class... Args>
class ScriptCallable<R(Args...)> final : public Callable<R(Args...)> {
public:
    explicit ScriptCallable(MonoObject* delegate) : mDelegate(delegate) {}

    R Invoke(Args... arguments) override {
        const std::array<Value, sizeof...(Args)> values{Value::From(std::decay_t<Args>(arguments))...};
        const Value result = mDelegate.Invoke(values);
        if constexpr (!std::is_void_v<R>) {
            if (result.IsNull()) return R();
            return result.As<R>();
        }
    }

    bool Equals(const Object& other) const override {
        const auto* same = dynamic_cast<const ScriptCallable*>(&other);
        return same && mDelegate.Equals(same->mDelegate);
    }
    int GetHashCode() const override { return 0; }

private:
    ScriptDelegate mDelegate;
};

/// The delegate as a native callback of that signature; null stays empty.
template <class Signature>
Callback<Signature> ScriptCallback(MonoObject* delegate) {
    if (!delegate) return {};
    return Callback<Signature>(Ref<Callable<Signature>>(New<ScriptCallable<Signature>>(delegate)));
}

}  // namespace qv::runtime
