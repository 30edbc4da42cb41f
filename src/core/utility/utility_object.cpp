/*
 * Clones a scene object under a parent and drops the placement and layer that came with the
 * source.
 */
#include "core/utility/utility_object.h"

#include "engine/assets/template.h"

namespace qv {

Ref<engine::SceneObject> UtilityObject::CloneObject(const Ref<engine::SceneObject>& parent,
                                                    const Ref<engine::SceneObject>& clone) {
    if (!parent || !clone) return nullptr;
    Ref<engine::SceneObject> copy = engine::Template::Clone(*clone, parent->GetTransform());
    const Ref<engine::Transform> transform = copy->GetTransform();
    // Local values are relative to the parent, so these resets put the copy exactly on it.
    transform->LocalPosition(engine::Vector3(0));
    transform->LocalRotation(engine::kNoRotation);
    transform->LocalScale(engine::Vector3(1));
    copy->Layer(parent->Layer());
    return copy;
}

}  // namespace qv
