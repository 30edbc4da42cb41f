#pragma once

#include "engine/maths/color.h"
#include "ui/toolkit/qv_rect.h"
#include "widgets/geometry.h"
#include "widgets/pivot.h"

namespace qv::engine {
class Material;
class Shader;
class Texture;
}  // namespace qv::engine

namespace qv {

class QVDrawCall;
class QVPanel;

/// A widget's quads and their copy in its panel's space; the widget library's geometry serves both stacks.
using QVGeometry = widgets::Geometry;

/// The drawable element of the toolkit: a rectangle with a colour, a pivot, an integer size and a depth. It
/// registers with the nearest panel, rebuilds its own quads in its per-frame step and refills its batch at once.
class QV_REGISTERED QVWidget : public QVRect {
public:
    using Pivot = widgets::Pivot;

    static constexpr float kVisibleAlpha = 0.001f;

    bool autoResizeBoxCollider = false;
    Ref<QVPanel> panel;
    QVGeometry geometry;
    bool fillGeometry = true;
    Ref<QVDrawCall> drawCall;

    QV_PROPERTY QV_STORED int width() const { return mWidth; }
    QV_PROPERTY void width(int value);
    QV_PROPERTY QV_STORED int height() const { return mHeight; }
    QV_PROPERTY void height(int value);
    QV_PROPERTY QV_STORED int depth() const { return mDepth; }
    QV_PROPERTY void depth(int value);
    QV_PROPERTY QV_STORED const engine::Color& color() const { return mColor; }
    QV_PROPERTY void color(const engine::Color& value);
    float alpha() const override { return mColor.a; }
    void alpha(float value) override;
    Pivot pivot() const { return mPivot; }
    void pivot(Pivot value);
    virtual engine::Vector2 pivotOffset() const { return widgets::OffsetOf(mPivot); }
    const engine::Vector4& drawRegion() const { return mDrawRegion; }
    void drawRegion(const engine::Vector4& value);
    bool isVisible() const;
    bool hasVertices() const { return geometry.HasVertices(); }
    bool hasBoxCollider() const;

    QVQuad localCorners() override;
    QVQuad worldCorners() override;
    /// Left, bottom, right, top of the drawn part.
    virtual engine::Vector4 drawingDimensions();

    virtual Ref<engine::Material> material() const { return nullptr; }
    virtual void material(const Ref<engine::Material>& value);
    virtual Ref<engine::Texture> mainTexture() const;
    virtual void mainTexture(const Ref<engine::Texture>& value);
    virtual Ref<engine::Shader> shader() const;
    virtual void shader(const Ref<engine::Shader>& value);
    virtual int minWidth() const { return 2; }
    virtual int minHeight() const { return 2; }
    virtual engine::Vector4 border() const { return {0, 0, 0, 0}; }
    virtual void border(const engine::Vector4&) {}

    void SetDimensions(int w, int h);
    void SetRect(float x, float y, float width, float height) override;
    virtual void MakePixelPerfect();
    virtual void MarkAsChanged();
    void MarkAsChangedMove() { mMoved = true; }
    void SetDirty();
    Ref<QVPanel> CreatePanel();
    void RemoveFromPanel();
    void ResizeCollider();
    float CalculateFinalAlpha(int frameID) override;
    float CalculateCumulativeAlpha(int frameID);
    bool UpdateVisibility(bool visibleByAlpha);
    void Invalidate(bool includeChildren) override;
    QVQuad GetSides(const engine::Transform* relativeTo) override;
    engine::Vector3 GetRelativePos() const;
    bool UpdateGeometry(int frame);
    void WriteToBuffers(std::vector<engine::Vector3>& v, std::vector<engine::Vector2>& u,
                        std::vector<engine::Color32>& c) const {
        geometry.WriteTo(v, u, c);
    }
    static int PanelCompareFunc(const QVWidget& left, const QVWidget& right);

    /// The factor that the width and height setters apply.
    engine::Vector3 mLocalScale{1, 1, 1};

protected:
    friend class QVPanel;

    QVWidget() = default;

    virtual void OnFill(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
                        std::vector<engine::Color32>& cols);

    /// What it is drawn with has changed: it leaves its batch, and the panel sorts again.
    void LeaveBatch();

    void OnInit() override;
    void OnStart() override { CreatePanel(); }
    void OnAnchor() override;
    void OnUpdate() override;
    void OnDeactivated() override;
    /// Moves to the panel above its new place.
    void OnParentChanged() override;
    void OnDestroyed() override { RemoveFromPanel(); }
    void DropReferences() override;

    engine::Color mColor = engine::Color::White();
    int mWidth = 100;
    int mHeight = 100;
    int mDepth = 0;
    Pivot mPivot = Pivot::Center;
    engine::Vector4 mDrawRegion{0, 0, 1, 1};
    bool mIsVisibleByAlpha = true;
    bool mIsInFront = true;
    float mLastAlpha = 0;
    bool mMoved = false;
    int mAlphaFrameID = -1;

private:
    void AdjustAnchoredWidth(int requested);
    void AdjustAnchoredHeight(int requested);
};

}  // namespace qv
