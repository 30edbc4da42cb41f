#include "runtime/component_adapter.h"

#include <mono/metadata/class.h>

#include "runtime/marshal.h"
#include "runtime/runtime_state.h"

namespace qv::runtime {

// The unmanaged thunks of a class's notifications; null where it has none. Made once per class in a domain.
struct ComponentAdapter::Methods {
    void* onCreated;
    void* onStarted;
    void* onFrame;
    void* onFixedStep;
    void* onLateFrame;
    void* onDestroyed;
};

namespace {

void* ThunkOf(MonoClass* type, const char* name) {
    // Down to the script's own classes: the bound classes declare no such methods.
    MonoMethod* method = FindMethod(type, name, 0);
    return method ? mono_method_get_unmanaged_thunk(method) : nullptr;
}

const ComponentAdapter::Methods* MethodsOf(const ScriptType& type) {
    static std::unordered_map<const ScriptType*, std::unique_ptr<ComponentAdapter::Methods>> cache;
    static int generation = 0;
    if (generation != State().generation) {
        cache.clear();
        generation = State().generation;
    }
    auto& methods = cache[&type];
    if (!methods) {
        MonoClass* script = type.Class();
        methods.reset(new ComponentAdapter::Methods{ThunkOf(script, "OnCreated"), ThunkOf(script, "OnStarted"),
                                                    ThunkOf(script, "OnFrame"), ThunkOf(script, "OnFixedStep"),
                                                    ThunkOf(script, "OnLateFrame"), ThunkOf(script, "OnDestroyed")});
    }
    return methods.get();
}

}  // namespace

ComponentAdapter::ComponentAdapter(const ScriptType& type) : mType(&type), mMethods(MethodsOf(type)) {
    // Made without a constructor, as an attached script component is.
    MonoObject* script = mono_object_new(Domain(), type.Class());
    detail::ObjectAccess::Hold(*this);
    BindWrapper(script, this);
    mScript = ScriptHandle(script, true);
}

bool ComponentAdapter::Notify(void* thunk) {
    if (!thunk) return false;
    if (MonoObject* script = mScript.Target()) CallThunk<void>(thunk, script);
    return true;
}

void ComponentAdapter::OnCreated() {
    Notify(mMethods->onCreated);
}

void ComponentAdapter::OnStarted() {
    Notify(mMethods->onStarted);
}

void ComponentAdapter::OnDestroyed() {
    Notify(mMethods->onDestroyed);
}

void ComponentAdapter::DropReferences() {
    // The script object may go now, and its wrapper's count with it.
    mScript.Reset();
}

void ComponentAdapter::OnFixedStep() {
    if (!Notify(mMethods->onFixedStep)) Decline(engine::Recurring::FixedStep);
}

void ComponentAdapter::OnFrame() {
    if (!Notify(mMethods->onFrame)) Decline(engine::Recurring::Frame);
}

void ComponentAdapter::OnLateFrame() {
    if (!Notify(mMethods->onLateFrame)) Decline(engine::Recurring::LateFrame);
}

}  // namespace qv::runtime
