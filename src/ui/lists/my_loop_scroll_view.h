#pragma once

#include "ui/lists/loop_scroll_view.h"

namespace qv {

/// An entry of `MyLoopScrollView`'s data. Scripts derive their own entries from it.
class QV_EXTENSIBLE MyLoopItemData : public LoopItemData {
public:
    MyLoopItemData() = default;
};

class QV_SCRIPT MyLoopItemObject : public LoopItemObject {
public:
    MyLoopItemObject() = default;
};

/// A looping list that, when a jump leaves nothing in view, starts again at the entry that the scroll offset points
/// at, and tells which entry is first.
class QV_SCRIPT MyLoopScrollView : public LoopScrollView {
public:
    MyLoopScrollView() = default;

    /// The entry of the first item.
    int mnCurFirstItemIndex = 0;
    /// The template widget's height, read when the component is created.
    float itemHeight = 0;

    /// Takes the data and the callback without showing anything yet.
    void ResetItemDatas(const Ref<List<Ref<LoopItemData>>>& datas, const ItemInit& callback);
    void SetFirstItem(const Ref<LoopItemObject>& item);
    /// Parks every item and rebuilds from `mnCurFirstItemIndex`, or from the start when resetting the position.
    void ResetToBegining(bool resetPosition) override;

protected:
    void OnCreated() override;
    void FirstChanged() override;
    Ref<LoopItemObject> MakeItem() const override { return New<MyLoopItemObject>(); }
    bool OnNothingVisible() override;
};

}  // namespace qv
