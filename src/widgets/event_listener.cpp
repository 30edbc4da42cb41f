#include "widgets/event_listener.h"

#include "engine/world/scene_object.h"

namespace qv::widgets {

Ref<EventListener> EventListener::Get(engine::SceneObject& object) {
    return object.FindOrAttachComponent<EventListener>();
}

bool EventListener::ReceiveMessage(std::string_view name, const Value& argument) {
    // Copied first: a handler may replace itself.
    const Ref<engine::SceneObject> object = Owner();
    if (name == "OnClick") {
        const ObjectCallback handler = onClick;
        handler.InvokeIfSet(object);
    } else if (name == "OnPress") {
        const FlagCallback handler = onPress;
        handler.InvokeIfSet(object, argument.As<bool>());
    } else if (name == "OnHover") {
        const FlagCallback handler = onHover;
        handler.InvokeIfSet(object, argument.As<bool>());
    } else if (name == "OnDragStart") {
        const ObjectCallback handler = onDragStart;
        handler.InvokeIfSet(object);
    } else if (name == "OnDrag") {
        const DeltaCallback handler = onDrag;
        handler.InvokeIfSet(object, argument.As<engine::Vector2>());
    } else if (name == "OnDragEnd") {
        const ObjectCallback handler = onDragEnd;
        handler.InvokeIfSet(object);
    } else {
        return Component::ReceiveMessage(name, argument);
    }
    return true;
}

void EventListener::DropReferences() {
    parameter = {};
    onClick = nullptr;
    onPress = nullptr;
    onHover = nullptr;
    onDragStart = nullptr;
    onDrag = nullptr;
    onDragEnd = nullptr;
}

}  // namespace qv::widgets
