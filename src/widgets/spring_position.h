#pragma once

#include "base/event.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class SceneObject;
}  // namespace qv::engine

namespace qv::widgets {

/// Springs its object to a position, on the interface's clock, then disables itself and raises `onFinished`.
class QV_EXTENSIBLE SpringPosition : public engine::Component {
public:
    SpringPosition() = default;

    engine::Vector3 target{};
    /// See `SpringFactor`.
    float strength = 10;
    /// The target is a world position rather than a local one.
    bool worldSpace = false;
    Event<> onFinished{this};

    /// Starts a spring to that local position, adding the component if the object has none.
    static Ref<SpringPosition> Begin(engine::SceneObject& object, const engine::Vector3& position, float strength);

protected:
    void OnFrame() override;
    void DropReferences() override { onFinished = {}; }
};

}  // namespace qv::widgets
