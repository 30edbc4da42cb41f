#pragma once

#include <vector>

#include "base/callback.h"
#include "engine/world/component.h"

namespace qv::engine {
class Transform;
}  // namespace qv::engine

namespace qv::widgets {

class Panel;
class ScrollView;

/// Makes a few children stand for an endless or long list: children `itemSize` apart along the scroll view's axis
/// (rightward, or downward) that leave the view on one side come back on the other, and are told their new place in
/// the list. It takes over its panel's clip-moved callback.
class QV_EXTENSIBLE WrapContent : public engine::Component {
public:
    /// The child's object, its position among the children, and its place in the list.
    using InitializeItem = Callback<void(const Ref<engine::SceneObject>& item, int wrapIndex, int realIndex)>;

    WrapContent() = default;

    /// The distance between neighbours, in design pixels.
    int itemSize = 100;
    /// The list's places, inclusive; equal for no limit. A child does not wrap onto a place outside them.
    int minIndex = 0;
    int maxIndex = 0;
    InitializeItem onInitializeItem;

    /// Lines the children up from the first place again, in order of their present positions.
    virtual void SortBasedOnScrollMovement();
    /// Wraps the children that have left the view.
    virtual void Wrap();

protected:
    /// A child has come to a new place.
    virtual void UpdateItem(engine::Transform& item, int wrapIndex, int realIndex);
    void OnStarted() override;
    void DropReferences() override;

private:
    void OnClipMoved(const Ref<Panel>& panel);
    bool Horizontal() const;

    Ref<Panel> mPanel;
    Ref<ScrollView> mScrollView;
    std::vector<Ref<engine::Transform>> mChildren;
};

}  // namespace qv::widgets
