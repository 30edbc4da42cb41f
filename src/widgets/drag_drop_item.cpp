#include "widgets/drag_drop_item.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/template.h"
#include "engine/input/box_collider.h"
#include "engine/render/camera.h"
#include "engine/world/scene_object.h"
#include "widgets/event_camera.h"
#include "widgets/grid.h"
#include "widgets/table.h"
#include "widgets/widget_tools.h"

namespace qv::widgets {

using namespace engine;

namespace {

std::vector<DragDropRoot*>& ActiveRoots() {
    static std::vector<DragDropRoot*> roots;
    return roots;
}

}  // namespace

Ref<Transform> DragDropRoot::Root() {
    return ActiveRoots().empty() ? nullptr : ActiveRoots().back()->GetTransform();
}

void DragDropRoot::OnActivated() {
    ActiveRoots().push_back(this);
}

void DragDropRoot::OnDeactivated() {
    auto& roots = ActiveRoots();
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
}

void DragDropItem::StartDragging() {
    if (!interactable || mDragging) return;
    if (!cloneOnDrag) {
        mDragging = true;
        OnDragDropStart();
        return;
    }
    const Ref<Transform>& own = GetTransform();
    const Ref<Transform>& parent = own->Parent();
    const Ref<SceneObject> copy =
        parent ? WidgetTools::AddClone(*parent->Owner(), *Owner()) : Template::Clone(*Owner());
    copy->GetTransform()->LocalPosition(own->LocalPosition());
    copy->GetTransform()->LocalScale(own->LocalScale());
    const Ref<DragDropItem> item = copy->FindComponent<DragDropItem>();
    if (!item) return;
    item->cloneOnDrag = false;
    item->mIsClone = true;
    item->mDragging = true;
    // The rest of the drag goes to the copy.
    const Ref<EventTouch>& touch = EventCamera::currentTouch;
    if (touch && touch->pressed == Owner()) {
        touch->pressed = copy;
        touch->dragged = copy;
        touch->current = copy;
    }
    item->OnDragDropStart();
}

void DragDropItem::StopDragging(const Ref<SceneObject>& surface) {
    if (!mDragging) return;
    mDragging = false;
    const Ref<DragDropItem> self = this;
    OnDragDropRelease(surface);
    OnDragDropEnd();
}

bool DragDropItem::ReceiveMessage(std::string_view name, const qv::Value& argument) {
    if (name == "OnPress") {
        OnPress(argument.As<bool>());
    } else if (name == "OnDragStart") {
        OnDragStart();
    } else if (name == "OnDrag") {
        OnDrag(argument.Is<Vector2>() ? argument.As<Vector2>() : Vector2(0, 0));
    } else if (name == "OnDragEnd") {
        OnDragEnd();
    } else {
        return Component::ReceiveMessage(name, argument);
    }
    return true;
}

void DragDropItem::OnPress(bool pressed) {
    if (pressed) mPressTime = RealTime::Now();
}

void DragDropItem::OnDragStart() {
    if (!IsActiveAndEnabled() || !interactable) return;
    const Vector2 total = EventCamera::currentTouch ? EventCamera::currentTouch->totalDelta : Vector2(0, 0);
    switch (restriction) {
        case DragRestriction::None: break;
        case DragRestriction::Horizontal:
            if (std::abs(total.x) < std::abs(total.y)) return;
            break;
        case DragRestriction::Vertical:
            if (std::abs(total.y) < std::abs(total.x)) return;
            break;
        case DragRestriction::PressAndHold:
            if (RealTime::Now() - mPressTime < pressAndHoldDelay) return;
            break;
    }
    StartDragging();
}

void DragDropItem::OnDrag(const Vector2& delta) {
    if (mDragging) OnDragDropMove(delta);
}

void DragDropItem::OnDragEnd() {
    if (!mDragging) return;
    const Ref<EventCamera> events = EventCamera::FindFor(Owner()->Layer());
    const Vector2 at = EventCamera::currentTouch ? EventCamera::currentTouch->position : Vector2(0, 0);
    StopDragging(events ? events->Raycast(at) : nullptr);
}

void DragDropItem::OnDragDropStart() {
    const Ref<Transform>& own = GetTransform();
    mParent = own->Parent();
    mStart = own->LocalPosition();
    SetColliderEnabled(false);
    const Ref<Transform> root = DragDropRoot::Root();
    if (root) own->SetParent(root, true);
    Relayout(mParent);
}

void DragDropItem::OnDragDropMove(const Vector2& delta) {
    const Ref<EventCamera> events = EventCamera::FindFor(Owner()->Layer());
    const Ref<Camera> camera = events ? events->Owner()->FindComponent<Camera>() : nullptr;
    const Ref<Transform>& own = GetTransform();
    if (!camera) return;
    // The same depth before and after, so that only the screen position changes.
    const Vector3 screen = camera->WorldToScreenPoint(own->Position());
    own->Position(camera->ScreenToWorldPoint(screen + Vector3(delta, 0)));
}

void DragDropItem::OnDragDropRelease(const Ref<SceneObject>& surface) {
    const Ref<Transform>& own = GetTransform();
    const Ref<DragDropContainer> container = surface ? surface->FindComponentInParents<DragDropContainer>() : nullptr;
    SetColliderEnabled(true);
    if (container) {
        const Ref<Transform> target = container->reparentTarget ? container->reparentTarget : container->GetTransform();
        own->SetParent(target, true);
        Vector3 local = own->LocalPosition();
        local.z = 0;
        own->LocalPosition(local);
        Relayout(target);
        return;
    }
    if (mIsClone) {
        Destroy(Owner());
        return;
    }
    own->SetParent(mParent, false);
    own->LocalPosition(mStart);
    Relayout(mParent);
}

void DragDropItem::OnDragDropEnd() {
    mParent = nullptr;
}

void DragDropItem::DropReferences() {
    mParent = nullptr;
}

void DragDropItem::SetColliderEnabled(bool enabled) {
    const Ref<BoxCollider> collider = Owner()->FindComponent<BoxCollider>();
    if (collider) collider->Enabled(enabled);
}

void DragDropItem::Relayout(const Ref<Transform>& parent) {
    if (!parent) return;
    const Ref<Grid> grid = parent->Owner()->FindComponent<Grid>();
    if (grid) grid->repositionNow = true;
    const Ref<Table> table = parent->Owner()->FindComponent<Table>();
    if (table) table->repositionNow = true;
}

}  // namespace qv::widgets
