#pragma once

#include "engine/world/scene_object.h"

namespace qv {

class QV_SCRIPT UIStaticMethod {
public:
    UIStaticMethod() = delete;

    /// Sets the object's own flag only when it differs, so that an object already in that state is not touched.
    static void CustomActive(const Ref<engine::SceneObject>& object, bool visible) {
        if (object && object->ActiveSelf() != visible) object->SetActive(visible);
    }
    static void CustomActive(const Ref<engine::Component>& component, bool visible) {
        if (component) CustomActive(component->Owner(), visible);
    }
};

}  // namespace qv
