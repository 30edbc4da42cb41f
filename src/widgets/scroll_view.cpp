/*
 * Turns presses, drags, wheel notches and scroll bar changes into movements of the panel on the
 * same object. A press stops whatever was moving, drags slide the content and build up momentum,
 * and the release hands over to a glide that the frame step slows down, or to a spring that brings
 * the content back. Bounds and view are both measured in the panel's space, where sliding the
 * content shows as the view moving the other way. After a move the scroll bars are set from the
 * new position, and one flag keeps that from coming back as input.
 */
#include "widgets/scroll_view.h"

#include <cmath>

#include "engine/input/widget_message.h"
#include "engine/render/camera.h"
#include "engine/world/scene_object.h"
#include "engine/world/time.h"
#include "widgets/event_camera.h"
#include "widgets/panel.h"
#include "widgets/slider.h"
#include "widgets/spring_panel.h"

namespace qv::widgets {

using namespace engine;

namespace {

// Below this speed, in design pixels a second, a glide has ended.
constexpr float kRestingSpeed = 1;
// How much of the pointer's movement the content follows while pulled past its bounds.
constexpr float kResistance = 0.5f;
// The spring that brings it back.
constexpr float kSpringStrength = 13;

// The corners of the clip region less its softness, in the panel's space.
struct View {
    Vector2 min;
    Vector2 max;
};

// A region 300 by 200 around the origin with a softness of 4 gives -146 to 146 on x and -96 to 96
// on y. A softness larger than half the region collapses the view to its centre instead of turning
// min and max around.
View ViewOf(const Panel& panel) {
    const Vector4 clip = panel.FinalClipRegion();
    const Vector2 half = glm::max(Vector2(clip.z, clip.w) / 2.f - panel.ClipSoftness(), Vector2(0, 0));
    return {Vector2(clip.x, clip.y) - half, Vector2(clip.x, clip.y) + half};
}

}  // namespace

Ref<Panel> ScrollView::ScrollPanel() const {
    return Owner() ? Owner()->FindComponent<Panel>() : nullptr;
}

Rect ScrollView::Bounds() const {
    const Ref<Panel> panel = ScrollPanel();
    return panel ? panel->WidgetBounds(*GetTransform()) : Rect{};
}

// The small tolerance keeps rounding from making content of exactly the view's size count as too
// large. Without a panel there is nothing to scroll, so the content counts as fitting.
bool ScrollView::ContentFits() const {
    const Ref<Panel> panel = ScrollPanel();
    if (!panel) return true;
    const Rect bounds = Bounds();
    const View view = ViewOf(*panel);
    const bool fitsX = bounds.width <= view.max.x - view.min.x + 0.001f;
    const bool fitsY = bounds.height <= view.max.y - view.min.y + 0.001f;
    return (!CanMoveHorizontally() || fitsX) && (!CanMoveVertically() || fitsY);
}

void ScrollView::Press(bool pressed) {
    if (!IsActiveAndEnabled()) return;
    if (pressed) {
        // Leaving before the pressed flag is set also makes the following drags and the release do
        // nothing.
        if (disableDragIfFits && ContentFits()) return;
        mPressed = true;
        mDragStarted = false;
        mGliding = false;
        mMomentum = {0, 0};
        DisableSpring();
        return;
    }
    if (!mPressed) return;
    mPressed = false;
    // Remembered and cleared before the events run, so that a listener finds the drag already
    // over.
    const bool dragged = mDragStarted;
    mDragStarted = false;
    if (dragEffect == DragEffect::None) mMomentum = {0, 0};
    // A release at resting speed or faster leaves the bounds and the stop event to the frame step,
    // which deals with both when the glide ends. A slower one settles here, so a plain click also
    // raises the stop event.
    mGliding = glm::length(mMomentum) >= kRestingSpeed;
    if (!mGliding && restrictWithinPanel) RestrictWithinBounds(dragEffect == DragEffect::None);
    if (dragged) onDragFinished();
    if (!mGliding) onStoppedMoving();
}

// Started by the first movement rather than by the press, so that a click raises no drag events.
void ScrollView::Drag() {
    if (!mPressed || !IsActiveAndEnabled() || !EventCamera::currentTouch) return;
    if (!mDragStarted) {
        mDragStarted = true;
        onDragStarted();
    }
    const EventTouch& touch = *EventCamera::currentTouch;
    Vector2 move = Masked(ScreenToParent(touch.position, touch.delta));
    const Vector2 outside = OutOfBounds();
    // Pulled further out, the content follows the pointer only part of the way.
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring) {
        // The offset points back towards the bounds, so a movement of the opposite sign pulls
        // further out: with an offset of 20, a move of -10 becomes -5, while a move of 10 keeps
        // its full length.
        if (outside.x != 0 && outside.x * move.x < 0) move.x *= kResistance;
        if (outside.y != 0 && outside.y * move.y < 0) move.y *= kResistance;
    }
    MoveRelative(move);
    if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring) RestrictWithinBounds(true);
    const float delta = Time::UnscaledDelta();
    // Averages the new speed with the old one to even out single jumps: from rest, 10 pixels in
    // 0.02 seconds give 250 rather than 500, and the same movement again gives 375.
    if (delta > 0) mMomentum = glm::mix(mMomentum, move / delta, 0.5f);
    mDraggedThisFrame = true;
}

