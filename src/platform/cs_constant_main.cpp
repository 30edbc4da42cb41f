/*
 * Answers the client-wide queries that need a look-up, from the settings, the channel's
 * configuration or the scene.
 */
#include "platform/cs_constant_main.h"

#include "core/settings.h"
#include "engine/world/scene_object.h"
#include "platform/qu_dao_constant.h"
#include "widgets/event_camera.h"

namespace qv {

int CSConstantMain::YvTMGSDKAppId() {
    return Settings::Current().voiceAppId;
}

const std::string& CSConstantMain::YvTMGSDKKey() {
    return Settings::Current().voiceKey;
}

int CSConstantMain::platformid() {
    const Ref<QuDaoConfig> platform = QuDaoConstant::GetPlatformData();
    // Without a configuration the id reads 1, so callers cannot tell that case from a real 1.
    return platform ? platform->platformID : 1;
}

int CSConstantMain::over18Flag() {
    return QuDaoConstant::over18Flag();
}

void CSConstantMain::over18Flag(int value) {
    QuDaoConstant::over18Flag(value);
}

Ref<engine::Transform> CSConstantMain::GetRoot() {
    // Only a found transform is kept; while there is none, the next call searches again.
    if (root) return root;
    if (const auto camera = engine::SceneObject::Find("UI Root/Camera")) {
        root = camera->GetTransform();
    } else if (const auto eventCamera = widgets::EventCamera::Current()) {
        root = eventCamera->GetTransform();
    }
    return root;
}

}  // namespace qv
