#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/array.h"
#include "base/dictionary.h"
#include "base/error.h"
#include "base/list.h"
#include "base/set.h"
#include "base/type_registry.h"
#include "containers/cs_better_list.h"
#include "containers/cs_better_queue.h"
#include "containers/map.h"
#include "containers/map_views.h"

// The shapes of the bound classes' fields, for the type registry's tables. Only the generated bindings use them.
namespace qv::runtime {
namespace shapes {

template <class T, class S>
T Fitted(S number) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<S, bool>) {
        if constexpr (!std::is_same_v<T, S>) ThrowInvalidCast();
        return static_cast<T>(number);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (std::isfinite(static_cast<double>(number)) &&
            std::abs(static_cast<double>(number)) > static_cast<double>(std::numeric_limits<T>::max())) {
            throw OverflowError("The number does not fit.");
        }
        return static_cast<T>(number);
    } else if constexpr (std::is_floating_point_v<S>) {
        if (number != std::trunc(number)) ThrowInvalidCast();
        // Both limits are exact as doubles once the top one is taken as the next power of two.
        if (!(number >= static_cast<S>(std::numeric_limits<T>::min()) &&
              number < static_cast<S>(std::numeric_limits<T>::max()) + 1)) {
            throw OverflowError("The number does not fit.");
        }
        return static_cast<T>(number);
    } else {
        using Source = std::conditional_t<std::is_same_v<S, char16_t>, std::uint16_t, S>;
        using Target = std::conditional_t<std::is_same_v<T, char16_t>, std::uint16_t, T>;
        if (!std::in_range<Target>(static_cast<Source>(number))) throw OverflowError("The number does not fit.");
        return static_cast<T>(number);
    }
}

/// Any number that fits, as `T`: the invalid-cast error for what is no number or has a fraction that `T` cannot hold.
template <class T>
T NumberFrom(const Value& value) {
    using enum Value::Kind;
    switch (value.GetKind()) {
        case Bool: return Fitted<T>(value.As<bool>());
        case Char: return Fitted<T>(value.As<char16_t>());
        case Int8: return Fitted<T>(value.As<std::int8_t>());
        case UInt8: return Fitted<T>(value.As<std::uint8_t>());
        case Int16: return Fitted<T>(value.As<std::int16_t>());
        case UInt16: return Fitted<T>(value.As<std::uint16_t>());
        case Int32: return Fitted<T>(value.As<std::int32_t>());
        case UInt32: return Fitted<T>(value.As<std::uint32_t>());
        case Int64: return Fitted<T>(value.As<std::int64_t>());
        case UInt64: return Fitted<T>(value.As<std::uint64_t>());
        case Float: return Fitted<T>(value.As<float>());
        case Double: return Fitted<T>(value.As<double>());
        case Null: ThrowNullReference();
        default: ThrowInvalidCast();
    }
}

template <class T>
Value ReadPlain(const Shape&, const void* place) {
    return Value(*static_cast<const T*>(place));
}

template <class T>
void WriteNumber(const Shape&, void* place, const Value& value) {
    *static_cast<T*>(place) = NumberFrom<T>(value);
}

// Null is the empty text, as it is for scripts.
inline void WriteText(const Shape&, void* place, const Value& value) {
    *static_cast<std::string*>(place) = value.IsNull() ? std::string() : value.As<std::string>();
}

inline Value ReadOptionalText(const Shape&, const void* place) {
    const auto& text = *static_cast<const std::optional<std::string>*>(place);
    return text ? Value(*text) : Value();
}

inline void WriteOptionalText(const Shape&, void* place, const Value& value) {
    auto& text = *static_cast<std::optional<std::string>*>(place);
    text = value.IsNull() ? std::nullopt : std::optional(value.As<std::string>());
}

template <class E>
Value ReadEnum(const Shape& shape, const void* place) {
    const auto number = static_cast<std::int64_t>(*static_cast<const E*>(place));
    for (const Enumerator& enumerator : shape.enumerators) {
        if (enumerator.number == number) return Value(std::string(enumerator.name));
    }
    return Value(number);
}

template <class E>
void WriteEnum(const Shape& shape, void* place, const Value& value) {
    using Number = std::underlying_type_t<E>;
    if (value.GetKind() != Value::Kind::Text) {
        *static_cast<E*>(place) = static_cast<E>(NumberFrom<Number>(value));
        return;
    }
    const std::string name = value.As<std::string>();
    for (const Enumerator& enumerator : shape.enumerators) {
        if (enumerator.name == name) {
            *static_cast<E*>(place) = static_cast<E>(enumerator.number);
            return;
        }
    }
    throw ArgumentError(fmt::format("{} has no enumerator {}.", shape.name, name));
}

