/*
 * Keeps a rectangle's edges tied to other objects and links it to the nearest rectangle above.
 * ResetAnchors resolves each target into a rectangle or a camera, and UpdateAnchorsNow then brings
 * target rectangles up to date before calling the subclass's OnAnchor, so a changed target needs
 * the reset before the evaluation. The activation, on-request and per-frame paths share
 * mUpdateFrame and mUpdateAnchors, which decide what Update still has to do in a frame.
 * Activation, deactivation and parent changes keep the upper rectangle's mChildren in step with
 * the cached link to it.
 */
#include "ui/toolkit/qv_rect.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "engine/render/camera.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "widgets/root.h"
#include "widgets/widget_tools.h"

namespace qv {

using namespace engine;
using widgets::WidgetTools;

namespace {

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
int FloorHalf(float value) {
    return FloorToInt(value + 0.5f);
}

// A target without extent reports one point for all four sides, so interpolating between them
// gives that point for every relative value.
QVQuad Filled(const Vector3& point) {
    return {point, point, point, point};
}

}  // namespace

void QVRect::AnchorPoint::Set(float newRelative, float newAbsolute) {
    relative = newRelative;
    absolute = FloorHalf(newAbsolute);
}

void QVRect::AnchorPoint::Set(const Ref<Transform>& newTarget, float newRelative, float newAbsolute) {
    target = newTarget;
    Set(newRelative, newAbsolute);
}

// Magnitudes are compared but the signed offset is stored: offsets -3, 10 and 20 select rel0 with
// an absolute of -3.
void QVRect::AnchorPoint::SetToNearest(float rel0, float rel1, float rel2, float abs0, float abs1, float abs2) {
    const float a0 = std::abs(abs0);
    const float a1 = std::abs(abs1);
    const float a2 = std::abs(abs2);
    if (a0 < a1 && a0 < a2) {
        Set(rel0, abs0);
    } else if (a1 < a0 && a1 < a2) {
        Set(rel1, abs1);
    } else {
        Set(rel2, abs2);
    }
}

// Solves the anchor equation for the offset. With target sides at 100 and 300 and relative 0.5 the
// reference is 200, so a localPos of 230.4 stores 30. Without a target the reference stays 0 and
// the rounded position itself is stored.
void QVRect::AnchorPoint::SetHorizontal(const Transform* parent, float localPos) {
    float reference = 0;
    if (rect) {
        const QVQuad sides = rect->GetSides(parent);
        reference = LerpUnclamped(sides[0].x, sides[2].x, Clamp01(relative));
    } else if (target) {
        Vector3 position = target->Position();
        if (parent) position = parent->PointToLocal(position);
        reference = position.x;
    }
    absolute = FloorHalf(localPos - reference);
}

void QVRect::AnchorPoint::SetVertical(const Transform* parent, float localPos) {
    float reference = 0;
    if (rect) {
        const QVQuad sides = rect->GetSides(parent);
        // Index 3 is the bottom side and 1 the top, so relative 0 measures from the bottom.
        reference = LerpUnclamped(sides[3].y, sides[1].y, Clamp01(relative));
    } else if (target) {
        Vector3 position = target->Position();
        if (parent) position = parent->PointToLocal(position);
        reference = position.y;
    }
    absolute = FloorHalf(localPos - reference);
}

// Empty when there is no target, or when the target has neither a rectangle nor a camera of its
// own; callers then need the target's plain position.
std::optional<QVQuad> QVRect::AnchorPoint::GetSides(const Transform* relativeTo) const {
    if (!target) return std::nullopt;
    if (rect) return rect->GetSides(relativeTo);
    if (const Ref<Camera> camera = target->Owner()->FindComponent<Camera>()) {
        return WidgetTools::ViewSides(*camera, (camera->nearClip + camera->farClip) / 2, relativeTo);
    }
    return std::nullopt;
}

bool QVRect::isFullyAnchored() const {
    return leftAnchor.target && rightAnchor.target && bottomAnchor.target && topAnchor.target;
}

bool QVRect::isAnchoredHorizontally() const {
    return leftAnchor.target || rightAnchor.target;
}

bool QVRect::isAnchoredVertically() const {
    return bottomAnchor.target || topAnchor.target;
}

bool QVRect::isAnchored() const {
    return (leftAnchor.target || rightAnchor.target || bottomAnchor.target || topAnchor.target) && canBeAnchored();
}

Ref<QVRect> QVRect::parent() {
    if (!mParentFound) {
        // Set before the search so that a null result is cached as well and a topmost rectangle
        // does not search again on each call.
        mParentFound = true;
        const Ref<Transform>& transform = GetTransform();
        // The search starts one level up, otherwise the rectangle could find itself.
        const Ref<Transform> above = transform ? transform->Parent() : nullptr;
        mParent = above ? above->Owner()->FindComponentInParents<QVRect>() : nullptr;
    }
    return mParent.Lock();
}

Ref<widgets::Root> QVRect::root() {
    // Only the topmost rectangle searches and caches; the ones below ask upwards each time, so
    // they hold no root that could go stale when an ancestor moves.
    if (const Ref<QVRect> above = parent()) return above->root();
    if (!mRootSet) {
        mRootSet = true;
        mRoot = Owner() ? Owner()->FindComponentInParents<widgets::Root>() : nullptr;
    }
    return mRoot;
}

float QVRect::cameraRayDistance() const {
    // Cameras are orthographic, so the midpoint of the clip range serves.
    return mCam ? (mCam->nearClip + mCam->farClip) / 2 : 0;
}

void QVRect::Invalidate(bool includeChildren) {
    mChanged = true;
    if (!includeChildren) return;
    // Iterates over a copy because an overridden Invalidate may change mChildren, which would
    // break iteration over the member itself.
    const std::vector<Ref<QVRect>> children = mChildren;
    for (const Ref<QVRect>& child : children) child->Invalidate(true);
}

QVQuad QVRect::GetSides(const Transform* relativeTo) {
    if (mCam) return WidgetTools::ViewSides(*mCam, cameraRayDistance(), relativeTo);
    Vector3 position = GetTransform()->Position();
    if (relativeTo) position = relativeTo->PointToLocal(position);
    return Filled(position);
}

// Only the targets change; each edge keeps its relative and absolute values. A null target clears
// all four, after which UpdateAnchors returns early and the rectangle stays where it is.
void QVRect::SetAnchor(const Ref<Transform>& target) {
    leftAnchor.target = rightAnchor.target = bottomAnchor.target = topAnchor.target = target;
    ResetAnchors();
    UpdateAnchors();
}

void QVRect::SetAnchor(const Ref<SceneObject>& target) {
    SetAnchor(target ? target->GetTransform() : nullptr);
}

// The offsets are signed and count from the matching side of the target, so 10, 10, -10, -10 gives
// an inset of 10 on every side.
void QVRect::SetAnchor(const Ref<SceneObject>& target, int left, int bottom, int right, int top) {
    const Ref<Transform> transform = target ? target->GetTransform() : nullptr;
    leftAnchor.Set(transform, 0, static_cast<float>(left));
    rightAnchor.Set(transform, 1, static_cast<float>(right));
    bottomAnchor.Set(transform, 0, static_cast<float>(bottom));
    topAnchor.Set(transform, 1, static_cast<float>(top));
    ResetAnchors();
    UpdateAnchors();
}

void QVRect::ResetAnchors() {
    // Rectangles are resolved before cameras because FindCameraFor skips an anchor that has a
    // rectangle.
    for (AnchorPoint* anchor : {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor}) {
        anchor->rect = anchor->target ? anchor->target->Owner()->FindComponent<QVRect>() : nullptr;
    }
    mCam = Owner() ? WidgetTools::FindCameraForLayer(Owner()->Layer()) : nullptr;
    for (AnchorPoint* anchor : {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor}) FindCameraFor(*anchor);
    mUpdateAnchors = true;
}

// Evaluates at once instead of waiting for the next step. UpdateAnchorsNow stamps the current
// frame, so a later Update in that frame returns before OnUpdate.
void QVRect::UpdateAnchors() {
    if (!isAnchored()) return;
    mUpdateFrame = -1;
    mUpdateAnchors = true;
    UpdateAnchorsNow(CurrentFrame());
}

void QVRect::ResetAndUpdateAnchors() {
    ResetAnchors();
    UpdateAnchors();
}

Vector3 QVRect::GetLocalPos(const AnchorPoint& anchor, const Transform* relativeTo) const {
    // Without both cameras there is no way to map between views, so the rectangle's own local
    // position is the fallback.
    if (!mCam || !anchor.targetCam) return GetTransform()->LocalPosition();
    Vector3 point = anchor.targetCam->WorldToViewportPoint(anchor.target->Position());
    const Rect view = anchor.targetCam->viewport;
    // Places the target camera's viewport point within that camera's share of the screen: 0.5 in a
    // view with x 0.5 and width 0.5 becomes 0.75.
    point = {point.x * view.width + view.x, point.y * view.height + view.y, point.z};
    point = mCam->ViewportToWorldPoint(point);
    if (relativeTo) point = relativeTo->PointToLocal(point);
    return {std::floor(point.x + 0.5f), std::floor(point.y + 0.5f), point.z};
}

void QVRect::FindCameraFor(AnchorPoint& anchor) {
    // Cleared first so that a camera found for an earlier target does not survive a null target or
    // one with a rectangle.
    anchor.targetCam = nullptr;
    if (!anchor.target || anchor.rect) return;
    anchor.targetCam = WidgetTools::FindCameraForLayer(anchor.target->Owner()->Layer());
}

int QVRect::CurrentFrame() {
    return Time::FrameCount();
}

void QVRect::OnInit() {
    mRootSet = false;
    mParentFound = false;
    mChanged = true;
    if (const Ref<QVRect> above = parent()) {
        // OnInit runs again on later activations, so the list is checked to keep each child in it
        // once.
        if (std::find(above->mChildren.begin(), above->mChildren.end(), Ref<QVRect>(this)) == above->mChildren.end()) {
            above->mChildren.push_back(this);
        }
    }
}

void QVRect::OnActivated() {
    mUpdateFrame = -1;
    if (updateAnchors == AnchorUpdate::OnActivation) {
        mUpdateAnchors = true;
        ResetAnchors();
        UpdateAnchorsNow(CurrentFrame());
    }
    // Before the first start the linking is left to OnStarted; afterwards each activation has to
    // redo what OnDeactivated undid.
    if (mStarted) OnInit();
    // The evaluation above stamped this frame; clearing the stamp again lets Update reach OnUpdate
    // in the same frame.
    mUpdateFrame = -1;
}

void QVRect::OnStarted() {
    mStarted = true;
    OnInit();
    OnStart();
}

void QVRect::OnDeactivated() {
    // Uses the cached link rather than parent(), which could search afresh and miss the list that
    // holds this rectangle. It must run before mParent is cleared below.
    if (const Ref<QVRect> above = mParent.Lock()) {
        auto& siblings = above->mChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), Ref<QVRect>(this)), siblings.end());
    }
    mParentFound = false;
    mRoot = nullptr;
    mParent = nullptr;
    mRootSet = false;
}

