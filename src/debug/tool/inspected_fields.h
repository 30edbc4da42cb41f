#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/object.h"
#include "base/value.h"

// How the debug pages read objects that they do not know: the bound classes through the type registry, the scripts'
// own classes through the runtime, and containers of every element kind that either of them holds.
namespace qv {

struct Shape;

/// One instance field of an object, with its value.
struct InspectedField {
    std::string name;
    /// The type registry's shape of a bound class's field; null for a field of a script class.
    const Shape* shape = nullptr;
    /// A script class's field: its type as the runtime names it, "System.Int32" or "Engine.List<Item>".
    std::string typeName;
    Value value;
};

/// The instance fields of `object`: for a script object those of its script classes first, then those that the type
/// registry lists of its nearest bound class. A field that cannot be read ends the list there.
std::vector<InspectedField> InspectedFieldsOf(const Object& object);

/// The text of a script enum's value, which arrives as a script object: the member's name, or the number for a value
/// that names none. None for any other object.
std::optional<std::string> ScriptEnumText(const Object& object);

/// The class name that scripts see: the script class of a script object, else the native class's.
std::string InspectedClassName(const Object& object);

/// The elements of a list or an array of numbers, texts, values or objects, as values; none for another object.
std::optional<std::vector<Value>> ItemsOf(const Object& object);
/// The element count of a container: those of `ItemsOf`, sets, dictionaries and the untyped collections; none for
/// anything else.
std::optional<int> ElementCountOf(const Object& object);

/// Whether a script field of that type holds an object to walk: neither a number nor a text.
bool IsObjectType(std::string_view typeName);
/// The element type of a script field's sequence type, the value type of a map's; empty for another type.
std::string_view ElementTypeOf(std::string_view typeName);

}  // namespace qv
