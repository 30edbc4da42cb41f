#pragma once

#include <deque>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class SceneObject;
class Transform;
}  // namespace qv::engine

namespace qv::widgets {
class Panel;
class ScrollView;
class Widget;
}  // namespace qv::widgets

namespace qv {

enum class QV_SCRIPT ArrangeDirection { Left_to_Right, Right_to_Left, Up_to_Down, Down_to_Up };

/// One entry of a looping list's data. Scripts derive their own entries from it.
class QV_EXTENSIBLE LoopItemData : public Object {
public:
    LoopItemData() = default;
};

/// One shown object of a looping list, and the entry that it shows.
class QV_SCRIPT LoopItemObject : public Object {
public:
    LoopItemObject() = default;

    /// The root widget of the item's object.
    Ref<widgets::Widget> widget;
    /// -1 while it shows nothing.
    int dataIndex = -1;
};

/// A long list on a scroll view that shows only the entries near the view: each frame it adds an item at an end that
/// has come into view and parks one that has left it, at most one of each per end. Items are clones of
/// `itemTemplate` under `itemParent`; at most `RealShowCount` parked ones are kept.
class QV_SCRIPT LoopScrollView : public engine::Component {
public:
    using ItemInit = Callback<void(const Ref<LoopItemObject>& item, const Ref<LoopItemData>& data)>;

    LoopScrollView() = default;

    int MaxShowCount = 10;
    /// The smaller of `MaxShowCount` and the number of entries.
    int RealShowCount = 0;
    /// How many items at an end must all be out of view before the end item is parked; 0 or less parks it alone.
    int InvisibleCache = 4;
    ArrangeDirection arrangeDirection = ArrangeDirection::Up_to_Down;
    Ref<engine::SceneObject> itemTemplate;
    /// Its widget spans the list.
    Ref<engine::SceneObject> itemParent;
    Ref<widgets::ScrollView> scrollView;
    /// In data order.
    Ref<List<Ref<LoopItemObject>>> itemsList = New<List<Ref<LoopItemObject>>>();
    Ref<List<Ref<LoopItemData>>> datasList;
    Ref<LoopItemObject> firstItem;
    Ref<LoopItemObject> lastItem;
    ItemInit OnItemInit;
    /// Where the item of entry 0 stands.
    engine::Vector3 itemStartPos{0, 0, 0};
    float gapDis = 0;
    /// The scroll view's coordinate on its axis when a drag started and when it finished.
    float startDragPos = 0;
    float endDragPos = 0;
    Ref<engine::Transform> scrollTrans;
    /// Whether an empty view moves on towards the end of the data.
    bool isCheckFinish = true;
    /// 1 for vertical movement, -1 for horizontal.
    int direction = 1;
    /// The entry to rebuild from after a reset that keeps the position; -1 for none.
    int tempFirstItem = -1;

    /// Shows the entries from the first, or from `tempFirstItem`.
    virtual void Init(const Ref<List<Ref<LoopItemData>>>& datas, const ItemInit& callback);
    /// One pass: adds or parks at most one item at each end.
    virtual void Validate();
    /// Parks every item; with `resetPosition` the view goes back to its start, else it rebuilds from the first
    /// entry that it showed.
    virtual void ResetToBegining(bool resetPosition);

    QV_PROPERTY int ParkedCount() const { return static_cast<int>(itemLoop.size()); }

protected:
    void OnCreated() override;
    void OnFrame() override;
    void DropReferences() override;

    QV_PROPERTY bool IsVertical() const;
    QV_PROPERTY int DataCount() const { return datasList ? datasList->Count() : 0; }
    /// A parked item, shown, or a new one.
    Ref<LoopItemObject> TakeItem();
    void ParkItem(const Ref<LoopItemObject>& item);
    bool IsParked(const Ref<LoopItemObject>& item) const;
    /// Empties the list, or gives it a new one, then renames, hides and parks every item that it held, at the origin
    /// if asked.
    void ParkAll(std::string_view name, bool toOrigin, bool keepList);
    /// Binds the item to the entry, clamped into the data, and puts it at `itemStartPos`.
    void InitItem(LoopItemObject& item, int index);
    /// Binds it and puts it where that entry stands in a list of equal items.
    virtual void InitItemDontReset(LoopItemObject& item, int index);
    /// Where an item goes beside `prior`, before it or after it.
    virtual engine::Vector3 PlaceBeside(const LoopItemObject& prior, const LoopItemObject& item, bool before) const;
    /// Steps 3 on of a pass: scans the items and works both ends.
    void WorkEnds();
    /// The first entry's item became another.
    virtual void FirstChanged() {}
    virtual Ref<LoopItemObject> MakeItem() const { return New<LoopItemObject>(); }
    /// Nothing is in view. Whether the back end is then worked without its test.
    virtual bool OnNothingVisible();
    /// The panel of the scroll view.
    Ref<widgets::Panel> ViewPanel() const;
    bool IsVisible(const LoopItemObject& item) const;
    static engine::Vector2 SizeOf(const LoopItemObject& item);
    static void SetPosition(const LoopItemObject& item, const engine::Vector3& position);
    static engine::Vector3 PositionOf(const LoopItemObject& item);
    /// Each says whether an item was added: none is when no item can be taken.
    bool AddAtFront();
    bool AddAtBack();
    void ParkFirst();
    void ParkLast();
    /// Whether the end is still `prior` once `item` is bound; else the item is parked.
    bool StillBeside(const Ref<LoopItemObject>& prior, const Ref<LoopItemObject>& end, const Ref<LoopItemObject>& item);

    bool mInert = false;
    std::deque<Ref<LoopItemObject>> itemLoop;  // The parked items, first parked first.

private:
    bool AllInvisible(int from, int count) const;
    void OnDragStarted();
    void OnDragFinished();
    void OnStoppedMoving();
    float AxisPosition() const;
};

}  // namespace qv
