#include "runtime/generic_classes.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include <mono/metadata/class.h>
#include <mono/metadata/reflection.h>

#include "runtime/internal_calls.h"
#include "runtime/marshal.h"
#include "runtime/runtime_state.h"

namespace qv::runtime {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, const GenericClass*> byType;
    // The per-domain classes, found by their names when a domain first needs them.
    int generation = -1;
    std::unordered_map<const GenericClass*, MonoClass*> classes;
    std::unordered_map<MonoClass*, const GenericClass*> byClass;
};

Registry& Generics() {
    static auto& registry = *new Registry;
    return registry;
}

// Finds every instantiation's class in the running domain once. The caller holds the mutex.
void Refresh(Registry& registry) {
    const int generation = State().generation;
    if (registry.generation == generation) return;
    registry.generation = generation;
    registry.classes.clear();
    registry.byClass.clear();
    for (const auto& [native, table] : registry.byType) {
        MonoType* type = mono_reflection_type_from_name(const_cast<char*>(table->scriptName), State().coreImage);
        if (!type) continue;
        MonoClass* found = mono_class_from_mono_type(type);
        registry.classes.emplace(table, found);
        registry.byClass.emplace(found, table);
    }
}

// The table of a closed C# class that a script names; the not-supported error for one that native code never
// instantiates, which scripts can write but the host cannot serve.
const GenericClass* CallTable(MonoReflectionType* type) noexcept {
    try {
        if (!type) ThrowArgumentNull("type");
        Registry& registry = Generics();
        const std::lock_guard lock(registry.mutex);
        Refresh(registry);
        const auto found = registry.byClass.find(mono_class_from_mono_type(mono_reflection_type_get_type(type)));
        if (found == registry.byClass.end()) {
            throw NotSupportedError("The host has no instantiation of this generic class.");
        }
        return found->second;
    } catch (...) {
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
    if (registry.byType.emplace(*instantiation.native, &instantiation).second) registry.generation = -1;
    return true;
}

MonoClass* GenericClassOf(const Object& object) {
    Registry& registry = Generics();
    const std::lock_guard lock(registry.mutex);
    const auto table = registry.byType.find(typeid(object));
    if (table == registry.byType.end()) return nullptr;
    Refresh(registry);
    const auto found = registry.classes.find(table->second);
    return found == registry.classes.end() ? nullptr : found->second;
}

}  // namespace qv::runtime
