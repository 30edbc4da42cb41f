#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/object.h"
#include "base/value.h"

// What the debug pages show of an object that a script made: the type registry lists only the bound classes' fields.
namespace qv::runtime {

/// An instance field of a script class, with its value when it was read.
struct ScriptField {
    std::string name;
    /// The field's type, as the runtime names it: "System.Int32", "Engine.List<System.Int32>".
    std::string typeName;
    /// As a binding would pass it: numbers, text, native objects, records, and other script objects as `ScriptObject`.
    Value value;
};

/// The instance fields of the script object behind `object`, a `ScriptObject` or a script component: those of its class
/// first, then of each base up to the first bound class, whose fields are the type registry's. None for any other
/// object, or once its domain has stopped. Fields that the compiler made for properties are named as the property.
std::vector<ScriptField> ScriptFieldsOf(const Object& object);

/// The text of a script enum's value, boxed in a `ScriptObject`, as the class library writes it: the member's name, or
/// the number for a value that names none. None for any other object, or once its domain has stopped.
std::optional<std::string> EnumTextOf(const Object& object);

/// The full name of an object's class as scripts spell it: a script class's own for an object that carries one, which
/// is otherwise seen as its adaptor.
std::string ClassNameOf(const Object& object);

}  // namespace qv::runtime
