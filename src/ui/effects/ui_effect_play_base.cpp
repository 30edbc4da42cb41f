/*
 * Holds what the effect players share: requesting a resource, giving it back, and returning the
 * player to its pool. Players keep the path of what they show in mPath, and Destroy drives the
 * teardown through the virtual DestroyEffect.
 */
#include "ui/effects/ui_effect_play_base.h"

#include "resources/cs_resource_manager.h"
#include "resources/resource_type.h"
#include "ui/effects/effect_main_manager.h"

namespace qv {

void UIEffectPlayBase::Destroy() {
    // Comes first because overrides still read the held path and the host's widgets; the fields
    // are cleared after it.
    DestroyEffect();
    mPath.clear();
    resName.clear();
    renderCallBack = nullptr;
    sceneObject = nullptr;
}

void UIEffectPlayBase::Recycle() {
    EffectMainManager::Instance()->RecycleEffect(this);
}

Ref<CSResource> UIEffectPlayBase::Request(const std::string& name, int type,
                                          const Callback<void(const Ref<CSResource>&)>& loaded) {
    const Ref<CSResourceManager> resources = CSResourceManager::Instance();
    if (!resources) return nullptr;
    return resources->AddQueue(name, type, loaded, ResourceAssistType::UI, false, 0);
}

void UIEffectPlayBase::ReleaseUnused(const std::string& path) const {
    // Without a manager there is nobody to give the path to, and the call does nothing.
    if (const Ref<CSResourceManager> resources = CSResourceManager::Instance()) {
        resources->DestroyUnusedResource(path, resType, false, true, true);
    }
}

void UIEffectPlayBase::Release(const std::string& path) {
    if (const Ref<CSResourceManager> resources = CSResourceManager::Instance()) {
        resources->DestroyResource(path, false, true, true);
    }
}

}  // namespace qv
