/*
 * Keeps a widget's rectangle, look and link to its panel, and builds its vertices when needed.
 * Changes of size, pivot or colour set mChanged; the panel later calls Refresh, which fills the
 * geometry again if it is marked and moves it into the panel's space if either transform has
 * changed. OnActivated, OnDeactivated and ParentHasChanged join and leave panels, and Unlink
 * clears the widget's side of that link. Anchors are computed separately, in the parent's space,
 * and end in a new local position and size.
 */
#include "widgets/widget.h"

#include <algorithm>

#include "base/numbers.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/world/scene_object.h"
#include "engine/world/transform.h"
#include "widgets/draw_call.h"
#include "widgets/panel.h"

namespace qv::widgets {

using namespace engine;

namespace {

/// The target's left, bottom, right and top in the space of `space`; a point has all four equal.
Vector4 SidesOf(const Transform& target, const Transform* space) {
    const auto toSpace = [&](const Vector3& world) { return space ? space->PointToLocal(world) : world; };
    Vector3 low, high;
    if (const Ref<Widget> widget = target.Owner()->FindComponent<Widget>()) {
        const std::vector<Vector3> corners = widget->WorldCorners();
        low = high = toSpace(corners[0]);
        for (const Vector3& corner : corners) {
            low = glm::min(low, toSpace(corner));
            high = glm::max(high, toSpace(corner));
        }
    } else if (const Ref<Camera> camera = target.Owner()->FindComponent<Camera>()) {
        const float depth = (camera->nearClip + camera->farClip) / 2;
        // The factors move the sides of the view: a leftFactor of 0.9 puts the left edge at 0.05
        // of the view's width, and 1 puts it at 0.
        low = toSpace(camera->ViewportToWorldPoint({0.5f - 0.5f * ScreenEdges::leftFactor, 0, depth}));
        high = toSpace(camera->ViewportToWorldPoint({0.5f + 0.5f * ScreenEdges::rightFactor, 1, depth}));
    } else {
        low = high = toSpace(target.Position());
    }
    return {low.x, low.y, high.x, high.y};
}

// A free edge keeps the value passed in. With sides at 100 and 300, a relative of 0.5 and an
// absolute of -10 give 190; a relative outside 0 to 1 lands beyond the target.
float Edge(const AnchorPoint& anchor, bool horizontal, const Transform* space, float free) {
    if (!anchor.target) return free;
    const Vector4 sides = SidesOf(*anchor.target, space);
    const float low = horizontal ? sides.x : sides.y;
    const float high = horizontal ? sides.z : sides.w;
    return LerpUnclamped(low, high, anchor.relative) + static_cast<float>(anchor.absolute);
}

}  // namespace

bool Widget::IsAnchored() const {
    return leftAnchor.target || rightAnchor.target || bottomAnchor.target || topAnchor.target;
}

void Widget::SetAnchor(const Ref<Transform>& target, int left, int bottom, int right, int top) {
    leftAnchor = {target, 0, left};
    rightAnchor = {target, 1, right};
    bottomAnchor = {target, 0, bottom};
    topAnchor = {target, 1, top};
    UpdateAnchors();
}

void Widget::UpdateAnchors() {
    const Ref<Transform>& transform = GetTransform();
    if (!transform || !IsAnchored()) return;
    const Transform* space = transform->Parent().Get();
    const Vector3 position = transform->LocalPosition();
    const Vector2 pivot = PivotOffset();
    const float w = static_cast<float>(mWidth);
    const float h = static_cast<float>(mHeight);
    // An edge without a target stays where it is, so tying one edge stretches the widget. At x
    // 150, width 100 and a centred pivot the edges are 100 and 200; tying the left one to 50 gives
    // width 150 and x 125.
    const float left = Edge(leftAnchor, true, space, position.x - pivot.x * w);
    const float right = Edge(rightAnchor, true, space, position.x - pivot.x * w + w);
    const float bottom = Edge(bottomAnchor, false, space, position.y - pivot.y * h);
    const float top = Edge(topAnchor, false, space, position.y - pivot.y * h + h);
    transform->LocalPosition({static_cast<float>(RoundToInt(LerpUnclamped(left, right, pivot.x))),
                              static_cast<float>(RoundToInt(LerpUnclamped(bottom, top, pivot.y))), position.z});
    SetDimensions(RoundToInt(right - left), RoundToInt(top - bottom));
}

void Widget::SetDimensions(int width, int height) {
    // Crossed anchors can ask for a negative size, which ends at the minimum.
    width = std::max(width, MinWidth());
    height = std::max(height, MinHeight());
    if (width == mWidth && height == mHeight) return;
    mWidth = width;
    mHeight = height;
    MarkAsChanged();
}

void Widget::Pivot(widgets::Pivot pivot) {
    if (pivot == mPivot) return;
    const Ref<Transform>& transform = GetTransform();
    if (!transform) {
        mPivot = pivot;
        return;
    }
    // LocalRect depends on mPivot, so the corner is measured before and after the change and the
    // object moved by the difference. Going from centre to left at width 100 moves the corner from
    // -50 to 0, so an unscaled, unrotated object shifts by -50.
    const Vector3 before = transform->PointToWorld({LocalRect().Position(), 0});
    mPivot = pivot;
    const Vector3 after = transform->PointToWorld({LocalRect().Position(), 0});
    transform->Position(transform->Position() + before - after);
    MarkAsChanged();
}

void Widget::Color(const engine::Color& color) {
    if (color == mColor) return;
    mColor = color;
    MarkAsChanged();
}

float Widget::FinalAlpha() const {
    return mColor.a * (mPanel ? mPanel->Alpha() : 1.0f);
}

void Widget::Depth(int depth) {
    if (depth == mDepth) return;
    mDepth = depth;
    // Only the order is affected, so the widget itself is not marked as changed.
    if (mPanel) mPanel->RebuildAllDrawCalls();
}

bool Widget::IsVisible() const {
    return mPanel && mVisible && IsActiveAndEnabled();
}

Ref<Panel> Widget::OwnerPanel() const {
    return mPanel;
}

void Widget::ParentHasChanged() {
    if (!IsActiveAndEnabled()) return;
    const Ref<Panel> panel = Panel::Find(*GetTransform());
    if (panel.Get() == mPanel) return;
    if (mPanel) mPanel->RemoveWidget(*this);
    if (panel) panel->AddWidget(*this);
}

Ref<DrawCall> Widget::CurrentDrawCall() const {
    return mDrawCall;
}

std::vector<Vector3> Widget::WorldCorners() const {
    const Rect rect = LocalRect();
    std::vector<Vector3> corners = {
        {rect.x, rect.y, 0}, {rect.x, rect.YMax(), 0}, {rect.XMax(), rect.YMax(), 0}, {rect.XMax(), rect.y, 0}};
    if (const Ref<Transform>& transform = GetTransform()) {
        for (Vector3& corner : corners) corner = transform->PointToWorld(corner);
    }
    return corners;
}

Ref<Texture> Widget::MainTexture() const {
    const Ref<engine::Material> material = Material();
    return material ? material->MainTexture() : nullptr;
}

void Widget::MarkAsChanged() {
    // Several changes before the next Refresh cost one fill.
    mChanged = true;
}

void Widget::MakePixelPerfect() {
    const Ref<Transform>& transform = GetTransform();
    if (!transform) return;
    const Vector3 position = transform->LocalPosition();
    transform->LocalPosition({RoundToInt(position.x), RoundToInt(position.y), position.z});
}

void Widget::OnMaterialChanged() {
    mChanged = true;
    if (!mPanel) return;
    if (mDrawCall) mDrawCall->Remove(*this);
    mPanel->RebuildAllDrawCalls();
}

Color32 Widget::DrawColor() const {
    // mSeenPanelAlpha is -1 until the first Refresh, hence the floor of 0.
    return mColor.WithAlpha(mColor.a * std::max(mSeenPanelAlpha, 0.0f));
}

void Widget::OnActivated() {
    mChanged = true;
    UpdateAnchors();
    if (mPanel) return;
    if (const Ref<Panel> panel = Panel::Find(*GetTransform())) panel->AddWidget(*this);
}

void Widget::OnDeactivated() {
    if (mPanel) mPanel->RemoveWidget(*this);
}

void Widget::DropReferences() {
    if (mPanel) mPanel->RemoveWidget(*this);
    leftAnchor.target = rightAnchor.target = bottomAnchor.target = topAnchor.target = nullptr;
}

bool Widget::Refresh(const Matrix& worldToPanel, std::uint64_t panelVersion, float panelAlpha) {
    bool changed = false;
    // The panel's alpha reaches the vertex colours through DrawColor, so a change of it needs a
    // new fill.
    if (panelAlpha != mSeenPanelAlpha) {
        mSeenPanelAlpha = panelAlpha;
        mChanged = true;
    }
    if (mChanged) {
        // Cleared before OnFill, so a change marked during the fill is kept for the next refresh.
        mChanged = false;
        const bool hadVertices = mGeometry.HasVertices();
        mGeometry.Clear();
        if (mColor.a * panelAlpha > kVisibleAlpha) OnFill(mGeometry);
        // Vertices that have just vanished count as a change too, not just new ones.
        changed = hadVertices || mGeometry.HasVertices();
        // Fresh vertices are in the widget's own space; zero makes the versions differ below, so
        // that they get transformed even if nothing moved. This relies on WorldVersion not being
        // 0.
        mSeenVersion = 0;
    }
    const Transform& transform = *GetTransform();
    const std::uint64_t version = transform.WorldVersion();
    if (version != mSeenVersion || panelVersion != mSeenPanelVersion) {
        mSeenVersion = version;
        mSeenPanelVersion = panelVersion;
        if (mGeometry.HasVertices()) {
            mGeometry.ApplyTransform(worldToPanel * transform.LocalToWorld());
            changed = true;
        }
    }
    mVisible = mGeometry.HasVertices();
    return changed;
}

void Widget::Unlink() {
    mPanel = nullptr;
    mDrawCall = nullptr;
    mVisible = false;
    // The version last seen from the old panel says nothing about a new one; a marked widget is
    // filled and transformed again whatever the numbers are.
    mChanged = true;
}

}  // namespace qv::widgets