void ScrollView::Scroll(float notches) {
    if (!IsActiveAndEnabled() || notches == 0 || (disableDragIfFits && ContentFits())) return;
    DisableSpring();
    const float amount = notches * scrollWheelFactor;
    // A view that moves on both axes scrolls vertically. A positive notch moves the content down,
    // or to the right in a horizontal view.
    MoveRelative(CanMoveVertically() ? Vector2(0, -amount) : Vector2(amount, 0));
    if (restrictWithinPanel) RestrictWithinBounds(true);
}

void ScrollView::MoveRelative(const Vector2& relative) {
    const Ref<Panel> panel = ScrollPanel();
    const Vector2 move = Masked(relative);
    if (!panel || move == Vector2(0, 0)) return;
    panel->MoveBy(move);
    UpdateScrollbars();
}

// Bounds of 500 from -146 in a view from -146 to 146 leave a room of 208. A share of 0.5 then
// moves the content by -146 - (-146 + 104) = -104. Content smaller than the view has no room, so
// any share from 0 up puts it at the left or top edge.
void ScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    const Ref<Panel> panel = ScrollPanel();
    if (!panel) return;
    const Rect bounds = Bounds();
    const View view = ViewOf(*panel);
    Vector2 move{0, 0};
    if (x >= 0 && CanMoveHorizontally()) {
        const float room = std::max(bounds.width - (view.max.x - view.min.x), 0.f);
        move.x = view.min.x - (bounds.x + Clamp01(x) * room);
    }
    if (y >= 0 && CanMoveVertically()) {
        const float room = std::max(bounds.height - (view.max.y - view.min.y), 0.f);
        // Measured from the top edges, since y grows upwards while the share grows downwards.
        move.y = view.max.y - (bounds.y + bounds.height - Clamp01(y) * room);
    }
    DisableSpring();
    mMomentum = {0, 0};
    mGliding = false;
    if (move != Vector2(0, 0)) panel->MoveBy(move);
    if (updateScrollbars) UpdateScrollbars();
}

void ScrollView::ResetPosition() {
    SetDragAmount(0, 0, true);
}

bool ScrollView::RestrictWithinBounds(bool instant) {
    const Ref<Panel> panel = ScrollPanel();
    if (!panel) return false;
    // The movement's mask applies here too, so an axis that cannot scroll is not corrected either.
    const Vector2 offset = Masked(OutOfBounds());
    if (glm::length(offset) < 0.001f) return false;
    if (instant) {
        DisableSpring();
        panel->MoveBy(offset);
        UpdateScrollbars();
    } else {
        // The target is the object's present local position plus the offset, so it holds only as
        // long as nothing else moves the panel; presses, wheel turns and bar changes therefore
        // disable the spring first.
        const Ref<SpringPanel> spring =
            SpringPanel::Begin(*Owner(), GetTransform()->LocalPosition() + Vector3(offset, 0), kSpringStrength);
        // The bars follow once the spring has brought the content back.
        const auto update = Bind(this, static_cast<void (ScrollView::*)()>(&ScrollView::UpdateScrollbars));
        // Removing before adding keeps a single subscription however often the spring is started
        // again. The cast above picks the overload without arguments.
        spring->onFinished -= update;
        spring->onFinished += update;
    }
    return true;
}

