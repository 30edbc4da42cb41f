#include "ui/lists/loop_scroll_view.h"

#include <algorithm>

#include "engine/world/log.h"
#include "engine/world/scene_object.h"
#include "widgets/panel.h"
#include "widgets/scroll_view.h"
#include "widgets/widget.h"
#include "widgets/widget_tools.h"

namespace qv {

using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr std::string_view kUnassigned =
    "LoopScrollView: itemTemplate, scrollView or itemParent was not assigned on the template of ";

}  // namespace

void LoopScrollView::OnCreated() {
    if (!itemTemplate || !scrollView || !itemParent) {
        engine::Log::Error(std::string(kUnassigned) + Owner()->Name());
        mInert = true;
        return;
    }
    scrollTrans = scrollView->GetTransform();
    scrollView->movement = IsVertical() ? widgets::ScrollMovement::Vertical : widgets::ScrollMovement::Horizontal;
    scrollView->onDragStarted += Bind(this, &LoopScrollView::OnDragStarted);
    scrollView->onDragFinished += Bind(this, &LoopScrollView::OnDragFinished);
    scrollView->onStoppedMoving += Bind(this, &LoopScrollView::OnStoppedMoving);
    direction = IsVertical() ? 1 : -1;
}

void LoopScrollView::DropReferences() {
    if (scrollView) {
        scrollView->onDragStarted -= Bind(this, &LoopScrollView::OnDragStarted);
        scrollView->onDragFinished -= Bind(this, &LoopScrollView::OnDragFinished);
        scrollView->onStoppedMoving -= Bind(this, &LoopScrollView::OnStoppedMoving);
    }
    OnItemInit = {};
    itemLoop.clear();
    firstItem = nullptr;
    lastItem = nullptr;
}

bool LoopScrollView::IsVertical() const {
    return arrangeDirection == ArrangeDirection::Up_to_Down || arrangeDirection == ArrangeDirection::Down_to_Up;
}

float LoopScrollView::AxisPosition() const {
    if (!scrollTrans) return 0;
    const Vector3 position = scrollTrans->LocalPosition();
    return IsVertical() ? position.y : position.x;
}

void LoopScrollView::OnDragStarted() {
    startDragPos = AxisPosition();
}

void LoopScrollView::OnDragFinished() {
    endDragPos = AxisPosition();
}

void LoopScrollView::OnStoppedMoving() {
    if (scrollView) scrollView->UpdateScrollbars();
}

void LoopScrollView::Init(const Ref<List<Ref<LoopItemData>>>& datas, const ItemInit& callback) {
    datasList = datas;
    RealShowCount = std::min(MaxShowCount, DataCount());
    const auto parentWidget = itemParent ? itemParent->FindComponent<widgets::Widget>() : nullptr;
    const auto templateWidget = itemTemplate ? itemTemplate->FindComponent<widgets::Widget>() : nullptr;
    if (parentWidget && templateWidget) parentWidget->Height(templateWidget->Height() * DataCount());
    OnItemInit = callback;
    Validate();
}

void LoopScrollView::OnFrame() {
    if (!mInert) Validate();
}

void LoopScrollView::Validate() {
    if (mInert || DataCount() == 0) return;
    if (itemsList->Count() == 0) {
        const Ref<LoopItemObject> item = TakeItem();
        if (!item) return;
        if (tempFirstItem != -1) {
            InitItemDontReset(*item, tempFirstItem);
        } else {
            InitItem(*item, 0);
        }
        firstItem = item;
        lastItem = item;
        itemsList->Add(item);
        FirstChanged();
        // The first item makes the whole of this pass: the ends are worked from the next one.
        return;
    }
    WorkEnds();
}

void LoopScrollView::WorkEnds() {
    if (itemsList->Count() == 0 || !firstItem || !lastItem) return;
    bool anyVisible = false;
    for (const Ref<LoopItemObject>& item : itemsList->Span()) anyVisible = anyVisible || IsVisible(*item);

    bool forced = false;
    if (!anyVisible) {
        forced = OnNothingVisible();
    } else {
        tempFirstItem = -1;
        const bool firstVisible = IsVisible(*firstItem);
        if (firstVisible && firstItem->dataIndex > 0) {
            AddAtFront();
        } else if (!firstVisible && AllInvisible(0, InvisibleCache)) {
            ParkFirst();
        }
    }
    if (!lastItem) return;
    const bool lastVisible = IsVisible(*lastItem);
    if ((lastVisible || forced) && lastItem->dataIndex < DataCount() - 1) {
        AddAtBack();
    } else if (!lastVisible && AllInvisible(itemsList->Count() - InvisibleCache, InvisibleCache)) {
        ParkLast();
    }
}

