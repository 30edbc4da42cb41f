#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <typeinfo>

#include "base/equality.h"
#include "base/object.h"
#include "base/type.h"

namespace qv {

/// The immutable copy in which a text, enum, record or callback travels inside a `Value`.
class Box : public Object {
public:
    virtual const std::type_info& ContentType() const = 0;
};

template <class T>
class Boxed final : public Box {
public:
    explicit Boxed(T value) : content(std::move(value)) {}

    const std::type_info& ContentType() const override { return typeid(T); }

    bool Equals(const Object& other) const override {
        const auto* same = dynamic_cast<const Boxed*>(&other);
        return same && DefaultEquals(content, same->content);
    }

    int GetHashCode() const override {
        if constexpr (std::is_enum_v<T> || std::is_same_v<T, std::string> || requires { content.GetHashCode(); }) {
            return DefaultHash(content);
        } else {
            return 0;
        }
    }

    std::string ToString() const override {
        if constexpr (std::is_same_v<T, std::string>) {
            return content;
        } else if constexpr (std::is_enum_v<T>) {
            return std::to_string(static_cast<std::int64_t>(content));
        } else if constexpr (requires { content.ToString(); }) {
            return content.ToString();
        } else {
            return FullNameOf(typeid(T));
        }
    }

    const T content;
};

/// A value that carries its type: the scripts' `object`.
///
/// A reference travels as itself and matches its class, its bases and its interfaces. Everything else is copied in and
/// out and matches only its exact type: an `int` is not an `int64_t`. Null is of no type.
class Value {
public:
    enum class Kind : std::uint8_t {
        Null,
        Bool,
        Char,
        Int8,
        UInt8,
        Int16,
        UInt16,
        Int32,
        UInt32,
        Int64,
        UInt64,
        Float,
        Double,
        Text,
        Record,
        Reference,
    };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(const char* text) : Value(std::string(text)) {}

    /// Numbers, texts, enums and references convert by themselves; a record needs `Value::From`.
    template <class T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T> || kIsRef<T> ||
                                            std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>,
                                        int> = 0>
    Value(const T& value) : Value(From(value)) {}
    Value(Object* object) : mKind(object ? Kind::Reference : Kind::Null), mObject(object) {}

    template <class T>
    static Value From(const T& value) {
        if constexpr (std::is_same_v<T, Value>) {
            return value;
        } else if constexpr (kIsRef<T>) {
            return Value(value.Untyped());
        } else if constexpr (kIsOptional<T>) {
            return value ? From(*value) : Value();
        } else if constexpr (std::is_same_v<T, std::string_view>) {
            return From(std::string(value));
        } else {
            Value result;
            if (qv::IsNull(value)) return result;
            result.mKind = KindOf<T>();
            if constexpr (std::is_arithmetic_v<T>) {
                std::memcpy(&result.mBits, &value, sizeof(T));
            } else {
                result.mObject = New<Boxed<T>>(value);
            }
            return result;
        }
    }

    Kind GetKind() const { return mKind; }
    bool IsNull() const { return mKind == Kind::Null; }
    /// The referenced object, or the `Box` of a text or record; empty for null and for numbers.
    const Ref<Object>& GetObject() const { return mObject; }

    /// `Is<int>()`, `Is<std::string>()`, `Is<Ref<Node>>()`.
    template <class T>
    bool Is() const {
        if constexpr (std::is_same_v<T, Value>) {
            return !IsNull();
        } else if constexpr (kIsRef<T>) {
            return mKind == Kind::Reference && dynamic_cast<typename T::Element*>(mObject.Get());
        } else if constexpr (kIsOptional<T>) {
            return Is<typename T::value_type>();
        } else if constexpr (KindOf<T>() == Kind::Record) {
            return mKind == Kind::Record && static_cast<const Box&>(*mObject).ContentType() == typeid(T);
        } else {
            return mKind == KindOf<T>();
        }
    }

    /// Raises the invalid-cast error for another type. Null gives null if `T` has one, else the null-reference error.
    template <class T>
    T As() const {
        if constexpr (std::is_same_v<T, Value>) {
            return *this;
        } else {
            if (IsNull()) {
                if constexpr (kIsRef<T> || kIsOptional<T> || kIsCallback<T>) return T();
                ThrowNullReference();
            }
            if (!Is<T>()) ThrowInvalidCast();
            return Unchecked<T>();
        }
    }

    /// Equal when the types are the same and that type's equality says so.
    bool operator==(const Value& other) const;
    int GetHashCode() const;
    /// As scripts would print it; null gives the empty text.
    std::string ToString() const;

private:
    template <class T>
    static constexpr Kind KindOf() {
        if constexpr (std::is_same_v<T, bool>) {
            return Kind::Bool;
        } else if constexpr (std::is_same_v<T, char16_t>) {
            return Kind::Char;
        } else if constexpr (std::is_integral_v<T>) {
            // The integer kinds come in pairs, signed first, doubling in width.
            return Kind(static_cast<int>(Kind::Int8) + 2 * std::countr_zero(sizeof(T)) + std::is_unsigned_v<T>);
        } else if constexpr (std::is_floating_point_v<T>) {
            return std::is_same_v<T, float> ? Kind::Float : Kind::Double;
        } else {
            return std::is_same_v<T, std::string> ? Kind::Text : Kind::Record;
        }
    }

    template <class T>
    T Unchecked() const {
        if constexpr (kIsRef<T>) {
            return detail::FromObject<typename T::Element>(mObject.Get());
        } else if constexpr (kIsOptional<T>) {
            return Unchecked<typename T::value_type>();
        } else if constexpr (std::is_arithmetic_v<T>) {
            T number;
            std::memcpy(&number, &mBits, sizeof(T));
            return number;
        } else {
            return static_cast<const Boxed<T>&>(*mObject).content;
        }
    }

    Kind mKind = Kind::Null;
    std::uint64_t mBits = 0;
    Ref<Object> mObject;
};

}  // namespace qv
