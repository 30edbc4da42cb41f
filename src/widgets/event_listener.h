#pragma once

#include "base/callback.h"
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

}  // namespace qv::widgets