void ScrollView::UpdateScrollbars() {
    const Ref<Panel> panel = ScrollPanel();
    // Setting a bar raises its change event, which leads to OnScrollBarMoved; the flag makes that
    // return at once. It also stops this method from writing to the bars while one of them is
    // being moved.
    if (!panel || mShowingBars) return;
    mShowingBars = true;
    const Rect bounds = Bounds();
    const View view = ViewOf(*panel);
    if (horizontalScrollBar) {
        const float room = bounds.width - (view.max.x - view.min.x);
        horizontalScrollBar->Value(room > 0 ? (view.min.x - bounds.x) / room : 0);
    }
    if (verticalScrollBar) {
        const float room = bounds.height - (view.max.y - view.min.y);
        // The bar is full at the top of the content.
        verticalScrollBar->Value(room > 0 ? 1 - (bounds.y + bounds.height - view.max.y) / room : 1);
    }
    mShowingBars = false;
}

void ScrollView::DisableSpring() {
    const Ref<SpringPanel> spring = Owner() ? Owner()->FindComponent<SpringPanel>() : nullptr;
    if (spring) spring->Enabled(false);
}

void ScrollView::StopMomentum() {
    mMomentum = {0, 0};
    mGliding = false;
}

void ScrollView::ConstrainWithinPanel(Transform& target) {
    const Ref<Panel> panel = Panel::Find(target);
    if (!panel) return;
    panel->ConstrainTargetToBounds(target, true);
    const Ref<ScrollView> view = panel->Owner()->FindComponent<ScrollView>();
    if (view) view->UpdateScrollbars(true);
}

bool ScrollView::ReceiveMessage(std::string_view name, const qv::Value& argument) {
    switch (engine::WidgetMessageOf(name)) {
        case engine::WidgetMessage::Press: Press(argument.As<bool>()); return true;
        case engine::WidgetMessage::Drag: Drag(); return true;
        case engine::WidgetMessage::Scroll: Scroll(argument.As<float>()); return true;
        default: return Component::ReceiveMessage(name, argument);
    }
}

void ScrollView::OnStarted() {
    HookScrollBars();
}

void ScrollView::HookScrollBars() {
    // Runs each frame, so an unchanged pair must cost no more than this comparison.
    if (mHookedBars[0] == horizontalScrollBar && mHookedBars[1] == verticalScrollBar) return;
    // The old bars are let go first, or a replaced bar would go on moving the content.
    UnhookScrollBars();
    mHookedBars = {horizontalScrollBar, verticalScrollBar};
    for (const Ref<Slider>& bar : mHookedBars) {
        if (bar) bar->onChange += Bind(this, &ScrollView::OnScrollBarMoved);
    }
    UpdateScrollbars();
}

void ScrollView::UnhookScrollBars() {
    for (Ref<Slider>& bar : mHookedBars) {
        // The binding must name the same method as the one added in HookScrollBars for the removal
        // to find it.
        if (bar) bar->onChange -= Bind(this, &ScrollView::OnScrollBarMoved);
        bar = nullptr;
    }
}

