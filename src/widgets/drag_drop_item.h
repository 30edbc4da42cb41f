#pragma once

#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class SceneObject;
class Transform;
}  // namespace qv::engine

namespace qv::widgets {

class EventTouch;

/// What a drag must be like to move the item: any, mostly sideways, mostly up or down, or begun by holding the press.
enum class QV_SCRIPT DragRestriction { None, Horizontal, Vertical, PressAndHold };

/// An object that the pointer can drag and drop on another. While it is dragged its box collider is off, so that the
/// pointer finds what lies below; the object under the pointer when the drag ends is the surface it is dropped on.
/// Dropped within a `DragDropContainer` it moves under the container's target; dropped elsewhere it goes back under
/// the object it came from. A grid or table that it lands in lays it out again.
class QV_EXTENSIBLE DragDropItem : public engine::Component {
public:
    DragDropItem() = default;

    DragRestriction restriction = DragRestriction::None;
    /// Drags a copy of the object and leaves the object itself where it is.
    bool cloneOnDrag = false;
    /// In seconds of the interface's clock, for `DragRestriction::PressAndHold`.
    float pressAndHoldDelay = 1;
    bool interactable = true;

    QV_PROPERTY bool IsDragging() const { return mDragging; }
    QV_PROPERTY bool IsPressed() const { return mPressed; }
    QV_PROPERTY const Ref<EventTouch>& Touch() const { return mTouch; }

    QV_NATIVE bool ReceiveMessage(std::string_view name, const Value& argument) override;

    /// Begins the drag, of a copy with `cloneOnDrag`.
    virtual void StartDragging();

protected:
    /// Takes the pointer and begins dragging this object.
    void BeginDrag(const Ref<EventTouch>& touch);
    /// A copy of the object beside it, at its place.
    Ref<engine::SceneObject> CloneInPlace() const;
    /// The touch that drags this item: its own, else the pointer's current one.
    Ref<EventTouch> DragTouch() const;
    /// Gives the drag to `copy`, a clone of this item that has been set up: a touch that pressed this object now
    /// holds the copy in every role, the copy starts dragging with the touch and drags copies as this item does, and
    /// this item lets go of it and is told the pointer has left. A button colour on the copy starts from this
    /// object's default.
    void HandOver(DragDropItem& copy, const Ref<EventTouch>& touch);
    /// A press takes the pointer and starts the hold; its release lets go, and ends a drag that the hold began and
    /// that never moved.
    virtual void OnPress(bool pressed);
    virtual void OnDragStart();
    virtual void OnDrag(const engine::Vector2& delta);
    virtual void OnDragEnd();
    /// Lifts the object above the rest, under the `DragDropRoot` when there is one.
    virtual void OnDragDropStart();
    /// Moves the object with the pointer, by screen pixels.
    virtual void OnDragDropMove(const engine::Vector2& delta);
    /// Null when it is dropped on nothing.
    virtual void OnDragDropRelease(const Ref<engine::SceneObject>& surface);
    /// A dragged copy goes away.
    virtual void OnDragDropEnd();
    void OnFrame() override;
    void DropReferences() override;

    bool mDragging = false;
    bool mPressed = false;
    bool mIsClone = false;
    Ref<EventTouch> mTouch;
    /// When a held press begins the drag, on the interface's clock.
    float mDragStartTime = 0;

private:
    /// Puts the object under `parent`, where it is on the screen, and lets its widgets and a layout there know.
    void MoveUnder(const Ref<engine::Transform>& parent);
    /// Lays out again the grid or table on that object, if it has one.
    static void Relayout(const engine::Transform& parent);

    Ref<engine::Transform> mParent;  // Where it was when the drag began.
};

/// Where dragged items may be dropped: an item dropped on it, or on anything below it, moves under its target.
class QV_SCRIPT DragDropContainer : public engine::Component {
public:
    DragDropContainer() = default;

    /// Its own transform when none is set.
    Ref<engine::Transform> reparentTarget;

    QV_PROPERTY Ref<engine::Transform> Target() const;

protected:
    void DropReferences() override { reparentTarget = nullptr; }
};

/// Dragged items are carried under this object while they move, so that they draw above the rest and no clip cuts
/// them. The last one made active serves.
class QV_SCRIPT DragDropRoot final : public engine::Component {
public:
    DragDropRoot() = default;

    /// Null while there is none.
    QV_PROPERTY static Ref<engine::Transform> Current();

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void DropReferences() override;

    static inline DragDropRoot* sCurrent = nullptr;  // Cleared when it goes inactive, which it does before it goes.
};

}  // namespace qv::widgets
