#pragma once

#include <string>

#include "base/callback.h"
#include "base/list.h"
#include "base/value.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class SceneObject;
}  // namespace qv::engine

namespace qv::widgets {

/// Hands the pointer's messages to its object to callbacks, each with the object.
class QV_SCRIPT EventListener final : public engine::Component {
public:
    using ObjectCallback = Callback<void(const Ref<engine::SceneObject>& object)>;
    using FlagCallback = Callback<void(const Ref<engine::SceneObject>& object, bool state)>;
    using DeltaCallback = Callback<void(const Ref<engine::SceneObject>& object, const engine::Vector2& delta)>;

    EventListener() = default;

    /// Whatever the script wants to keep with the object.
    Value parameter;
    ObjectCallback onClick;
    FlagCallback onPress;
    FlagCallback onHover;
    ObjectCallback onDragStart;
    DeltaCallback onDrag;
    ObjectCallback onDragEnd;

    /// The object's listener, attached if it has none.
    static Ref<EventListener> Get(engine::SceneObject& object);

    QV_NATIVE bool ReceiveMessage(std::string_view name, const Value& argument) override;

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
