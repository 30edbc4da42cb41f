/*
 * Moves an object toward `target` by the share that `SpringFactor` gives for each step, in world
 * or local space, and stops itself on arrival.
 */
#include "widgets/spring_position.h"

#include "engine/world/scene_object.h"
#include "widgets/spring_panel.h"
#include "widgets/widget_tools.h"

namespace qv::widgets {

using namespace engine;

Ref<SpringPosition> SpringPosition::Begin(SceneObject& object, const Vector3& position, float strength) {
    Ref<SpringPosition> spring = object.FindOrAttachComponent<SpringPosition>();
    spring->target = position;
    spring->strength = strength;
    // The component may be one left from an earlier spring, so the flag is reset; for a world
    // target, set it after this call.
    spring->worldSpace = false;
    spring->Enabled(true);
    return spring;
}

void SpringPosition::OnFrame() {
    Transform& transform = *GetTransform();
    const Vector3 before = worldSpace ? transform.Position() : transform.LocalPosition();
    Vector3 after = before + (target - before) * SpringFactor(strength, RealTime::Delta());
    const bool arrived = glm::length(target - after) < 0.01f;
    if (arrived) after = target;
    if (worldSpace) {
        transform.Position(after);
    } else {
        transform.LocalPosition(after);
    }
    if (!arrived) return;
    // Comes before the event, or it would undo a `Begin` made by a handler.
    Enabled(false);
    onFinished();
}

}  // namespace qv::widgets
