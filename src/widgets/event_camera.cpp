/*
 * Finds the object under the pointer in each frame and sends it hover, press, drag and click
 * messages. Active cameras share one list, and the camera at its front runs `Process` on behalf of
 * the others. `Process` tries the cameras by falling depth until a `Raycast` hits, then compares
 * the result with the state kept in the shared `currentTouch`. Handlers run in the middle of
 * `Process`, so the order in which it updates the touch and sends messages is part of what they
 * rely on.
 */
#include "widgets/event_camera.h"

#include <algorithm>

#include "engine/input/box_collider.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/world/scene_object.h"
#include "widgets/panel.h"
#include "widgets/widget.h"

namespace qv::widgets {

using namespace engine;

namespace {

// In order of activation. The pointers own nothing, so a camera must leave the list in
// `OnDeactivated` before it goes.
std::vector<EventCamera*>& ActiveEventCameras() {
    static std::vector<EventCamera*> cameras;
    return cameras;
}

struct Hit {
    Ref<SceneObject> object;
    int panelDepth;
    int widgetDepth;
    float distance;
};

/// Whether the point lies within the clip region of the panel that draws the object, if it clips.
bool InsideClip(const SceneObject& object, const Vector3& point) {
    const Ref<Panel> panel = Panel::Find(*object.GetTransform());
    if (!panel || panel->Clipping() == Clipping::None) return true;
    const Vector3 local = panel->GetTransform()->PointToLocal(point);
    const Vector4 clip = panel->FinalClipRegion();
    // The region is a centre and a full size in the panel's space: centre 0 and width 200 admit x
    // from -100 to 100, both ends included.
    return std::abs(local.x - clip.x) <= clip.z / 2 && std::abs(local.y - clip.y) <= clip.w / 2;
}

}  // namespace

Ref<EventCamera> EventCamera::Current() {
    const auto& cameras = ActiveEventCameras();
    for (EventCamera* camera : cameras) {
        const Ref<Transform>& transform = camera->GetTransform();
        // Only the object and its direct parent are looked at, so a camera deeper below the root
        // does not match.
        if (transform->Parent() && transform->Parent()->Owner()->Name() == "UI Root" &&
            camera->Owner()->Name() == "Camera") {
            return camera;
        }
    }
    return cameras.empty() ? nullptr : Ref<EventCamera>(cameras.front());
}

Ref<EventCamera> EventCamera::FindFor(int layer) {
    for (EventCamera* camera : ActiveEventCameras()) {
        if (camera->mCamera && camera->mCamera->ShowsLayer(layer)) return camera;
    }
    return nullptr;
}

Ref<SceneObject> EventCamera::Raycast(const Vector2& screenPoint) const {
    if (!mCamera || !IsActiveAndEnabled()) return nullptr;
    // A camera that covers part of the screen must not catch points outside its part.
    const Vector3 viewport = mCamera->ScreenToViewportPoint({screenPoint, 0});
    if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return nullptr;
    const Vector3 origin = mCamera->ScreenToWorldPoint({screenPoint, mCamera->nearClip});
    const Vector3 direction = mCamera->GetTransform()->DirectionToWorld({0, 0, 1});
    const float reach = mCamera->farClip - mCamera->nearClip;

    std::vector<Hit> hits;
    for (const Ref<RayHit>& hit : BoxCollider::CastRay(origin, direction, reach, eventMask & mCamera->cullingMask)) {
        const Ref<SceneObject>& object = hit->collider->Owner();
        if (!InsideClip(*object, hit->point)) continue;
        const Ref<Widget> widget = object->FindComponent<Widget>();
        const Ref<Panel> panel = Panel::Find(*object->GetTransform());
        // An object without a panel or a widget counts as depth 0 there, so it still beats
        // negative depths.
        hits.push_back({object, panel ? panel->Depth() : 0, widget ? widget->Depth() : 0, hit->distance});
    }
    if (hits.empty()) return nullptr;
    // The comparison puts what draws on top first, so the minimum is the winner. Panel 2 with
    // widget 1 beats panel 1 with widget 50; distance decides only when both depths are equal.
    const auto top = std::min_element(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.panelDepth != b.panelDepth) return a.panelDepth > b.panelDepth;
        if (a.widgetDepth != b.widgetDepth) return a.widgetDepth > b.widgetDepth;
        return a.distance < b.distance;
    });
    return top->object;
}

