#pragma once

#include <vector>

#include "base/callback.h"
#include "base/delegate_marks.h"
#include "engine/world/component.h"

namespace qv::engine {
class SceneObject;
class Transform;
}  // namespace qv::engine

namespace qv::widgets {
class Panel;
class ScrollView;
}  // namespace qv::widgets

namespace qv {

/// Bag cells of one size that wrap around as their panel scrolls: a child that leaves the view on one side comes back
/// on the other and is told the entry that it now shows. Scripts may derive from it to carry their own data.
class QV_EXTENSIBLE BagWrapContent : public engine::Component {
public:
    /// The cell's object and its entry, counted from 1.
    using OnInitializeItem QV_DELEGATE = Callback<void(const Ref<engine::SceneObject>& cell, int index)>;

    BagWrapContent() = default;

    /// The cell pitch.
    int itemSize = 100;
    /// The entries that a cell may wrap onto, inclusive; equal for no limit.
    int maxIndex = 0;
    int minIndex = 0;
    OnInitializeItem onInitializeItem;

    /// Wraps the children that have left the view.
    void WrapContent();
    /// A child has come to a new place; `listIndex` is its place among the children.
    virtual void UpdateItem(const Ref<engine::Transform>& cell, int listIndex);

protected:
    void OnStarted() override;
    void DropReferences() override;

private:
    void OnClipMove(const Ref<widgets::Panel>& panel);

    bool mHorizontal = false;
    Ref<engine::Transform> mTrans;
    Ref<widgets::Panel> mPanel;
    Ref<widgets::ScrollView> mScroll;
    std::vector<Ref<engine::Transform>> mChildren;
};

}  // namespace qv
