#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "base/object.h"

namespace qv {

/// A class that is chosen at run time: a native one (`TypeOf`), or one of the scripts'.
class Type : public Object {
public:
    /// As scripts spell it: "CSGame", "Engine.Camera", "TABLE.ITEM".
    virtual std::string FullName() const = 0;
    /// The full name without its namespace.
    std::string Name() const;

    virtual bool IsInstance(const Object& object) const = 0;
    /// A new instance made without arguments. Raises the invalid-operation error if the class has no such way.
    virtual Ref<Object> Create() const = 0;

    std::string ToString() const override { return FullName(); }
};

/// The full name of a native class, as scripts spell it.
std::string FullNameOf(const std::type_info& type);

namespace detail {

template <class T>
class NativeType final : public Type {
public:
    std::string FullName() const override { return FullNameOf(typeid(T)); }
    bool IsInstance(const Object& object) const override { return dynamic_cast<const T*>(&object) != nullptr; }

    Ref<Object> Create() const override {
        if constexpr (std::is_default_constructible_v<T>) {
            return New<T>();
        } else {
            throw InvalidOperationError(FullName() + " cannot be made without arguments.");
        }
    }
};

}  // namespace detail

/// The one `Type` of a native class.
template <class T>
const Type& TypeOf() {
    // Never deleted, so that it outlives every static that refers to it.
    static const Type& type = *new detail::NativeType<T>;
    return type;
}

}  // namespace qv
