/*
 * Reads the voice service's identifiers from the current settings on each call, and looks up the
 * interface camera's transform when first asked.
 */
#include "core/cs_constant_main.h"

#include "core/settings.h"
#include "engine/world/scene_object.h"

namespace qv {

int CSConstantMain::YvTMGSDKAppId() {
    return Settings::Current().voiceAppId;
}

const std::string& CSConstantMain::YvTMGSDKKey() {
    return Settings::Current().voiceKey;
}

Ref<engine::Transform> CSConstantMain::GetRoot() {
    if (!root) {
        // A failed search leaves `root` null, so the next call searches again.
        const auto camera = engine::SceneObject::Find("UI Root/Camera");
        root = camera ? camera->GetTransform() : nullptr;
    }
    return root;
}

}  // namespace qv
