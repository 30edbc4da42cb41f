/*
 * Picks a child of this object and springs the scroll view's panel until that child sits in the
 * middle of the clip region. Recenter compares distances in world space and passes the winner to
 * CenterOn, which turns the gap into a panel offset. The end of a drag triggers Recenter through a
 * subscription made in OnStarted and undone in DropReferences.
 */
#include "widgets/center_on_child.h"

#include "engine/world/scene_object.h"
#include "widgets/event_camera.h"
#include "widgets/panel.h"
#include "widgets/scroll_view.h"
#include "widgets/spring_panel.h"

namespace qv::widgets {

using namespace engine;

void CenterOnChild::Recenter() {
    const Ref<ScrollView> view = FindScrollView();
    const Ref<Panel> panel = view ? view->ScrollPanel() : nullptr;
    if (!panel) return;
    const Vector4 clip = panel->FinalClipRegion();
    // The clip centre is local to the panel, while the children's positions are compared in world
    // space.
    const Vector3 middle = panel->GetTransform()->PointToWorld({clip.x, clip.y, 0});
    const auto children = GetTransform()->Children();
    int nearest = -1;
    float best = INFINITY;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!children[i]->Owner()->ActiveSelf()) continue;
        const float distance = glm::length(children[i]->Position() - middle);
        // At equal distance the earlier child wins.
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    if (nearest < 0) return;
    // A long drag that would land on the same child again moves on by one in its direction.
    const Ref<EventTouch>& touch = EventCamera::currentTouch;
    if (nextPageThreshold > 0 && touch && children[static_cast<std::size_t>(nearest)]->Owner() == mCentered) {
        // Leftward and upward drags count as forward. With a threshold of 40, a total of -60 in x
        // becomes 60 and steps to the next child. A view that moves both ways goes by x.
        const float dragged = view->CanMoveHorizontally() ? -touch->totalDelta.x : touch->totalDelta.y;
        const int step = dragged > nextPageThreshold ? 1 : (dragged < -nextPageThreshold ? -1 : 0);
        // Inactive children are skipped; if none is left in that direction, the nearest one stays
        // the choice.
        for (int i = nearest + step; step != 0 && i >= 0 && i < static_cast<int>(children.size()); i += step) {
            if (!children[static_cast<std::size_t>(i)]->Owner()->ActiveSelf()) continue;
            nearest = i;
            break;
        }
    }
    CenterOn(*children[static_cast<std::size_t>(nearest)]);
}

void CenterOnChild::CenterOn(Transform& target) {
    const Ref<ScrollView> view = FindScrollView();
    const Ref<Panel> panel = view ? view->ScrollPanel() : nullptr;
    if (!panel) return;
    mCentered = target.Owner();
    const Transform& panelTransform = *panel->GetTransform();
    const Vector4 clip = panel->FinalClipRegion();
    // A child at x 300 with the clip centre at 100 gives 200, and the panel's target lies 200
    // further left.
    Vector3 offset = panelTransform.PointToLocal(target.Position()) - Vector3(clip.x, clip.y, 0);
    if (!view->CanMoveHorizontally()) offset.x = 0;
    if (!view->CanMoveVertically()) offset.y = 0;
    offset.z = 0;
    // Left running, the momentum would move the panel against the spring.
    view->StopMomentum();
    const Ref<SpringPanel> spring =
        SpringPanel::Begin(*panel->Owner(), panelTransform.LocalPosition() - offset, springStrength);
    // Removing the handler first keeps it single on a spring that already has it, so onFinished is
    // raised once per arrival.
    spring->onFinished -= Bind(this, &CenterOnChild::SpringArrived);
    spring->onFinished += Bind(this, &CenterOnChild::SpringArrived);
}

void CenterOnChild::OnStarted() {
    mScrollView = FindScrollView();
    if (mScrollView) mScrollView->onDragFinished += Bind(this, &CenterOnChild::Recenter);
    Recenter();
}

void CenterOnChild::DropReferences() {
    if (mScrollView) mScrollView->onDragFinished -= Bind(this, &CenterOnChild::Recenter);
    mScrollView = nullptr;
    mCentered = nullptr;
    onFinished = {};
}

Ref<ScrollView> CenterOnChild::FindScrollView() const {
    if (mScrollView) return mScrollView;
    return Owner() ? Owner()->FindComponentInParents<ScrollView>() : nullptr;
}

}  // namespace qv::widgets
