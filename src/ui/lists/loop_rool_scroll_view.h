#pragma once

#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "containers/cs_better_list.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class Curve;
class SceneObject;
class Transform;
}  // namespace qv::engine

namespace qv {

class LoopRoolScrollView;
class LoopRoolScrollViewItem;

/// The look of one carousel cell, which scripts derive from to move, scale and fade the cell from its position.
class QV_EXTENSIBLE LoopRoolScrollViewItemDelegate : public Object {
public:
    LoopRoolScrollViewItemDelegate() = default;

    /// The cell that it serves.
    QV_PROPERTY Ref<LoopRoolScrollViewItem> Item() const { return mItem.Lock(); }
    QV_PROPERTY Ref<engine::Transform> transform() const;
    QV_PROPERTY Ref<engine::SceneObject> gameObject() const;

    /// Links the cell and this both ways.
    void InitDelegate(const Ref<LoopRoolScrollViewItem>& cell);
    /// Runs the cell's own set-up.
    virtual void Init(const Ref<LoopRoolScrollView>& view);
    /// The cell has moved by `step` of normalised position.
    virtual void Drag(float step) { (void)step; }
    /// Stores the depth on the cell and gives the depth to draw at.
    virtual int SetSpriteDepth(int depth);
    /// The cell is being destroyed.
    virtual void OnDestroy() {}

private:
    Weak<LoopRoolScrollViewItem> mItem;
};

/// One cell of a `LoopRoolScrollView`. Its operations go to its delegate when it has one.
class QV_EXTENSIBLE LoopRoolScrollViewItem : public engine::Component {
public:
    LoopRoolScrollViewItem() = default;

    QV_PROPERTY Ref<LoopRoolScrollView> parent() const { return mParent.Lock(); }
    Ref<engine::Transform> Rect;
    int curPanelDepth = 0;
    /// The depth of the nearest panel above the cell's parent.
    int startPanelDepth = 0;
    /// The scale value.
    float sv = 0;
    /// The normalised position: 0.5 is the centre.
    float v = 0;
    Ref<LoopRoolScrollViewItemDelegate> itemDelegate;

    virtual void Init(const Ref<LoopRoolScrollView>& view);
    virtual void Drag(float step);
    virtual int SetSpriteDepth(int depth);
    Ref<LoopRoolScrollViewItemDelegate> GetItemDelegate() const { return itemDelegate; }

    void BaseInit(const Ref<LoopRoolScrollView>& view);
    void BaseDrag(float step) { (void)step; }
    int BaseSetSpriteDepth(int depth);

    QV_NATIVE bool ReceiveMessage(std::string_view name, const Value& argument) override;

protected:
    void OnDestroyed() override;
    void DropReferences() override;

private:
    Weak<LoopRoolScrollView> mParent;
};

/// A ring of cells that the player drags sideways, placed by curves over a normalised position with the centre cell
/// drawn largest and on top. A release snaps the nearest cell to the centre.
class QV_SCRIPT LoopRoolScrollView : public engine::Component {
public:
    using DragState = Callback<void(bool started)>;
    using CellAction = Callback<void(const Ref<LoopRoolScrollViewItem>& cell)>;

    LoopRoolScrollView() = default;

    int maxCount = 0;
    int oldMaxCount = 0;
    /// The spacing of neighbouring cells, in normalised position.
    float AddValue = 0.2f;
    /// Drag pixels per unit of normalised position.
    float Width = 600;
    bool IsLoop = false;
    float MaxScale = 1;
    Ref<engine::SceneObject> controlTemplate;
    Ref<engine::Transform> Rect;
    /// Sorted by position.
    Ref<List<Ref<LoopRoolScrollViewItem>>> Items = New<List<Ref<LoopRoolScrollViewItem>>>();
    Ref<List<Ref<engine::SceneObject>>> controlList = New<List<Ref<engine::SceneObject>>>();
    Ref<engine::Curve> ScaleCurve;
    Ref<engine::Curve> ApaCurve;
    Ref<engine::Curve> PositionCurve;
    /// The visible band of positions.
    float StartValue = 0.1f;
    float VMin = 0.1f;
    float VMax = 0.9f;
    /// The last drag step.
    float v = 0;
    /// True when a drag starts, false when the snap after it ends.
    DragState OnDragLoopScrollItemState;
    /// The centre cell, when a snap ends.
    CellAction MoveEnd;
    engine::Vector2 start_point{0, 0};
    // The snap.
    bool _anim = false;
    float AddV = 0;
    float Vk = 0;
    float CurrentV = 0;
    float Vtotal = 0;
    float VT = 0;
    /// Normalised units a second.
    float _anim_speed = 2;
    Ref<LoopRoolScrollViewItem> Current;

    QV_PROPERTY int MaxShowCount() const { return maxCount; }
    QV_PROPERTY void MaxShowCount(int count);

    /// Lays the cells out around the middle one.
    void Refresh(int middle);
    float GetPosition(float x) const;
    float GetItemScale(float x) const;
    float GetApa(float x) const;

    void OnDragStart();
    void OnDrag(const engine::Vector2& delta);
    void OnDragEnd();

protected:
    void OnCreated() override;
    void OnStarted() override;
    void DropReferences() override;

private:
    void OnFrame() override;
    void Rebuild();
    void SetSpriteDepth();
    void Check(float step);
    void AnimToEnd(float k);

    Ref<CSBetterList<Ref<engine::SceneObject>>> mRestoreList = New<CSBetterList<Ref<engine::SceneObject>>>();
    bool mStarted = false;
    unsigned mRefreshes = 0;  // Refreshes begun, to tell one begun within another.
    std::vector<Ref<LoopRoolScrollViewItem>> GotoFirstItems;
    std::vector<Ref<LoopRoolScrollViewItem>> GotoLaserItems;
};

}  // namespace qv
