#pragma once

#include "base/callback.h"
#include "engine/maths/vector.h"
#include "widgets/drag_drop_item.h"

namespace qv {

/// The kinds of drop target, carried in `UIDragDropContainerExtend::dropType`.
class QV_SCRIPT DragDropTargetType {
public:
    DragDropTargetType() = delete;

    static constexpr int None = 0;
    static constexpr int Ground = 1;
    static constexpr int BagItem = 2;
    static constexpr int EquipSlot = 3;
    static constexpr int StoreHouse = 4;
    static constexpr int SkillSlot = 5;
    static constexpr int ShortcutItem = 6;
    static constexpr int TianMing = 7;
    static constexpr int DiYuan = 8;
    static constexpr int RePair = 9;
    static constexpr int ColiderMask = 10;
    // Reserved kinds: 108 plus their number.
    static constexpr int YuLiu_1 = 109;
    static constexpr int YuLiu_2 = 110;
    static constexpr int YuLiu_3 = 111;
    static constexpr int YuLiu_4 = 112;
    static constexpr int YuLiu_5 = 113;
    static constexpr int YuLiu_6 = 114;
    static constexpr int YuLiu_7 = 115;
    static constexpr int YuLiu_8 = 116;
    static constexpr int YuLiu_9 = 117;
    static constexpr int YuLiu_10 = 118;
    static constexpr int YuLiu_11 = 119;
    static constexpr int YuLiu_12 = 120;
    static constexpr int YuLiu_13 = 121;
    static constexpr int YuLiu_14 = 122;
    static constexpr int YuLiu_15 = 123;
    static constexpr int YuLiu_16 = 124;
    static constexpr int YuLiu_17 = 125;
    static constexpr int YuLiu_18 = 126;
    static constexpr int YuLiu_19 = 127;
    static constexpr int YuLiu_20 = 128;
    static constexpr int YuLiu_21 = 129;
    static constexpr int YuLiu_22 = 130;
};

/// A drop target that also says what kind of target it is.
class QV_SCRIPT UIDragDropContainerExtend : public widgets::DragDropContainer {
public:
    UIDragDropContainerExtend() = default;

    int dropType = DragDropTargetType::None;

    /// Back to no kind and no target.
    void Reset();
};

/// The bounds that scripts read to limit a drag.
class QV_SCRIPT DragHelper : public engine::Component {
public:
    DragHelper() = default;

    int Xmax = 0;
    int Xmin = 0;
    int Ymax = 0;
    int Ymin = 0;
};

/// A dragged item that tells the script when a drag starts and on which surface it ended, and goes back to where it
/// was. It can jump under the finger as the drag starts.
class QV_SCRIPT UIDragDropItemExtend : public widgets::DragDropItem {
public:
    using StartCallback = Callback<void(const Ref<engine::SceneObject>& item)>;
    using EndCallback = Callback<void(const Ref<engine::SceneObject>& surface, const Ref<engine::SceneObject>& item)>;

    UIDragDropItemExtend() = default;

    /// Not read by the item.
    Ref<engine::SceneObject> brother;
    /// The local position at the start of the drag.
    engine::Vector3 OldPosition{0, 0, 0};
    StartCallback StartDragEvent;
    EndCallback DragEndEvent;
    bool NeedAdjustPos = false;

    void InitAction(const StartCallback& start, const EndCallback& end);
    void ResetEvent();
    /// Of the interface root above the item, once found.
    QV_PROPERTY float PixelSizeAdjustment();
    void StartDragging() override;

protected:
    void OnDragStart() override;
    void OnDragDropRelease(const Ref<engine::SceneObject>& surface) override;
    void OnDestroyed() override;
    void DropReferences() override;

private:
    void MoveUnderFinger();

    float mPixelSizeAdjustment = 0;
};

}  // namespace qv
