#pragma once

#include "base/event.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class SceneObject;
}  // namespace qv::engine

namespace qv::widgets {

/// Springs its panel's object to a local position, moving the clip region the other way so that the view stays and
/// the content slides. It disables itself when it arrives and then raises `onFinished`.
class QV_EXTENSIBLE SpringPanel : public engine::Component {
public:
    SpringPanel() = default;

    /// The local position to reach.
    engine::Vector3 target{};
    /// How fast it closes in: the share of the distance left that remains after a second is e to the minus this.
    float strength = 10;
    Event<> onFinished{this};

    /// Starts a spring to that local position, adding the component if the object has none.
    static Ref<SpringPanel> Begin(engine::SceneObject& object, const engine::Vector3& position, float strength);

protected:
    /// One step of the spring.
    virtual void AdvanceTowardsPosition();
    void OnFrame() override { AdvanceTowardsPosition(); }
    void DropReferences() override;
};

/// The share of the way that a spring of that strength covers in `delta` seconds, from 0 to 1. A strength of 0 or
/// less does not move, and an infinite one arrives at once.
QV_NATIVE float SpringFactor(float strength, float delta);

}  // namespace qv::widgets
