#pragma once

#include "widgets/drag_drop_item.h"

namespace qv {

/// A skill icon that is dragged around a circle: each phase of the drag is handed to the script, and the base
/// item's own handling of a phase runs only while its flag is set.
class QV_SCRIPT UIDragAndDropSkillCircle : public widgets::DragDropItem {
public:
    using ItemCallback = Callback<void(const Ref<widgets::DragDropItem>& item)>;
    using DragCallback = Callback<void(const engine::Vector2& delta, const Ref<widgets::DragDropItem>& item)>;
    using ReleaseCallback =
        Callback<void(const Ref<engine::SceneObject>& surface, const Ref<widgets::DragDropItem>& item)>;

    UIDragAndDropSkillCircle() = default;

    ItemCallback OnDragStarEntrust;
    DragCallback OnDragEntrust;
    ReleaseCallback OnDragReleaseEntrust;
    ItemCallback OnDragEndEntrust;
    bool isBaseStart = true;
    bool isBaseDrag = true;
    bool isBaseRelease = true;
    bool isBaseEnd = true;

    void InitEvent(const ItemCallback& start, const DragCallback& drag, const ReleaseCallback& release,
                   const ItemCallback& end);

protected:
    void OnDragDropStart() override;
    void OnDragDropMove(const engine::Vector2& delta) override;
    void OnDragDropRelease(const Ref<engine::SceneObject>& surface) override;
    void OnDragDropEnd() override;
    void DropReferences() override;
};

}  // namespace qv
