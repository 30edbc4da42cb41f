#include "ui/lists/loop_rool_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "engine/input/widget_message.h"
#include "engine/maths/curve.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "ui/utility_obj.h"
#include "widgets/event_camera.h"
#include "widgets/panel.h"

namespace qv {

using engine::SceneObject;
using engine::Vector2;

namespace {

float Evaluate(const Ref<engine::Curve>& curve, float x) {
    return curve ? curve->Evaluate(x) : 0;
}

/// The depth of the nearest panel above the cell's parent, 0 without one.
int PanelDepthAbove(const engine::Transform& cell) {
    const Ref<engine::Transform>& parent = cell.Parent();
    const Ref<widgets::Panel> panel = parent ? widgets::Panel::Find(*parent) : nullptr;
    return panel ? panel->Depth() : 0;
}

/// The cells as they stand. A cell's delegate is a script's, which may rebuild or refresh the ring while it is walked.
std::vector<Ref<LoopRoolScrollViewItem>> Cells(const List<Ref<LoopRoolScrollViewItem>>& items) {
    return {items.Span().begin(), items.Span().end()};
}

}  // namespace

Ref<engine::Transform> LoopRoolScrollViewItemDelegate::transform() const {
    const Ref<LoopRoolScrollViewItem> item = Item();
    return item ? item->GetTransform() : nullptr;
}

Ref<SceneObject> LoopRoolScrollViewItemDelegate::gameObject() const {
    const Ref<LoopRoolScrollViewItem> item = Item();
    return item ? item->Owner() : nullptr;
}

void LoopRoolScrollViewItemDelegate::InitDelegate(const Ref<LoopRoolScrollViewItem>& cell) {
    mItem = cell;
    if (cell) cell->itemDelegate = this;
}

// Without its cell a delegate has nothing to work on: these raise the null-reference error.
void LoopRoolScrollViewItemDelegate::Init(const Ref<LoopRoolScrollView>& view) {
    Item()->BaseInit(view);
}

int LoopRoolScrollViewItemDelegate::SetSpriteDepth(int depth) {
    return Item()->BaseSetSpriteDepth(depth);
}

void LoopRoolScrollViewItem::Init(const Ref<LoopRoolScrollView>& view) {
    if (itemDelegate) {
        itemDelegate->Init(view);
    } else {
        BaseInit(view);
    }
}

void LoopRoolScrollViewItem::Drag(float step) {
    if (itemDelegate) {
        itemDelegate->Drag(step);
    } else {
        BaseDrag(step);
    }
}

int LoopRoolScrollViewItem::SetSpriteDepth(int depth) {
    return itemDelegate ? itemDelegate->SetSpriteDepth(depth) : BaseSetSpriteDepth(depth);
}

void LoopRoolScrollViewItem::BaseInit(const Ref<LoopRoolScrollView>& view) {
    mParent = view;
    Rect = GetTransform();
    startPanelDepth = Rect ? PanelDepthAbove(*Rect) : 0;
    v = 0;
}

int LoopRoolScrollViewItem::BaseSetSpriteDepth(int depth) {
    curPanelDepth = depth;
    // Both are the scripts' to set, the largest too: the sum wraps as theirs does.
    return WrappingAdd(startPanelDepth, depth);
}

bool LoopRoolScrollViewItem::ReceiveMessage(std::string_view name, const Value& argument) {
    const Ref<LoopRoolScrollView> view = parent();
    switch (engine::WidgetMessageOf(name)) {
        case engine::WidgetMessage::DragStart:
            if (view) view->OnDragStart();
            return true;
        case engine::WidgetMessage::Drag:
            if (view && argument.Is<Vector2>()) view->OnDrag(argument.As<Vector2>());
            return true;
        case engine::WidgetMessage::DragEnd:
            if (view) view->OnDragEnd();
            return true;
        default: return Component::ReceiveMessage(name, argument);
    }
}

void LoopRoolScrollViewItem::OnDestroyed() {
    if (itemDelegate) itemDelegate->OnDestroy();
}

void LoopRoolScrollViewItem::DropReferences() {
    itemDelegate = nullptr;
    Rect = nullptr;
}

void LoopRoolScrollView::OnCreated() {
    Rect = GetTransform();
}

void LoopRoolScrollView::OnStarted() {
    if (mStarted) return;
    mStarted = true;
    Rebuild();
}

void LoopRoolScrollView::DropReferences() {
    OnDragLoopScrollItemState = {};
    MoveEnd = {};
    Current = nullptr;
    Items->Clear();
    mRestoreList->Release();
    GotoFirstItems.clear();
    GotoLaserItems.clear();
}

void LoopRoolScrollView::MaxShowCount(int count) {
    if (count == maxCount) return;
    maxCount = count;
    Rebuild();
}

void LoopRoolScrollView::Rebuild() {
    mStarted = true;
    if (!controlTemplate) return;
    oldMaxCount = controlList->Count();
    // The count and the wanted count are read again for every cell: a cell's handler, run as it is switched off or on,
    // may ask for another count, which reads past the end of the cells where they were read once.
    while (controlList->Count() > std::max(maxCount, 0)) {
        const Ref<SceneObject> cell = controlList->Span().back();
        controlList->RemoveAt(controlList->Count() - 1);
        if (!cell) continue;
        mRestoreList->Add(cell);
        cell->SetActive(false);
    }
    while (controlList->Count() < std::max(maxCount, 0)) {
        Ref<SceneObject> cell;
        if (mRestoreList->Count() > 0) {
            cell = (*mRestoreList)[0];
            mRestoreList->RemoveAt(0);
        }
        if (!cell) cell = UtilityObj::Instantiate(controlTemplate);
        cell->Name(controlTemplate->Name() + std::to_string(controlList->Count()) + "1");
        cell->GetTransform()->SetParent(GetTransform(), false);
        cell->GetTransform()->LocalScale({1, 1, 1});
        cell->GetTransform()->LocalPosition(controlTemplate->GetTransform()->LocalPosition());
        controlList->Add(cell);
        cell->SetActive(true);
    }
    controlTemplate->SetActive(false);
    // Left to right; cells at the same x keep their order.
    std::stable_sort(controlList->Span().begin(), controlList->Span().end(),
                     [](const Ref<SceneObject>& a, const Ref<SceneObject>& b) {
                         return a->GetTransform()->LocalPosition().x < b->GetTransform()->LocalPosition().x;
                     });
    Refresh(1);
}

void LoopRoolScrollView::Refresh(int middle) {
    Items->Clear();
    // The cells as they stand: a cell's delegate, set up and moved here, may rebuild or refresh the ring. A refresh
    // within this one has then laid out the ring as it now is, and this one ends, where it read past the end of the
    // cells or laid a cell out twice.
    const std::vector<Ref<SceneObject>> cells(controlList->Span().begin(), controlList->Span().end());
    const unsigned refresh = ++mRefreshes;
    const int count = static_cast<int>(cells.size());
    if (count == 0) return;
    // A middle past the cells, as with one cell, takes the nearest.
    middle = std::clamp(middle, 0, count - 1);
    Ref<LoopRoolScrollViewItem> centre;
    for (int i = 0; i < count; ++i) {
        const auto item = cells[i]->FindOrAttachComponent<LoopRoolScrollViewItem>();
        if (i == middle) centre = item;
        Items->Add(item);
        item->Init(this);
        if (refresh != mRefreshes) return;
        int offset = i - middle;
        if (std::abs(offset) > count / 2) offset += offset > 0 ? -count : count;
        item->Drag(0.5f + AddValue * static_cast<float>(offset));
        if (refresh != mRefreshes) return;
    }
    Current = centre;
    std::stable_sort(
        Items->Span().begin(), Items->Span().end(),
        [](const Ref<LoopRoolScrollViewItem>& a, const Ref<LoopRoolScrollViewItem>& b) { return a->v < b->v; });
    SetSpriteDepth();
}

void LoopRoolScrollView::SetSpriteDepth() {
    const std::vector<Ref<LoopRoolScrollViewItem>> items = Cells(*Items);
    if (items.empty()) return;
    items[0]->SetSpriteDepth(static_cast<int>(items.size()));
    for (std::size_t i = 1; i < items.size(); ++i) {
        const LoopRoolScrollViewItem& prior = *items[i - 1];
        // A script's cell may leave its depth anywhere: the next one's wraps as the scripts' sums do.
        items[i]->SetSpriteDepth(items[i]->sv <= prior.sv ? WrappingSubtract(prior.curPanelDepth, 1)
                                                          : WrappingAdd(prior.curPanelDepth, 1));
    }
}

void LoopRoolScrollView::OnDragStart() {
    start_point = widgets::EventCamera::currentTouch->position;
    _anim = false;
    if (OnDragLoopScrollItemState) OnDragLoopScrollItemState(true);
}

void LoopRoolScrollView::OnDrag(const Vector2& delta) {
    // A width of nothing has no step: every cell would move by an infinite one.
    if (Width == 0) return;
    v = delta.x / Width;
    for (const Ref<LoopRoolScrollViewItem>& item : Cells(*Items)) item->Drag(v);
    SetSpriteDepth();
    if (IsLoop) Check(v);
}

void LoopRoolScrollView::Check(float step) {
    const int count = Items->Count();
    if (count < 2 || step == 0) return;
    if (step > 0) {
        GotoFirstItems.clear();
        for (int i = count - 1; i >= 1; --i) {
            if ((*Items)[i]->v >= VMax) GotoFirstItems.push_back((*Items)[i]);
        }
        for (const Ref<LoopRoolScrollViewItem>& item : GotoFirstItems) {
            item->v = (*Items)[0]->v - AddValue;
            Items->Remove(item);
            Items->Insert(0, item);
        }
    } else {
        GotoLaserItems.clear();
        for (int i = 0; i < count; ++i) {
            if ((*Items)[i]->v < VMin - AddValue / 2) GotoLaserItems.push_back((*Items)[i]);
        }
        for (const Ref<LoopRoolScrollViewItem>& item : GotoLaserItems) {
            item->v = Items->Span().back()->v + AddValue;
            Items->Remove(item);
            Items->Add(item);
        }
    }
}

void LoopRoolScrollView::OnDragEnd() {
    const float target = widgets::EventCamera::currentTouch->position.x > start_point.x ? 0.3f : 0.7f;
    float k = 0;
    for (const Ref<LoopRoolScrollViewItem>& item : Items->Span()) {
        if (k == 0 || std::fabs(item->v - target) < k) k = 0.5f - item->v;
    }
    AnimToEnd(k);
}

void LoopRoolScrollView::AnimToEnd(float k) {
    AddV = k;
    // With nothing to travel the snap still runs: it ends in its first frame and reports the end of the drag.
    if (k != 0) Vk = k > 0 ? 1.0f : -1.0f;
    Vtotal = 0;
    _anim = true;
}

void LoopRoolScrollView::OnFrame() {
    if (!_anim) return;
    CurrentV = engine::Time::Delta() * _anim_speed * Vk;
    VT = Vtotal + CurrentV;
    if (Vk > 0 ? VT >= AddV : VT <= AddV) {
        _anim = false;
        CurrentV = AddV - Vtotal;
    }
    for (const Ref<LoopRoolScrollViewItem>& item : Cells(*Items)) {
        item->Drag(CurrentV);
        if (item->v - 0.5f < 0.05f) Current = item;
    }
    if (IsLoop) Check(CurrentV);
    Vtotal = VT;
    SetSpriteDepth();
    if (_anim) return;
    if (MoveEnd) MoveEnd(Current);
    if (OnDragLoopScrollItemState) OnDragLoopScrollItemState(false);
}

float LoopRoolScrollView::GetPosition(float x) const {
    return Evaluate(PositionCurve, x) * Width;
}

float LoopRoolScrollView::GetItemScale(float x) const {
    return Evaluate(ScaleCurve, x) * MaxScale;
}

float LoopRoolScrollView::GetApa(float x) const {
    return Evaluate(ApaCurve, x);
}

}  // namespace qv