// While pressed, the drag messages move the content and this step only wears the speed down, so a
// pointer that rests before its release starts no glide: three still frames leave an eighth of the
// speed.
void ScrollView::OnFrame() {
    // Bars set after the start are taken up here.
    HookScrollBars();
    const float delta = Time::UnscaledDelta();
    if (mPressed) {
        // A pointer held still takes the speed away.
        if (!mDraggedThisFrame) mMomentum *= 0.5f;
        mDraggedThisFrame = false;
        return;
    }
    if (!mGliding || delta <= 0) return;
    // Taken before the move, so this frame's step is judged by where the content stood when the
    // frame began.
    const Vector2 outside = OutOfBounds();
    MoveRelative(mMomentum * delta);
    if (restrictWithinPanel && dragEffect == DragEffect::Momentum && outside != Vector2(0, 0)) {
        RestrictWithinBounds(true);
        Stop();
        return;
    }
    // Past the bounds it slows down three times as fast.
    const float dampen = dampenStrength * (restrictWithinPanel && outside != Vector2(0, 0) ? 3.f : 1.f);
    // The exponential makes the slowing independent of the frame rate. With a strength of 9, a
    // frame of 0.02 seconds keeps about 84 percent of the speed, and about 58 percent past the
    // bounds.
    mMomentum *= std::exp(-dampen * delta);
    if (glm::length(mMomentum) < kRestingSpeed) Stop();
}

// The momentum is cleared before the content is sent back, so that glide and spring do not pull on
// it together.
void ScrollView::Stop() {
    mMomentum = {0, 0};
    mGliding = false;
    if (restrictWithinPanel) RestrictWithinBounds(false);
    onStoppedMoving();
}

void ScrollView::DropReferences() {
    UnhookScrollBars();
    horizontalScrollBar = nullptr;
    verticalScrollBar = nullptr;
    onDragStarted = {};
    onDragFinished = {};
    onStoppedMoving = {};
}

Vector2 ScrollView::Masked(Vector2 move) const {
    if (!CanMoveHorizontally()) move.x = 0;
    if (!CanMoveVertically()) move.y = 0;
    return move;
}

// Converts both ends of the movement and subtracts them, so that the camera's and the parent's
// positions cancel out and only scale and rotation remain. The parent's space is used because the
// panel's local position is measured in it. Without a camera the screen movement is taken as it
// is.
Vector2 ScrollView::ScreenToParent(const Vector2& screen, const Vector2& delta) const {
    const Ref<EventCamera> events = EventCamera::FindFor(Owner()->Layer());
    const Ref<Camera> camera = events ? events->Owner()->FindComponent<Camera>() : nullptr;
    if (!camera) return delta;
    const Vector3 from = camera->ScreenToWorldPoint({screen - delta, 0});
    const Vector3 to = camera->ScreenToWorldPoint({screen, 0});
    const Ref<Transform>& parent = GetTransform()->Parent();
    if (!parent) return Vector2(to - from);
    return Vector2(parent->PointToLocal(to) - parent->PointToLocal(from));
}

// The movement that would bring the content back, not the distance it has gone: positive x means
// that it must go right. Content without any size counts as within bounds.
Vector2 ScrollView::OutOfBounds() const {
    const Ref<Panel> panel = ScrollPanel();
    if (!panel) return {0, 0};
    const Rect bounds = Bounds();
    if (bounds.width <= 0 && bounds.height <= 0) return {0, 0};
    return Masked(
        panel->CalculateConstrainOffset({bounds.x, bounds.y}, {bounds.x + bounds.width, bounds.y + bounds.height}));
}

void ScrollView::OnScrollBarMoved() {
    if (mShowingBars) return;
    mShowingBars = true;
    // A missing bar gives -1, which leaves its axis where it is. The vertical bar is turned around
    // because it is full at the top, where the share is 0.
    const float x = horizontalScrollBar ? horizontalScrollBar->Value() : -1;
    const float y = verticalScrollBar ? 1 - verticalScrollBar->Value() : -1;
    SetDragAmount(x, y, false);
    mShowingBars = false;
}

bool DragScrollView::ReceiveMessage(std::string_view name, const qv::Value& argument) {
    switch (engine::WidgetMessageOf(name)) {
        case engine::WidgetMessage::Press:
        case engine::WidgetMessage::Drag:
        case engine::WidgetMessage::Scroll: break;
        default: return Component::ReceiveMessage(name, argument);
    }
    // The view found is kept, so a later change of parent does not alter where messages go; while
    // none is found, the search repeats with each message. The three messages count as handled
    // even then.
    if (!scrollView) scrollView = Owner()->FindComponentInParents<ScrollView>();
    if (scrollView && IsActiveAndEnabled()) scrollView->ReceiveMessage(name, argument);
    return true;
}

}  // namespace qv::widgets
