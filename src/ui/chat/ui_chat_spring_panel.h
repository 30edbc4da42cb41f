#pragma once

#include "widgets/scroll_view.h"
#include "widgets/spring_panel.h"

namespace qv::widgets {
class Sprite;
}  // namespace qv::widgets

namespace qv {

/// The chat list's spring: while it moves, the marker for new messages below (or, without it, the one above) fades
/// with the speed of the step.
class QV_SCRIPT UIChatSpringPanel : public widgets::SpringPanel {
public:
    UIChatSpringPanel() = default;

    Ref<widgets::Sprite> topMessage;
    Ref<widgets::Sprite> bottomMesssage;
    /// The step, in pixels, at which a marker is opaque.
    float alphaThreshold = 5;

protected:
    void AdvanceTowardsPosition() override;
    void DropReferences() override;

private:
    void UpdateSprite(float delta);
};

/// A scroll view that tells its owner when a recalculation finds that its content has become scrollable.
class QV_SCRIPT UIScrollViewChat : public widgets::ScrollView {
public:
    UIScrollViewChat() = default;

    Action callBackShouldMove;

    /// Shows the position on the bars; with `recalculateBounds` it first asks whether the content should move.
    void UpdateScrollbars(bool recalculateBounds) override;
    using widgets::ScrollView::UpdateScrollbars;

protected:
    void DropReferences() override;
};

}  // namespace qv
