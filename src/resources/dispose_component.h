#pragma once

#include "engine/world/component.h"

namespace qv {

class CSResource;

/// Releases a resource file when its scene object is destroyed.
class QV_SCRIPT DisposeComponent final : public engine::Component {
public:
    /// A clone holds no reference of its own, so it does not get this one.
    QV_TRANSIENT Ref<CSResource> res;

    static void AddDisposeComponent(const Ref<CSResource>& res, engine::SceneObject& go);

private:
    void OnDestroyed() override;
    void DropReferences() override { res = nullptr; }
};

}  // namespace qv