template <class T>
void WriteReference(const Shape&, void* place, const Value& value) {
    *static_cast<Ref<T>*>(place) = value.As<Ref<T>>();
}

// How the type registry refills each collection: `Element` is what a walk of it gives, a key-value pair for the keyed
// ones, and `Put` adds one to a new collection. An array and a vector are made whole.
template <class C>
struct Collection;
template <class T>
struct Collection<List<T>> {
    using Element = T;
    static void Put(List<T>& list, T item) { list.Add(std::move(item)); }
};
template <class T>
struct Collection<CSBetterList<T>> {
    using Element = T;
    static void Put(CSBetterList<T>& list, T item) { list.Add(std::move(item)); }
};
template <class T>
struct Collection<CSBetterQueue<T>> {
    using Element = T;
    static void Put(CSBetterQueue<T>& queue, T item) { queue.Push(std::move(item)); }
};
// A repeated item is kept once, as a set made from a script's list keeps it.
template <class T>
struct Collection<Set<T>> {
    using Element = T;
    static void Put(Set<T>& set, T item) { set.Add(std::move(item)); }
};
// A repeated key raises the argument error, as adding it does.
template <class K, class V>
struct Collection<Dictionary<K, V>> {
    using Element = KeyValuePair<K, V>;
    static void Put(Dictionary<K, V>& dictionary, Element item) { dictionary.Add(item.Key, std::move(item.Value)); }
};
template <class K, class V>
struct Collection<Map<K, V>> {
    using Element = KeyValuePair<K, V>;
    static void Put(Map<K, V>& map, Element item) { map.Add(item.Key, std::move(item.Value)); }
};
template <class T>
struct Collection<Array<T>> {
    using Element = T;
};
// A vector is held by value: it is never null, and null writes it empty.
template <class T>
struct Collection<std::vector<T>> {
    using Element = T;
};

template <class C>
inline constexpr bool kHeldByValue = false;
template <class T>
inline constexpr bool kHeldByValue<std::vector<T>> = true;

template <class C, class Visit>
void EachItem(const C& collection, const Visit& visit) {
    if constexpr (requires { collection.begin(); }) {
        for (const auto& item : collection) visit(item);
    } else {
        for (auto walk = collection.GetEnumerator(); walk.MoveNext();) visit(walk.Current());
    }
}

// A collection field reads as a new `List<Value>` of its elements, and is written from one as a new collection.
template <class C>
Value ReadSequence(const Shape& shape, const void* place) {
    const C* collection = nullptr;
    if constexpr (kHeldByValue<C>) {
        collection = static_cast<const C*>(place);
    } else {
        collection = static_cast<const Ref<C>*>(place)->Get();
        if (!collection) return Value();
    }
    auto items = New<List<Value>>();
    EachItem(*collection, [&](const auto& item) { items->Add(shape.element->Read(&item)); });
    return Value(items);
}

template <class C>
void WriteSequence(const Shape& shape, void* place, const Value& value) {
    using Element = typename Collection<C>::Element;
    std::vector<Element> elements;
    if (!value.IsNull()) {
        const auto items = value.As<Ref<List<Value>>>();
        if (items.IsEmpty()) ThrowInvalidCast();
        elements.resize(static_cast<std::size_t>(items->Count()));
        for (int index = 0; index < items->Count(); ++index) {
            shape.element->Write(&elements[static_cast<std::size_t>(index)], (*items)[index]);
        }
    }
    if constexpr (kHeldByValue<C>) {
        *static_cast<C*>(place) = std::move(elements);
    } else if (value.IsNull()) {
        *static_cast<Ref<C>*>(place) = nullptr;
    } else if constexpr (requires { Collection<C>::Put; }) {
        auto made = New<C>();
        for (Element& element : elements) Collection<C>::Put(*made, std::move(element));
        *static_cast<Ref<C>*>(place) = std::move(made);
    } else {
        *static_cast<Ref<C>*>(place) = New<C>(std::span<const Element>(elements.data(), elements.size()));
    }
}

inline bool CanHoldNull(const Shape& shape) {
    using enum Shape::Kind;
    return shape.content || shape.kind == Text || shape.kind == Reference || shape.kind == Sequence ||
           shape.kind == Other;
}

// A record reads as a new list of its fields' values, and writes from one with an item for each field. A null item for
// a field that cannot be null leaves it as it is: a template's record in a list names only the fields that it sets.
inline Value ReadRecord(const Shape& shape, const void* place) {
    auto items = New<List<Value>>(static_cast<int>(shape.fields.size()));
    for (const FieldInfo& field : shape.fields) {
        items->Add(field.shape->Read(static_cast<const char*>(place) + field.offset));
    }
    return Value(items);
}

