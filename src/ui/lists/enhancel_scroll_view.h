#pragma once

#include <vector>

#include "base/callback.h"
#include "base/delegate_marks.h"
#include "base/list.h"
#include "engine/maths/rect.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class Curve;
class SceneObject;
class Transform;
}  // namespace qv::engine

namespace qv::widgets {
class Panel;
}  // namespace qv::widgets

namespace qv {

class EnhancelScrollView;

/// Where a carousel cell is heading: sideways, and towards the front or the back.
enum class QV_SCRIPT Dirction { None, Left, Right, inward, outward };

/// One cell of an `EnhancelScrollView`. Scripts derive from it to give the cell its look.
class QV_EXTENSIBLE EnhancelScrollViewItem : public engine::Component {
public:
    EnhancelScrollViewItem() = default;

    QV_PROPERTY Ref<EnhancelScrollView> parent() const { return mParent.Lock(); }
    Ref<engine::Transform> Rect;
    int curPanelDepth = 0;
    int startPanelDepth = 0;
    float scaleMin = 0.8f;
    float scaleMax = 1.0f;
    float MoveMin = -0.5f;
    float moveMax = 0.5f;
    /// The scale value.
    float sv = 1.0f;
    /// The position: 0 at the front.
    float v = 0;
    Dirction dir = Dirction::None;
    Dirction inOrOut = Dirction::None;
    /// The front cell.
    bool isFirst = false;
    /// The entry that it shows, from 1.
    int index = 0;

    /// Records its view, its heading and whether it is in front.
    virtual void Init(const Ref<EnhancelScrollView>& view, Dirction direction, Dirction inOut, bool first);
    /// Moves by `value` of position and `distance` of scale; nothing in the base.
    virtual void Drag(float value, float distance);
    virtual int SetSpriteDepth(int depth);

    QV_NATIVE bool ReceiveMessage(std::string_view name, const Value& argument) override;

protected:
    void DropReferences() override { Rect = nullptr; }

private:
    Weak<EnhancelScrollView> mParent;
};

/// A cell that slides between two bounds and reflects there, growing towards the front and shrinking towards the
/// back; its panels draw at its depth and just above.
class QV_SCRIPT LoopWarScrollViewItem : public EnhancelScrollViewItem {
public:
    LoopWarScrollViewItem() = default;

    engine::Vector3 p{0, 0, 0};
    engine::Vector3 localScale{1, 1, 1};

    void Drag(float value, float distance) override;
    int SetSpriteDepth(int depth) override;
    /// Moves `v` by |value| in its direction, reflecting at the bounds, and gives the new `v`.
    float GetDragValue(float value);
    /// Moves `sv` by a fifth of |value| towards the front or the back, reflecting at the bounds.
    void SetSv(float value);

protected:
    void DropReferences() override;

private:
    void FindPanels();

    Ref<widgets::Panel> _uiPanel;
    std::vector<Ref<widgets::Panel>> _ListPanel;
};

/// A three-cell carousel that cycles through `Index` entries: a release rotates it by one cell, and the cell that
/// turns to the back is bound to the entry two on.
class QV_SCRIPT EnhancelScrollView : public engine::Component {
public:
    using OnInitializeItem QV_DELEGATE = Callback<void(const Ref<EnhancelScrollViewItem>& cell)>;
    using DragStart = Callback<void(bool started)>;

    EnhancelScrollView() = default;

    static constexpr int maxCount = 3;

    /// The position of a side cell.
    float InitInterval = 0.33f;
    /// Pixels per unit of position.
    int Range = 390;
    /// The number of entries, numbered from 1.
    int Index = 3;
    /// The longest release distance, in pixels, that still rotates.
    float MaxDelta = 130;
    Ref<engine::SceneObject> controlTemplate;
    Ref<widgets::Panel> parentPanel;
    engine::Rect mBounds{};
    Ref<List<Ref<engine::SceneObject>>> controlList = New<List<Ref<engine::SceneObject>>>();
    /// Its panel stays 5 depths below the top cell.
    Ref<engine::SceneObject> mask;
    Ref<engine::Transform> Rect;
    Ref<engine::Curve> PositionCurve;
    /// Binds the cell that has turned to the back.
    OnInitializeItem onInitializeItem;
    bool mStarted = false;
    Ref<List<Ref<EnhancelScrollViewItem>>> items = New<List<Ref<EnhancelScrollViewItem>>>();
    bool IsCanDrag = true;
    bool IsEnd = false;
    bool IsInit = false;
    bool _isAdd = false;
    float oldDelta = 0;
    float curDelta = 0;
    float mainOffset = 0;
    bool _anim = false;
    float AddV = 0;
    float Vk = 0;
    float CurrentV = 0;
    float Vtotal = 0;
    float VT = 0;
    float _anim_speed = 1;
    Ref<EnhancelScrollViewItem> Current;
    Action scrollViewOnDragEnd;
    DragStart scrollViewOnDragStart;

    void Init(const Ref<widgets::Panel>& panel);
    float GetPosition(float x) const;
    /// Steps the carousel by `d` as a button would; with `isExternalForce` even after a gesture ended.
    void OnForceCirculation(float d, bool isAddIndex, bool isExternalForce);

    void OnDragStart();
    void OnDrag(const engine::Vector2& delta);
    void OnDragEnd();

    QV_NATIVE bool ReceiveMessage(std::string_view name, const Value& argument) override;

protected:
    void OnCreated() override { Rect = GetTransform(); }
    void DropReferences() override;

private:
    void OnFrame() override;
    void InitGrid();
    void InitDirection(float delta);
    void OppositeDirction();
    void TrimPosition();
    void ResetIndex(bool add);
    void SetDepths();
    void StartRotation(float distance);

    unsigned mLayouts = 0;  // Lay-outs begun, to tell one begun within another.
};

}  // namespace qv
