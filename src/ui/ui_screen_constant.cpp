/*
 * Passes the left and right edge factors through to the widget library and applies
 * SpecialAdaptRadio to one side of the screen.
 */
#include "ui/ui_screen_constant.h"

#include <cmath>

#include "engine/world/scene_object.h"
#include "widgets/anchor_point.h"
#include "widgets/widget.h"

namespace qv {

using widgets::ScreenEdges;

float UIScreenConstant::SpecialAdaptRadioLeft() {
    return ScreenEdges::leftFactor;
}

void UIScreenConstant::SpecialAdaptRadioLeft(float factor) {
    ScreenEdges::leftFactor = factor;
}

float UIScreenConstant::SpecialAdaptRadioRight() {
    return ScreenEdges::rightFactor;
}

void UIScreenConstant::SpecialAdaptRadioRight(float factor) {
    ScreenEdges::rightFactor = factor;
}

void UIScreenConstant::SetScreen(int direction) {
    // A ratio within 0.01 of 1 leaves both factors as they were. With 0.9, direction 0 gives left
    // 0.9 and right 1, and another direction gives the reverse.
    if (std::abs(SpecialAdaptRadio - 1) < 0.01f) return;
    SpecialAdaptRadioLeft(direction == 0 ? SpecialAdaptRadio : 1);
    SpecialAdaptRadioRight(direction == 0 ? 1 : SpecialAdaptRadio);
    const Ref<engine::SceneObject> root = engine::SceneObject::Find("UI Root");
    if (!root) return;
    // The factors are plain shared values, so anchored widgets are told to work out their places
    // again.
    for (const Ref<widgets::Widget>& widget : root->FindComponentsInChildren<widgets::Widget>()) {
        if (widget->IsAnchored()) widget->UpdateAnchors();
    }
}

}  // namespace qv
