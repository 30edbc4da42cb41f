/*
 * Turns a ring of up to three cells that is folded onto a line: position v and scale sv each run
 * between two bounds and reflect there, so a cell's place on the ring is v, sv and its two
 * headings together. Drag messages on a cell pass to the view, which sets the headings at the
 * first move and starts a rotation at release; OnForceCirculation starts one directly. OnFrame
 * then moves the cells, refreshes depths, rebinds the rear cell and at last snaps them to rest.
 * Cells move by magnitude alone, so the headings must be set before a rotation begins.
 */
#include "ui/lists/enhancel_scroll_view.h"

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

float Sign(float value) {
    return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f;
}

/// The heading of a cell at position `c` when the drag moves by `d`.
void HeadFor(EnhancelScrollViewItem& cell, float d, bool front) {
    const float c = cell.v;
    Dirction& dir = cell.dir;
    Dirction& way = cell.inOrOut;
    // Side cells rest on the rear half of the ring, so they head the opposite way to the front
    // cell. With d > 0 and a turn of 0.67, the front cell goes from 0 to the bound 0.5 and back to
    // 0.33, the cell at 0.33 passes behind to -0.34, and the one at -0.33 touches -0.5 and returns
    // to 0 as the new front.
    if (front) {
        if (d > 0) {
            dir = Dirction::Right;
            way = c < 0 ? Dirction::outward : Dirction::inward;
        } else if (d < 0) {
            dir = Dirction::Left;
            way = c > 0 ? Dirction::outward : Dirction::inward;
        } else {
            dir = Dirction::None;
            way = c == 0 ? Dirction::inward : Dirction::None;
        }
        return;
    }
    if (d > 0) {
        dir = Dirction::Left;
        way = c > 0 ? Dirction::inward : c < 0 ? Dirction::outward : Dirction::None;
    } else if (d < 0) {
        dir = Dirction::Right;
        way = c > 0 ? Dirction::outward : c < 0 ? Dirction::inward : Dirction::None;
    } else {
        // The way towards front or back keeps its last value here, unlike in the front branch.
        dir = Dirction::None;
    }
}

/// The cells as they stand. A cell's operations may be a script's, which may lay the carousel out again or replace
/// its list while it is walked.
std::vector<Ref<EnhancelScrollViewItem>> Cells(const List<Ref<EnhancelScrollViewItem>>& items) {
    return {items.Span().begin(), items.Span().end()};
}

}  // namespace

void EnhancelScrollViewItem::Init(const Ref<EnhancelScrollView>& view, Dirction direction, Dirction inOut, bool first) {
    // Held weakly, since the view holds its cells strongly through items and Current.
    mParent = view;
    dir = direction;
    inOrOut = inOut;
    isFirst = first;
    Rect = GetTransform();
    // The search starts at the parent, so a panel on the cell itself does not count.
    const Ref<engine::Transform> above = Rect ? Rect->Parent() : nullptr;
    const Ref<widgets::Panel> panel = above ? widgets::Panel::Find(*above) : nullptr;
    startPanelDepth = panel ? panel->Depth() : 0;
}

void EnhancelScrollViewItem::Drag(float value, float distance) {
    (void)value;
    (void)distance;
}

int EnhancelScrollViewItem::SetSpriteDepth(int depth) {
    curPanelDepth = depth;
    return depth;
}

bool EnhancelScrollViewItem::ReceiveMessage(std::string_view name, const Value& argument) {
    // Drags on a cell turn the carousel.
    switch (engine::WidgetMessageOf(name)) {
        case engine::WidgetMessage::DragStart:
        case engine::WidgetMessage::Drag:
        case engine::WidgetMessage::DragEnd:
            if (const Ref<EnhancelScrollView> view = parent()) return view->ReceiveMessage(name, argument);
            return true;
        default: return Component::ReceiveMessage(name, argument);
    }
}

