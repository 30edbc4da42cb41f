#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <mono/metadata/object.h>

#include "base/callback.h"
#include "base/value.h"
#include "runtime/marshal.h"
#include "runtime/script_runtime_detail.h"

// The values of a native signature as a script method's call takes them and gives them back, without going through
// `Value`: numbers, enums and records go by address, so a call with such arguments allocates nothing.
namespace qv::runtime {

template <class T>
inline constexpr bool kIsOptionalText = false;
template <>
inline constexpr bool kIsOptionalText<std::optional<std::string>> = true;

/// A script's `T?` of a number.
template <class T>
inline constexpr bool kIsOptionalNumber = false;
template <class T>
requires std::is_arithmetic_v<T>
inline constexpr bool kIsOptionalNumber<std::optional<T>> = true;

/// A callback among the values: it reaches a script as a delegate, and a script's delegate becomes one.
template <class T>
struct CallbackOf {
    static constexpr bool kIs = false;
};
template <class Signature>
struct CallbackOf<Callback<Signature>> {
    static constexpr bool kIs = true;
    using Type = Signature;
};

template <class Signature>
MonoObject* CallbackToScript(const Callback<Signature>& callback);
template <class Signature>
Callback<Signature> ScriptCallback(MonoObject* delegate);

/// What `mono_runtime_invoke` takes for an argument: the address of a value type's data, or the object. The value
/// must outlive the call.
template <class T>
void* ToScriptArgument(const T& value) {
    if constexpr (std::is_same_v<T, MonoObject*> || std::is_same_v<T, MonoArray*>) {
        // Made for the script already, as an array copied from a sequence is.
        return value;
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        return ToScript(value);
    } else if constexpr (std::is_same_v<T, std::u16string> || std::is_same_v<T, std::u16string_view>) {
        return ToScript16(value);
    } else if constexpr (kIsOptionalText<T>) {
        return OptionalToScript(value);
    } else if constexpr (std::is_same_v<T, Value>) {
        return ToScriptObject(value);
    } else if constexpr (CallbackOf<T>::kIs) {
        // A native callback, which the script delegate's call turns into a delegate of its parameter's type.
        return CallbackToScript(value);
    } else if constexpr (kIsRef<T>) {
        return WrapperOf(value);
    } else if constexpr (std::is_base_of_v<Object, T>) {
        return WrapperOf(const_cast<T*>(&value));
    } else {
        static_assert(std::is_trivially_copyable_v<T>, "A value that crosses by address");
        // Numbers, enums, the vectors and marked records, whose script types share their layout.
        return const_cast<T*>(&value);
    }
}

/// The native value of what a script method gave or a script passed as `object`; null gives the type's default.
/// Raises the invalid-cast error for an object of another class.
template <class T>
T FromScriptResult(MonoObject* object) {
    if constexpr (std::is_same_v<T, MonoObject*>) {
        // For the caller to convert, as an array into a sequence.
        return object;
    } else if constexpr (std::is_same_v<T, bool>) {
        return object && *static_cast<MonoBoolean*>(mono_object_unbox(object)) != 0;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return FromScript(reinterpret_cast<MonoString*>(object));
    } else if constexpr (std::is_same_v<T, std::u16string>) {
        return FromScript16(reinterpret_cast<MonoString*>(object));
    } else if constexpr (kIsOptionalText<T>) {
        return OptionalFromScript(reinterpret_cast<MonoString*>(object));
    } else if constexpr (kIsOptionalNumber<T>) {
        return OptionalNumber<typename T::value_type>(object);
    } else if constexpr (CallbackOf<T>::kIs) {
        return ScriptCallback<typename CallbackOf<T>::Type>(object);
    } else if constexpr (std::is_same_v<T, Value>) {
        return FromScriptObject(object);
    } else if constexpr (kIsRef<T>) {
        return FromScriptObject(object).As<T>();
    } else {
        static_assert(std::is_trivially_copyable_v<T>, "A value that crosses by address");
        if (!object) return T{};
        return *static_cast<const T*>(mono_object_unbox(object));
    }
}

/// A native value as a script `object`: numbers boxed, an enum as its number, which unboxes as the enum.
template <class T>
MonoObject* ToScriptBoxed(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return ToScriptObject(Value(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_arithmetic_v<T> || kIsRef<T> || std::is_same_v<T, std::string> ||
                         std::is_same_v<T, Value> || kIsOptionalText<T>) {
        return ToScriptObject(Value::From(value));
    } else if constexpr (std::is_same_v<T, std::u16string>) {
        return reinterpret_cast<MonoObject*>(ToScript16(value));
    } else if constexpr (kIsOptionalNumber<T>) {
        return BoxedOptional(value);
    } else if constexpr (std::is_base_of_v<Object, T>) {
        return WrapperOf(const_cast<T*>(&value));
    } else {
        throw NotSupportedError("A record does not reach scripts as an object.");
    }
}

}  // namespace qv::runtime