bool LoopScrollView::OnNothingVisible() {
    if (tempFirstItem != -1) return true;
    if (!isCheckFinish || lastItem->dataIndex >= DataCount() - 1) return false;
    if (itemsList->Count() >= 2) ParkFirst();
    return true;
}

bool LoopScrollView::AllInvisible(int from, int count) const {
    // Parking an end keeps at least one item, so that the list always has a first and a last.
    if (itemsList->Count() < 2) return false;
    if (count <= 0) return true;
    if (itemsList->Count() < count) return false;
    for (int i = std::max(from, 0); i < from + count; ++i) {
        if (IsVisible(*(*itemsList)[i])) return false;
    }
    return true;
}

bool LoopScrollView::AddAtFront() {
    // A callback of this pass may have emptied the data.
    if (DataCount() == 0) return false;
    // The end as it was before the item was taken: a handler run as the item is switched on may also reset the list.
    const Ref<LoopItemObject> prior = firstItem;
    const Ref<LoopItemObject> item = TakeItem();
    if (!item || !StillBeside(prior, firstItem, item)) return false;
    InitItem(*item, prior->dataIndex - 1);
    if (!StillBeside(prior, firstItem, item)) return false;
    SetPosition(*item, PlaceBeside(*firstItem, *item, true));
    itemsList->Insert(0, item);
    firstItem = item;
    FirstChanged();
    return true;
}

bool LoopScrollView::AddAtBack() {
    if (DataCount() == 0) return false;
    const Ref<LoopItemObject> prior = lastItem;
    const Ref<LoopItemObject> item = TakeItem();
    if (!item || !StillBeside(prior, lastItem, item)) return false;
    InitItem(*item, prior->dataIndex + 1);
    if (!StillBeside(prior, lastItem, item)) return false;
    SetPosition(*item, PlaceBeside(*lastItem, *item, false));
    itemsList->Add(item);
    lastItem = item;
    return true;
}

bool LoopScrollView::StillBeside(const Ref<LoopItemObject>& prior, const Ref<LoopItemObject>& end,
                                 const Ref<LoopItemObject>& item) {
    if (end == prior && prior) return true;
    // The item's callback reset the list, or worked this end itself: the item goes back, where it stayed in view
    // outside the list and the pass went on through an end that was gone.
    ParkItem(item);
    return false;
}

void LoopScrollView::ParkFirst() {
    if (itemsList->Count() < 2) return;
    const Ref<LoopItemObject> item = (*itemsList)[0];
    itemsList->RemoveAt(0);
    ParkItem(item);
    firstItem = (*itemsList)[0];
    FirstChanged();
}

void LoopScrollView::ParkLast() {
    if (itemsList->Count() < 2) return;
    const Ref<LoopItemObject> item = itemsList->Span().back();
    itemsList->RemoveAt(itemsList->Count() - 1);
    ParkItem(item);
    lastItem = itemsList->Span().back();
}

void LoopScrollView::ResetToBegining(bool resetPosition) {
    // Read before parking, which unbinds the items.
    if (resetPosition) {
        tempFirstItem = -1;
    } else if (firstItem) {
        tempFirstItem = firstItem->dataIndex;
    }
    ParkAll("0", false, false);
    if (resetPosition && scrollView) scrollView->ResetPosition();
}

void LoopScrollView::ParkAll(std::string_view name, bool toOrigin, bool keepList) {
    // The list is emptied, or replaced, before any item is switched off: a handler on an item, run as it is switched
    // off, may fill the list again, whose new items then stay in it, where they stayed in view outside a list that was
    // dropped after them, and the walk went on over storage that the fill had moved.
    const std::vector<Ref<LoopItemObject>> items(itemsList->Span().begin(), itemsList->Span().end());
    if (keepList) {
        itemsList->Clear();
    } else {
        itemsList = New<List<Ref<LoopItemObject>>>();
    }
    firstItem = nullptr;
    lastItem = nullptr;
    for (const Ref<LoopItemObject>& item : items) {
        if (item->widget && item->widget->Owner()) {
            item->widget->Owner()->Name(name);
            item->widget->Owner()->SetActive(false);
        }
        if (toOrigin) SetPosition(*item, {0, 0, 0});
        if (!IsParked(item)) ParkItem(item);
    }
}

