#include "ui/ui_screen_constant.h"

#include <cmath>

#include "engine/world/scene_object.h"
#include "widgets/edge_anchor.h"

namespace qv {

using widgets::EdgeAnchor;

float UIScreenConstant::SpecialAdaptRadioLeft() {
    return EdgeAnchor::LeftFactor();
}

void UIScreenConstant::SpecialAdaptRadioLeft(float factor) {
    EdgeAnchor::LeftFactor(factor);
}

float UIScreenConstant::SpecialAdaptRadioRight() {
    return EdgeAnchor::RightFactor();
}

void UIScreenConstant::SpecialAdaptRadioRight(float factor) {
    EdgeAnchor::RightFactor(factor);
}

void UIScreenConstant::SetScreen(int direction) {
    if (std::abs(SpecialAdaptRadio - 1) < 0.01f) return;
    SpecialAdaptRadioLeft(direction == 0 ? SpecialAdaptRadio : 1);
    SpecialAdaptRadioRight(direction == 0 ? 1 : SpecialAdaptRadio);
    if (const Ref<engine::SceneObject> root = engine::SceneObject::Find("UI Root")) {
        EdgeAnchor::ReanchorAll(*root->GetTransform());
    }
}

}  // namespace qv
