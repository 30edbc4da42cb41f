/*
 * Measures how far the base spring moved the list in one step and fades a marker by that distance.
 * The second class calls back before the scroll bars are refreshed.
 */
#include "ui/chat/ui_chat_spring_panel.h"

#include <cmath>

#include "engine/world/scene_object.h"
#include "widgets/sprite.h"

namespace qv {

void UIChatSpringPanel::AdvanceTowardsPosition() {
    // Read before the base step, because the step overwrites it and the distance comes from the
    // difference.
    const engine::Vector3 before = GetTransform()->LocalPosition();
    widgets::SpringPanel::AdvanceTowardsPosition();
    UpdateSprite(glm::length(GetTransform()->LocalPosition() - before));
}

void UIChatSpringPanel::UpdateSprite(float delta) {
    if (alphaThreshold == 0) return;
    // With the threshold at 5, a step of 2 gives an alpha of 0.4. Zero is turned away above
    // because it is the divisor.
    const float alpha = std::fabs(delta) / alphaThreshold;
    if (bottomMesssage && bottomMesssage->Owner()->ActiveInHierarchy()) {
        bottomMesssage->Alpha(alpha);
    } else if (topMessage && topMessage->Owner()->ActiveInHierarchy()) {
        topMessage->Alpha(alpha);
    }
}

void UIChatSpringPanel::DropReferences() {
    topMessage = nullptr;
    bottomMesssage = nullptr;
    widgets::SpringPanel::DropReferences();
}

void UIScrollViewChat::UpdateScrollbars(bool recalculateBounds) {
    if (recalculateBounds && !ContentFits() && callBackShouldMove) callBackShouldMove();
    widgets::ScrollView::UpdateScrollbars();
}

void UIScrollViewChat::DropReferences() {
    callBackShouldMove = {};
    widgets::ScrollView::DropReferences();
}

}  // namespace qv
