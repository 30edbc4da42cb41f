/*
 * Passes the screen's side factors on to `ScreenEdges`, which holds them, and has the UI root lay
 * out its anchors again after `SetScreen` changes them.
 */
#include "platform/ui_screen_constant.h"

#include <cmath>

#include "engine/world/scene_object.h"
#include "widgets/anchor_point.h"
#include "widgets/root.h"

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
    // A ratio within 0.01 of 1 needs no adapting; factors set earlier then stay as they are.
    if (std::abs(SpecialAdaptRadio - 1) < 0.01f) return;
    // With a ratio of 0.9, direction 0 gives left 0.9 and right 1; other directions swap them.
    SpecialAdaptRadioLeft(direction == 0 ? SpecialAdaptRadio : 1);
    SpecialAdaptRadioRight(direction == 0 ? 1 : SpecialAdaptRadio);
    const Ref<engine::SceneObject> uiRoot = engine::SceneObject::Find("UI Root");
    // Without a root the factors are still stored, and only the refresh is skipped.
    if (const auto root = uiRoot ? uiRoot->FindComponent<widgets::Root>() : nullptr) root->UpdateAnchors();
}

}  // namespace qv
