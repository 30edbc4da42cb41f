#pragma once

#include "base/event.h"
#include "engine/render/material.h"
#include "engine/render/property_block.h"
#include "engine/world/component.h"

namespace qv::engine {

class Mesh;

/// A component that cameras draw while it is active and enabled.
///
/// The order is by sorting order, then render queue, then from far to near by the object's world z, then by age.
class QV_SCRIPT Renderer : public Component {
public:
    ~Renderer() override;

    /// Raised for each camera that shows its layer, before the mesh and the material are looked at.
    Event<> onWillRender{this};

    /// The material that it draws with. Changing that changes all who share it.
    QV_PROPERTY QV_STORED const Ref<Material>& SharedMaterial() const { return mMaterial; }
    QV_PROPERTY void SharedMaterial(const Ref<Material>& material);
    /// The same, but a shared material is first replaced by a copy for this renderer alone. Null without a material.
    QV_PROPERTY const Ref<Material>& OwnMaterial();
    QV_PROPERTY void OwnMaterial(const Ref<Material>& material);

    QV_PROPERTY QV_STORED int SortingOrder() const { return mSortingOrder; }
    QV_PROPERTY void SortingOrder(int order) { mSortingOrder = order; }

    /// Copies the block's values, in place of those it had. Null removes them.
    void SetPropertyBlock(const Ref<PropertyBlock>& block) { PropertyBlock::CopyTo(mOverrides, block); }

    QV_NATIVE const PropertyValues& Overrides() const { return mOverrides; }
    /// What to draw, in the object's own space; null for nothing. It runs no callback.
    QV_NATIVE virtual const Mesh* Geometry() = 0;
    /// All that are active and enabled, in no order. Good until one is activated or deactivated.
    QV_NATIVE static std::span<Renderer* const> Active();

protected:
    void OnActivated() override;
    void OnDeactivated() override { Withdraw(); }
    void DropReferences() override;

private:
    void Withdraw();

    Ref<Material> mMaterial;
    PropertyValues mOverrides;
    int mSortingOrder = 0;
    int mActiveIndex = -1;
    bool mOwnsMaterial = false;
};

}  // namespace qv::engine
