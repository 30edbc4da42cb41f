#pragma once

#include <string>

#include "engine/world/component.h"

namespace qv {

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine
namespace TABLE {
class SAFEAREACOORD;
}

class CSCell;
class CSObjectPoolItem;
class CSResource;

/// A looping atlas animation standing on a map cell: a decoration of a safe area. It shows once its atlas arrives,
/// and gives its share of the atlas back when its object goes.
class QV_SCRIPT CSSceneEffectController final : public engine::Component {
public:
    Ref<CSCell> mCSCell;
    std::string mStrEffectName;
    Ref<engine::Transform> mTranParent;
    Ref<CSResource> mRes;
    Ref<engine::MeshRenderer> mRender;
    /// The resource pool's item of its atlas.
    Ref<CSObjectPoolItem> mPoolItem;
    /// The decoration's row; null for none.
    Ref<TABLE::SAFEAREACOORD> mTblSafe;

    /// The local z; set before `Init`.
    QV_PROPERTY float mDepth() const { return depth; }
    QV_PROPERTY void mDepth(float value) { depth = value; }

    /// Stands on the cell under the parent, mirrored when the row says so, and requests the atlas. Without a cell or
    /// a parent its object is destroyed.
    void Init(const Ref<engine::Transform>& parent, const std::string& effectName, const Ref<CSCell>& cell,
              const Ref<TABLE::SAFEAREACOORD>& tblSafe);
    void Destroy();

private:
    void Show(const Ref<CSResource>& res);
    void Recycle();
    void OnDestroyed() override { Recycle(); }

    float depth = 0;
};

}  // namespace qv
