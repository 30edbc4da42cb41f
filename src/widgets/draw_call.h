#pragma once

#include <string_view>
#include <vector>

#include "engine/maths/vector.h"
#include "engine/world/component.h"
#include "widgets/batch_mesh.h"

namespace qv::engine {
class Material;
class MeshRenderer;
class Mesh;
class Texture;
}  // namespace qv::engine

namespace qv::widgets {

class Panel;
class Widget;

/// One batch of a panel: the quads of neighbouring widgets that share a material and a texture, drawn with a
/// material of its own that carries the batch's render queue and the panel's clipping.
class QV_SCRIPT DrawCall final : public engine::Component {
public:
    DrawCall() = default;

    QV_PROPERTY const Ref<engine::Material>& BaseMaterial() const { return mBaseMaterial; }
    QV_PROPERTY const Ref<engine::Texture>& MainTexture() const { return mTexture; }
    /// The material that it draws with.
    QV_PROPERTY const Ref<engine::Material>& DynamicMaterial() const { return mMaterial; }
    QV_PROPERTY int RenderQueue() const { return mQueue; }
    QV_PROPERTY int DepthStart() const { return mDepthStart; }
    QV_PROPERTY int DepthEnd() const { return mDepthEnd; }
    QV_PROPERTY int WidgetCount() const { return static_cast<int>(mWidgets.size()); }
    QV_PROPERTY int VertexCount() const;

private:
    friend class Panel;
    friend class Widget;

    /// The object under a panel's that holds its batches.
    static constexpr std::string_view kHolderName = "DrawCalls";

    void OnAfterLoad() override;
    void OnCreated() override;
    void DropReferences() override;

    void Reset(const Ref<engine::Material>& material, const Ref<engine::Texture>& texture);
    bool Matches(const Widget& widget) const;
    void Add(Widget& widget);
    void Remove(Widget& widget);
    /// Answers whether it has anything to draw.
    bool Fill();
    void SetQueue(int queue, int sortingOrder);
    void SetClip(bool clipped, const engine::Vector4& region, const engine::Vector2& softness);
    void RebuildMaterial();

    Panel* mManager = nullptr;  // The panel clears it when it goes.
    BatchMesh mBuffers;
    std::vector<Widget*> mWidgets;  // In drawing order.
    Ref<engine::Material> mBaseMaterial;
    Ref<engine::Texture> mTexture;
    Ref<engine::Material> mMaterial;
    Ref<engine::Mesh> mMesh;
    Ref<engine::MeshRenderer> mRenderer;
    int mQueue = -1;
    int mDepthStart = 0;
    int mDepthEnd = 0;
    bool mDirty = true;
    bool mClipped = false;
};

}  // namespace qv::widgets
