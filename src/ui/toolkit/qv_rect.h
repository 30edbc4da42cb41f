#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class Camera;
class Transform;
}  // namespace qv::engine

namespace qv::widgets {
class Root;
}  // namespace qv::widgets

namespace qv {

/// Four points: sides run left, top, right, bottom; corners bottom-left, top-left, top-right, bottom-right.
using QVQuad = std::array<engine::Vector3, 4>;

/// The base of every element of the toolkit: edge anchors that tie its edges to other objects, the links between
/// toolkit rectangles, and the order of its steps.
///
/// Anchors are evaluated on activation, at the first per-frame step and on request, never every frame.
class QV_REGISTERED QVRect : public engine::Component {
public:
    /// One edge's tie to a target.
    class AnchorPoint {
    public:
        /// Null: the edge is not anchored.
        Ref<engine::Transform> target;
        /// 0 is the target's left or bottom side, 1 its right or top; other values interpolate linearly.
        float relative = 0;
        /// Pixels added to that point.
        int absolute = 0;
        /// The target's rectangle, found when anchors are reset.
        Ref<QVRect> rect;
        /// The camera that draws the target, found only when it has no rectangle.
        Ref<engine::Camera> targetCam;

        AnchorPoint() = default;
        explicit AnchorPoint(float relative) : relative(relative) {}

        void Set(float relative, float absolute);
        void Set(const Ref<engine::Transform>& target, float relative, float absolute);
        void SetToNearest(float abs0, float abs1, float abs2) { SetToNearest(0, 0.5f, 1, abs0, abs1, abs2); }
        void SetToNearest(float rel0, float rel1, float rel2, float abs0, float abs1, float abs2);
        /// Recomputes `absolute` so that the edge stays at `localPos` in the parent's space.
        void SetHorizontal(const engine::Transform* parent, float localPos);
        void SetVertical(const engine::Transform* parent, float localPos);
        std::optional<QVQuad> GetSides(const engine::Transform* relativeTo) const;
    };

    enum class AnchorUpdate { OnActivation = 0, OnStart = 1 };

    AnchorPoint leftAnchor{0};
    AnchorPoint rightAnchor{1};
    AnchorPoint bottomAnchor{0};
    AnchorPoint topAnchor{1};
    AnchorUpdate updateAnchors = AnchorUpdate::OnActivation;
    /// The alpha after multiplying down the chain of rectangles.
    float finalAlpha = 1;

    const Ref<engine::Transform>& cachedTransform() const { return GetTransform(); }
    const Ref<engine::SceneObject>& cachedGameObject() const { return Owner(); }
    const Ref<engine::Camera>& anchorCamera() const { return mCam; }

    bool isFullyAnchored() const;
    virtual bool isAnchoredHorizontally() const;
    virtual bool isAnchoredVertically() const;
    virtual bool canBeAnchored() const { return true; }
    bool isAnchored() const;

    /// The nearest rectangle above, cached.
    Ref<QVRect> parent();
    /// The interface root of the topmost rectangle, cached.
    Ref<widgets::Root> root();
    float cameraRayDistance() const;

    virtual float alpha() const = 0;
    virtual void alpha(float value) = 0;
    virtual float CalculateFinalAlpha(int frameID) = 0;
    virtual QVQuad localCorners() = 0;
    virtual QVQuad worldCorners() = 0;
    virtual void Invalidate(bool includeChildren);
    virtual QVQuad GetSides(const engine::Transform* relativeTo);

    void SetAnchor(const Ref<engine::Transform>& target);
    void SetAnchor(const Ref<engine::SceneObject>& target);
    void SetAnchor(const Ref<engine::SceneObject>& target, int left, int bottom, int right, int top);
    void ResetAnchors();
    void UpdateAnchors();
    void ResetAndUpdateAnchors();
    engine::Vector3 GetLocalPos(const AnchorPoint& anchor, const engine::Transform* relativeTo) const;
    void FindCameraFor(AnchorPoint& anchor);

    virtual void SetRect(float x, float y, float width, float height) = 0;

    /// The engine's count of frames, which keys the per-frame caches.
    static int CurrentFrame();

protected:
    QVRect() = default;

    virtual void OnInit();
    virtual void OnAnchor() = 0;
    virtual void OnStart() = 0;
    virtual void OnUpdate() {}

    void OnActivated() override;
    void OnStarted() override;
    void OnDeactivated() override;
    /// Leaves the rectangle that was above it for the one that is now, if they differ.
    void OnParentChanged() override;
    void DropReferences() override;

    /// The per-frame step; the toolkit runs it for anchor targets ahead of their followers too.
    void Update();
    void UpdateAnchorsNow(int frame);

    std::vector<Ref<QVRect>> mChildren;
    bool mChanged = true;
    bool mStarted = false;
    bool mParentFound = false;
    bool mUpdateAnchors = true;
    int mUpdateFrame = -1;
    Ref<widgets::Root> mRoot;
    Weak<QVRect> mParent;
    bool mRootSet = false;
    Ref<engine::Camera> mCam;

private:
    void OnFrame() override { Update(); }
};

}  // namespace qv
