/*
 * Attaches a component that remembers a resource file and, when destroyed, releases it by path if
 * the manager still exists.
 */
#include "resources/dispose_component.h"

#include "resources/cs_resource_manager.h"

namespace qv {

void DisposeComponent::AddDisposeComponent(const Ref<CSResource>& res, engine::SceneObject& go) {
    go.AttachComponent<DisposeComponent>()->res = res;
}

void DisposeComponent::OnDestroyed() {
    if (res && CSResourceManager::Singleton) CSResourceManager::Singleton->DestroyResource(res->Path);
}

}  // namespace qv