float LoopWarScrollViewItem::GetDragValue(float value) {
    // Only the heading gives the sign. One reflection is made per call, so v stays within its
    // bounds for steps up to their full width, 1 by default.
    const float step = std::fabs(value);
    if (dir == Dirction::Right) {
        if (v + step > moveMax) {
            // The overshoot is folded back: v 0.45 with a step of 0.1 would reach 0.55, so it
            // becomes 1 - 0.45 - 0.1 = 0.45, now heading left.
            v = 2 * moveMax - v - step;
            dir = Dirction::Left;
        } else {
            v += step;
        }
    } else if (dir == Dirction::Left) {
        if (v - step < MoveMin) {
            v = 2 * MoveMin - v + step;
            dir = Dirction::Right;
        } else {
            v -= step;
        }
    }
    return v;
}

void LoopWarScrollViewItem::SetSv(float value) {
    // By the step's size, as the position moves: the heading gives the sign. A rotation to the right steps by less
    // than nothing, and a signed step would grow the front cell without end and never turn the carousel.
    const float step = 0.2f * std::fabs(value);
    // Outward grows towards the front and inward shrinks towards the back. From 0.98 outward, a
    // value of 0.2 steps by 0.04 to 1.02, which folds to 0.98 and turns inward. The factor 0.2 is
    // the default scale range over the default position range, so both reach their bounds in step
    // with the same ring.
    if (inOrOut == Dirction::outward) {
        sv += step;
        if (sv > scaleMax) {
            sv = 2 * scaleMax - sv;
            inOrOut = Dirction::inward;
        }
    } else if (inOrOut == Dirction::inward) {
        sv -= step;
        if (sv < scaleMin) {
            sv = 2 * scaleMin - sv;
            inOrOut = Dirction::outward;
        }
    }
}

void LoopWarScrollViewItem::Drag(float value, float distance) {
    // Position and scale advance before the check below, so a cell without a transform or view
    // still keeps its place on the ring.
    GetDragValue(value);
    SetSv(distance);
    const Ref<EnhancelScrollView> view = parent();
    if (!Rect || !view) return;
    p = Rect->LocalPosition();
    p.x = view->GetPosition(v);
    Rect->LocalPosition(p);
    localScale = {sv, sv, 1};
    Rect->LocalScale(localScale);
}

void LoopWarScrollViewItem::FindPanels() {
    // The panels are looked up once and kept; ones added later go unnoticed until DropReferences.
    // A cell without a panel of its own searches again at each call, hence the clearing of the
    // list.
    if (_uiPanel) return;
    _uiPanel = Owner()->FindComponent<widgets::Panel>();
    _ListPanel.clear();
    for (const Ref<widgets::Panel>& panel : Owner()->FindComponentsInChildren<widgets::Panel>(true)) {
        if (panel != _uiPanel) _ListPanel.push_back(panel);
    }
}

int LoopWarScrollViewItem::SetSpriteDepth(int depth) {
    curPanelDepth = depth;
    FindPanels();
    if (_uiPanel) _uiPanel->Depth(depth);
    // A script may give any depth, the largest too: the panels inside wrap as the scripts' sums do.
    for (std::size_t i = 0; i < _ListPanel.size(); ++i)
        _ListPanel[i]->Depth(WrappingAdd(depth, static_cast<int>(i) + 1));
    return depth;
}

void LoopWarScrollViewItem::DropReferences() {
    _uiPanel = nullptr;
    _ListPanel.clear();
    EnhancelScrollViewItem::DropReferences();
}

void EnhancelScrollView::DropReferences() {
    onInitializeItem = {};
    scrollViewOnDragEnd = {};
    scrollViewOnDragStart = {};
    Current = nullptr;
    items->Clear();
}