inline void WriteRecord(const Shape& shape, void* place, const Value& value) {
    const auto items = value.As<Ref<List<Value>>>();
    if (!items) ThrowNullReference();
    if (items->Count() != static_cast<int>(shape.fields.size())) {
        throw ArgumentError(fmt::format("{} has {} fields.", shape.name, shape.fields.size()));
    }
    for (std::size_t index = 0; index < shape.fields.size(); ++index) {
        const FieldInfo& field = shape.fields[index];
        const Value& item = (*items)[static_cast<int>(index)];
        if (item.IsNull() && !CanHoldNull(*field.shape)) continue;
        field.shape->Write(static_cast<char*>(place) + field.offset, item);
    }
}

}  // namespace shapes

/// A bool, character or number field; `name` as scripts spell its type.
template <class T>
const Shape& NumberShape(const char* name) {
    static const Shape shape{Shape::Kind::Number, name, &shapes::ReadPlain<T>, &shapes::WriteNumber<T>,
                             Value(T()).GetKind()};
    return shape;
}

inline const Shape& TextShape() {
    static const Shape shape{Shape::Kind::Text, "string", &shapes::ReadPlain<std::string>, &shapes::WriteText};
    return shape;
}

/// A `std::optional<std::string>` field: text, or null.
inline const Shape& OptionalTextShape() {
    static const Shape shape{Shape::Kind::Text,
                             "string",
                             &shapes::ReadOptionalText,
                             &shapes::WriteOptionalText,
                             Value::Kind::Null,
                             {},
                             {},
                             nullptr,
                             &TextShape()};
    return shape;
}

/// A field of the bound enum that scripts call `name`.
template <class E>
const Shape& EnumShape(const char* name, std::span<const Enumerator> enumerators) {
    static const Shape shape{Shape::Kind::Enum, name,       &shapes::ReadEnum<E>, &shapes::WriteEnum<E>,
                             Value::Kind::Null, enumerators};
    return shape;
}

/// A collection field: `Ref<C>` of a list, array, set, dictionary or the client's lists, queues and maps, or a
/// `std::vector` held by value. Its elements have the shape `element`; those of a keyed one are `PairShape`s.
template <class C>
const Shape& SequenceShape(const char* name, const Shape& element) {
    static const Shape shape{Shape::Kind::Sequence,
                             name,
                             &shapes::ReadSequence<C>,
                             &shapes::WriteSequence<C>,
                             Value::Kind::Null,
                             {},
                             {},
                             &element};
    return shape;
}

/// A field of a record type, whose own fields are at their offsets in it. Copying it field by field keeps what the
/// fields have no shape for as the target had it.
template <class T>
const Shape& RecordShape(const char* name, std::span<const FieldInfo> fields) {
    static const Shape shape{
        Shape::Kind::Record, name, &shapes::ReadRecord, &shapes::WriteRecord, Value::Kind::Null, {}, fields};
    return shape;
}

/// A key and its value in a keyed collection: a record of the fields "Key" and "Value".
template <class K, class V>
const Shape& PairShape(const char* name, const Shape& key, const Shape& value) {
    using Pair = KeyValuePair<K, V>;
    static const Pair probe{};
    const auto offsetOf = [](const void* member) {
        return static_cast<std::size_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&probe));
    };
    static const FieldInfo fields[] = {
        {"Key", &key, true, true, nullptr, offsetOf(&probe.Key)},
        {"Value", &value, true, true, nullptr, offsetOf(&probe.Value)},
    };
    return RecordShape<Pair>(name, fields);
}

/// The vectors and the quaternion of the managed core: x, y, z and w, as many as they have.
template <class V>
const Shape& VectorShape(const char* name) {
    static const FieldInfo fields[] = {
        {"x", &NumberShape<float>("float"), true, true, nullptr, 0},
        {"y", &NumberShape<float>("float"), true, true, nullptr, sizeof(float)},
        {"z", &NumberShape<float>("float"), true, true, nullptr, 2 * sizeof(float)},
        {"w", &NumberShape<float>("float"), true, true, nullptr, 3 * sizeof(float)},
    };
    return RecordShape<V>(name, std::span<const FieldInfo>(fields, sizeof(V) / sizeof(float)));
}

/// A `Value` field, which holds anything.
inline const Shape& ValueShape() {
    static const Shape shape{
        Shape::Kind::Other, "object", &shapes::ReadPlain<Value>,
        [](const Shape&, void* place, const Value& value) { *static_cast<Value*>(place) = value; }};
    return shape;
}

/// A `Ref<T>` field, of the bound class that scripts call `name`.
template <class T>
const Shape& ReferenceShape(const char* name) {
    static const Shape shape{Shape::Kind::Reference, name, &shapes::ReadPlain<Ref<T>>, &shapes::WriteReference<T>};
    return shape;
}

}  // namespace qv::runtime
