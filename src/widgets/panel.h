#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "engine/maths/rect.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class Transform;
}  // namespace qv::engine

namespace qv::widgets {

class DrawCall;
class Widget;

enum class QV_SCRIPT Clipping {
    None,
    /// Draws only inside the clip region, fading out over the softness at its edges.
    SoftClip,
};

/// Draws the widgets at and below its object in as few batches as their order allows. Widgets are sorted by depth;
/// neighbours of equal material and texture share a batch, and batches never change the order that depth gives.
///
/// Panels draw in the order of their sorting order, then their depth: each panel's batches take consecutive render
/// queues from its starting render queue on, past those of the panels below it.
class QV_SCRIPT Panel : public engine::Component {
public:
    using ClipMovedCallback = Callback<void(const Ref<Panel>& panel)>;

    static constexpr int kDefaultRenderQueue = 3000;

    Panel() = default;

    /// Raised when the clip offset changes.
    ClipMovedCallback onClipMove;

    QV_PROPERTY QV_STORED int Depth() const { return mDepth; }
    QV_PROPERTY void Depth(int depth);
    /// From 0 to 1; it multiplies the alpha of every widget.
    QV_PROPERTY QV_STORED float Alpha() const { return mAlpha; }
    QV_PROPERTY void Alpha(float alpha);
    QV_PROPERTY QV_STORED int SortingOrder() const { return mSortingOrder; }
    QV_PROPERTY void SortingOrder(int order);
    /// The lowest render queue that its batches may take.
    QV_PROPERTY QV_STORED int StartingRenderQueue() const { return mStartingQueue; }
    QV_PROPERTY void StartingRenderQueue(int queue);
    /// The render queue of its first batch, as last assigned.
    QV_PROPERTY int RenderQueue() const { return mQueue; }
    QV_PROPERTY int DrawCallCount() const { return static_cast<int>(mDrawCalls.size()); }
    /// In drawing order.
    QV_PROPERTY std::vector<Ref<DrawCall>> DrawCalls() const;
    QV_PROPERTY int WidgetCount() const { return static_cast<int>(mWidgets.size()); }

    QV_PROPERTY QV_STORED widgets::Clipping Clipping() const { return mClipping; }
    QV_PROPERTY void Clipping(widgets::Clipping clipping);
    /// Centre x, centre y, width, height in the panel's space, before the offset.
    QV_PROPERTY QV_STORED engine::Vector4 BaseClipRegion() const { return mClipRegion; }
    QV_PROPERTY void BaseClipRegion(const engine::Vector4& region);
    /// How many pixels the edges fade over, on x and y.
    QV_PROPERTY QV_STORED engine::Vector2 ClipSoftness() const { return mClipSoftness; }
    QV_PROPERTY void ClipSoftness(const engine::Vector2& softness) { mClipSoftness = softness; }
    /// Moves the clip region within the panel, as a scrolled view moves its panel the other way.
    QV_PROPERTY engine::Vector2 ClipOffset() const { return mClipOffset; }
    QV_PROPERTY void ClipOffset(const engine::Vector2& offset);
    /// The clip region with the offset applied.
    QV_PROPERTY engine::Vector4 FinalClipRegion() const;
    /// Whether any part of the widget lies within the clip region; always true without clipping.
    bool IsVisible(const Widget& widget) const;
    /// Moves the panel's object by `delta` and its clip region back by the same, so that the region stays in place
    /// and the content slides.
    void MoveBy(const engine::Vector2& delta);

    /// How far content spanning `min` to `max` in the panel's space must move to stay within the clip region less its
    /// softness. Content smaller than the region keeps its left and top edges at the region's. Zero without
    /// clipping.
    engine::Vector2 CalculateConstrainOffset(const engine::Vector2& min, const engine::Vector2& max) const;
    /// Moves the target, a child of the panel's object, so that its widgets stay within the clip region: at once, or
    /// with a spring. Whether it had to move.
    bool ConstrainTargetToBounds(engine::Transform& target, bool immediate);
    /// The rectangle that the widgets at and below the transform span, in the panel's space; empty without widgets.
    engine::Rect WidgetBounds(engine::Transform& root) const;

    /// Sorts and batches every widget again in the next late step.
    void RebuildAllDrawCalls() { mRebuild = true; }
    /// Runs the late step's work now.
    void Refresh();

    /// How often it has sorted and batched everything, and how often it has refilled one batch.
    struct Statistics {
        std::int64_t rebuilds = 0;
        std::int64_t fills = 0;
    };
    QV_NATIVE const Statistics& Counts() const { return mCounts; }

    /// The nearest panel at or above the transform, or null.
    static Ref<Panel> Find(const engine::Transform& transform);

private:
    friend class Widget;
    friend class DrawCall;

    void OnActivated() override;
    void OnDeactivated() override;
    void OnLateFrame() override { Refresh(); }
    void DropReferences() override;

    void AddWidget(Widget& widget);
    void RemoveWidget(Widget& widget);
    void RebuildDrawCalls();
    void FillDirtyDrawCalls();
    DrawCall& TakeDrawCall();
    void ReleaseDrawCalls();
    void Forget(DrawCall& drawCall);
    engine::Transform& DrawCallParent();
    void ApplyClipAndQueue();
    static void AssignRenderQueues();

    std::vector<Widget*> mWidgets;      // In drawing order once sorted. Each clears itself out.
    std::vector<DrawCall*> mDrawCalls;  // Children of `mDrawCallParent`, active.
    std::vector<DrawCall*> mPool;       // Children, inactive.
    std::vector<Ref<DrawCall>> mOwned;  // Both of the above, held.
    Ref<engine::Transform> mDrawCallParent;
    engine::Vector4 mClipRegion{0, 0, 300, 200};
    engine::Vector2 mClipSoftness{4, 4};
    engine::Vector2 mClipOffset{0, 0};
    float mAlpha = 1;
    int mDepth = 0;
    int mSortingOrder = 0;
    int mStartingQueue = kDefaultRenderQueue;
    int mQueue = kDefaultRenderQueue;
    Statistics mCounts;
    widgets::Clipping mClipping = widgets::Clipping::None;
    bool mRebuild = true;
    bool mQueuesStale = true;
};

}  // namespace qv::widgets
