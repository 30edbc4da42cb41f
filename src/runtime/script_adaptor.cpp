#include "runtime/script_adaptor.h"

#include <fmt/format.h>
#include <mono/metadata/class.h>

#include "runtime/runtime_state.h"

namespace qv::runtime {
namespace {

std::vector<const AdaptorInfo*>& Registered() {
    static auto& adaptors = *new std::vector<const AdaptorInfo*>;
    return adaptors;
}

// The script's own method: the search stops at the bound classes, whose methods call the native operation.
MonoMethod* ScriptMethodOf(MonoClass* type, const char* name, int parameterCount) {
    for (; type && mono_class_get_image(type) != CoreImage(); type = mono_class_get_parent(type)) {
        if (MonoMethod* method = mono_class_get_method_from_name(type, name, parameterCount)) return method;
    }
    return nullptr;
}

}  // namespace

void AddAdaptors(std::span<const AdaptorInfo> adaptors) {
    for (const AdaptorInfo& adaptor : adaptors) Registered().push_back(&adaptor);
}

const AdaptorInfo* FindAdaptor(std::string_view boundClass) {
    for (const AdaptorInfo* adaptor : Registered()) {
        if (adaptor->boundClass == boundClass) return adaptor;
    }
    return nullptr;
}

std::vector<const AdaptorInfo*> Adaptors() {
    return Registered();
}

ScriptOverrides::ScriptOverrides(Object& native, const ScriptType& type, std::span<const Overridable> table)
    : mNative(native), mType(&type), mTable(table), mEntries(table.size()) {
    // Made without a constructor, as an attached script component is.
    MonoObject* script = mono_object_new(Domain(), type.Class());
    detail::ObjectAccess::Hold(native);
    BindWrapper(script, &native);
    mScript = ScriptHandle(script, true);
}

ScriptOverrides::Call ScriptOverrides::Begin(int index) {
    Entry& entry = mEntries.at(static_cast<std::size_t>(index));
    if (NativeTurn::Take(mNative) || entry.running) return {};
    MonoObject* script = mScript.Target();
    if (!script) return {};
    if (!entry.lookedUp) {
        const Overridable& overridable = mTable[static_cast<std::size_t>(index)];
        entry.method = ScriptMethodOf(mType->Class(), overridable.name, overridable.parameterCount);
        entry.lookedUp = true;
    }
    if (!entry.method) return {};
    entry.running = true;
    return Call(script, entry.method, &entry.running);
}

void ScriptOverrides::ThrowMissing(int index) const {
    const Overridable& overridable = mTable[static_cast<std::size_t>(index)];
    throw NotSupportedError(fmt::format("{} does not implement {} with {} parameters.", mType->FullName(),
                                        overridable.name, overridable.parameterCount));
}

}  // namespace qv::runtime
