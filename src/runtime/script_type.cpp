/*
 * Describes each script class to native code as a type that can be looked up, tested against
 * objects and instantiated. Of keeps one ScriptType per class in the shared runtime state until
 * the domain stops, and the constructor finds the nearest core-assembly ancestor, which decides
 * how instances are made. Create builds components from the native side, while other classes run
 * their script constructor, which comes back through Adopt to get a native counterpart.
 */
#include "runtime/script_type.h"

#include <mono/metadata/class.h>
#include <mono/metadata/reflection.h>

#include "base/type_registry.h"
#include "runtime/component_adapter.h"
#include "runtime/marshal.h"
#include "runtime/runtime_state.h"
#include "runtime/script_adaptor.h"
#include "runtime/script_registration.h"
#include "runtime/script_runtime_detail.h"

namespace qv::runtime {
namespace {

// Recurses outward, since metadata gives the namespace only on the outermost class: C nested in B
// of namespace A becomes "A.B.C", a spelling that ClassByName can resolve again.
std::string FullNameOf(MonoClass* type) {
    const std::string space = mono_class_get_namespace(type);
    const std::string name = mono_class_get_name(type);
    if (MonoClass* outer = mono_class_get_nesting_type(type)) return FullNameOf(outer) + "." + name;
    return space.empty() ? name : space + "." + name;
}

}  // namespace

Ref<ScriptType> ScriptType::Of(MonoClass* type) {
    // A connection's parse thread makes the scripts' messages too.
    const std::lock_guard lock(State().scriptTypeMutex);
    // The constructor runs with the mutex held, so it must not call Of, which would deadlock. If
    // it throws, the entry stays null and the next call tries again.
    Ref<ScriptType>& known = State().scriptTypes[type];
    if (!known) known = New<ScriptType>(type);
    return known;
}

const Type& ScriptType::FromScript(MonoReflectionType* type) {
    if (!type) ThrowArgumentNull("type");
    MonoClass* found = mono_class_from_mono_type(mono_reflection_type_get_type(type));
    if (mono_class_get_image(found) == CoreImage()) {
        if (const ClassInfo* info = TypeRegistry::Find(FullNameOf(found))) return info->GetType();
    }
    // The map's own count keeps the referenced type alive after the temporary Ref goes, until
    // StopDomain clears the map.
    return *Of(found);
}

Ref<const Type> ScriptType::FromScriptOrNull(MonoReflectionType* type) {
    if (!type) return nullptr;
    return Ref<const Type>(&FromScript(type));
}

MonoReflectionType* ScriptType::ToScript(const Type* type) {
    if (!type || !State().domain) return nullptr;
    MonoClass* found = nullptr;
    if (const auto* script = dynamic_cast<const ScriptType*>(type)) {
        // Checked before the class pointer is used, because that pointer belongs to the domain
        // that made it.
        if (!script->IsCurrent()) return nullptr;
        found = script->Class();
    } else {
        found = ClassByName(CoreImage(), type->FullName());
    }
    return found ? mono_type_get_object(Domain(), mono_class_get_type(found)) : nullptr;
}

ScriptType::ScriptType(MonoClass* type) : mClass(type), mFullName(FullNameOf(type)), mGeneration(State().generation) {
    MonoClass* component = mono_class_from_name(CoreImage(), "Engine", "Component");
    mIsComponent = component && mono_class_is_subclass_of(type, component, false);
    // With Boss deriving from Enemy, both game classes, and Enemy from Component, the walk stops
    // at Component.
    MonoClass* bound = type;
    while (bound && mono_class_get_image(bound) != CoreImage()) bound = mono_class_get_parent(bound);
    if (bound) mBoundClass = FullNameOf(bound);
    if (bound && bound != type) mAdaptor = AdaptorOf(bound);
    mExtendsComponent = component && bound == component;
}

bool ScriptType::IsInstance(const Object& object) const {
    const auto* backed = dynamic_cast<const ScriptBacked*>(&object);
    // Comparing addresses is enough because Of gives one instance per class.
    return backed && &backed->GetScriptType() == this;
}

bool ScriptType::IsCurrent() const {
    // Each stop and each start raises the generation: a type made in 1 sees 2 after the stop and 3
    // in the next domain, so it never becomes current again.
    return State().domain && mGeneration == State().generation;
}

Ref<Object> ScriptType::Create() const {
    if (!IsCurrent()) throw InvalidOperationError(mFullName + " belongs to a stopped domain.");
    if (mIsComponent) {
        if (mAdaptor) return mAdaptor->make(*this, nullptr);
        // A plain script component stands in for the component base alone: every member that the class inherits from
        // another bound class would take it for an object of that class.
        if (!mExtendsComponent) {
            throw InvalidOperationError(mFullName + " derives from " + mBoundClass + ", which scripts may not extend.");
        }
        return New<ComponentAdapter>(*this);
    }
    if (!mAdaptor) throw InvalidOperationError(mFullName + " is not a class that the host can make.");
    MonoMethod* constructor = mono_class_get_method_from_name(mClass, ".ctor", 0);
    if (!constructor) throw InvalidOperationError(mFullName + " has no constructor without parameters.");
    MonoObject* script = mono_object_new(Domain(), mClass);
    // The constructor of the bound class gives the object its adaptor.
    Invoke(constructor, script, nullptr);
    return Ref<Object>(NativeOf(script));
}

std::span<MonoMethod* const> ScriptType::MethodsFor(const void* table, std::size_t count,
                                                    MonoMethod* (*find)(MonoClass*, const void*, std::size_t)) const {
    const std::lock_guard lock(mMethodsMutex);
    auto [found, added] = mMethods.try_emplace(table);
    // Keyed by the table's address alone, so a table must always come with the same count and
    // find. Null results are kept too. The span outlives the lock because later insertions do not
    // move a map's elements.
    if (added) {
        found->second.reserve(count);
        for (std::size_t index = 0; index < count; ++index) found->second.push_back(find(mClass, table, index));
    }
    return found->second;
}

void ScriptType::Adopt(MonoObject* script) const {
    if (!IsCurrent()) throw InvalidOperationError(mFullName + " belongs to a stopped domain.");
    if (!mAdaptor || mIsComponent) throw InvalidOperationError("Scripts may not make " + mFullName + " with new.");
    // The new adaptor's count now belongs to the script object.
    mAdaptor->make(*this, script);
}

}  // namespace qv::runtime
