#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "base/error.h"
#include "base/script.h"

namespace qv {

namespace detail {
struct ObjectAccess;
struct WeakLink;
}  // namespace detail

/// The base of every class that is shared by reference. Make one with `New`, hold it as a `Ref`.
///
/// Derive from it once and not virtually. An interface is an abstract class beside it, with no `Object` base; a `Ref`
/// to an interface works all the same.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Identity, unless a class has an equality of its own.
    virtual bool Equals(const Object& other) const { return this == &other; }
    virtual int GetHashCode() const;
    /// The class name, unless a class has a text of its own.
    virtual std::string ToString() const;

    /// A destroyed object stays valid memory while it is referenced, but every reference to it tests false.
    bool IsDestroyed() const { return (mState.load(std::memory_order_relaxed) & kDestroyed) != 0; }

protected:
    void MarkDestroyed() { mState.fetch_or(kDestroyed, std::memory_order_relaxed); }

private:
    friend struct detail::ObjectAccess;

    static constexpr std::uint32_t kDestroyed = 1u << 31;

    // The count and the destroyed bit. It starts at one, which `New` adopts, so a constructor may hand out `this`.
    mutable std::atomic<std::uint32_t> mState{1};
    mutable std::uint32_t mScriptLink = 0;
    mutable detail::WeakLink* mWeakLink = nullptr;
};

namespace detail {

/// The count's verbs, kept out of `Object` because its subclasses have their own uses for such names.
struct ObjectAccess {
    static void Hold(const Object& object) { object.mState.fetch_add(1, std::memory_order_relaxed); }
    static void Drop(const Object& object) {
        if ((object.mState.fetch_sub(1, std::memory_order_acq_rel) & ~Object::kDestroyed) == 1) Delete(object);
    }
    static std::uint32_t Count(const Object& object) {
        return object.mState.load(std::memory_order_relaxed) & ~Object::kDestroyed;
    }
    /// The script runtime's handle on this object's wrapper; 0 while it has none.
    static std::uint32_t& ScriptLink(const Object& object) { return object.mScriptLink; }
    static WeakLink*& WeakLinkOf(const Object& object) { return object.mWeakLink; }

    static void Delete(const Object& object);
};

template <class T>
Object* ToObject(T* pointer) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return const_cast<Object*>(static_cast<const Object*>(pointer));
    } else {
        return const_cast<Object*>(dynamic_cast<const Object*>(pointer));
    }
}

template <class T>
T* FromObject(Object* object) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<T*>(object);
    } else {
        return dynamic_cast<T*>(object);
    }
}

/// All of a `Ref` that does not depend on its type, so that it is compiled once.
class RefBase {
public:
    RefBase() = default;
    RefBase(const RefBase& other) noexcept : RefBase(other.mObject) {}
    RefBase(RefBase&& other) noexcept : mObject(other.mObject) { other.mObject = nullptr; }
    ~RefBase() { Replace(nullptr); }

    RefBase& operator=(const RefBase& other) noexcept {  // NOLINT(bugprone-unhandled-self-assignment): holds first
        if (other.mObject) ObjectAccess::Hold(*other.mObject);
        Replace(other.mObject);
        return *this;
    }
    RefBase& operator=(RefBase&& other) noexcept {
        Object* taken = other.mObject;
        other.mObject = nullptr;
        Replace(taken);
        return *this;
    }

    /// False when empty, and also when the object has been destroyed.
    explicit operator bool() const { return mObject && !mObject->IsDestroyed(); }
    /// True only when there is no object at all, not even a destroyed one.
    bool IsEmpty() const { return !mObject; }
    /// The object, for code that has no need of its class; null when empty.
    Object* Untyped() const { return mObject; }

protected:
    explicit RefBase(Object* object) noexcept : mObject(object) {
        if (object) ObjectAccess::Hold(*object);
    }

    // The old object goes last: its destructor may look at this very reference.
    void Replace(Object* held) noexcept {
        Object* old = mObject;
        mObject = held;
        if (old) ObjectAccess::Drop(*old);
    }

    Object* mObject = nullptr;
};

}  // namespace detail

/// A counted, nullable reference. Following an empty one raises the null-reference error.
///
/// Holding, copying, testing and comparing need only a forward declaration of `T`.
template <class T>
class Ref : public detail::RefBase {
public:
    using Element = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : RefBase(detail::ToObject(pointer)) {}

    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    Ref(const Ref<U>& other) : RefBase(other) {}
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    Ref(Ref<U>&& other) : RefBase(std::move(other)) {}

    /// Takes over a count that the caller owns.
    static Ref Adopt(T* pointer) {
        Ref ref;
        ref.mObject = detail::ToObject(pointer);
        return ref;
    }

    T* Get() const { return detail::FromObject<T>(mObject); }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!mObject) ThrowNullReference();
        return Get();
    }

    // A reference to a collection is indexed and walked like the collection.
    template <class Key>
    decltype(auto) operator[](Key&& key) const {
        return (**this)[std::forward<Key>(key)];
    }
    // Templates, so that code which probes for a range is told "no" by any other reference and still compiles.
    template <class Collection = T>
    auto begin() const -> decltype(std::declval<Collection&>().begin()) {
        return (**this).begin();
    }
    template <class Collection = T>
    auto end() const -> decltype(std::declval<Collection&>().end()) {
        return (**this).end();
    }

    /// The same test as `!ref`: a destroyed object equals null.
    bool operator==(std::nullptr_t) const { return !*this; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return mObject == other.Untyped();
    }
    template <class U>
    bool operator==(U* other) const {
        return mObject == detail::ToObject(other);
    }
};

template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

template <class T, class... Args>
Ref<T> New(Args&&... args) {
    return Ref<T>::Adopt(new T(std::forward<Args>(args)...));
}

/// The object as a `T`; empty if it is none.
template <class T>
Ref<T> As(const detail::RefBase& ref) {
    return dynamic_cast<T*>(ref.Untyped());
}

/// The object as a `T`; raises the invalid-cast error if it is something else. Empty stays empty.
template <class T>
Ref<T> Cast(const detail::RefBase& ref) {
    Ref<T> result = As<T>(ref);
    if (result.IsEmpty() && !ref.IsEmpty()) ThrowInvalidCast();
    return result;
}

/// How many references hold the object, the scripts' wrapper among them.
inline int UseCount(const Object& object) {
    return static_cast<int>(detail::ObjectAccess::Count(object));
}

namespace detail {

/// What weak references hold in place of their object, and what the object clears as it goes.
struct WeakLink final : Object {
    static Ref<WeakLink> To(Object* object);

    Object* target = nullptr;
};

}  // namespace detail

/// A link that does not keep its object alive: child to parent, item to pool. For one thread only.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* pointer) : mLink(detail::WeakLink::To(detail::ToObject(pointer))) {}
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    Weak(const Ref<U>& ref) : mLink(detail::WeakLink::To(ref.Untyped())) {}

    /// Empty once the object is gone.
    Ref<T> Lock() const { return Get(); }
    /// Null once the object is gone. It holds nothing, so do not keep it across a call that may run other code.
    T* Get() const { return detail::FromObject<T>(Target()); }

    /// Holds the object until the end of the expression.
    Ref<T> operator->() const { return Lock(); }
    explicit operator bool() const { return Target() && !Target()->IsDestroyed(); }

private:
    Object* Target() const { return mLink.IsEmpty() ? nullptr : mLink.Get()->target; }

    Ref<detail::WeakLink> mLink;
};

}  // namespace qv
