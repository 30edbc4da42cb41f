/*
 * Reuses a fixed set of cells for a longer list by moving each one that is too far from the centre
 * of the clip region to the other end of the row. Every clip move of the panel runs WrapContent,
 * which places the cells, and UpdateItem then derives the entry from the new position.
 */
#include "ui/lists/bag_wrap_content.h"

#include <cmath>

#include "base/numbers.h"
#include "engine/world/scene_object.h"
#include "ui/dragdrop/ui_data.h"
#include "widgets/panel.h"
#include "widgets/scroll_view.h"

namespace qv {

using engine::Vector3;

void BagWrapContent::OnStarted() {
    mTrans = GetTransform();
    const Ref<engine::Transform> parent = mTrans->Parent();
    mPanel = parent ? widgets::Panel::Find(*parent) : nullptr;
    mScroll = mPanel ? mPanel->Owner()->FindComponent<widgets::ScrollView>() : nullptr;
    if (!mScroll) return;
    mHorizontal = mScroll->movement != widgets::ScrollMovement::Vertical;
    mPanel->onClipMove = Bind(this, &BagWrapContent::OnClipMove);
    // Taken once: children added later are neither wrapped nor counted in the row's length.
    mChildren.assign(mTrans->Children().begin(), mTrans->Children().end());
}

void BagWrapContent::DropReferences() {
    // Another component may have put its own handler there since, and that one must stay.
    if (mPanel && mPanel->onClipMove == Bind(this, &BagWrapContent::OnClipMove)) mPanel->onClipMove = {};
    onInitializeItem = {};
    mChildren.clear();
    mPanel = nullptr;
    mScroll = nullptr;
}

void BagWrapContent::OnClipMove(const Ref<widgets::Panel>& /*panel*/) {
    WrapContent();
}

void BagWrapContent::WrapContent() {
    if (!mPanel || !mTrans || itemSize == 0) return;
    // Half the length of the row. Five cells with a pitch of 100 give 250: a cell more than 250
    // from the centre moves by 500.
    const float extents = static_cast<float>(itemSize) * static_cast<float>(mChildren.size()) / 2;
    // The centre of the clip region, in this object's space.
    const engine::Vector4 clip = mPanel->FinalClipRegion();
    const engine::Matrix panelToHere = mTrans->WorldToLocal() * mPanel->GetTransform()->LocalToWorld();
    const Vector3 centre = Vector3(panelToHere * engine::Vector4(clip.x, clip.y, 0, 1));
    const int axis = mHorizontal ? 0 : 1;
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        const Ref<engine::Transform>& child = mChildren[i];
        if (!child) continue;
        Vector3 position = child->LocalPosition();
        const float distance = position[axis] - centre[axis];
        if (distance < -extents) {
            position[axis] += extents * 2;
        } else if (distance > extents) {
            position[axis] -= extents * 2;
        } else {
            continue;
        }
        // Signed, and so are the limits: in a vertical list y = -300 with a pitch of 100 gives -3.
        // UpdateItem drops the sign and reports entry 4.
        const int realIndex = RoundToInt(position[axis] / static_cast<float>(itemSize));
        // The new position has not been written yet, so a cell that would pass the limits stays
        // where it is.
        if (minIndex != maxIndex && (realIndex < minIndex || realIndex > maxIndex)) continue;
        // Must precede UpdateItem, which reads the position back from the cell.
        child->LocalPosition(position);
        UpdateItem(child, static_cast<int>(i));
    }
}

void BagWrapContent::UpdateItem(const Ref<engine::Transform>& cell, int /*listIndex*/) {
    if (!onInitializeItem || !cell || itemSize == 0) return;
    const Vector3 position = cell->LocalPosition();
    const float size = static_cast<float>(itemSize);
    const int index = mHorizontal ? RoundToInt(position.x / size) : std::abs(RoundToInt(position.y / size));
    if (const auto data = cell->Owner()->FindComponent<UIData>()) data->mIndex(index + 1);
    onInitializeItem(cell->Owner(), index + 1);
}

}  // namespace qv
