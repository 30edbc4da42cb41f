/*
 * Reads objects whose type is not known in advance. Fields come from the script runtime and the
 * type registry, while container contents are found by casting to one concrete container type
 * after another until one fits. ItemsOf and the keyed counts therefore recognize only the kinds in
 * the two lists below. IsObjectType and ElementTypeOf work on type names alone, in the form that
 * InspectedFieldsOf gives for script fields.
 */
#include "debug/tool/inspected_fields.h"

#include <cstdint>
#include <exception>
#include <string_view>
#include <typeinfo>

#include "base/array.h"
#include "base/dictionary.h"
#include "base/list.h"
#include "base/set.h"
#include "base/type.h"
#include "base/type_registry.h"
#include "containers/untyped_collection.h"
#include "runtime/script_fields.h"
#include "runtime/script_object.h"
#include "runtime/script_type.h"

namespace qv {

namespace {

// The element kinds of the containers that scripts make for themselves and that bound classes hold.
template <class... T>
struct Kinds {};

using ElementKinds = Kinds<bool, char16_t, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
                           std::uint32_t, std::int64_t, std::uint64_t, float, double, std::string, Value, Ref<Object>>;
using KeyKinds = Kinds<std::int32_t, std::int64_t, std::string>;

// No result means that the object is another type; an empty container gives an empty vector, which
// counts as a match.
template <class T, class Container>
std::optional<std::vector<Value>> Listed(const Object& object) {
    const auto* container = dynamic_cast<const Container*>(&object);
    if (!container) return std::nullopt;
    std::vector<Value> items;
    for (const T& item : container->Span()) items.push_back(Value::From(item));
    return items;
}

// Tries a list and then an array for each kind in turn. Once `items` is set, its test
// short-circuits the remaining casts, even if the vector in it is empty.
template <class... T>
std::optional<std::vector<Value>> ItemsAmong(const Object& object, Kinds<T...>) {
    std::optional<std::vector<Value>> items;
    ((items || (items = Listed<T, List<T>>(object)) || (items = Listed<T, Array<T>>(object))), ...);
    return items;
}

template <class Container>
std::optional<int> Counted(const Object& object) {
    const auto* container = dynamic_cast<const Container*>(&object);
    return container ? std::optional<int>(container->Count()) : std::nullopt;
}

template <class K, class... V>
std::optional<int> DictionaryCount(const Object& object, Kinds<V...>) {
    std::optional<int> count;
    ((count || (count = Counted<Dictionary<K, V>>(object))), ...);
    return count;
}

// For an object that fits none, three key kinds with one set and fifteen dictionaries each make 48
// casts.
template <class... K>
std::optional<int> KeyedCount(const Object& object, Kinds<K...>) {
    std::optional<int> count;
    ((count || (count = Counted<Set<K>>(object)) || (count = DictionaryCount<K>(object, ElementKinds{}))), ...);
    return count;
}

}  // namespace

std::vector<InspectedField> InspectedFieldsOf(const Object& object) {
    std::vector<InspectedField> fields;
    for (runtime::ScriptField& field : runtime::ScriptFieldsOf(object)) {
        // A script field has a type name and no shape, a registry field below the reverse, which
        // is how a reader can tell them apart.
        fields.push_back({std::move(field.name), nullptr, std::move(field.typeName), std::move(field.value)});
    }
    const ClassInfo* info = TypeRegistry::Of(object);
    if (!info) return fields;
    for (const FieldInfo* field : info->Fields()) {
        try {
            // The entry is built before it is added, so a Get that throws leaves no partial entry,
            // and the fields read so far are kept.
            fields.push_back({field->name, field->shape, {}, field->Get(object)});
        } catch (const std::exception&) {
            break;
        }
    }
    return fields;
}

std::optional<std::string> ScriptEnumText(const Object& object) {
    // Only script objects reach the runtime's enum query.
    if (!dynamic_cast<const runtime::ScriptObject*>(&object)) return std::nullopt;
    return runtime::EnumTextOf(object);
}

std::string InspectedClassName(const Object& object) {
    return runtime::ClassNameOf(object);
}

std::optional<std::vector<Value>> ItemsOf(const Object& object) {
    return ItemsAmong(object, ElementKinds{});
}

std::optional<int> ElementCountOf(const Object& object) {
    // Counting this way copies all the elements into values first, so its cost grows with the
    // container.
    if (const std::optional<std::vector<Value>> items = ItemsOf(object)) return static_cast<int>(items->size());
    if (const auto* collection = dynamic_cast<const UntypedCollection*>(&object)) return collection->Count();
    return KeyedCount(object, KeyKinds{});
}

// "System.Int32" and "System.String" are no objects to walk; "System.Object" and the scripts' classes are.
bool IsObjectType(std::string_view typeName) {
    // 7 is the length of "System.", so the search looks for a second dot: "System.Int32" has none
    // and is primitive.
    const bool primitive = typeName.starts_with("System.") && typeName.find('.', 7) == std::string_view::npos &&
                           typeName != "System.Object";
    return !typeName.empty() && !primitive;
}

// The result is a view into `typeName` and must not outlive its text.
std::string_view ElementTypeOf(std::string_view typeName) {
    // "Engine.List<Item>", "Item[]", "Map<System.Int32,Item>".
    if (typeName.ends_with("[]")) return typeName.substr(0, typeName.size() - 2);
    const std::size_t open = typeName.find('<');
    if (open == std::string_view::npos || !typeName.ends_with('>')) return {};
    // For "Map<System.Int32,Item>", `open` is 3 and the size 22, so 17 characters from position 4
    // give "System.Int32,Item"; cutting through the comma leaves "Item".
    std::string_view element = typeName.substr(open + 1, typeName.size() - open - 2);
    if (const std::size_t comma = element.rfind(','); comma != std::string_view::npos) element.remove_prefix(comma + 1);
    return element;
}

}  // namespace qv
