#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "base/object.h"

namespace qv {

template <class Signature>
class Callable;

/// What a `Callback` calls. Two callbacks are equal when their callables' `Equals` says so.
template <class R, class... Args>
class Callable<R(Args...)> : public Object {
public:
    virtual R Invoke(Args... args) = 0;
};

namespace detail {

/// What `Bind` and `BindWeak` give; it becomes whichever `Callback` it is assigned to.
template <class Class, class Method>
struct BoundMethod {
    Class* target;
    Method Class::*method;
    bool weak;
};

template <class Class, class Method, class R, class... Args>
class MethodCallable final : public Callable<R(Args...)> {
public:
    explicit MethodCallable(BoundMethod<Class, Method> bound) : mMethod(bound.method) {
        if (bound.weak) {
            mWeak = bound.target;
        } else {
            mStrong = bound.target;
        }
    }

    R Invoke(Args... args) override {
        const Ref<Class> target = Target();
        if (target.IsEmpty()) return R();
        return static_cast<R>((target.Get()->*mMethod)(std::forward<Args>(args)...));
    }

    bool Equals(const Object& other) const override {
        const auto* same = dynamic_cast<const MethodCallable*>(&other);
        return same && same->mMethod == mMethod && same->Target() == Target();
    }
    int GetHashCode() const override { return 0; }  // A weak target may go, and the hash must not change.

private:
    Class* Target() const { return mStrong.IsEmpty() ? mWeak.Get() : mStrong.Get(); }

    Ref<Class> mStrong;
    Weak<Class> mWeak;
    Method Class::*mMethod;
};

template <class Function, class R, class... Args>
class FunctionCallable final : public Callable<R(Args...)> {
public:
    explicit FunctionCallable(Function function) : mFunction(std::move(function)) {}

    R Invoke(Args... args) override { return static_cast<R>(mFunction(std::forward<Args>(args)...)); }

    bool Equals(const Object& other) const override {
        if constexpr (std::is_pointer_v<Function>) {
            const auto* same = dynamic_cast<const FunctionCallable*>(&other);
            return same && same->mFunction == mFunction;
        } else {
            return this == &other;
        }
    }
    int GetHashCode() const override { return 0; }

private:
    Function mFunction;
};

}  // namespace detail

template <class Signature>
class Callback;

/// A nullable function object that can be compared, so that a handler can be found again and removed.
///
/// Bound methods are equal when target and method are, plain functions when they are the same, script delegates by
/// their own rule; a lambda equals only copies of the callback that was made from it.
template <class R, class... Args>
class Callback<R(Args...)> {
public:
    using Target = Callable<R(Args...)>;

    Callback() = default;
    Callback(std::nullptr_t) {}
    explicit Callback(Ref<Target> callable) : mCallable(std::move(callable)) {}

    template <class Class, class Method,
              std::enable_if_t<std::is_invocable_r_v<R, Method Class::*, Class*, Args...>, int> = 0>
    Callback(detail::BoundMethod<Class, Method> bound)
        : mCallable(New<detail::MethodCallable<Class, Method, R, Args...>>(bound)) {}

    template <class Function, std::enable_if_t<std::conjunction_v<std::negation<std::is_same<Function, Callback>>,
                                                                  std::is_invocable_r<R, Function&, Args...>>,
                                               int> = 0>
    Callback(Function function) : mCallable(New<detail::FunctionCallable<Function, R, Args...>>(std::move(function))) {}

    /// Raises the null-reference error when empty. The callee may reassign or destroy this very callback.
    R operator()(Args... args) const {
        const Ref<Target> held = mCallable;
        return held->Invoke(std::forward<Args>(args)...);
    }

    void InvokeIfSet(Args... args) const {
        if (*this) (*this)(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return !mCallable.IsEmpty(); }
    bool operator==(const Callback& other) const {
        return mCallable == other.mCallable || (*this && other && mCallable->Equals(*other.mCallable));
    }

    const Ref<Target>& GetCallable() const { return mCallable; }

private:
    Ref<Target> mCallable;
};

template <class T>
inline constexpr bool kIsCallback = false;
template <class Signature>
inline constexpr bool kIsCallback<Callback<Signature>> = true;

using Action = Callback<void()>;
template <class T>
using Predicate = Callback<bool(const T&)>;
/// Negative when the first comes before the second, positive when after, 0 when they tie.
template <class T>
using Comparison = Callback<int(const T&, const T&)>;

/// A method as a callback that keeps its target alive: `Bind(this, &Loader::OnLoaded)`.
template <class Class, class Method>
detail::BoundMethod<Class, Method> Bind(const std::type_identity_t<Ref<Class>>& target, Method Class::*method) {
    return {&*target, method, false};
}

/// Equal to the same `Bind`, but holds nothing, and a call changes nothing once its target is gone. For a handler that
/// an object gives to something it owns, where `Bind` would make a cycle.
template <class Class, class Method>
detail::BoundMethod<Class, Method> BindWeak(const std::type_identity_t<Ref<Class>>& target, Method Class::*method) {
    return {&*target, method, true};
}

}  // namespace qv
