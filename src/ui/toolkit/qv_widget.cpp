/*
 * Turns changes to a widget's size, place, colour and anchors into quads that its panel can draw.
 * Setters and layout steps store the new value and raise one of two flags: mChanged asks for new
 * quads, mMoved lets the old quads be placed again. OnUpdate reads both flags through
 * UpdateGeometry and, when the quads differ, refills the batch held in drawCall. Visibility
 * follows the alpha multiplied up the parents and cached by frame number, so code that alters it
 * must go through Invalidate. Joining a panel works only once the widget has started and is
 * active.
 */
#include "ui/toolkit/qv_widget.h"

#include <cmath>

#include "base/error.h"
#include "base/numbers.h"
#include "engine/input/box_collider.h"
#include "engine/render/material.h"
#include "engine/world/scene_object.h"
#include "ui/toolkit/qv_panel.h"
#include "ui/toolkit/qv_ui_math.h"
#include "widgets/widget_tools.h"

namespace qv {

using namespace engine;

namespace {

// Halves go upwards, also below zero: 2.5 gives 3 and -2.5 gives -2.
int FloorHalf(float value) {
    return FloorToInt(value + 0.5f);
}

float Nearest(float value) {
    return static_cast<float>(RoundToInt(value));
}

// Keeps what follows the last dot or colon, for the error messages below; a name with neither is
// used whole.
std::string ShortTypeName(const Object& object) {
    const std::string name = FullNameOf(typeid(object));
    const std::size_t cut = name.find_last_of(".:");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace

// The value is scaled by mLocalScale before the minimum is applied, so the comparison with mWidth
// is between final sizes. An anchored widget must resize through its edges, since OnAnchor works
// the width out from them.
void QVWidget::width(int value) {
    const int requested = std::max(Truncate<int>(mLocalScale.x * static_cast<float>(value)), minWidth());
    if (requested == mWidth) return;
    if (!isAnchoredHorizontally()) {
        SetDimensions(requested, mHeight);
    } else {
        AdjustAnchoredWidth(requested);
    }
}

void QVWidget::height(int value) {
    const int requested = std::max(Truncate<int>(mLocalScale.y * static_cast<float>(value)), minHeight());
    if (requested == mHeight) return;
    if (!isAnchoredVertically()) {
        SetDimensions(mWidth, requested);
    } else {
        AdjustAnchoredHeight(requested);
    }
}

void QVWidget::AdjustAnchoredWidth(int requested) {
    if (leftAnchor.target && rightAnchor.target) {
        // The change is made even so that both edges move by the same whole amount. From 100 to
        // 105 the difference 5 becomes 4 and each edge moves 2 outwards; from 100 to 95, -5
        // becomes -6 and each moves 3 inwards. Growing by 1 gives 0 and does nothing.
        const int half = ((requested - mWidth) & ~1) / 2;
        if (half != 0) QVUIMath::AdjustWidget(*this, static_cast<float>(-half), 0, static_cast<float>(half), 0);
    } else if (leftAnchor.target) {
        // The anchored left edge stays put and the right one takes the whole difference.
        QVUIMath::AdjustWidget(*this, 0, 0, static_cast<float>(requested - mWidth), 0);
    } else {
        QVUIMath::AdjustWidget(*this, static_cast<float>(mWidth - requested), 0, 0, 0);
    }
}

void QVWidget::AdjustAnchoredHeight(int requested) {
    if (bottomAnchor.target && topAnchor.target) {
        const int half = ((requested - mHeight) & ~1) / 2;
        if (half != 0) QVUIMath::AdjustWidget(*this, 0, static_cast<float>(-half), 0, static_cast<float>(half));
    } else if (bottomAnchor.target) {
        QVUIMath::AdjustWidget(*this, 0, 0, 0, static_cast<float>(requested - mHeight));
    } else {
        // With only the top anchored the bottom edge moves: growing from 40 to 50 passes -10,
        // which is downwards.
        QVUIMath::AdjustWidget(*this, 0, static_cast<float>(mHeight - requested), 0, 0);
    }
}

// Depth is the first key of PanelCompareFunc, so a new one makes the panel rebuild. Without a
// panel the number is just stored.
void QVWidget::depth(int value) {
    if (value == mDepth) return;
    mDepth = value;
    if (panel) panel->mRebuild(true);
}

void QVWidget::color(const Color& value) {
    if (value == mColor) return;
    // Children multiply their alpha by this one, so they are invalidated only when it differs; a
    // change of hue alone stays with this widget.
    const bool alphaChanged = value.a != mColor.a;
    mColor = value;
    Invalidate(alphaChanged);
}

void QVWidget::alpha(float value) {
    if (value == mColor.a) return;
    mColor.a = value;
    Invalidate(true);
}

// Keeps the rectangle where it is while its origin changes. For an unscaled 100 x 100 widget going
// from the centre to the bottom left, the first corner goes from (-50, -50) to (0, 0) from the
// origin, so the transform moves by (-50, -50).
void QVWidget::pivot(Pivot value) {
    if (value == mPivot) return;
    const Ref<Transform>& transform = GetTransform();
    if (!transform) {
        mPivot = value;
        return;
    }
    // Has to be measured before mPivot is written, because the corners are derived from it.
    const Vector3 before = worldCorners()[0];
    mPivot = value;
    mChanged = true;
    const Vector3 after = worldCorners()[0];
    // Under a rotated parent a world shift in x and y can alter the local z, so z is saved here
    // and put back after the rounding.
    const float z = transform->LocalPosition().z;
    transform->Position(transform->Position() + Vector3(before.x - after.x, before.y - after.y, 0));
    const Vector3 local = transform->LocalPosition();
    transform->LocalPosition({Nearest(local.x), Nearest(local.y), z});
}

void QVWidget::drawRegion(const Vector4& value) {
    if (value == mDrawRegion) return;
    mDrawRegion = value;
    if (autoResizeBoxCollider) ResizeCollider();
    MarkAsChanged();
}

// Reads the finalAlpha left by the last calculation and does not refresh it.
bool QVWidget::isVisible() const {
    return mIsVisibleByAlpha && mIsInFront && finalAlpha > kVisibleAlpha && IsActiveAndEnabled();
}

bool QVWidget::hasBoxCollider() const {
    return Owner() && Owner()->FindComponent<BoxCollider>();
}

// Bottom left, top left, top right, bottom right, with the pivot as origin. A centred 100 x 40
// widget starts at (-50, -20). Callers rely on corners 0 and 2 being opposite.
QVQuad QVWidget::localCorners() {
    const Vector2 offset = pivotOffset();
    const float x0 = -offset.x * static_cast<float>(mWidth);
    const float y0 = -offset.y * static_cast<float>(mHeight);
    const float x1 = x0 + static_cast<float>(mWidth);
    const float y1 = y0 + static_cast<float>(mHeight);
    return {Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0), Vector3(x1, y0, 0)};
}

QVQuad QVWidget::worldCorners() {
    QVQuad corners = localCorners();
    for (Vector3& corner : corners) corner = GetTransform()->PointToWorld(corner);
    return corners;
}

Vector4 QVWidget::drawingDimensions() {
    const QVQuad corners = localCorners();
    const float x0 = corners[0].x, y0 = corners[0].y, x1 = corners[2].x, y1 = corners[2].y;
    const Vector4& r = mDrawRegion;
    // A region edge at its full extent takes the corner itself, free of rounding from the
    // interpolation. With x from -50 to 50, a left value of 0.25 gives -25.
    return {r.x == 0 ? x0 : engine::Lerp(x0, x1, r.x), r.y == 0 ? y0 : engine::Lerp(y0, y1, r.y),
            r.z == 1 ? x1 : engine::Lerp(x0, x1, r.z), r.w == 1 ? y1 : engine::Lerp(y0, y1, r.w)};
}

// A derived class that can take a material must override this; here the call throws.
void QVWidget::material(const Ref<Material>&) {
    throw NotSupportedError(ShortTypeName(*this) + " has no material setter");
}

Ref<Texture> QVWidget::mainTexture() const {
    const Ref<Material> own = material();
    return own ? own->MainTexture() : nullptr;
}

void QVWidget::mainTexture(const Ref<Texture>&) {
    throw NotSupportedError(ShortTypeName(*this) + " has no mainTexture setter");
}

// UpdateGeometry fills nothing without a shader, so a class that overrides neither this nor
// material() never gets quads from OnFill.
Ref<Shader> QVWidget::shader() const {
    const Ref<Material> own = material();
    return own ? own->GetShader() : nullptr;
}

void QVWidget::shader(const Ref<Shader>&) {
    throw NotSupportedError(ShortTypeName(*this) + " has no shader setter");
}

// Takes the size as given: neither the minimum nor mLocalScale is applied, so callers do that
// first.
void QVWidget::SetDimensions(int w, int h) {
    if (w == mWidth && h == mHeight) return;
    mWidth = w;
    mHeight = h;
    mMoved = true;
    if (autoResizeBoxCollider) ResizeCollider();
    MarkAsChanged();
}

void QVWidget::SetRect(float x, float y, float rectWidth, float rectHeight) {
    const Vector2 offset = pivotOffset();
    // The pivot is taken from the unrounded rectangle, so rounding the size does not shift it.
    const float pivotX = engine::Lerp(x, x + rectWidth, offset.x);
    const float pivotY = engine::Lerp(y, y + rectHeight, offset.y);
    int w = FloorHalf(rectWidth);
    int h = FloorHalf(rectHeight);
    // A centred pivot needs an even size for its edges to fall on whole units: 101 becomes 100,
    // with 50 on each side. The minimum comes afterwards and may make it odd again.
    if (offset.x == 0.5f) w &= ~1;
    if (offset.y == 0.5f) h &= ~1;
    w = std::max(w, minWidth());
    h = std::max(h, minHeight());
    const Ref<Transform>& transform = GetTransform();
    transform->LocalPosition({std::floor(pivotX + 0.5f), std::floor(pivotY + 0.5f), transform->LocalPosition().z});
    width(w);
    height(h);
    // The anchors are given the requested edges last, since the next OnAnchor derives the place
    // and size from them again.
    if (!isAnchored()) return;
    const Transform* parentTransform = transform->Parent().Get();
    if (leftAnchor.target) leftAnchor.SetHorizontal(parentTransform, x);
    if (rightAnchor.target) rightAnchor.SetHorizontal(parentTransform, x + rectWidth);
    if (bottomAnchor.target) bottomAnchor.SetVertical(parentTransform, y);
    if (topAnchor.target) topAnchor.SetVertical(parentTransform, y + rectHeight);
}

void QVWidget::MakePixelPerfect() {
    const Ref<Transform>& transform = GetTransform();
    const Vector3 position = transform->LocalPosition();
    transform->LocalPosition({Nearest(position.x), Nearest(position.y), Nearest(position.z)});
    const Vector3 scale = transform->LocalScale();
    // Only the sign of the x and y scale survives, so a mirrored widget stays mirrored; a scale of
    // 0 becomes 1.
    transform->LocalScale({scale.x < 0 ? -1.0f : 1.0f, scale.y < 0 ? -1.0f : 1.0f, 1});
}

void QVWidget::MarkAsChanged() {
    if (IsActiveAndEnabled()) mChanged = true;
    if (panel) SetDirty();
}

// An existing batch is only flagged here, not refilled.
void QVWidget::SetDirty() {
    if (drawCall) {
        drawCall->isDirty = true;
    } else if (isVisible() && hasVertices()) {
        CreatePanel();
    }
}

// Does nothing before OnStart, while inactive or when a panel is already set, so it can be called
// repeatedly, as OnUpdate does until a panel is found.
Ref<QVPanel> QVWidget::CreatePanel() {
    if (mStarted && !panel && IsActiveAndEnabled()) {
        panel = QVPanel::Find(GetTransform());
        if (panel) {
            mParentFound = false;
            panel->AddWidget(*this);
            // Must follow the assignment of panel, because Invalidate skips the alpha work without
            // one.
            Invalidate(true);
        }
    }
    return panel;
}

// May be called again when already out, as happens when deactivation is followed by destruction.
// The batch link is still set while the panel removes the widget.
void QVWidget::RemoveFromPanel() {
    if (panel) {
        panel->RemoveWidget(*this);
        panel = nullptr;
    }
    drawCall = nullptr;
}

void QVWidget::ResizeCollider() {
    if (!IsActiveAndEnabled()) return;
    if (const Ref<BoxCollider> collider = Owner()->FindComponent<BoxCollider>()) {
        const QVQuad corners = localCorners();
        widgets::WidgetTools::FitCollider(*collider,
                                          Rect::FromEdges(corners[0].x, corners[0].y, corners[2].x, corners[2].y));
    }
}

// Worked out once per frame number and then reused. A widget at 0.5 under a parent whose result is
// 0.5 gives 0.25; one that is hidden or behind gives 0, which its children then multiply by.
float QVWidget::CalculateFinalAlpha(int frameID) {
    if (mAlphaFrameID != frameID) {
        mAlphaFrameID = frameID;
        if (!mIsVisibleByAlpha || !mIsInFront) {
            finalAlpha = 0;
        } else {
            const Ref<QVRect> above = parent();
            finalAlpha = above ? mColor.a * above->CalculateFinalAlpha(frameID) : mColor.a;
        }
    }
    return finalAlpha;
}

// Leaves out this widget's own visibility flags, since it is what decides mIsVisibleByAlpha.
// Judged by the final alpha, a hidden widget would stay at 0 and could never reappear.
float QVWidget::CalculateCumulativeAlpha(int frameID) {
    const Ref<QVRect> above = parent();
    return above ? mColor.a * above->CalculateFinalAlpha(frameID) : mColor.a;
}

bool QVWidget::UpdateVisibility(bool visibleByAlpha) {
    if (visibleByAlpha == mIsVisibleByAlpha) return false;
    mIsVisibleByAlpha = visibleByAlpha;
    mChanged = true;
    return true;
}

void QVWidget::Invalidate(bool includeChildren) {
    mChanged = true;
    // No frame number equals -1 here, so the cached alpha is worked out anew even within the same
    // frame.
    mAlphaFrameID = -1;
    if (!panel) return;
    const int frame = CurrentFrame();
    // The visibility flag comes first because CalculateFinalAlpha reads it, and the children come
    // last because they read the result.
    UpdateVisibility(CalculateCumulativeAlpha(frame) > kVisibleAlpha);
    CalculateFinalAlpha(frame);
    if (includeChildren) QVRect::Invalidate(true);
}

// Midpoints in the order left, top, right, bottom, the order in which OnAnchor reads sides. A null
// relativeTo leaves them in world space.
QVQuad QVWidget::GetSides(const Transform* relativeTo) {
    const QVQuad corners = localCorners();
    const float x0 = corners[0].x, y0 = corners[0].y, x1 = corners[2].x, y1 = corners[2].y;
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    QVQuad sides = {Vector3(x0, cy, 0), Vector3(cx, y1, 0), Vector3(x1, cy, 0), Vector3(cx, y0, 0)};
    for (Vector3& side : sides) {
        side = GetTransform()->PointToWorld(side);
        if (relativeTo) side = relativeTo->PointToLocal(side);
    }
    return sides;
}

Vector3 QVWidget::GetRelativePos() const {
    const Vector3 world = GetTransform()->Position();
    return panel ? panel->GetTransform()->PointToLocal(world) : world;
}

// True means the batch has to be written again. A change of content refills the quads, a mere move
// only places the existing ones anew, and quads that vanish also count, so that the batch drops
// them.
bool QVWidget::UpdateGeometry(int frame) {
    const float a = CalculateFinalAlpha(frame);
    // A parent's fade raises no flag here, so it is noticed by comparing with the alpha of the
    // last call.
    if (mIsVisibleByAlpha && a != mLastAlpha) mChanged = true;
    mLastAlpha = a;
    bool answer = false;
    if (mChanged) {
        mChanged = false;
        if (a > kVisibleAlpha && mIsVisibleByAlpha && shader()) {
            const bool had = geometry.HasVertices();
            // With fillGeometry off the quads already held are kept, and only their place is
            // updated.
            if (fillGeometry) {
                geometry.Clear();
                OnFill(geometry.verts, geometry.uvs, geometry.cols);
            }
            if (geometry.HasVertices()) {
                geometry.ApplyTranslation(GetRelativePos());
                answer = true;
            } else {
                // An empty fill matters to the batch only if there were quads before it.
                return had;  // The moved flag stays as it was.
            }
        } else if (geometry.HasVertices()) {
            if (fillGeometry) geometry.Clear();
            answer = true;
        }
    } else if (mMoved && geometry.HasVertices()) {
        geometry.ApplyTranslation(GetRelativePos());
        answer = true;
    }
    mMoved = false;
    return answer;
}

// Lower depth first, then by material so that widgets sharing one lie next to each other; those
// without a material come last within their depth.
int QVWidget::PanelCompareFunc(const QVWidget& left, const QVWidget& right) {
    if (left.mDepth != right.mDepth) return left.mDepth < right.mDepth ? -1 : 1;
    const Ref<Material> a = left.material();
    const Ref<Material> b = right.material();
    if (a == b) return 0;
    if (!a) return 1;
    if (!b) return -1;
    return a->InstanceId() < b->InstanceId() ? -1 : (a->InstanceId() > b->InstanceId() ? 1 : 0);
}

// The batch is flagged before the link is cleared, as afterwards it could not be reached from
// here.
void QVWidget::LeaveBatch() {
    if (drawCall) {
        drawCall->isDirty = true;
        drawCall = nullptr;
    }
    if (panel) panel->mRebuild(true);
}

void QVWidget::OnFill(std::vector<Vector3>&, std::vector<Vector2>&, std::vector<Color32>&) {}

void QVWidget::OnInit() {
    QVRect::OnInit();
    // Makes the first OnUpdate work out the visibility even if nothing else has changed.
    mMoved = true;
}

// Finds the four edges in the parent's space, then derives the pivot position and size from them.
// With target sides at 0 and 200, relative 0 and 1 and absolute 10 and -10, the edges are 10 and
// 190: width 180, and a centred pivot at 100.
void QVWidget::OnAnchor() {
    const Ref<Transform>& transform = GetTransform();
    const Transform* p = transform->Parent().Get();
    const Vector3 pos = transform->LocalPosition();
    const Vector2 offset = pivotOffset();
    const float w = static_cast<float>(mWidth);
    const float h = static_cast<float>(mHeight);
    float left, right, bottom, top;
    bool inFront = true;

    // Not clamped, so a relative value outside 0..1 lands beyond the target's sides.
    const auto lerp = [](float a, float b, float t) { return a * (1 - t) + b * t; };
    // With one shared target its sides are fetched once for all four edges.
    if (leftAnchor.target == bottomAnchor.target && leftAnchor.target == rightAnchor.target &&
        leftAnchor.target == topAnchor.target) {
        if (const std::optional<QVQuad> sides = leftAnchor.GetSides(p)) {
            const QVQuad& s = *sides;
            left = lerp(s[0].x, s[2].x, leftAnchor.relative) + static_cast<float>(leftAnchor.absolute);
            right = lerp(s[0].x, s[2].x, rightAnchor.relative) + static_cast<float>(rightAnchor.absolute);
            bottom = lerp(s[3].y, s[1].y, bottomAnchor.relative) + static_cast<float>(bottomAnchor.absolute);
            top = lerp(s[3].y, s[1].y, topAnchor.relative) + static_cast<float>(topAnchor.absolute);
        } else {
            // A target without sides is a single point: relative is ignored and the absolute
            // offsets alone span the rectangle. A negative z marks the widget as behind, which
            // hides it.
            const Vector3 lp = GetLocalPos(leftAnchor, p);
            left = lp.x + static_cast<float>(leftAnchor.absolute);
            right = lp.x + static_cast<float>(rightAnchor.absolute);
            bottom = lp.y + static_cast<float>(bottomAnchor.absolute);
            top = lp.y + static_cast<float>(topAnchor.absolute);
            inFront = lp.z >= 0;
        }
    } else {
        // Each edge follows its own target; one without a target keeps its present place, computed
        // from the position, pivot and size.
        const auto edge = [&](const AnchorPoint& anchor, bool horizontal, float fallback) {
            if (!anchor.target) return fallback;
            float base;
            if (const std::optional<QVQuad> sides = anchor.GetSides(p)) {
                const QVQuad& s = *sides;
                base = horizontal ? lerp(s[0].x, s[2].x, anchor.relative) : lerp(s[3].y, s[1].y, anchor.relative);
            } else {
                const Vector3 lp = GetLocalPos(anchor, p);
                base = horizontal ? lp.x : lp.y;
            }
            return base + static_cast<float>(anchor.absolute);
        };
        left = edge(leftAnchor, true, pos.x - offset.x * w);
        right = edge(rightAnchor, true, pos.x - offset.x * w + w);
        bottom = edge(bottomAnchor, false, pos.y - offset.y * h);
        top = edge(topAnchor, false, pos.y - offset.y * h + h);
    }

    const Vector3 moved(Nearest(lerp(left, right, offset.x)), Nearest(lerp(bottom, top, offset.y)), pos.z);
    const int newWidth = std::max(FloorHalf(right - left), minWidth());
    const int newHeight = std::max(FloorHalf(top - bottom), minHeight());
    // The length is squared, so moves shorter than about 0.03 are ignored.
    if (SquaredLength(pos - moved) > 0.001f) {
        transform->LocalPosition(moved);
        if (inFront) mChanged = true;
    }
    if (newWidth != mWidth || newHeight != mHeight) {
        // Written directly, since the width and height setters would send an anchored widget back
        // through its edges.
        mWidth = newWidth;
        mHeight = newHeight;
        if (inFront) mChanged = true;
        if (autoResizeBoxCollider) ResizeCollider();
    }
    mIsInFront = inFront;
}

void QVWidget::OnUpdate() {
    if (!panel) CreatePanel();
    const int frame = CurrentFrame();
    // Comes before UpdateGeometry, which reads the visibility and clears mMoved.
    if (mMoved) UpdateVisibility(CalculateCumulativeAlpha(frame) > kVisibleAlpha);
    if ((mChanged || mMoved) && UpdateGeometry(frame)) {
        if (!panel) return;  // Without a panel it draws nothing and asks nothing.
        if (drawCall) {
            drawCall->isDirty = true;
        } else {
            panel->FindDrawCall(*this);
        }
        // The refill may unlink this widget, so the batch is held apart from its link.
        const Ref<QVDrawCall> batch = drawCall;
        if (batch && batch->isDirty && !panel->FillDrawCall(batch)) panel->ReleaseEmpty(batch);
    }
}

void QVWidget::OnDeactivated() {
    QVRect::OnDeactivated();
    RemoveFromPanel();
}

void QVWidget::OnParentChanged() {
    QVRect::OnParentChanged();
    mMoved = true;
    // A move below the same panel keeps the membership; CreatePanel then returns at once.
    if (panel && QVPanel::Find(GetTransform()) != panel) RemoveFromPanel();
    CreatePanel();
}

void QVWidget::DropReferences() {
    RemoveFromPanel();
    QVRect::DropReferences();
}

}  // namespace qv
