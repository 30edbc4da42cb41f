/*
 * Carries callbacks across the script boundary in both directions. A table of weak references lets
 * repeated reads of one native callable find the same native object, `DelegateOver` has the core
 * assembly make a delegate over such an object, and `ScriptDelegate` calls a script's delegate
 * from native code, converting callback arguments on the way.
 */
#include "runtime/script_callback.h"

#include <unordered_map>

#include <mono/metadata/class.h>

#include "runtime/runtime_state.h"
#include "runtime/script_runtime_detail.h"

namespace qv::runtime {
namespace {

// A callable cannot go while its native callable lives, since that holds it, so its address is not reused meanwhile.
std::unordered_map<const Object*, Weak<NativeCallableBase>>& NativeCallables() {
    static auto& known = *new std::unordered_map<const Object*, Weak<NativeCallableBase>>;
    return known;
}

}  // namespace

Ref<NativeCallableBase> KnownNativeCallable(const Object& callable) {
    const auto found = NativeCallables().find(&callable);
    return found == NativeCallables().end() ? nullptr : found->second.Lock();
}

void RememberNativeCallable(const Object& callable, NativeCallableBase& native) {
    auto& known = NativeCallables();
    static std::size_t pruneAt = 64;
    // Dead entries go only when the table reaches the threshold, which then becomes twice the
    // survivors but at least 64: 50 left of 64 give 100, 20 left give 64.
    if (known.size() >= pruneAt) {
        std::erase_if(known, [](const auto& entry) { return !entry.second.Lock(); });
        pruneAt = std::max<std::size_t>(64, known.size() * 2);
    }
    // Assignment replaces a dead entry left under a reused address.
    known[&callable] = Weak<NativeCallableBase>(&native);
}

MonoObject* DelegateOver(MonoObject* native, MonoClass* type) {
    static MonoMethod* method = nullptr;
    static int generation = -1;
    // The method comes from one generation's core image, so it is looked up again when the
    // generation changes; -1 differs from the starting 0 and forces the first lookup.
    if (generation != State().generation) {
        MonoClass* callbacks = mono_class_from_name(CoreImage(), "Engine", "NativeCallback");
        method = callbacks ? FindMethod(callbacks, "Over", 2) : nullptr;
        if (!method) throw InvalidDataError("The core assembly has no Engine.NativeCallback.Over.");
        generation = State().generation;
    }
    void* arguments[] = {native, mono_type_get_object(Domain(), mono_class_get_type(type))};
    return ::qv::runtime::Invoke(method, nullptr, arguments);
}

ScriptDelegate::ScriptDelegate(MonoObject* delegate)
    : mDelegate(delegate), mInvoke(mono_get_delegate_invoke(mono_object_get_class(delegate))) {
    MonoMethodSignature* signature = mono_method_signature(mInvoke);
    void* walk = nullptr;
    bool any = false;
    while (MonoType* parameter = mono_signature_get_params(signature, &walk)) {
        MonoClass* type = mono_class_from_mono_type(parameter);
        const bool takesDelegate = mono_class_is_delegate(type) != 0;
        mDelegateParameters.push_back(takesDelegate ? type : nullptr);
        any = any || takesDelegate;
    }
    // An empty list spares `Call` its loop. Parameters (int, Action, string) give null, Action,
    // null, while (int, string) give an empty list.
    if (!any) mDelegateParameters.clear();
}

MonoObject* ScriptDelegate::Call(void** arguments) const {
    MonoObject* delegate = mDelegate.Target();
    if (!delegate) return nullptr;
    for (std::size_t index = 0; index < mDelegateParameters.size(); ++index) {
        MonoClass* type = mDelegateParameters[index];
        auto* given = static_cast<MonoObject*>(arguments[index]);
        // `type` is tested first because the slot of a value-type parameter points at raw bytes,
        // not at an object.
        if (type && given && !mono_object_isinst(given, type)) arguments[index] = DelegateOver(given, type);
    }
    return ::qv::runtime::Invoke(mInvoke, delegate, arguments);
}

bool ScriptDelegate::Equals(const ScriptDelegate& other) const {
    MonoObject* delegate = mDelegate.Target();
    MonoObject* otherDelegate = other.mDelegate.Target();
    // Two delegates that are both gone count as equal; one gone and one live do not.
    if (!delegate || !otherDelegate) return delegate == otherDelegate;
    MonoMethod* equals = FindMethod(mono_object_get_class(delegate), "Equals", 1);
    void* arguments[] = {otherDelegate};
    MonoObject* same = ::qv::runtime::Invoke(equals, delegate, arguments);
    return same && *static_cast<MonoBoolean*>(mono_object_unbox(same)) != 0;
}

}  // namespace qv::runtime
