#pragma once

#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class SceneObject;
class Transform;
}  // namespace qv::engine

namespace qv::widgets {

enum class QV_SCRIPT DragRestriction {
    None,
    /// Only a drag that starts more sideways than up or down.
    Horizontal,
    Vertical,
    /// Only after the pointer has been held down for `pressAndHoldDelay`.
    PressAndHold,
};

/// Where a dropped item may go: it becomes a child of `reparentTarget`, or of this object without one.
class QV_SCRIPT DragDropContainer : public engine::Component {
public:
    DragDropContainer() = default;

    Ref<engine::Transform> reparentTarget;

protected:
    void DropReferences() override { reparentTarget = nullptr; }
};

/// The object under which items travel while they are dragged, so that they draw above the rest.
class QV_SCRIPT DragDropRoot : public engine::Component {
public:
    DragDropRoot() = default;

    /// The active one's transform, or null.
    QV_PROPERTY static Ref<engine::Transform> Root();

protected:
    void OnActivated() override;
    void OnDeactivated() override;
};

/// An item that the pointer can pick up and drop on a `DragDropContainer`; dropped anywhere else, it goes back. With
/// `cloneOnDrag` a copy travels and the item stays.
class QV_EXTENSIBLE DragDropItem : public engine::Component {
public:
    DragDropItem() = default;

    DragRestriction restriction = DragRestriction::None;
    bool cloneOnDrag = false;
    /// In seconds, for `DragRestriction::PressAndHold`.
    float pressAndHoldDelay = 1;
    bool interactable = true;

    QV_PROPERTY bool IsDragging() const { return mDragging; }

    /// Picks it up, or a copy of it, as a drag that has begun would.
    virtual void StartDragging();
    /// Lets it go over that object, or over nothing.
    virtual void StopDragging(const Ref<engine::SceneObject>& surface);

    QV_NATIVE bool ReceiveMessage(std::string_view name, const qv::Value& argument) override;

protected:
    // The pointer's messages.
    virtual void OnPress(bool pressed);
    /// Starts a drag unless the restriction or `interactable` says no.
    virtual void OnDragStart();
    virtual void OnDrag(const engine::Vector2& delta);
    /// Lets it go over whatever is under the pointer.
    virtual void OnDragEnd();
    /// It has been picked up: it leaves its parent for the drag root and stops catching the pointer.
    virtual void OnDragDropStart();
    /// Follows the pointer's movement, in screen pixels.
    virtual void OnDragDropMove(const engine::Vector2& delta);
    /// Drops it into the container of the surface, or puts it back.
    virtual void OnDragDropRelease(const Ref<engine::SceneObject>& surface);
    /// After the release: grids and tables that it left or joined lay out again.
    virtual void OnDragDropEnd();
    void DropReferences() override;

private:
    void SetColliderEnabled(bool enabled);
    static void Relayout(const Ref<engine::Transform>& parent);

    Ref<engine::Transform> mParent;  // Where it came from.
    engine::Vector3 mStart{};
    float mPressTime = 0;  // On the interface's clock.
    bool mDragging = false;
    bool mIsClone = false;
};

}  // namespace qv::widgets
