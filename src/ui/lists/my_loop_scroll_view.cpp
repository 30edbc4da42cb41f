#include "ui/lists/my_loop_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "engine/world/scene_object.h"
#include "widgets/panel.h"
#include "widgets/scroll_view.h"
#include "widgets/widget.h"

namespace qv {

void MyLoopScrollView::OnCreated() {
    LoopScrollView::OnCreated();
    const auto templateWidget = itemTemplate ? itemTemplate->FindComponent<widgets::Widget>() : nullptr;
    if (templateWidget) itemHeight = static_cast<float>(templateWidget->Height());
}

void MyLoopScrollView::ResetItemDatas(const Ref<List<Ref<LoopItemData>>>& datas, const ItemInit& callback) {
    datasList = datas;
    RealShowCount = std::min(MaxShowCount, DataCount());
    const auto parentWidget = itemParent ? itemParent->FindComponent<widgets::Widget>() : nullptr;
    if (parentWidget) parentWidget->Height(static_cast<int>(itemHeight) * DataCount());
    OnItemInit = callback;
}

void MyLoopScrollView::SetFirstItem(const Ref<LoopItemObject>& item) {
    firstItem = item;
    FirstChanged();
}

void MyLoopScrollView::FirstChanged() {
    if (firstItem) mnCurFirstItemIndex = firstItem->dataIndex;
}

bool MyLoopScrollView::OnNothingVisible() {
    const Ref<widgets::Panel> panel = ViewPanel();
    // Without a height there is no entry to point at.
    if (!panel || itemHeight <= 0) return false;
    const int index =
        std::clamp(Truncate(std::fabs(panel->ClipOffset().y / itemHeight)), 0, std::max(DataCount() - 1, 0));
    const Ref<LoopItemObject> item = TakeItem();
    if (!item) return false;
    ResetToBegining(false);
    // A handler on an item, run as the reset switches it off, may have emptied the data: the taken item goes back,
    // where binding it raised an out-of-range error and left it in view outside the list.
    if (DataCount() == 0) {
        ParkItem(item);
        return false;
    }
    InitItemDontReset(*item, index);
    firstItem = item;
    lastItem = item;
    mnCurFirstItemIndex = item->dataIndex;
    itemsList->Add(item);
    return false;
}

void MyLoopScrollView::ResetToBegining(bool resetPosition) {
    tempFirstItem = resetPosition ? -1 : mnCurFirstItemIndex;
    ParkAll("0", false, true);
    if (resetPosition && scrollView) scrollView->ResetPosition();
}

}  // namespace qv