void QVRect::OnParentChanged() {
    mRootSet = false;
    mRoot = nullptr;
    if (!mStarted) {
        mParentFound = false;  // Its start finds the rectangle above it.
        return;
    }
    // The old link has to be read before the flag is cleared, because parent() then overwrites
    // mParent.
    const Ref<QVRect> before = mParentFound ? mParent.Lock() : nullptr;
    mParentFound = false;
    const Ref<QVRect> after = parent();
    if (after == before) return;
    if (before) {
        auto& siblings = before->mChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), Ref<QVRect>(this)), siblings.end());
    }
    if (after &&
        std::find(after->mChildren.begin(), after->mChildren.end(), Ref<QVRect>(this)) == after->mChildren.end()) {
        after->mChildren.push_back(this);
    }
    mChanged = true;
}

void QVRect::DropReferences() {
    // Assigning a fresh AnchorPoint releases target, rectangle and camera together, and also sets
    // relative to 0 on all four edges.
    for (AnchorPoint* anchor : {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor}) *anchor = AnchorPoint();
    mChildren.clear();
    mRoot = nullptr;
    mCam = nullptr;
}

void QVRect::Update() {
    const int frame = CurrentFrame();
    if (frame == mUpdateFrame) return;
    if (mUpdateAnchors) UpdateAnchorsNow(frame);
    OnUpdate();
}

void QVRect::UpdateAnchorsNow(int frame) {
    // Stamped before the targets are visited, which ends the recursion when two rectangles anchor
    // to each other: the second finds the first already stamped and does not call back.
    mUpdateFrame = frame;
    mUpdateAnchors = false;
    bool anchored = false;
    for (AnchorPoint* anchor : {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor}) {
        if (!anchor->target) continue;
        anchored = true;
        // Target rectangles not yet stamped go first, so that OnAnchor reads their sides for this
        // frame and not the previous one.
        if (anchor->rect && anchor->rect->mUpdateFrame != frame) anchor->rect->Update();
    }
    if (anchored) OnAnchor();
}

}  // namespace qv
