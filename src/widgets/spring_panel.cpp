/*
 * Closes a share of the remaining distance to `target` at each step; `Begin` sets the goal and
 * enables the component, and arrival disables it again.
 */
#include "widgets/spring_panel.h"

#include <cmath>

#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "widgets/panel.h"

namespace qv::widgets {

using namespace engine;

// Steps compound evenly at any frame rate: at strength 10, one step of 0.1 s covers 1 - e^-1,
// about 0.63, and so do two of 0.05 s. The negated tests also catch NaN.
float SpringFactor(float strength, float delta) {
    if (!(strength > 0) || !(delta > 0)) return 0;
    const float factor = 1 - std::exp(-strength * delta);
    return std::isfinite(factor) ? factor : 1;
}

Ref<SpringPanel> SpringPanel::Begin(SceneObject& object, const Vector3& position, float strength) {
    Ref<SpringPanel> spring = object.FindOrAttachComponent<SpringPanel>();
    spring->target = position;
    spring->strength = strength;
    spring->Enabled(true);
    return spring;
}

void SpringPanel::AdvanceTowardsPosition() {
    const Ref<Transform>& transform = GetTransform();
    const Vector3 before = transform->LocalPosition();
    const float factor = SpringFactor(strength, Time::UnscaledDelta());
    Vector3 after = before + (target - before) * factor;
    // The approach only ever covers a share of what is left, so the last half unit is jumped.
    const bool arrived = glm::length(target - after) < 0.5f;
    if (arrived) after = target;
    const Vector3 delta = after - before;
    const Ref<Panel> panel = Owner()->FindComponent<Panel>();
    if (panel) {
        panel->MoveBy(Vector2(delta));
    } else {
        transform->LocalPosition(after);
    }
    if (!arrived) return;
    // Disabled before the event, so that a handler can call `Begin` again and the spring stays
    // enabled.
    Enabled(false);
    onFinished();
}

void SpringPanel::DropReferences() {
    onFinished = {};
}

}  // namespace qv::widgets
