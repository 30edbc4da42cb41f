#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/toolkit/qv_rect.h"
#include "widgets/batch_mesh.h"

namespace qv::engine {
class Material;
class Mesh;
class MeshRenderer;
class Shader;
class Texture;
}  // namespace qv::engine

namespace qv {

class QVPanel;
class QVWidget;

/// One batch of a panel: a dynamic mesh placed at z = -5 times its highest depth, drawn with its base material.
class QVDrawCall final : public engine::Component {
public:
    QVDrawCall() = default;

    int widgetCount = 0;
    int depthStart = kEmptyStart;
    int depthEnd = kEmptyEnd;
    Weak<QVPanel> manager;
    bool isDirty = false;

    static constexpr int kEmptyStart = 2147483647;
    static constexpr int kEmptyEnd = -2147483647 - 1;

    const Ref<engine::Transform>& cachedTransform() const { return GetTransform(); }
    const Ref<engine::Material>& baseMaterial() const { return mMaterial; }
    void baseMaterial(const Ref<engine::Material>& value);
    const Ref<engine::Texture>& mainTexture() const { return mTexture; }
    void mainTexture(const Ref<engine::Texture>& value);
    const Ref<engine::Shader>& shader() const { return mShader; }
    void shader(const Ref<engine::Shader>& value);
    /// The material that it draws with now.
    Ref<engine::Material> RenderedMaterial() const;
    const Ref<engine::Mesh>& GetMesh() const { return mMesh; }

    static Ref<QVDrawCall> Create(std::string_view name);
    static Ref<QVDrawCall> Create(std::string_view name, QVPanel& panel, const Ref<engine::Material>& mat,
                                  const Ref<engine::Texture>& tex, const Ref<engine::Shader>& shader);
    void ResetDrawCell(QVPanel& panel, const Ref<engine::Material>& mat, const Ref<engine::Texture>& tex,
                       const Ref<engine::Shader>& shader);

    /// The buffers being filled, in the panel's space.
    widgets::BatchMesh buffers;
    void UpdateGeometry(int count);
    void SetRenderZ();
    void UpdateMaterials();
    void Show() { mRebuildMat = true; }
    void Release();

private:
    void OnCreated() override;
    void DropReferences() override;
    void RebuildMaterial();
    void CreateMaterial();

    Ref<engine::Material> mMaterial;
    Ref<engine::Texture> mTexture;
    Ref<engine::Shader> mShader;
    Ref<engine::Mesh> mMesh;
    Ref<engine::MeshRenderer> mRenderer;
    Ref<engine::Material> mDynamicMat;
    bool mRebuildMat = true;
};

/// Draws the widgets below it: sorted by depth and material, cut into batches where material, texture or shader
/// changes. A widget's change refills its own batch; the whole panel is rebuilt only when marked.
class QV_REGISTERED QVPanel final : public QVRect {
public:
    QVPanel() = default;

    std::vector<Ref<QVWidget>> widgets;
    std::vector<Ref<QVDrawCall>> drawCalls;
    std::vector<Ref<QVDrawCall>> mInactivedrawCalls;
    /// How often it has rebuilt every batch, and refilled one.
    std::int64_t rebuildCount = 0;
    std::int64_t fillCount = 0;

    engine::Transform& DrawCallParent();
    bool mRebuild() const { return mRebuildFlag; }
    void mRebuild(bool value) { mRebuildFlag = value; }
    void RebuildAllDrawCalls() { mRebuildFlag = true; }
    bool canBeAnchored() const override { return false; }

    float alpha() const override { return mAlpha; }
    void alpha(float value) override;
    void SetDirty();
    void Invalidate(bool includeChildren) override;
    float CalculateFinalAlpha(int frameID) override;
    QVQuad worldCorners() override;
    QVQuad localCorners() override;
    void SetRect(float, float, float, float) override {}

    static Ref<QVPanel> Find(const Ref<engine::Transform>& trans, bool createIfMissing = false, int layer = -1);

    void AddWidget(QVWidget& w);
    void RemoveWidget(QVWidget& w);
    Ref<QVDrawCall> FindDrawCall(QVWidget& w);
    Ref<QVDrawCall> GetDrawCall(const Ref<engine::Material>& mat, const Ref<engine::Texture>& tex,
                                const Ref<engine::Shader>& shader);
    void ReleaseDrawCall(const Ref<QVDrawCall>& dc);
    bool FillDrawCall(const Ref<QVDrawCall>& dc);
    void FillAllDrawCalls();
    void SortWidgets();
    void UpdateWidgets();
    void UpdateSelf();
    void UpdateDrawCalls();
    void UpdateWidget() {
        UpdateSelf();
        UpdateDrawCalls();
    }
    void UpdateTranformPos();
    /// Pools a batch whose refill came out empty and takes it off the list.
    void ReleaseEmpty(const Ref<QVDrawCall>& dc);

protected:
    void OnInit() override;
    void OnAnchor() override {}
    void OnStart() override {}
    void OnActivated() override;
    void OnDeactivated() override;
    void DropReferences() override;

private:
    /// The object under the panel's that holds its batches.
    static constexpr std::string_view kDrawCallHolder = "DrawCall";

    void OnAfterLoad() override;
    void OnLateFrame() override;

    float mAlpha = 1;
    Ref<engine::Transform> mDrawCallParent;
    bool mResized = false;
    int mAlphaFrameID = -1;
    bool mRebuildFlag = false;
};

}  // namespace qv
