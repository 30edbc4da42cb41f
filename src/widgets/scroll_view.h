#pragma once

#include <array>

#include "base/event.h"
#include "engine/maths/rect.h"
#include "engine/maths/vector.h"
#include "engine/world/component.h"

namespace qv::engine {
class Transform;
}  // namespace qv::engine

namespace qv::widgets {

class Panel;
class Slider;

enum class QV_SCRIPT ScrollMovement { Horizontal, Vertical, Unrestricted };

enum class QV_SCRIPT DragEffect {
    /// The content stops when the pointer lets go and never leaves the view's bounds.
    None,
    /// It glides on after a release, and stops at the bounds.
    Momentum,
    /// It glides on, may be pulled past the bounds with resistance, and springs back.
    MomentumAndSpring,
};

/// Scrolls the content of the panel on its object by moving the panel's object and its clip region against each
/// other: the view stays, the content slides. Drags reach it from its own collider or from `DragScrollView`
/// components on the content.
class QV_EXTENSIBLE ScrollView : public engine::Component {
public:
    ScrollView() = default;

    ScrollMovement movement = ScrollMovement::Vertical;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    /// Keeps the content within the view once it comes to rest.
    bool restrictWithinPanel = true;
    /// Drags change nothing while the content fits in the view.
    bool disableDragIfFits = false;
    /// How fast a glide slows down: the share of its speed left after a second is e to the minus this.
    float dampenStrength = 9;
    /// Design pixels that a notch of the wheel scrolls.
    float scrollWheelFactor = 40;
    /// Optional bars that show and set the position: 0 at the left or at the top.
    Ref<Slider> horizontalScrollBar;
    Ref<Slider> verticalScrollBar;

    Event<> onDragStarted{this};
    Event<> onDragFinished{this};
    /// Raised when a glide or a spring comes to rest.
    Event<> onStoppedMoving{this};

    QV_PROPERTY Ref<Panel> ScrollPanel() const;
    /// What its widgets span, in the panel's space.
    QV_PROPERTY engine::Rect Bounds() const;
    QV_PROPERTY bool IsDragging() const { return mPressed && mDragStarted; }
    /// In design pixels a second.
    QV_PROPERTY engine::Vector2 CurrentMomentum() const { return mMomentum; }
    QV_PROPERTY bool CanMoveHorizontally() const { return movement != ScrollMovement::Vertical; }
    QV_PROPERTY bool CanMoveVertically() const { return movement != ScrollMovement::Horizontal; }
    /// Whether the content fits in the view along the axes it moves on.
    QV_PROPERTY bool ContentFits() const;

    /// The pointer went down on it, or came up.
    virtual void Press(bool pressed);
    /// The pointer moved while pressed, by the current touch's movement.
    virtual void Drag();
    /// The wheel turned by that many notches.
    virtual void Scroll(float notches);
    /// Slides the content by that many design pixels, within the movement's axes.
    virtual void MoveRelative(const engine::Vector2& relative);
    /// Slides the content so that the view sits at that share of the room the content leaves, 0 at the left or
    /// top; a negative share leaves that axis alone.
    virtual void SetDragAmount(float x, float y, bool updateScrollbars);
    /// Back to the start: the left and top edges of the content at the view's.
    virtual void ResetPosition();
    /// Brings the content back within the view, at once or with a spring. Whether it had to move.
    virtual bool RestrictWithinBounds(bool instant);
    /// Shows the present position on the scroll bars.
    virtual void UpdateScrollbars();
    /// The same, told whether the content's bounds may have changed, as after its cells were laid out again.
    virtual void UpdateScrollbars(bool recalculateBounds) {
        (void)recalculateBounds;
        UpdateScrollbars();
    }
    /// Stops a spring that is bringing the content back.
    void DisableSpring();
    /// Ends a glide where it is.
    void StopMomentum();
    /// Moves the target, below a panel, within that panel's clip region, and shows the change on the bars of the
    /// panel's scroll view if it has one.
    static void ConstrainWithinPanel(engine::Transform& target);

    QV_NATIVE bool ReceiveMessage(std::string_view name, const qv::Value& argument) override;

protected:
    void OnStarted() override;
    void OnFrame() override;
    void DropReferences() override;

private:
    engine::Vector2 Masked(engine::Vector2 move) const;
    engine::Vector2 ScreenToParent(const engine::Vector2& screen, const engine::Vector2& delta) const;
    engine::Vector2 OutOfBounds() const;
    void OnScrollBarMoved();
    void HookScrollBars();
    void UnhookScrollBars();
    void Stop();

    std::array<Ref<Slider>, 2> mHookedBars;  // The bars that it listens to.
    engine::Vector2 mMomentum{0, 0};
    bool mPressed = false;
    bool mDragStarted = false;
    bool mDraggedThisFrame = false;
    bool mGliding = false;
    bool mShowingBars = false;
};

/// Passes the drags and the wheel on its object's collider to a scroll view, the nearest above it unless one is set.
class QV_SCRIPT DragScrollView : public engine::Component {
public:
    DragScrollView() = default;

    Ref<ScrollView> scrollView;

    QV_NATIVE bool ReceiveMessage(std::string_view name, const qv::Value& argument) override;

protected:
    void DropReferences() override { scrollView = nullptr; }
};

}  // namespace qv::widgets
