/*
 * Matches closed generic C# classes with the native tables that serve them, in both directions.
 * AddGenericClass fills one registry, and scripts ask Table for the table of their closed type and
 * hand it back to Create. GenericClassOf goes the other way, from a native object's type to its C#
 * class. The three that touch the registry lock its mutex.
 */
#include "runtime/generic_classes.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include <mono/metadata/class.h>
#include <mono/metadata/reflection.h>

#include "runtime/internal_calls.h"
#include "runtime/marshal.h"
#include "runtime/script_classes.h"

namespace qv::runtime {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, const GenericClass*> byType;
    // The per-domain classes, found by their names when a domain first needs them.
    ScriptClasses<GenericClass> classes;
};

Registry& Generics() {
    // Made on first use and never deleted, so it works for callers that run before main in any
    // order, and while static destructors run.
    static auto& registry = *new Registry;
    return registry;
}

// The table of a closed C# class that a script names; the not-supported error for one that native code never
// instantiates, which scripts can write but the host cannot serve.
const GenericClass* CallTable(MonoReflectionType* type) noexcept {
    try {
        if (!type) ThrowArgumentNull("type");
        Registry& registry = Generics();
        const std::lock_guard lock(registry.mutex);
        registry.classes.Refresh();
        const GenericClass* table =
            registry.classes.TableOf(mono_class_from_mono_type(mono_reflection_type_get_type(type)));
        if (!table) throw NotSupportedError("The host has no instantiation of this generic class.");
        return table;
    } catch (...) {
        // The function is noexcept, so an escaping exception would end the process; it becomes a
        // script exception instead.
        RaiseInScript();
        return nullptr;
    }
}

Object* CallCreate(const GenericClass* table) noexcept {
    try {
        if (!table || !table->create) throw NotSupportedError("Scripts cannot make an object of this class.");
        return table->create();
    } catch (...) {
        RaiseInScript();
        return nullptr;
    }
}

const InternalCall kCalls[] = {
    {"Engine.Generics::Table", reinterpret_cast<const void*>(&CallTable)},
    {"Engine.Generics::Create", reinterpret_cast<const void*>(&CallCreate)},
};

[[maybe_unused]] const bool kAdded = (AddInternalCalls(kCalls), true);

}  // namespace

bool AddGenericClass(const GenericClass& instantiation) {
    Registry& registry = Generics();
    const std::lock_guard lock(registry.mutex);
    // Only the address is kept, so the instantiation must outlive the registry. A duplicate type
    // fails to emplace and leaves both indexes alone.
    if (registry.byType.emplace(*instantiation.native, &instantiation).second) registry.classes.Add(instantiation);
    return true;
}

MonoClass* GenericClassOf(const Object& object) {
    Registry& registry = Generics();
    const std::lock_guard lock(registry.mutex);
    // Matches the exact dynamic type; an object of a derived class is not found.
    const auto table = registry.byType.find(typeid(object));
    if (table == registry.byType.end()) return nullptr;
    registry.classes.Refresh();
    return registry.classes.ClassOf(*table->second);
}

}  // namespace qv::runtime
