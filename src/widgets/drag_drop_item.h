#pragma once

#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class SceneObject;
}  // namespace qv::engine

namespace qv::widgets {

class EventTouch;

/// An object that the pointer can drag and drop on another. While it is dragged its box collider is off, so that the
/// pointer finds what lies below; the object under the pointer when the drag ends is the surface it is dropped on.
class QV_EXTENSIBLE DragDropItem : public engine::Component {
public:
    DragDropItem() = default;

    /// Drags a copy of the object and leaves the object itself where it is.
    bool cloneOnDrag = false;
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
    /// Gives the drag to `copy`, a clone of this item that has been set up: the copy starts dragging with the touch,
    /// this item lets go of it and is told the pointer has left. A button colour on the copy starts from this
    /// object's default.
    void HandOver(DragDropItem& copy, const Ref<EventTouch>& touch);
    virtual void OnDragStart();
    virtual void OnDrag(const engine::Vector2& delta);
    virtual void OnDragEnd();
    virtual void OnDragDropStart();
    /// Moves the object with the pointer, by screen pixels.
    virtual void OnDragDropMove(const engine::Vector2& delta);
    /// Null when it is dropped on nothing.
    virtual void OnDragDropRelease(const Ref<engine::SceneObject>& surface);
    /// A dragged copy goes away.
    virtual void OnDragDropEnd();
    void DropReferences() override;

    bool mDragging = false;
    bool mPressed = false;
    bool mIsClone = false;
    Ref<EventTouch> mTouch;
};

}  // namespace qv::widgets
