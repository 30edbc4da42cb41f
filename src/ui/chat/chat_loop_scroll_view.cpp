#include "ui/chat/chat_loop_scroll_view.h"

#include <algorithm>

#include "engine/world/scene_object.h"
#include "widgets/panel.h"
#include "widgets/scroll_view.h"
#include "widgets/widget.h"

namespace qv {

using engine::Vector3;

void ChatLoopScrollView::Init(const Ref<List<Ref<LoopItemData>>>& datas, const ItemInit& callback) {
    datasList = datas;
    OnItemInit = callback;
    RealShowCount = std::min(MaxShowCount, DataCount());
    Validate();
}

void ChatLoopScrollView::Validate() {
    if (mInert || DataCount() == 0) return;
    if (itemsList->Count() == 0) {
        FirstFill();
        return;
    }
    WorkEnds();
}

void ChatLoopScrollView::FirstFill() {
    const Ref<LoopItemObject> item = TakeItem();
    if (!item) return;
    const int count = DataCount();
    const bool fromNewest = count >= reverseForNum;
    int start = 0;
    if (tempFirstItem == -1) {
        start = fromNewest ? count - 1 : 0;
    } else {
        // A remembered place at or past the end of the data starts at the newest message.
        start = fromNewest || tempFirstItem >= count ? count - 1 : tempFirstItem;
    }
    if (tempFirstItem != -1) {
        InitItemDontReset(*item, start);
    } else {
        InitItem(*item, start);
    }
    if (fromNewest) SetPosition(*item, {0, -ClipHeight(), 0});
    firstItem = item;
    lastItem = item;
    itemsList->Add(item);

    float filled = SizeOf(*item).y;
    // An end without an item to take (the template or the parent is gone and nothing is parked) ends the fill as the
    // end of the data does. A callback may have reset the list meanwhile.
    while (filled <= ClipHeight() && firstItem && lastItem) {
        if (fromNewest) {
            if (firstItem->dataIndex <= 0 || !AddAtFront()) break;
            filled += SizeOf(*firstItem).y;
        } else {
            if (lastItem->dataIndex >= DataCount() - 1 || !AddAtBack()) break;
            filled += SizeOf(*lastItem).y;
        }
    }
    if (isResetPos && scrollView) scrollView->ResetPosition();
}

float ChatLoopScrollView::ClipHeight() const {
    const Ref<widgets::Panel> panel = ViewPanel();
    return panel ? panel->BaseClipRegion().w : 0;
}

void ChatLoopScrollView::InitItemDontReset(LoopItemObject& item, int index) {
    InitItem(item, index);
    Vector3 position = itemStartPos;
    switch (arrangeDirection) {
        case ArrangeDirection::Up_to_Down: position.y -= tempFirstItempos.y + gapDis; break;
        case ArrangeDirection::Down_to_Up: position.y += tempFirstItempos.y + gapDis; break;
        case ArrangeDirection::Left_to_Right: position.x += tempFirstItempos.x + gapDis; break;
        case ArrangeDirection::Right_to_Left: position.x -= tempFirstItempos.x + gapDis; break;
    }
    SetPosition(item, position);
}

Vector3 ChatLoopScrollView::PlaceBeside(const LoopItemObject& prior, const LoopItemObject& item, bool before) const {
    // Edge to edge: an item above its neighbour moves up by its own height, one below by the neighbour's.
    const bool vertical = IsVertical();
    const engine::Vector2 size = before ? SizeOf(item) : SizeOf(prior);
    const float step = gapDis + (vertical ? size.y : size.x);
    const bool towardsEnd =
        arrangeDirection == ArrangeDirection::Down_to_Up || arrangeDirection == ArrangeDirection::Left_to_Right;
    const float sign = (before ? 1.0f : -1.0f) * (towardsEnd ? -1.0f : 1.0f);
    Vector3 position = PositionOf(prior);
    (vertical ? position.y : position.x) += sign * step;
    return position;
}

void ChatLoopScrollView::ResetToBegining(bool resetPosition) {
    ParkAll("-1", true, false);
    if (resetPosition) {
        if (scrollView) scrollView->ResetPosition();
        isResetPos = true;
    }
}

void ChatLoopScrollView::SaveChatScrollViewType() {
    const auto saved = New<ChatLoopItemPos>();
    // A count of no messages per screen has no place to count back by: it saves none, where the remainder divided
    // by zero.
    if (firstItem && reverseForNum > 0) {
        saved->index = reverseForNum - (DataCount() - firstItem->dataIndex) % reverseForNum;
    }
    chattypes->Set(curChatType, saved);
}

void ChatLoopScrollView::ResetChatScrollView(int channel, bool resetPosition) {
    curChatType = channel;
    const Ref<ChatLoopItemPos> saved = chattypes->GetOrDefault(channel);
    if (saved && !resetPosition) {
        tempFirstItem = saved->index;
        tempFirstItempos = saved->pos;
    } else {
        tempFirstItem = -1;
        tempFirstItempos = {0, 0, 0};
    }
    ResetToBegining(resetPosition);
}

}  // namespace qv