void EnhancelScrollView::Init(const Ref<widgets::Panel>& panel) {
    Rect = GetTransform();
    parentPanel = panel;
    if (!mStarted) {
        // Cells are made on the first call only; later calls just lay the existing ones out again.
        mStarted = true;
        while (controlList->Count() > maxCount) controlList->RemoveAt(controlList->Count() - 1);
        for (int i = 0; i < maxCount; ++i) {
            Ref<SceneObject> cell = i < controlList->Count() ? (*controlList)[i] : nullptr;
            // Cells already in the list are used as they are, and an empty slot gets a copy in
            // place.
            if (!cell) {
                if (!controlTemplate) return;
                cell = UtilityObj::Instantiate(controlTemplate);
                if (i < controlList->Count()) {
                    (*controlList)[i] = cell;
                } else {
                    controlList->Add(cell);
                }
            }
            if (controlTemplate) {
                // A template named "cell" gives "cell01", "cell11" and "cell21".
                cell->Name(controlTemplate->Name() + std::to_string(i) + "1");
                cell->GetTransform()->SetParent(GetTransform(), false);
                cell->GetTransform()->LocalScale({1, 1, 1});
                // This sets the height and depth for good; a LoopWarScrollViewItem later replaces
                // only x.
                cell->GetTransform()->LocalPosition(controlTemplate->GetTransform()->LocalPosition());
            }
            cell->SetActive(true);
        }
        UtilityObj::SetActive(controlTemplate, false);
    }
    InitGrid();
}

void EnhancelScrollView::InitGrid() {
    items->Clear();
    // A cell's operations may be a script's, which may lay the carousel out again: that lay-out ends this one, where
    // the cells after it went into the list twice and turned twice as far.
    const unsigned layout = ++mLayouts;
    for (int i = 0; i < controlList->Count() && i < maxCount; ++i) {
        // The second cell is the front one, with its neighbours at -1 and 1. A list of one cell
        // therefore has no front and leaves Current as it was.
        const int k = i - 1;
        const auto cell = (*controlList)[i]->FindOrAttachComponent<EnhancelScrollViewItem>();
        items->Add(cell);
        cell->Init(this, k == -1 ? Dirction::Left : Dirction::Right, k == 0 ? Dirction::outward : Dirction::inward,
                   k == 0);
        if (layout != mLayouts) return;
        // A side cell lies 0.67 along the ring from the front, which folds to position 0.33, so
        // position and scale need different distances here. A fresh cell at sv 1 shrinks to 1 -
        // 0.2 * 0.67 = 0.866, the rest scale that TrimPosition restores.
        cell->Drag(InitInterval * static_cast<float>(k), k == 0 ? 0 : 1 - InitInterval);
        if (layout != mLayouts) return;
        if (k == 0) Current = cell;
    }
}

float EnhancelScrollView::GetPosition(float x) const {
    // Without a curve every cell sits at x 0. A curve value of 0.5 with the default Range gives
    // 195.
    return (PositionCurve ? PositionCurve->Evaluate(x) : 0) * static_cast<float>(Range);
}

bool EnhancelScrollView::ReceiveMessage(std::string_view name, const Value& argument) {
    switch (engine::WidgetMessageOf(name)) {
        case engine::WidgetMessage::DragStart: OnDragStart(); return true;
        case engine::WidgetMessage::Drag:
            if (argument.Is<Vector2>()) OnDrag(argument.As<Vector2>());
            return true;
        case engine::WidgetMessage::DragEnd: OnDragEnd(); return true;
        default: return Component::ReceiveMessage(name, argument);
    }
}

void EnhancelScrollView::OnDragStart() {
    // A press during a rotation leaves the flags and headings alone, since the moving cells still
    // depend on them.
    if (_anim) return;
    if (scrollViewOnDragStart) scrollViewOnDragStart(false);
    IsInit = false;
    oldDelta = 0;
    curDelta = 0;
    IsCanDrag = true;
    IsEnd = false;
}

