#include "widgets/event_listener.h"

#include <vector>

#include "engine/world/scene_object.h"

namespace qv::widgets {

using namespace engine;

Ref<EventListener> EventListener::Get(SceneObject& object) {
    return object.FindOrAttachComponent<EventListener>();
}

bool EventListener::ReceiveMessage(std::string_view name, const qv::Value& argument) {
    if (!IsActiveAndEnabled()) return Component::ReceiveMessage(name, argument);
    if (name == "OnClick") {
        onClick();
    } else if (name == "OnPress") {
        onPress(argument.As<bool>());
    } else if (name == "OnHover") {
        onHover(argument.As<bool>());
    } else if (name == "OnDragStart") {
        onDragStart();
    } else if (name == "OnDrag") {
        onDrag(argument.Is<Vector2>() ? argument.As<Vector2>() : Vector2(0, 0));
    } else if (name == "OnDragEnd") {
        onDragEnd();
    } else if (name == "OnDragOver") {
        onDragOver(argument.As<Ref<SceneObject>>());
    } else if (name == "OnDragOut") {
        onDragOut(argument.As<Ref<SceneObject>>());
    } else {
        return Component::ReceiveMessage(name, argument);
    }
    return true;
}

void EventListener::DropReferences() {
    onClick = {};
    onPress = {};
    onHover = {};
    onDragStart = {};
    onDrag = {};
    onDragEnd = {};
    onDragOver = {};
    onDragOut = {};
}

bool EventDelegate::Execute() {
    if (callback) {
        callback();
        return true;
    }
    if (!target || methodName.empty()) return false;
    target->SendMessage(methodName);
    return true;
}

void EventDelegate::Execute(const Ref<List<Ref<EventDelegate>>>& list) {
    if (!list) return;
    // A handler may change the list.
    std::vector<Ref<EventDelegate>> snapshot;
    for (const Ref<EventDelegate>& entry : *list) snapshot.push_back(entry);
    for (const Ref<EventDelegate>& entry : snapshot) {
        if (!entry || !entry->Execute() || !entry->oneShot) continue;
        const int index = list->IndexOf(entry);
        if (index >= 0) list->RemoveAt(index);
    }
}

Ref<EventDelegate> EventDelegate::Add(List<Ref<EventDelegate>>& list, const Callback<void()>& callback, bool oneShot) {
    for (const Ref<EventDelegate>& entry : list) {
        if (entry && entry->callback == callback) return entry;
    }
    const auto entry = New<EventDelegate>();
    entry->callback = callback;
    entry->oneShot = oneShot;
    list.Add(entry);
    return entry;
}

bool EventDelegate::Remove(List<Ref<EventDelegate>>& list, const Callback<void()>& callback) {
    bool removed = false;
    for (int i = list.Count() - 1; i >= 0; --i) {
        const Ref<EventDelegate> entry = list[i];
        if (entry && entry->callback == callback) {
            list.RemoveAt(i);
            removed = true;
        }
    }
    return removed;
}

}  // namespace qv::widgets