void EventCamera::OnCreated() {
    mCamera = Owner()->FindComponent<Camera>();
}

void EventCamera::OnActivated() {
    // The camera may have been attached after this component was created.
    if (!mCamera) mCamera = Owner()->FindComponent<Camera>();
    ActiveEventCameras().push_back(this);
}

void EventCamera::OnDeactivated() {
    auto& cameras = ActiveEventCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

void EventCamera::DropReferences() {
    mCamera = nullptr;
}

void EventCamera::OnFrame() {
    // One camera handles the pointer for all, the one that draws on top first.
    if (ActiveEventCameras().empty() || ActiveEventCameras().front() != this) return;
    Process();
}

void EventCamera::Process() {
    // The local reference keeps one touch for the whole pass, even if a handler replaces
    // `currentTouch`; a null one is made anew.
    const Ref<EventTouch> touch = currentTouch ? currentTouch : (currentTouch = New<EventTouch>());
    const Vector2 position = Input::PointerPosition();
    touch->delta = position - touch->position;
    touch->position = position;

    // Sorting a copy leaves the shared list in activation order, on which `OnFrame` and `Current`
    // depend. Cameras of equal depth keep that order.
    std::vector<EventCamera*> cameras = ActiveEventCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const EventCamera* a, const EventCamera* b) {
        const float da = a->mCamera ? a->mCamera->depth : 0;
        const float db = b->mCamera ? b->mCamera->depth : 0;
        return da > db;
    });
    Ref<SceneObject> over;
    for (const EventCamera* camera : cameras) {
        over = camera->Raycast(position);
        if (over) break;
    }

    if (Input::WasPointerPressed(0)) {
        touch->pressed = over;
        touch->last = over;
        touch->dragStarted = false;
        touch->totalDelta = {0, 0};
        Notify(touch->pressed, WidgetMessage::Press, true);
    } else if (touch->pressed && Input::IsPointerHeld(0)) {
        touch->totalDelta += touch->delta;
        // The sum of movements is the distance from the press, not the path travelled. With a
        // threshold of 4, moves of (3, 0) and (0, 3) give about 4.24 and start a drag; 3 right and
        // 3 back do not.
        if (!touch->dragStarted && glm::length(touch->totalDelta) > dragThreshold) {
            touch->dragStarted = true;
            touch->dragged = touch->pressed;
            Notify(touch->pressed, WidgetMessage::DragStart);
        }
        if (touch->dragStarted && touch->delta != Vector2(0, 0)) {
            // `pressed` is read afresh, so an object that a drag start handler puts there receives
            // the rest of the drag. The first movement sent is this frame's alone, not the total
            // since the press.
            Notify(touch->pressed, WidgetMessage::Drag, Value::From(touch->delta));
        }
        if (touch->dragStarted && over != touch->current) {
            Notify(touch->current, WidgetMessage::DragOut, touch->pressed);
            Notify(over, WidgetMessage::DragOver, touch->pressed);
            touch->current = over;
        }
        // Hover stays as it was while an object is held.
        return;
    }

    if (touch->pressed && Input::WasPointerReleased(0)) {
        // The touch lets go before the messages go out, while this reference still names their
        // target. `dragStarted` is cleared last, because it decides between a drag end and a
        // click.
        const Ref<SceneObject> pressed = touch->pressed;
        touch->pressed = nullptr;
        touch->dragged = nullptr;
        touch->last = over;
        if (touch->dragStarted) Notify(pressed, WidgetMessage::DragEnd);
        Notify(pressed, WidgetMessage::Press, false);
        if (pressed == over && !touch->dragStarted) Notify(pressed, WidgetMessage::Click);
        touch->dragStarted = false;
    }
    // This also runs in the frame of the release, so hover catches up at once with where a drag
    // ended.
    if (!touch->pressed && over != touch->current) {
        Notify(touch->current, WidgetMessage::Hover, false);
        touch->current = over;
        Notify(over, WidgetMessage::Hover, true);
    }
}

void EventCamera::Notify(const Ref<SceneObject>& target, WidgetMessage message, const Value& argument) {
    if (target) target->SendMessage(NameOf(message), argument);
}

}  // namespace qv::widgets
