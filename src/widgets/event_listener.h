#pragma once

#include <string>

#include "base/callback.h"
#include "base/event.h"
#include "base/list.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class SceneObject;
}  // namespace qv::engine

namespace qv::widgets {

/// Raises an event for each message that the event camera sends its object, for code that would rather not be a
/// component of that object.
class QV_SCRIPT EventListener : public engine::Component {
public:
    EventListener() = default;

    Event<> onClick{this};
    Event<bool> onPress{this};
    Event<bool> onHover{this};
    Event<> onDragStart{this};
    Event<engine::Vector2> onDrag{this};
    Event<> onDragEnd{this};
    /// With the dragged object.
    Event<Ref<engine::SceneObject>> onDragOver{this};
    Event<Ref<engine::SceneObject>> onDragOut{this};

    /// The object's listener, added if it has none.
    static Ref<EventListener> Get(engine::SceneObject& object);

    QV_NATIVE bool ReceiveMessage(std::string_view name, const qv::Value& argument) override;

protected:
    void DropReferences() override;
};

/// A handler that a template can hold: a callback, or else a message to send to an object.
class QV_SCRIPT EventDelegate final : public Object {
public:
    EventDelegate() = default;

    Callback<void()> callback;
    Ref<engine::SceneObject> target;
    std::string methodName;
    /// Removed from its list after its first call.
    bool oneShot = false;

    /// Whether it has something to call.
    QV_PROPERTY bool IsValid() const { return callback || (target && !methodName.empty()); }
    /// Calls it; whether it had something to call.
    bool Execute();

    /// Calls each valid one in order, over a snapshot, and removes the one-shot ones that it called.
    static void Execute(const Ref<List<Ref<EventDelegate>>>& list);
    /// Adds a callback unless an equal one is there.
    static Ref<EventDelegate> Add(List<Ref<EventDelegate>>& list, const Callback<void()>& callback, bool oneShot);
    /// Removes the ones with an equal callback; whether there were any.
    static bool Remove(List<Ref<EventDelegate>>& list, const Callback<void()>& callback);
};

}  // namespace qv::widgets
