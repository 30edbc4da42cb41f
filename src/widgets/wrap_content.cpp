/*
 * Keeps a short run of evenly spaced children over the visible part of a scrolled panel. Starting
 * up finds the panel and its scroll view, claims the clip-moved callback, then sorts before it
 * wraps, because sorting fills the child list that wrapping reads. After that a clip move runs one
 * wrapping pass, which shifts children by the run's whole length and reports their new places
 * through UpdateItem.
 */
#include "widgets/wrap_content.h"

#include <algorithm>
#include <cmath>

#include "engine/world/scene_object.h"
#include "widgets/panel.h"
#include "widgets/scroll_view.h"

namespace qv::widgets {

using namespace engine;

void WrapContent::SortBasedOnScrollMovement() {
    mChildren.assign(GetTransform()->Children().begin(), GetTransform()->Children().end());
    const bool horizontal = Horizontal();
    // Y falls as the list goes on, so a column sorts by descending y. Children at equal positions
    // keep their order in the hierarchy.
    std::stable_sort(mChildren.begin(), mChildren.end(), [&](const Ref<Transform>& a, const Ref<Transform>& b) {
        return horizontal ? a->LocalPosition().x < b->LocalPosition().x : a->LocalPosition().y > b->LocalPosition().y;
    });
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        Transform& child = *mChildren[i];
        const float place = static_cast<float>(itemSize) * static_cast<float>(i);
        Vector3 position = child.LocalPosition();
        if (horizontal) {
            position.x = place;
        } else {
            position.y = -place;
        }
        child.LocalPosition(position);
        UpdateItem(child, static_cast<int>(i), static_cast<int>(i));
    }
}

void WrapContent::Wrap() {
    if (!mPanel || mChildren.empty() || itemSize <= 0) return;
    const bool horizontal = Horizontal();
    const float extents = static_cast<float>(itemSize) * static_cast<float>(mChildren.size()) / 2;
    const Vector4 clip = mPanel->FinalClipRegion();
    // The clip's middle goes from panel space through world space into this object's space, where
    // the children's local positions can be compared with it.
    const Vector3 middle = GetTransform()->PointToLocal(mPanel->GetTransform()->PointToWorld({clip.x, clip.y, 0}));
    // A copy: a handler may change the children.
    const std::vector<Ref<Transform>> children = mChildren;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Transform& child = *children[i];
        Vector3 position = child.LocalPosition();
        float& along = horizontal ? position.x : position.y;
        const float distance = along - (horizontal ? middle.x : middle.y);
        // With 5 children 100 apart, extents is 250: a child 260 before the middle lands 240 after
        // it.
        if (distance < -extents) {
            along += 2 * extents;
        } else if (distance > extents) {
            along -= 2 * extents;
        } else {
            continue;
        }
        const float index = along / static_cast<float>(itemSize);
        // Downward places have negative y, hence the sign: -300 at 100 apart is place 3.
        const int realIndex = static_cast<int>(std::nearbyint(horizontal ? index : -index));
        // Only the local copy has moved so far, so a child refused here keeps its old position and
        // is not reported.
        if (minIndex != maxIndex && (realIndex < minIndex || realIndex > maxIndex)) continue;
        child.LocalPosition(position);
        UpdateItem(child, static_cast<int>(i), realIndex);
    }
}

void WrapContent::UpdateItem(Transform& item, int wrapIndex, int realIndex) {
    if (onInitializeItem) onInitializeItem(item.Owner(), wrapIndex, realIndex);
}

void WrapContent::OnStarted() {
    mPanel = Panel::Find(*GetTransform());
    mScrollView = mPanel ? mPanel->Owner()->FindComponent<ScrollView>() : nullptr;
    if (!mPanel) return;
    mPanel->onClipMove = Bind(this, &WrapContent::OnClipMoved);
    SortBasedOnScrollMovement();
    Wrap();
}

void WrapContent::DropReferences() {
    // Another object may have claimed the callback since, so only this one's own binding is
    // cleared.
    if (mPanel && mPanel->onClipMove == Panel::ClipMovedCallback(Bind(this, &WrapContent::OnClipMoved))) {
        mPanel->onClipMove = {};
    }
    mPanel = nullptr;
    mScrollView = nullptr;
    mChildren.clear();
    onInitializeItem = {};
}

void WrapContent::OnClipMoved(const Ref<Panel>& panel) {
    (void)panel;
    Wrap();
}

bool WrapContent::Horizontal() const {
    return mScrollView ? mScrollView->movement == ScrollMovement::Horizontal : false;
}

}  // namespace qv::widgets