void EnhancelScrollView::OnDrag(const Vector2& delta) {
    // IsInit lets only the first sideways move of a gesture through. The cells do not follow the
    // finger: they turn after the release.
    if (delta.x == 0 || !IsCanDrag || IsEnd || IsInit) return;
    IsInit = true;
    oldDelta = curDelta;
    curDelta = delta.x;
    InitDirection(delta.x);
}

void EnhancelScrollView::InitDirection(float delta) {
    for (const Ref<EnhancelScrollViewItem>& cell : items->Span()) {
        if (!cell->isFirst) continue;
        mainOffset = cell->v;
        HeadFor(*cell, delta, true);
    }
    for (const Ref<EnhancelScrollViewItem>& cell : items->Span()) {
        if (!cell->isFirst) HeadFor(*cell, delta, false);
    }
}

void EnhancelScrollView::OnDragEnd() {
    if (IsEnd) return;
    IsCanDrag = false;
    IsEnd = true;
    const float total = widgets::EventCamera::currentTouch->totalDelta.x;
    if (std::fabs(total) > MaxDelta) return;
    // The headings came from the first move. If that was 3 and the release lies at -40, the
    // product is negative and the cells must turn the other way.
    if (total * curDelta < 0) OppositeDirction();
    // A range of nothing gives no rotation: its distance would be infinite.
    if (Range == 0) return;
    // A release that went nowhere still rotates by nothing: the snap ends the gesture in the next frame.
    StartRotation(total / static_cast<float>(Range));
}

void EnhancelScrollView::StartRotation(float distance) {
    AddV = distance;
    // A zero distance keeps the old Vk, which does no harm: the first frame already meets the end
    // condition and moves the cells by nothing.
    if (distance != 0) Vk = Sign(distance);
    Vtotal = 0;
    _anim = true;
}

void EnhancelScrollView::OppositeDirction() {
    // Flipping both headings reverses the path without looking at positions. A front cell at sv 1
    // becomes outward, and its first step reflects at scaleMax into shrinking, as it should. A
    // heading of None becomes Left, and a way of None becomes inward.
    for (const Ref<EnhancelScrollViewItem>& cell : items->Span()) {
        cell->dir = cell->dir == Dirction::Left ? Dirction::Right : Dirction::Left;
        cell->inOrOut = cell->inOrOut == Dirction::inward ? Dirction::outward : Dirction::inward;
    }
}

void EnhancelScrollView::OnForceCirculation(float d, bool isAddIndex, bool isExternalForce) {
    if (isExternalForce) {
        IsCanDrag = true;
        IsEnd = false;
        IsInit = false;
        // New headings in mid-rotation would throw the cells off their paths, so a running
        // rotation keeps its own.
        if (!_anim) InitDirection(d);
    }
    if (!IsCanDrag || IsEnd || _anim) return;
    IsCanDrag = false;
    IsEnd = true;
    // A step of nothing ends the gesture without turning.
    if (d == 0) return;
    _isAdd = isAddIndex;
    // With the default InitInterval, a distance of 0.67 turns the ring by one cell; its sign picks
    // the side.
    StartRotation(d);
}

void EnhancelScrollView::OnFrame() {
    if (!_anim) return;
    const float step = engine::Time::Delta() * _anim_speed;
    // Vtotal runs with the opposite sign to AddV, so the two are compared by size.
    VT = Vtotal - Vk * step;
    CurrentV = -Vk * step;
    if (std::fabs(VT) >= std::fabs(AddV)) {
        _anim = false;
        // This comes to -(Vtotal + AddV), whose size is the distance left, so a long frame cannot
        // overshoot. With AddV 0.33, Vtotal -0.30 and a step of 0.05, VT is -0.35 and last is
        // -0.03.
        const float last = CurrentV - VT - AddV;
        for (const Ref<EnhancelScrollViewItem>& cell : Cells(*items)) cell->Drag(last, last);
        for (const Ref<EnhancelScrollViewItem>& cell : Cells(*items)) {
            // At the default scales, a cell within 0.25 of the front along the ring counts as
            // first. A rotation of 0.1 leaves the front cell at sv 0.98, so it stays first and
            // snaps back. If no cell qualifies, Current is unchanged.
            cell->isFirst = cell->sv > 0.95f && cell->sv < 1.05f;
            if (cell->isFirst) Current = cell;
        }
        TrimPosition();
        return;
    }
    for (const Ref<EnhancelScrollViewItem>& cell : Cells(*items)) cell->Drag(CurrentV, CurrentV);
    Vtotal = VT;
    SetDepths();
    // At the default scales the limit is about 0.933, reached when Current has turned by 0.33. By
    // then a side cell has come to the very back, where a change of entry shows least.
    if (Current && Current->sv < Current->scaleMax - (Current->scaleMax - Current->scaleMin) / 3) ResetIndex(_isAdd);
}

