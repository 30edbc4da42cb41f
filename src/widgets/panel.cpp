/*
 * Batches widgets into draw calls and keeps their contents, clip region and render queue up to
 * date. Setters and widget changes mostly just raise flags, and Refresh settles them in order:
 * widgets first, then a rebuild or a refill of dirty draw calls, then queues and clip. Queue
 * ranges are shared out among all active panels, so one panel's refresh may renumber the others.
 * Draw calls that fall out of use go to a pool and are taken from there before new ones are made.
 */
#include "widgets/panel.h"

#include <algorithm>
#include <climits>

#include "engine/render/material.h"
#include "engine/world/scene_object.h"
#include "widgets/draw_call.h"
#include "widgets/spring_panel.h"
#include "widgets/widget.h"
#include "widgets/widget_tools.h"

namespace qv::widgets {

using namespace engine;

namespace {

// Active panels, in the order in which they became so.
std::vector<Panel*>& ActivePanels() {
    static std::vector<Panel*> panels;
    return panels;
}

// Shared by all panels, since each one's queue range depends on those below it. The member
// mQueuesStale covers what concerns one panel's draw calls alone.
bool gQueuesStale = true;

// Sort key that brings widgets of one material together; those without a material come first
// within their depth.
int MaterialKey(const Widget& widget) {
    const Ref<Material> material = widget.Material();
    return material ? material->InstanceId() : INT_MIN;
}

}  // namespace

void Panel::Depth(int depth) {
    if (depth == mDepth) return;
    mDepth = depth;
    gQueuesStale = true;
}

void Panel::Alpha(float alpha) {
    mAlpha = Clamp01(alpha);
}

void Panel::SortingOrder(int order) {
    mSortingOrder = order;
    mQueuesStale = true;
}

void Panel::StartingRenderQueue(int queue) {
    if (queue == mStartingQueue) return;
    mStartingQueue = queue;
    gQueuesStale = true;
}

std::vector<Ref<DrawCall>> Panel::DrawCalls() const {
    return {mDrawCalls.begin(), mDrawCalls.end()};
}

void Panel::Clipping(widgets::Clipping clipping) {
    mClipping = clipping;
    // Needed above all when clipping is turned off: Refresh sends the clip each time while it is
    // on, but turning it off takes one pass of ApplyClipAndQueue.
    mQueuesStale = true;
}

void Panel::BaseClipRegion(const Vector4& region) {
    // The region is a centre (x, y) and a size (z, w). No flag is needed, because Refresh sends it
    // each time while clipping is on.
    mClipRegion = region;
}

void Panel::ClipOffset(const Vector2& offset) {
    if (offset == mClipOffset) return;
    mClipOffset = offset;
    if (onClipMove) onClipMove(this);
}

Vector4 Panel::FinalClipRegion() const {
    return {mClipRegion.x + mClipOffset.x, mClipRegion.y + mClipOffset.y, mClipRegion.z, mClipRegion.w};
}

// Tests the upright box around the widget's corners in panel space, so a rotated widget can count
// as visible when just its box touches the region.
bool Panel::IsVisible(const Widget& widget) const {
    if (mClipping == widgets::Clipping::None) return true;
    const Matrix toPanel = GetTransform()->WorldToLocal();
    const Vector4 clip = FinalClipRegion();
    const Rect region(clip.x - clip.z / 2, clip.y - clip.w / 2, clip.z, clip.w);
    Vector2 low(INFINITY), high(-INFINITY);
    for (const Vector3& corner : widget.WorldCorners()) {
        const Vector3 local = MultiplyPoint(toPanel, corner);
        low = glm::min(low, Vector2(local));
        high = glm::max(high, Vector2(local));
    }
    return region.Overlaps(Rect::FromEdges(low.x, low.y, high.x, high.y));
}

void Panel::MoveBy(const Vector2& delta) {
    const Ref<Transform>& transform = GetTransform();
    transform->LocalPosition(transform->LocalPosition() + Vector3(delta, 0));
    // The opposite move of the clip offset holds the view still while the content slides under it.
    // It comes after the position, so onClipMove handlers see both updated.
    ClipOffset(mClipOffset - delta);
}

// Gives the move that brings content back into view. For a view from -100 to 100 in x, content
// from -80 to -20 fits and goes to the left edge by -20; content from -250 to 50 is too wide and
// leaves a gap on the right, so it moves by 50; content from -150 to 150 covers the view and
// stays.
Vector2 Panel::CalculateConstrainOffset(const Vector2& min, const Vector2& max) const {
    if (mClipping == widgets::Clipping::None) return {0, 0};
    const Vector4 clip = FinalClipRegion();
    // The soft border is taken off every side; the floor of zero keeps a wide border from turning
    // the view inside out.
    const Vector2 half = glm::max(Vector2(clip.z, clip.w) / 2.f - mClipSoftness, Vector2(0, 0));
    const Vector2 viewMin = Vector2(clip.x, clip.y) - half;
    const Vector2 viewMax = Vector2(clip.x, clip.y) + half;
    Vector2 offset{0, 0};
    // x keeps the left edge, y the top edge when the content is the smaller.
    if (max.x - min.x <= viewMax.x - viewMin.x || min.x > viewMin.x) {
        offset.x = viewMin.x - min.x;
    } else if (max.x < viewMax.x) {
        offset.x = viewMax.x - max.x;
    }
    if (max.y - min.y <= viewMax.y - viewMin.y || max.y < viewMax.y) {
        offset.y = viewMax.y - max.y;
    } else if (min.y > viewMin.y) {
        offset.y = viewMin.y - min.y;
    }
    return offset;
}

Rect Panel::WidgetBounds(Transform& root) const {
    return WidgetTools::CalculateRelativeBounds(*GetTransform(), root);
}

bool Panel::ConstrainTargetToBounds(Transform& target, bool immediate) {
    const Rect bounds = WidgetBounds(target);
    // Content that is flat in one direction still counts; it is skipped when it has no extent in
    // either.
    if (bounds.width <= 0 && bounds.height <= 0) return false;
    const Vector2 offset =
        CalculateConstrainOffset({bounds.x, bounds.y}, {bounds.x + bounds.width, bounds.y + bounds.height});
    // Tiny remainders count as in place, so rounding does not cause correction after correction.
    if (glm::length(offset) < 0.001f) return false;
    // Moving the panel's own object moves its clip region back, so the content shifts against the view alike.
    const Vector3 step(offset, 0);
    if (&target == GetTransform().Get()) {
        if (immediate) {
            MoveBy(Vector2(step));
        } else {
            SpringPanel::Begin(*Owner(), target.LocalPosition() + step, 13);
        }
        return true;
    }
    target.LocalPosition(target.LocalPosition() + step);
    return true;
}

Ref<Panel> Panel::Find(const Transform& transform) {
    return transform.Owner()->FindComponentInParents<Panel>();
}

void Panel::Refresh() {
    const Transform& own = *GetTransform();
    const std::uint64_t version = own.WorldVersion();
    const Matrix worldToPanel = own.WorldToLocal();
    for (Widget* widget : mWidgets) {
        // The widget's Refresh stands first in the condition so that it runs for every widget,
        // even once a rebuild is certain.
        if (!widget->Refresh(worldToPanel, version, mAlpha) || mRebuild) continue;
        if (widget->mDrawCall) {
            widget->mDrawCall->mDirty = true;
        } else if (widget->mVisible) {
            // A visible widget without a draw call has no batch to refill, so the batches must be
            // made anew.
            mRebuild = true;
        }
    }
    if (mRebuild) {
        RebuildDrawCalls();
    } else {
        FillDirtyDrawCalls();
    }
    // Comes after the filling, which can change the number of draw calls and with it the ranges.
    if (gQueuesStale) AssignRenderQueues();
    if (mQueuesStale) ApplyClipAndQueue();
    if (mClipping != widgets::Clipping::None) {
        for (DrawCall* drawCall : mDrawCalls) drawCall->SetClip(true, FinalClipRegion(), mClipSoftness);
    }
}

void Panel::OnActivated() {
    ActivePanels().push_back(this);
    gQueuesStale = true;
    mRebuild = true;
    // Widgets that became active before their panel did, and those that a panel above drew until this one came
    // between.
    for (const Ref<Widget>& widget : Owner()->FindComponentsInChildren<Widget>()) {
        // The Find test leaves widgets below a nested panel to that panel.
        if (widget->mPanel == this || !widget->IsActiveAndEnabled() || Find(*widget->GetTransform()).Get() != this) {
            continue;
        }
        // The old panel must let go first: adding overwrites the widget's panel link, and the old
        // list would still point to the widget.
        if (widget->mPanel) widget->mPanel->RemoveWidget(*widget);
        AddWidget(*widget);
    }
}

// Widgets stay registered and the draw calls wait in the pool, so activation can rebuild from
// both.
void Panel::OnDeactivated() {
    auto& panels = ActivePanels();
    panels.erase(std::remove(panels.begin(), panels.end(), this), panels.end());
    gQueuesStale = true;
    ReleaseDrawCalls();
    mRebuild = true;
}

void Panel::DropReferences() {
    onClipMove = {};
    for (Widget* widget : mWidgets) widget->Unlink();
    mWidgets.clear();
    // A draw call may outlive the panel, so its link back is cut while the list still reaches it.
    for (const Ref<DrawCall>& drawCall : mOwned) drawCall->mManager = nullptr;
    mDrawCalls.clear();
    mPool.clear();
    mOwned.clear();
    mDrawCallParent = nullptr;
}

// Expects a widget that is in no panel's list, as it does not look for duplicates.
void Panel::AddWidget(Widget& widget) {
    widget.mPanel = this;
    widget.mChanged = true;
    mWidgets.push_back(&widget);
    mRebuild = true;
}

void Panel::RemoveWidget(Widget& widget) {
    if (widget.mDrawCall) widget.mDrawCall->Remove(widget);
    mWidgets.erase(std::remove(mWidgets.begin(), mWidgets.end(), &widget), mWidgets.end());
    widget.Unlink();
}

// Sorts the widgets and opens a new draw call whenever the next visible one does not match the
// open one. Materials A, B, A at one depth sort with both A's adjacent and can share; at depths 0,
// 1, 2 they stay apart, because depth decides first.
void Panel::RebuildDrawCalls() {
    mRebuild = false;
    ++mCounts.rebuilds;
    ReleaseDrawCalls();
    // A consistent order: depth, then material, then the order of registration.
    std::stable_sort(mWidgets.begin(), mWidgets.end(), [](const Widget* a, const Widget* b) {
        if (a->mDepth != b->mDepth) return a->mDepth < b->mDepth;
        return MaterialKey(*a) < MaterialKey(*b);
    });
    DrawCall* open = nullptr;
    for (Widget* widget : mWidgets) {
        if (!widget->mVisible) continue;
        if (!open || !open->Matches(*widget)) {
            open = &TakeDrawCall();
            open->Reset(widget->Material(), widget->MainTexture());
            mDrawCalls.push_back(open);
        }
        open->Add(*widget);
    }
    FillDirtyDrawCalls();
    // Set even if the count is unchanged, since pooled draw calls still carry the queues of their
    // former places.
    gQueuesStale = true;
}

void Panel::FillDirtyDrawCalls() {
    const std::size_t before = mDrawCalls.size();
    for (std::size_t i = 0; i < mDrawCalls.size();) {
        DrawCall* drawCall = mDrawCalls[i];
        if (drawCall->mDirty) ++mCounts.fills;
        if (!drawCall->mDirty || drawCall->Fill()) {
            ++i;
            continue;
        }
        // With the link cleared, a later change to one of these widgets while visible makes
        // Refresh ask for a rebuild.
        for (Widget* widget : drawCall->mWidgets) widget->mDrawCall = nullptr;
        drawCall->mWidgets.clear();
        drawCall->Owner()->SetActive(false);
        mPool.push_back(drawCall);
        // The index stays, as the next draw call has moved into this place.
        mDrawCalls.erase(mDrawCalls.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (mDrawCalls.size() != before) gQueuesStale = true;
}

DrawCall& Panel::TakeDrawCall() {
    if (!mPool.empty()) {
        DrawCall* drawCall = mPool.back();
        mPool.pop_back();
        drawCall->Owner()->SetActive(true);
        return *drawCall;
    }
    const Ref<SceneObject> object = New<SceneObject>("DrawCall");
    object->GetTransform()->SetParent(&DrawCallParent(), false);
    object->Layer(Owner()->Layer());
    const Ref<DrawCall> drawCall = object->AttachComponent<DrawCall>();
    drawCall->mManager = this;
    // This reference keeps the draw call alive; the active list and the pool hold plain pointers.
    mOwned.push_back(drawCall);
    mQueuesStale = true;
    return *drawCall;
}

void Panel::ReleaseDrawCalls() {
    for (DrawCall* drawCall : mDrawCalls) {
        for (Widget* widget : drawCall->mWidgets) widget->mDrawCall = nullptr;
        drawCall->mWidgets.clear();
        if (drawCall->Owner()) drawCall->Owner()->SetActive(false);
        mPool.push_back(drawCall);
    }
    mDrawCalls.clear();
}

void Panel::Forget(DrawCall& drawCall) {
    for (Widget* widget : drawCall.mWidgets) widget->mDrawCall = nullptr;
    drawCall.mWidgets.clear();
    const auto drop = [&](auto& list) { list.erase(std::remove(list.begin(), list.end(), &drawCall), list.end()); };
    drop(mDrawCalls);
    drop(mPool);
    // Last, because this may drop the final reference, and the other lists must not point to it by
    // then.
    mOwned.erase(std::remove(mOwned.begin(), mOwned.end(), Ref<DrawCall>(&drawCall)), mOwned.end());
    mRebuild = true;
}

Transform& Panel::DrawCallParent() {
    if (!mDrawCallParent) {
        const Ref<SceneObject> holder = New<SceneObject>(DrawCall::kHolderName);
        holder->GetTransform()->SetParent(GetTransform(), false);
        holder->Layer(Owner()->Layer());
        mDrawCallParent = holder->GetTransform();
    }
    return *mDrawCallParent;
}

void Panel::ApplyClipAndQueue() {
    mQueuesStale = false;
    const bool clipped = mClipping != widgets::Clipping::None;
    for (std::size_t i = 0; i < mDrawCalls.size(); ++i) {
        DrawCall& drawCall = *mDrawCalls[i];
        drawCall.SetQueue(mQueue + static_cast<int>(i), mSortingOrder);
        drawCall.SetClip(clipped, FinalClipRegion(), mClipSoftness);
    }
}

void Panel::AssignRenderQueues() {
    gQueuesStale = false;
    // Sorts a copy, so the shared list keeps the order of activation, which settles equal depths.
    std::vector<Panel*> panels = ActivePanels();
    std::stable_sort(panels.begin(), panels.end(),
                     [](const Panel* a, const Panel* b) { return a->mDepth < b->mDepth; });
    int next = INT_MIN;
    for (Panel* panel : panels) {
        // Ranges do not overlap: a panel starting at 3000 with 3 draw calls takes 3000 to 3002, so
        // the next one, also set to 3000, begins at 3003, while one set to 4000 begins there.
        panel->mQueue = std::max(panel->mStartingQueue, next);
        // An empty panel still takes up one queue.
        next = panel->mQueue + std::max(panel->DrawCallCount(), 1);
        panel->ApplyClipAndQueue();
    }
}

}  // namespace qv::widgets
