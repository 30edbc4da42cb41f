#include "runtime/script_type.h"

#include <mono/metadata/class.h>
#include <mono/metadata/reflection.h>

#include "base/type_registry.h"
#include "runtime/component_adapter.h"
#include "runtime/marshal.h"
#include "runtime/runtime_state.h"
#include "runtime/script_adaptor.h"

namespace qv::runtime {
namespace {

std::string FullNameOf(MonoClass* type) {
    const std::string space = mono_class_get_namespace(type);
    const std::string name = mono_class_get_name(type);
    if (MonoClass* outer = mono_class_get_nesting_type(type)) return FullNameOf(outer) + "." + name;
    return space.empty() ? name : space + "." + name;
}

}  // namespace

Ref<ScriptType> ScriptType::Of(MonoClass* type) {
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
    return *Of(found);
}

ScriptType::ScriptType(MonoClass* type) : mClass(type), mFullName(FullNameOf(type)), mGeneration(State().generation) {
    MonoClass* component = mono_class_from_name(CoreImage(), "Engine", "Component");
    mIsComponent = component && mono_class_is_subclass_of(type, component, false);
    MonoClass* bound = type;
    while (bound && mono_class_get_image(bound) != CoreImage()) bound = mono_class_get_parent(bound);
    if (bound && bound != type) mAdaptor = FindAdaptor(FullNameOf(bound));
}

bool ScriptType::IsInstance(const Object& object) const {
    const auto* backed = dynamic_cast<const ScriptBacked*>(&object);
    return backed && &backed->GetScriptType() == this;
}

Ref<Object> ScriptType::Create() const {
    if (mGeneration != State().generation) throw InvalidOperationError(mFullName + " belongs to a stopped domain.");
    if (!mIsComponent) throw InvalidOperationError(mFullName + " is not a component that the host can make.");
    if (mAdaptor) return mAdaptor->make(*this);
    return New<ComponentAdapter>(*this);
}

}  // namespace qv::runtime
