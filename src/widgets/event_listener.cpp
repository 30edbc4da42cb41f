/*
 * Passes interface events on to callbacks that other code supplies. `EventListener` receives an
 * object's messages by name and calls the one callback set for that kind, with the object and any
 * argument. `EventDelegate` serves lists instead: its static methods add, remove and run entries,
 * each a callback or a message to a target.
 */
#include "widgets/event_listener.h"

#include <vector>

#include "engine/input/widget_message.h"
#include "engine/world/scene_object.h"

namespace qv::widgets {

Ref<EventListener> EventListener::Get(engine::SceneObject& object) {
    return object.FindOrAttachComponent<EventListener>();
}

bool EventListener::ReceiveMessage(std::string_view name, const Value& argument) {
    // Copied first: a handler may replace itself.
    const Ref<engine::SceneObject> object = Owner();
    // A kind listed here counts as handled even when its callback is not set.
    switch (engine::WidgetMessageOf(name)) {
        case engine::WidgetMessage::Click: ObjectCallback(onClick).InvokeIfSet(object); return true;
        case engine::WidgetMessage::Press: FlagCallback(onPress).InvokeIfSet(object, argument.As<bool>()); return true;
        case engine::WidgetMessage::Hover: FlagCallback(onHover).InvokeIfSet(object, argument.As<bool>()); return true;
        case engine::WidgetMessage::DragStart: ObjectCallback(onDragStart).InvokeIfSet(object); return true;
        case engine::WidgetMessage::Drag:
            DeltaCallback(onDrag).InvokeIfSet(object, argument.As<engine::Vector2>());
            return true;
        case engine::WidgetMessage::DragEnd: ObjectCallback(onDragEnd).InvokeIfSet(object); return true;
        // Other messages, such as those for a drag passing over, are left to the base class.
        default: return Component::ReceiveMessage(name, argument);
    }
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

bool EventDelegate::Execute() {
    // The callback takes precedence over the target and method name. The result says whether the
    // entry had something to call, not whether the target reacted.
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
    // An entry that a handler adds waits for the next run, and one that it removes still runs in
    // this one.
    for (const Ref<EventDelegate>& entry : snapshot) {
        if (!entry || !entry->Execute() || !entry->oneShot) continue;
        // Looked up after the call, since the handler may have shifted or removed the entry. A
        // one-shot entry that had nothing to call stays in the list.
        const int index = list->IndexOf(entry);
        if (index >= 0) list->RemoveAt(index);
    }
}

Ref<EventDelegate> EventDelegate::Add(List<Ref<EventDelegate>>& list, const Callback<void()>& callback, bool oneShot) {
    for (const Ref<EventDelegate>& entry : list) {
        // A callback is held once: adding it again returns the first entry, whose `oneShot` stays
        // as it was.
        if (entry && entry->callback == callback) return entry;
    }
    auto entry = New<EventDelegate>();
    entry->callback = callback;
    entry->oneShot = oneShot;
    list.Add(entry);
    return entry;
}

bool EventDelegate::Remove(List<Ref<EventDelegate>>& list, const Callback<void()>& callback) {
    bool removed = false;
    // Going backwards, a removal does not shift the entries still to be visited.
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
