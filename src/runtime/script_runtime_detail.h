#pragma once

#include <string_view>

#include <mono/metadata/object.h>

#include "base/value.h"

// What the runtime's files share beside its state. Private to src/runtime.
namespace qv::runtime {

/// A class of the game's assemblies, the latest loaded first, or of the core; null if none has that full name.
MonoClass* FindScriptClass(std::string_view fullName);
/// A class of one image by the name that scripts spell, nested classes too ("Outer.Inner").
MonoClass* ClassByName(MonoImage* image, std::string_view fullName);

/// A value as scripts hold it: numbers boxed, texts as strings, native objects as their wrappers.
MonoObject* ToScriptObject(const Value& value);
/// The other way: wrappers give their native objects, and other script objects a `ScriptObject` that holds them.
Value FromScriptObject(MonoObject* object);

}  // namespace qv::runtime