Ref<LoopItemObject> LoopScrollView::TakeItem() {
    Ref<LoopItemObject> item;
    if (!itemLoop.empty()) {
        item = itemLoop.front();
        itemLoop.pop_front();
        if (item->widget && item->widget->Owner()) item->widget->Owner()->SetActive(true);
    } else {
        if (!itemParent || !itemTemplate) return nullptr;
        const Ref<SceneObject> clone = widgets::WidgetTools::AddClone(*itemParent, *itemTemplate);
        item = MakeItem();
        item->widget = clone->FindComponent<widgets::Widget>();
        item->dataIndex = -1;
        clone->SetActive(true);
    }
    // A handler on the item, run as it is switched on, may have emptied the data: there is nothing to bind it to,
    // and it goes back, where binding it raised an out-of-range error and left it in view outside the list.
    if (DataCount() == 0) {
        ParkItem(item);
        return nullptr;
    }
    return item;
}

void LoopScrollView::ParkItem(const Ref<LoopItemObject>& item) {
    const Ref<SceneObject> object = item->widget ? item->widget->Owner() : nullptr;
    if (static_cast<int>(itemLoop.size()) < RealShowCount) {
        item->dataIndex = -1;
        if (object) object->SetActive(false);
        itemLoop.push_back(item);
    } else {
        engine::Destroy(object);
    }
}

bool LoopScrollView::IsParked(const Ref<LoopItemObject>& item) const {
    return std::find(itemLoop.begin(), itemLoop.end(), item) != itemLoop.end();
}

void LoopScrollView::InitItem(LoopItemObject& item, int index) {
    // An index from before the data shrank, or remembered past its end, shows the nearest entry.
    item.dataIndex = std::clamp(index, 0, std::max(DataCount() - 1, 0));
    if (OnItemInit) OnItemInit(Ref<LoopItemObject>(&item), (*datasList)[item.dataIndex]);
    SetPosition(item, itemStartPos);
}

void LoopScrollView::InitItemDontReset(LoopItemObject& item, int index) {
    InitItem(item, index);
    const engine::Vector2 size = SizeOf(item);
    const float step = static_cast<float>(item.dataIndex);
    Vector3 position = itemStartPos;
    switch (arrangeDirection) {
        case ArrangeDirection::Up_to_Down: position.y -= (gapDis + size.y) * step; break;
        case ArrangeDirection::Down_to_Up: position.y += (gapDis + size.y) * step; break;
        case ArrangeDirection::Left_to_Right: position.x += (gapDis + size.x) * step; break;
        case ArrangeDirection::Right_to_Left: position.x -= (gapDis + size.x) * step; break;
    }
    SetPosition(item, position);
}

Vector3 LoopScrollView::PlaceBeside(const LoopItemObject& prior, const LoopItemObject& item, bool before) const {
    const engine::Vector2 priorSize = SizeOf(prior);
    const engine::Vector2 size = SizeOf(item);
    const float offset = IsVertical() ? gapDis + priorSize.y / 2 + size.y / 2 : gapDis + priorSize.x / 2 + size.x / 2;
    // Towards the front is up for a list that runs downwards, and so on.
    float sign = 0;
    switch (arrangeDirection) {
        case ArrangeDirection::Up_to_Down: sign = 1; break;
        case ArrangeDirection::Down_to_Up:
        case ArrangeDirection::Left_to_Right: sign = -1; break;
        case ArrangeDirection::Right_to_Left: sign = 1; break;
    }
    if (!before) sign = -sign;
    Vector3 position = PositionOf(prior);
    (IsVertical() ? position.y : position.x) += sign * offset;
    return position;
}

Ref<widgets::Panel> LoopScrollView::ViewPanel() const {
    return scrollView ? scrollView->ScrollPanel() : nullptr;
}

bool LoopScrollView::IsVisible(const LoopItemObject& item) const {
    if (!item.widget) return false;
    const Ref<widgets::Panel> panel = ViewPanel();
    return panel ? panel->IsVisible(*item.widget) : true;
}

engine::Vector2 LoopScrollView::SizeOf(const LoopItemObject& item) {
    if (!item.widget) return {0, 0};
    return {static_cast<float>(item.widget->Width()), static_cast<float>(item.widget->Height())};
}

void LoopScrollView::SetPosition(const LoopItemObject& item, const Vector3& position) {
    if (item.widget && item.widget->GetTransform()) item.widget->GetTransform()->LocalPosition(position);
}

Vector3 LoopScrollView::PositionOf(const LoopItemObject& item) {
    if (!item.widget || !item.widget->GetTransform()) return {0, 0, 0};
    return item.widget->GetTransform()->LocalPosition();
}

}  // namespace qv