void EnhancelScrollView::TrimPosition() {
    // Snapping removes rounding errors and partial turns, which would otherwise add up from one
    // rotation to the next. It relies on isFirst having just been updated.
    for (const Ref<EnhancelScrollViewItem>& cell : items->Span()) {
        if (cell->isFirst) {
            cell->v = 0;
            cell->sv = 1.0f;
        } else {
            if (cell->v != 0) cell->v = InitInterval * Sign(cell->v);
            cell->sv = 1 - 0.2f * (1 - InitInterval);
        }
        if (cell->Rect) {
            engine::Vector3 position = cell->Rect->LocalPosition();
            position.x = GetPosition(cell->v);
            cell->Rect->LocalPosition(position);
        }
    }
    // The end is reported only when Current is at the front, and last, after the walk over the
    // cells is done.
    if (Current && Current->isFirst && scrollViewOnDragEnd) scrollViewOnDragEnd();
}

void EnhancelScrollView::ResetIndex(bool add) {
    if (!Current || items->Count() == 0 || Index <= 0) return;
    // Current keeps its cell and index until the rotation ends, so later frames of the same turn
    // give the same result. The handler may thus be called many times for one cell and entry, and
    // must allow for it.
    Ref<EnhancelScrollViewItem> back = (*items)[0];
    for (const Ref<EnhancelScrollViewItem>& cell : items->Span()) {
        if (cell->sv < back->sv) back = cell;
    }
    if (add) {
        // The next entry is already on a side cell, so the rear one takes the entry after it. With
        // Index 5 and Current at 4, 6 wraps to 1.
        back->index = Current->index + 2;
        if (back->index > Index) back->index -= Index;
    } else {
        back->index = Current->index - 2;
        // Entries start at 1, so 0 wraps too: with Index 5 and Current at 2, the result is 5.
        if (back->index <= 0) back->index += Index;
    }
    if (onInitializeItem) onInitializeItem(back);
}

void EnhancelScrollView::SetDepths() {
    int highest = 0;
    // Depths may all be negative, so the first one must replace the initial 0 rather than be
    // compared with it.
    bool any = false;
    for (const Ref<EnhancelScrollViewItem>& cell : Cells(*items)) {
        // The scale adds half a depth per hundredth above scaleMin: over a base of 10, sv 0.95
        // gives 10 + 7 = 17, and a mask below it 12 if that is the highest.
        const int base = parentPanel ? parentPanel->Depth() : Truncate(cell->scaleMin * 100);
        // Above a parent panel of any depth that a script gave, the largest too: the sum wraps as the scripts' does.
        const int depth = WrappingAdd(base, Truncate((cell->sv - cell->scaleMin) * 100 / 2));
        cell->SetSpriteDepth(depth);
        highest = any ? std::max(highest, depth) : depth;
        any = true;
    }
    if (!mask || !any) return;
    // Below cells just above the least depth, the mask's wraps as well.
    if (const auto panel = mask->FindComponent<widgets::Panel>()) panel->Depth(WrappingSubtract(highest, 5));
}

}  // namespace qv
