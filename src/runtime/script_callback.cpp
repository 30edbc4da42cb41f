#include "runtime/script_callback.h"

#include <vector>

#include <mono/metadata/class.h>

#include "runtime/script_runtime_detail.h"

namespace qv::runtime {

ScriptDelegate::ScriptDelegate(MonoObject* delegate)
    : mDelegate(delegate), mInvoke(mono_get_delegate_invoke(mono_object_get_class(delegate))) {}

Value ScriptDelegate::Invoke(std::span<const Value> arguments) const {
    MonoObject* delegate = mDelegate.Target();
    if (!delegate) return {};
    std::vector<void*> boxed;
    boxed.reserve(arguments.size());
    MonoMethodSignature* signature = mono_method_signature(mInvoke);
    void* iterator = nullptr;
    for (const Value& argument : arguments) {
        MonoObject* object = ToScriptObject(argument);
        MonoType* parameter = mono_signature_get_params(signature, &iterator);
        // Value types are unboxed for the call; objects go as they are.
        boxed.push_back(object && !mono_type_is_reference(parameter) ? mono_object_unbox(object) : object);
    }
    return FromScriptObject(::qv::runtime::Invoke(mInvoke, delegate, boxed.data()));
}

bool ScriptDelegate::Equals(const ScriptDelegate& other) const {
    MonoObject* delegate = mDelegate.Target();
    MonoObject* otherDelegate = other.mDelegate.Target();
    if (!delegate || !otherDelegate) return delegate == otherDelegate;
    MonoMethod* equals = FindMethod(mono_object_get_class(delegate), "Equals", 1);
    void* arguments[] = {otherDelegate};
    MonoObject* same = ::qv::runtime::Invoke(equals, delegate, arguments);
    return same && *static_cast<MonoBoolean*>(mono_object_unbox(same)) != 0;
}

}  // namespace qv::runtime
