#pragma once

#include "engine/world/component.h"

namespace qv::engine {
class Transform;
}  // namespace qv::engine

namespace qv::widgets {

enum class QV_SCRIPT AnchorSide { Left, Right };

/// Keeps its widget's left or right side `offset` design pixels inside that edge of the screen, as the camera that
/// draws its layer sees it. It is evaluated on activation and on request, not every frame.
///
/// The screen's left and right edges are scaled towards the middle by `LeftFactor` and `RightFactor`, which is how
/// the interface keeps clear of a display cutout.
class QV_SCRIPT EdgeAnchor : public engine::Component {
public:
    EdgeAnchor() = default;

    AnchorSide side = AnchorSide::Left;
    /// In design pixels, towards the middle.
    int offset = 0;

    /// 1 is the true edge; r puts the edge at r of the way from the middle to it.
    QV_PROPERTY static float LeftFactor() { return sLeftFactor; }
    QV_PROPERTY static void LeftFactor(float factor) { sLeftFactor = factor; }
    QV_PROPERTY static float RightFactor() { return sRightFactor; }
    QV_PROPERTY static void RightFactor(float factor) { sRightFactor = factor; }

    /// Places the widget now; nothing without a widget or a camera.
    void Reanchor();
    /// Every active anchor at and below the transform.
    static void ReanchorAll(const engine::Transform& root);

protected:
    void OnActivated() override { Reanchor(); }

private:
    static inline float sLeftFactor = 1;
    static inline float sRightFactor = 1;
};

}  // namespace qv::widgets
