#include "runtime/component_adapter.h"

#include <array>
#include <iterator>
#include <memory>
#include <string>

#include <mono/metadata/class.h>

#include "engine/input/widget_message.h"
#include "runtime/marshal.h"
#include "runtime/runtime_state.h"
#include "runtime/script_runtime_detail.h"

namespace qv::runtime {

namespace {

using engine::WidgetMessage;

// The widget messages that reach a script component, and the parameter count of its method of each.
struct ScriptMessage {
    WidgetMessage kind;
    int parameterCount;
};

constexpr ScriptMessage kWidgetMessages[] = {
    {WidgetMessage::ToggleClick, 1}, {WidgetMessage::DragStart, 0}, {WidgetMessage::Drag, 1},
    {WidgetMessage::DragEnd, 0},     {WidgetMessage::Press, 1},     {WidgetMessage::Hover, 1},
    {WidgetMessage::Click, 0},
};
constexpr std::size_t kWidgetMessageCount = std::size(kWidgetMessages);

}  // namespace

// The unmanaged thunks of a class's notifications, and its methods of the widget messages; null where it has none.
// Made once per class in a domain.
struct ComponentAdapter::Methods {
    void* onCreated;
    void* onStarted;
    void* onFrame;
    void* onFixedStep;
    void* onLateFrame;
    void* onDestroyed;
    std::array<MonoMethod*, kWidgetMessageCount> messages;
};

namespace {

// Whether the method's one parameter takes the argument as it is: a value type only from a box of its own class.
bool Takes(MonoMethod* method, MonoObject* argument) {
    void* iterator = nullptr;
    MonoType* parameter = mono_signature_get_params(mono_method_signature(method), &iterator);
    MonoClass* type = mono_class_from_mono_type(parameter);
    if (!mono_type_is_reference(parameter)) return argument && mono_object_get_class(argument) == type;
    return !argument || mono_object_isinst(argument, type);
}

void* ThunkOf(MonoClass* type, const char* name) {
    // Down to the script's own classes: the bound classes declare no such methods.
    MonoMethod* method = FindMethod(type, name, 0);
    return method ? mono_method_get_unmanaged_thunk(method) : nullptr;
}

// A component may outlive its domain, so it shares its class's methods with the cache, which a new domain empties.
std::shared_ptr<const ComponentAdapter::Methods> MethodsOf(const ScriptType& type) {
    static std::unordered_map<const ScriptType*, std::shared_ptr<ComponentAdapter::Methods>> cache;
    static int generation = 0;
    if (generation != State().generation) {
        cache.clear();
        generation = State().generation;
    }
    auto& methods = cache[&type];
    if (!methods) {
        MonoClass* script = type.Class();
        methods = std::make_shared<ComponentAdapter::Methods>(ComponentAdapter::Methods{ThunkOf(script, "OnCreated"),
                                                                                        ThunkOf(script, "OnStarted"),
                                                                                        ThunkOf(script, "OnFrame"),
                                                                                        ThunkOf(script, "OnFixedStep"),
                                                                                        ThunkOf(script, "OnLateFrame"),
                                                                                        ThunkOf(script, "OnDestroyed"),
                                                                                        {}});
        for (std::size_t index = 0; index < kWidgetMessageCount; ++index) {
            const std::string name(NameOf(kWidgetMessages[index].kind));
            methods->messages[index] = FindMethod(script, name.c_str(), kWidgetMessages[index].parameterCount);
        }
    }
    return methods;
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

bool ComponentAdapter::ReceiveMessage(std::string_view name, const Value& argument) {
    const WidgetMessage kind = engine::WidgetMessageOf(name);
    std::size_t index = 0;
    while (index < kWidgetMessageCount && kWidgetMessages[index].kind != kind) ++index;
    MonoObject* script = mScript.Target();
    if (index == kWidgetMessageCount || !script || !mMethods->messages[index]) {
        return Component::ReceiveMessage(name, argument);
    }
    MonoMethod* method = mMethods->messages[index];
    if (kWidgetMessages[index].parameterCount == 0) {
        Invoke(method, script, nullptr);
        return true;
    }
    MonoObject* boxed = ToScriptObject(argument);
    if (!Takes(method, boxed)) return Component::ReceiveMessage(name, argument);
    void* arguments[] = {boxed && mono_class_is_valuetype(mono_object_get_class(boxed)) ? mono_object_unbox(boxed)
                                                                                        : boxed};
    Invoke(method, script, arguments);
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
