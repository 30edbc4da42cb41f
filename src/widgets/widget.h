#pragma once

#include "engine/maths/color.h"
#include "engine/maths/rect.h"
#include "engine/world/component.h"
#include "widgets/anchor_point.h"
#include "widgets/geometry.h"
#include "widgets/pivot.h"

namespace qv::engine {
class Material;
class Texture;
}  // namespace qv::engine

namespace qv::widgets {

class DrawCall;
class Panel;

/// Something that a panel draws: a rectangle of whole design pixels with a pivot, a tint and a depth within its panel.
///
/// It belongs to the nearest panel at or above its object while it is active, and follows its object when that or one
/// above it moves in the hierarchy. The panel refreshes it in its late step; a widget that does not change costs a
/// comparison there and nothing more.
class QV_SCRIPT Widget : public engine::Component {
public:
    /// Below this a widget is not drawn.
    static constexpr float kVisibleAlpha = 0.001f;

    Widget() = default;

    // The edges' ties, evaluated when the widget becomes active and on request.
    AnchorPoint leftAnchor{nullptr, 0, 0};
    AnchorPoint rightAnchor{nullptr, 1, 0};
    AnchorPoint bottomAnchor{nullptr, 0, 0};
    AnchorPoint topAnchor{nullptr, 1, 0};

    QV_PROPERTY bool IsAnchored() const;
    /// Ties all four edges to the target with these offsets, and evaluates them.
    void SetAnchor(const Ref<engine::Transform>& target, int left, int bottom, int right, int top);
    /// Moves and sizes it to follow its anchors.
    virtual void UpdateAnchors();

    /// In design pixels, at least `MinWidth` and `MinHeight`.
    QV_PROPERTY QV_STORED int Width() const { return mWidth; }
    QV_PROPERTY void Width(int width) { SetDimensions(width, mHeight); }
    QV_PROPERTY QV_STORED int Height() const { return mHeight; }
    QV_PROPERTY void Height(int height) { SetDimensions(mWidth, height); }
    void SetDimensions(int width, int height);
    QV_PROPERTY virtual int MinWidth() const { return 2; }
    QV_PROPERTY virtual int MinHeight() const { return 2; }

    /// Changing it keeps the rectangle where it was on the screen.
    QV_PROPERTY QV_STORED widgets::Pivot Pivot() const { return mPivot; }
    QV_PROPERTY void Pivot(widgets::Pivot pivot);
    QV_PROPERTY engine::Vector2 PivotOffset() const { return OffsetOf(mPivot); }

    QV_PROPERTY QV_STORED const engine::Color& Color() const { return mColor; }
    QV_PROPERTY void Color(const engine::Color& color);
    QV_PROPERTY float Alpha() const { return mColor.a; }
    QV_PROPERTY void Alpha(float alpha) { Color(mColor.WithAlpha(alpha)); }
    /// Its alpha times its panel's.
    QV_PROPERTY float FinalAlpha() const;

    /// Higher depths draw later, in front. A change re-sorts the panel.
    QV_PROPERTY QV_STORED int Depth() const { return mDepth; }
    QV_PROPERTY void Depth(int depth);

    /// Whether its panel draws it: active, registered, not transparent, and with something to draw.
    QV_PROPERTY bool IsVisible() const;
    QV_PROPERTY Ref<Panel> OwnerPanel() const;
    /// Moves to the panel above its place. That happens by itself whenever its object or one above it is put under
    /// another parent.
    void ParentHasChanged();
    /// The batch that holds its quads, or null.
    QV_PROPERTY Ref<DrawCall> CurrentDrawCall() const;

    /// The rectangle in its own space, the pivot at the origin.
    QV_PROPERTY engine::Rect LocalRect() const { return AroundPivot({mWidth, mHeight}, PivotOffset()); }
    /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::vector<engine::Vector3> WorldCorners() const;

    /// What it is drawn with; widgets of equal material and texture that follow one another share a batch.
    QV_PROPERTY virtual Ref<engine::Material> Material() const { return nullptr; }
    QV_PROPERTY virtual Ref<engine::Texture> MainTexture() const;
    /// Left, bottom, right, top: the rim that slicing keeps.
    QV_PROPERTY virtual engine::Vector4 Border() const { return {0, 0, 0, 0}; }

    /// Its look has changed: it is filled again before the next picture.
    virtual void MarkAsChanged();
    /// Rounds its position and gives it the natural size of what it shows.
    virtual void MakePixelPerfect();

    QV_NATIVE const Geometry& GetGeometry() const { return mGeometry; }

protected:
    /// Appends its quads, in its own space.
    virtual void OnFill(Geometry& geometry) { (void)geometry; }
    /// What it is drawn with has changed: it leaves its batch and the panel sorts again.
    void OnMaterialChanged();
    /// Sets a field of its look, and marks it changed if that changes it.
    template <class T>
    void ChangeLook(T& field, T value) {
        if (field == value) return;
        field = value;
        MarkAsChanged();
    }
    /// Its colour with the panel's alpha, for its vertices.
    engine::Color32 DrawColor() const;

    void OnActivated() override;
    void OnDeactivated() override;
    void OnParentChanged() override { ParentHasChanged(); }
    void DropReferences() override;

private:
    friend class DrawCall;
    friend class Panel;

    // The panel's side of the link.
    bool Refresh(const engine::Matrix& worldToPanel, std::uint64_t panelVersion, float panelAlpha);
    void Unlink();

    Geometry mGeometry;
    engine::Color mColor = engine::Color::White();
    int mWidth = 100;
    int mHeight = 100;
    int mDepth = 0;
    widgets::Pivot mPivot = widgets::Pivot::Center;

    Panel* mPanel = nullptr;        // Set while registered; the panel clears it.
    DrawCall* mDrawCall = nullptr;  // The same.
    bool mChanged = true;
    bool mVisible = false;  // As of the last refresh.
    std::uint64_t mSeenVersion = 0;
    std::uint64_t mSeenPanelVersion = 0;
    float mSeenPanelAlpha = -1;
};

}  // namespace qv::widgets
