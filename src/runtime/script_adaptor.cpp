#include "runtime/script_adaptor.h"

#include <atomic>

#include <fmt/format.h>
#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/mono-gc.h>

#include "runtime/runtime_state.h"
#include "runtime/script_callback.h"

// The collector's toggle references, which its public headers leave out.
extern "C" {
enum MonoToggleRefStatus { MONO_TOGGLE_REF_DROP, MONO_TOGGLE_REF_STRONG, MONO_TOGGLE_REF_WEAK };
void mono_gc_toggleref_register_callback(MonoToggleRefStatus (*callback)(MonoObject* object));
void mono_gc_toggleref_add(MonoObject* object, mono_bool strongRef);
}

namespace qv::runtime {
namespace {

std::atomic<bool> gDropAdopted{false};

// Called by the collector while the world stands still: it reads a count and allocates nothing.
MonoToggleRefStatus AdoptedStatus(MonoObject* script) {
    if (gDropAdopted.load(std::memory_order_relaxed)) return MONO_TOGGLE_REF_DROP;
    const Object* native = NativeOf(script);
    if (!native) return MONO_TOGGLE_REF_DROP;
    // One count is the wrapper's own.
    return detail::ObjectAccess::Count(*native) > 1 ? MONO_TOGGLE_REF_STRONG : MONO_TOGGLE_REF_WEAK;
}

std::vector<const AdaptorInfo*>& Registered() {
    static auto& adaptors = *new std::vector<const AdaptorInfo*>;
    return adaptors;
}

// Whether the method takes the parameter types of the overload that `overridable` names.
bool TakesParameters(MonoMethod* method, const Overridable& overridable) {
    MonoMethodSignature* signature = mono_method_signature(method);
    if (!signature || static_cast<int>(mono_signature_get_param_count(signature)) != overridable.parameterCount) {
        return false;
    }
    char* described = mono_signature_get_desc(signature, true);
    const bool same = described && std::string_view(described) == overridable.parameters;
    mono_free(described);
    return same;
}

// The method of one class that takes the operation over, declared there; null if it has none.
MonoMethod* DeclaredMethod(MonoClass* type, const Overridable& overridable) {
    if (!overridable.parameters) {
        return mono_class_get_method_from_name(type, overridable.name, overridable.parameterCount);
    }
    void* walk = nullptr;
    while (MonoMethod* method = mono_class_get_methods(type, &walk)) {
        if (std::string_view(mono_method_get_name(method)) == overridable.name &&
            TakesParameters(method, overridable)) {
            return method;
        }
    }
    return nullptr;
}

// The script's own method: the search stops at the bound classes, whose methods call the native operation.
MonoMethod* ScriptMethodOf(MonoClass* type, const void* table, std::size_t index) {
    const Overridable& overridable = static_cast<const Overridable*>(table)[index];
    for (; type && mono_class_get_image(type) != CoreImage(); type = mono_class_get_parent(type)) {
        if (MonoMethod* method = DeclaredMethod(type, overridable)) return method;
    }
    return nullptr;
}

}  // namespace

void AddAdaptors(std::span<const AdaptorInfo> adaptors) {
    for (const AdaptorInfo& adaptor : adaptors) Registered().push_back(&adaptor);
}

std::vector<const AdaptorInfo*> Adaptors() {
    return Registered();
}

void ScriptOverrides::Call::DelegateArguments(MonoMethod* method, void** arguments) {
    void* walk = nullptr;
    for (std::size_t index = 0; MonoType* parameter = mono_signature_get_params(mono_method_signature(method), &walk);
         ++index) {
        MonoClass* type = mono_class_from_mono_type(parameter);
        auto* given = static_cast<MonoObject*>(arguments[index]);
        if (given && mono_class_is_delegate(type) && !mono_object_isinst(given, type)) {
            arguments[index] = DelegateOver(given, type);
        }
    }
}

ScriptOverrides::ScriptOverrides(Object& native, const ScriptType& type, std::span<const Overridable> table)
    : mNative(native), mType(&type), mTable(table), mEntries(table.size()) {
    // Made without a constructor, as an attached script component is.
    MonoObject* script = mono_object_new(Domain(), type.Class());
    detail::ObjectAccess::Hold(native);
    BindWrapper(script, &native);
    mScript = ScriptHandle(script, true);
}

ScriptOverrides::ScriptOverrides(Object& native, const ScriptType& type, std::span<const Overridable> table,
                                 MonoObject* script)
    : mNative(native), mType(&type), mTable(table), mEntries(table.size()), mAdopted(true) {
    detail::ObjectAccess::Hold(native);
    BindWrapper(script, &native);
    // The wrapper's link is weak; the collector asks `AdoptedStatus` whether native code needs the object kept.
    mono_gc_toggleref_add(script, true);
}

MonoObject* ScriptOverrides::ScriptObject() const {
    if (!mAdopted) return mScript.Target();
    const std::uint32_t link = detail::ObjectAccess::ScriptLink(mNative);
    if (link == 0 || !mType->IsCurrent()) return nullptr;
    return mono_gchandle_get_target(link);
}

ScriptOverrides::Call ScriptOverrides::Begin(int index) {
    Entry& entry = mEntries.at(static_cast<std::size_t>(index));
    if (NativeTurn::Take(mNative) || entry.running) return {};
    MonoObject* script = ScriptObject();
    if (!script) return {};
    // Found once for the class, whether or not it has the method.
    if (!mMethods.data()) mMethods = mType->MethodsFor(mTable.data(), mTable.size(), &ScriptMethodOf);
    MonoMethod* method = mMethods[static_cast<std::size_t>(index)];
    if (!method) return {};
    entry.running = true;
    return Call(script, method, &entry.running);
}

void ScriptOverrides::ThrowMissing(int index) const {
    const Overridable& overridable = mTable[static_cast<std::size_t>(index)];
    throw NotSupportedError(fmt::format("can't find the method: {}.{}:{}, paramCount={}", mType->FullName(),
                                        overridable.name, mType->BoundClassName(), overridable.parameterCount));
}

void WatchAdoptedObjects() {
    mono_gc_toggleref_register_callback(&AdoptedStatus);
}

void DropAdopted() {
    // A collection now takes them out of the collector's list, which must not outlive their domain.
    gDropAdopted = true;
    mono_gc_collect(mono_gc_max_generation());
    gDropAdopted = false;
}

}  // namespace qv::runtime
